// The desktop activity: its method table on the bridge, stored keys, recorded calls, opener, SendInfo.
#include "platform/DesktopActivity.h"

#include "TempFolder.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/JniBridge.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using platform::DesktopActivity;
using platform::DesktopSettings;
using platform::JniBridge;
using platform::JniValue;
using platform::kJavaActivityClass;

// Calls the activity's methods through the JNI bridge, with names and signatures spelled out, and
// checks the answers, stored keys, recorded calls and opener launches. A test sets up the settings
// and the writable path first, then installs an activity, which registers its handlers on the
// bridge. Stored keys go to a file in the writable folder, while text for the game is queued and
// delivered when the director steps a frame. Bridge, file paths and director are shared by the
// process, so the fixture resets them around each test.
class DesktopActivityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drops handlers left by earlier tests, which would otherwise answer the calls made here.
        JniBridge::getInstance()->clear();
        platform::FileUtils::getInstance()->setWritablePath(m_folder / "writable");
    }
    void TearDown() override
    {
        JniBridge::getInstance()->clear();
        platform::FileUtils::getInstance()->setWritablePath("");
        platform::Director::getInstance()->reset();
    }
    static JniBridge* bridge() { return JniBridge::getInstance(); }

    // An opener that writes its argument count and the address it read to a file.
    std::string makeOpener() const
    {
        // In the script, an empty IFS keeps blanks at the ends of the line and -r keeps
        // backslashes, so the address is written exactly as it was read. The file holds the
        // argument count, a line break and the address without a final line break. The script must
        // be executable to be started as a program.
        std::string script = m_folder / "opener.sh";
        m_folder.put("opener.sh",
            "#!/bin/sh\nIFS= read -r address\nprintf '%s\\n%s' \"$#\" \"$address\" > '"
                + (m_folder / "opened.txt") + "'\n");
        ::chmod(script.c_str(), 0700);
        return script;
    }

    qbtest::TempFolder m_folder;
};

TEST_F(DesktopActivityTest, InstallRegistersTheWholeMethodTableAndUninstallRemovesIt)
{
    // The signatures themselves are checked by the calls in the tests below, which spell
    // them as the game does.
    const auto& table = DesktopActivity::getMethodTable();
    DesktopActivity activity;
    ASSERT_TRUE(activity.install());
    // Going through the table itself means that a method added to it later is checked too.
    for (const auto& method : table)
        EXPECT_TRUE(bridge()->hasStaticMethod(kJavaActivityClass, method.name, method.signature))
            << method.name;

    activity.uninstall();
    for (const auto& method : table)
        EXPECT_FALSE(bridge()->hasStaticMethod(kJavaActivityClass, method.name, method.signature))
            << method.name;
}

TEST_F(DesktopActivityTest, DeviceValuesComeFromTheHostSettings)
{
    DesktopSettings settings;
    settings.channelNumber = 31;
    settings.languageCode = 3;
    settings.phoneInfo = "test phone";
    settings.serialNumber = "SER`IAL";
    settings.storeFlag = 0;
    DesktopActivity activity(settings);
    activity.install();
    // The bridge answers with an optional, so comparing with a plain value also fails when there
    // was no answer at all.
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "getChaNo", "()I"), 31);
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "getLanguageCode", "()I"), 3);
    EXPECT_EQ(bridge()->callStaticStringMethod(kJavaActivityClass, "getPhoneInfo", "()Ljava/lang/String;"),
        "test phone");
    EXPECT_EQ(bridge()->callStaticStringMethod(kJavaActivityClass, "getSerialNo", "()Ljava/lang/String;"),
        "SER`IAL");
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "getGooglePlayFlag", "()I"), 0);
}

