// The equipment list's exchanges: the opening sync, the change, the level-up with its popup, and the message.
#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncRecords.h"
#include "screens/EquListRequests.h"
#include "screens/QbMyEquList.h"
#include "screens/ScreenParts.h"

namespace {

// These numbers are rows of the text table read through QbFunc::getDataEnv or getShownRow, so the
// wording is changed in the table and not here.
constexpr int kWaitingRow = 350;
constexpr int kNoReplyRow = 487;
constexpr int kSyncErrorRow = 513;
// A button tag, not a text row. The callback that answers this popup ignores the node it is given,
// so nothing here tests the number.
constexpr int kSyncErrorTag = 9;
constexpr int kMsgNoReplyRow = 508;
constexpr int kOreNeedRow = 1090;
// Row of the first ability's text. Ability i uses this row plus i, so index 2 reads row 1093; the
// rows must stay consecutive and in the order of LvupNeeds::abilityPlus.
constexpr int kFirstAbilityRow = 1091;

constexpr platform::Color3B kPopupButtonColour { 10, 76, 67 };

// The large popup the list shows its results in, set up to the point where they differ.
PopMsgLayer* largePopup(bool useXml, int fontSize)
{
    PopMsgLayer* popup = PopMsgLayer::createLarge();
    if (!popup)
        return nullptr;
    popup->setTextColor(255, 255, 255);
    if (useXml)
        popup->setUseXml(true);
    // The body starts empty because both callers add their text afterwards with addMsg.
    popup->setContentText("", fontSize, 35, 76, 35);
    return popup;
}

void addPopupButton(PopMsgLayer* popup, int row, int tag, platform::Color3B colour = kPopupButtonColour)
{
    popup->addButton(
        "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", QbFunc::getDataEnv(row).c_str(), tag, colour);
}

} // namespace

// Common start of the five exchanges. The null tests let it run while the label or the menus do
// not exist yet. Whoever handles the reply has to end in restoreMenus, a popup or closeQb, or the
// player is left with dead buttons.
void QbMyEquList::requestStart()
{
    // Stays raised until the reply; each reply handler lowers it as its first step, before any
    // early return.
    m_bExchangeOut = true;
    if (m_pInfoLabel)
        m_pInfoLabel->setString(QbFunc::getShownRow(kWaitingRow));
    if (m_pListMenu)
        m_pListMenu->setEnabled(false);
    if (m_pMainMenu)
        screens::setItemsEnabled(m_pMainMenu.get(), false);
}

void QbMyEquList::restoreMenus()
{
    setAllMenuEnableQB(true);
}

void QbMyEquList::getHttpEquSync()
{
    requestStart();
    HomeExchange::send(equlist::kEquSync, equlist::equSyncRequest(), this,
        [this](const ExchangeReply& reply) { onEquSync(reply); });
}

void QbMyEquList::onEquSync(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    const equlist::SyncReply read = equlist::readSyncReply(reply);
    // The equipment lists are global, not the screen's own, so they are stored before the test
    // that leaves when the list is gone.
    if (read.hasLists) {
        (void)QbFunc::readEquM(read.types.c_str());
        (void)QbFunc::readEquD(read.items.c_str());
    }
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kClosed);
        return;
    }
    // Without a sync there is nothing reliable to list, so the menus stay off and the popup's
    // button is the way out: its callback closes the list with kSyncFailed.
    if (!reply.ok()) {
        PopMsgLayer* popup = PopMsgLayer::createNotice(
            QbFunc::getDataEnv(kSyncErrorRow), NoticeLook { .buttonTag = kSyncErrorTag });
        if (!popup)
            return;
        popup->setCallbackFunc(this, &QbMyEquList::popButtonCallbackEquSyncErr);
        addPopup(popup, 10, Popup::SyncError);
        m_bPopShowing = true;
        return;
    }
    m_pInfoLabel->setString({});
    // Listed records hold indexes into G_aEquData, which the sync has just reloaded, so the
    // listing is rebuilt before the menus come back and a row can be chosen.
    setShowingEqu();
    getUsefulList();
    restoreMenus();
}

void QbMyEquList::popButtonCallbackEquSyncErr(platform::Node*)
{
    m_popup = Popup::None;
    m_bPopShowing = false;
    closeQb(kSyncFailed);
}

void QbMyEquList::getHttpEquChange()
{
    requestStart();
    // Both ids are copied into the reply handler, so it applies the pair that was sent even if the
    // choice has changed by then.
    const int oldEquId = m_nOldEquID;
    const int nowEquId = m_nNowEquID;
    HomeExchange::send(equlist::kEquChange,
        equlist::equChangeRequest(oldEquId, nowEquId, m_nRoleID, m_slot.roleOldId, m_slot.type), this,
        [this, oldEquId, nowEquId](const ExchangeReply& reply) { onEquChange(reply, oldEquId, nowEquId); });
}

