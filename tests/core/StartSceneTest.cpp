// The start scene against the test server: local save, version check, start message, menu and moves.
#include "core/StartScene.h"

#include "CoreFixture.h"
#include "HomeEntryStandIn.h"
#include "ScreenTestHelpers.h"
#include "core/PopMsgLayer.h"
#include "core/QbBase64.h"
#include "core/QbCreateArmy.h"
#include "core/QbEnv.h"
#include "platform/HttpClient.h"
#include "platform/KeyStore.h"
#include "platform/Label.h"
#include "platform/MenuItem.h"
#include "platform/Scene.h"
#include "platform/TempFolder.h"
#include "platform/TestDriver.h"
#include "platform/Unprivileged.h"
#include "support/TestHttpServer.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using platform::TestDriver;
using qbtest::stepUntil;
using screentest::addFrame;
using screentest::pressPopupButton;

constexpr const char* kVersionPath = "/qb/chk_ver_qb.php";

std::string today()
{
    return QbFunc::QbFormat("%lu", QbFunc::getDateQB());
}

// A version reply of the server: newest version, update kind, update text, notice text,
// two unused fields, the sharing text, and any further fields.
std::string versionReply(
    int newest, int kind, const std::string& update, const std::string& notice, const std::string& rest = "")
{
    // This makes seven fields: versionReply(236, 0, "", "") encodes "236^0^^^x^y^share me".
    // Further fields in rest must bring their own leading "^", or the first of them would run into
    // the sharing text.
    return QbBase64::encode(std::to_string(newest) + "^" + std::to_string(kind) + "^" + update + "^" + notice
        + "^x^y^share me" + rest);
}

