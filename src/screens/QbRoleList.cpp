// The fight-team editor: building, the rows, moves, take-out and put-in, role details, the tactic and closing.
#include "screens/QbRoleList.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "model/RoleTable.h"
#include "screens/PopupFrame.h"
#include "screens/QbPropertyV2.h"
#include "screens/QbYobiRoleList.h"
#include "screens/RoleRows.h"

#include <cmath>

namespace {

constexpr int kWorkingCode = -2;
constexpr platform::Color3B kInfoColour { 153, 255, 255 };
constexpr platform::Color3B kTitleColour { 255, 255, 102 };

platform::Label* addLabel(platform::Node* parent, platform::Label* label)
{
    parent->addChild(label, 3);
    return label;
}

} // namespace

QbRoleList::~QbRoleList() = default;

QbRoleList* QbRoleList::create()
{
    return platform::createAutoreleased<QbRoleList>();
}

QbRoleList* QbRoleList::create(const char* background)
{
    return popup_frame::createWithBackground<QbRoleList>(background);
}

bool QbRoleList::init()
{
    if (!Layer::init())
        return false;
    setContentSize(platform::Size());
    setKeyboardEnabled(true);
    m_nSelPos = -1;
    m_nTactic = static_cast<int>(shQbEvn.getIntegerForKey("ARMY_P11"));
    m_nTacticChanged = 0;
    m_nTeamChanged = 0;
    m_bPopShowing = false;
    m_bBackEnabled = true;
    return true;
}

platform::MenuItemSprite* QbRoleList::itemAt(const Row& items, int pos)
{
    return pos >= 0 && pos < team::kPositions ? items[static_cast<std::size_t>(pos)].get() : nullptr;
}

platform::MenuItemSprite* QbRoleList::getButton(int tag) const
{
    return m_pMainMenu ? dynamic_cast<platform::MenuItemSprite*>(m_pMainMenu->getChildByTag(tag)) : nullptr;
}

int QbRoleList::positionOf(platform::Ref* sender, int firstTag)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    const int pos = item ? item->getTag() - firstTag : -1;
    return pos >= 0 && pos < team::kPositions ? pos : -1;
}

bool QbRoleList::onScreen() const
{
    return !m_answered && screens::isShownInRunningScene(this);
}

void QbRoleList::onEnter()
{
    Layer::onEnter();
    if (m_built)
        return;
    m_built = true;
    m_layout = popup_frame::placeAligned(this, m_pSpriteBackGround, m_nAlignX, m_nAlignY);
    initArray();
    createTTF();
    createBtn();
    createPlayerList1();
    screens::unfold(this);
}

void QbRoleList::onExit()
{
    Layer::onExit();
}

void QbRoleList::update(float dt)
{
    Layer::update(dt);
}

void QbRoleList::initArray()
{
    m_bGarrisonView = team::isGarrisonView(m_nUseFlag);
    team::openWorkingCopy(m_nUseFlag);
}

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
    const std::string name = index < G_aCityData.size() && G_aCityData[index]
        ? G_aCityData[index]->getCityNameWithLang(QbFunc::getGInt(IntSlot::Language))
        : std::string();
    return name + QbFunc::getDataEnv(row);
}

void QbRoleList::createTTF()
{
    const float s = QbFunc::getFFontSizeQB(22, 1);
    m_pInfoLabel = addLabel(
        this, screens::makeLabel({}, s, kInfoColour, { 0, 0 }, m_layout.leftBottom + platform::Vec2(15, 10)));
    m_pTitleLabel = addLabel(this,
        screens::makeLabel(titleText(), s + 2, kTitleColour, { 0, 0.5f }, m_layout.leftTop + platform::Vec2(15, -25)));
}

void QbRoleList::createBtn()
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
        const platform::Size box = button->getContentSize();
        button->addChild(screens::makeLabel(QbFunc::getDataEnv(captionRow), b + 2, platform::Color3B::White,
                             { 0.5f, 0.5f }, { box.width / 2, box.height / 2 + 4 }),
            3);
        m_pMainMenu->addChild(button);
        return button;
    };
    const bool withOk = team::canSave(m_nUseFlag);
    if (withOk)
        addMain(kTagOk, 50, m_layout.rightBottom + platform::Vec2(-10, 10));
    addMain(kTagBack, 51, m_layout.rightBottom + (withOk ? platform::Vec2(-80, 10) : platform::Vec2(-10, 10)));
    // The defence team's tactic.
    if (m_nUseFlag == 2)
        m_pTacticLabel = rolerows::addTacticControls(this, m_pMainMenu.get(), m_pTitleLabel.get(), b + 2, m_nTactic, onMenu);
}

