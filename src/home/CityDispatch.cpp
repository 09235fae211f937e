// The dispatch tables of the city actions: building lists at home and abroad, figure lists, the two bars.
#include "home/CityDispatch.h"

#include <initializer_list>

namespace {

using K = CityActionKind;

// Maps a list number and a button code to a CityAction by searching constant tables; nothing here
// runs an action or keeps state. buildingAction picks the home or the abroad table, findIn narrows
// it to one list and find matches the code, while figureListAction answers the codes its lists
// share before it searches. The bars have no list number, so their functions look at the code
// alone. The same code means different things from list to list, so it must be read together with
// its source. A miss at either level gives a default CityAction, whose kind is None.
struct Entry {
    int code;
    CityAction action;
};

// The initializer_list only points at its entries and does not own them. The tables are constants
// at namespace scope, so those arrays live as long as the program; a row kept from a shorter-lived
// list would dangle.
struct ListRow {
    int list;
    std::initializer_list<Entry> entries;
};

// Leaves cityOffset false, so value is final and the visited city plays no part in it.
constexpr CityAction act(CityActionKind kind, int value = 0)
{
    return { kind, value, false };
}

// The tables are constant and cannot hold the visited city, so the flag asks for it to be added
// later: offset 2000 in city 7 becomes use flag 2007.
constexpr CityAction cityRoleList(int offset)
{
    return { K::RoleList, offset, true };
}

// clang-format off
const ListRow kHomeBuildings[] = {
    { 3000, { { 9001, act(K::WorldMap, 0) }, { 9002, act(K::ThiefQuestion, 0) },
              { 9003, act(K::ThiefQuestion, 1) }, { 9004, act(K::UpgradeQuestion, 0) },
              { 9005, act(K::FixQuestion, 0) }, { 9006, act(K::EndGame) } } },
    { 3001, { { 9001, act(K::SignIn) }, { 9002, act(K::Move, 3) }, { 9003, act(K::InfoBoard, 15) },
              { 9004, act(K::WebPage, 695) }, { 9005, act(K::InfoBoard, 16) },
              { 9006, act(K::InfoBoard, 17) }, { 9007, act(K::InfoBoard, 18) },
              { 9008, act(K::WebPage, 703) }, { 9009, act(K::UpgradeQuestion, 1) },
              { 9010, act(K::FixQuestion, 1) }, { 9011, act(K::FixQuestion, 11) }, { 9012, act(K::MyOre) },
              { 9013, act(K::DiamondStore) }, { 9014, act(K::AccountWeb) },
              { 9015, act(K::DeleteAccountQuestion) } } },
    { 3002, { { 9001, act(K::RoleList, 1) }, { 9002, act(K::RoleList, 2) }, { 9003, act(K::YobiRoleList, 0) },
              { 9004, act(K::YobiRoleList, 9) }, { 9005, act(K::YobiRoleList, 68) },
              { 9006, act(K::UpgradeQuestion, 2) }, { 9007, act(K::FixQuestion, 2) },
              { 9008, act(K::AccountWeb) }, { 9009, act(K::AccountWeb) }, { 9010, act(K::ArmySync) } } },
    { 3003, { { 9001, act(K::EquShop) }, { 9002, act(K::ToolShop) }, { 9003, act(K::KamiShop) },
              { 9004, act(K::OreShop) }, { 9005, act(K::UpgradeQuestion, 3) },
              { 9006, act(K::FixQuestion, 3) } } },
    { 3004, { { 9001, act(K::Move, 25) }, { 9002, act(K::UpgradeQuestion, 4) },
              { 9003, act(K::FixQuestion, 4) } } },
    { 3005, { { 9001, act(K::UpgradeQuestion, 5) }, { 9002, act(K::FixQuestion, 5) } } },
    { 3007, { { 9001, act(K::WorldMap, 1) }, { 9002, act(K::Ranking, 0) }, { 9003, act(K::Move, 12) },
              { 9004, act(K::PlayerInfo, 31) }, { 9005, act(K::PlayerInfo, 42) },
              { 9006, act(K::Ranking, 101) }, { 9007, act(K::Ranking, 102) },
              { 9008, act(K::UpgradeQuestion, 7) }, { 9009, act(K::FixQuestion, 7) } } },
    { 3008, { { 9001, act(K::UpgradeQuestion, 8) }, { 9002, act(K::FixQuestion, 8) },
              { 9003, act(K::FixQuestion, 9) }, { 9004, act(K::PickThing) } } },
};

// Another city's buildings; lists 3002, 3005 and 3006 offer nothing there.
const ListRow kOtherCityBuildings[] = {
    { 3000, { { 9001, cityRoleList(2000) }, { 9002, act(K::WorldMap, 0) }, { 9003, act(K::LeaveCity) } } },
    { 3001, { { 9001, act(K::Occupation) }, { 9002, act(K::FixQuestion, 1) },
              { 9003, act(K::FixQuestion, 2) }, { 9004, act(K::FixQuestion, 7) },
              { 9005, act(K::FixQuestion, 11) } } },
    { 3003, { { 9001, act(K::FixQuestion, 3) } } },
    { 3004, { { 9001, act(K::FixQuestion, 4) } } },
    { 3007, { { 9001, cityRoleList(1000) }, { 9002, cityRoleList(100) }, { 9003, act(K::CityRanking, 1) },
              { 9004, act(K::CityRanking, 20) }, { 9005, act(K::PlayerInfo, 41) } } },
    { 3008, { { 9001, act(K::FixQuestion, 8) }, { 9002, act(K::FixQuestion, 9) } } },
};

// The figures' lists: the first code differs, the pay tip and the boss battle are common.
const ListRow kFigureLists[] = {
    { 2007, { { 9901, act(K::SignIn) } } },
    { 2020, { { 9901, act(K::Chat, 34) } } },
    { 2021, { { 9901, act(K::Chat, 33) } } },
    { 2025, { { 9901, act(K::Chat, 33) } } },
    { 2039, { { 9901, act(K::Chat, 33) } } },
    { 2022, { { 9901, act(K::KamiShop) } } },
    { 2024, { { 9901, act(K::EquShop) } } },
};

// Needs no list number, hence plain entries instead of rows. Code 9904 means Settings here but
// Close in a figure list, so the two tables cannot be merged.
const Entry kSideBar[] = {
    { 9901, act(K::GoHomeQuestion) }, { 9902, act(K::InfoBoard, 15) }, { 9903, act(K::DiamondStore) },
    { 9904, act(K::Settings) }, { 9905, act(K::Share) }, { 9906, act(K::WebPage, 703) },
};
// clang-format on

constexpr int kHomeCamps = 3006;
// Subtracting this from a button code gives a zero-based index: 9001 is camp 0, 9003 is camp 2.
constexpr int kFirstSlotCode = 9001;
constexpr int kCloseCode = 9904;

// Takes an array or an initializer_list, as both work in a range for. The first match wins, so a
// repeated code further down would never be reached.
template <class Entries> CityAction find(const Entries& entries, int code)
{
    for (const Entry& entry : entries)
        if (entry.code == code)
            return entry.action;
    return {};
}

// Stops at the first row with the list number, even when that row lacks the code. All entries of a
// list must therefore sit in one row; a second row for the same list would be ignored.
template <class Rows> CityAction findIn(const Rows& rows, int list, int code)
{
    for (const ListRow& row : rows)
        if (row.list == list)
            return find(row.entries, code);
    return {};
}

} // namespace

