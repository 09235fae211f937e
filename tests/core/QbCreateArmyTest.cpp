// The registration and login scene driven as a player does, against the test server.
#include "core/QbCreateArmy.h"

#include "HomeEntryStandIn.h"
#include "LoginFixture.h"
#include "core/StartScene.h"
#include "platform/Director.h"
#include "platform/EditBox.h"
#include "platform/KeyStore.h"

#include <cctype>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kConnecting = "Connecting...";
constexpr const char* kNoReply = "No reply from the server.";

class QbCreateArmyTest : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        setRow(449, "/qb/createarmy.php.bak");
        setRow(352, "/qb/login.php.bak");
        setRow(51, "Back");
        setRow(79, "Army %s password %s");
        setRow(81, "OK");
        setRow(163, "Entering...");
        setRow(224, kNoReply);
        setRow(350, kConnecting);
        setRow(437, "New army");
        setRow(538, "Log in");
        setRow(439, "Create");
        setRow(438, "Enter");
        setRow(447, "I have one");
        setRow(412, "New one");
        setRow(442, "Bad army name");
        setRow(443, "Bad home name");
        setRow(527, "No password");
        setRow(532, "Bad password");
        // The pack's own messages of an account the phone cannot keep: each breaks at its "^".
        setRow(684, sampleRow(684));
        setRow(686, sampleRow(686));
        setRow(74, "Forgot it? <b>Ask us</b>");
        setRow(1108, "3-7-12");
        setRow(1116, "Sword-Bow-Staff");
        setRow(1109, "5");
        setRow(1117, "Wall");
        // Role table: column 1 is the picture number of each role.
        std::string roles;
        for (int row = 0; row <= 12; ++row)
            roles += std::to_string(row) + "," + std::to_string(row + 10) + ",name\n";
        writeTable("dvqaqb002.pge", roles);
        writePicture("mg103.png", 640, 400);
        writePicture("sg001.png", 720, 480);
        startWithFrames(
            { { "button153-30.png", 153, 30 }, { "input156-38.png", 156, 38 }, { "backi2.png", 120, 34 },
                { "frame140_178.png", 140, 178 }, { "BtnToPre48.png", 48, 48 }, { "BtnToNext48.png", 48, 48 },
                { "registTitle_200_73.png", 200, 73 }, { "popbackbig.png", 500, 300 },
                { "btn_guajian_66_86.png", 66, 86 }, { "btn_guajian_p_66_86.png", 66, 86 },
                { "hd1303_01.png", 80, 80 }, { "hd2203_01.png", 80, 80 } });
        QbFunc::setGString(StringSlot::AccountId, "20240101120000000042");
        HomeEntryStandIn::install();
    }

    QbCreateArmy* open(int mode)
    {
        QbCreateArmy::m_LoginRegFlag = mode;
        platform::Scene* scene = QbCreateArmy::scene();
        platform::Director::getInstance()->runWithScene(scene);
        platform::TestDriver::stepFrames(1);
        // Held here too, so that checks after a scene change still reach it.
        m_layer = dynamic_cast<QbCreateArmy*>(scene->getChildren().front());
        return m_layer.get();
    }

    void TearDown() override
    {
        platform::KeyStore::setFileCallHook({});
        m_layer.reset();
        LoginFixture::TearDown();
    }

    static std::string statusOf(QbCreateArmy* layer) { return layer->getStatusLabel()->getString(); }
    static bool press(int tag) { return platform::TestDriver::pressNodeByTag(tag); }

    static bool startSceneRuns()
    {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (!scene)
            return false;
        for (platform::Node* child : scene->getChildren())
            if (dynamic_cast<StartScene*>(child))
                return true;
        return false;
    }

    // Waits for the reply to the request in flight: the request lets the layer go once
    // its handler ran.
    bool waitForReply(QbCreateArmy* layer)
    {
        const auto during = layer->getReferenceCount();
        return m_server.isRunning()
            && waitUntil([layer, during] { return layer->getReferenceCount() < during; });
    }

    platform::RefPtr<QbCreateArmy> m_layer;
};

bool looksGenerated(const std::string& password)
{
    if (password.size() != 10 || !std::isupper(static_cast<unsigned char>(password.front()))
        || !std::islower(static_cast<unsigned char>(password.back())))
        return false;
    for (std::size_t i = 1; i < 9; ++i)
        if (!std::isdigit(static_cast<unsigned char>(password[i])))
            return false;
    return true;
}

} // namespace

