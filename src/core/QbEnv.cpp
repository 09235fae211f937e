// The settings store shQbEvn and its save text, driven by one table of its 78 values.
#include "core/QbEnv.h"

#include "core/FieldList.h"
#include "core/QbFunc.h"
#include "core/StringUtil.h"

#include <climits>
#include <cstdio>

QbEnv shQbEvn;

namespace {

struct ValueSpec {
    const char* key;
    const char* defaultValue;
};

// The saved format: index = position in the save text. Only the first and the
// last value have a default and cannot be set by name.
constexpr ValueSpec kValues[QbEnv::kValueCount] = {
    { "VER", "200" },
    { "ARMY_NAME", "" },
    { "ARMY_PASS", "" },
    { "ARMY_EMAIL", "" },
    { "QbLetPk_PlayerNum", "" },
    { "QbLetPk_PassNum", "" },
    { "ARMY_LV", "" },
    { "ARMY_VIPLV", "" },
    { "ARMY_P1", "" },
    { "ARMY_P2", "" },
    { "ARMY_P3", "" },
    { "ARMY_P4", "" },
    { "ARMY_P5", "" },
    { "ARMY_P6", "" },
    { "ARMY_P7", "" },
    { "ARMY_P8", "" },
    { "ARMY_P9", "" },
    { "ARMY_P10", "" },
    { "ARMY_P11", "" },
    { "ARMY_P12", "" },
    { "ARMY_P13", "" },
    { "ARMY_P14", "" },
    { "ARMY_P15", "" },
    { "ARMY_P16", "" },
    { "ARMY_P17", "" },
    { "ARMY_P18", "" },
    { "ARMY_P19", "" },
    { "ARMY_P20", "" },
    { "ARMY_P21", "" },
    { "ARMY_P22", "" },
    { "ARMY_P23", "" },
    { "ARMY_P24", "" },
    { "ARMY_P25", "" },
    { "ARMY_P26", "" },
    { "ARMY_P27", "" },
    { "ARMY_P28", "" },
    { "ARMY_P29", "" },
    { "ARMY_P30", "" },
    { "ARMY_KAMINO", "" },
    { "ARMY_HOMENAME", "" },
    { "QB_CITY_LIST_1", "" },
    { "QB_CITY_LIST_2", "" },
    { "QB_CITY_LIST_3", "" },
    { "QB_CITY_LIST_4", "" },
    { "QB_CITY_LIST_5", "" },
    { "QB_CITY_LIST_6", "" },
    { "QB_CITY_LIST_7", "" },
    { "QB_CITY_LIST_8", "" },
    { "QB_CITY_LIST_9", "" },
    { "QB_CITY_LIST_10", "" },
    { "QB_CITY_LIST_11", "" },
    { "QB_CITY_LIST_12", "" },
    { "QB_SUNCE_LT", "" },
    { "QB_CITY_LV_0", "" },
    { "QB_CITY_LV_1", "" },
    { "QB_CITY_LV_2", "" },
    { "QB_CITY_LV_3", "" },
    { "QB_CITY_LV_4", "" },
    { "QB_CITY_LV_5", "" },
    { "QB_CITY_LV_6", "" },
    { "QB_CITY_LV_7", "" },
    { "QB_CITY_LV_8", "" },
    { "QB_CITY_LV_9", "" },
    { "QB_CITY_LV_10", "" },
    { "QB_CITY_LV_11", "" },
    { "QB_CITY_LV_12", "" },
    { "ARMY_VIPDATE", "" },
    { "AM_TOTALROLE", "" },
    { "AM_HPEMAIL", "" },
    { "AM_OLDID2", "" },
    { "AM_OLDID1", "" },
    { "QB_BEIYONG_5", "" },
    { "QB_BEIYONG_6", "" },
    { "QB_BEIYONG_7", "" },
    { "QB_BEIYONG_8", "" },
    { "QB_BEIYONG_9", "" },
    { "QB_BEIYONG_10", "" },
    { "END", "END" },
};

constexpr std::size_t kFirstSettable = 1;
constexpr std::size_t kLastSettable = QbEnv::kValueCount - 2;
// What value 0 becomes once a stored text has been read.
constexpr const char* kReadVersion = "236";
constexpr const char* kSaveKey = "QB_LINE_FIX";

} // namespace

