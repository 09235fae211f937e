// Start-up: the launch's view, background and foreground, process end, and the core's one-time
// initialisation.
#include "CoreFixture.h"
#include "ScreenTestHelpers.h"
#include "core/AppDelegate.h"
#include "core/CsvUtil.h"
#include "core/QbEnv.h"
#include "platform/Scene.h"
#include "platform/Texture.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

class QbFuncStartup : public CoreFixture { };

TEST_F(QbFuncStartup, LanguageComesFromTheStoredSettingElseTheDevice)
{
    struct Case {
        int stored; // 0: never stored
        int device;
        int expected;
    };
    const Case cases[] = {
        { 0, 7, 2 },
        { 0, 1, 1 },
        { 0, 3, 3 },
        { 0, 0, 2 },
        { -4, 3, 3 },
        { 3, 1, 3 },
        { 1, 3, 1 },
        { 9, 1, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stored << " / " << c.device);
        platform::DesktopSettings settings;
        settings.languageCode = c.device;
        installActivity(settings);
        QbFunc::clearAllKey();
        if (c.stored != 0)
            QbFunc::setIntegerForKey("QB_LANGUAGE_CODE_SET", c.stored);
        EXPECT_EQ(QbFunc::getLanguageCodeFromSet(), c.expected);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::Language), c.expected);
    }
}

TEST_F(QbFuncStartup, SerialLosesBackquotesAndIsCutToTwentyBytes)
{
    struct Case {
        const char* serial;
        const char* expected;
    };
    const Case cases[] = {
        { "ab`cd`", "ab:cd:" },
        { "0123456789012345678901234", "01234567890123456789" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.serial);
        platform::DesktopSettings settings;
        settings.serialNumber = c.serial;
        installActivity(settings);
        QbFunc::getSerialNoFromMeta();
        EXPECT_EQ(QbFunc::getGString(StringSlot::Serial), c.expected);
    }
}

TEST_F(QbFuncStartup, StartUpFillsDeviceSlotsOnceOnly)
{
    platform::DesktopSettings settings;
    settings.channelNumber = 17;
    settings.phoneInfo = "phone X";
    installActivity(settings);
    QbFunc::setGInt(IntSlot::PickedEquipmentLevel, 9); // cleared by the start-up
    start(800, 480);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Channel), 17);
    EXPECT_EQ(QbFunc::getGString(StringSlot::PhoneInfo), "phone X");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::PickedEquipmentLevel), 0);
    EXPECT_EQ(QbFunc::getVisibleRect(), platform::Rect(0, 0, 800, 480));

    QbFunc::setGInt(IntSlot::Channel, 3);
    QbFunc::setGString(StringSlot::PhoneInfo, "changed");
    QbFunc::initStatic();
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Channel), 3);
    EXPECT_EQ(QbFunc::getGString(StringSlot::PhoneInfo), "changed");
}

TEST_F(QbFuncStartup, StartUpNamesTheTablesByTheLanguageItReadFirstAndResetsTheStore)
{
    platform::DesktopSettings settings;
    settings.languageCode = 3;
    installActivity(settings);
    shQbEvn.setStringForKey("ARMY_NAME", "before start");
    start();
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Language), 3);
    EXPECT_EQ(QbFunc::getEnvFileName(1), "dvqarqb001.pge");
    EXPECT_TRUE(QbFunc::getCsv()->hasFile("dvqarqb001.pge"));
    EXPECT_FALSE(QbFunc::getCsv()->hasFile("dvqafqb001.pge"));
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "");
}

// The one reset of the tests leaves no table store or picture of the test before; the next
// look-up starts the core up again and reloads the tables.
TEST_F(QbFuncStartup, ResetDropsTheTablesAndTheNewImageUntilTheNextStartUp)
{
    setRow(7, "seven");
    start();
    QbFunc::getNewImageQb(platform::Texture::create());
    ASSERT_NE(QbFunc::getCsv(), nullptr);
    resetGlobalState();
    EXPECT_EQ(QbFunc::getCsv(), nullptr);
    EXPECT_EQ(QbFunc::getEnvFileName(1), "");
    EXPECT_EQ(QbFunc::G_imgNewImage, nullptr);
    EXPECT_EQ(QbFunc::getDataEnv(7), "seven");
}

