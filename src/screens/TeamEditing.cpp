// Team and reserve rules: the working copy, position moves, the commit, defence placement, reserve moves and
// requests.
#include "screens/TeamEditing.h"

#include "core/FieldList.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/QbFuncRecords.h"

#include <algorithm>

namespace team {

namespace {

constexpr int kVersion = 236;
constexpr int kWorkingCode = -2;
constexpr int kDefenceFlag = 2;

bool isPosition(int pos)
{
    return pos >= 0 && pos < kPositions;
}

// The sign is tested before the cast, because -1 cast to size_t becomes a huge number. A null slot
// inside the range is no entry either, so callers may use the record at an accepted index without
// testing it.
bool isEntry(const RoleArray& list, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
        && list[static_cast<std::size_t>(index)];
}

// The version, the language and the command's fields, after the four leading fields.
QbFunc::RequestBody commandBody()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(kVersion).add(QbFunc::getGInt(IntSlot::Language));
    return body;
}

// These three fields end each request built here, after the command's own fields. It returns the
// body it was given, so a caller's return statement copies it out before the local goes.
QbFunc::RequestBody& closeBody(QbFunc::RequestBody& body)
{
    return body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
}

} // namespace

bool isGarrisonView(int listCode)
{
    return listCode >= 2001 && listCode <= 2068;
}

bool canSave(int listCode)
{
    return listCode < 2000;
}

RoleArray& listOf(int listCode)
{
    return QbFunc::getRoleListByCode(listCode);
}

void openWorkingCopy(int listCode)
{
    G_aRoleDataTemp.clear();
    if (isGarrisonView(listCode))
        return;
    // A copy first: for a working code the code's list is the working list itself.
    const RoleArray team = listOf(listCode);
    for (const auto& role : team) {
        if (!role)
            continue;
        // Only the pointer is copied: the editing number set next is written into the record that
        // the code's list holds too. Null slots are left out, so an index here can differ from the
        // one in the code's list.
        G_aRoleDataTemp.push_back(role);
        role->syncFightNo(0);
    }
    G_aRoleDataYobi = G_aRoleDataDbYobi;
}

PositionIds positionIds(int listCode)
{
    PositionIds ids {};
    for (int p = 0; p < kPositions; ++p)
        ids[static_cast<std::size_t>(p)] = QbFunc::G_getRoleIDFromPosIndex(p, listCode);
    return ids;
}

std::string positionIdsText()
{
    std::string text;
    // An empty position still adds "-1", so the text is empty only before the first number and
    // always ends up with five parts.
    for (int id : positionIds(kWorkingCode))
        text += (text.empty() ? "" : "#") + std::to_string(id);
    return text;
}

void swapPositions(int a, int b)
{
    if (!isPosition(a) || !isPosition(b) || a == b)
        return;
    // Both indexes are read before either position is written; after the first write, a lookup by
    // position could find the role that has just moved. An empty position gives an index below 0,
    // which is passed on as it is.
    const int ga = QbFunc::G_getFighterGIndex(a, kWorkingCode);
    const int gb = QbFunc::G_getFighterGIndex(b, kWorkingCode);
    QbFunc::G_setFighterPos(a, gb, kWorkingCode);
    QbFunc::G_setFighterPos(b, ga, kWorkingCode);
}

int positionAbove(int pos)
{
    // Position 3 gives 2 and position 0 gives 4.
    return pos <= 0 ? kPositions - 1 : pos - 1;
}

int positionBelow(int pos)
{
    return pos >= kPositions - 1 ? 0 : pos + 1;
}

bool takeOut(int pos)
{
    const int g = QbFunc::G_getFighterGIndex(pos, kWorkingCode);
    if (g < 0)
        return false;
    const auto at = G_aRoleDataTemp.begin() + g;
    // The role joins the reserve before the erase, which invalidates the iterator and drops the
    // working list's hold on the record.
    G_aRoleDataYobi.push_back(*at);
    G_aRoleDataTemp.erase(at);
    return true;
}

