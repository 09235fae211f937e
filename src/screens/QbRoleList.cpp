// The fight-team editor: building, the rows, moves, take-out and put-in, role details, the tactic and
// closing.
#include "screens/QbRoleList.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "model/RoleTable.h"
#include "screens/QbPropertyV2.h"
#include "screens/QbYobiRoleList.h"
#include "screens/RoleRows.h"

namespace {

// Passed as the list code to G_getFighterGIndex and setDataPlayerFromMem, it selects the working
// list. An index looked up with it therefore counts in G_aRoleDataTemp and must not be used on
// another role array.
constexpr int kWorkingCode = -2;

} // namespace

// The order matters. initArray sets m_bGarrisonView, which createPlayerList1 takes, and opens the
// working copy that the rows are filled from. setPlayerList1 comes after the rows and their
// buttons exist, because setListBtn1 skips a position without a row.
void QbRoleList::buildOnEnter()
{
    initArray();
    const float e = QbFunc::getFFontSizeQB(15, 1);
    Look look;
    look.title = titleText();
    look.titleDelta = 2;
    look.captionDelta = 2;
    look.captionRaise = 4;
    look.rows = { e + 4, e, e - 1, 3, 36, e + 8 };
    createTTF(look);
    createBtn(look);
    // The take-out and put-in buttons of a row are built at the same spot, centred under the row.
    // setListBtn1Enable shows one of the two at a time, so both can share the place.
    createPlayerList1(look, m_bGarrisonView, [this](int i, platform::Vec2 place, float w, float below) {
        const std::size_t at = static_cast<std::size_t>(i);
        m_aRemoveBtn[at] = addSmallButton(kTagFirstRemove + i, "btnminus.png", "btnminusp.png",
            "btnminusd.png", { 0.5f, 1 }, { place.x + w / 2, below },
            [this](platform::Ref* sender) { btnToYobiClicked(sender); });
        m_aAddBtn[at]
            = addSmallButton(kTagFirstAdd + i, "btnplus.png", "btnplusp.png", "btnplusd.png", { 0.5f, 1 },
                { place.x + w / 2, below }, [this](platform::Ref* sender) { btnToTeamClicked(sender); });
    });
    setPlayerList1();
    screens::unfold(this);
}

void QbRoleList::initArray()
{
    m_bGarrisonView = team::isGarrisonView(m_nUseFlag);
    team::openWorkingCopy(m_nUseFlag);
}

// The code's range picks the text row, and the rest of the code is the city number counted from 1.
// Code 2 gives row 419 without a city; code 1003 gives city 3 with row 424; code 2003 gives the
// same city with row 417. A code outside the ranges gives an empty title.
std::string QbRoleList::titleText() const
{
    const int code = m_nUseFlag;
    if (code >= 1 && code <= 5)
        return QbFunc::getDataEnv(417 + code);
    int city = 0;
    int row = 0;
    if (code >= 101 && code <= 168) {
        city = code - 100;
        row = 423;
    } else if (code >= 1001 && code <= 1068) {
        city = code - 1000;
        row = 424;
    } else if (code >= 2001 && code <= 2068) {
        city = code - 2000;
        row = 417;
    } else {
        return {};
    }
    // A city the records do not have shows the row's text alone.
    const std::size_t index = static_cast<std::size_t>(city - 1);
    // The ranges above keep city between 1 and 68, so the subtraction for the index cannot wrap
    // below zero. City 3 is read from entry 2.
    const std::string name = index < G_aCityData.size() && G_aCityData[index]
        ? G_aCityData[index]->getCityNameWithLang(QbFunc::getGInt(IntSlot::Language))
        : std::string();
    return name + QbFunc::getDataEnv(row);
}

void QbRoleList::setPlayerList1()
{
    for (int i = 0; i < team::kPositions; ++i)
        setListBtn1(i);
}

// Redraws one position from the current data, so it is the call to make after an edit of that
// position. The check for a missing row covers both fill methods, which use the row without
// testing it again.
void QbRoleList::setListBtn1(int pos)
{
    if (!getRow(pos))
        return;
    if (m_bGarrisonView)
        setListBtnNPC(pos);
    else
        setListBtnSelf(pos);
}

