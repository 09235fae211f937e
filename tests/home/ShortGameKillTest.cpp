// A short game killed at each write and sync of the key store: whatever it showed as saved is whole after.
#include "HomeFixture.h"
#include "core/QbCreateArmy.h"
#include "core/QbEnv.h"
#include "core/QbSetSceneV2.h"
#include "core/StartScene.h"
#include "platform/KeyStore.h"
#include "platform/TestDriver.h"

#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Ten characters long on purpose: the check for a shown registration demands a password of size
// 10, and it also runs in rounds where the settings step has already replaced the first password.
constexpr const char* kNewPass = "B87654321c";

// What the child showed the player as saved, one word a line on the pipe.
enum class Shown { Registered, Synced, SettingsSaved };
// Child and parent both go through this function, the child to write a word and the parent to look
// it up, so the words must differ from each other and hold no newline.
const char* wordOf(Shown shown)
{
    switch (shown) {
    case Shown::Registered:
        return "registered";
    case Shown::Synced:
        return "synced";
    case Shown::SettingsSaved:
        return "settings";
    }
    return "?";
}

class ShortGameKillTest : public HomeFixture {
protected:
    void SetUp() override
    {
        HomeFixture::SetUp();
        // Rows 200, 196 and 449 carry a suffix after ".php", while the server replies below are
        // set for the paths without it.
        const std::pair<int, const char*> rows[] = { { 3, "Quit now?" }, { 50, "Save" }, { 51, "Back" },
            { 79, "Army %s password %s" }, { 113, "Enter" }, { 114, "Begin" }, { 161, "Connecting" },
            { 163, "Entering" }, { 200, "/qb/chk_ver_qb.php.end" }, { 196, "/qb/savepm.php.bak" },
            { 350, "Connecting" }, { 437, "New army" }, { 439, "Create" }, { 442, "Bad army name" },
            { 443, "Bad home name" }, { 449, "/qb/createarmy.php.bak" }, { 487, "No reply" },
            { 532, "Bad password" }, { 566, "Version %s" }, { 576, "English" }, { 678, "Broken save" },
            { 679, "http://127.0.0.1/policy" }, { 681, "Read^policy" }, { 682, "Agree^start" },
            { 683, "Quit" }, { 684, "Not kept" }, { 686, "Army %s not kept: %s" },
            { 688, "Password %s not kept" }, { 1108, "3-7" }, { 1109, "5" }, { 1116, "Sword-Bow" },
            { 1117, "Wall" } };
        for (const auto& [row, text] : rows)
            setRow(row, text);
        // Thirteen rows, each with its number, that number plus ten and a name: row 3 becomes
        // "3,13,name".
        std::string roles;
        for (int row = 0; row <= 12; ++row)
            roles += std::to_string(row) + "," + std::to_string(row + 10) + ",name\n";
        writeTable("dvqaqb002.pge", roles);
        writePicture("mg103.png", 640, 400);
        writePicture("sg001.png", 720, 480);
        writePicture("mg114.png", 560, 320);

        m_server.reply("/qb/chk_ver_qb.php", reply("236^0^^^x^y^share"));
        m_server.reply("/qb/createarmy.php", reply("0^Welcome^Wolves^3^1^100^2^3^4^5^6^7^8^9"));
        // The army's settings as the server keeps them.
        QbEnv server;
        // The same name as in the registration reply, so the parent's check of ARMY_NAME holds
        // whether the kill came before or after the sync.
        server.setStringForKey("ARMY_NAME", "Wolves");
        // Differs from the "Den" typed at registration. Finding "Castle" in the store therefore
        // proves that the sync's settings arrived there.
        server.setStringForKey("ARMY_HOMENAME", "Castle");
        m_server.reply(kSyncPath, reply(syncReply(22, { { 15, server.genSaveStringEnv() } })));
        m_server.reply("/qb/savepm.php", reply("0^ok"));
        // Each round starts with no store at all.
        activity().uninstall();
    }

    void TearDown() override
    {
        platform::KeyStore::setFileCallHook({});
        HomeFixture::TearDown();
    }