TEST_F(QbCreateArmyTest, RegistrationReplyFillsTheStoreAndOpensThePasswordPopup)
{
    m_server.reply("/qb/createarmy.php", reply("0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9"));
    HomeEntry::s_lastSyncSecond = 99;
    shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
    QbCreateArmy* layer = open(1);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(QbFunc::nSceneNumNow, 70);
    EXPECT_EQ(layer->getTitleLabel()->getString(), "New army");
    layer->getRegNameBox()->typeText("Wolf");
    layer->getRegHomeBox()->typeText("Den");
    ASSERT_TRUE(press(QbCreateArmy::kTagMainNext)); // main role 7
    ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));

    // While the request is out only the menu and the army-name box are disabled.
    EXPECT_EQ(statusOf(layer), kConnecting);
    EXPECT_FALSE(layer->getMenu()->isEnabled());
    EXPECT_FALSE(layer->getRegNameBox()->isEnabled());
    EXPECT_TRUE(layer->getRegHomeBox()->isEnabled());
    // The home name typed meanwhile is the one stored.
    layer->getRegHomeBox()->typeText("s");
    ASSERT_TRUE(waitForReply(layer));

    const std::string password = shQbEvn.getStringForKey("ARMY_PASS");
    EXPECT_TRUE(looksGenerated(password)) << password;
    EXPECT_EQ(onlyBody("/qb/createarmy.php"),
        "me@x.example^" + password + "^Wolf^7^20240101120000000042^236^0^0^1^7^5^Den^0^" + kSerial);

    // The army name of the reply, not the typed one; the home name the box holds now.
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Wolves");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_HOMENAME"), "Dens");
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_LV"), 3);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_VIPLV"), 1);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_P1"), 100);
    for (int i = 2; i <= 9; ++i)
        EXPECT_EQ(shQbEvn.getIntegerForKey(("ARMY_P" + std::to_string(i)).c_str()), i) << i;
    // The store was saved: a fresh read gives the same army.
    shQbEvn.initData();
    ASSERT_EQ(shQbEvn.readSaveData(), 0);
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), password);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::FootShown), 1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 2);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Entered), 1);
    EXPECT_EQ(HomeEntry::s_lastSyncSecond, 0u);
    EXPECT_EQ(statusOf(layer), "Welcome");

    // The popup tells the player both; its button enters the home scene 0.1 s later.
    PopMsgLayer* popup = popupIn(layer->getParent());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLabelContentText()->getString(), "Army Wolves password " + password);
    platform::TestDriver::stepSeconds(0.5f);
    pressPopupButton(popup, 0);
    EXPECT_EQ(statusOf(layer), "Entering...");
    EXPECT_FALSE(layer->getMenu()->isVisible());
    platform::TestDriver::stepFrames(3);
    EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 0);
    platform::TestDriver::stepSeconds(0.2f);
    EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 1);
}

TEST_F(QbCreateArmyTest, LoginStoresTheTypedAccountAndReturnsToTheStartScene)
{
    m_server.reply("/qb/login.php", reply("0^^12^2"));
    shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
    QbCreateArmy* layer = open(0);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getTitleLabel()->getString(), "Log in");
    layer->getLoginNameBox()->typeText("Wolf");
    layer->getLoginPassBox()->typeText("Secret 12");
    ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
    EXPECT_FALSE(layer->getLoginPassBox()->isEnabled());
    ASSERT_TRUE(waitForReply(layer));

    EXPECT_EQ(onlyBody("/qb/login.php"),
        std::string("me@x.example^Secret 12^Wolf^7^236^1^20240101120000000042^") + kSerial + "^e");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Wolf");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "Secret 12");
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_LV"), 12);
    EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_VIPLV"), 2);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::DayState), 1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 2);
    platform::TestDriver::stepFrames(2);
    EXPECT_TRUE(startSceneRuns());
    EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 0);
}

