// The shared exchange-fault table: one exchange run against the test server once per fault.
#pragma once

#include "support/StepUntil.h"
#include "support/TestHttpServer.h"

#include <functional>
#include <string>
#include <vector>

namespace qbtest {

// Quick reference. A test describes its exchange once and lists what each fault must give:
//
//     qbtest::ExchangeUnderTest sync;
//     sync.path = "/qb/sync.php";
//     sync.shortReply = "0^too short";                        // success code, too few fields
//     sync.start = [&] { home->getHttpArmySync(); };
//     sync.state = [&] { return qbtest::coreState(); };       // what a failure keeps whole
//     sync.shown = [&] { return shownPopupText(); };          // failure text on screen, or ""
//     sync.relogins = [&] { return notice.relogin; };         // codes that reached the home
//     sync.resyncs = [&] { return notice.sync; };
//     qbtest::runExchangeFaults(server, sync, qbtest::standardFaultRows("no answer", "no answer"));
//
// A row names a fault and what it must give:
// - Expect::Failure: the state is whole afterwards, no code reached the home interface, and
//   `shown` gives the row's text (the unanswered text, field 1, a data row: what the
//   command's own rule says);
// - Expect::Relogin / Expect::Resync: the fault's code reached toRelogin / needSync once,
//   nothing else did, and the state is whole.
// Edit a row of standardFaultRows (or write the table yourself) where the command differs:
// a battle report that takes 9133 itself expects Failure with kSpecialMessage for it.
// Each row runs prepare (when set), then start, then frames until shown gives a text or a
// code reached the home interface, then finish (when set; close the popups there).
enum class Fault {
    NoServer, // connection refused
    Http500, // status 500 with a success body
    CutBody, // connection cut mid-body
    EmptyBody, // status 200, no body
    BadBase64, // a body that is not Base64
    ShortReply, // the exchange's shortReply: a success code with too few fields
    Code8055,
    Code9136,
    Code9133,
    Code9134,
    UnknownCode, // 8101 with kRefusedMessage in field 1
};
enum class Expect { Failure, Relogin, Resync };

// Field 1 of the replies with the special codes and with the unknown code.
inline constexpr const char* kSpecialMessage = "special code";
inline constexpr const char* kRefusedMessage = "refused by the server";

struct FaultRow {
    Fault fault;
    Expect expect;
    std::string shownText; // Failure rows only
};

struct ExchangeUnderTest {
    std::string path;
    std::string shortReply = "0";
    std::function<void()> prepare;
    std::function<void()> start;
    std::function<std::string()> state;
    std::function<std::string()> shown;
    std::function<std::vector<int>()> relogins;
    std::function<std::vector<int>()> resyncs;
    std::function<void()> finish;
};

// The common rule: the transport faults show unansweredText, the short reply shortText,
// the unknown code field 1, and the four special codes go to the home interface.
[[nodiscard]] std::vector<FaultRow> standardFaultRows(
    const std::string& unansweredText, const std::string& shortText);
// Runs every row as a separate SCOPED_TRACE, with GoogleTest expectations.
void runExchangeFaults(
    TestHttpServer& server, const ExchangeUnderTest& exchange, const std::vector<FaultRow>& rows);
// The settings store's save text and every numbered slot, as one comparable text.
[[nodiscard]] std::string coreState();

} // namespace qbtest