void QbRoleList::setListBtnSelf(int pos)
{
    platform::MenuItemSprite* row = getRow(pos);
    const int g = QbFunc::G_getFighterGIndex(pos, kWorkingCode);
    // A negative index means that no role holds this position. The row is emptied, and the false
    // flag brings up the put-in button.
    if (g < 0) {
        rolerows::clear(row);
        setListBtn1Enable(pos, false);
        return;
    }
    QbRoleData& record = *G_aRoleDataTemp[static_cast<std::size_t>(g)];
    // Maxima never computed are computed once and kept in the record.
    if (record.m_nMaxHp < 0) {
        platform::RefPtr<PlayerV2> figure(PlayerV2::create());
        figure->setDataPlayerFromMem(g, kWorkingCode, false);
        figure->savePlayerHpMpTemp(true);
    }
    rolerows::Content content;
    content.name = record.getName();
    content.level = rolerows::levelText(
        record.getValueByNo(QbRoleData::kLevel), record.getValueByNo(QbRoleData::kKind));
    // The maximum is passed for both numbers of the pair, so the row shows full points whatever
    // the role has left at the moment. The next line does the same for the second pair.
    content.hp = rolerows::pairText('H', record.m_nMaxHp, record.m_nMaxHp);
    content.mp = rolerows::pairText('M', record.m_nMaxMp, record.m_nMaxMp);
    content.date = rolerows::dateText(record.getRegDate());
    content.picture = record.getValueByName("m_nBmp");
    content.roleLevel = record.getValueByNo(QbRoleData::kLevel);
    rolerows::show(row, content);
    setListBtn1Enable(pos, true);
}

// Fills a row from the first garrison record instead of the working list. A garrison member is
// stored as a role row and a level, so a temporary figure works out its kind and maxima for the
// texts.
void QbRoleList::setListBtnNPC(int pos)
{
    platform::MenuItemSprite* row = getRow(pos);
    // Positions 0 to 3 show members 1 to 4, position 4 member 0.
    const int member = pos == 4 ? 0 : pos + 1;
    const QbBossData* garrison = G_aBossDataCityDef.empty() ? nullptr : G_aBossDataCityDef.front().get();
    // A missing garrison and an unused member both end up below 1 and take the empty branch. Past
    // that branch garrison is known to be non-null, which the level lookup relies on.
    const int d = garrison ? garrison->m_aMember[member].m_nRoleRow : 0;
    if (d < 1) {
        rolerows::clear(row);
        setListBtn1Enable(pos, false);
        return;
    }
    const int level = garrison->m_aMember[member].m_nRoleLevel;
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    figure->setDataEnemy(d, level, false);
    rolerows::Content content;
    content.name = model_detail::roleTableName(d);
    content.level = rolerows::levelText(level, figure->m_nKind);
    content.hp = rolerows::pairText('H', figure->m_nMaxHp, figure->m_nMaxHp);
    content.mp = rolerows::pairText('M', figure->m_nMaxMp, figure->m_nMaxMp);
    content.picture = model_detail::roleTableInt(d, 1);
    content.roleLevel = level;
    content.portraitDrop = 35;
    rolerows::show(row, content);
    setListBtn1Enable(pos, true);
}

// Only the row is tested for null; its four small buttons are used directly, so a position must
// have all of them once it has a row. In the garrison view they are all hidden. A filled garrison
// row stays enabled, but buttonPlayerList1Callback ignores its press.
void QbRoleList::setListBtn1Enable(int pos, bool filled)
{
    platform::MenuItemSprite* row = getRow(pos);
    if (!row)
        return;
    row->setEnabled(filled);
    platform::MenuItemSprite* small[]
        = { getUpButton(pos), getDownButton(pos), getRemoveButton(pos), getAddButton(pos) };
    if (m_bGarrisonView) {
        for (platform::MenuItemSprite* button : small)
            button->setVisible(false);
        return;
    }
    // An empty position keeps its move buttons visible but disabled, while the take-out and put-in
    // buttons swap visibility. With a role present the player sees take-out, without one put-in.
    getUpButton(pos)->setEnabled(filled);
    getDownButton(pos)->setEnabled(filled);
    getRemoveButton(pos)->setEnabled(filled);
    getRemoveButton(pos)->setVisible(filled);
    getAddButton(pos)->setEnabled(!filled);
    getAddButton(pos)->setVisible(!filled);
}

