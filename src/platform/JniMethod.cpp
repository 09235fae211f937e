// Calling a looked-up Java static method with checked argument and result types.
#include "platform/JniMethod.h"

namespace platform {

std::optional<JniValue> JniMethod::call(const JniArguments& arguments) const
{
    if (!m_signature.acceptsArguments(arguments))
        return std::nullopt;
    JniValue result = m_function(arguments);
    // A void method's answer is dropped, as Java has none to give.
    if (m_signature.result == JniType::Void)
        return JniValue();
    if (result.getType() != m_signature.result)
        return std::nullopt;
    return result;
}

} // namespace platform
