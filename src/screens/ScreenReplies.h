// How the screens of this layer read a server reply: one outcome per reply, then each exchange's pieces.
#pragma once

#include "core/QbFunc.h"

#include <string>

namespace platform {
class HttpResponse;
} // namespace platform

namespace screens {

enum class Outcome {
    Failed,  // no reply, a failed one, invalid Base64, fewer than two pieces, or a short success
    Success, // code 0 with every piece the exchange reads
    Refused, // any other code; piece 1 is the server's text
    Relogin, // 8055, 9136
    Resync,  // 9133, 9134
};

// The outcome by code alone: a readable reply of code 0 is a success here, and each
// exchange's reader then checks its own pieces.
[[nodiscard]] Outcome outcomeOf(const QbFunc::Reply& reply);
// The reply of a response, taken apart without handing its code to the home scene.
[[nodiscard]] QbFunc::Reply replyOf(platform::HttpResponse* response);
// The request body's first three fields: the account's e-mail, password and army name.
[[nodiscard]] QbFunc::RequestBody accountBody();

} // namespace screens
