// The team editors' shared body: building, the menus, moves, the tactic, the property sheet, the save and
// closing.
#include "screens/TeamEditor.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "screens/PopupFrame.h"
#include "screens/QbPropertyV2.h"

#include <cmath>

namespace {

constexpr platform::Color3B kInfoColour { 153, 255, 255 };
constexpr platform::Color3B kTitleColour { 255, 255, 102 };

} // namespace

bool TeamEditor::init()
{
    if (!PopupScreen::init())
        return false;
    m_nSelPos = -1;
    m_nTactic = static_cast<int>(shQbEvn.getIntegerForKey("ARMY_P11"));
    m_nTacticChanged = 0;
    m_nTeamChanged = 0;
    m_bPopShowing = false;
    m_bBackEnabled = true;
    return true;
}

void TeamEditor::onEnter()
{
    Layer::onEnter();
    // Entering the scene again must not add a second set of labels and menus, so the building
    // below runs once per editor.
    if (m_built)
        return;
    m_built = true;
    // The layout comes before the building because createTTF, createBtn and createPlayerList1 all
    // place their pieces from its corners.
    m_layout = popup_frame::placeAligned(this, background(), alignX(), alignY());
    buildOnEnter();
}

void TeamEditor::onExit()
{
    Layer::onExit();
}

void TeamEditor::update(float dt)
{
    Layer::update(dt);
}

platform::MenuItemSprite* TeamEditor::itemAt(const Row& items, int pos)
{
    // Before the rows are built the slots hold null, so a valid position can give nullptr too.
    return pos >= 0 && pos < team::kPositions ? items[static_cast<std::size_t>(pos)].get() : nullptr;
}

platform::MenuItemSprite* TeamEditor::getButton(int tag) const
{
    // Gives nullptr before createBtn has run, and for the OK tag when the list code cannot be
    // saved, as that button is then not made.
    return m_pMainMenu ? dynamic_cast<platform::MenuItemSprite*>(m_pMainMenu->getChildByTag(tag)) : nullptr;
}

int TeamEditor::positionOf(platform::Ref* sender, int firstTag)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    // With first tag 7100, tag 7102 is position 2; tag 7105 gives 5, which is outside and becomes
    // -1, as does a sender that is no node.
    const int pos = item ? item->getTag() - firstTag : -1;
    return pos >= 0 && pos < team::kPositions ? pos : -1;
}

void TeamEditor::createTTF(const Look& look)
{
    const float s = QbFunc::getFFontSizeQB(22, 1);
    m_pInfoLabel
        = screens::makeLabel({}, s, kInfoColour, { 0, 0 }, m_layout.leftBottom + platform::Vec2(15, 10));
    addChild(m_pInfoLabel.get(), 3);
    m_pTitleLabel = screens::makeLabel(look.title, s + look.titleDelta, kTitleColour, { 0, 0.5f },
        m_layout.leftTop + platform::Vec2(15, -25));
    addChild(m_pTitleLabel.get(), 3);
}

// Call it after createTTF, since the tactic controls are given the title label, and after the list
// code is set, since the code decides which buttons exist.
void TeamEditor::createBtn(const Look& look)
{
    const float b = QbFunc::getFFontSizeQB(18, 1);
    m_pMainMenu = platform::Menu::create();
    m_pMainMenu->setPosition({ 0, 0 });
    addChild(m_pMainMenu.get(), 3);
    auto onMenu = [this](platform::Ref* sender) { menuCallback(sender); };
    auto addMain = [&](int tag, int captionRow, platform::Vec2 position) {
        platform::MenuItemSprite* button = screens::frameButton(
            "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", onMenu);
        button->setTag(tag);
        button->setAnchorPoint({ 1, 0 });
        button->setPosition(position);
        screens::addButtonCaption(button, QbFunc::getDataEnv(captionRow), b + look.captionDelta,
            platform::Color3B::White, platform::Node::InvalidTag, look.captionRaise);
        m_pMainMenu->addChild(button);
    };
    const bool withOk = team::canSave(m_nUseFlag);
    if (withOk)
        addMain(kTagOk, 50, m_layout.rightBottom + platform::Vec2(-10, 10));
    // Back sits left of OK when there is one and takes OK's corner place when there is none.
    addMain(
        kTagBack, 51, m_layout.rightBottom + (withOk ? platform::Vec2(-80, 10) : platform::Vec2(-10, 10)));
    // The defence team's tactic.
    if (m_nUseFlag == 2)
        m_pTacticLabel = rolerows::addTacticControls(
            this, m_pMainMenu.get(), m_pTitleLabel.get(), b + 2, m_nTactic, onMenu);
}

