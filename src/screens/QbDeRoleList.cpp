// The defence-team editor: building, the list exchange, the rows, moves, take-out, role details, the tactic
// and the save.
#include "screens/QbDeRoleList.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "screens/QbPropertyV2.h"
#include "screens/RoleRows.h"
#include "screens/TeamPopups.h"

namespace {

// Loads the defence team from the server and lets the player rearrange it without moving any
// record. The records sit in G_aRoleDataDef, while m_aPosIndex holds for each position an index
// into that array, or -1 for an empty place. m_aPosIndexOld keeps the line-up as loaded, and
// comparing the two tells whether the team needs saving. Entering builds the rows, unfolds the
// screen, sends the list request and fills the rows from the reply. Edits then change only
// m_aPosIndex, with m_nSelPos remembering the position while a popup or the sheet is open.
constexpr int kDefenceCode = 2;

} // namespace

bool QbDeRoleList::init()
{
    if (!TeamEditor::init())
        return false;
    m_nUseFlag = kDefenceCode;
    m_aPosIndexOld.fill(-1);
    m_aPosIndex.fill(-1);
    return true;
}

// Null stands alike for a bad position, an empty place and an index past the array. The record
// belongs to G_aRoleDataDef, so the pointer must not be kept across a reload.
QbRoleData* QbDeRoleList::roleAt(int pos) const
{
    if (pos < 0 || pos >= team::kPositions)
        return nullptr;
    const int index = m_aPosIndex[static_cast<std::size_t>(pos)];
    return index >= 0 && static_cast<std::size_t>(index) < G_aRoleDataDef.size()
        ? G_aRoleDataDef[static_cast<std::size_t>(index)].get()
        : nullptr;
}

void QbDeRoleList::buildOnEnter()
{
    const float f = QbFunc::getFFontSizeQB(24, 1);
    Look look;
    look.title = QbFunc::getDataEnv(419);
    look.rows = { f - 6, f - 9, f - 11, 5, 38, f };
    createTTF(look);
    createBtn(look);
    createPlayerList1(look, false, [this](int i, platform::Vec2 place, float w, float below) {
        m_aChangeBtn[static_cast<std::size_t>(i)]
            = addSmallButton(kTagFirstChange + i, "btncha.png", "btnchap.png", "btnchad.png", { 0.5f, 1 },
                { place.x + w / 2, below }, [this](platform::Ref* sender) { btnToYobiClicked(sender); });
    });
    // The menus stay off through the unfolding and the list exchange; setPlayerList1 or the
    // failure branch of onData turns them on again.
    setMenuEnabled(false);
    screens::unfold(this, [this] { actionFinished(); });
}

void QbDeRoleList::initArray()
{
    m_aPosIndexOld.fill(-1);
    m_aPosIndex.fill(-1);
}

void QbDeRoleList::actionFinished()
{
    getRoleListFromNet();
}

void QbDeRoleList::getRoleListFromNet()
{
    setMenuEnabled(false);
    m_pInfoLabel->setString(QbFunc::getShownRow(TextRow::kLoading));
    getHttpData();
}

void QbDeRoleList::getHttpData()
{
    // Set before sending, so that a reply delivered at once could not leave the flag stuck on.
    m_bExchangeOut = true;
    HomeExchange::send(
        team::kDefList, team::defListRequest(), this, [this](const ExchangeReply& reply) { onData(reply); });
}

void QbDeRoleList::onData(const ExchangeReply& reply)
{
    // Cleared ahead of every early return, because canEdit refuses for as long as it is set.
    m_bExchangeOut = false;
    if (!isOnScreen())
        return;
    m_nDefRoleNum = 0;
    if (reply.result == ExchangeResult::Relogin)
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kTagBack);
        return;
    }
    // A success without its count, or without the roles it announces, has no list to read.
    const team::RoleListReply read = team::readRoleListReply(reply);
    if (read.result != ExchangeResult::Success) {
        m_pInfoLabel->setString(QbFunc::getShownRow(487));
        setMenuEnabled(true);
        return;
    }
    // The count has to be stored first: readDataToTempArray parses the text only when it is not 0.
    m_nDefRoleNum = read.count;
    readDataToTempArray(read.roles);
    setPlayerList1();
}

