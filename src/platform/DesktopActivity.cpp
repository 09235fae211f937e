// The desktop activity's static methods: stored keys, device values, recorded calls, the web opener.
#include "platform/DesktopActivity.h"

#include "platform/AsciiCase.h"
#include "platform/Director.h"
#include "platform/FileUtils.h"
#include "platform/JniBridge.h"
#include "platform/Scheduler.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Answers static Java method calls on the desktop by registering C++ functions for them with the
// JniBridge. install() opens the key store and registers the functions; they hold a pointer to the
// activity, so uninstall(), which the destructor also calls, has to remove them before the object
// goes. Key calls go to the key store, payment calls are recorded and passed to m_store, and web
// addresses are recorded and handed to an opener process. m_mutex guards the recorded calls and
// the opener list, not the key store.
extern char** environ;

namespace platform {

namespace {

bool isWebAddress(std::string_view address)
{
    return startsWithIgnoringAsciiCase(address, "http://")
        || startsWithIgnoringAsciiCase(address, "https://");
}

// Arguments arrive checked against the signature, so these reads cannot miss.
std::string text(const JniArguments& arguments, std::size_t index)
{
    return arguments[index].asString().value_or(std::string());
}
int integer(const JniArguments& arguments, std::size_t index)
{
    return arguments[index].asInt().value_or(0);
}

} // namespace

// Signatures use the JVM's notation: "(Ljava/lang/String;I)I" takes a string and an int and
// returns an int. uninstall() walks the same table, so whatever was registered from it is also
// removed.
const std::vector<DesktopActivity::MethodName>& DesktopActivity::getMethodTable()
{
    static const std::vector<MethodName> table = {
        { "getChaNo", "()I" },
        { "getLanguageCode", "()I" },
        { "getPhoneInfo", "()Ljava/lang/String;" },
        { "getSerialNo", "()Ljava/lang/String;" },
        { "getIntegerForKeyQB", "(Ljava/lang/String;I)I" },
        { "setIntegerForKeyQB", "(Ljava/lang/String;I)I" },
        { "getBoolForKeyQB", "(Ljava/lang/String;Z)Z" },
        { "setBoolForKeyQB", "(Ljava/lang/String;Z)I" },
        { "getStringForKeyQB", "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;" },
        { "setStringForKeyQB", "(Ljava/lang/String;Ljava/lang/String;)I" },
        { "getDoubleForKeyQB", "(Ljava/lang/String;D)D" },
        { "setDoubleForKeyQB", "(Ljava/lang/String;D)I" },
        { "clearAllKeyQB", "()I" },
        { "beginKeyBatchQB", "()I" },
        { "endKeyBatchQB", "(Z)I" },
        { "canWriteKeyQB", "()Z" },
        { "shareToSNS", "(Ljava/lang/String;)V" },
        { "WXsendMsgToFriend", "()V" },
        { "WXsendMsgToTimeLine", "()V" },
        { "openUrlQB", "(Ljava/lang/String;)V" },
        { "getGooglePlayFlag", "()I" },
        { "setupPaymentQB", "(Ljava/lang/String;)V" },
        { "asyncPaymentQB", "(Ljava/lang/String;)V" },
        { "buyPaymentQB", "(Ljava/lang/String;I)V" },
        { "consumePaymentQB", "(Ljava/lang/String;I)V" },
    };
    return table;
}

DesktopActivity::DesktopActivity(DesktopSettings settings)
    : m_settings(std::move(settings))
{
}

// Openers that have already exited are collected, but running ones are not waited for, so
// destruction does not hang on an open browser.
DesktopActivity::~DesktopActivity()
{
    uninstall();
    reapOpeners(false);
}

// Can be called again, since it first undoes an earlier install. The methods are registered even
// when the key store cannot be opened; the result tells only whether it was.
bool DesktopActivity::install()
{
    uninstall();
    std::string path = FileUtils::getInstance()->fullPathInWritablePath(m_settings.keyStoreFileName);
    bool opened = !path.empty() && m_keyStore.open(path);
    registerMethods();
    m_installed = true;
    return opened;
}

void DesktopActivity::uninstall()
{
    // An activity that is not installed must leave the bridge alone, as the entries there are
    // found by name and may belong to another instance.
    if (!m_installed)
        return;
    JniBridge* bridge = JniBridge::getInstance();
    for (const MethodName& method : getMethodTable())
        bridge->unregisterStaticMethod(kJavaActivityClass, method.name, method.signature);
    // Closed after the methods are unregistered, so no new call from the bridge arrives at a
    // closed store.
    m_keyStore.close();
    m_installed = false;
}

void DesktopActivity::registerMethods()
{
    JniBridge* bridge = JniBridge::getInstance();
    // Signatures come from the one table, so registration and the list agree. Each name is
    // registered once: the function is moved into the bridge, so the search stops there.
    auto add = [bridge](std::string_view name, JniFunction function) {
        // A name that is not in the table is skipped without any error, so a new method needs both
        // a table entry and an add() call with the same spelling.
        for (const MethodName& method : getMethodTable()) {
            if (method.name == name) {
                bridge->registerStaticMethod(
                    kJavaActivityClass, method.name, method.signature, std::move(function));
                return;
            }
        }
    };
    // Setters answer Java's int rather than a boolean: 1 when the store accepted the change,
    // otherwise 0.
    auto committed = [](bool ok) { return JniValue(ok ? 1 : 0); };

    // Device values.
    add("getChaNo", [this](const JniArguments&) { return JniValue(m_settings.channelNumber); });
    add("getLanguageCode", [this](const JniArguments&) { return JniValue(m_settings.languageCode); });
    add("getPhoneInfo", [this](const JniArguments&) { return JniValue(m_settings.phoneInfo); });
    add("getSerialNo", [this](const JniArguments&) { return JniValue(m_settings.serialNumber); });
    add("getGooglePlayFlag", [this](const JniArguments&) { return JniValue(m_settings.storeFlag); });

    // Stored keys. A read the store fails answers no value, as a Java exception would.
    auto answer = [](const auto& value) { return value ? JniValue(*value) : JniValue(); };
    add("getIntegerForKeyQB", [this, answer](const JniArguments& args) {
        return answer(m_keyStore.getIntegerForKey(text(args, 0), integer(args, 1)));
    });
    add("setIntegerForKeyQB", [this, committed](const JniArguments& args) {
        return committed(m_keyStore.setIntegerForKey(text(args, 0), integer(args, 1)));
    });
    add("getBoolForKeyQB", [this, answer](const JniArguments& args) {
        return answer(m_keyStore.getBoolForKey(text(args, 0), args[1].asBool().value_or(false)));
    });
    add("setBoolForKeyQB", [this, committed](const JniArguments& args) {
        return committed(m_keyStore.setBoolForKey(text(args, 0), args[1].asBool().value_or(false)));
    });
    add("getStringForKeyQB", [this, answer](const JniArguments& args) {
        return answer(m_keyStore.getStringForKey(text(args, 0), text(args, 1)));
    });
    add("setStringForKeyQB", [this, committed](const JniArguments& args) {
        const bool kept = m_keyStore.setStringForKey(text(args, 0), text(args, 1));
        // m_store hears of string keys only, and only after the key store has accepted the write,
        // so it does not act on a value that was refused.
        if (kept)
            m_store.onKeyWritten(text(args, 0), text(args, 1));
        return committed(kept);
    });
    add("getDoubleForKeyQB", [this, answer](const JniArguments& args) {
        return answer(m_keyStore.getDoubleForKey(text(args, 0), args[1].asDouble().value_or(0.0)));
    });
    add("setDoubleForKeyQB", [this, committed](const JniArguments& args) {
        return committed(m_keyStore.setDoubleForKey(text(args, 0), args[1].asDouble().value_or(0.0)));
    });
    add("clearAllKeyQB", [this, committed](const JniArguments&) { return committed(m_keyStore.clearAll()); });
    add("beginKeyBatchQB",
        [this, committed](const JniArguments&) { return committed(m_keyStore.beginBatch()); });
    add("endKeyBatchQB", [this, committed](const JniArguments& args) {
        // True commits the batch and answers whether that worked. False discards it and answers 0,
        // so a 0 after a discard is no sign of failure.
        if (args[0].asBool().value_or(false))
            return committed(m_keyStore.commitBatch());
        m_keyStore.discardBatch();
        return committed(false);
    });
    add("canWriteKeyQB", [this](const JniArguments&) { return JniValue(m_keyStore.isWritable()); });

    // Sharing, web pages and the store: recorded for tests and the host.
    for (const char* name : { "shareToSNS", "WXsendMsgToFriend", "WXsendMsgToTimeLine" }) {
        // Copying the pointer `name` is enough, because it points to a string literal, which
        // outlives the loop and the registered function.
        add(name, [this, name](const JniArguments& args) {
            record(name, args);
            return JniValue();
        });
    }
    for (const char* name : { "setupPaymentQB", "asyncPaymentQB", "buyPaymentQB", "consumePaymentQB" }) {
        add(name, [this, name](const JniArguments& args) {
            // Recorded before m_store is told, so the call stands in the list ahead of anything
            // m_store causes to be recorded.
            record(name, args);
            m_store.onCall(name, args);
            return JniValue();
        });
    }
    add("openUrlQB", [this](const JniArguments& args) {
        // Recorded first and unconditionally, so the request shows up even when no opener is set
        // or the address is refused.
        record("openUrlQB", args);
        openWebPage(text(args, 0));
        return JniValue();
    });
}

void DesktopActivity::record(std::string method, JniArguments arguments)
{
    std::lock_guard lock(m_mutex);
    m_calls.push_back(Call { std::move(method), std::move(arguments) });
}

std::vector<DesktopActivity::Call> DesktopActivity::getRecordedCalls() const
{
    // The caller gets a copy made under the lock, which later calls cannot change.
    std::lock_guard lock(m_mutex);
    return m_calls;
}

std::vector<DesktopActivity::Call> DesktopActivity::getRecordedCalls(std::string_view method) const
{
    std::lock_guard lock(m_mutex);
    std::vector<Call> calls;
    std::copy_if(m_calls.begin(), m_calls.end(), std::back_inserter(calls),
        [method](const Call& call) { return call.method == method; });
    return calls;
}

void DesktopActivity::clearRecordedCalls()
{
    std::lock_guard lock(m_mutex);
    m_calls.clear();
}

void DesktopActivity::openWebPage(const std::string& address)
{
    // Collects openers that have exited since the last call, so they do not pile up as zombie
    // processes.
    reapOpeners(false);
    // An empty webOpener setting turns opening off.
    if (m_settings.webOpener.empty() || !isWebAddress(address))
        return;

    // The address may hold the account's name and password: every user of the machine can
    // read a process's arguments, so it goes through a pipe that only the opener reads. It
    // is written whole before the opener starts; one that does not fit is not opened.
    int pipeFds[2];
    // Nothing reads the pipe yet, so a blocking write of an overlong address would wait for ever;
    // O_NONBLOCK makes it fail or come up short instead. O_CLOEXEC keeps both ends from leaking
    // into other programs the process starts.
    if (::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    // The newline lets the opener read the address as one line. Closing the write end afterwards
    // gives it end of file once it has read that line.
    const std::string line = address + "\n";
    const ssize_t written = ::write(pipeFds[1], line.data(), line.size());
    ::close(pipeFds[1]);
    // Clearing the flags makes the read end blocking again. The opener shares this open pipe and
    // expects ordinary standard input.
    if (written != static_cast<ssize_t>(line.size()) || ::fcntl(pipeFds[0], F_SETFL, 0) != 0) {
        ::close(pipeFds[0]);
        return;
    }

    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) {
        ::close(pipeFds[0]);
        return;
    }
    // Also keeps the opener off the host's own standard input, where its script may come from.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[0], 0);

    std::string program = m_settings.webOpener;
    // The arguments hold the program name alone, and the null ends the list as the spawn functions
    // require.
    char* argv[] = { program.data(), nullptr };
    pid_t pid = -1;
    // A bare name such as "opener" is looked up in PATH, while one with a slash, such as
    // "/usr/bin/opener", is taken as a path.
    int result = program.find('/') == std::string::npos
        ? posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv, environ)
        : posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    // The opener has its own copy of the read end by now, so the parent's copy and the file
    // actions can go whether or not the start worked.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[0]);
    // The spawn functions return the error number itself, and 0 means success. A failed start is
    // neither listed nor counted.
    if (result != 0)
        return;
    std::lock_guard lock(m_mutex);
    // Kept so that reapOpeners() can later collect the exit status of this process.
    m_openers.push_back(pid);
    ++m_openerLaunches;
}

