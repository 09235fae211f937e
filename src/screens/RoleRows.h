// The long role row button of the team editors and the reserve list (labels, portrait, contents) and the
// editors' small buttons and tactic controls.
#pragma once

#include "platform/Geometry.h"
#include "platform/MenuItem.h"

#include <cstdint>
#include <string>

class QbRoleData;
class RoleV2;
namespace platform {
class Label;
class Menu;
class MenuItemSprite;
class Node;
} // namespace platform

namespace rolerows {

inline constexpr int kTagPortrait = 9901;
inline constexpr int kTagName = 9902;
inline constexpr int kTagLevel = 9903;
inline constexpr int kTagHp = 9904;
inline constexpr int kTagMp = 9905;
inline constexpr int kTagDate = 9906;

// Font sizes and the two positions that differ between the screens.
struct Look {
    float nameSize = 0;
    float valueSize = 0; // level, HP and MP
    float dateSize = 0;
    float nameDrop = 3; // the name's top, below the row's top edge
    float dateY = 36;
    float positionSize = 0; // the place name above the row; 0 for none
};

// A row button from the three "rolelongbtn" frames (all three the disabled one when
// disabledLook), anchor (0, 1), created disabled, with its five labels and, with a
// position size, the place name of position pos (text row 354 + pos) above it.
platform::MenuItemSprite* makeRow(
    const Look& look, int pos, bool disabledLook, platform::MenuItem::Callback callback);

struct Content {
    std::string name;
    std::string level;
    std::string hp;
    std::string mp;
    std::string date;
    int picture = 0;
    int roleLevel = 0;
    float portraitDrop = 25; // the portrait's top, below the row's top edge
};
// Shows the content with a new portrait; clear empties the labels and drops the portrait.
void show(platform::Node* row, const Content& content);
void clear(platform::Node* row);
[[nodiscard]] std::string labelText(const platform::Node* row, int tag);

// Texts the rows share: the level and element (text row 101 with the level and row
// 1171 + kind mod 10), "H%d/%d" and "M%d/%d", the registration date (row 1232).
[[nodiscard]] std::string levelText(int level, int kind);
[[nodiscard]] std::string pairText(char letter, int value, int maximum);
[[nodiscard]] std::string dateText(const std::string& regDate);

// The usual content of an army role: maxima in both places of HP and MP.
[[nodiscard]] Content contentOf(const QbRoleData& record, const RoleV2& figure);

// A small button of a row from three frames, created disabled, at its place.
platform::MenuItemSprite* smallButton(int tag, const char* normal, const char* pressed, const char* disabled,
    platform::Vec2 anchor, platform::Vec2 position, platform::MenuItem::Callback callback);

// The editors' tactic controls right of the title: the caption (text row 342), the
// next-tactic button (tag 10) on the menu, and the label of the tactic's name (text row
// 885 + tactic), which is returned. Labels go on the parent at depth 3.
platform::Label* addTacticControls(platform::Node* parent, platform::Menu* menu, const platform::Label* title,
    float size, int tactic, platform::MenuItem::Callback onNext);
// The name of a tactic 0-8; empty for any other.
[[nodiscard]] std::string tacticName(int tactic);
// The tactic after this one: 0 follows 8.
[[nodiscard]] int nextTactic(int tactic);

} // namespace rolerows
