// The duel's recruiting: the panel of five ways, the costs, the decision, the outcome lines, the list.
#include "battle/BattleRows.h"
#include "battle/QbPkOne.h"
#include "core/CsvUtil.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/MenuItemSprite.h"
#include "screens/ScreenParts.h"

namespace {

// The text rows lie side by side: 330 and 331 describe the first two ways, 332 to 334 the three
// money ways, and 335 to 339 name the five. A sixth way can't simply extend one block without
// running into other rows.
constexpr int kPanelTitleRow = 329;
constexpr int kWayNameRow = 335;
constexpr int kWayDetailRow = 330;
constexpr int kMoneyDetailRow = 332;
constexpr int kTagDetail = 201;

} // namespace

// Builds the panel and leaves it hidden and disabled. The other methods refill and toggle it
// without checking the sprite, menu or status label for null, so this must run before toSurrend.
void QbPkOne::initSurrend()
{
    platform::Texture* texture = platform::Texture::create();
    // If the picture can't be loaded, an empty sprite takes its place, so there is still a node to
    // hang the labels and buttons on.
    m_pSpriteSurrend = texture && QbFunc::getTextureFromFile(texture, "mg011.png")
        ? platform::Sprite::createWithTexture(texture)
        : platform::Sprite::create();
    m_pSpriteSurrend->setPosition(QbFunc::getCenterDesion());
    addChild(m_pSpriteSurrend.get(), 15);
    const platform::Size panel = m_pSpriteSurrend->getContentSize();
    const float size = QbFunc::getFFontSizeQB(24, 1);
    platform::Label* title = screens::makeLabel(
        QbFunc::getDataEnv(kPanelTitleRow), size, { 102, 204, 255 }, { 0, 1 }, { 10, panel.height - 10 });
    m_pSpriteSurrend->addChild(title, 2);
    const platform::Rect titleBox = title->getBoundingBox();
    // This label sits 10 to the right of the title and stays empty until an offer is refused;
    // btnSurrendMenuCallback then writes the reason into it.
    m_pLabelSurrend = screens::makeLabel("", size, { 255, 255, 0 }, { 0, 1 },
        { titleBox.origin.x + titleBox.size.width + 10, panel.height - 10 });
    m_pSpriteSurrend->addChild(m_pLabelSurrend.get(), 2);

    m_pMenuSurrend = platform::Menu::create();
    float t = 13;
    for (int j = 0; j < 5; ++j) {
        platform::MenuItemSprite* button = screens::frameButton("rolelongbtn.png", "rolelongbtnp.png",
            "rolelongbtnd.png", [this](platform::Ref* sender) { btnSurrendMenuCallback(sender); });
        // A button that can't be made leaves no gap, because t is not advanced. The tags still
        // come from j, so the remaining buttons keep their meaning.
        if (button == nullptr)
            continue;
        button->setTag(kTagSurrendClose + 1 + j);
        const platform::Size box = button->getContentSize();
        const int w = static_cast<int>(box.width);
        const int h = static_cast<int>(box.height);
        // The button is placed by its centre while t runs along the left edges. With a width of
        // 100 the first centre is at 13 + 50 = 63, and t moves on by 103 to 116.
        button->setPosition(t + static_cast<float>(w / 2), panel.height - 85 - static_cast<float>(h / 2));
        t += static_cast<float>((w / 2) * 2 + 3);
        button->addChild(screens::makeLabel(QbFunc::getDataEnv(kWayNameRow + j), size, { 4, 91, 91 },
            { 0.5f, 0 }, { box.width / 2, box.height + 6 }));
        // The first two ways have a fixed description. The money ways start empty because their
        // price depends on the enemy, and setSurrendInfo writes it at each opening.
        platform::Label* detail = screens::makeLabel(j < 2 ? QbFunc::getDataEnv(kWayDetailRow + j) : "",
            size - 5, platform::Color3B::White, { 0, 1 }, { 5, box.height - 6 });
        detail->setDimensions(box.width - 8, 0);
        detail->setAlignment(platform::TextHAlignment::Left, platform::TextVAlignment::Top);
        button->addChild(detail, 2, kTagDetail + j);
        m_pMenuSurrend->addChild(button);
    }
    platform::MenuItemSprite* close = screens::frameButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
        "btn_jiaowen_d_64_32.png", [this](platform::Ref* sender) { btnSurrendMenuCallback(sender); });
    if (close != nullptr) {
        close->setTag(kTagSurrendClose);
        const platform::Size box = close->getContentSize();
        close->addChild(screens::makeLabel(QbFunc::getDataEnv(TextRow::kOk), size - 4,
            platform::Color3B::White, { 0.5f, 0.5f }, { box.width / 2, box.height / 2 + 4 }));
        close->setAnchorPoint({ 1, 0 });
        close->setPosition(panel.width - 20, 8);
        m_pMenuSurrend->addChild(close);
    }
    // With the menu at the panel's origin, the button positions worked out from the panel's size
    // apply without an offset.
    m_pMenuSurrend->setPosition(0, 0);
    m_pMenuSurrend->setEnabled(false);
    m_pSpriteSurrend->addChild(m_pMenuSurrend.get(), 8);
    m_pSpriteSurrend->setVisible(false);
}