void QbMyEquList::onEquChange(const ExchangeReply& reply, int oldEquId, int nowEquId)
{
    m_bExchangeOut = false;
    // The server has already made the change, so the records follow it whether or not the list is
    // still on screen. With old 12 and new 40, item 12 loses its role and item 40 gets this one;
    // with new 0 only the first step runs.
    if (reply.ok()) {
        // The items are found by their ids, so a list rebuilt meanwhile cannot move another item.
        if (oldEquId > 0) {
            const int index = QbFunc::getEquIndex(oldEquId);
            if (index >= 0)
                G_aEquData[static_cast<std::size_t>(index)]->changeRoleID(0);
        }
        if (nowEquId > 0) {
            const int index = QbFunc::getEquIndex(nowEquId);
            if (index >= 0) {
                G_aEquData[static_cast<std::size_t>(index)]->changeRoleID(m_nRoleID);
                G_aEquData[static_cast<std::size_t>(index)]->changeRoleOldID(m_slot.roleOldId);
            }
        }
        // Taking item 57 answers 1057, and emptying the slot answers 1000.
        if (isOnScreen())
            closeQb(kChangedBase + nowEquId);
        return;
    }
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kClosed);
        return;
    }
    // A refusal shows the server's own text, any other failure the no-reply row. The list stays
    // open with its choice kept, so OK can be pressed again.
    m_pInfoLabel->setString(QbFunc::shownText(
        reply.result == ExchangeResult::Refused ? reply.text(1) : QbFunc::getDataEnv(kNoReplyRow)));
    restoreMenus();
}

void QbMyEquList::getLvUpEquInfo()
{
    if (m_nNowIndex < 0)
        return;
    // A needed exp below 1 means the needs are not loaded yet, so they are fetched first and the
    // popup follows from the reply. Otherwise the held needs are shown again without an exchange.
    if (m_lvup.needExp < 1) {
        getHttpEquLvUpInfo();
        return;
    }
    // No request starts on this path, so the menus are turned off here; the popup's callbacks turn
    // them on again.
    setAllMenuEnableQB(false);
    showLvupMsg();
}

void QbMyEquList::getHttpEquLvUpInfo()
{
    requestStart();
    HomeExchange::send(equlist::kLvupInfo, equlist::lvupRequest(m_nNowEquID), this,
        [this](const ExchangeReply& reply) { onLvupInfo(reply); });
}

void QbMyEquList::onLvupInfo(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    // The needs are the open list's own; nothing here outlives it.
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    const equlist::LvupInfoReply read = equlist::readLvupInfoReply(reply);
    if (!reply.ok()) {
        m_pInfoLabel->setString(QbFunc::shownText(
            reply.result == ExchangeResult::Refused ? read.message : QbFunc::getDataEnv(kNoReplyRow)));
        restoreMenus();
        return;
    }
    // showLvupMsg reads all of its numbers from m_lvup, so the three needs are stored before it is
    // called. The menus remain off from the request until the popup is answered.
    m_lvup.needExp = read.needExp;
    setLvupNeedOre(read.oreNeeds.c_str());
    setLvupAbPlus(read.abilityPlus.c_str());
    m_pInfoLabel->setString({});
    showLvupMsg();
}

void QbMyEquList::showLvupMsg()
{
    // Two steps lead to the item: m_nNowIndex picks a listed record, and its m_nDataIndex picks
    // the entry in G_aEquData. Choice 2 whose record holds 14 means G_aEquData[14]. Both indexes
    // are checked, and a failure at either ends as -1.
    const QbEquIndex* record
        = m_nNowIndex >= 0 && static_cast<std::size_t>(m_nNowIndex) < m_aUsefulList.size()
        ? m_aUsefulList[static_cast<std::size_t>(m_nNowIndex)].get()
        : nullptr;
    const int dataIndex = record ? record->m_nDataIndex : -1;
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= G_aEquData.size()) {
        restoreMenus();
        return;
    }
    const QbEquData& item = *G_aEquData[static_cast<std::size_t>(dataIndex)];

    std::vector<std::string> ores;
    bool oreShort = false;
    // An ore kind is its position in both arrays, so the loop stops at the shorter one and never
    // looks up an ore without a definition.
    const std::size_t kinds = std::min<std::size_t>(m_lvup.oreNeed.size(), G_aOreDataM.size());
    for (std::size_t i = 0; i < kinds; ++i) {
        const int need = m_lvup.oreNeed[i];
        if (need <= 0)
            continue;
        const int index = static_cast<int>(i);
        // The ore's name comes from the server and the popup reads markup: it is escaped.
        ores.push_back(QbFunc::formatChecked(QbFunc::getDataEnv(kOreNeedRow),
            { PopMsgLayer::escapeXmlText(QbFunc::G_getOreName(index)), need }));
        // One short kind is enough: needing 5 and holding 4 sets the flag, holding exactly 5 does
        // not.
        if (QbFunc::G_getOreNum(index) < need)
            oreShort = true;
    }
    std::vector<std::string> abilities;
    for (std::size_t i = 0; i < m_lvup.abilityPlus.size(); ++i)
        if (m_lvup.abilityPlus[i] > 0)
            abilities.push_back(QbFunc::formatChecked(
                QbFunc::getDataEnv(kFirstAbilityRow + static_cast<int>(i)), { m_lvup.abilityPlus[i] }));
    const int row = equlist::lvupMessageRow(item.getValueByName("exp"), m_lvup.needExp, oreShort);
    const std::string message = QbFunc::formatChecked(QbFunc::getDataEnv(row),
        { m_lvup.needExp, equlist::joinFiveToALine(ores), equlist::joinFiveToALine(abilities) });

    // Row 1087 is the one case that offers the level-up, with a confirm and a cancel button; every
    // other row is a plain notice that only gives the menus back.
    const bool canLevelUp = row == 1087;
    PopMsgLayer* popup = canLevelUp ? largePopup(true, 18) : PopMsgLayer::createNotice(message, 18, true);
    // The menus are already off here, and without a popup no button would restore them.
    if (!popup) {
        restoreMenus();
        return;
    }
    m_bPopShowing = true;
    if (canLevelUp) {
        popup->addMsg(1, 3, 18, message.c_str());
        popup->setCallbackFunc(this, &QbMyEquList::popButtonCallback);
        // Tag 1 confirms and tag 0 cancels; popButtonCallback tells them apart by this number
        // alone.
        addPopupButton(popup, 648, 1);
        addPopupButton(popup, 649, 0);
    } else {
        popup->setCallbackFunc(this, &QbMyEquList::popButtonCallbackOnlyOK);
    }
    addPopup(popup, 255, Popup::Lvup);
}