void QbDeRoleList::readDataToTempArray(const std::string& text)
{
    RoleArray read;
    if (m_nDefRoleNum != 0)
        read = team::readRoleTexts(text);
    // Array and indices are emptied together, since an old index would point at a different role
    // in the new array.
    removeTempArray();
    G_aRoleDataDef = std::move(read);
    // A defence record's fight number 1-5 is its position; any other has no place.
    m_aPosIndexOld = team::placeDefenceRoles(G_aRoleDataDef);
    // Both line-ups start equal, so checkChanges reports no team change until something is moved
    // or taken out.
    m_aPosIndex = m_aPosIndexOld;
}

void QbDeRoleList::removeTempArray()
{
    G_aRoleDataDef.clear();
    m_aPosIndexOld.fill(-1);
    m_aPosIndex.fill(-1);
}

void QbDeRoleList::setPlayerList1()
{
    for (int i = 0; i < team::kPositions; ++i)
        setListBtn1(i);
    // With at least one role the empty text wipes the loading message.
    m_pInfoLabel->setString(QbFunc::shownText(m_nDefRoleNum <= 0 ? QbFunc::getDataEnv(1223) : std::string()));
    setMenuEnabled(true);
}

void QbDeRoleList::setListBtn1(int pos)
{
    platform::MenuItemSprite* row = getRow(pos);
    if (!row)
        return;
    QbRoleData* record = roleAt(pos);
    if (!record) {
        rolerows::clear(row);
        setListBtn1Enable(pos, false);
        return;
    }
    // A temporary figure turns the record into the values shown; the RefPtr lets go of it on
    // return.
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    figure->setDataPlayerFromRoleData(record, false);
    rolerows::Content content;
    content.name = figure->getName();
    content.level = QbFunc::formatChecked(QbFunc::getDataEnv(102), { figure->m_nLevel });
    content.hp = rolerows::pairText('H', figure->m_nHp, figure->m_nMaxHp);
    content.mp = rolerows::pairText('M', figure->m_nMp, figure->m_nMaxMp);
    content.date = rolerows::dateText(figure->getRegDate());
    content.picture = figure->m_nBmp;
    content.roleLevel = figure->m_nLevel;
    rolerows::show(row, content);
    setListBtn1Enable(pos, true);
}

void QbDeRoleList::setListBtn1Enable(int pos, bool on)
{
    for (platform::MenuItemSprite* item :
        { getRow(pos), getUpButton(pos), getDownButton(pos), getChangeButton(pos) })
        if (item)
            item->setEnabled(on);
}

void QbDeRoleList::setListBtn1EnableAuto(int pos)
{
    // The range test comes first and guards the array access.
    setListBtn1Enable(
        pos, pos >= 0 && pos < team::kPositions && m_aPosIndex[static_cast<std::size_t>(pos)] >= 0);
}

int QbDeRoleList::getRoleIDFromTempMem(int pos) const
{
    const QbRoleData* record = roleAt(pos);
    return record ? record->getValueByNo(QbRoleData::kID) : -1;
}

bool QbDeRoleList::chkCanDoByMen()
{
    return QbFunc::G_nFmMode == 1;
}

bool QbDeRoleList::canEdit()
{
    // The busy test precedes the mode test, so a press during an exchange or popup is dropped
    // silently and cannot stack a second refusal popup.
    if (m_bPopShowing || m_bExchangeOut || hasAnswered())
        return false;
    if (chkCanDoByMen())
        return true;
    showNoExeByMen();
    return false;
}

void QbDeRoleList::showNoExeByMen()
{
    PopMsgLayer* popup = teampopup::make(
        QbFunc::getDataEnv(343), {}, false, bindNodeCallback(this, &QbDeRoleList::popNoExeByMenCallback));
    // Without a popup no callback would come to turn the menus back on, so they are left alone.
    if (!popup)
        return;
    setMenuEnabled(false);
    m_bPopShowing = true;
    addChild(popup, 10);
}

void QbDeRoleList::popNoExeByMenCallback(platform::Node*)
{
    m_bPopShowing = false;
    setMenuEnabled(true);
}