std::string_view QbEnv::keyAt(std::size_t i)
{
    return i < kValueCount ? kValues[i].key : "";
}

bool QbEnv::init()
{
    initData();
    return true;
}

void QbEnv::initData()
{
    for (std::size_t i = 0; i < kValueCount; ++i)
        m_values[i] = kValues[i].defaultValue;
}

int QbEnv::getIndexByName(const char* key) const
{
    if (key == nullptr)
        return -1;
    for (std::size_t i = 0; i < kValueCount; ++i)
        if (QbFunc::stricmpQB(kValues[i].key, key) == 0)
            return static_cast<int>(i);
    return -1;
}

std::string QbEnv::getStringForKey(const char* key) const
{
    int index = getIndexByName(key);
    return index < 0 ? std::string() : m_values[index];
}

void QbEnv::store(std::size_t index, std::string value)
{
    if (index < kFirstSettable || index > kLastSettable)
        return;
    std::erase(value, '#');
    m_values[index] = std::move(value);
}

void QbEnv::setStringForKey(const char* key, const char* value)
{
    int index = getIndexByName(key);
    if (index >= 0)
        store(static_cast<std::size_t>(index), value ? value : "");
}

long QbEnv::getIntegerForKey(const char* key) const
{
    int index = getIndexByName(key);
    if (index < 0)
        return 0;
    const std::string& value = m_values[index];
    if (value.empty())
        return -1;
    // Truncated to 32 bits, as the stored numbers are ints everywhere else.
    return static_cast<int>(FieldList::toLongLong(value));
}

void QbEnv::setIntegerForKey(const char* key, long n)
{
    int index = getIndexByName(key);
    if (index >= 0)
        store(static_cast<std::size_t>(index), std::to_string(n));
}

void QbEnv::plusValueByKey(const char* key, long n)
{
    int index = getIndexByName(key);
    if (index < 0)
        return;
    long long current = FieldList::toLongLong(m_values[index]);
    long value = current > LONG_MAX ? LONG_MAX : current < LONG_MIN ? LONG_MIN : static_cast<long>(current);
    long sum = 0;
    if (__builtin_add_overflow(value, n, &sum))
        sum = n > 0 ? LONG_MAX : LONG_MIN;
    store(static_cast<std::size_t>(index), std::to_string(sum));
}

std::string QbEnv::genSaveStringEnv() const
{
    std::string text = m_values[0];
    for (std::size_t i = 1; i < kValueCount; ++i) {
        text += '#';
        text += m_values[i];
    }
    return text;
}

int QbEnv::readSaveDataFromStringEnv(const char* text)
{
    std::vector<std::string> pieces = StringUtil::splitText(text ? text : "", "#");
    if (pieces.size() < kValueCount)
        return -1;
    m_values[0] = kReadVersion;
    for (std::size_t i = 1; i < kValueCount; ++i)
        m_values[i] = std::move(pieces[i]);
    return 0;
}

int QbEnv::saveEnvData()
{
    std::string encoded = QbFunc::encodeForLocal(genSaveStringEnv());
    return QbFunc::setStringForKey(kSaveKey, encoded.c_str());
}

bool QbEnv::saveOrRestore(const QbEnv& before)
{
    if (saveEnvData() == 1)
        return true;
    m_values = before.m_values;
    return false;
}

int QbEnv::readSaveData()
{
    std::string stored = QbFunc::getStringForKey(kSaveKey);
    if (stored.empty())
        return -1;
    std::optional<std::string> text = QbFunc::decodeForLocal(stored);
    if (!text)
        return -1;
    // The save text stops at a zero byte, as the buffer form of the decoder gives it.
    return readSaveDataFromStringEnv(text->c_str());
}
