// The defence-skill set of a role: eight ordered slots of skill numbers, stepped and written as one list.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace defence {

inline constexpr int kSlotCount = 8;
// Number n >= 1 stands for skill n - 1 of the role's skill kind; 0 is an empty slot.
using SlotNumbers = std::array<int, kSlotCount>;

// The role's skill list read back: its first eight "-" pieces; missing ones are empty.
[[nodiscard]] SlotNumbers readSlots(std::string_view skillList);
// Eight decimal numbers joined by "-" (an empty slot is 0).
[[nodiscard]] std::string slotsText(const SlotNumbers& slots);

// The skill index a slot holding number n steps to with `count` skills; -1 is empty.
// Backwards: empty, last, ..., first, empty. Forwards: empty, first, ..., last, empty.
[[nodiscard]] int stepBack(int n, int count);
[[nodiscard]] int stepForward(int n, int count);

} // namespace defence
