// The settings popup over a stand-in opener, against the test server.
#include "core/QbSetSceneV2.h"

#include "LoginFixture.h"
#include "platform/Director.h"
#include "platform/KeyStore.h"
#include "platform/Layer.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

constexpr const char* kOldPass = "A12345678b";
constexpr const char* kNotKept
    = "This phone could not keep the change.\nNothing was changed: please try again.";

class QbSetSceneV2Test : public LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        setRow(196, "/qb/savepm.php.bak");
        setRow(50, "Save");
        setRow(51, "Cancel");
        setRow(81, "OK");
        setRow(152, "Log in again");
        setRow(1275, "Signed in elsewhere");
        setRow(487, "No reply.");
        setRow(524, "Bad e-mail");
        setRow(532, "Bad password");
        setRow(576, "English");
        setRow(577, "French");
        setRow(578, "Russian");
        setRow(579, "Restart for English");
        setRow(580, "Restart for French");
        setRow(581, "Restart for Russian");
        // The pack's own title, language caption and messages of a change the phone cannot
        // keep, in the pack's dialog box: each message must break at its "^" and stay above
        // the language row.
        for (int row : { 117, 574, 684, 688, 689 })
            setRow(row, sampleRow(row));
        writePicture("mg114.png", 520, 320);
        startWithFrames({ { "btn_jiaowen_64_32.png", 64, 32 }, { "btntonext.png", 30, 30 },
            { "backi1.png", 20, 20 }, { "popbackbig.png", 500, 300 }, { "btn_guajian_66_86.png", 66, 86 },
            { "btn_guajian_p_66_86.png", 66, 86 } });
        shQbEvn.setStringForKey("ARMY_EMAIL", "me@x.example");
        shQbEvn.setStringForKey("ARMY_PASS", kOldPass);
        shQbEvn.setStringForKey("ARMY_NAME", "Wolves");
        shQbEvn.setStringForKey("AM_HPEMAIL", "old@x.example");
        QbFunc::setGString(StringSlot::AccountId, "20240101120000000042");
        QbFunc::G_nFmMode = 1;

        m_scene = platform::Scene::create();
        m_opener = platform::Layer::create();
        m_scene->addChild(m_opener.get(), 1);
        platform::Director::getInstance()->runWithScene(m_scene.get());
        m_dialog = QbSetSceneV2::create();
        m_dialog->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
        m_opener->addChild(m_dialog.get(), 10);
        platform::TestDriver::stepSeconds(0.6f); // the entry scale is done
    }

    void TearDown() override
    {
        platform::KeyStore::setFileCallHook({});
        m_dialog.reset();
        m_opener.reset();
        m_scene.reset();
        LoginFixture::TearDown();
    }

    // The message label, as wide as the box leaves it, ends above the language row's caption.
    void expectAboveTheLanguageRow() const
    {
        const platform::Label* label = m_dialog->getMessageLabel();
        const platform::Label* caption = nullptr;
        for (const platform::Node* child : m_dialog->getChildren())
            if (const auto* text = dynamic_cast<const platform::Label*>(child);
                text && text->getString() == "Locale")
                caption = text;
        ASSERT_NE(caption, nullptr);
        const float bottom = label->getPositionY() - label->getContentSize().height;
        const float captionTop = caption->getPositionY() + caption->getContentSize().height / 2;
        EXPECT_GT(bottom, captionTop) << label->getString();
    }

    static bool press(int tag) { return platform::TestDriver::pressNodeByTag(tag); }
    std::string message() const { return m_dialog->getMessageLabel()->getString(); }
    bool removed() const { return m_dialog->getParent() == nullptr; }

    platform::RefPtr<platform::Scene> m_scene;
    platform::RefPtr<platform::Layer> m_opener;
    platform::RefPtr<QbSetSceneV2> m_dialog;
    std::vector<int> m_tags;
};

} // namespace