    // The child's game: a first start, a registration, the home scene's army sync and a new
    // password in the settings. Each step the player was shown as saved goes on the pipe;
    // a step that does not come ends the child with its number.
    [[noreturn]] void playShortGame(int report)
    {
        // Sends the word with a bare write, with no buffer in the process: once written it stays
        // readable in the pipe even if the next store call kills the child. A short write ends the
        // child with 20, a code no step uses.
        auto told = [report](Shown shown) {
            const std::string line = std::string(wordOf(shown)) + "\n";
            if (::write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
                ::_exit(20);
        };
        // Runs frames until the condition holds. On failure _exit ends the forked child at once,
        // without running the test framework's inherited exit work; the parent prints the code as
        // the step number.
        auto step = [](int code, const std::function<bool()>& condition) {
            if (!qbtest::stepUntil(condition))
                ::_exit(code);
        };
        activity().install();
        startWithFrames({ { "btn_hu_120-80.png", 120, 80 }, { "btn_hu_120-80p.png", 120, 80 },
            { "btn_hu_120-80d.png", 120, 80 }, { "popbackbig.png", 500, 300 }, { "popback.png", 400, 240 },
            { "btn_guajian_66_86.png", 66, 86 }, { "btn_guajian_p_66_86.png", 66, 86 },
            { "btn_jiaowen_64_32.png", 64, 32 }, { "btn_jiaowen_p_64_32.png", 64, 32 },
            { "button153-30.png", 153, 30 }, { "input156-38.png", 156, 38 }, { "backi2.png", 120, 34 },
            { "frame140_178.png", 140, 178 }, { "BtnToPre48.png", 48, 48 }, { "BtnToNext48.png", 48, 48 },
            { "registTitle_200_73.png", 200, 73 }, { "btntonext.png", 30, 30 }, { "backi1.png", 20, 20 },
            { "menubtn_48n.png", 48, 48 }, { "btn_foot.png", 40, 30 }, { "lubiao.png", 60, 40 } });
        QbFunc::setHomeNotice(nullptr);
        QbMyHome::registerHomeEntry();
        auto* director = platform::Director::getInstance();

        // The first start: the version check answers, then agree and start.
        director->runWithScene(StartScene::scene());
        step(1, [] { return platform::HttpClient::getInstance()->getPendingCount() == 0; });
        step(2, [] { return platform::TestDriver::pressNodeByTag(101); });

        QbCreateArmy* registration = nullptr;
        // The condition also stores what it finds, so after this step the pointer is set and the
        // lines below may use it.
        step(3, [&] {
            registration = runningLayer<QbCreateArmy>();
            return registration != nullptr;
        });
        platform::TestDriver::stepFrames(1);
        registration->getRegNameBox()->typeText("Wolf");
        registration->getRegHomeBox()->typeText("Den");
        if (!platform::TestDriver::pressNodeByTag(QbCreateArmy::kTagConfirm))
            ::_exit(4);
        // The password popup stands over the scene.
        platform::Node* registrationScene = registration->getParent();
        step(5, [&] { return popupIn(registrationScene) != nullptr; });
        // Told as soon as the popup is up and before it is closed. From here on a kill at any
        // later store call must leave the registration readable.
        told(Shown::Registered);
        screentest::pressPopupButton(popupIn(registrationScene), 0);

        // The home scene syncs at once after a registration; its popup says whether the
        // settings from the server were kept.
        step(6, [] { return home() != nullptr && !shownPopupText().empty(); });
        // If the popup says the settings were not kept, no word is sent and the parent does not
        // ask for "Castle". The round that runs to its end still needs all three words, so it
        // would fail there.
        if (shownPopupText().find("not kept") == std::string::npos)
            told(Shown::Synced);
        screentest::pressPopupButton(popupIn(home()), 0);

        home()->showSetting();
        QbSetSceneV2* settings = nullptr;
        step(7, [&] {
            for (platform::Node* child : home()->getChildren())
                if ((settings = dynamic_cast<QbSetSceneV2*>(child)) != nullptr)
                    return true;
            return false;
        });
        platform::TestDriver::stepSeconds(0.6f);
        settings->getPassBox()->setText(kNewPass);
        // A successful save takes the layer out of its parent. This reference keeps the object
        // alive, so that getParent() and the message label can still be read afterwards.
        platform::RefPtr<QbSetSceneV2> keep(settings);
        if (!platform::TestDriver::pressNodeByTag(QbSetSceneV2::kTagSave))
            ::_exit(8);
        // Two outcomes end the wait: the layer closed, or it stayed open with a message. Only
        // closing counts as saved.
        step(
            9, [&] { return keep->getParent() == nullptr || !keep->getMessageLabel()->getString().empty(); });
        if (keep->getParent() == nullptr)
            told(Shown::SettingsSaved);
        ::_exit(0);
    }

    // Looks at the direct children of the running scene only, and gives null while there is no
    // scene or no child of that type, so it can be polled during a scene change.
    template <class Layer> static Layer* runningLayer()
    {
        platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
        if (!scene)
            return nullptr;
        for (platform::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<Layer*>(child))
                return layer;
        return nullptr;
    }

    std::string storePath() const
    {
        return (m_root / "data" / platform::KeyStore::kDefaultFileName).string();
    }
};

} // namespace

