// Checked readers of the city actions' server texts.
#include "home/CityReplies.h"

#include "core/QbFunc.h"
#include "model/QbTeam.h"
#include "platform/RefPtr.h"

#include <utility>

namespace CityReplies {

// Turns server texts into keys, credits, an offer text and team records, leaving out the parts
// that do not fit instead of failing as a whole. readUpgradeCredits passes each suffix through
// armyKeyForSuffix, and campOfferText fills a template only after campTemplateFits accepts it.
// Results go back to the caller; no setting or global array is written here.
std::string armyKeyForSuffix(std::string_view suffix)
{
    if (suffix.empty() || suffix.size() > 2)
        return {};
    int value = 0;
    for (char c : suffix) {
        if (c < '0' || c > '9')
            return {};
        value = value * 10 + (c - '0');
    }
    // "05" would name "ARMY_P05", which the store does not hold.
    if (suffix.front() == '0' || value < 1 || value > 30)
        return {};
    return "ARMY_P" + std::string(suffix);
}

Credits readUpgradeCredits(std::string_view entries, std::string_view amounts)
{
    const FieldList keys(entries, '_', FieldList::EmptyLast::Drop);
    const FieldList values(amounts, '_', FieldList::EmptyLast::Drop);
    Credits read;
    // A skipped entry still uses up its amount, which keeps the pairs aligned: "1_PASS_2" with
    // "10_20_30" credits 10 to ARMY_P1 and 30 to ARMY_P2.
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) {
        std::string key = armyKeyForSuffix(keys.items()[i]);
        if (key.empty())
            read.skipped.push_back(keys.items()[i]);
        else
            read.credits.push_back({ std::move(key), values.longNumber(i) });
    }
    return read;
}

bool campTemplateFits(std::string_view format)
{
    std::string kinds;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 == format.size())
            return false;
        // Steps over the character after the percent sign, so "%%d" is a literal percent and a
        // letter. Widths and length marks such as "%5d" or "%ld" are refused.
        const char kind = format[++i];
        if (kind == '%')
            continue;
        if (kind != 'd' && kind != 's')
            return false;
        kinds += kind;
    }
    return kinds == "dds";
}

std::string campOfferText(
    std::string_view format, long long total1, long long total2, const std::string& status)
{
    if (!campTemplateFits(format))
        return status;
    return QbFunc::formatChecked(format, { total1, total2, status });
}

RecordArray<QbTeam> readCampTeams(const FieldList& fields)
{
    RecordArray<QbTeam> teams;
    // Ten fields give teams from 7 and 8. Adding to i avoids size() - 1, which would wrap around
    // for an empty reply.
    for (std::size_t i = 7; i + 1 < fields.size(); ++i) {
        const std::string& text = fields.items()[i];
        if (text.size() < 6)
            continue;
        platform::RefPtr<QbTeam> team = makeRecord<QbTeam>();
        if (team && team->readDataFromString(text) == 0)
            teams.push_back(team);
    }
    return teams;
}

} // namespace CityReplies