TEST_F(DesktopActivityTest, StoredValuesSurviveARestartInANewProcessAndClearAllRemovesThem)
{
    {
        // The block ends this activity before the fork, so the later readers cannot get the values
        // from its object.
        DesktopActivity activity;
        ASSERT_TRUE(activity.install());
        EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "setStringForKeyQB",
                      "(Ljava/lang/String;Ljava/lang/String;)I", "QB_LINE_FIX", "save"),
            1);
        EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "setBoolForKeyQB",
                      "(Ljava/lang/String;Z)I", "QbPlayMusic_ZOLB", true),
            1);
        EXPECT_EQ(bridge()->callStaticIntMethod(
                      kJavaActivityClass, "setDoubleForKeyQB", "(Ljava/lang/String;D)I", "D", 2.5),
            1);
    }
    struct stat info { };
    ASSERT_EQ(::stat((m_folder / "writable/qb_keys.sqlite").c_str(), &info), 0);
    // The mask removes the file type bits; what is left must be read and write for the owner only.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A new process with a new activity reads what the first one stored.
    pid_t pid = ::fork();
    // The child reports through its exit code, because a failed expectation in it would not reach
    // the parent's results. It leaves with _exit; returning would run the rest of the test and the
    // fixture's cleanup a second time, on a folder the parent still uses.
    if (pid == 0) {
        DesktopActivity activity;
        bool ok = activity.install()
            && bridge()->callStaticStringMethod(kJavaActivityClass, "getStringForKeyQB",
                   "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", "QB_LINE_FIX", "")
                == "save"
            && bridge()->callStaticBoolMethod(
                   kJavaActivityClass, "getBoolForKeyQB", "(Ljava/lang/String;Z)Z", "QbPlayMusic_ZOLB", false)
                == true
            && bridge()->callStaticDoubleMethod(
                   kJavaActivityClass, "getDoubleForKeyQB", "(Ljava/lang/String;D)D", "D", 0.0)
                == 2.5;
        ::_exit(ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // WEXITSTATUS has a meaning only after a normal exit, so a child killed by a signal must stop
    // the test here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    DesktopActivity activity;
    ASSERT_TRUE(activity.install());
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "clearAllKeyQB", "()I"), 1);
    // The passed default comes back, which shows that the key is gone and not merely empty.
    EXPECT_EQ(bridge()->callStaticStringMethod(kJavaActivityClass, "getStringForKeyQB",
                  "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", "QB_LINE_FIX", "none"),
        "none");
    EXPECT_EQ(bridge()->callStaticDoubleMethod(
                  kJavaActivityClass, "getDoubleForKeyQB", "(Ljava/lang/String;D)D", "D", 0.0),
        0.0);
    EXPECT_EQ(activity.getKeyStore().getKeyCount(), 0);
}

TEST_F(DesktopActivityTest, WithoutAStoreReadsFailAndNothingIsKept)
{
    // With no writable path there is no place for the key file, so install() reports failure. The
    // methods are registered all the same: writes answer 0, and reads give no value.
    platform::FileUtils::getInstance()->setWritablePath("");
    DesktopActivity activity;
    EXPECT_FALSE(activity.install());
    EXPECT_EQ(bridge()->callStaticIntMethod(
                  kJavaActivityClass, "setIntegerForKeyQB", "(Ljava/lang/String;I)I", "K", 5),
        0);
    // No answer, as a Java exception: not the default of a key never written.
    EXPECT_EQ(bridge()->callStaticIntMethod(
                  kJavaActivityClass, "getIntegerForKeyQB", "(Ljava/lang/String;I)I", "K", 7),
        std::nullopt);
    EXPECT_EQ(bridge()->callStaticBoolMethod(kJavaActivityClass, "canWriteKeyQB", "()Z"), false);
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "beginKeyBatchQB", "()I"), 0);
}

TEST_F(DesktopActivityTest, KeyBatchCommitsWholeOrIsDropped)
{
    DesktopActivity activity;
    ASSERT_TRUE(activity.install());
    EXPECT_EQ(bridge()->callStaticBoolMethod(kJavaActivityClass, "canWriteKeyQB", "()Z"), true);
    // The lambda needs no capture because bridge() is a static member of the fixture.
    auto setFlag = [](const char* key) {
        return bridge()->callStaticIntMethod(
            kJavaActivityClass, "setBoolForKeyQB", "(Ljava/lang/String;Z)I", key, true);
    };
    ASSERT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "beginKeyBatchQB", "()I"), 1);
    // A write inside a batch reports success although the batch is dropped afterwards; only
    // endKeyBatchQB tells whether it was kept, 0 for dropped and 1 for committed.
    EXPECT_EQ(setFlag("DROPPED"), 1);
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "endKeyBatchQB", "(Z)I", false), 0);
    ASSERT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "beginKeyBatchQB", "()I"), 1);
    EXPECT_EQ(setFlag("KEPT"), 1);
    EXPECT_EQ(bridge()->callStaticIntMethod(kJavaActivityClass, "endKeyBatchQB", "(Z)I", true), 1);
    EXPECT_FALSE(activity.getKeyStore().hasKey("DROPPED"));
    EXPECT_TRUE(activity.getKeyStore().hasKey("KEPT"));
}