TEST_F(QbFuncStartup, LaunchWidensTheDesignAreaToTheScreen)
{
    struct Case {
        float frameWidth, frameHeight;
        float designWidth, designHeight;
        float visibleWidth, visibleHeight;
    };
    const Case cases[] = {
        { 1920, 1080, 853.33f, 568.89f, 853.33f, 480.0f },
        { 1024, 768, 810.0f, 540.0f, 720.0f, 540.0f },
        { 720, 480, 720.0f, 480.0f, 720.0f, 480.0f },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        auto* director = platform::Director::getInstance();
        director->reset();
        director->setView(platform::View::createWithFrameSize("sg001", c.frameWidth, c.frameHeight));
        director->setAnimationInterval(0.5f);
        AppDelegate app;
        AppDelegate::setExitHook([] {});
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        platform::View* view = director->getView();
        EXPECT_NEAR(view->getDesignResolutionSize().width, c.designWidth, 0.01f);
        EXPECT_NEAR(view->getDesignResolutionSize().height, c.designHeight, 0.01f);
        EXPECT_NEAR(director->getVisibleSize().width, c.visibleWidth, 0.01f);
        EXPECT_NEAR(director->getVisibleSize().height, c.visibleHeight, 0.01f);
        EXPECT_EQ(view->getResolutionPolicy(), platform::ResolutionPolicy::NoBorder);
        EXPECT_FLOAT_EQ(director->getAnimationInterval(), 1.0f / 60.0f);
        EXPECT_NE(director->getRunningScene(), nullptr);
    }
    AppDelegate::setExitHook(nullptr);
}

TEST_F(QbFuncStartup, LaunchMakesItsOwnViewWhenTheHostHasNone)
{
    AppDelegate app;
    AppDelegate::setExitHook([] {});
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(platform::Director::getInstance()->getView(), nullptr);
    EXPECT_EQ(platform::Director::getInstance()->getView()->getViewName(), "sg001");
    AppDelegate::setExitHook(nullptr);
}

TEST_F(QbFuncStartup, TwoLaunchesMakeAccountIdsWithDifferentSuffixes)
{
    // The same generator state before each launch, as on two fresh installs.
    std::string suffixes[2];
    AppDelegate::setExitHook([] {});
    for (std::string& suffix : suffixes) {
        platform::Director::getInstance()->reset();
        QbFunc::setGString(StringSlot::AccountId, "");
        std::srand(1);
        AppDelegate app;
        ASSERT_TRUE(app.applicationDidFinishLaunching());
        ASSERT_TRUE(qbtest::stepUntil([] { return !QbFunc::getGString(StringSlot::AccountId).empty(); }));
        const std::string id = QbFunc::getGString(StringSlot::AccountId);
        ASSERT_EQ(id.size(), 20u);
        suffix = id.substr(14);
    }
    EXPECT_NE(suffixes[0], suffixes[1]);
    AppDelegate::setExitHook(nullptr);
}

TEST_F(QbFuncStartup, BackgroundStandsTheFrameLoopStill)
{
    AppDelegate app;
    AppDelegate::setExitHook([] {});
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    auto* director = platform::Director::getInstance();
    app.applicationDidEnterBackground();
    EXPECT_FALSE(director->isAnimating());
    EXPECT_EQ(director->stepFrames(3), 0);
    app.applicationWillEnterForeground();
    EXPECT_TRUE(director->isAnimating());
    EXPECT_EQ(director->stepFrames(3), 3);
    AppDelegate::setExitHook(nullptr);
}

TEST_F(QbFuncStartup, ProcessEndRunsTheExitHookElseEmptiesTheCore)
{
    int hookRuns = 0;
    {
        AppDelegate app;
        AppDelegate::setExitHook([&hookRuns] { ++hookRuns; });
    }
    EXPECT_EQ(hookRuns, 1);
    AppDelegate::setExitHook(nullptr);

    start();
    QbFunc::setGString(StringSlot::OpponentId, "opponent");
    {
        AppDelegate app;
    }
    EXPECT_EQ(QbFunc::getGString(StringSlot::OpponentId), "");
    EXPECT_EQ(QbFunc::getCsv(), nullptr);
}