TEST_F(QbSetSceneV2Test, NewEmailIsStoredOnlyAfterTheServerAcceptsIt)
{
    m_server.holdReply("/qb/savepm.php", reply("0^ok"));
    EXPECT_EQ(m_dialog->getPassBox()->getText(), kOldPass); // shown in the clear
    m_dialog->getEmailBox()->setText("new@x.example");
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    EXPECT_FALSE(m_dialog->isInputEnabled());
    EXPECT_FALSE(m_dialog->getEmailBox()->isEnabled());
    // The request has arrived, but its reply is held.
    ASSERT_TRUE(waitUntil([&] { return m_server.requestCount() == 1; }));
    EXPECT_EQ(shQbEvn.getStringForKey("AM_HPEMAIL"), "old@x.example");
    m_server.release("/qb/savepm.php");
    ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));

    EXPECT_EQ(onlyBody("/qb/savepm.php"),
        std::string("me@x.example^") + kOldPass + "^Wolves^7^236^1^20240101120000000042^SN-42^" + kOldPass
            + "^new@x.example^1^1^e");
    EXPECT_EQ(m_tags, std::vector<int> { QbSetSceneV2::kResultSaved });
    EXPECT_TRUE(removed());
    EXPECT_EQ(shQbEvn.getStringForKey("AM_HPEMAIL"), "new@x.example");
    shQbEvn.initData();
    ASSERT_EQ(shQbEvn.readSaveData(), 0);
    EXPECT_EQ(shQbEvn.getStringForKey("AM_HPEMAIL"), "new@x.example");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), kOldPass);
}

TEST_F(QbSetSceneV2Test, LostLoginWithoutAHomeSceneShowsTheNoticeThatEndsTheGame)
{
    QbFunc::setHomeNotice(nullptr);
    const struct {
        const char* reply;
        const char* notice;
    } cases[] = { { "8055^x", "Signed in elsewhere" }, { "9136^x", "Log in again" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        m_server.reply("/qb/savepm.php", reply(c.reply));
        m_dialog->setInputable(true);
        m_dialog->getEmailBox()->setText("new@x.example");
        ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
        ASSERT_TRUE(waitUntil([&] { return screentest::popupIn(m_scene.get()) != nullptr; }));
        PopMsgLayer* notice = screentest::popupIn(m_scene.get());
        ASSERT_FALSE(notice->getMsgList().empty());
        EXPECT_EQ(notice->getMsgList().front()->getRawText(), c.notice);
        EXPECT_FALSE(m_dialog->isInputEnabled());
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), kOldPass);
        if (&c == &cases[0]) {
            notice->removeFromParent();
            continue;
        }
        screentest::pressPopupButton(notice, 0);
        EXPECT_TRUE(platform::Director::getInstance()->isEnded());
    }
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(QbSetSceneV2Test, FailedSaveStoresNothing)
{
    struct Case {
        const char* reply; // null: nothing listens at the address
        std::string message;
        bool inputsBack;
        std::vector<int> relogin;
    };
    const Case cases[] = {
        { nullptr, "No reply.", true, {} },
        { "0", "No reply.", true, {} }, // one field
        { "8100^Nope", "Nope", true, {} },
        { "9133^Sync first", "Sync first", true, {} }, // like any other failure here
        { "5^Odd", "Odd", true, {} },
        { "8055^Gone", "", false, { 8055 } },
    };
    qbtest::RefusedPort refused;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply ? c.reply : "no server");
        m_notice.relogin.clear();
        QbFunc::m_strDomain = c.reply ? m_server.url("") : refused.url("");
        if (c.reply)
            m_server.reply("/qb/savepm.php", reply(c.reply));
        m_dialog->getPassBox()->setText("B87654321c");
        m_dialog->getEmailBox()->setText("new@x.example");
        ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
        ASSERT_TRUE(waitUntil([&] { return !message().empty() || !m_notice.relogin.empty(); }));
        EXPECT_EQ(message(), c.message);
        EXPECT_EQ(m_dialog->isInputEnabled(), c.inputsBack);
        EXPECT_EQ(m_dialog->getPassBox()->isEnabled(), c.inputsBack);
        EXPECT_EQ(m_notice.relogin, c.relogin);
        EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), kOldPass);
        EXPECT_EQ(shQbEvn.getStringForKey("AM_HPEMAIL"), "old@x.example");
        EXPECT_TRUE(m_tags.empty());
        EXPECT_FALSE(removed());
        m_dialog->setInputable(true);
        m_dialog->getMessageLabel()->setString({});
    }
}

