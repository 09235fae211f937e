// The desktop stand-in for the app's Java activity, offering its static methods on the bridge.
#pragma once

#include "platform/DesktopSettings.h"
#include "platform/DesktopStore.h"
#include "platform/JniValue.h"
#include "platform/KeyStore.h"

#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace platform {

// install() registers on JniBridge, under kJavaActivityClass, every static
// method the game calls (getMethodTable() lists them with their signatures):
// - the stored keys, kept in a KeyStore in the writable folder; the setters and
//   "clearAllKeyQB" answer 1 when the value was committed, 0 when not; a read
//   that fails (no store, a damaged page) answers no value, as a Java exception
//   does, so the game never takes it for a missing key;
// - "beginKeyBatchQB" and "endKeyBatchQB" (true: commit, false: drop) group the
//   writes between them into one commit, answering 1 when it began or was kept;
//   "canWriteKeyQB" tells whether writes can be kept at all;
// - the device values, taken from DesktopSettings;
// - sharing, chat sharing, web pages and the store's four purchase methods,
//   which are recorded (getRecordedCalls); the store methods are answered by the
//   desktop store (getStore, DesktopStore.h) with scripted store messages; and
//   otherwise they do nothing, except:
// - "openUrlQB", which also runs the configured web opener (posix_spawn, no
//   shell, no argument) with the address and a newline as the whole of its
//   standard input: an address may hold the account's name and password, and
//   a process's arguments are open to every user of the machine, its standard
//   input is not. Only "http://" and "https://" addresses are handed to it, so
//   a data row or reply cannot make it open a local file, another URL handler
//   or an option. With no opener configured nothing is run.
// Stored keys and their values are never recorded or logged.
//
// The store's answers come back through the game's native entry "SendInfo";
// postSendInfo() is how the host or a test plays the Java side sending one.
//
// One activity is installed at a time; the methods capture it, so uninstall()
// (also run by the destructor) removes them again. Main thread only, except
// postSendInfo().
class DesktopActivity {
public:
    explicit DesktopActivity(DesktopSettings settings = {});
    ~DesktopActivity();
    DesktopActivity(const DesktopActivity&) = delete;
    DesktopActivity& operator=(const DesktopActivity&) = delete;

    // Opens the key store (FileUtils' writable folder + the settings' file name)
    // and registers the methods. The methods are registered even when the store
    // cannot be opened (reads then fail and setters answer 0), so the game can
    // tell the player; the result says whether the store opened. The key store
    // tells how: read-only, or a damaged file moved aside (getSetAsidePath).
    bool install();
    void uninstall();
    [[nodiscard]] bool isInstalled() const { return m_installed; }

    [[nodiscard]] const DesktopSettings& getSettings() const { return m_settings; }
    [[nodiscard]] KeyStore& getKeyStore() { return m_keyStore; }
    [[nodiscard]] DesktopStore& getStore() { return m_store; }

    struct MethodName {
        const char* name;
        const char* signature;
    };
    [[nodiscard]] static const std::vector<MethodName>& getMethodTable();

    // Recorded calls of sharing, web pages and the store.
    struct Call {
        std::string method;
        JniArguments arguments;
    };
    [[nodiscard]] std::vector<Call> getRecordedCalls() const;
    [[nodiscard]] std::vector<Call> getRecordedCalls(std::string_view method) const;
    void clearRecordedCalls();

    // How many times the web opener was started; waitForOpeners() waits until
    // every one started so far has exited.
    [[nodiscard]] int getOpenerLaunchCount() const;
    void waitForOpeners();

    // The Java side calling the game.
    // Thread-safe: queues a call of the native entry "SendInfo" with the text
    // to the main thread (the scheduler's hand-over, run at the start of the
    // next frame). Nothing happens then if the game has not registered it.
    static void postSendInfo(std::string text);
    // Calls "SendInfo" at once on this thread; false when it is not registered.
    static bool callSendInfo(std::string_view text);

private:
    void registerMethods();
    void record(std::string method, JniArguments arguments);
    void openWebPage(const std::string& address);
    void reapOpeners(bool wait);

    DesktopSettings m_settings;
    KeyStore m_keyStore;
    DesktopStore m_store { m_keyStore };
    bool m_installed = false;

    mutable std::mutex m_mutex;
    std::vector<Call> m_calls;
    std::vector<pid_t> m_openers;
    int m_openerLaunches = 0;
};

} // namespace platform
