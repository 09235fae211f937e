// Checked readers of the city actions' server texts: upgrade credits, the camp offer template, camp teams.
#pragma once

#include "core/FieldList.h"
#include "model/GlobalArrays.h"
#include "model/QbTeam.h"

#include <string>
#include <string_view>
#include <vector>

namespace CityReplies {

// One credit of an upgrade reply: the settings key and the amount added to it.
struct Credit {
    std::string key;
    long long amount = 0;
};
// The upgrade reply's credits: entries of `entries` ("_"-joined) paired with the amounts of
// `amounts`. Only decimal suffixes 1 to 30 name a key ("ARMY_P1" to "ARMY_P30"), so a reply can
// never reach another key such as "ARMY_PASS"; other entries land in `skipped`. Pairs stop at
// the shorter list.
struct Credits {
    std::vector<Credit> credits;
    std::vector<std::string> skipped;
};
[[nodiscard]] Credits readUpgradeCredits(std::string_view entries, std::string_view amounts);
// The numbered army key for a suffix, or "" when the suffix is not 1 to 30 in plain digits.
[[nodiscard]] std::string armyKeyForSuffix(std::string_view suffix);

// The server's camp offer template: only a template whose placeholders are exactly "%d", "%d",
// "%s" in that order ("%%" allowed) fits.
[[nodiscard]] bool campTemplateFits(std::string_view format);
// The offer text: the template filled with the two totals and the status text; when it does
// not fit, the status text alone.
[[nodiscard]] std::string campOfferText(
    std::string_view format, long long total1, long long total2, const std::string& status);

// The enemy teams of a camp detail reply: fields 7 up to the last but one, each of at least six
// characters read as a team; texts too short or refused are skipped.
[[nodiscard]] RecordArray<QbTeam> readCampTeams(const FieldList& fields);

} // namespace CityReplies
