// The army sync: the request of the whole army state, its reply applied in a fixed order, and the stage list.
#include "core/CsvUtil.h"
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/ArmySyncApply.h"
#include "home/QbFoot.h"
#include "home/QbHeadV2.h"
#include "home/QbMyHome.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"
#include "model/QbScript.h"

namespace {

// The sync reply needs 22 fields; fields 22 and 23 come only in longer replies.
constexpr ExchangeCommand kArmySync { "qb_sh_armysync", 471, Closing::Open, 22, 470, 512 };
constexpr int kNoRolesRow = 513;
constexpr int kLowPointsTipRow = 108;
constexpr int kPointsTipRow = 107;
constexpr int kNotKeptRow = 685;

constexpr int kSyncShort = -1;
constexpr int kSyncFailed = -2;
constexpr int kSyncNoRoles = -12;

std::string longText(long long n)
{
    return std::to_string(n);
}

} // namespace

void QbMyHome::getHttpArmySync()
{
    m_sync_status = 0;
    const std::string name = shQbEvn.getStringForKey("ARMY_NAME");
    // The device information goes to the server at most once a day and only with a name.
    if (QbFunc::getGInt(IntSlot::DayState) == 1 && name.empty())
        QbFunc::setGInt(IntSlot::DayState, 3);
    const bool sendDevice = QbFunc::getGInt(IntSlot::DayState) == 1 && !name.empty();
    int roleLists = -1;
    if (QbFunc::getGInt(IntSlot::ArmySynced) == 0)
        roleLists = QbFunc::G_nFmMode != 0 ? 2 : 1;
    QbFunc::RequestBody body = HomeExchange::requestBody();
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
    HomeExchange::send(
        kArmySync, body, this, [this, sent = m_fee](const ExchangeReply& reply) { onArmySyncReply(reply, sent); });
}

void QbMyHome::onArmySyncReply(const ExchangeReply& reply, const std::array<int, 2>& sentFee)
{
    if (reply.handedToHome() || !isOnScreen())
        return;
    std::string message;
    switch (reply.result) {
    case ExchangeResult::Success: {
        const bool kept = applyArmySync(reply);
        message = m_sync_status == kSyncNoRoles ? QbFunc::getDataEnv(kNoRolesRow)
                                                : QbFunc::getGString(StringSlot::SyncGreeting);
        if (m_sync_status == 0) {
            const int points1 = reply.number(2);
            const int points2 = reply.number(3);
            if (points1 < 50 || points2 < 50)
                message += QbFunc::getDataEnv(kLowPointsTipRow);
            else if (points1 <= 9999)
                message += QbFunc::getDataEnv(kPointsTipRow);
        }
        // The player is told that this phone still holds the settings from before the sync.
        if (!kept)
            message += QbFunc::getDataEnv(kNotKeptRow);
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
        popup->setContentText("", 26, 35, 25, -1);
        // The greeting and the server's message are plain text in a markup popup.
        popup->addMsg(QbMsg::kKindButton, 3.0f, 18, PopMsgLayer::escapeXmlText(message).c_str());
        popup->setCallbackFunc(this, &QbMyHome::popButtonCallbackSync);
        popup->setBtnTextAdjust(4);
        popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png", QbFunc::getDataEnv(81).c_str(),
            0, platform::Color3B { 239, 233, 227 });
        popup->setTyping(false, true, 0);
        addChild(popup, 10);
    }
    clearFeeSent(sentFee);
}

bool QbMyHome::applyArmySync(const ExchangeReply& reply)
{
    const ArmySyncApplied applied = applyArmySyncFields(reply.fields);
    m_sync_status = applied.status;
    m_vip_lv = QbFunc::getVipLevel();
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
    if (m_head)
        m_head->resetInfo(-1);
    if (m_foot)
        m_foot->resetInfo(-1);
    return applied.settingsKept;
}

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
    m_stage.execScript(1);
}