// A test registers the server's reply, stores a save if it needs one, then calls runStartScene and
// waitForReply in that order. The save is read while the scene starts, so storing it later would
// have no effect on the scene, and the menu stays hidden until the reply has been handled.
class StartSceneTest : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        ASSERT_TRUE(m_server.isRunning());
        HomeEntryStandIn::install();
        // Values that the scene has to replace, so that a check cannot pass on what was there
        // before: 99 and 7 must become 0, and the -1 below must become 0 for login or 1 for
        // registration.
        HomeEntry::s_lastSyncSecond = 99;
        QbFunc::G_nFmMode = 7;
        QbFunc::G_S_lnMaxExp = 0;
        QbCreateArmy::m_LoginRegFlag = -1;
        setRow(0, "font.ttf");
        setRow(3, "Quit now?");
        setRow(50, "Yes");
        setRow(51, "No");
        setRow(81, "Fine");
        setRow(113, "Enter");
        setRow(114, "Begin");
        setRow(161, "Connecting");
        setRow(163, "Entering");
        // The ".end" does not appear in the path that the server receives, which is kVersionPath.
        setRow(200, "qb/chk_ver_qb.php.end");
        // Leads the version check to this test's own server.
        setRow(366, m_server.url("/"));
        setRow(566, "Version %s");
        setRow(678, "Broken save");
        setRow(685, "Nothing is kept");
        setRow(679, "http://127.0.0.1/policy");
        // A "^" in a caption row becomes a line break on the button: "Read^policy" shows as
        // "Read\npolicy".
        setRow(681, "Read^policy");
        setRow(682, "Agree^start");
        setRow(683, "Quit");
        setRow(1279, "Log^in");
    }

    void TearDown() override
    {
        // The hook belongs to the KeyStore class and not to one store, so a hook left set would
        // reach into later tests.
        platform::KeyStore::setFileCallHook({});
        // The counted reference is given up while the base fixture still stands.
        m_layer.reset();
        platform::HttpClient::destroyInstance();
        CoreFixture::TearDown();
    }

    // The Java side of a phone that ran the game before: save marker, settings text and the
    // day of the last version check.
    void storeSave(const std::string& armyName, const std::string& lastCheckDay)
    {
        activity();
        // The marker is what makes a start count as a later one. Without it the scene makes a new
        // save and offers policy and registration.
        QbFunc::setBoolForKey("QbFileXmlSaved_ZOLB", true);
        // A store of its own, so that shQbEvn stays untouched and the scene has to load the army
        // name from the saved text.
        QbEnv store;
        store.setStringForKey("ARMY_NAME", armyName.c_str());
        store.setStringForKey("ARMY_PASS", "Ab12345678z");
        store.setStringForKey("ARMY_EMAIL", "me@x.example");
        QbFunc::setStringForKey("QB_LINE_FIX", QbFunc::encodeForLocal(store.genSaveStringEnv()).c_str());
        QbFunc::setStringForKey("QB_LASD", lastCheckDay.c_str());
    }

    // Starts the core with the frames the screen uses, then runs the start scene. No frame runs
    // yet, so the version reply cannot have been handled before the test looks at the scene.
    void runStartScene()
    {
        start();
        for (const char* name : { "btn_hu_120-80.png", "btn_hu_120-80p.png", "btn_hu_120-80d.png" })
            addFrame(name, 120, 80);
        addFrame("popbackbig.png", 460, 300);
        addFrame("popback.png", 360, 200);
        for (const char* name : { "btn_guajian_66_86.png", "btn_guajian_p_66_86.png" })
            addFrame(name, 66, 86);
        for (const char* name : { "btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png" })
            addFrame(name, 64, 32);
        platform::Director::getInstance()->runWithScene(StartScene::scene());
        // Held by a counted reference, so a test can still look at the layer after its scene has
        // been replaced.
        m_layer = findLayer();
        ASSERT_TRUE(m_layer);
    }

    static StartScene* findLayer()
    {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (platform::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<StartScene*>(child))
                return layer;
        // Null also tells a test that the start scene is no longer the running one.
        return nullptr;
    }

    // The version reply has been handled once no request is pending: the scene sends only that one.
    static bool waitForReply()
    {
        // A request that failed is no longer pending either, so the test without a server can wait
        // in the same way.
        return stepUntil([] { return platform::HttpClient::getInstance()->getPendingCount() == 0; });
    }

    // The popups of the start layer, in child order.
    std::vector<PopMsgLayer*> popups() const { return screentest::popupsIn(m_layer.get()); }

    static std::string popupText(PopMsgLayer* popup)
    {
        // A popup without a message gives an empty text, so the test fails on the comparison
        // instead of reading from an empty list.
        return popup->getMsgList().empty() ? std::string() : popup->getMsgList().front()->getRawText();
    }

    platform::MenuItem* button(int tag) const
    {
        // Null both when no child has the tag and when that child is not a MenuItem.
        return dynamic_cast<platform::MenuItem*>(m_layer->getMenu()->getChildByTag(tag));
    }

    std::string caption(int tag) const
    {
        auto* label = dynamic_cast<platform::Label*>(button(tag)->getChildByTag(StartScene::kTagCaption));
        // A missing label gives a text that none of the rows holds, so the comparison fails and
        // names the cause.
        return label ? label->getString() : "(no caption)";
    }

    // Hidden and disabled are separate states: pressing 101 on a first run disables the menu,
    // while entering the home scene hides it.
    bool menuOffered() const { return m_layer->getMenu()->isVisible() && m_layer->getMenu()->isEnabled(); }

    static bool runningSceneHolds(const std::function<bool(platform::Node*)>& match)
    {
        // Looks at the direct children of the scene alone; a match deeper in the tree is not
        // found.
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (!scene)
            return false;
        for (platform::Node* child : scene->getChildren())
            if (match(child))
                return true;
        return false;
    }

    std::string storePath() const
    {
        return (m_root / "data" / platform::KeyStore::kDefaultFileName).string();
    }

    qbtest::TestHttpServer m_server;
    platform::RefPtr<StartScene> m_layer;
};

} // namespace

