// The defence-team editor: building, the list exchange, the rows, moves, take-out, role details, the tactic and the save.
#include "screens/QbDeRoleList.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/PlayerV2.h"
#include "model/QbFuncRecords.h"
#include "screens/PopupFrame.h"
#include "screens/QbPropertyV2.h"
#include "screens/RoleRows.h"
#include "screens/TeamPopups.h"

#include <cmath>
#include <tuple>

namespace {

constexpr int kDefenceCode = 2;
constexpr platform::Color3B kInfoColour { 153, 255, 255 };
constexpr platform::Color3B kTitleColour { 255, 255, 102 };

} // namespace

QbDeRoleList::~QbDeRoleList() = default;

QbDeRoleList* QbDeRoleList::create()
{
    return platform::createAutoreleased<QbDeRoleList>();
}

QbDeRoleList* QbDeRoleList::create(const char* background)
{
    return popup_frame::createWithBackground<QbDeRoleList>(background);
}

bool QbDeRoleList::init()
{
    if (!Layer::init())
        return false;
    setContentSize(platform::Size());
    setKeyboardEnabled(true);
    m_aPosIndexOld.fill(-1);
    m_aPosIndex.fill(-1);
    m_nSelPos = -1;
    m_nTactic = static_cast<int>(shQbEvn.getIntegerForKey("ARMY_P11"));
    m_nTacticChanged = 0;
    m_nTeamChanged = 0;
    m_bPopShowing = false;
    m_bBackEnabled = true;
    return true;
}

platform::MenuItemSprite* QbDeRoleList::itemAt(const Row& items, int pos)
{
    return pos >= 0 && pos < team::kPositions ? items[static_cast<std::size_t>(pos)].get() : nullptr;
}

platform::MenuItemSprite* QbDeRoleList::getButton(int tag) const
{
    return m_pMainMenu ? dynamic_cast<platform::MenuItemSprite*>(m_pMainMenu->getChildByTag(tag)) : nullptr;
}

int QbDeRoleList::positionOf(platform::Ref* sender, int firstTag)
{
    auto* item = dynamic_cast<platform::Node*>(sender);
    const int pos = item ? item->getTag() - firstTag : -1;
    return pos >= 0 && pos < team::kPositions ? pos : -1;
}

bool QbDeRoleList::onScreen() const
{
    return !m_answered && screens::isShownInRunningScene(this);
}

QbRoleData* QbDeRoleList::roleAt(int pos) const
{
    if (pos < 0 || pos >= team::kPositions)
        return nullptr;
    const int index = m_aPosIndex[static_cast<std::size_t>(pos)];
    return index >= 0 && static_cast<std::size_t>(index) < G_aRoleDataDef.size()
        ? G_aRoleDataDef[static_cast<std::size_t>(index)].get()
        : nullptr;
}

void QbDeRoleList::onEnter()
{
    Layer::onEnter();
    if (m_built)
        return;
    m_built = true;
    m_layout = popup_frame::placeAligned(this, m_pSpriteBackGround, m_nAlignX, m_nAlignY);
    createTTF();
    createBtn();
    createPlayerList1();
    setMenuEnabled(false);
    screens::unfold(this, [this] { actionFinished(); });
}

void QbDeRoleList::onExit()
{
    Layer::onExit();
}