TEST_F(DesktopActivityTest, SharingAndStoreCallsAreRecordedInOrder)
{
    DesktopActivity activity;
    activity.install();
    bridge()->callStaticVoidMethod(kJavaActivityClass, "shareToSNS", "(Ljava/lang/String;)V", "line1\nline2");
    bridge()->callStaticVoidMethod(kJavaActivityClass, "WXsendMsgToFriend", "()V");
    bridge()->callStaticVoidMethod(kJavaActivityClass, "WXsendMsgToTimeLine", "()V");
    bridge()->callStaticVoidMethod(kJavaActivityClass, "setupPaymentQB", "(Ljava/lang/String;)V", "setup");
    bridge()->callStaticVoidMethod(
        kJavaActivityClass, "asyncPaymentQB", "(Ljava/lang/String;)V", "quorbelite03");
    bridge()->callStaticVoidMethod(
        kJavaActivityClass, "buyPaymentQB", "(Ljava/lang/String;I)V", "quorbelite03", 10001);
    bridge()->callStaticVoidMethod(
        kJavaActivityClass, "consumePaymentQB", "(Ljava/lang/String;I)V", "quorbelite03", 1);
    // Stored keys are not recorded.
    (void)bridge()->callStaticIntMethod(kJavaActivityClass, "setStringForKeyQB",
        "(Ljava/lang/String;Ljava/lang/String;)I", "ARMY_PASS", "secret");

    auto calls = activity.getRecordedCalls();
    // Eight calls were made, but the one that stores a key leaves no record, so its value does not
    // show up either.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].method, "shareToSNS");
    EXPECT_EQ(calls[0].arguments, platform::JniArguments { JniValue("line1\nline2") });
    EXPECT_EQ(calls[1].method, "WXsendMsgToFriend");
    EXPECT_TRUE(calls[1].arguments.empty());
    EXPECT_EQ(calls[2].method, "WXsendMsgToTimeLine");
    // The overload with a name returns just the calls of that method, so the index starts at 0
    // again.
    auto buys = activity.getRecordedCalls("buyPaymentQB");
    ASSERT_EQ(buys.size(), 1u);
    // Arguments keep their type: the number is recorded as an integer, not as text.
    EXPECT_EQ(buys[0].arguments, (platform::JniArguments { JniValue("quorbelite03"), JniValue(10001) }));
    EXPECT_EQ(activity.getRecordedCalls("consumePaymentQB")[0].arguments[1], JniValue(1));
    activity.clearRecordedCalls();
    EXPECT_TRUE(activity.getRecordedCalls().empty());
}

TEST_F(DesktopActivityTest, WebOpenerReadsTheAddressOnItsInputWithoutArgumentsOrAShell)
{
    DesktopSettings settings;
    settings.webOpener = makeOpener();
    DesktopActivity activity(settings);
    activity.install();
    // If a shell ever read this text, the substitutions, the separator and the redirection would
    // create files named pwned, pwned2, pwned3 and x.
    const std::string address
        = "https://example.test/p?a=1&b=$(touch pwned)`touch pwned2`;touch pwned3|cat>x 'q\" * \\n $HOME";
    bridge()->callStaticVoidMethod(kJavaActivityClass, "openUrlQB", "(Ljava/lang/String;)V", address);
    // The opener runs as a process of its own, so its output file can be read only after it has
    // finished.
    activity.waitForOpeners();
    EXPECT_EQ(activity.getOpenerLaunchCount(), 1);
    // No argument: the address, which may hold a password, is not in the process list.
    EXPECT_EQ(qbtest::readFile(m_folder / "opened.txt"), "0\n" + address);
    // Such files would appear in the folder of the process that made them, so both the temporary
    // folder and the current one are searched.
    for (const char* file : { "pwned", "pwned2", "pwned3", "x" }) {
        EXPECT_FALSE(std::filesystem::exists(m_folder / file)) << file;
        EXPECT_FALSE(std::filesystem::exists(file)) << file;
    }
    ASSERT_EQ(activity.getRecordedCalls("openUrlQB").size(), 1u);
}

