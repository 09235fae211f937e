// The syncs: the army sync with its reply applied in a fixed order and the stage list, the stage save and the
// equipment sync.
#include "core/CsvUtil.h"
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/Slots.h"
#include "core/TextRows.h"
#include "home/ArmySyncApply.h"
#include "home/QbFoot.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "platform/Node.h"
#include "screens/EquListRequests.h"

namespace {

// Keeps the scene in step with the server through the army sync, the stage save and the equipment
// sync. scheduledArmySyncQb and doSync start an army sync when enough time has passed, and
// needSync starts one after a notice. The reply runs through onArmySyncReply and applyArmySync,
// which refresh the scene, and a result popup whose close either resumes play or ends the game
// according to m_sync_status. A failed equipment sync also ends the game, while the result of a
// stage save is ignored.
constexpr int kEquSyncStatusRow = 163;
constexpr int kResync9133Row = 254;

constexpr int kResync9134Row = 255;

constexpr int kResyncOtherRow = 256;

constexpr int kArmySyncPathRow = 471;
// The sync reply needs 22 fields; fields 22 and 23 come only in longer replies.
constexpr ExchangeCommand kArmySync { .tag = "qb_sh_armysync",
    .pathRow = kArmySyncPathRow,
    .closing = Closing::Open,
    .minFields = 22,
    .statusRow = TextRow::kSyncing,
    .unansweredRow = TextRow::kSyncFailed };

// The same data row as for a too short reply, used when the sync ends with kSyncNoRoles.
constexpr int kNoRolesRow = TextRow::kShortReply;

constexpr int kLowPointsTipRow = 108;

constexpr int kPointsTipRow = 107;

// Values of m_sync_status. Zero means the state is confirmed; any other value makes
// popButtonCallbackSync end the game.
constexpr int kSyncShort = -1;

constexpr int kSyncFailed = -2;

constexpr int kSyncNoRoles = -12;

std::string longText(long long n)
{
    return std::to_string(n);
}

constexpr int kSaveDataPathRow = 1190;
constexpr ExchangeCommand kSaveData { .tag = "qb_sh_savedata",
    .pathRow = kSaveDataPathRow,
    .closing = Closing::Closed,
    .minFields = 2,
    .statusRow = 0 };

constexpr int kHomeEquSyncPathRow = 199;
// Whatever the server says, a failed equipment sync shows row 513 and ends the game.
constexpr ExchangeCommand kHomeEquSync { .tag = "qb_sh_equsync",
    .pathRow = kHomeEquSyncPathRow,
    .closing = Closing::Closed,
    .minFields = 2,
    .statusRow = kEquSyncStatusRow,
    .unansweredRow = TextRow::kShortReply,
    .refusedRow = TextRow::kShortReply };

} // namespace

using namespace homescene;

// Sends the army sync without checking the time since the last one; that check belongs to
// scheduledArmySyncQb.
void QbMyHome::getHttpArmySync()
{
    m_sync_status = 0;
    const std::string name = shQbEvn.getStringForKey("ARMY_NAME");
    // The device information goes to the server at most once a day and only with a name.
    if (QbFunc::getGInt(IntSlot::DayState) == 1 && name.empty())
        QbFunc::setGInt(IntSlot::DayState, 3);
    const bool sendDevice = QbFunc::getGInt(IntSlot::DayState) == 1 && !name.empty();
    // Tells the server which role lists are wanted: -1 for none once the army is synced, otherwise
    // 2 when G_nFmMode is set and 1 when it is not.
    int roleLists = -1;
    if (QbFunc::getGInt(IntSlot::ArmySynced) == 0)
        roleLists = QbFunc::G_nFmMode != 0 ? 2 : 1;
    QbFunc::RequestBody body = HomeExchange::requestBody();
    // The fields go by position, so the empty ones must stay to hold their places. The 1 or 0
    // fields near the end ask for data not loaded yet, such as ore numbers while G_getOreNum(0) is
    // still -1.
    body.add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getVerNo())
        .add(longText(QbFunc::G_lnTotalExp))
        .add(longText(QbFunc::G_S_lnMaxExp))
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(QbFunc::getGInt(IntSlot::PolicyAgreed))
        .add("")
        .add("")
        .add(sendDevice ? QbFunc::getGString(StringSlot::PhoneInfo) : std::string())
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_getOreNum(0) == -1 ? 1 : 0)
        .add(QbFunc::getGInt(IntSlot::EquipmentTypesLoaded) == 0 ? 1 : 0)
        .add(roleLists)
        .add(QbFunc::G_nFmMode)
        .add(QbFunc::getGInt(IntSlot::CitiesLoaded) == 0 ? 1 : 0)
        .add(QbFunc::getGInt(IntSlot::OreTypesLoaded) == 0 ? 1 : 0);
    HomeExchange::send(kArmySync, body, this,
        [this, sent = m_fee](const ExchangeReply& reply) { onArmySyncReply(reply, sent); });
}