void DesktopActivity::reapOpeners(bool wait)
{
    std::lock_guard lock(m_mutex);
    std::erase_if(m_openers, [wait](pid_t pid) {
        int status = 0;
        pid_t done;
        // A signal can interrupt waitpid() before it has an answer, so that case is tried again.
        do {
            done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        } while (done < 0 && errno == EINTR);
        // 0 comes only with WNOHANG and means the opener is still running, so it stays listed. A
        // pid means it has been collected, and an error means there is nothing left to wait for;
        // both drop the entry.
        return done != 0;
    });
}

int DesktopActivity::getOpenerLaunchCount() const
{
    std::lock_guard lock(m_mutex);
    return m_openerLaunches;
}

// Blocks until every listed opener has exited.
void DesktopActivity::waitForOpeners()
{
    reapOpeners(true);
}

void DesktopActivity::postSendInfo(std::string text)
{
    // The function owns its text and does not capture the activity, so it can still run after the
    // caller's string or this object is gone.
    Director::getInstance()->getScheduler()->performFunctionInMainThread(
        [text = std::move(text)] { callSendInfo(text); });
}

bool DesktopActivity::callSendInfo(std::string_view text)
{
    // Only the presence of an answer from the bridge is reported; the value itself is ignored.
    return JniBridge::getInstance()
        ->callNativeMethod(kJavaNativeClass, kSendInfoMethod, kSendInfoSignature, { JniValue(text) })
        .has_value();
}

} // namespace platform
