// The army sync over real HTTP: the start-up rule, the request text, the reply applied by field count,
// failures.
#include "HomeFixture.h"
#include "core/QbEnv.h"
#include "model/GlobalArrays.h"
#include "model/QbFuncFormulas.h"
#include "platform/HttpClient.h"
#include "platform/KeyStore.h"

#include <gtest/gtest.h>

namespace {

class QbMyHomeSyncTest : public HomeFixture {
protected:
    void TearDown() override
    {
        platform::KeyStore::setFileCallHook({});
        HomeFixture::TearDown();
    }

    // Enters the home scene with the sync answered by the text, and waits for its popup.
    QbMyHome* enterAndSync(const std::string& replyText)
    {
        m_server.reply(kSyncPath, reply(replyText));
        HomeEntry::s_lastSyncSecond = 0;
        QbMyHome* scene = enterHome();
        EXPECT_TRUE(qbtest::stepUntil([] { return !shownPopupText().empty(); }));
        return scene;
    }
};

} // namespace

TEST_F(QbMyHomeSyncTest, StartUpSyncsOnlyAfter301Seconds)
{
    startCore();
    struct Case {
        const char* name;
        long offset; // m_time_last = now - offset; 0 means m_time_last 0
        bool syncs;
    };
    const Case cases[] = {
        { "first entry", 0, true },
        { "300 s ago", 300, false },
        { "301 s ago", 301, true },
        { "clock set back", -100, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene reads the clock itself at entry: when the second turned meanwhile, it saw
        // one second more than the case sets, so that entry is made again.
        std::uint64_t now = 0;
        std::size_t before = 0;
        QbMyHome* scene = nullptr;
        for (int attempt = 0; attempt < 3; ++attempt) {
            now = static_cast<std::uint64_t>(QbFunc::getSecondQB());
            HomeEntry::s_lastSyncSecond = c.offset == 0 ? 0 : now - static_cast<std::uint64_t>(c.offset);
            m_server.holdReply(kSyncPath, reply(syncReply(22)));
            before = m_server.requestCount();
            scene = enterHome();
            if (static_cast<std::uint64_t>(QbFunc::getSecondQB()) == now)
                break;
            // Any request of that entry is answered before the next one counts requests.
            m_server.release(kSyncPath);
            ASSERT_TRUE(qbtest::stepUntil(
                [] { return platform::HttpClient::getInstance()->getPendingCount() == 0; }));
            platform::Director::getInstance()->reset();
        }
        ASSERT_NE(scene, nullptr);
        if (c.syncs) {
            ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == before + 1; }));
            EXPECT_GE(QbMyHome::m_time_last, now);
            // The status line shows the sync's row and the menus wait for the reply.
            EXPECT_TRUE(scene->isStatusShown());
            EXPECT_EQ(scene->statusText(), "syncing");
            EXPECT_FALSE(scene->areaMenu(0)->isEnabled());
        } else {
            platform::TestDriver::stepFrames(3);
            EXPECT_EQ(m_server.requestCount(), before);
            EXPECT_TRUE(scene->areaMenu(0)->isEnabled());
        }
        m_server.release(kSyncPath);
        platform::TestDriver::stepFrames(2);
        platform::Director::getInstance()->reset();
    }
}

TEST_F(QbMyHomeSyncTest, RequestTextWhole)
{
    startCore();
    QbFunc::setGInt(IntSlot::Language, 2);
    QbFunc::setGInt(IntSlot::PolicyAgreed, 1);
    QbFunc::setGInt(IntSlot::DayState, 1);
    QbFunc::setGString(StringSlot::PhoneInfo, "phone");
    QbFunc::G_lnTotalExp = 5000000000LL;
    QbFunc::G_S_lnMaxExp = 77;
    m_server.holdReply(kSyncPath, reply(syncReply(22)));
    enterHome();
    ASSERT_TRUE(qbtest::stepUntil([&] { return m_server.requestCount() == 1; }));
    // Open: no closing "e". Nothing held yet: ores, equipment types, roles, cities, ore types asked for.
    EXPECT_EQ(onlyBody(kSyncPath),
        "me@x.example^Ab1z^Reds^7^ID42^236^5000000000^77^2^1^^^phone^" + std::string(kSerial)
            + "^1^1^1^0^1^1");
    m_server.release(kSyncPath);
    QbFunc::G_lnTotalExp = 0;
    QbFunc::G_S_lnMaxExp = 0;
}

