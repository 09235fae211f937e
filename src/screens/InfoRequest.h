// The "qb_sh_getinfo" request that the information board and the event log page with.
#pragma once

#include "core/HomeExchange.h"
#include "core/QbFunc.h"

// Both screens show their own status, take no resynchronisation code as the home scene's,
// and read a success reply only with its text field (field 2): a shorter one is a failed
// exchange. Unanswered and short replies show data row 508.
inline constexpr ExchangeCommand kInfoCommand { "qb_sh_getinfo", 509, Closing::Closed, 3, 0, 508, 0, false };

// The four leading fields, the account, the client version, the message kind, 0, 0, the
// page, the language, the device serial and the entry mode; the log adds its city.
[[nodiscard]] QbFunc::RequestBody infoRequestBody(int kind, int page);