// The two flags trade places, so the duel's menu and the panel are not open together. A second
// call while the panel is up ends at the first check.
void QbPkOne::toSurrend()
{
    // Only city and NPC duels recruit.
    if (!m_bMenuShown || m_bPanelOpen || (m_nOnline != 1 && m_nOnline != 3))
        return;
    m_bPanelOpen = true;
    m_bMenuShown = false;
    setAllMenuVisible(false);
    setProfileVisible(false);
    setSurrendInfo();
}

// Renews the three prices for the current enemy and then shows the panel. The old refusal line is
// cleared first, so it doesn't greet the next opening.
void QbPkOne::setSurrendInfo()
{
    m_pLabelSurrend->setString("");
    for (int j = 0; j < 3; ++j) {
        // Index j counts money ways, which begin at way 3. For j = 0 this finds the button tagged
        // close + 3 and in it the label tagged 201 + 2 = 203; both offsets must match those in
        // initSurrend.
        platform::Node* button = m_pMenuSurrend->getChildByTag(kTagSurrendClose + 3 + j);
        auto* label
            = button ? dynamic_cast<platform::Label*>(button->getChildByTag(kTagDetail + 2 + j)) : nullptr;
        if (label)
            label->setString(QbFunc::shownText(QbFunc::formatChecked(
                QbFunc::getDataEnv(kMoneyDetailRow + j), { contractMoney(m_nEnemyIndex, j) })));
    }
    m_pMenuSurrend->setEnabled(true);
    m_pSpriteSurrend->setVisible(true);
}

// Hiding does more than showing: it also ends the panel state and brings back the fighter cards
// and skill buttons. This is the way out without an offer.
void QbPkOne::setSurrendListVisible(bool visible)
{
    m_pMenuSurrend->setEnabled(visible);
    m_pSpriteSurrend->setVisible(visible);
    if (visible)
        return;
    m_bPanelOpen = false;
    setProfileVisible(true);
    showSkillBtn(true, false);
}

// Serves the close button and the five ways alike. The panel flag is tested first, so a touch
// arriving after a choice was accepted is ignored.
void QbPkOne::btnSurrendMenuCallback(platform::Ref* sender)
{
    auto* button = dynamic_cast<platform::Node*>(sender);
    if (button == nullptr || !m_bPanelOpen || !m_pPlayer || !m_pEnemy)
        return;
    // Subtracting the close tag gives 0 for closing and 1 to 5 for a way. The range check has to
    // come before recruitWay is asked.
    const int way = button->getTag() - kTagSurrendClose;
    if (way < 0 || way > 5)
        return;
    if (way == 0) {
        setSurrendListVisible(false);
        return;
    }
    const battle::RecruitWay cost = battle::recruitWay(way);
    const int offer = cost.moneyIndex >= 0 ? contractMoney(m_nEnemyIndex, cost.moneyIndex) : 0;
    // Each offer must be covered by the money left after the recruits already promised.
    const int refusal = battle::recruitRefusalRow(
        m_pPlayer->m_nHp, m_pPlayer->m_nMp, way, shQbEvn.getIntegerForKey("ARMY_P1"), m_nRecruitMoney, offer);
    // A value other than 0 is the text row of the reason. The panel stays open and nothing is
    // charged, so the player can pick another way.
    if (refusal != 0) {
        m_pLabelSurrend->setString(QbFunc::getShownRow(refusal));
        return;
    }
    // The flag falls before the price is taken, so another touch can't charge the player twice.
    m_bPanelOpen = false;
    m_nSurrendKind = way;
    m_nSurrendMoney = offer;
    // The cost is paid before the enemy decides and is not returned on a refusal. chkSurrender
    // therefore sees the player's HP after the deduction.
    m_pPlayer->m_nHp -= cost.hpCost;
    m_pPlayer->m_nMp -= cost.mpCost;
    updateProfile(10);
    doSurrend();
}