platform::MenuItemSprite* TeamEditor::addSmallButton(int tag, const char* normal, const char* pressed,
    const char* disabled, platform::Vec2 anchor, platform::Vec2 position,
    platform::MenuItem::Callback callback)
{
    // The list menu must exist by now; createPlayerList1 makes it before it adds its first row.
    platform::MenuItemSprite* button
        = rolerows::smallButton(tag, normal, pressed, disabled, anchor, position, std::move(callback));
    m_pListMenu->addChild(button);
    return button;
}

void TeamEditor::createPlayerList1(const Look& look, bool readOnly,
    const std::function<void(int pos, platform::Vec2 place, float width, float below)>& addMiddle)
{
    m_pListMenu = platform::Menu::create();
    m_pListMenu->setPosition({ 0, 0 });
    addChild(m_pListMenu.get(), 7);
    for (int i = 0; i < team::kPositions; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        platform::MenuItemSprite* row = rolerows::makeRow(
            look.rows, i, readOnly, [this](platform::Ref* sender) { buttonPlayerList1Callback(sender); });
        const float w = std::floor(row->getContentSize().width);
        const float h = std::floor(row->getContentSize().height);
        row->setTag(kTagFirstRow + i);
        // The rows stand side by side, 3 apart. With a width of 60 they start 13, 76, 139, 202 and
        // 265 from the left edge; the width is floored above so that these steps stay whole.
        const platform::Vec2 place = m_layout.leftTop + platform::Vec2(13 + i * (w + 3), -75);
        row->setPosition(place);
        m_pListMenu->addChild(row);
        m_aRowBtn[at] = row;
        const float below = place.y - h - 2;
        m_aUpBtn[at] = addSmallButton(kTagFirstUp + i, "btntopre.png", "btntoprep.png", "btntopred.png",
            { 0, 1 }, { place.x + 6, below }, [this](platform::Ref* sender) { btnToPreClicked(sender); });
        // The callback runs when this position's row and up button are stored but its down button
        // is not, so it cannot use getDownButton for the same position.
        addMiddle(i, place, w, below);
        m_aDownBtn[at]
            = addSmallButton(kTagFirstDown + i, "btntonext.png", "btntonextp.png", "btntonextd.png", { 1, 1 },
                { place.x + w - 6, below }, [this](platform::Ref* sender) { btnToNextClicked(sender); });
    }
}

// The two menus are switched differently, the main one through its children and the list menu as a
// whole. Either may still be missing, and the back key follows the same switch.
void TeamEditor::setMenuEnabled(bool on)
{
    if (m_pMainMenu)
        QbFunc::setMenuChildrenEnable(m_pMainMenu.get(), on);
    if (m_pListMenu)
        m_pListMenu->setEnabled(on);
    m_bBackEnabled = on;
}

void TeamEditor::keyBackClicked()
{
    // The last test covers the moment in which the sheet has just answered. By then m_bPopShowing
    // is false again, and without the test one key press could close the sheet and the editor
    // together.
    if (!m_bBackEnabled || m_bPopShowing || m_bExchangeOut || hasAnswered() || m_childAnswered.isNow())
        return;
    setMenuEnabled(false);
    closeQb(kTagBack);
}

void TeamEditor::closeQb(int tag)
{
    answerOnce(tag);
}

void TeamEditor::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item || m_bExchangeOut || m_bPopShowing || hasAnswered())
        return;
    switch (item->getTag()) {
    case kTagNextTactic:
        toNextTactics();
        return;
    case kTagBack:
        closeQb(kTagBack);
        return;
    case kTagOk:
        // isChanged also stores the two flags that sendSaveTeam reads, so it has to run before the
        // save and not just decide the branch.
        if (isChanged())
            saveChangeByNet();
        else
            closeQb(okUnchangedTag());
        return;
    default:
        return;
    }
}

void TeamEditor::toNextTactics()
{
    // The new tactic lives only in this member until a save succeeds; "ARMY_P11" keeps the old
    // one, so leaving with back drops the choice.
    m_nTactic = rolerows::nextTactic(m_nTactic);
    if (m_pTacticLabel)
        m_pTacticLabel->setString(rolerows::tacticName(m_nTactic));
}

bool TeamEditor::isChanged()
{
    const team::Changes changes = checkChanges();
    m_nTacticChanged = changes.tactic ? 1 : 0;
    m_nTeamChanged = changes.team ? 1 : 0;
    return changes.any();
}

int TeamEditor::editedPosition(platform::Ref* sender, int firstTag)
{
    const int pos = positionOf(sender, firstTag);
    // The position is tested first, so canEdit, which may show a refusal, is not asked for a
    // sender that is no row button. The info line is cleared only after it agrees, otherwise the
    // refusal's text would be wiped at once.
    if (pos < 0 || !canEdit())
        return -1;
    m_pInfoLabel->setString({});
    return pos;
}

