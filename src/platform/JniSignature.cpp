// Parsing of JNI method signatures for the types the bridge carries.
#include "platform/JniSignature.h"

namespace platform {

namespace {

// The closing semicolon is part of the descriptor, so removing this prefix from
// "Ljava/lang/String;I" leaves exactly "I" for the next read.
constexpr std::string_view kStringDescriptor = "Ljava/lang/String;";

// Reads one type descriptor at the front of text and removes it.
std::optional<JniType> takeType(std::string_view& text)
{
    if (text.empty())
        return std::nullopt;
    switch (text.front()) {
    case 'V':
        text.remove_prefix(1);
        return JniType::Void;
    case 'I':
        text.remove_prefix(1);
        return JniType::Int;
    case 'Z':
        text.remove_prefix(1);
        return JniType::Bool;
    case 'D':
        text.remove_prefix(1);
        return JniType::Double;
    case 'L':
        if (text.starts_with(kStringDescriptor)) {
            text.remove_prefix(kStringDescriptor.size());
            return JniType::String;
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view text)
{
    if (!text.starts_with('('))
        return std::nullopt;
    text.remove_prefix(1);
    JniSignature signature;
    // Descriptors have no separators: "(IZ)V" is read as I, then Z, and stops at the parenthesis.
    // Each pass shortens text or returns, so the loop ends.
    while (!text.empty() && text.front() != ')') {
        std::optional<JniType> type = takeType(text);
        // takeType() accepts V anywhere, so "(V)V" has to be refused here.
        if (!type || *type == JniType::Void)
            return std::nullopt;
        signature.arguments.push_back(*type);
    }
    // The loop also stops when text runs out, as for "(I" with no closing parenthesis.
    if (text.empty())
        return std::nullopt;
    text.remove_prefix(1);
    std::optional<JniType> result = takeType(text);
    // Exactly one result type may follow: "()" and "()VI" both fail.
    if (!result || !text.empty())
        return std::nullopt;
    signature.result = *result;
    return signature;
}

bool JniSignature::acceptsArguments(const JniArguments& values) const
{
    // Equal sizes keep arguments[i] in range below.
    if (values.size() != arguments.size())
        return false;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i].getType() != arguments[i])
            return false;
    }
    return true;
}

} // namespace platform
