// The "qb_sh_getinfo" request that the information board and the event log page with.
#pragma once

#include "core/HomeExchange.h"
#include "core/QbFunc.h"

// Both screens show their own status and hand no code to the home scene: a re-login or
// resynchronisation code is a refusal like any other, shown by its field 1. A success reply
// is read only with its text field (field 2): a shorter one is a failed exchange.
// Unanswered and short replies show data row 508.
inline constexpr ExchangeCommand kInfoCommand { .tag = "qb_sh_getinfo",
    .pathRow = 509,
    .minFields = 3,
    .statusRow = 0,
    .unansweredRow = 508,
    .resyncToHome = false,
    .reloginToHome = false };

// The four leading fields, the account, the client version, the message kind, 0, 0, the
// page, the language, the device serial and the entry mode; the log adds its city.
[[nodiscard]] QbFunc::RequestBody infoRequestBody(int kind, int page);