void QbMyHome::onArmySyncReply(const ExchangeReply& reply, const std::array<int, 2>& sentFee)
{
    // Returns before any state is touched, so a reply handled by the home interface or arriving
    // after the scene has gone shows no second popup.
    if (!sceneTakesReply(*this, reply))
        return;
    std::string message;
    switch (reply.result) {
    case ExchangeResult::Success: {
        // Must come before the message is chosen, because it sets m_sync_status, which decides
        // between the greeting and the row for missing roles.
        const bool kept = applyArmySync(reply);
        message = m_sync_status == kSyncNoRoles ? QbFunc::getDataEnv(kNoRolesRow)
                                                : QbFunc::getGString(StringSlot::SyncGreeting);
        if (m_sync_status == 0) {
            const int points1 = reply.number(2);
            const int points2 = reply.number(3);
            // One low value is enough: 40 and 200 give the low tip. 60 and 12000 give the other
            // tip, since that looks at the first value alone; 12000 and 60 give none.
            if (points1 < 50 || points2 < 50)
                message += QbFunc::getDataEnv(kLowPointsTipRow);
            else if (points1 <= 9999)
                message += QbFunc::getDataEnv(kPointsTipRow);
        }
        // The player is told that this phone still holds the settings from before the sync.
        if (!kept)
            message += QbFunc::getDataEnv(TextRow::kNotKept);
        break;
    }
    case ExchangeResult::Short:
        m_sync_status = kSyncShort;
        message = reply.message();
        break;
    case ExchangeResult::Refused:
        m_sync_status = kSyncFailed;
        message = reply.message();
        break;
    default:
        m_sync_status = kSyncFailed;
        message = QbFunc::getDataEnv(kArmySync.unansweredRow);
        break;
    }
    p_hideInfo();
    // Zero makes the next scheduledArmySyncQb due at once instead of after the usual wait.
    if (m_sync_status != 0)
        m_time_last = 0;
    m_pop_msg = true;
    PopMsgLayer* popup = PopMsgLayer::create("popback.png");
    if (popup) {
        popup->setAlignX(1);
        popup->setAlignY(1);
        popup->setTitleColor(0, 0, 0);
        popup->setTextColor(7, 101, 107);
        popup->setUseXml(true);
        // Markup is on for this popup, which is why the message has to be escaped when it is
        // added.
        popup->setContentText("", 26, 35, 25, -1);
        // The greeting and the server's message are plain text in a markup popup.
        popup->addMsg(QbMsg::kKindButton, 3.0f, 18, PopMsgLayer::escapeXmlText(message).c_str());
        popup->setCallbackFunc(this, &QbMyHome::popButtonCallbackSync);
        popup->setBtnTextAdjust(4);
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
            QbFunc::getDataEnv(TextRow::kOk).c_str(), 0, platform::Color3B { 239, 233, 227 });
        popup->setTyping(false, true, 0);
        addChild(popup, 10);
    }
    clearFeeSent(sentFee);
}

// Stores the reply's fields and brings the scene up to date. The outcome goes to m_sync_status,
// while the return value only says whether the settings were kept on the phone.
bool QbMyHome::applyArmySync(const ExchangeReply& reply)
{
    const ArmySyncApplied applied = applyArmySyncFields(reply.fields);
    m_sync_status = applied.status;
    m_vip_lv = QbFunc::getVipLevel();
    // Done even when the status is not zero, because the stored settings have changed by then and
    // the scene would otherwise show the old stage number and buildings.
    if (applied.settingsReplaced) {
        m_stage_no = static_cast<int>(shQbEvn.getIntegerForKey("QbLetPk_PassNum"));
        for (int i = 0; i < kBuildingCount; ++i)
            reShowBuilding(i);
    }
    if (m_sync_status != 0)
        return applied.settingsKept;
    // The stage's leading figures stand at once; the rest waits for the popup's close.
    readStageInfo();
    m_stage.execScript(0);
    // Head and foot bars may be absent, so both are checked before they are refreshed.
    if (m_head)
        m_head->resetInfo(-1);
    if (m_foot)
        m_foot->resetInfo(-1);
    return applied.settingsKept;
}

