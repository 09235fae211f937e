// A JNI method signature such as "(Ljava/lang/String;I)V", parsed into its types.
#pragma once

#include "platform/JniValue.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Only the types of JniType are understood. Any other descriptor (long, float,
// arrays, other classes) makes parse() fail, so a method using one can neither
// be registered nor looked up. "V" is allowed as the result only.
struct JniSignature {
    std::vector<JniType> arguments;
    JniType result = JniType::Void;

    [[nodiscard]] static std::optional<JniSignature> parse(std::string_view text);
    // True when the values have exactly the argument types, in order.
    [[nodiscard]] bool acceptsArguments(const JniArguments& values) const;

    bool operator==(const JniSignature&) const = default;
};

} // namespace platform