void QbDeRoleList::update(float dt)
{
    Layer::update(dt);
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

void QbDeRoleList::createTTF()
{
    const float s = QbFunc::getFFontSizeQB(22, 1);
    m_pInfoLabel = screens::makeLabel({}, s, kInfoColour, { 0, 0 }, m_layout.leftBottom + platform::Vec2(15, 10));
    addChild(m_pInfoLabel.get(), 3);
    m_pTitleLabel = screens::makeLabel(
        QbFunc::getDataEnv(419), s, kTitleColour, { 0, 0.5f }, m_layout.leftTop + platform::Vec2(15, -25));
    addChild(m_pTitleLabel.get(), 3);
}

void QbDeRoleList::createBtn()
{
    const float b = QbFunc::getFFontSizeQB(18, 1);
    m_pMainMenu = platform::Menu::create();
    m_pMainMenu->setPosition({ 0, 0 });
    addChild(m_pMainMenu.get(), 3);
    auto onMenu = [this](platform::Ref* sender) { menuCallback(sender); };
    for (const auto& [tag, captionRow, x] : { std::tuple { kTagOk, 50, -10.0f }, std::tuple { kTagBack, 51, -80.0f } }) {
        platform::MenuItemSprite* button = screens::frameButton(
            "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", "btn_jiaowen_d_64_32.png", onMenu);
        button->setTag(tag);
        button->setAnchorPoint({ 1, 0 });
        button->setPosition(m_layout.rightBottom + platform::Vec2(x, 10));
        screens::addButtonCaption(button, QbFunc::getDataEnv(captionRow), b);
        m_pMainMenu->addChild(button);
    }
    m_pTacticLabel
        = rolerows::addTacticControls(this, m_pMainMenu.get(), m_pTitleLabel.get(), b + 2, m_nTactic, onMenu);
}

void QbDeRoleList::createPlayerList1()
{
    const float f = QbFunc::getFFontSizeQB(24, 1);
    const rolerows::Look look { f - 6, f - 9, f - 11, 5, 38, f };
    m_pListMenu = platform::Menu::create();
    m_pListMenu->setPosition({ 0, 0 });
    addChild(m_pListMenu.get(), 7);
    auto small = [this](int tag, const char* normal, const char* pressed, const char* disabled,
                     platform::Vec2 anchor, platform::Vec2 position, void (QbDeRoleList::*handler)(platform::Ref*)) {
        platform::MenuItemSprite* button = rolerows::smallButton(tag, normal, pressed, disabled, anchor, position,
            [this, handler](platform::Ref* sender) { (this->*handler)(sender); });
        m_pListMenu->addChild(button);
        return button;
    };
    for (int i = 0; i < team::kPositions; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        platform::MenuItemSprite* row
            = rolerows::makeRow(look, i, false, [this](platform::Ref* sender) { buttonPlayerList1Callback(sender); });
        const float w = std::floor(row->getContentSize().width);
        const float h = std::floor(row->getContentSize().height);
        row->setTag(kTagFirstRow + i);
        const platform::Vec2 place = m_layout.leftTop + platform::Vec2(13 + i * (w + 3), -75);
        row->setPosition(place);
        m_pListMenu->addChild(row);
        m_aRowBtn[at] = row;
        const float below = place.y - h - 2;
        m_aUpBtn[at] = small(kTagFirstUp + i, "btntopre.png", "btntoprep.png", "btntopred.png", { 0, 1 },
            { place.x + 6, below }, &QbDeRoleList::btnToPreClicked);
        m_aChangeBtn[at] = small(kTagFirstChange + i, "btncha.png", "btnchap.png", "btnchad.png", { 0.5f, 1 },
            { place.x + w / 2, below }, &QbDeRoleList::btnToYobiClicked);
        m_aDownBtn[at] = small(kTagFirstDown + i, "btntonext.png", "btntonextp.png", "btntonextd.png", { 1, 1 },
            { place.x + w - 6, below }, &QbDeRoleList::btnToNextClicked);
    }
}

void QbDeRoleList::setMenuEnabled(bool on)
{
    if (m_pMainMenu)
        QbFunc::setMenuChildrenEnable(m_pMainMenu.get(), on);
    if (m_pListMenu)
        m_pListMenu->setEnabled(on);
    m_bBackEnabled = on;
}

void QbDeRoleList::keyBackClicked()
{
    if (!m_bBackEnabled || m_bPopShowing || m_bExchangeOut || m_answered || m_childAnswered.isNow())
        return;
    setMenuEnabled(false);
    closeQb(kTagBack);
}

void QbDeRoleList::closeQb(int tag)
{
    if (m_answered)
        return;
    m_answered = true;
    TaggedCallback callback;
    callback.set(m_callback);
    popup_frame::answerAndClose(this, callback, tag);
}

void QbDeRoleList::getRoleListFromNet()
{
    setMenuEnabled(false);
    m_pInfoLabel->setString(QbFunc::getDataEnv(477));
    getHttpData();
}

void QbDeRoleList::getHttpData()
{
    m_bExchangeOut = true;
    HomeExchange::send(
        team::kDefList, team::defListRequest(), this, [this](const ExchangeReply& reply) { onData(reply); });
}

void QbDeRoleList::onData(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    if (!onScreen())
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
        m_pInfoLabel->setString(QbFunc::getDataEnv(487));
        setMenuEnabled(true);
        return;
    }
    m_nDefRoleNum = read.count;
    readDataToTempArray(read.roles);
    setPlayerList1();
}