TEST_F(StartSceneTest, FirstRunMakesASaveAndOffersPolicyAndRegistration)
{
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    EXPECT_EQ(QbFunc::nSceneNumNow, 10);
    EXPECT_EQ(HomeEntry::s_lastSyncSecond, 0u);
    EXPECT_TRUE(QbFunc::isHaveSaveFile());
    EXPECT_EQ(QbFunc::getIntegerForKey("QB_MAX_VERSION_NO"), 236);
    // The day state is 3 without an army, 1 when today's check is still due and 2 once it is done.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 3);
    // Until the reply is handled the status line shows in place of the menu.
    EXPECT_FALSE(m_layer->getMenu()->isVisible());
    EXPECT_TRUE(m_layer->getStatusLabel()->isVisible());

    ASSERT_TRUE(waitForReply());
    EXPECT_FALSE(m_layer->getStatusLabel()->isVisible());
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOffered());
    EXPECT_EQ(caption(101), "Agree\nstart");
    EXPECT_EQ(caption(102), "Read\npolicy");
    EXPECT_EQ(caption(103), "Quit");
    EXPECT_TRUE(button(101)->isVisible());
    // Stacked from the lower right corner of the 800 x 480 visible area, 5 points apart.
    EXPECT_EQ(button(101)->getPosition(), platform::Vec2(760.0f, 40.0f));
    // Each button is 80 high, from the frames added in runStartScene, and is placed by its lower
    // right corner: 40 + 80 + 5 = 125 for this one and 125 + 80 + 5 = 210 for the next. Upward the
    // order is 101, 103, 102. Other frame sizes would move the two upper ones.
    EXPECT_EQ(button(103)->getPosition(), platform::Vec2(760.0f, 125.0f));
    EXPECT_EQ(button(102)->getPosition(), platform::Vec2(760.0f, 210.0f));
    EXPECT_EQ(button(101)->getAnchorPoint(), platform::Vec2(1.0f, 0.0f));
    EXPECT_EQ(QbFunc::getGString(StringSlot::ShareText), "share me");
    // Without an army the day state stays 3 and no date is stored.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 3);
    EXPECT_EQ(QbFunc::getStringForKey("QB_LASD"), "");

    // Showing the policy button agrees to nothing; the press of 101 records the agreement, both in
    // the slot and in the store.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::PolicyAgreed), 0);
    ASSERT_TRUE(TestDriver::pressNodeByTag(101));
    EXPECT_EQ(QbFunc::getGInt(IntSlot::PolicyAgreed), 1);
    EXPECT_EQ(QbFunc::getIntegerForKey("QB_AGREE_POLICY"), 1);
    EXPECT_EQ(QbCreateArmy::m_LoginRegFlag, 1);
    // The menu is off as soon as the button is pressed, although the new scene is looked for only
    // after the next frame. A second press in between finds nothing to start.
    EXPECT_FALSE(m_layer->getMenu()->isEnabled());
    TestDriver::stepFrames(1);
    EXPECT_TRUE(
        runningSceneHolds([](platform::Node* n) { return dynamic_cast<QbCreateArmy*>(n) != nullptr; }));
}

TEST_F(StartSceneTest, SecondRunTheSameDayEntersTheHomeSceneAfterATenthOfASecond)
{
    storeSave("Lions", today());
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 2);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Lions");

    ASSERT_TRUE(waitForReply());
    EXPECT_TRUE(menuOffered());
    EXPECT_EQ(caption(102), "Log\nin");
    EXPECT_EQ(caption(103), "Enter");
    EXPECT_EQ(caption(101), "Begin");
    // With an army button 101 still gets its caption but is hidden and off; 103 is the one that
    // enters the game.
    EXPECT_FALSE(button(101)->isVisible());
    EXPECT_FALSE(button(101)->isEnabled());

    ASSERT_TRUE(TestDriver::pressNodeByTag(103));
    EXPECT_EQ(m_layer->getStatusLabel()->getString(), "Entering");
    EXPECT_TRUE(m_layer->getStatusLabel()->isVisible());
    EXPECT_FALSE(m_layer->getMenu()->isVisible());
    EXPECT_EQ(QbFunc::G_nFmMode, 0);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::FootShown), 1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 0);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Entered), 1);
    // Five frames are too few and seven are enough. The gap between the two checks keeps rounding
    // in the summed frame times from deciding the result.
    TestDriver::stepFrames(5);
    EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 0);
    TestDriver::stepFrames(2);
    EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 1);
}