// A role already standing at the position is not looked for, so a caller that replaces one has to
// take it out first.
bool putIn(int index, int pos)
{
    if (!isEntry(G_aRoleDataYobi, index) || !isPosition(pos))
        return false;
    const auto at = G_aRoleDataYobi.begin() + index;
    platform::RefPtr<QbRoleData> role = *at;
    G_aRoleDataTemp.push_back(role);
    // Fight numbers count from 1 and positions from 0: position 0 is stored as 1 and position 4 as
    // 5.
    role->setFightNo(pos + 1, 1);
    G_aRoleDataYobi.erase(at);
    return true;
}

Changes checkChanges(int listCode, int tactic)
{
    Changes changes;
    changes.tactic = tactic != shQbEvn.getIntegerForKey("ARMY_P11");
    // The role numbers are compared position by position, not the lists themselves. A different
    // list order with the same places is no change, and neither is a swap that was undone; moving
    // role 7 from position 2 to position 1 is one.
    changes.team = positionIds(listCode) != positionIds(kWorkingCode);
    return changes;
}

void commit(int listCode, bool teamChanged)
{
    // A copy first: the code's list may be the working list itself. For code 0 the list is
    // the reserve on offer, so the committed reserve then takes the saved line-up.
    const RoleArray working = G_aRoleDataTemp;
    RoleArray& team = listOf(listCode);
    team = working;
    // The argument 1 runs opposite to the 0 in openWorkingCopy: the editing numbers become the
    // committed ones.
    for (const auto& role : team)
        if (role)
            role->syncFightNo(1);
    // With the line-up unchanged both reserve lists are left alone. Otherwise the reserve on offer
    // is copied first and emptied after, so the next edit has to start with openWorkingCopy, which
    // fills it again.
    if (teamChanged) {
        G_aRoleDataDbYobi = G_aRoleDataYobi;
        G_aRoleDataYobi.clear();
    }
}

PositionIndexes placeDefenceRoles(const RoleArray& list)
{
    PositionIndexes at;
    // A std::array declared like this starts with indeterminate values, so every place must be set
    // to empty before the loop.
    at.fill(-1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const QbRoleData* role = list[i].get();
        if (!role || role->getValueByNo(QbRoleData::kFightFlag) != kDefenceFlag)
            continue;
        // Fight numbers 1 to 5 are the places; checked before the subtraction, which the
        // lowest number would overflow.
        const int fightNo = role->getValueByNo(QbRoleData::kFightNo);
        if (fightNo >= 1 && fightNo <= kPositions)
            at[static_cast<std::size_t>(fightNo - 1)] = static_cast<int>(i);
    }
    return at;
}

RoleArray readRoleTexts(std::string_view text)
{
    RoleArray read;
    if (text.empty())
        return read;
    const FieldList pieces(text, '#', FieldList::EmptyLast::Drop);
    for (const std::string& piece : pieces.items()) {
        auto role = makeRecord<QbRoleData>();
        // A piece that does not read ends the loop but keeps what came before it: good, bad, good
        // yields one role.
        if (role->readSaveDataFromString200(piece) < 0)
            break;
        read.push_back(std::move(role));
    }
    return read;
}

void mergeReserveRoles(const RoleArray& read)
{
    for (const auto& role : read) {
        // Each entry of the list passed in must be non-null, as those from readRoleTexts are; only
        // the slots already in the reserve are tested for null.
        const int id = role->getValueByNo(QbRoleData::kID);
        const auto same = std::find_if(
            G_aRoleDataYobi.begin(), G_aRoleDataYobi.end(), [id](const platform::RefPtr<QbRoleData>& listed) {
                return listed && listed->getValueByNo(QbRoleData::kID) == id;
            });
        // Replacing in place keeps the indexes of the other entries. Appended roles are searched
        // too, so when a new number comes twice in one reply the second record replaces the first.
        if (same != G_aRoleDataYobi.end())
            *same = role;
        else
            G_aRoleDataYobi.push_back(role);
    }
}