// Loads the list for m_stage_no from table 7 when G_nFmMode is set and from table 3 otherwise.
// Without tables the old list is cleared, so no script of an earlier stage can run.
int QbMyHome::readStageInfo()
{
    CsvUtil* tables = QbFunc::getCsv();
    if (!tables) {
        m_stage.clear();
        return 0;
    }
    return m_stage.load(tables->table(QbFunc::getEnvFileName(QbFunc::G_nFmMode != 0 ? 7 : 3)), m_stage_no);
}

void QbMyHome::popButtonCallbackSync(platform::Node*)
{
    m_pop_msg = false;
    // The game never goes on from a state the server has not confirmed.
    if (m_sync_status != 0) {
        QbFunc::endGame();
        return;
    }
    setMenuEnabled(true);
    QbFunc::playMusic(0, false);
    // The second half of the stage script; applyArmySync ran part 0 when the reply came.
    m_stage.execScript(1);
}

void QbMyHome::scheduledArmySyncQb(float)
{
    const auto now = static_cast<std::uint64_t>(QbFunc::getSecondQB());
    // With the last sync at second 1000, a call at 1300 returns and one at 1301 goes on.
    if (now - m_time_last < kSyncAfterSeconds)
        return;
    setMenuEnabled(false);
    // Stamped before the reply is there, so further timer calls during the wait do not send a
    // second sync.
    m_time_last = now;
    getHttpArmySync();
}

// Goes through the same time check, so a call too soon after the last sync does nothing.
void QbMyHome::doSync()
{
    scheduledArmySyncQb(0.0f);
}

void QbMyHome::needSync(int code)
{
    setMenuEnabled(false);
    m_pop_msg = true;
    const int row = code == 9134 ? kResync9134Row : code == 9133 ? kResync9133Row : kResyncOtherRow;
    // Clearing the slot makes the next sync ask for the role lists again. Code 9133 leaves it
    // alone, so an army already synced sends -1 there.
    if (code != 9133)
        QbFunc::setGInt(IntSlot::ArmySynced, 0);
    // The resync text is a data row written as markup.
    PopMsgLayer* popup = PopMsgLayer::createNotice(QbFunc::getDataEnv(row), 24, true);
    if (!popup)
        return;
    // The sync starts when the notice is closed, and directly, without the time check.
    popup->setCallbackFunc(this, &QbMyHome::popNeedSyncCallback);
    addChild(popup, kHomePopupZ);
}

void QbMyHome::popNeedSyncCallback(platform::Node*)
{
    // The popup flag stays set until the sync's own result popup is closed.
    getHttpArmySync();
}

// A null text is sent as an empty field, which keeps the later fields in place.
void QbMyHome::getHttpSaveData(int kind, const char* text)
{
    setMenuEnabled(false);
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo())
        .add(QbFunc::getGInt(IntSlot::Language))
        .add(kind)
        .add(text ? text : "")
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    // A lost save is not the player's concern: every outcome only gives the menus back.
    HomeExchange::send(kSaveData, body, this, [this](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        setMenuEnabled(true);
    });
}

// Locks the menus for the whole exchange; a successful reply unlocks them.
void QbMyHome::syncEquInfo(int a, int b)
{
    setMenuEnabled(false);
    m_send_count = 0;
    getHttpEquSync(a, b);
}

void QbMyHome::getHttpEquSync(int a, int b)
{
    ++m_send_count;
    m_net_status = 0;
    HomeExchange::send(
        kHomeEquSync, equlist::equSyncRequest(a, b), this, [this, sent = m_fee](const ExchangeReply& reply) {
            if (!sceneTakesReply(*this, reply))
                return;
            const equlist::SyncReply read = equlist::readSyncReply(reply);
            // Taken over before the result is looked at, so lists that come with a refused reply
            // are read as well.
            if (read.hasLists) {
                (void)QbFunc::readEquM(read.types.c_str());
                (void)QbFunc::readEquD(read.items.c_str());
            }
            p_hideInfo();
            if (reply.ok()) {
                setMenuEnabled(true);
            } else {
                // A refusal is -1 and any other failure -2. The menus stay locked, as the popup's
                // close ends the game.
                m_net_status = reply.result == ExchangeResult::Refused ? -1 : -2;
                showExchangePopup(true, reply.failureText(kHomeEquSync), &QbMyHome::popButtonCallbackEquSync,
                    10, kFailureTag);
            }
            clearFeeSent(sent);
        });
}

// Reached from the failure popup alone, so it ends the game without looking at the node or at
// m_net_status.
void QbMyHome::popButtonCallbackEquSync(platform::Node*)
{
    QbFunc::endGame();
}
