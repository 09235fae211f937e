// The team and reserve screens' rules over the role arrays: working copy, moves, commit, placement and
// requests.
#pragma once

#include "core/HomeExchange.h"
#include "model/GlobalArrays.h"

#include <array>
#include <string>
#include <string_view>

// Everything here works on the shared role arrays of model/GlobalArrays.h and holds no
// state of its own, so the screens stay thin and the rules are tested by table. Records
// are shared: a working list retains what it holds, like every other array.
namespace team {

inline constexpr int kPositions = 5;
using PositionIds = std::array<int, kPositions>;

// List codes 2001-2068 show another city's garrison, read only; codes from 2000 on save
// nothing.
[[nodiscard]] bool isGarrisonView(int listCode);
[[nodiscard]] bool canSave(int listCode);
// The role list a code names (QbFunc::getRoleListByCode): its own list for a working code.
[[nodiscard]] RoleArray& listOf(int listCode);

// The fight-team editor's working copy.
// Opening: G_aRoleDataTemp holds the code's list, each editing fight number taken from
// the committed one, and the reserve on offer (G_aRoleDataYobi) is the committed reserve.
// The garrison view empties the working list and leaves the reserve alone.
void openWorkingCopy(int listCode);
// Role number (m_nID) at each position of the code's list; -1 where empty. Code -2 reads
// the working list's editing numbers.
[[nodiscard]] PositionIds positionIds(int listCode);
// "12#-1#7#30#-1": the working list's five positions in position order.
[[nodiscard]] std::string positionIdsText();
// Exchanges the roles at two positions of the working list; a role next to an empty
// position moves into it.
void swapPositions(int a, int b);
// The position an up (or down) button of position `pos` exchanges with: 0 and 4 wrap.
[[nodiscard]] int positionAbove(int pos);
[[nodiscard]] int positionBelow(int pos);
// The role at the position leaves the working list for the reserve on offer; false
// when the position is empty.
bool takeOut(int pos);
// The reserve role at `index` joins the working list at the position; false when the
// index or the position is outside.
bool putIn(int index, int pos);

struct Changes {
    bool tactic = false;
    bool team = false;
    [[nodiscard]] bool any() const { return tactic || team; }
};
// What differs from what is committed: the tactic from "ARMY_P11", the line-up from the
// code's list.
[[nodiscard]] Changes checkChanges(int listCode, int tactic);
// After a successful save: the code's list becomes the working list with its editing
// numbers committed, and with a new line-up the reserve on offer becomes the committed
// reserve.
void commit(int listCode, bool teamChanged);

// The defence-team editor: the index in the list of the role at each position (-1 empty),
// from the records whose fight flag is 2 and whose fight number is 1 to 5; a later record
// takes a position from an earlier one. Any other fight number has no position.
using PositionIndexes = std::array<int, kPositions>;
[[nodiscard]] PositionIndexes placeDefenceRoles(const RoleArray& list);

// Role texts joined by "#", read in order until one does not read.
[[nodiscard]] RoleArray readRoleTexts(std::string_view text);
// Reserve roles from the server: a role already listed (same m_nID) is replaced in its
// place, any other is appended.
void mergeReserveRoles(const RoleArray& read);

// The reserve list's confirmed move of entry k of G_aRoleDataYobi: from-flag 0 sends it to
// G_aRoleDataLy (fight number 9) and the rest stays the committed reserve; from-flag 9
// sends it to G_aRoleDataDbYobi (fight number 0) and the rest stays G_aRoleDataLy. False
// for an entry outside the list.
bool applyReserveMove(int fromFlag, int k);
// The confirmed delete of entry k: it leaves the list and G_aRoleDataLy is the rest;
// "AM_TOTALROLE" counts one role less. False for an entry outside the list.
bool applyReserveDelete(int k);

// The reserve list's twelve orders: the server key of order 0-11 (-1 outside).
[[nodiscard]] int orderKey(int order);
// The direction after pressing an order with that key: the same key turns it over.
struct OrderState {
    int desc = 1;
    int key = 0;
    int order = 0;
};
[[nodiscard]] OrderState pressOrder(OrderState state, int order);

// Exchanges. The screens show their own waiting text, so the home status line stays down.
inline constexpr ExchangeCommand kSaveTeam { "qb_sh_saveteam", 1203, Closing::Closed, 2, 0, 487, 487 };
inline constexpr ExchangeCommand kDefList { "qb_sh_deflist", 1206, Closing::Closed, 3, 0, 487, 487 };
inline constexpr ExchangeCommand kToLy { "qb_sh_toly", 187, Closing::Closed, 2, 0, 487 };
inline constexpr ExchangeCommand kDelRole { "qb_sh_delrole", 186, Closing::Closed, 2, 0, 487 };
inline constexpr ExchangeCommand kYobiList { "qb_sh_yobilist", 1206, Closing::Closed, 3, 0, 487, 487 };
// The save refused with a message the player must read.
inline constexpr int kRefusedWithMessage = 9047;

// teamCode -1 and an empty id text when the line-up is unchanged; tactic -1 when unchanged.
[[nodiscard]] QbFunc::RequestBody saveTeamRequest(int teamCode, const std::string& ids, int tactic);
[[nodiscard]] QbFunc::RequestBody defListRequest();
[[nodiscard]] QbFunc::RequestBody toLyRequest(int roleId, int newFightNo);
[[nodiscard]] QbFunc::RequestBody delRoleRequest(int roleId);
[[nodiscard]] QbFunc::RequestBody yobiListRequest(int desc, int key, int page);

// A role list reply ("qb_sh_deflist", "qb_sh_yobilist"): field 2 the count, field 3 the
// role texts when the count is 1 or more. A success without them is Short.
struct RoleListReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    int count = 0;
    std::string roles;
};
[[nodiscard]] RoleListReply readRoleListReply(const ExchangeReply& reply);

// The move and delete show the server's text for a refusal from 8000 on, row 487 for any
// other failure.
[[nodiscard]] std::string reserveFailureText(const ExchangeReply& reply);

} // namespace team
