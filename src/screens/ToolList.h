// The property sheet's tools: the owned-tool records of a page, paging, and what a used tool does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class RoleV2;

namespace tools {

inline constexpr int kToolsPerPage = 4;

// One owned tool as the server lists it: at least ten "_"-joined fields.
struct OwnedTool {
    std::string id; // 0, sent back when used
    std::string name; // 1
    std::string titleFlag; // 2: "1" picks the other dialog title and kind
    int price = 0; // 3, the dialog's unit price (not shown in use mode)
    std::string icon; // 4, a frame of the tool sheet
    std::string comment; // 5
    std::string kept6; // 6
    int count = 0; // 7
    std::string kept8; // 8
    std::string single; // 9: "1" one at a time

    // The record as a row keeps it: fields 0 to 9, the count in decimal.
    [[nodiscard]] std::string rowText() const;
    // The comment up to its first "."; the whole comment when it has none.
    [[nodiscard]] std::string shortComment() const;
    // The most the quantity dialog offers: 1 for single-use tools, else the count.
    [[nodiscard]] int maxUse() const { return single == "1" ? 1 : count; }
    [[nodiscard]] bool isOtherKind() const { return titleFlag == "1"; }
    // 0.45 and 5 for the two small icons, else 0.65 and 10.
    [[nodiscard]] float iconScale() const;
    [[nodiscard]] int iconOffset() const;
};

// A record of fewer than ten fields is not a tool.
[[nodiscard]] bool readOwnedTool(std::string_view text, OwnedTool& out);
// The "#"-joined records of a page; records that are not tools are skipped.
[[nodiscard]] std::vector<OwnedTool> readToolList(std::string_view text);

// Pages for a count of entries, four a page: 0 for no entry.
[[nodiscard]] int pageCount(int count, int perPage = kToolsPerPage);
// The page to show after a use left `count` entries: one back when the current page
// would start past the end (page 3 with 5 left goes to page 2).
[[nodiscard]] int pageAfterUse(int page, int count);

// Tool kinds the client applies; any other kind only brings the server's text and list.
enum ToolKind : int {
    Attack = 1,
    Defence = 2,
    FarAttack = 3,
    FarDefence = 4,
    CeAttack = 5,
    CeDefence = 6,
    Speed = 7,
    Knowledge = 8,
    Luck = 10,
    Experience = 11,
    Money = 31,
    ArmyP2 = 32,
    Hp = 45,
    Mp = 46,
    VipFlag1 = 50,
    VipFlag2 = 51,
    ArmyVip = 52,
    Pin2 = 57,
    Pin3 = 58,
};

// What applying one used tool changed outside the role.
struct ToolEffect {
    int gridRow = -1; // refresh row of the value grid to redraw in red; -1 none
    int headerItem = -1; // head-bar item to redraw; -1 none
    bool restored = false; // HP or MP changed: the opener redraws the role's row
};

// Applies the effect of kind with amount to the role (stored in its record) or to the
// army's settings; vipDate is the new VIP date of kind 52. Abilities stop at 9999, HP and
// MP at their maxima.
ToolEffect applyToolEffect(RoleV2& role, int kind, int amount, const std::string& vipDate);

} // namespace tools
