// Checking the data pack at start-up and counting its gaps at exit.
#include "HostDataPack.h"

#include "core/CsvUtil.h"
#include "core/QbFunc.h"
#include "platform/FileUtils.h"
#include "platform/MissingAssets.h"

#include <vector>

namespace {

// Puts the state of the data pack into sentences for the host: at start-up whether its tables can
// be used, at exit how many look-ups failed. Both answers are returned as strings rather than
// printed, and an empty one means there is nothing to report. The start-up check goes from coarse
// to fine, first the presence of the files, then the rows of the text table, and stops at the
// first problem it finds.
std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string plural(std::size_t count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

std::string checkDataPack(const std::string& folder)
{
    QbFunc::initStatic();
    const auto* files = platform::FileUtils::getInstance();
    std::vector<std::string> missing;
    for (int n = 1; n <= QbFunc::kTableCount; ++n)
        if (const std::string name = QbFunc::getEnvFileName(n); !files->isFileExist(name))
            missing.push_back(name);
    // A folder with none of the tables is more likely the wrong folder than a damaged pack, so it
    // gets its own message before the partial case. Names were added in table order, so front and
    // back are the first and last table.
    if (missing.size() == QbFunc::kTableCount)
        return "the asset folder " + folder + " is not a data pack: it has none of its ten data tables ("
            + missing.front() + " to " + missing.back()
            + "); build the data pack (target qb_assets) or give --assets DIR";
    if (!missing.empty())
        return "the data pack " + folder + " lacks " + plural(missing.size(), "data table", "data tables")
            + ": " + joined(missing);
    const std::string texts = QbFunc::getEnvFileName(1);
    CsvUtil* csv = QbFunc::getCsv();
    if (csv == nullptr || csv->table(texts).rowCount() == 0)
        return "the data pack " + folder + " has no rows in its text table " + texts
            + " (empty, or scrambled with other keys): the game would show no text";
    return {};
}

std::string missingAssetsSummary()
{
    const std::size_t missing = platform::MissingAssets::list().size();
    const std::size_t broken = platform::MissingAssets::listBroken().size();
    if (missing == 0 && broken == 0)
        return {};
    std::string what;
    // With 1 missing and 2 broken the parts join as "1 picture, frame, file or text row that the
    // game looked up was missing and 2 pictures could not be decoded".
    if (missing != 0)
        what = plural(missing, "picture, frame, file or text row", "pictures, frames, files or text rows")
            + " that the game looked up " + (missing == 1 ? "was" : "were") + " missing";
    if (broken != 0)
        what += (what.empty() ? "" : " and ") + plural(broken, "picture", "pictures")
            + " could not be decoded";
    return "the data pack: " + what + ", so not drawn or shown; --report-missing names them";
}