void QbDeRoleList::readDataToTempArray(const std::string& text)
{
    RoleArray read;
    if (m_nDefRoleNum != 0)
        read = team::readRoleTexts(text);
    removeTempArray();
    G_aRoleDataDef = std::move(read);
    // A defence record's fight number 1-5 is its position; any other has no place.
    m_aPosIndexOld = team::placeDefenceRoles(G_aRoleDataDef);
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
    m_pInfoLabel->setString(m_nDefRoleNum <= 0 ? QbFunc::getDataEnv(1223) : std::string());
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
    for (platform::MenuItemSprite* item : { getRow(pos), getUpButton(pos), getDownButton(pos), getChangeButton(pos) })
        if (item)
            item->setEnabled(on);
}

void QbDeRoleList::setListBtn1EnableAuto(int pos)
{
    setListBtn1Enable(pos, pos >= 0 && pos < team::kPositions && m_aPosIndex[static_cast<std::size_t>(pos)] >= 0);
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
    if (m_bPopShowing || m_bExchangeOut || m_answered)
        return false;
    if (chkCanDoByMen())
        return true;
    showNoExeByMen();
    return false;
}

void QbDeRoleList::showNoExeByMen()
{
    PopMsgLayer* popup = teampopup::make(QbFunc::getDataEnv(343), {}, false,
        bindNodeCallback(this, &QbDeRoleList::popNoExeByMenCallback));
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

void QbDeRoleList::menuCallback(platform::Ref* sender)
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
        // Nothing to save reports "back", not "saved".
        if (isChanged())
            saveChangeByNet();
        else
            closeQb(kTagBack);
        return;
    default:
        return;
    }
}

void QbDeRoleList::toNextTactics()
{
    m_nTactic = rolerows::nextTactic(m_nTactic);
    if (m_pTacticLabel)
        m_pTacticLabel->setString(rolerows::tacticName(m_nTactic));
}

bool QbDeRoleList::isChanged()
{
    m_nTacticChanged = m_nTactic != shQbEvn.getIntegerForKey("ARMY_P11") ? 1 : 0;
    m_nTeamChanged = m_aPosIndex != m_aPosIndexOld ? 1 : 0;
    m_bChanged = m_nTacticChanged == 1 || m_nTeamChanged == 1;
    return m_bChanged;
}

void QbDeRoleList::btnToPreClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstUp);
    if (pos < 0 || !canEdit())
        return;
    m_pInfoLabel->setString({});
    changeRolePosList1(pos, team::positionAbove(pos));
}

void QbDeRoleList::btnToNextClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstDown);
    if (pos < 0 || !canEdit())
        return;
    m_pInfoLabel->setString({});
    changeRolePosList1(pos, team::positionBelow(pos));
}

void QbDeRoleList::changeRolePosList1(int a, int b)
{
    if (a < 0 || a >= team::kPositions || b < 0 || b >= team::kPositions)
        return;
    std::swap(m_aPosIndex[static_cast<std::size_t>(a)], m_aPosIndex[static_cast<std::size_t>(b)]);
    setListBtn1(a);
    setListBtn1(b);
}