TEST_F(QbMyHomeSyncTest, ReplyAppliedByFieldCount)
{
    startCore();
    struct Case {
        std::size_t fields;
        bool p6;
        bool p26;
    };
    for (const Case& c : { Case { 22, false, false }, Case { 24, true, false }, Case { 25, true, true } }) {
        SCOPED_TRACE(c.fields);
        shQbEvn.setStringForKey("ARMY_P6", "1");
        shQbEvn.setStringForKey("ARMY_P26", "1");
        QbMyHome* scene = enterAndSync(syncReply(c.fields, { { 22, "66" }, { 23, "2" } }));
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->syncStatus(), 0);
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P1"), "102");
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P5"), "106");
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_LV"), "107");
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P6"), c.p6 ? "66" : "1");
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P26"), c.p26 ? "2" : "1");
        EXPECT_EQ(QbFunc::getGString(StringSlot::SyncGreeting), "Hello\nthere");
        EXPECT_EQ(G_aRoleData.size(), 1u);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::ArmySynced), 1);
        platform::Director::getInstance()->reset();
    }
}

TEST_F(QbMyHomeSyncTest, EmptyRoleListKeepsHeldRolesOrEndsTheGame)
{
    startCore();
    for (int held : { 1, 0 }) {
        SCOPED_TRACE(held);
        G_aRoleData.clear();
        QbFunc::setGInt(IntSlot::ArmySynced, held);
        QbMyHome* scene = enterAndSync(syncReply(22, { { 16, "" }, { 17, "250" }, { 21, "abc" } }));
        ASSERT_NE(scene, nullptr);
        if (held) {
            EXPECT_EQ(scene->syncStatus(), 0);
            EXPECT_EQ(QbFunc::getGInt(IntSlot::BaseMoney), 250);
        } else {
            // The points were applied, the lists after the role list were not.
            EXPECT_EQ(scene->syncStatus(), -12);
            EXPECT_EQ(shownPopupText(), "no roles");
            EXPECT_EQ(QbMyHome::m_time_last, 0u);
            EXPECT_EQ(shQbEvn.getStringForKey("ARMY_P1"), "102");
            EXPECT_NE(QbFunc::getGInt(IntSlot::BaseMoney), 250);
        }
        // A field 21 of three characters leaves the diamond list.
        EXPECT_EQ(QbFunc::getGString(StringSlot::DiamondList), "");
        platform::Director::getInstance()->reset();
    }
}

TEST_F(QbMyHomeSyncTest, TipRowByPoints)
{
    startCore();
    struct Case {
        const char* p1;
        const char* p2;
        const char* tip;
    };
    const Case cases[] = { { "49", "50", "[low]" }, { "50", "49", "[low]" }, { "50", "50", "[tip]" },
        { "10000", "50", "" }, { "10000", "49", "[low]" } };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.p1) + "/" + c.p2);
        enterAndSync(syncReply(22, { { 2, c.p1 }, { 3, c.p2 }, { 9, "Hi" } }));
        EXPECT_EQ(shownPopupText(), std::string("Hi") + c.tip);
        platform::Director::getInstance()->reset();
    }
}

TEST_F(QbMyHomeSyncTest, SettingsFromTheServerKeepTheAccountCredentials)
{
    startCore();
    QbEnv server;
    server.setStringForKey("ARMY_EMAIL", "other@x.example");
    server.setStringForKey("ARMY_PASS", "Zz9y");
    server.setStringForKey("ARMY_HOMENAME", "Castle");
    server.setStringForKey("QbLetPk_PassNum", "4");
    QbMyHome* scene = enterAndSync(syncReply(22, { { 15, server.genSaveStringEnv() } }));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_HOMENAME"), "Castle");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_EMAIL"), "me@x.example");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "Ab1z");
    EXPECT_EQ(scene->stageNo(), 4);
    // The stored save has them too.
    QbEnv stored;
    ASSERT_EQ(stored.readSaveData(), 0);
    EXPECT_EQ(stored.getStringForKey("ARMY_PASS"), "Ab1z");
}