bool TeamEditor::selectEdited(platform::Ref* sender, int firstTag)
{
    const int pos = editedPosition(sender, firstTag);
    if (pos < 0)
        return false;
    m_nSelPos = pos;
    return true;
}

void TeamEditor::changeRolePosList1(int a, int b)
{
    // A swap that reports nothing to redraw leaves both rows as they are drawn.
    if (!swapRoles(a, b))
        return;
    setListBtn1(a);
    setListBtn1(b);
}

void TeamEditor::btnToPreClicked(platform::Ref* sender)
{
    if (const int pos = editedPosition(sender, kTagFirstUp); pos >= 0)
        changeRolePosList1(pos, team::positionAbove(pos));
}

void TeamEditor::btnToNextClicked(platform::Ref* sender)
{
    if (const int pos = editedPosition(sender, kTagFirstDown); pos >= 0)
        changeRolePosList1(pos, team::positionBelow(pos));
}

void TeamEditor::openSheet(int pos, int sheetType, const std::function<void(PlayerV2&)>& fill)
{
    // Set before anything is built, so menuCallback and the back key refuse input until
    // popbuttonPlayerList1Callback takes it back.
    m_bPopShowing = true;
    setMenuEnabled(false);
    m_pInfoLabel->setString({});
    m_nSelPos = pos;
    // The position is also put in the shared integers, beside m_nSelPos, where code outside this
    // editor can read it.
    QbFunc::setGInt(IntSlot::PropertyRoleIndex, pos);
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    fill(*figure);
    QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
    sheet->setAlignX(1);
    sheet->setAlignY(1);
    sheet->m_nSheetType = sheetType;
    sheet->setFromFlag(m_nUseFlag);
    // The sheet sits beside the editor, so it keeps the editor alive until it answers.
    sheet->setCallbackFunc([self = platform::RefPtr<TeamEditor>(this)](
                               platform::Node* answer) { self->popbuttonPlayerList1Callback(answer); });
    sheet->setRole(figure.get());
    // The sheet becomes a child of the editor's parent, so hiding the editor does not hide it too.
    // The editor must therefore have a parent when this is called.
    getParent()->addChild(sheet, 12);
    setVisible(false);
}

void TeamEditor::popbuttonPlayerList1Callback(platform::Node* node)
{
    m_childAnswered.mark();
    setVisible(true);
    // The derived editor handles the answer while m_bPopShowing is still true and the menus are
    // off. Both are switched back afterwards, so a menu state that the hook sets is overwritten.
    sheetAnswered(node);
    m_bPopShowing = false;
    setMenuEnabled(true);
}

// Nothing in this class's reply handling turns the menus on again, so saved and saveFailed have to
// do it or close the editor.
void TeamEditor::saveChangeByNet()
{
    setMenuEnabled(false);
    m_pInfoLabel->setString(QbFunc::getShownRow(TextRow::kLoading));
    sendSave();
}

void TeamEditor::sendSaveTeam()
{
    // What is sent is what the reply reports on, whatever changes meanwhile.
    team::Changes changes;
    changes.team = m_nTeamChanged == 1;
    changes.tactic = m_nTacticChanged == 1;
    const int tactic = m_nTactic;
    // Set before the send, so a reply that came at once would find it set and clear it; set
    // afterwards, it would stay on.
    m_bExchangeOut = true;
    HomeExchange::send(team::kSaveTeam,
        team::saveTeamRequest(changes.team ? m_nUseFlag : -1, changes.team ? lineUpIds() : std::string(),
            changes.tactic ? tactic : -1),
        this, [this, changes, tactic](const ExchangeReply& reply) { onSaveTeam(reply, changes, tactic); });
}

void TeamEditor::onSaveTeam(const ExchangeReply& reply, team::Changes changes, int tactic)
{
    // Cleared before the early returns, so none of them leaves the editor refusing input for an
    // exchange that is over.
    m_bExchangeOut = false;
    if (!isOnScreen())
        return;
    switch (reply.result) {
    // The editor stays open with its menus still off and no hook is called.
    case ExchangeResult::Relogin:
        return;
    // Closes with the back tag without calling saved, so nothing is committed here.
    case ExchangeResult::Resync:
        closeQb(kTagBack);
        return;
    case ExchangeResult::Success:
        // Stores the tactic captured at sending, not m_nTactic, and does so before saved, so the
        // hook already reads the new value.
        if (changes.tactic)
            shQbEvn.setIntegerForKey("ARMY_P11", tactic);
        saved(changes);
        return;
    // Refused, short and unanswered exchanges all end here, and the derived editor decides what to
    // show.
    default:
        saveFailed(reply);
        return;
    }
}