TEST_F(StartSceneTest, FirstCheckOfTheDayStoresTheDate)
{
    storeSave("Lions", "19990101");
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    // State 1 holds until the reply is handled; then the state moves to 2 and the date is stored,
    // so a second start on the same day begins at 2.
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 1);
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 2);
    EXPECT_EQ(QbFunc::getStringForKey("QB_LASD"), today());
}

TEST_F(StartSceneTest, VersionRepliesLeadToTheirMessageOrTheMenu)
{
    struct Case {
        const char* name;
        std::string reply;
        int mode; // after the reply
        const char* message; // the start message's text, or null for none
        bool endsWhenClosed;
    };
    // The game is version 236, so 240 offers an update while 200 and 236 do not. Kind 1 makes the
    // update required (mode 12), kinds 0 and 2 leave it to the player (mode 2). A notice needs at
    // least 7 bytes (mode 3). Six fields are one too few, so that reply is ignored as a whole,
    // though its first two would mean a required update.
    const Case cases[] = {
        { "required update", versionReply(240, 1, "Get 2.40", ""), 12, "Get 2.40", true },
        { "offered update", versionReply(240, 0, "Try 2.40", ""), 2, "Try 2.40", false },
        { "offered update, kind 2", versionReply(240, 2, "Try 2.40", ""), 2, "Try 2.40", false },
        { "notice of 7 bytes", versionReply(236, 0, "", "Notice!"), 3, "Notice!", false },
        { "notice of 6 bytes", versionReply(236, 0, "", "Notic!"), 0, nullptr, false },
        { "older newest version", versionReply(200, 1, "Old", ""), 0, nullptr, false },
        { "six fields", QbBase64::encode("240^1^Get^^x^y"), 0, nullptr, false },
        { "not Base64", "%%%", 0, nullptr, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new server, store and scene. The framework has already run SetUp once
        // before the first row and runs TearDown after the last, so the pair is called in this
        // order here.
        TearDown();
        SetUp();
        m_server.reply(kVersionPath, c.reply);
        runStartScene();
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(m_layer->getMode(), c.mode);
        std::vector<PopMsgLayer*> shown = popups();
        if (!c.message) {
            EXPECT_TRUE(shown.empty());
            EXPECT_TRUE(menuOffered());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(popupText(shown[0]), c.message);
        EXPECT_TRUE(m_layer->isPopupOpen());
        EXPECT_FALSE(m_layer->getMenu()->isVisible());
        // Closing the message of a required update ends the game; after the other messages the
        // mode returns to 0 and the menu comes up.
        pressPopupButton(shown[0], 0);
        EXPECT_FALSE(m_layer->isPopupOpen());
        EXPECT_EQ(platform::Director::getInstance()->isEnded(), c.endsWhenClosed);
        if (!c.endsWhenClosed) {
            EXPECT_EQ(m_layer->getMode(), 0);
            EXPECT_TRUE(menuOffered());
        }
    }
}

TEST_F(StartSceneTest, UnknownUpdateKindLeavesOnlyTheQuitQuestion)
{
    // The version is newer but kind 5 is neither a required nor an offered update, so the reply
    // leads to no message and no menu. The back key still gets its question.
    m_server.reply(kVersionPath, versionReply(240, 5, "Odd", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    EXPECT_TRUE(popups().empty());
    EXPECT_FALSE(m_layer->getMenu()->isVisible());
    TestDriver::pressBack();
    EXPECT_EQ(popups().size(), 1u);
}

TEST_F(StartSceneTest, ReplyOfFourteenFieldsMovesTheServerOnlyWithALongAddress)
{
    // The seven further fields bring the reply to 14, with the server's address as the last one.
    m_server.reply(kVersionPath, versionReply(236, 0, "", "", "^7^8^9^10^11^12^http://127.0.0.1:1/"));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(QbFunc::m_strDomain, "http://127.0.0.1:1/");

    TearDown();
    SetUp();
    // Again 14 fields, but "abcde" is too short to be taken as an address, so the domain stays the
    // one from row 366.
    m_server.reply(kVersionPath, versionReply(236, 0, "", "", "^7^8^9^10^11^12^abcde"));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(QbFunc::m_strDomain, m_server.url("/"));
}

TEST_F(StartSceneTest, BrokenSaveEndsTheGameWhateverTheVersionReplySays)
{
    activity();
    QbFunc::setBoolForKey("QbFileXmlSaved_ZOLB", true);
    // The text decodes well but has 4 fields where a save needs 78, so reading refuses it.
    const std::string shortText = QbFunc::encodeForLocal("200#a#b#END");
    QbFunc::setStringForKey("QB_LINE_FIX", shortText.c_str());
    // A notice would otherwise take over the message and let the game go on.
    m_server.reply(kVersionPath, versionReply(236, 0, "", "A long notice"));
    runStartScene();
    // No frame has run yet, so the broken save is found during the start itself, ahead of any
    // reply.
    EXPECT_EQ(m_layer->getMode(), StartScene::kModeBrokenSave);
    EXPECT_FALSE(m_layer->getStatusLabel()->isVisible());
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popupText(popups()[0]), "Broken save");

    ASSERT_TRUE(waitForReply());
    // The version check is sent all the same; its reply must change neither the mode nor the
    // popup.
    EXPECT_EQ(m_server.requestCount(), 1u);
    EXPECT_EQ(m_layer->getMode(), StartScene::kModeBrokenSave);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_FALSE(m_layer->getMenu()->isVisible());
    // The unreadable save is left for the player, not replaced by a default store.
    EXPECT_EQ(QbFunc::getStringForKey("QB_LINE_FIX"), shortText);

    pressPopupButton(popups()[0], 0);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(StartSceneTest, MissingSettingsTextIsABrokenSaveToo)
{
    activity();
    // The marker claims a save, but no settings text was stored with it. That must not pass for a
    // first run, which would write a default store over whatever the player had.
    QbFunc::setBoolForKey("QbFileXmlSaved_ZOLB", true);
    m_server.reply(kVersionPath, versionReply(240, 0, "Try", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(m_layer->getMode(), StartScene::kModeBrokenSave);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(QbFunc::getStringForKey("QB_LINE_FIX"), "");
    pressPopupButton(popups()[0], 0);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(StartSceneTest, KillAtAnyWriteOrSyncOfTheFirstStartLeavesNoSaveOrAWholeOne)
{
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    int kills = 0;
    // Round n kills the child at its n-th call. The loop ends at the first child that finishes,
    // which happens once killAt is beyond the calls of a whole start; 500 is just an upper bound.
    for (int killAt = 1; killAt < 500; ++killAt) {
        SCOPED_TRACE(killAt);
        // Each round begins with an empty folder, so the child really makes a first start and not
        // a second one on the remains of the round before.
        std::filesystem::remove_all(m_root / "data");
        std::filesystem::create_directories(m_root / "data");
        // The child runs a first start and dies at its killAt-th write or sync of the store's files.
        const pid_t pid = ::fork();
        if (pid == 0) {
            int calls = 0;
            // Set in the child after the fork, so the parent opens the store below without a hook.
            // SIGKILL cannot be caught, so no destructor or exit handler gets to tidy up the
            // files.
            platform::KeyStore::setFileCallHook([&](platform::KeyStore::FileCall) {
                if (++calls == killAt)
                    ::raise(SIGKILL);
                return true;
            });
            // The child must not return into the test runner it was forked from. _exit ends it
            // without running the exit handlers it shares with the parent.
            runStartScene();
            ::_exit(0);
        }
        int status = 0;
        // Waits for the child's end before the store is opened, so that the two do not use the
        // files at the same time.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);

        platform::KeyStore keys;
        ASSERT_TRUE(keys.open(storePath())) << keys.getLastError();
        // The marker decides what must be found. With it there must be a readable settings text
        // and the five flags; without it the store must not hold a single key. A marker written
        // ahead of the rest would fail in some round.
        const bool marker = keys.getBoolForKey("QbFileXmlSaved_ZOLB", false).value_or(false);
        if (marker) {
            // A text that is missing or cannot be decoded turns into an empty one, which
            // readSaveDataFromStringEnv refuses with -1, so the check fails as it should.
            const auto text = QbFunc::decodeForLocal(keys.getStringForKey("QB_LINE_FIX", "").value_or(""));
            QbEnv save;
            EXPECT_EQ(save.readSaveDataFromStringEnv(text.value_or("").c_str()), 0);
            for (const char* key : { "QbPlayMusic_ZOLB", "QbPlayEff_ZOLB", "QbTipsShowed_ZOLB",
                     "QbOnlineTipsShowed_ZOLB", "QbOnlineLittleHisShowed_ZOLB" })
                EXPECT_TRUE(keys.hasKey(key)) << key;
        } else {
            EXPECT_EQ(keys.getKeyCount(), 0);
        }
        // A normal exit means that killAt was beyond the last call, so the whole start was done
        // and the marker has to be there.
        if (WIFEXITED(status)) {
            EXPECT_TRUE(marker);
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
    }
    // Guards the test itself: if the hook no longer saw the store's calls, the first child would
    // finish and the loop would end having proved nothing.
    EXPECT_GE(kills, 8);
}

TEST_F(StartSceneTest, DamagedStoreIsKeptAsideAndTheBrokenSaveMessageEndsTheGame)
{
    storeSave("Lions", today());
    // Uninstalled first, so that the file is not changed beneath a store in use.
    activity().uninstall();
    std::string bytes = qbtest::readFile(storePath());
    ASSERT_GE(bytes.size(), 8192u);
    // The first 4096 bytes stay as they were and the next 4096 are overwritten. The pattern
    // depends on i alone and is the same in each run: i = 4097 gives 32444143 >> 3 = 4055517,
    // whose low byte is 221.
    for (std::size_t i = 4096; i < 8192; ++i)
        bytes[i] = static_cast<char>((i * 7919u) >> 3);
    std::filesystem::remove(storePath());
    std::ofstream(storePath(), std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // install reports the damage by returning false, yet leaves the activity usable enough for the
    // scene to start and tell the player.
    EXPECT_FALSE(activity().install());
    const std::string aside = activity().getKeyStore().getSetAsidePath();
    ASSERT_FALSE(aside.empty());

    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    EXPECT_EQ(m_layer->getMode(), StartScene::kModeBrokenSave);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popupText(popups()[0]), "Broken save");
    pressPopupButton(popups()[0], 0);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
    // The file set aside must equal the damaged one byte for byte, even after the scene has run
    // and ended the game.
    EXPECT_EQ(qbtest::readFile(aside), bytes);

    // The next start is a first start on a new store, the damaged file still beside it.
    EXPECT_TRUE(activity().install());
    EXPECT_EQ(QbFunc::readBoolForKey("QbFileXmlSaved_ZOLB"), false);
    EXPECT_TRUE(std::filesystem::exists(aside));
}

TEST_F(StartSceneTest, ReadOnlySaveIsPlayedAndThePlayerToldThatNothingIsKept)
{
    storeSave("Lions", today());
    activity().uninstall();
    const std::string before = qbtest::readFile(storePath());
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    // Root may write to a file of mode 0400, so the checks need a user without that right;
    // otherwise the store would be writable after all.
    EXPECT_TRUE(qbtest::passesUnprivileged(m_root, [&] {
        ::chmod(storePath().c_str(), 0400);
        // A store that can be read but not written still installs, unlike a damaged one.
        EXPECT_TRUE(activity().install());
        runStartScene();
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Lions");
        EXPECT_EQ(m_layer->getMode(), StartScene::kModeCannotSave);
        ASSERT_EQ(popups().size(), 1u);
        EXPECT_EQ(popupText(popups()[0]), "Nothing is kept");
        ASSERT_TRUE(waitForReply());
        pressPopupButton(popups()[0], 0);
        // Unlike the message of a broken save, this one leads on to the menu when closed.
        EXPECT_FALSE(platform::Director::getInstance()->isEnded());
        EXPECT_TRUE(menuOffered());
        EXPECT_EQ(caption(102), "Log\nin");
    }));
    EXPECT_EQ(qbtest::readFile(storePath()), before);
}

TEST_F(StartSceneTest, SaveInAFolderReachedThroughALinkIsPlayed)
{
    // A home folder reached through a link (/home -> /var/home), and the writable folder
    // named by a link to a folder holding a good store.
    storeSave("Lions", "20000101");
    activity().uninstall();
    std::filesystem::create_directories(m_root / "var");
    // After these steps data leads to home/data, and home leads to var, so the store is reached
    // through two links.
    std::filesystem::rename(m_root / "data", m_root / "var/data");
    std::filesystem::create_directory_symlink(m_root / "var", m_root / "home");
    std::filesystem::create_directory_symlink(m_root / "home/data", m_root / "data");
    ASSERT_TRUE(activity().install()) << activity().getKeyStore().getLastError();
    EXPECT_TRUE(activity().getKeyStore().isWritable());
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Lions");
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOffered());
}

TEST_F(StartSceneTest, NoServerLeadsToTheMenu)
{
    qbtest::RefusedPort refused;
    // Replaces the address that SetUp put in this row. It has to come before runStartScene, which
    // sends the request.
    setRow(366, refused.url("/"));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(menuOffered());
    EXPECT_EQ(caption(101), "Agree\nstart");
    EXPECT_EQ(m_layer->getUpdateText(), "");
    EXPECT_EQ(m_layer->getNoticeText(), "");
}

TEST_F(StartSceneTest, VersionCheckSendsTheWholeBody)
{
    platform::DesktopSettings device;
    device.channelNumber = 7;
    device.languageCode = 3;
    device.phoneInfo = "desk^phone";
    // Comes before storeSave, which already uses the activity, so that the save and the scene both
    // meet these device settings.
    installActivity(device);
    storeSave("Lions", today());
    // Larger than 32 bits can hold, so a number cut on its way into the body would show.
    QbFunc::G_S_lnMaxExp = 12345678901LL;
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());

    ASSERT_EQ(m_server.requestCount(), 1u);
    qbtest::RecordedRequest request = m_server.requests().front();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, kVersionPath);
    EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
    auto body = QbBase64::decode(request.body);
    ASSERT_TRUE(body.has_value());
    // No VIP level stored reads as -1; a "^" in a text would shift the fields after it.
    const std::string id = QbFunc::getGString(StringSlot::AccountId);
    // The id differs from run to run, so it is read from its slot and its length alone is fixed.
    EXPECT_EQ(id.size(), 20u);
    // 19 fields counted from 0: the channel number is field 0, the game's version field 6, the id
    // field 10, and name, e-mail and password are fields 12 to 14. The language code is field 15,
    // and the phone text comes last, without its "^".
    EXPECT_EQ(
        *body, "7^0^0^0^0^0^236^-1^0^0^" + id + "^12345678901^Lions^me@x.example^Ab12345678z^3^^^deskphone");
    EXPECT_EQ(platform::HttpClient::getInstance()->getTimeoutForConnect(), std::chrono::seconds(5));
    EXPECT_EQ(platform::HttpClient::getInstance()->getTimeoutForRead(), std::chrono::seconds(30));
}

TEST_F(StartSceneTest, NewSaveFillsPasswordAndEmailBeforeTheCheck)
{
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    ASSERT_EQ(m_server.requestCount(), 1u);
    auto body = QbBase64::decode(m_server.requests().front().body);
    ASSERT_TRUE(body.has_value());
    FieldList fields(*body, '^');
    ASSERT_EQ(fields.size(), 19u);
    // A new save has no army name yet, but the e-mail and a password of ten characters are already
    // filled in when the request goes out.
    EXPECT_EQ(fields.text(12), "");
    EXPECT_EQ(fields.text(13), QbFunc::getCommonEmail());
    EXPECT_EQ(fields.text(14).size(), 10u);
    // The account check saved them.
    QbEnv stored;
    // A new QbEnv reads the stored text, so this shows that the password sent is also the one
    // kept, and not just the one in memory.
    ASSERT_EQ(stored.readSaveData(), 0);
    EXPECT_EQ(stored.getStringForKey("ARMY_PASS"), fields.text(14));
}

TEST_F(StartSceneTest, ButtonsWithoutAnArmyOpenThePolicyOrQuit)
{
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    ASSERT_TRUE(TestDriver::pressNodeByTag(102));
    auto opened = activity().getRecordedCalls("openUrlQB");
    ASSERT_EQ(opened.size(), 1u);
    // Opening the policy leaves the scene and its menu as they were, so the next button can be
    // pressed at once.
    EXPECT_TRUE(menuOffered());
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
    ASSERT_TRUE(TestDriver::pressNodeByTag(103));
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(StartSceneTest, LoginButtonWithAnArmyOpensLoginMode)
{
    storeSave("Lions", today());
    m_server.reply(kVersionPath, versionReply(236, 0, "", ""));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    ASSERT_TRUE(TestDriver::pressNodeByTag(102));
    // 0 opens the login; pressing 101 on a first run sets 1 for registration.
    EXPECT_EQ(QbCreateArmy::m_LoginRegFlag, 0);
    TestDriver::stepFrames(1);
    EXPECT_TRUE(
        runningSceneHolds([](platform::Node* n) { return dynamic_cast<QbCreateArmy*>(n) != nullptr; }));
}

TEST_F(StartSceneTest, BackKeyAsksBeforeQuittingAndIsIgnoredUnderAPopup)
{
    m_server.reply(kVersionPath, versionReply(236, 0, "", "Notice!"));
    runStartScene();
    ASSERT_TRUE(waitForReply());
    ASSERT_EQ(popups().size(), 1u);
    // Under the start message the back key does nothing.
    TestDriver::pressBack();
    ASSERT_EQ(popups().size(), 1u);
    pressPopupButton(popups()[0], 0);
    // Gives the closed popup a frame to leave the layer's children, so that the next count sees
    // new popups alone.
    TestDriver::stepFrames(1);
    ASSERT_TRUE(popups().empty());

    TestDriver::pressBack();
    ASSERT_EQ(popups().size(), 1u);
    PopMsgLayer* question = popups()[0];
    EXPECT_EQ(popupText(question), "Quit now?");
    // A second press while the question is open must neither stack another question nor answer
    // this one.
    TestDriver::pressBack();
    EXPECT_EQ(popups().size(), 1u);
    // "No" (tag 0) once the question is typed out, and the menu works again.
    ASSERT_TRUE(stepUntil([&] { return question->getMenuButton()->getChildByTag(0)->isVisible(); }));
    pressPopupButton(question, 0);
    EXPECT_FALSE(m_layer->isPopupOpen());
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
    EXPECT_TRUE(menuOffered());
    TestDriver::stepFrames(1);

    TestDriver::pressBack();
    ASSERT_EQ(popups().size(), 1u);
    question = popups()[0];
    // The question's buttons show once its text is typed out, and pressPopupButton requires a
    // visible button. Tag 1 is "Yes" and ends the game.
    ASSERT_TRUE(stepUntil([&] { return question->getMenuButton()->getChildByTag(1)->isVisible(); }));
    pressPopupButton(question, 1);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
}

TEST_F(StartSceneTest, ReplyAfterTheScreenLeftTouchesNothing)
{
    storeSave("Lions", "19990101");
    // A required update is the strongest case: handled on a live screen it would add a popup and
    // set mode 12.
    m_server.holdReply(kVersionPath, versionReply(240, 1, "Get", ""));
    runStartScene();
    platform::Director::getInstance()->replaceScene(platform::Scene::create());
    // The new scene takes over on the next frame; until then the start scene would still be the
    // running one.
    TestDriver::stepFrames(1);
    ASSERT_EQ(findLayer(), nullptr);
    // Both counts are taken before the reply is let go, while the pending request still holds its
    // own reference to the layer.
    const unsigned heldByRequest = m_layer->getReferenceCount();
    const std::size_t children = m_layer->getChildrenCount();
    m_server.release(kVersionPath);
    ASSERT_TRUE(waitForReply());
    // The request held the layer until its reply was handled.
    EXPECT_LT(m_layer->getReferenceCount(), heldByRequest);
    EXPECT_EQ(m_layer->getChildrenCount(), children);
    EXPECT_EQ(m_layer->getMode(), 0);
    // The date of the last check stays too, so the next start still counts as the first of its
    // day.
    EXPECT_EQ(QbFunc::getStringForKey("QB_LASD"), "19990101");
}