// Takes the filled state from the working list and leaves the row's texts and picture alone.
void QbRoleList::setListBtn1EnableAuto(int pos)
{
    setListBtn1Enable(pos, QbFunc::G_getFighterGIndex(pos, kWorkingCode) >= 0);
}

team::Changes QbRoleList::checkChanges()
{
    return team::checkChanges(m_nUseFlag, m_nTactic);
}

// The swap has no refusal of its own, so the result is true for every pair it is given.
bool QbRoleList::swapRoles(int a, int b)
{
    team::swapPositions(a, b);
    return true;
}

// removeRoleFromTeam works on m_nSelPos rather than on the sender, so it may run only after
// selectEdited has accepted the press.
void QbRoleList::btnToYobiClicked(platform::Ref* sender)
{
    if (selectEdited(sender, kTagFirstRemove))
        removeRoleFromTeam();
}

// The outcome of takeOut is ignored because the redraw reads the working list again and shows
// whatever it now holds. The selection is cleared last, since both steps before it need the
// position.
void QbRoleList::removeRoleFromTeam()
{
    (void)team::takeOut(m_nSelPos);
    setListBtn1(m_nSelPos);
    m_nSelPos = -1;
}

// The position is remembered for two later steps: showYobiRoleList hands it over as the target of
// the pick, and showYobiRoleListCallback redraws it.
void QbRoleList::btnToTeamClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstAdd);
    if (pos < 0 || m_bGarrisonView || m_bPopShowing)
        return;
    m_pInfoLabel->setString({});
    m_nSelPos = pos;
    showYobiRoleList();
}

void QbRoleList::showYobiRoleList()
{
    QbYobiRoleList* list = QbYobiRoleList::create("mg104.png");
    if (!list)
        return;
    // This follows the null check, so a list that could not be created leaves the editor's menus
    // working.
    setMenuEnabled(false);
    m_bPopShowing = true;
    // Flag 1 is not a home move for QbYobiRoleList. Its move button then puts the role into the
    // target position locally and closes with kTagPicked, without a question or a request.
    list->setFromFlag(1);
    list->setAlignX(1);
    list->setAlignY(1);
    list->setTargetPosNo(m_nSelPos);
    list->setCallbackFunc(this, &QbRoleList::showYobiRoleListCallback);
    addChild(list, 11);
}

// The reserve list has already changed the working list through team::putIn when it answers
// kTagPicked, so redrawing the position is enough. After a plain close nothing has changed and the
// row is left as it is.
void QbRoleList::showYobiRoleListCallback(platform::Node* node)
{
    m_childAnswered.mark();
    m_bPopShowing = false;
    if (node && node->getTag() == QbYobiRoleList::kTagPicked)
        setListBtn1(m_nSelPos);
    setMenuEnabled(true);
}

// Turns the pressed row into a position and the position into an index of the working list. The
// index is captured by value, so the function that fills the sheet's figure does not depend on
// this call's locals.
void QbRoleList::buttonPlayerList1Callback(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstRow);
    if (pos < 0 || m_bGarrisonView || m_bPopShowing || !getParent())
        return;
    const int g = QbFunc::G_getFighterGIndex(pos, kWorkingCode);
    if (g < 0)
        return;
    openSheet(pos, 3, [g](PlayerV2& figure) { figure.setDataPlayerFromMem(g, kWorkingCode, false); });
}

// The row is redrawn only when the ToolRestored slot is above zero. The selection is dropped after
// that, because the redraw uses it; an answer with another tag changes nothing here.
void QbRoleList::sheetAnswered(platform::Node* node)
{
    if (node && node->getTag() == QbPropertyV2::kTagClose) {
        if (QbFunc::getGInt(IntSlot::ToolRestored) > 0)
            setListBtn1(m_nSelPos);
        m_nSelPos = -1;
    }
}