TEST_F(QbCreateArmyTest, FailedOrRefusedRepliesStoreNothingAndEnableTheScreenAgain)
{
    struct Case {
        int mode;
        const char* reply; // null: nothing listens at the address
        std::string status;
    };
    const Case cases[] = {
        { 1, nullptr, kNoReply },
        { 1, "0", kNoReply }, // one field
        { 1, "0^Welcome^Wolves^3", kNoReply }, // accepted, but too short to store
        { 1, "8100^Name taken", "Name taken" },
        { 1, "9136^Not now", "Not now" }, // no special codes here
        { 1, "5^Odd", "Odd" },
        { 0, nullptr, kNoReply },
        { 0, "0^ok^3", kNoReply },
        { 0, "8101^Wrong password", "Wrong password" },
    };
    qbtest::RefusedPort refused;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode ? "registration " : "login ") + (c.reply ? c.reply : "no server"));
        QbFunc::m_strDomain = c.reply ? m_server.url("") : refused.url("");
        if (c.reply) {
            m_server.reply("/qb/createarmy.php", reply(c.reply));
            m_server.reply("/qb/login.php", reply(c.reply));
        }
        QbCreateArmy* layer = open(c.mode);
        ASSERT_NE(layer, nullptr);
        platform::EditBox* name = c.mode ? layer->getRegNameBox() : layer->getLoginNameBox();
        name->setText("Wolf");
        (c.mode ? layer->getRegHomeBox() : layer->getLoginPassBox())->setText("Den2");
        ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
        ASSERT_TRUE(waitForReply(layer));
        EXPECT_EQ(statusOf(layer), c.status);
        EXPECT_TRUE(layer->getMenu()->isEnabled());
        EXPECT_TRUE(name->isEnabled());
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "");
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "");
        EXPECT_FALSE(startSceneRuns());
        EXPECT_EQ(popupIn(layer->getParent()), nullptr);
    }
}

TEST_F(QbCreateArmyTest, AcceptedExchangeThatCannotBeSavedSaysSoAndKeepsTheOldAccount)
{
    // The phone holds an account; then the disk is full.
    shQbEvn.setStringForKey("ARMY_NAME", "Old");
    shQbEvn.setStringForKey("ARMY_PASS", "OldPass1");
    ASSERT_EQ(shQbEvn.saveEnvData(), 1);
    bool diskFull = true;
    platform::KeyStore::setFileCallHook([&](platform::KeyStore::FileCall) { return !diskFull; });
    m_server.reply("/qb/login.php", reply("0^^12^2"));
    m_server.reply("/qb/createarmy.php", reply("0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9"));

    for (int mode : { 0, 1 }) {
        SCOPED_TRACE(mode ? "registration" : "login");
        QbCreateArmy* layer = open(mode);
        ASSERT_NE(layer, nullptr);
        (mode ? layer->getRegNameBox() : layer->getLoginNameBox())->setText("Wolf");
        (mode ? layer->getRegHomeBox() : layer->getLoginPassBox())->setText("Secret12");
        ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
        ASSERT_TRUE(waitForReply(layer));
        const std::string sent = mode ? onlyBody("/qb/createarmy.php") : "";
        const std::string sentPassword = sent.substr(sent.find('^') + 1, 10);

        // Told, still on the scene and able to try again; memory holds what is stored.
        EXPECT_EQ(statusOf(layer),
            mode ? "Army Wolves is registered but not kept here.\nNote its password " + sentPassword
                    + " to log in later."
                 : std::string(
                     "This phone could not keep the change.\nNothing was changed: please try again."));
        EXPECT_TRUE(layer->getMenu()->isEnabled());
        EXPECT_FALSE(startSceneRuns());
        EXPECT_EQ(popupIn(layer->getParent()), nullptr);
        EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 0);
        EXPECT_EQ(QbFunc::getGInt(IntSlot::BarMode), 0);
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Old");
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "OldPass1");
        EXPECT_EQ(shQbEvn.getIntegerForKey("ARMY_LV"), -1);
    }
    diskFull = false;
    QbEnv stored;
    ASSERT_EQ(stored.readSaveData(), 0);
    EXPECT_EQ(stored.getStringForKey("ARMY_NAME"), "Old");

    // With room again the same login goes through.
    ASSERT_TRUE(press(QbCreateArmy::kTagSwitch));
    m_layer->getLoginNameBox()->setText("Wolf");
    m_layer->getLoginPassBox()->setText("Secret12");
    ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
    ASSERT_TRUE(waitForReply(m_layer.get()));
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), "Wolf");
    platform::TestDriver::stepFrames(2);
    EXPECT_TRUE(startSceneRuns());
}