TEST_F(QbMyHomeSyncTest, StoreFillingUpDuringTheSettingsImportNeverKeepsTheReplysCredentials)
{
    startCore();
    QbEnv server;
    server.setStringForKey("ARMY_PASS", "Zz9y");
    server.setStringForKey("ARMY_HOMENAME", "Castle");
    const std::string replyText = syncReply(22, { { 15, server.genSaveStringEnv() } });
    // The disk is full from the failAt-th write or sync of the store's files on.
    for (int failAt = 1;; ++failAt) {
        SCOPED_TRACE(failAt);
        ASSERT_LT(failAt, 200);
        shQbEvn.setStringForKey("ARMY_PASS", "Ab1z");
        shQbEvn.setStringForKey("ARMY_HOMENAME", "Den");
        ASSERT_EQ(shQbEvn.saveEnvData(), 1);
        int calls = 0;
        platform::KeyStore::setFileCallHook([&](platform::KeyStore::FileCall) { return ++calls < failAt; });
        ASSERT_NE(enterAndSync(replyText), nullptr);
        platform::KeyStore::setFileCallHook({});
        // The popup says so whenever the reply's settings could not be kept.
        const bool notKeptShown = shownPopupText().find("not kept") != std::string::npos;
        platform::Director::getInstance()->reset();

        QbEnv stored;
        ASSERT_EQ(stored.readSaveData(), 0);
        EXPECT_EQ(stored.getStringForKey("ARMY_PASS"), "Ab1z");
        // Memory holds what is stored: the old settings, or the new ones whole.
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_HOMENAME"), stored.getStringForKey("ARMY_HOMENAME"));
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "Ab1z");
        if (calls < failAt) {
            EXPECT_EQ(stored.getStringForKey("ARMY_HOMENAME"), "Castle");
            EXPECT_FALSE(notKeptShown);
            break;
        }
        EXPECT_EQ(notKeptShown, stored.getStringForKey("ARMY_HOMENAME") != "Castle");
    }
}

TEST_F(QbMyHomeSyncTest, FailedSyncEndsTheGameWhenItsPopupCloses)
{
    startCore();
    QbMyHome* scene = enterAndSync("8101^refused");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->syncStatus(), -2);
    EXPECT_EQ(QbMyHome::m_time_last, 0u);
    EXPECT_FALSE(scene->isStatusShown());
    pressPopupButton(popupIn(scene), 0);
    EXPECT_TRUE(qbtest::stepUntil([] { return platform::Director::getInstance()->isEnded(); }));
}

TEST_F(QbMyHomeSyncTest, FailedSceneRoleReplyDoesNotEndTheGameThroughASuccessfulSyncsPopup)
{
    startCore();
    QbMyHome* scene = enterAndSync(syncReply(22));
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->syncStatus(), 0);
    // The area's figures are asked for while the sync's popup still shows; the server refuses.
    m_server.reply(kRolePath, reply("8101^refused"));
    scene->getHttpSceneRoleList(scene->area());
    ASSERT_TRUE(qbtest::stepUntil([&] { return scene->netStatus() != 0; }));
    EXPECT_EQ(scene->netStatus(), -1);
    // The sync keeps its own mark: closing both popups leaves the game running.
    EXPECT_EQ(scene->syncStatus(), 0);
    // Pressed frame by frame: a popup still opening takes no press, however slow the machine.
    EXPECT_TRUE(qbtest::stepUntil([&] {
        if (PopMsgLayer* popup = popupIn(scene))
            pressPopupButton(popup, 0);
        return popupIn(scene) == nullptr;
    }));
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
}

TEST_F(QbMyHomeSyncTest, FaultTable)
{
    startCore();
    m_server.reply(kSyncPath, reply(syncReply(22)));
    QbMyHome* scene = enterHome();
    ASSERT_TRUE(qbtest::stepUntil([] { return !shownPopupText().empty(); }));
    qbtest::ExchangeUnderTest sync;
    sync.path = kSyncPath;
    sync.shortReply = "0^too short^1^2";
    sync.prepare = [&] {
        for (PopMsgLayer* popup : screentest::popupsIn(scene))
            popup->removeFromParentAndCleanup(true);
        // The codes handed on are recorded instead of shown.
        QbFunc::setHomeNotice(&m_notice);
    };
    sync.start = [&] { scene->getHttpArmySync(); };
    sync.state = [] { return qbtest::coreState() + std::to_string(G_aRoleData.size()); };
    sync.shown = [] { return shownPopupText(); };
    sync.relogins = [&] { return m_notice.relogin; };
    sync.resyncs = [&] { return m_notice.sync; };
    std::vector<qbtest::FaultRow> rows = qbtest::standardFaultRows("sync unanswered", "too short");
    qbtest::runExchangeFaults(m_server, sync, rows);
}