bool applyReserveMove(int fromFlag, int k)
{
    if (!isEntry(G_aRoleDataYobi, k))
        return false;
    const auto at = G_aRoleDataYobi.begin() + k;
    // This reference keeps the record alive between the erase and the push into the other list.
    platform::RefPtr<QbRoleData> role = *at;
    G_aRoleDataYobi.erase(at);
    if (fromFlag == 0) {
        role->setFightNo(9, 0);
        G_aRoleDataLy.push_back(role);
        // The remaining entries are copied whole over the source list, so G_aRoleDataYobi must
        // hold all of the list that fromFlag names when this is called.
        G_aRoleDataDbYobi = G_aRoleDataYobi;
    } else {
        role->setFightNo(0, 0);
        G_aRoleDataDbYobi.push_back(role);
        G_aRoleDataLy = G_aRoleDataYobi;
    }
    return true;
}

bool applyReserveDelete(int k)
{
    if (!isEntry(G_aRoleDataYobi, k))
        return false;
    G_aRoleDataYobi.erase(G_aRoleDataYobi.begin() + k);
    G_aRoleDataLy = G_aRoleDataYobi;
    // Reached only after an entry was erased, so a refused index leaves the count as it was.
    shQbEvn.plusValueByKey("AM_TOTALROLE", -1);
    return true;
}

int orderKey(int order)
{
    // The order is an index into this table: order 3 sends key 10 and order 5 sends key 7. The
    // bound comes from the table's size, so an added key extends the range.
    static constexpr int kKeys[] = { 0, 4, 6, 10, 8, 7, 11, 9, 13, 14, 21, 22 };
    return order >= 0 && order < static_cast<int>(std::size(kKeys)) ? kKeys[order] : -1;
}

OrderState pressOrder(OrderState state, int order)
{
    const int key = orderKey(order);
    if (key < 0)
        return state;
    // From the starting state, pressing order 0 finds key 0 again and turns desc from 1 to 0;
    // pressing order 1 instead changes the key to 4 and keeps desc at 1. An order outside the
    // table leaves the state as it was.
    if (key == state.key)
        state.desc = state.desc == 1 ? 0 : 1;
    else
        state.key = key;
    state.order = order;
    return state;
}

QbFunc::RequestBody saveTeamRequest(int teamCode, const std::string& ids, int tactic)
{
    QbFunc::RequestBody body = commandBody();
    body.add(teamCode).add(ids).add(tactic);
    return closeBody(body);
}

QbFunc::RequestBody defListRequest()
{
    QbFunc::RequestBody body = commandBody();
    // The same four places that yobiListRequest fills for the same command number: 2 where it
    // sends 0, then desc 0, key 0 and page 1.
    body.add(2).add(0).add(0).add(1);
    return closeBody(body);
}

QbFunc::RequestBody toLyRequest(int roleId, int newFightNo)
{
    QbFunc::RequestBody body = commandBody();
    body.add(roleId).add(newFightNo).add(0);
    return closeBody(body);
}

QbFunc::RequestBody delRoleRequest(int roleId)
{
    QbFunc::RequestBody body = commandBody();
    body.add(roleId);
    return closeBody(body);
}

QbFunc::RequestBody yobiListRequest(int desc, int key, int page)
{
    QbFunc::RequestBody body = commandBody();
    body.add(0).add(desc).add(key).add(page);
    return closeBody(body);
}

RoleListReply readRoleListReply(const ExchangeReply& reply)
{
    RoleListReply read;
    read.result = reply.result;
    if (!reply.ok())
        return read;
    read.count = reply.number(2);
    // A count below 1 is a valid empty list: the result stays a success and field 3 is not looked
    // at.
    if (read.count >= 1) {
        if (!reply.fields.has(3)) {
            read.result = ExchangeResult::Short;
            // The count is reset so that a caller reading it alone does not expect roles that
            // never came.
            read.count = 0;
            return read;
        }
        read.roles = reply.text(3);
    }
    return read;
}

std::string reserveFailureText(const ExchangeReply& reply)
{
    // A refusal with code 8000 shows the server's text, one with 7999 shows row 487.
    if (reply.result == ExchangeResult::Refused && reply.code >= 8000)
        return reply.message();
    return QbFunc::getDataEnv(487);
}

} // namespace team
