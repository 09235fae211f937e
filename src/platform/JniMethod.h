// One static method found on the Java side, ready to be called with typed arguments.
#pragma once

#include "platform/JniSignature.h"
#include "platform/JniValue.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {

// What stands in for a Java static method body: given arguments that already
// match the signature, returns a value of the signature's result type.
using JniFunction = std::function<JniValue(const JniArguments&)>;

// The answer to a lookup. It holds a copy of the method body, so it stays
// callable even if the method is unregistered afterwards; the game looks the
// method up again at each call, as it would through JNI.
class JniMethod {
public:
    JniMethod(std::string className, std::string methodName, JniSignature signature, JniFunction function)
        : m_className(std::move(className))
        , m_methodName(std::move(methodName))
        , m_signature(std::move(signature))
        , m_function(std::move(function))
    {
    }

    [[nodiscard]] const std::string& getClassName() const { return m_className; }
    [[nodiscard]] const std::string& getMethodName() const { return m_methodName; }
    [[nodiscard]] const JniSignature& getSignature() const { return m_signature; }

    // Calls the method. Nothing when the arguments do not fit the signature (the
    // body is then not run) or when the body answers with another type than the
    // signature's result; a void method answers with a void value.
    [[nodiscard]] std::optional<JniValue> call(const JniArguments& arguments) const;

    // Typed forms: each argument becomes a JniValue by its C++ type; callAs<T> gives the
    // result as T (int, bool, double or std::string), nothing as call() does.
    template <class... Args> bool callVoid(Args&&... args) const
    {
        return m_signature.result == JniType::Void && call(pack(std::forward<Args>(args)...)).has_value();
    }
    template <class T, class... Args> [[nodiscard]] std::optional<T> callAs(Args&&... args) const
    {
        std::optional<JniValue> result = call(pack(std::forward<Args>(args)...));
        return result ? result->template as<T>() : std::nullopt;
    }

private:
    template <class... Args> static JniArguments pack(Args&&... args)
    {
        return JniArguments { JniValue(std::forward<Args>(args))... };
    }

    std::string m_className;
    std::string m_methodName;
    JniSignature m_signature;
    JniFunction m_function;
};

} // namespace platform