TEST_F(QbSetSceneV2Test, InputChecksBeforeSending)
{
    struct Case {
        const char* pass;
        const char* email;
        std::string message; // empty: the request goes out
    };
    const Case cases[] = {
        { "B8765432", "", "" }, // 8 characters and an empty e-mail
        { "B876543", "", "Bad password" }, // 7
        { "B87654321cd", "", "Bad password" }, // 11, set from code
        { "B8765-432", "", "Bad password" }, // the login check refuses these four
        { "B8765.432", "", "Bad password" },
        { "B8765@432", "", "Bad password" },
        { "B8765_432", "", "Bad password" },
        { "B8,=~5432", "", "" }, // and accepts these
        { "B8765 432", "", "Bad password" },
        { kOldPass, "a b@x.example", "Bad e-mail" },
        { kOldPass, "abcdefghij@klmnopqrst.uvwxyz1234", "Bad e-mail" }, // 32
        { kOldPass, "x_y-z@a.example", "" },
    };
    m_server.reply("/qb/savepm.php", reply("8100^later"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pass) + " " + c.email);
        m_dialog->getPassBox()->setText(c.pass);
        m_dialog->getEmailBox()->setText(c.email);
        m_dialog->getMessageLabel()->setString("old");
        m_dialog->saveSetting();
        EXPECT_EQ(message(), c.message);
        // A refused text leaves the dialog usable; a sent one waits for its reply.
        EXPECT_EQ(m_dialog->isInputEnabled(), !c.message.empty());
        if (c.message.empty()) {
            ASSERT_TRUE(waitUntil([&] { return m_dialog->isInputEnabled(); }));
        }
    }
}

TEST_F(QbSetSceneV2Test, NothingChangedClosesWithoutARequest)
{
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    EXPECT_EQ(m_tags, std::vector<int> { QbSetSceneV2::kResultClosed });
    EXPECT_TRUE(removed());
    platform::TestDriver::stepFrames(5);
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(QbSetSceneV2Test, CancelAndBackKeyCloseWithTag9)
{
    ASSERT_TRUE(press(QbSetSceneV2::kTagCancel));
    EXPECT_EQ(m_tags, std::vector<int> { QbSetSceneV2::kResultClosed });
    EXPECT_TRUE(removed());

    m_tags.clear();
    m_dialog = QbSetSceneV2::create();
    m_dialog->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
    m_opener->addChild(m_dialog.get(), 10);
    platform::TestDriver::stepFrames(1);
    platform::TestDriver::pressBack();
    EXPECT_EQ(m_tags, std::vector<int> { QbSetSceneV2::kResultClosed });
    EXPECT_TRUE(removed());
}

TEST_F(QbSetSceneV2Test, LanguageChangeStoresTheLanguageAndEndsTheGame)
{
    EXPECT_EQ(m_dialog->getLanguageLabel()->getString(), "English");
    ASSERT_TRUE(press(QbSetSceneV2::kTagLanguage));
    ASSERT_TRUE(press(QbSetSceneV2::kTagLanguage));
    ASSERT_TRUE(press(QbSetSceneV2::kTagLanguage));
    ASSERT_TRUE(press(QbSetSceneV2::kTagLanguage));
    EXPECT_EQ(m_dialog->getChosenLanguage(), 2); // 1, 2, 3, back to 1, 2
    EXPECT_EQ(m_dialog->getLanguageLabel()->getString(), "French");
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));

    EXPECT_EQ(QbFunc::getGInt(IntSlot::Language), 2);
    EXPECT_EQ(QbFunc::getIntegerForKey("QB_LANGUAGE_CODE_SET"), 2);
    EXPECT_TRUE(m_dialog->isRestartPending());
    PopMsgLayer* notice = popupIn(m_dialog.get());
    ASSERT_NE(notice, nullptr);
    platform::TestDriver::stepSeconds(0.6f);
    EXPECT_EQ(notice->getLabelContentText()->getString(), "Restart for French");
    // The back key waits for the game to end.
    platform::TestDriver::pressBack();
    EXPECT_FALSE(removed());
    EXPECT_TRUE(m_tags.empty());
    EXPECT_FALSE(platform::Director::getInstance()->isEnded());
    pressPopupButton(notice, 0);
    EXPECT_TRUE(platform::Director::getInstance()->isEnded());
    EXPECT_FALSE(m_dialog->isRestartPending());
    EXPECT_EQ(m_server.requestCount(), 0u);
}

