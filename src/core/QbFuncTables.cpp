// The ten data tables of the game: their names by language, the store, and the shortcuts into file 1.
#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "platform/AudioEngine.h"
#include "platform/MissingAssets.h"

#include <cstdio>
#include <cstring>

std::string QbFunc::m_CsvFileName[QbFunc::kTableCount];
CsvUtil* QbFunc::m_csvEnv = nullptr;

namespace {

// The language letter of the language files: none for 1, "r" for 3, "f" otherwise.
const char* languageLetter()
{
    int language = QbFunc::getGInt(IntSlot::Language);
    return language == 1 ? "" : language == 3 ? "r" : "f";
}

bool isLanguageFile(int n)
{
    return n == 1 || n == 5 || n == 6 || n == 8 || n == 10;
}

} // namespace

void QbFunc::initCsvFileName()
{
    for (int n = 1; n <= QbFunc::kTableCount; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "dvqa%sqb%03d.pge", isLanguageFile(n) ? languageLetter() : "", n);
        m_CsvFileName[n - 1] = name;
    }
}

void QbFunc::initCsv()
{
    initCsvFileName();
    if (m_csvEnv != nullptr)
        m_csvEnv->release();
    m_csvEnv = new CsvUtil();
    m_csvEnv->init();
    for (const std::string& name : m_CsvFileName)
        m_csvEnv->loadFile(name);
}

std::string QbFunc::getEnvFileName(int n)
{
    return n >= 1 && n <= QbFunc::kTableCount ? m_CsvFileName[n - 1] : std::string();
}

CsvUtil* QbFunc::getCsv()
{
    return m_csvEnv;
}

std::string QbFunc::getDataEnv(int r)
{
    initStatic();
    if (m_csvEnv == nullptr)
        return {};
    std::string text(m_csvEnv->table(m_CsvFileName[0]).cell(r, 1));
    // A text row the data pack leaves empty shows as nothing on the screen that asked for it.
    if (text.empty())
        platform::MissingAssets::note("row", std::to_string(r));
    return text;
}

std::string QbFunc::getDataEnv2(int r)
{
    return getDataEnv(r + 1499);
}

std::string QbFunc::getFontName()
{
    std::string name = getGString(StringSlot::FontName);
    if (!name.empty())
        return name;
    name = getDataEnv(getGInt(IntSlot::Language) == 3 ? 2 : 0);
    setGString(StringSlot::FontName, name);
    return name;
}

std::string QbFunc::getFileNameByLanguage(std::string_view name)
{
    std::string out = languageLetter();
    out += name;
    return out;
}

void QbFunc::getFileNameByLanguage(const char* name, char* out)
{
    std::string named = getFileNameByLanguage(name ? std::string_view(name) : std::string_view());
    std::memcpy(out, named.c_str(), named.size() + 1);
}

void QbFunc::ReleaseCsv()
{
    if (m_csvEnv == nullptr)
        return;
    for (int n = 2; n <= QbFunc::kTableCount; ++n)
        m_csvEnv->releaseFile(m_CsvFileName[n - 1]);
    m_csvEnv->releaseAllQB("");
    m_csvEnv->release();
    m_csvEnv = nullptr;
}

void QbFunc::ReleaseAllResQB()
{
    ReleaseCsv();
    platform::AudioEngine::end();
}