void QbRoleList::createPlayerList1()
{
    const float e = QbFunc::getFFontSizeQB(15, 1);
    const rolerows::Look look { e + 4, e, e - 1, 3, 36, e + 8 };
    m_pListMenu = platform::Menu::create();
    m_pListMenu->setPosition({ 0, 0 });
    addChild(m_pListMenu.get(), 7);
    auto small = [this](int tag, const char* normal, const char* pressed, const char* disabled,
                     platform::Vec2 anchor, platform::Vec2 position, void (QbRoleList::*handler)(platform::Ref*)) {
        platform::MenuItemSprite* button = rolerows::smallButton(tag, normal, pressed, disabled, anchor, position,
            [this, handler](platform::Ref* sender) { (this->*handler)(sender); });
        m_pListMenu->addChild(button);
        return button;
    };
    for (int i = 0; i < team::kPositions; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        platform::MenuItemSprite* row = rolerows::makeRow(look, i, m_bGarrisonView,
            [this](platform::Ref* sender) { buttonPlayerList1Callback(sender); });
        const float w = std::floor(row->getContentSize().width);
        const float h = std::floor(row->getContentSize().height);
        row->setTag(kTagFirstRow + i);
        const platform::Vec2 place = m_layout.leftTop + platform::Vec2(13 + i * (w + 3), -75);
        row->setPosition(place);
        m_pListMenu->addChild(row);
        m_aRowBtn[at] = row;
        const float below = place.y - h - 2;
        m_aUpBtn[at] = small(kTagFirstUp + i, "btntopre.png", "btntoprep.png", "btntopred.png", { 0, 1 },
            { place.x + 6, below }, &QbRoleList::btnToPreClicked);
        m_aRemoveBtn[at] = small(kTagFirstRemove + i, "btnminus.png", "btnminusp.png", "btnminusd.png", { 0.5f, 1 },
            { place.x + w / 2, below }, &QbRoleList::btnToYobiClicked);
        m_aAddBtn[at] = small(kTagFirstAdd + i, "btnplus.png", "btnplusp.png", "btnplusd.png", { 0.5f, 1 },
            { place.x + w / 2, below }, &QbRoleList::btnToTeamClicked);
        m_aDownBtn[at] = small(kTagFirstDown + i, "btntonext.png", "btntonextp.png", "btntonextd.png", { 1, 1 },
            { place.x + w - 6, below }, &QbRoleList::btnToNextClicked);
    }
    setPlayerList1();
}

void QbRoleList::setPlayerList1()
{
    for (int i = 0; i < team::kPositions; ++i)
        setListBtn1(i);
}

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
    content.level = rolerows::levelText(record.getValueByNo(QbRoleData::kLevel), record.getValueByNo(QbRoleData::kKind));
    content.hp = rolerows::pairText('H', record.m_nMaxHp, record.m_nMaxHp);
    content.mp = rolerows::pairText('M', record.m_nMaxMp, record.m_nMaxMp);
    content.date = rolerows::dateText(record.getRegDate());
    content.picture = record.getValueByName("m_nBmp");
    content.roleLevel = record.getValueByNo(QbRoleData::kLevel);
    rolerows::show(row, content);
    setListBtn1Enable(pos, true);
}

void QbRoleList::setListBtnNPC(int pos)
{
    platform::MenuItemSprite* row = getRow(pos);
    // Positions 0 to 3 show members 1 to 4, position 4 member 0.
    const int member = pos == 4 ? 0 : pos + 1;
    const QbBossData* garrison = G_aBossDataCityDef.empty() ? nullptr : G_aBossDataCityDef.front().get();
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

void QbRoleList::setListBtn1Enable(int pos, bool filled)
{
    platform::MenuItemSprite* row = getRow(pos);
    if (!row)
        return;
    row->setEnabled(filled);
    platform::MenuItemSprite* small[] = { getUpButton(pos), getDownButton(pos), getRemoveButton(pos), getAddButton(pos) };
    if (m_bGarrisonView) {
        for (platform::MenuItemSprite* button : small)
            button->setVisible(false);
        return;
    }
    getUpButton(pos)->setEnabled(filled);
    getDownButton(pos)->setEnabled(filled);
    getRemoveButton(pos)->setEnabled(filled);
    getRemoveButton(pos)->setVisible(filled);
    getAddButton(pos)->setEnabled(!filled);
    getAddButton(pos)->setVisible(!filled);
}

void QbRoleList::setListBtn1EnableAuto(int pos)
{
    setListBtn1Enable(pos, QbFunc::G_getFighterGIndex(pos, kWorkingCode) >= 0);
}

void QbRoleList::setMenuEnabled(bool on)
{
    if (m_pMainMenu)
        QbFunc::setMenuChildrenEnable(m_pMainMenu.get(), on);
    if (m_pListMenu)
        m_pListMenu->setEnabled(on);
    m_bBackEnabled = on;
}

void QbRoleList::keyBackClicked()
{
    if (!m_bBackEnabled || m_bPopShowing || m_bExchangeOut || m_answered || m_childAnswered.isNow())
        return;
    setMenuEnabled(false);
    closeQb(kTagBack);
}

void QbRoleList::closeQb(int tag)
{
    if (m_answered)
        return;
    m_answered = true;
    TaggedCallback callback;
    callback.set(m_callback);
    popup_frame::answerAndClose(this, callback, tag);
}

void QbRoleList::menuCallback(platform::Ref* sender)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (!item || m_bExchangeOut || m_bPopShowing || m_answered)
        return;
    switch (item->getTag()) {
    case kTagNextTactic:
        toNextTactics();
        return;
    case kTagBack:
        closeQb(kTagBack);
        return;
    case kTagOk:
        if (isChanged())
            saveChangeByNet();
        else
            closeQb(kTagOk);
        return;
    default:
        return;
    }
}

