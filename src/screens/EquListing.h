// The equipment list's rules: which items of one type it lists in which state, its pages and level-up texts.
#pragma once

#include "model/QbEquIndex.h"
#include "platform/RefPtr.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace equlist {

inline constexpr int kPageSize = 5;

// Row states.
enum State : int {
    Free = 0, // free or this role's, and the role's skill kind may use it
    Chosen = 1, // the item chosen now
    OtherRole = 2, // worn by another role
    NotForRole = 3, // free or this role's, but not for the role's skill kind
};

// Whether a can-list ("0" for every kind, else kinds joined by "-") admits the skill kind:
// whole numbers only, so "12" does not admit 1 or 2.
[[nodiscard]] bool canListAdmits(std::string_view canList, int skillKind);

struct Filter {
    int listType = 0; // the equipment type listed
    int roleId = 0; // m_nID of the role
    int skillKind = 0; // the role's skill kind
    int nowEquId = 0; // eaid of the chosen item; 0 for none
    bool onlyUsable = false; // leave out states 2 and 3 (the chosen item always stays)
};

struct Listing {
    std::vector<platform::RefPtr<QbEquIndex>> rows; // in G_aEquData order
    int nowIndex = -1; // the chosen item's row; -1 when not listed
};

// The items of G_aEquData the filter lists. An item whose type record is missing is skipped.
[[nodiscard]] Listing buildListing(const Filter& filter);

// Pages of the list: an empty list has one page.
[[nodiscard]] int pageCount(int count);
// Whether a later page than `page` exists.
[[nodiscard]] bool hasNextPage(int count, int page);

// Level-up needs, filled by the information reply; cleared together.
struct LvupNeeds {
    int needExp = 0; // 0: not asked yet
    std::array<int, 10> abilityPlus {}; // "a", "d", "fara", "fard", "cea", "ced", "speed", "luck", "hp", "mp"
    std::array<int, 8> oreNeed {}; // by ore kind in G_aOreDataM order
};
// "_"-separated decimals into out: at most out.size() stored, missing ones kept.
template <std::size_t N> void readNumbers(std::string_view text, std::array<int, N>& out);
// The other ore form: "#" records of ore number 1 to 8 and count joined by "_".
void readOldOreNeeds(std::string_view text, std::array<int, 8>& out);

// Joins pieces five to a line: "," inside a line, "^" (the popup's line break) between lines.
[[nodiscard]] std::string joinFiveToALine(const std::vector<std::string>& pieces);
// The level-up popup's text row: too little experience (1088) wins over a short ore (1089).
[[nodiscard]] int lvupMessageRow(int itemExp, int needExp, bool oreShort);

} // namespace equlist
