// The bridge between the game and the Java side: static methods by class, name and signature.
#pragma once

#include "platform/JniMethod.h"
#include "platform/JniValue.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace platform {

// Class names of the app's two Java classes: the activity whose static methods
// the game calls, and the class whose static native method "SendInfo" the Java
// side calls with store messages. Both sides use these names.
inline constexpr const char* kJavaActivityClass = "org/qb/game/QbActivity";
inline constexpr const char* kJavaNativeClass = "org/qb/game/QbNative";
inline constexpr const char* kSendInfoMethod = "SendInfo";
inline constexpr const char* kSendInfoSignature = "(Ljava/lang/String;)V";

// Two tables, as JNI has: the static methods the Java side offers (filled by an
// activity such as DesktopActivity) and the native entries the game offers to
// the Java side (filled by the game, e.g. "SendInfo").
//
// A method is found only by the exact triple (class, name, signature): a name
// with another signature is a different, usually absent, method, as with JNI's
// GetStaticMethodID. The game looks methods up at each call, so a method that
// is absent answers "absent" (nothing) and the caller can fall back.
//
// Thread-safe: the tables are locked only while looked up or changed; a method
// body runs on the calling thread without the lock, so it may call back into
// the bridge. The game itself calls only from the main thread.
class JniBridge {
public:
    static JniBridge* getInstance();

    // Static methods of the Java side.
    // False (and nothing changes) when the signature cannot be parsed or the
    // body is empty. Registering the same triple again replaces its body.
    bool registerStaticMethod(std::string_view className, std::string_view methodName,
        std::string_view signature, JniFunction function);
    bool unregisterStaticMethod(
        std::string_view className, std::string_view methodName, std::string_view signature);
    [[nodiscard]] std::optional<JniMethod> getStaticMethod(
        std::string_view className, std::string_view methodName, std::string_view signature) const;
    [[nodiscard]] bool hasStaticMethod(
        std::string_view className, std::string_view methodName, std::string_view signature) const
    {
        return getStaticMethod(className, methodName, signature).has_value();
    }

    // Look up and call in one step. Nothing when the method is absent, the
    // arguments do not fit its signature or the result has another type; the
    // void form answers false in those cases. callStaticMethod<T> gives the result
    // as T (int, bool, double or std::string); the typed names take the same
    // (className, methodName, signature, arguments...).
    template <class... Args>
    bool callStaticVoidMethod(std::string_view className, std::string_view methodName,
        std::string_view signature, Args&&... args) const
    {
        auto method = getStaticMethod(className, methodName, signature);
        return method && method->callVoid(std::forward<Args>(args)...);
    }
    template <class T, class... Args>
    [[nodiscard]] std::optional<T> callStaticMethod(std::string_view className, std::string_view methodName,
        std::string_view signature, Args&&... args) const
    {
        auto method = getStaticMethod(className, methodName, signature);
        return method ? method->template callAs<T>(std::forward<Args>(args)...) : std::nullopt;
    }
    template <class... Args> [[nodiscard]] std::optional<int> callStaticIntMethod(Args&&... args) const
    {
        return callStaticMethod<int>(std::forward<Args>(args)...);
    }
    template <class... Args> [[nodiscard]] std::optional<bool> callStaticBoolMethod(Args&&... args) const
    {
        return callStaticMethod<bool>(std::forward<Args>(args)...);
    }
    template <class... Args> [[nodiscard]] std::optional<double> callStaticDoubleMethod(Args&&... args) const
    {
        return callStaticMethod<double>(std::forward<Args>(args)...);
    }
    template <class... Args>
    [[nodiscard]] std::optional<std::string> callStaticStringMethod(Args&&... args) const
    {
        return callStaticMethod<std::string>(std::forward<Args>(args)...);
    }

    // Native entries the game offers to the Java side.
    // Same rules as the static methods. callNativeMethod is what the Java side
    // (DesktopActivity, or a test) uses; it runs on the calling thread.
    bool registerNativeMethod(std::string_view className, std::string_view methodName,
        std::string_view signature, JniFunction function);
    bool unregisterNativeMethod(
        std::string_view className, std::string_view methodName, std::string_view signature);
    [[nodiscard]] std::optional<JniMethod> getNativeMethod(
        std::string_view className, std::string_view methodName, std::string_view signature) const;
    std::optional<JniValue> callNativeMethod(std::string_view className, std::string_view methodName,
        std::string_view signature, const JniArguments& arguments) const;

    // Empties both tables (tests).
    void clear();

private:
    JniBridge() = default;

    using Key = std::tuple<std::string, std::string, std::string>;
    struct Entry {
        JniSignature signature;
        JniFunction function;
    };
    using Table = std::map<Key, Entry, std::less<>>;

    bool add(Table& table, std::string_view className, std::string_view methodName,
        std::string_view signature, JniFunction function);
    bool remove(
        Table& table, std::string_view className, std::string_view methodName, std::string_view signature);
    std::optional<JniMethod> find(const Table& table, std::string_view className, std::string_view methodName,
        std::string_view signature) const;

    mutable std::mutex m_mutex;
    Table m_staticMethods;
    Table m_nativeMethods;
};

} // namespace platform