// Round n kills the child at its n-th store call, then opens the store in the parent and compares
// it with the words received. If the whole game makes 40 calls, rounds 1 to 40 are kills and round
// 41 ends by itself and leaves the loop.
TEST_F(ShortGameKillTest, KillAtEveryWriteOrSyncKeepsWhatWasShownAsSavedWhole)
{
    // Kills in each part of the game: before anything was shown as saved, and after each step.
    std::map<std::string, int> killsAfter;
    int kills = 0;
    for (int killAt = 1;; ++killAt) {
        SCOPED_TRACE(killAt);
        ASSERT_LT(killAt, 1000) << "the game never ended by itself";
        // The previous child died in the middle of its work. Without a wipe the next one would
        // find its store and would not play a first start.
        std::filesystem::remove_all(m_root / "data");
        std::filesystem::create_directories(m_root / "data");
        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(pipeFds[0]);
            int calls = 0;
            platform::KeyStore::setFileCallHook([&](platform::KeyStore::FileCall) {
                // The hook's answer decides whether the call goes ahead, so the killing call
                // itself is not carried out. SIGKILL cannot be caught, so no destructor or later
                // write tidies the store.
                if (++calls == killAt)
                    ::raise(SIGKILL);
                return true;
            });
            // Never returns, which keeps the child out of the parent's checks below and keeps the
            // counter captured by the hook alive.
            playShortGame(pipeFds[1]);
        }
        ::close(pipeFds[1]);
        std::string said;
        char buffer[256];
        // The read ends only when no write end is open: the parent has closed its own, and the
        // child's goes when it dies. Words sent before the kill are still delivered.
        for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<std::size_t>(n));
        ::close(pipeFds[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        std::set<std::string> shown;
        // Takes only words closed by a newline: "registered\nsynced\n" is cut at 10 and 17 and
        // gives two entries.
        for (std::size_t at = 0, end; (end = said.find('\n', at)) != std::string::npos; at = end + 1)
            shown.insert(said.substr(at, end - at));
        auto wasShown = [&](Shown step) { return shown.count(wordOf(step)) == 1; };

        platform::KeyStore keys;
        ASSERT_TRUE(keys.open(storePath())) << keys.getLastError();
        ASSERT_TRUE(keys.checkIntegrity());
        // A missing flag and a failed read both count as not saved, which leads to the strict
        // branch where the store must hold no key.
        if (!keys.getBoolForKey("QbFileXmlSaved_ZOLB", false).value_or(false)) {
            // Killed within the first start, whose save is one commit: nothing of it.
            EXPECT_EQ(keys.getKeyCount(), 0);
            EXPECT_TRUE(shown.empty());
        } else {
            const auto text = QbFunc::decodeForLocal(keys.getStringForKey("QB_LINE_FIX", "").value_or(""));
            // A fresh object, because the parent's own settings in memory know nothing of what the
            // child saved.
            QbEnv save;
            ASSERT_EQ(save.readSaveDataFromStringEnv(text.value_or("").c_str()), 0);
            const std::string pass = save.getStringForKey("ARMY_PASS");
            // The checks go one way only: what was shown must be stored. A kill between a save and
            // its word may leave newer data than the words tell, and that is allowed.
            if (wasShown(Shown::Registered)) {
                EXPECT_EQ(save.getStringForKey("ARMY_NAME"), "Wolves");
                EXPECT_EQ(pass.size(), 10u) << pass;
            }
            if (wasShown(Shown::Synced)) {
                EXPECT_EQ(save.getStringForKey("ARMY_HOMENAME"), "Castle");
            }
            if (wasShown(Shown::SettingsSaved)) {
                EXPECT_EQ(pass, kNewPass);
            }
        }
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the game stopped at its step " << WEXITSTATUS(status);
            EXPECT_TRUE(
                wasShown(Shown::Registered) && wasShown(Shown::Synced) && wasShown(Shown::SettingsSaved))
                << said;
            break;
        }
        ASSERT_TRUE(WIFSIGNALED(status));
        ++kills;
        // A late kill counts for each word already shown, so one after the sync adds to both
        // "registered" and "synced".
        for (const std::string& step : shown)
            ++killsAfter[step];
    }
    // Guards against a test that proves nothing: if the hook were never called, round 1 would end
    // by itself with no kills at all.
    EXPECT_GE(kills, 20);
    // The settings word is left out because the child exits right after sending it, with no game
    // step left in which to be killed.
    for (Shown step : { Shown::Registered, Shown::Synced })
        EXPECT_GE(killsAfter[wordOf(step)], 3) << wordOf(step);
}
