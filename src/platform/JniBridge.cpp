// The tables of Java static methods and native entries, and calls through them.
#include "platform/JniBridge.h"

namespace platform {

// Keeps two tables of callable bodies under one mutex. The public register, unregister and get
// methods only choose the table; add, remove and find do the work and take the lock. A lookup
// hands out a copy of the entry, and callNativeMethod runs that copy after the lock is released.
JniBridge* JniBridge::getInstance()
{
    static JniBridge instance;
    return &instance;
}

bool JniBridge::add(Table& table, std::string_view className, std::string_view methodName,
    std::string_view signature, JniFunction function)
{
    std::optional<JniSignature> parsed = JniSignature::parse(signature);
    // An empty class or method name is refused too, before the lock is taken.
    if (!parsed || !function || className.empty() || methodName.empty())
        return false;
    std::lock_guard lock(m_mutex);
    // The key makes its own strings, so the caller's views need not outlive the call.
    table.insert_or_assign(Key { className, methodName, signature }, Entry { *parsed, std::move(function) });
    return true;
}

bool JniBridge::remove(
    Table& table, std::string_view className, std::string_view methodName, std::string_view signature)
{
    std::lock_guard lock(m_mutex);
    // Keys are unique, so erase gives 0 or 1; false means nothing was registered under this
    // triple.
    return table.erase(Key { className, methodName, signature }) > 0;
}

std::optional<JniMethod> JniBridge::find(const Table& table, std::string_view className,
    std::string_view methodName, std::string_view signature) const
{
    std::lock_guard lock(m_mutex);
    auto it = table.find(Key { className, methodName, signature });
    if (it == table.end())
        return std::nullopt;
    // The copy is finished before the lock is released, so another thread cannot replace or erase
    // the entry halfway through.
    return JniMethod(
        std::string(className), std::string(methodName), it->second.signature, it->second.function);
}

bool JniBridge::registerStaticMethod(
    std::string_view className, std::string_view methodName, std::string_view signature, JniFunction function)
{
    return add(m_staticMethods, className, methodName, signature, std::move(function));
}

bool JniBridge::unregisterStaticMethod(
    std::string_view className, std::string_view methodName, std::string_view signature)
{
    return remove(m_staticMethods, className, methodName, signature);
}

std::optional<JniMethod> JniBridge::getStaticMethod(
    std::string_view className, std::string_view methodName, std::string_view signature) const
{
    return find(m_staticMethods, className, methodName, signature);
}

bool JniBridge::registerNativeMethod(
    std::string_view className, std::string_view methodName, std::string_view signature, JniFunction function)
{
    return add(m_nativeMethods, className, methodName, signature, std::move(function));
}

bool JniBridge::unregisterNativeMethod(
    std::string_view className, std::string_view methodName, std::string_view signature)
{
    return remove(m_nativeMethods, className, methodName, signature);
}

std::optional<JniMethod> JniBridge::getNativeMethod(
    std::string_view className, std::string_view methodName, std::string_view signature) const
{
    return find(m_nativeMethods, className, methodName, signature);
}

std::optional<JniValue> JniBridge::callNativeMethod(std::string_view className, std::string_view methodName,
    std::string_view signature, const JniArguments& arguments) const
{
    std::optional<JniMethod> method = getNativeMethod(className, methodName, signature);
    if (!method)
        return std::nullopt;
    // No lock is held here: the mutex is not recursive, so a body that registers or looks up a
    // method would otherwise block itself.
    return method->call(arguments);
}

void JniBridge::clear()
{
    // One lock covers both, so no registration can slip in between the two clears.
    std::lock_guard lock(m_mutex);
    m_staticMethods.clear();
    m_nativeMethods.clear();
}

} // namespace platform