// The abroad test comes first, so the camp rule applies at home only and list 3006 abroad ends as
// None. List 3003 with code 9001 shows the difference: EquShop at home, FixQuestion 3 abroad. Camp
// codes below 9001 give None, so the camp index is never negative.
CityAction buildingAction(int list, int code, bool abroad)
{
    if (abroad)
        return findIn(kOtherCityBuildings, list, code);
    // The camp list's buttons are the camps in their order; the scene checks the index.
    if (list == kHomeCamps)
        return code >= kFirstSlotCode ? act(K::Camp, code - kFirstSlotCode) : CityAction {};
    return findIn(kHomeBuildings, list, code);
}

CityAction figureListAction(int list, int code)
{
    // Tested before the list number, so closing works even for a list that has no row here.
    if (code == kCloseCode)
        return act(K::Close);
    // Codes 9902 and 9903 stand in no row, so the list number has to be checked separately.
    // Without this check, list 3001 with code 9902 would come out as the pay tip question.
    bool known = false;
    for (const ListRow& row : kFigureLists)
        known = known || row.list == list;
    if (!known)
        return {};
    if (code == 9902)
        return act(K::PayTipQuestion);
    if (code == 9903)
        return act(K::BossBattle);
    // Only the first code still differs by list: 2022 with 9901 gives KamiShop, 2024 gives
    // EquShop. Any other code ends as None.
    return findIn(kFigureLists, list, code);
}

CityAction sideBarAction(int code)
{
    return find(kSideBar, code);
}

// Code 9901 asks about the army level here, while the side bar uses the same number for going
// home.
CityAction headBarAction(int code)
{
    return code == 9901 ? act(K::ArmyLevelUpQuestion) : CityAction {};
}