TEST_F(QbSetSceneV2Test, PasswordAndLanguageTogetherChangeTheLanguageOnlyAfterTheServerAccepts)
{
    m_server.reply("/qb/savepm.php", reply("0^ok"));
    ASSERT_TRUE(press(QbSetSceneV2::kTagLanguage)); // 1 -> 2
    m_dialog->getPassBox()->setText("B87654321c");
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Language), 1);
    EXPECT_EQ(popupIn(m_dialog.get()), nullptr);
    ASSERT_TRUE(waitUntil([&] { return m_dialog->isRestartPending(); }));

    FieldList body(onlyBody("/qb/savepm.php"), '^');
    EXPECT_EQ(body.text(1), kOldPass); // the password in force until now
    EXPECT_EQ(body.text(5), "1");
    EXPECT_EQ(body.text(8), "B87654321c");
    EXPECT_EQ(body.text(10), "2");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "B87654321c");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Language), 2);
    EXPECT_NE(popupIn(m_dialog.get()), nullptr);
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(QbSetSceneV2Test, AcceptedPasswordThatCannotBeKeptIsShownAndSentForTheRestOfTheRun)
{
    ASSERT_EQ(shQbEvn.saveEnvData(), 1);
    platform::KeyStore::setFileCallHook([](platform::KeyStore::FileCall) { return false; });
    m_server.reply("/qb/savepm.php", reply("0^ok"));
    // The server takes the new password, the full disk does not: the player is given it to note.
    m_dialog->getPassBox()->setText("B87654321c");
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    ASSERT_TRUE(waitUntil([&] { return !message().empty(); }));
    EXPECT_EQ(message(), "New password B87654321c is on the server\nbut not on this phone: note it.");
    expectAboveTheLanguageRow();
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "B87654321c");
    EXPECT_TRUE(m_dialog->isInputEnabled());
    EXPECT_TRUE(m_tags.empty());

    // The next request of the run sends the password the server has. A new e-mail alone that
    // cannot be kept goes back to the stored one, as nothing else depends on it, and the player
    // is told that the server has it all the same.
    m_dialog->getMessageLabel()->setString({});
    m_dialog->getEmailBox()->setText("a.longer.address@mail.example");
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    ASSERT_TRUE(waitUntil([&] { return !message().empty(); }));
    const std::vector<std::string> sent = bodies("/qb/savepm.php");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(FieldList(sent[1], '^').text(1), "B87654321c");
    EXPECT_EQ(FieldList(sent[1], '^').text(9), "a.longer.address@mail.example");
    EXPECT_EQ(message(), "New e-mail a.longer.address@mail.example\nis on the server but not on this phone.");
    expectAboveTheLanguageRow();
    EXPECT_EQ(shQbEvn.getStringForKey("AM_HPEMAIL"), "old@x.example");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "B87654321c");

    // A new language cannot be kept either: no notice promises it.
    m_dialog->getEmailBox()->setText("old@x.example");
    m_dialog->getMessageLabel()->setString({});
    ASSERT_TRUE(press(QbSetSceneV2::kTagLanguage));
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    EXPECT_EQ(message(), kNotKept);
    EXPECT_FALSE(m_dialog->isRestartPending());
    EXPECT_EQ(popupIn(m_dialog.get()), nullptr);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::Language), 1);
    EXPECT_TRUE(m_dialog->isInputEnabled());
    EXPECT_TRUE(m_tags.empty());

    // The next start finds the old password stored.
    platform::KeyStore::setFileCallHook({});
    QbEnv stored;
    ASSERT_EQ(stored.readSaveData(), 0);
    EXPECT_EQ(stored.getStringForKey("ARMY_PASS"), kOldPass);
    EXPECT_EQ(QbFunc::getIntegerForKey("QB_LANGUAGE_CODE_SET"), 0);
}

TEST_F(QbSetSceneV2Test, AcceptedReplyAfterTheDialogWasRemovedStillStoresThePassword)
{
    m_server.holdReply("/qb/savepm.php", reply("0^ok"));
    m_dialog->getPassBox()->setText("B87654321c");
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    m_dialog->removeFromParent();
    m_server.release("/qb/savepm.php");
    ASSERT_TRUE(waitUntil([&] { return m_dialog->getReferenceCount() == 1; }));
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "B87654321c");
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(QbSetSceneV2Test, AFullPasswordBoxTakesANewPasswordOnceThePlayerDeletesTheOld)
{
    m_server.reply("/qb/savepm.php", reply("0^ok"));
    platform::EditBox* box = m_dialog->getPassBox();
    // It opens holding the 10-character password, its limit: nothing typed goes in.
    platform::TestDriver::tap(box->getWorldCenter());
    ASSERT_TRUE(box->isEditing());
    EXPECT_EQ(box->typeText("N"), 0u);
    EXPECT_EQ(box->deleteBackward(10), 10u);
    EXPECT_EQ(box->typeText("NewPass12"), 9u);
    EXPECT_TRUE(box->pressReturn());
    ASSERT_TRUE(press(QbSetSceneV2::kTagSave));
    ASSERT_TRUE(waitUntil([&] { return !m_tags.empty(); }));
    const std::vector<std::string> sent = bodies("/qb/savepm.php");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(FieldList(sent[0], '^').text(8), "NewPass12");
    EXPECT_EQ(shQbEvn.getStringForKey("ARMY_PASS"), "NewPass12");
}