void QbMyEquList::popButtonCallback(platform::Node* node)
{
    m_popup = Popup::None;
    m_bPopShowing = false;
    // On confirm the menus stay off, because the next request begins at once. A null node counts
    // as a cancel.
    if (node && node->getTag() == 1)
        getHttpEquLvUp();
    else
        restoreMenus();
}

void QbMyEquList::popButtonCallbackOnlyOK(platform::Node*)
{
    m_popup = Popup::None;
    m_bPopShowing = false;
    restoreMenus();
}

void QbMyEquList::getHttpEquLvUp()
{
    requestStart();
    const int equId = m_nNowEquID;
    // The needs are copied with the id, so the reply raises the item by the gains that were
    // current when the request went out.
    const equlist::LvupNeeds sent = m_lvup;
    HomeExchange::send(equlist::kLvup, equlist::lvupRequest(equId), this,
        [this, equId, sent](const ExchangeReply& reply) { onLvup(reply, equId, sent); });
}

void QbMyEquList::onLvup(const ExchangeReply& reply, int equId, const equlist::LvupNeeds& sent)
{
    m_bExchangeOut = false;
    const equlist::ChangeReply read = equlist::readChangeReply(reply);
    if (reply.ok()) {
        const int index = QbFunc::getEquIndex(equId);
        // The reply is not read for new ability values: the local item is raised by the gains sent
        // along. The ore counts, in contrast, are taken from the reply when it has them.
        if (index >= 0)
            G_aEquData[static_cast<std::size_t>(index)]->lvUp(
                sent.abilityPlus.data(), static_cast<int>(sent.abilityPlus.size()));
        if (read.hasOre)
            (void)QbFunc::G_setOreNumFormString(read.ore.c_str());
        // Set before the on-screen test, as the level-up counts even if the list is gone; it is
        // what turns a later close from 9 into 19.
        m_bLvUpDone = true;
        if (!isOnScreen())
            return;
        setShowingEqu();
        m_pInfoLabel->setString(QbFunc::shownText(read.message));
        restoreMenus();
        return;
    }
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    if (reply.result == ExchangeResult::Resync) {
        closeQb(kClosed);
        return;
    }
    m_pInfoLabel->setString(QbFunc::shownText(
        reply.result == ExchangeResult::Refused ? read.message : QbFunc::getDataEnv(kNoReplyRow)));
    restoreMenus();
}

void QbMyEquList::getHttpMsg()
{
    requestStart();
    HomeExchange::send(
        equlist::kMsg, equlist::msgRequest(), this, [this](const ExchangeReply& reply) { onMsg(reply); });
}

void QbMyEquList::onMsg(const ExchangeReply& reply)
{
    m_bExchangeOut = false;
    if (reply.result == ExchangeResult::Relogin || !isOnScreen())
        return;
    const equlist::MsgReply read = equlist::readMsgReply(reply);
    std::string text = read.text;
    if (reply.ok()) {
        m_pInfoLabel->setString({});
    } else if (reply.result != ExchangeResult::Refused) {
        text = QbFunc::getDataEnv(kMsgNoReplyRow);
        m_pInfoLabel->setString({});
    }
    // Markup stays off for this popup, since the server's text is passed to it unescaped.
    PopMsgLayer* popup = largePopup(false, 24);
    if (!popup) {
        restoreMenus();
        return;
    }
    popup->addMsg(1, 3, 18, text.c_str());
    popup->setShowSpeed(2);
    popup->setCallbackFunc(this, &QbMyEquList::popButtonCallbackOnlyOK);
    addPopupButton(popup, 81, 0, platform::Color3B { 239, 233, 227 });
    addPopup(popup, 10, Popup::Message);
}
