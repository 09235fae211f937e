// Typed reads of a bridge value.
#include "platform/JniValue.h"

namespace platform {

// std::get_if gives null unless the variant holds exactly an int, so a stored true or 2.5 answers
// nothing.
std::optional<int> JniValue::asInt() const
{
    if (const int* value = std::get_if<int>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<bool> JniValue::asBool() const
{
    if (const bool* value = std::get_if<bool>(&m_value))
        return *value;
    return std::nullopt;
}

std::optional<double> JniValue::asDouble() const
{
    if (const double* value = std::get_if<double>(&m_value))
        return *value;
    return std::nullopt;
}

// Answers a copy, independent of this value's lifetime. An empty text still counts as a value.
std::optional<std::string> JniValue::asString() const
{
    if (const std::string* value = std::get_if<std::string>(&m_value))
        return *value;
    return std::nullopt;
}

} // namespace platform