// The order matters: the ask is counted before the check that reads the count, and the lines are
// chosen after the result is known. Promised money grows just on result 1; that sum limits later
// offers and goes into the report.
void QbPkOne::doSurrend()
{
    m_pLabelSurrend->setString("");
    ++m_nSurrendAsk;
    m_nSurrendResult = chkSurrender();
    if (m_nSurrendResult == 1)
        m_nRecruitMoney += m_nSurrendMoney;
    setSurrenderMsg();
    m_pMenuSurrend->setEnabled(false);
    m_pSpriteSurrend->setVisible(false);
    m_bPanelOpen = false;
    setProfileVisible(true);
    showSkillBtn(true, false);
    m_bMenuShown = false;
    setAllMenuVisible(false);
    // State 15 must be set before say(), which steps on from the stored state when there is no
    // line to show.
    m_nBattleState = 15;
    say(m_pPlayer.get(), m_sPlayerTalk);
}

// Collects the values of both fighters and leaves the decision to battle::chkSurrender. Without
// both figures the answer is 0, which doSurrend does not count as a success.
int QbPkOne::chkSurrender()
{
    if (!m_pPlayer || !m_pEnemy)
        return 0;
    battle::SurrenderCheck check;
    check.value = enemySurrend(m_nEnemyIndex);
    check.vipLevel = m_nVipLevel;
    check.totalRoles = shQbEvn.getIntegerForKey("AM_TOTALROLE");
    check.asks = m_nSurrendAsk;
    // A table enemy carries its role type as its id (its m_nOldID stays 0, which getTeamNo
    // would read as owned): the army owns it when a role of that type is in a list.
    check.teamNo = QbFunc::getTeamNo(m_pEnemy->m_nOldID != 0 ? m_pEnemy->m_nOldID : m_pEnemy->m_nID);
    check.enemyFame = m_pEnemy->m_nMingSheng;
    check.playerFame = m_pPlayer->m_nMingSheng;
    check.closeness = QbFunc::Fu_getCloseValue(m_pEnemy->m_nKind);
    check.way = m_nSurrendKind;
    check.enemyHp = m_pEnemy->m_nHp;
    check.enemyMaxHp = m_pEnemy->m_nMaxHp;
    check.playerHp = m_pPlayer->m_nHp;
    // s_seconds takes the place of the clock when it is set, which lets a caller fix the time used
    // in the decision.
    const int result = battle::chkSurrender(check, s_seconds ? s_seconds() : QbFunc::getSecondQB());
    if (result == 1) {
        // A success puts the enemy's id on the list and counts as an attack by the current role.
        // The count matters at the end, since isStanding wants at least one attack before a role
        // can share the reward.
        addToSurrendList(m_pEnemy->m_nID);
        ++m_aAttackNum[static_cast<std::size_t>(m_nPlayerIndex)];
    }
    return result;
}

// The row depends on the result, the way and the mode; column 1 is the player's line and column 2
// the enemy's. Without the table both lines are empty.
void QbPkOne::setSurrenderMsg()
{
    const int row = battle::surrenderTalkRow(m_nSurrendResult, m_nSurrendKind, QbFunc::G_nFmMode);
    CsvUtil* csv = QbFunc::getCsv();
    const std::string file = QbFunc::getEnvFileName(5);
    m_sPlayerTalk = csv ? csv->get(row, 1, file) : "";
    m_sEnemyTalk = csv ? csv->get(row, 2, file) : "";
    // The player's line of the money ways carries the amount.
    if (m_nSurrendKind >= 3 && m_nSurrendKind <= 5)
        m_sPlayerTalk = QbFunc::formatChecked(m_sPlayerTalk, { m_nSurrendMoney });
}

// Joins the ids with an underscore, so 12 followed by 7 gives "12_7". Mode 0 keeps no list, and a
// repeated id is not filtered out. The string goes into the report unchanged.
void QbPkOne::addToSurrendList(int id)
{
    if (m_nOnline == 0)
        return;
    m_sSurrendList = m_sSurrendList.empty() ? std::to_string(id) : m_sSurrendList + "_" + std::to_string(id);
}
