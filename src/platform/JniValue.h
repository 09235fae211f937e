// One value that crosses the Java bridge: an argument or a result of a static method.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// The Java types the game's methods use: "V", "I", "Z", "D" and "Ljava/lang/String;".
enum class JniType { Void, Int, Bool, Double, String };

// A tagged value. Texts are byte strings (UTF-8 on the Java side); a null
// const char* becomes the empty text, as the game never passes a Java null.
// Construction picks the type from the C++ type, so `0` is an Int, `false` a Bool
// and `2.5` a Double; a long or an unsigned does not compile, by intent.
class JniValue {
public:
    JniValue() = default;
    JniValue(int value)
        : m_value(value)
    {
    }
    JniValue(bool value)
        : m_value(value)
    {
    }
    JniValue(double value)
        : m_value(value)
    {
    }
    JniValue(std::string value)
        : m_value(std::move(value))
    {
    }
    JniValue(std::string_view value)
        : m_value(std::string(value))
    {
    }
    JniValue(const char* value)
        : m_value(std::string(value ? value : ""))
    {
    }

    [[nodiscard]] JniType getType() const { return static_cast<JniType>(m_value.index()); }
    [[nodiscard]] bool isVoid() const { return getType() == JniType::Void; }

    // The value when it has that type; nothing otherwise (no conversions). T is int,
    // bool, double or std::string.
    template <class T> [[nodiscard]] std::optional<T> as() const
    {
        if (const T* value = std::get_if<T>(&m_value))
            return *value;
        return std::nullopt;
    }
    [[nodiscard]] std::optional<int> asInt() const { return as<int>(); }
    [[nodiscard]] std::optional<bool> asBool() const { return as<bool>(); }
    [[nodiscard]] std::optional<double> asDouble() const { return as<double>(); }
    [[nodiscard]] std::optional<std::string> asString() const { return as<std::string>(); }

    bool operator==(const JniValue&) const = default;

private:
    // Order matches JniType.
    std::variant<std::monostate, int, bool, double, std::string> m_value;
};

using JniArguments = std::vector<JniValue>;

} // namespace platform