TEST_F(DesktopActivityTest, OnlyWebAddressesReachTheOpenerAndNoOpenerRunsNothing)
{
    DesktopSettings settings;
    settings.webOpener = makeOpener();
    DesktopActivity activity(settings);
    activity.install();
    // Eight addresses that must not start the opener: other schemes, texts that look like options,
    // an empty one, a scheme that merely begins with "http", and one with a leading blank.
    for (const char* address : { "file:///etc/passwd", "-h", "--new-window", "javascript:alert(1)", "",
             "ftp://x", "httpx://x", " http://x" }) {
        bridge()->callStaticVoidMethod(kJavaActivityClass, "openUrlQB", "(Ljava/lang/String;)V", address);
    }
    bridge()->callStaticVoidMethod(
        kJavaActivityClass, "openUrlQB", "(Ljava/lang/String;)V", "HTTP://Example.test");
    activity.waitForOpeners();
    // Only the last address was launched; its scheme in capitals is accepted and handed on
    // unchanged.
    EXPECT_EQ(activity.getOpenerLaunchCount(), 1);
    EXPECT_EQ(qbtest::readFile(m_folder / "opened.txt"), "0\nHTTP://Example.test");
    // Recording does not depend on launching: 8 refused and 1 opened make 9.
    EXPECT_EQ(activity.getRecordedCalls("openUrlQB").size(), 9u);

    // Default settings name no opener. Installing this activity takes over the bridge entries from
    // the first one, so the call is recorded here.
    DesktopActivity quiet;
    quiet.install();
    bridge()->callStaticVoidMethod(
        kJavaActivityClass, "openUrlQB", "(Ljava/lang/String;)V", "https://example.test");
    EXPECT_EQ(quiet.getOpenerLaunchCount(), 0);
    EXPECT_EQ(quiet.getRecordedCalls("openUrlQB").size(), 1u);
}

TEST_F(DesktopActivityTest, SendInfoArrivesOnTheMainThreadAtTheNextFrame)
{
    std::vector<std::string> received;
    std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    // Registers the entry that the game would provide; the lambda refers to locals of this test,
    // and TearDown clears the bridge.
    ASSERT_TRUE(bridge()->registerNativeMethod(platform::kJavaNativeClass, platform::kSendInfoMethod,
        platform::kSendInfoSignature, [&](const platform::JniArguments& args) {
            // The text is copied because the arguments are only lent for the duration of the call.
            received.push_back(*args[0].asString());
            onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
            return JniValue();
        }));
    std::thread javaSide([] {
        DesktopActivity::postSendInfo("1101^a^b");
        DesktopActivity::postSendInfo("");
    });
    // Both posts are complete after the join, yet nothing has arrived: posting only queues the
    // text.
    javaSide.join();
    EXPECT_TRUE(received.empty());
    // One frame delivers everything queued, in the order of posting, and an empty text is
    // delivered too.
    platform::Director::getInstance()->stepFrames(1);
    EXPECT_EQ(received, (std::vector<std::string> { "1101^a^b", "" }));
    EXPECT_TRUE(onMainThread);

    // Without the game's entry the text is dropped, not a fault.
    bridge()->clear();
    DesktopActivity::postSendInfo("lost");
    platform::Director::getInstance()->stepFrames(1);
    // The direct call reports that no entry was there to take the text, while the queued one above
    // simply disappears.
    EXPECT_FALSE(DesktopActivity::callSendInfo("lost"));
    EXPECT_EQ(received.size(), 2u);
}

} // namespace
