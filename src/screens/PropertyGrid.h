// What the property sheet's value grid shows: sixteen values of a role with their equipment bonuses.
#pragma once

#include <string>

class RoleV2;

namespace property {

inline constexpr int kGridRows = 16;

// Refresh row n is drawn at this grid position (tag 597 + position).
[[nodiscard]] int gridPositionOfRow(int row);
// Data row of the title at a grid position.
[[nodiscard]] int gridTitleRow(int position);
// A value followed by its bonus: "+5" above 0, "-5" below, nothing for 0.
[[nodiscard]] std::string withBonus(const std::string& value, int bonus);
// The text of refresh row 0 to 15 (empty outside): HP and MP as current/maximum on sheets
// of type 3, the maxima elsewhere; the six attack and defence values with the skin bonus.
[[nodiscard]] std::string gridValue(const RoleV2& role, int row, int sheetType);

} // namespace property