team::Changes QbDeRoleList::checkChanges()
{
    team::Changes changes;
    changes.tactic = m_nTactic != shQbEvn.getIntegerForKey("ARMY_P11");
    // Compares positions, not moves: swapping two roles and swapping them back counts as
    // unchanged.
    changes.team = m_aPosIndex != m_aPosIndexOld;
    m_bChanged = changes.any();
    return changes;
}

bool QbDeRoleList::swapRoles(int a, int b)
{
    if (a < 0 || a >= team::kPositions || b < 0 || b >= team::kPositions)
        return false;
    // An empty place swaps like a role: indices 0, 1, -1 become 0, -1, 1 after swapping positions
    // 1 and 2.
    std::swap(m_aPosIndex[static_cast<std::size_t>(a)], m_aPosIndex[static_cast<std::size_t>(b)]);
    return true;
}

void QbDeRoleList::btnToYobiClicked(platform::Ref* sender)
{
    if (!selectEdited(sender, kTagFirstChange))
        return;
    const int pos = m_nSelPos;
    const int id = getRoleIDFromTempMem(pos);
    const bool withRole = id >= 1;
    teampopup::Look look;
    look.btnBottom = withRole ? 25 : 20;
    PopMsgLayer* popup = teampopup::make(QbFunc::getDataEnv(withRole ? 1225 : 1204), look, withRole,
        bindNodeCallback(this, &QbDeRoleList::popToYobiBtnCallback));
    // With no role there is nothing to confirm; dropping the selection makes removeRoleFromTeam do
    // nothing, whatever the popup answers.
    if (!withRole)
        m_nSelPos = -1;
    if (!popup)
        return;
    setMenuEnabled(false);
    m_bPopShowing = true;
    addChild(popup, 10);
}

void QbDeRoleList::popToYobiBtnCallback(platform::Node* node)
{
    // The removal reads m_nSelPos, so it must run before the reset below. Any tag other than 1, or
    // a null node, only closes the question.
    if (node && node->getTag() == 1)
        removeRoleFromTeam();
    m_nSelPos = -1;
    m_bPopShowing = false;
    setMenuEnabled(true);
}

void QbDeRoleList::removeRoleFromTeam()
{
    // The role goes to no list here; the server places it when the line-up is saved.
    if (m_nSelPos < 0 || m_nSelPos >= team::kPositions)
        return;
    // Only the index is cleared; the record stays in G_aRoleDataDef and m_nDefRoleNum keeps the
    // loaded count.
    m_aPosIndex[static_cast<std::size_t>(m_nSelPos)] = -1;
    setListBtn1(m_nSelPos);
}

void QbDeRoleList::buttonPlayerList1Callback(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstRow);
    QbRoleData* record = roleAt(pos);
    // canEdit is tested last because it may raise the refusal popup, which a press on an empty row
    // must not do.
    if (pos < 0 || !record || !getParent() || !canEdit())
        return;
    // The lambda borrows the record, so it must run before G_aRoleDataDef is reloaded.
    openSheet(pos, 1, [record](PlayerV2& figure) { figure.setDataPlayerFromRoleData(record, false); });
}

void QbDeRoleList::sheetAnswered(platform::Node* node)
{
    // Any answer but a plain close takes the role out of the line-up.
    if (node && node->getTag() != QbPropertyV2::kTagClose && m_nSelPos >= 0)
        removeRoleFromTeam();
    m_nSelPos = -1;
}

std::string QbDeRoleList::lineUpIds() const
{
    std::string ids;
    // Empty places are sent as -1 to keep the order: role 12 first and role 7 third give
    // "12#-1#7#-1#-1".
    for (int pos = 0; pos < team::kPositions; ++pos)
        ids += (pos == 0 ? "" : "#") + std::to_string(getRoleIDFromTempMem(pos));
    return ids;
}

void QbDeRoleList::saved(team::Changes changes)
{
    closeQb(changes.team ? kTagOk : kTagBack);
}

// The line-up and its loaded copy are untouched and the editor stays open, so the same changes can
// be saved again.
void QbDeRoleList::saveFailed(const ExchangeReply&)
{
    m_pInfoLabel->setString(QbFunc::getShownRow(487));
    setMenuEnabled(true);
}
