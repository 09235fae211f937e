// The property sheet's exchanges: the tools page, using a tool and saving the defence skills.
#pragma once

#include "screens/ScreenReplies.h"

#include <string>

class RoleV2;

namespace property {

// Request bodies, from the settings, the slots and the values given.
[[nodiscard]] std::string myToolsRequest(int pageNo, int roleId, int roleOldId);
// The tool in the picked-tool slot, as many as the chosen-quantity slot says.
[[nodiscard]] std::string useToolRequest(const RoleV2& role, int pageNo);
[[nodiscard]] std::string saveDefenceSkillsRequest(int roleId, const std::string& slotsText);

// "qb_sh_mytools": 0 code, 1 text, 3 the count of entries, 4 the page's records.
struct ToolListReply {
    screens::Outcome outcome = screens::Outcome::Failed;
    std::string message;
    int count = 0;
    std::string list;
};
[[nodiscard]] ToolListReply readToolListReply(const QbFunc::Reply& reply);

// "qb_sh_usetool": 0 code, 1 refusal text, 2 result text, 3 kind, 4 amount, 5 count,
// 6 the page's records (optional), 7 the VIP date of kind 52.
struct UseToolReply {
    screens::Outcome outcome = screens::Outcome::Failed;
    std::string text; // the popup's text: result text, or the refusal
    int kind = 0;
    int amount = 0;
    int count = 0;
    std::string list;
    std::string vipDate;
};
[[nodiscard]] UseToolReply readUseToolReply(const QbFunc::Reply& reply);

} // namespace property