void QbDeRoleList::btnToYobiClicked(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstChange);
    if (pos < 0 || !canEdit())
        return;
    m_pInfoLabel->setString({});
    m_nSelPos = pos;
    const int id = getRoleIDFromTempMem(pos);
    const bool withRole = id >= 1;
    teampopup::Look look;
    look.btnBottom = withRole ? 25 : 20;
    PopMsgLayer* popup = teampopup::make(QbFunc::getDataEnv(withRole ? 1225 : 1204), look, withRole,
        bindNodeCallback(this, &QbDeRoleList::popToYobiBtnCallback));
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
    m_aPosIndex[static_cast<std::size_t>(m_nSelPos)] = -1;
    setListBtn1(m_nSelPos);
}

void QbDeRoleList::buttonPlayerList1Callback(platform::Ref* sender)
{
    const int pos = positionOf(sender, kTagFirstRow);
    QbRoleData* record = roleAt(pos);
    if (pos < 0 || !record || !getParent() || !canEdit())
        return;
    m_bPopShowing = true;
    setMenuEnabled(false);
    m_pInfoLabel->setString({});
    m_nSelPos = pos;
    QbFunc::setGInt(IntSlot::PropertyRoleIndex, pos);
    platform::RefPtr<PlayerV2> figure(PlayerV2::create());
    figure->setDataPlayerFromRoleData(record, false);
    QbPropertyV2* sheet = QbPropertyV2::create("mg002.png");
    sheet->setAlignX(1);
    sheet->setAlignY(1);
    sheet->setFromFlag(kDefenceCode);
    sheet->m_nSheetType = 1;
    sheet->setCallbackFunc([self = platform::RefPtr<QbDeRoleList>(this)](platform::Node* answer) {
        self->popbuttonPlayerList1Callback(answer);
    });
    sheet->setRole(figure.get());
    getParent()->addChild(sheet, 12);
    setVisible(false);
}

void QbDeRoleList::popbuttonPlayerList1Callback(platform::Node* node)
{
    m_childAnswered.mark();
    setVisible(true);
    // Any answer but a plain close takes the role out of the line-up.
    if (node && node->getTag() != QbPropertyV2::kTagClose && m_nSelPos >= 0)
        removeRoleFromTeam();
    m_nSelPos = -1;
    m_bPopShowing = false;
    setMenuEnabled(true);
}

void QbDeRoleList::saveChangeByNet()
{
    setMenuEnabled(false);
    m_pInfoLabel->setString(QbFunc::getDataEnv(477));
    getHttpSaveDefTeam();
}

void QbDeRoleList::getHttpSaveDefTeam()
{
    // What is sent is what the reply reports on.
    team::Changes changes;
    changes.team = m_nTeamChanged == 1;
    changes.tactic = m_nTacticChanged == 1;
    const int tactic = m_nTactic;
    std::string ids;
    if (changes.team)
        for (int pos = 0; pos < team::kPositions; ++pos)
            ids += (pos == 0 ? "" : "#") + std::to_string(getRoleIDFromTempMem(pos));
    m_bExchangeOut = true;
    HomeExchange::send(team::kSaveTeam,
        team::saveTeamRequest(changes.team ? kDefenceCode : -1, ids, changes.tactic ? tactic : -1), this,
        [this, changes, tactic](const ExchangeReply& reply) { onSaveDefTeam(reply, changes, tactic); });
}

void QbDeRoleList::onSaveDefTeam(const ExchangeReply& reply, team::Changes changes, int tactic)
{
    m_bExchangeOut = false;
    if (!onScreen())
        return;
    switch (reply.result) {
    case ExchangeResult::Relogin:
        return;
    case ExchangeResult::Resync:
        closeQb(kTagBack);
        return;
    case ExchangeResult::Success:
        if (changes.tactic)
            shQbEvn.setIntegerForKey("ARMY_P11", tactic);
        closeQb(changes.team ? kTagOk : kTagBack);
        return;
    default:
        m_pInfoLabel->setString(QbFunc::getDataEnv(487));
        setMenuEnabled(true);
        return;
    }
}