void QbRoleList::toNextTactics()
{
    m_nTactic = rolerows::nextTactic(m_nTactic);
    if (m_pTacticLabel)
        m_pTacticLabel->setString(rolerows::tacticName(m_nTactic));
}

bool QbRoleList::isChanged()
{
    const team::Changes changes = team::checkChanges(m_nUseFlag, m_nTactic);
    m_nTacticChanged = changes.tactic ? 1 : 0;
    m_nTeamChanged = changes.team ? 1 : 0;
    return changes.any();
}

void QbRoleList::btnToPreClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstUp);
    if (pos < 0 || m_bGarrisonView)
        return;
    m_pInfoLabel->setString({});
    changeRolePosList1(pos, team::positionAbove(pos));
}

void QbRoleList::btnToNextClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstDown);
    if (pos < 0 || m_bGarrisonView)
        return;
    m_pInfoLabel->setString({});
    changeRolePosList1(pos, team::positionBelow(pos));
}

void QbRoleList::changeRolePosList1(int a, int b)
{
    team::swapPositions(a, b);
    setListBtn1(a);
    setListBtn1(b);
}

void QbRoleList::btnToYobiClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstRemove);
    if (pos < 0 || m_bGarrisonView)
        return;
    m_pInfoLabel->setString({});
    m_nSelPos = pos;
    removeRoleFromTeam();
}

void QbRoleList::removeRoleFromTeam()
{
    (void)team::takeOut(m_nSelPos);
    setListBtn1(m_nSelPos);
    m_nSelPos = -1;
}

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
    setMenuEnabled(false);
    m_bPopShowing = true;
    list->setFromFlag(1);
    list->setAlignX(1);
    list->setAlignY(1);
    list->setTargetPosNo(m_nSelPos);
    list->setCallbackFunc(this, &QbRoleList::showYobiRoleListCallback);
    addChild(list, 11);
}

void QbRoleList::showYobiRoleListCallback(platform::Node* node)
{
    m_childAnswered.mark();
    m_bPopShowing = false;
    if (node && node->getTag() == QbYobiRoleList::kTagPicked)
        setListBtn1(m_nSelPos);
    setMenuEnabled(true);
}

void QbRoleList::buttonPlayerList1Callback(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstRow);
    if (pos < 0 || m_bGarrisonView || m_bPopShowing || !getParent())
        return;
    const int g = QbFunc::G_getFighterGIndex(pos, kWorkingCode);
    if (g < 0)
        return;
    m_bPopShowing = true;
    setMenuEnabled(false);
    m_pInfoLabel->setString({});
    m_nSelPos = pos;
    QbFunc::setGInt(IntSlot::PropertyRoleIndex, pos);
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    figure->setDataPlayerFromMem(g, kWorkingCode, false);
    QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
    sheet->setAlignX(1);
    sheet->setAlignY(1);
    sheet->m_nSheetType = 3;
    sheet->setFromFlag(m_nUseFlag);
    // The sheet sits beside the editor, so it keeps the editor alive until it answers.
    sheet->setCallbackFunc([self = platform::RefPtr<QbRoleList>(this)](platform::Node* answer) {
        self->popbuttonPlayerList1Callback(answer);
    });
    sheet->setRole(figure.get());
    getParent()->addChild(sheet, 12);
    setVisible(false);
}

void QbRoleList::popbuttonPlayerList1Callback(platform::Node* node)
{
    m_childAnswered.mark();
    setVisible(true);
    if (node && node->getTag() == QbPropertyV2::kTagClose) {
        if (QbFunc::getGInt(IntSlot::ToolRestored) > 0)
            setListBtn1(m_nSelPos);
        m_nSelPos = -1;
    }
    m_bPopShowing = false;
    setMenuEnabled(true);
}