TEST_F(QbCreateArmyTest, SecondRegistrationAttemptSendsANewPassword)
{
    m_server.reply("/qb/createarmy.php", reply("8100^Name taken"));
    QbCreateArmy* layer = open(1);
    ASSERT_NE(layer, nullptr);
    layer->getRegNameBox()->setText("Wolf");
    layer->getRegHomeBox()->setText("Den");
    std::vector<std::string> passwords;
    for (int attempt = 0; attempt < 2; ++attempt) {
        ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
        ASSERT_TRUE(waitForReply(layer));
        auto requests = m_server.requests();
        ASSERT_EQ(requests.size(), static_cast<std::size_t>(attempt + 1));
        FieldList fields(QbBase64::decode(requests.back().body).value_or(""), '^');
        passwords.push_back(fields.text(1));
    }
    EXPECT_TRUE(looksGenerated(passwords[0]));
    EXPECT_TRUE(looksGenerated(passwords[1]));
    EXPECT_NE(passwords[0], passwords[1]);
}

TEST_F(QbCreateArmyTest, InputChecksOfEachMode)
{
    struct Case {
        int mode;
        const char* first; // army name
        const char* second; // home name or password
        int code;
        std::string status;
    };
    const Case cases[] = {
        { 1, "", "Den", 4, "Bad army name" },
        { 1, "Wo_lf", "Den", 4, "Bad army name" },
        { 1, "Wo-lf", "Den", 4, "Bad army name" },
        { 1, "Wolf", "D.n", 5, "Bad home name" },
        { 1, "Wolf", "D@n", 5, "Bad home name" },
        { 1, "Wolf", "", 5, "Bad home name" },
        { 1, "a,=~ b", "\xe7\x8b\xbc", 0, "" }, // comma, equals, tilde, space and non-ASCII pass
        { 0, "W.lf", "", 4, "Bad army name" }, // the name is reported before the password
        { 0, "Wolf", "", 3, "No password" },
        { 0, "Wolf", "a@b", 3, "Bad password" },
        { 0, "Wolf", "pass word", 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " / " + c.second);
        QbCreateArmy* layer = open(c.mode);
        ASSERT_NE(layer, nullptr);
        layer->getStatusLabel()->setString("old");
        (c.mode ? layer->getRegNameBox() : layer->getLoginNameBox())->setText(c.first);
        (c.mode ? layer->getRegHomeBox() : layer->getLoginPassBox())->setText(c.second);
        EXPECT_EQ(layer->chkInput(), c.code);
        EXPECT_EQ(statusOf(layer), c.status);
    }
    // A failed check sends nothing and leaves the screen usable.
    QbCreateArmy* layer = open(1);
    ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
    EXPECT_EQ(statusOf(layer), "Bad army name");
    EXPECT_TRUE(layer->getMenu()->isEnabled());
    EXPECT_TRUE(layer->getRegNameBox()->isEnabled());
    platform::TestDriver::stepFrames(5);
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(QbCreateArmyTest, RoleCarouselsWrapRound)
{
    QbCreateArmy* layer = open(1);
    ASSERT_NE(layer, nullptr);
    auto shown = [](int frameTag, int textTag, int portraitTag) {
        platform::Node* frame = platform::TestDriver::findByTag(frameTag);
        auto* text = dynamic_cast<platform::Label*>(frame->getChildByTag(textTag));
        auto* portrait = dynamic_cast<platform::Sprite*>(frame->getChildByTag(portraitTag));
        return (text ? text->getString() : "?") + " " + (portrait ? portrait->getPictureName() : "?");
    };
    auto main = [&] {
        return shown(QbCreateArmy::kTagMainFrame, QbCreateArmy::kTagMainText, QbCreateArmy::kTagMainPortrait);
    };
    auto def = [&] {
        return shown(QbCreateArmy::kTagDefFrame, QbCreateArmy::kTagDefText, QbCreateArmy::kTagDefPortrait);
    };
    // Role 3 has picture 13, role 12 picture 22; frames that are not cached show no picture.
    EXPECT_EQ(main(), "Sword hd1303_01.png");
    ASSERT_TRUE(press(QbCreateArmy::kTagMainPrev));
    EXPECT_EQ(layer->getMainRoleIndex(), 2);
    EXPECT_EQ(main(), "Staff hd2203_01.png");
    ASSERT_TRUE(press(QbCreateArmy::kTagMainNext));
    EXPECT_EQ(layer->getMainRoleIndex(), 0);
    // One choice: both arrows keep it.
    EXPECT_EQ(def(), "Wall ");
    ASSERT_TRUE(press(QbCreateArmy::kTagDefPrev));
    ASSERT_TRUE(press(QbCreateArmy::kTagDefNext));
    EXPECT_EQ(layer->getDefRoleIndex(), 0);
    EXPECT_EQ(platform::TestDriver::findAllByTag(QbCreateArmy::kTagMainPortrait).size(), 1u);
}

TEST_F(QbCreateArmyTest, SwitchingModeKeepsTheTextsAndClearsTheStatus)
{
    QbCreateArmy* layer = open(1);
    ASSERT_NE(layer, nullptr);
    // The name boxes take five characters, the password box fifty.
    EXPECT_EQ(layer->getRegNameBox()->typeText("Wolfpack"), 5u);
    ASSERT_TRUE(press(QbCreateArmy::kTagConfirm)); // home name empty
    EXPECT_EQ(statusOf(layer), "Bad home name");
    ASSERT_TRUE(press(QbCreateArmy::kTagSwitch));
    EXPECT_EQ(QbCreateArmy::m_LoginRegFlag, 0);
    EXPECT_EQ(statusOf(layer), "");
    EXPECT_EQ(layer->getTitleLabel()->getString(), "Log in");
    EXPECT_FALSE(layer->getRegNameBox()->isVisible());
    EXPECT_TRUE(layer->getLoginPassBox()->isVisible());
    EXPECT_EQ(layer->getLoginPassBox()->typeText(std::string(60, 'p')), 50u);
    ASSERT_TRUE(press(QbCreateArmy::kTagSwitch));
    EXPECT_EQ(QbCreateArmy::m_LoginRegFlag, 1);
    EXPECT_EQ(layer->getRegNameBox()->getText(), "Wolfp");
    EXPECT_TRUE(layer->getRegNameBox()->isVisible());
    EXPECT_FALSE(layer->getLoginNote()->isVisible());
}

TEST_F(QbCreateArmyTest, BackButtonReturnsToTheStartSceneOnce)
{
    QbCreateArmy* layer = open(1);
    ASSERT_NE(layer, nullptr);
    ASSERT_TRUE(press(QbCreateArmy::kTagBack));
    EXPECT_TRUE(layer->isLeaving());
    EXPECT_EQ(QbFunc::nSceneNumNow, 10); // a start scene was made
    // A second press before it takes over makes no other one.
    QbFunc::nSceneNumNow = 70;
    platform::TestDriver::pressBack();
    layer->keyBackClicked();
    EXPECT_EQ(QbFunc::nSceneNumNow, 70);
    platform::TestDriver::stepFrames(1);
    EXPECT_TRUE(startSceneRuns());
}

TEST_F(QbCreateArmyTest, ReplyAfterLeavingTouchesNoNodeButKeepsACreatedArmy)
{
    // Login first: the start scene reached by the back key reads the saved store.
    for (int mode : { 0, 1 }) {
        SCOPED_TRACE(mode ? "registration" : "login");
        shQbEvn.initData();
        m_server.holdReply("/qb/createarmy.php", reply("0^Welcome^Wolves^3^1^1^2^3^4^5^6^7^8^9"));
        m_server.holdReply("/qb/login.php", reply("0^^12^2"));
        platform::RefPtr<QbCreateArmy> layer(open(mode));
        ASSERT_NE(layer.get(), nullptr);
        (mode ? layer->getRegNameBox() : layer->getLoginNameBox())->setText("Wolf");
        (mode ? layer->getRegHomeBox() : layer->getLoginPassBox())->setText("Den2");
        ASSERT_TRUE(press(QbCreateArmy::kTagConfirm));
        platform::TestDriver::pressBack();
        platform::TestDriver::stepFrames(2);
        ASSERT_TRUE(startSceneRuns());
        // The reply exists only now that the screen has gone.
        m_server.release("/qb/createarmy.php");
        m_server.release("/qb/login.php");
        // Only this test holds the layer (twice) once the request has let it go.
        ASSERT_TRUE(waitUntil([&] { return layer->getReferenceCount() == 2; }));
        EXPECT_EQ(layer->getStatusLabel()->getString(), kConnecting);
        EXPECT_EQ(popupIn(layer->getParent()), nullptr);
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_NAME"), mode ? "Wolves" : "");
        EXPECT_TRUE(startSceneRuns());
        EXPECT_EQ(HomeEntryStandIn::getEnteredCount(), 0);
    }
}
