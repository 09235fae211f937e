// The property sheet's exchanges: the tools page, using a tool and saving the defence skills.
#pragma once

#include "core/HomeExchange.h"

#include <string>

class RoleV2;

// These replies number their pieces from 0: piece 0 the result code, piece 1 the server's text.
namespace property {

// The sheet shows its own waiting texts, so the home scene's status line stays down.
inline constexpr ExchangeCommand kMyTools { "qb_sh_mytools", 628, Closing::Open, 5, 0, 487 };
inline constexpr ExchangeCommand kUseTool { "qb_sh_usetool", 630, Closing::Open, 6, 0, 487 };
inline constexpr ExchangeCommand kSaveDefenceSkills { "qb_save_sf", 190, Closing::Closed, 2, 0, 487 };

// Request bodies, from the settings, the slots and the values given.
[[nodiscard]] QbFunc::RequestBody myToolsRequest(int pageNo, int roleId, int roleOldId);
// The tool in the picked-tool slot, as many as the chosen-quantity slot says.
[[nodiscard]] QbFunc::RequestBody useToolRequest(const RoleV2& role, int pageNo);
[[nodiscard]] QbFunc::RequestBody saveDefenceSkillsRequest(int roleId, const std::string& slotsText);

// "qb_sh_mytools": piece 3 the count of entries, 4 the page's records.
struct ToolListReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    std::string message; // piece 1
    int count = 0;
    std::string list;
};
[[nodiscard]] ToolListReply readToolListReply(const ExchangeReply& reply);

// "qb_sh_usetool": 1 refusal text, 2 result text, 3 kind, 4 amount, 5 count, 6 the page's
// records (optional), 7 the VIP date of kind 52 (a kind-52 success without it is short).
struct UseToolReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    std::string text; // the result text, or the refusal
    int kind = 0;
    int amount = 0;
    int count = 0;
    std::string list;
    std::string vipDate;
};
[[nodiscard]] UseToolReply readUseToolReply(const ExchangeReply& reply);

} // namespace property
