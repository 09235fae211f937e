// The exchange frame that every command of the home scene, its screens and its battles runs on.
#pragma once

#include "core/FieldList.h"
#include "core/NodeCallback.h"
#include "core/QbFunc.h"
#include "core/TextRows.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace platform {
class HttpResponse;
class Node;
class Ref;
} // namespace platform
class PopMsgLayer;

// Quick reference.
//
// Sending: describe the command once, start the body with the four leading fields (e-mail,
// password, army name, channel), add the command's own fields, send:
//
//     constexpr ExchangeCommand kSignIn { "qb_sh_signin", 462, Closing::Open };
//     QbFunc::RequestBody body = HomeExchange::requestBody();
//     body.add(QbFunc::getGString(StringSlot::AccountId));
//     HomeExchange::send(kSignIn, body, this, [this, cost = m_fee](const ExchangeReply& reply) { ... });
//
// The handler gets the reply already taken apart. Values that the handler needs from the
// time of sending (a pending cost, a flag) are captured in the lambda, so two exchanges out
// at once never read each other's. The target is retained until the handler has run; the
// handler runs on the main thread, and must check that its layer is still shown before it
// touches it.
//
// What the frame does by itself:
// - on send: shows the home scene's status line (statusRow, unless 0), closes the body with
//   the field "e" for closed commands, posts with the shared sender;
// - on reply: unanswered (no response, transport failure, invalid Base64, fewer than 2
//   fields, a first field without digits) and refused codes hide the status line; 8055 and
//   9136 go to the home interface's toRelogin, 9133 and 9134 to its needSync (unless the
//   command takes them itself, reloginToHome or resyncToHome false, when they come back as
//   Refused); the status line then stays up under the home popup. A success reply with fewer fields than
//   minFields comes back as Short.
// What the handler does: the command's work on Success (check first, then apply), and on
// Unanswered, Short and Refused its failure popup (messagePopup) with failureText, which
// leaves every saved value as it was.
enum class Closing { Closed, Open };

struct ExchangeCommand {
    const char* tag; // the command name: the request's tag, never sent
    int pathRow; // data row of the address path
    Closing closing = Closing::Closed;
    int minFields = 2; // fields a success reply must have
    int statusRow = TextRow::kLoading; // status line text while out; 0 for none
    int unansweredRow = TextRow::kUnanswered; // failure text when unanswered or short
    int refusedRow = 0; // failure text of refused codes; 0 for the server's field 1
    bool resyncToHome = true; // false: 9133 and 9134 are the command's own refusals
    bool reloginToHome = true; // false: 8055 and 9136 are the command's own refusals
};

enum class ExchangeResult { Unanswered, Short, Success, Relogin, Resync, Refused };

struct ExchangeReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    int code = 0;
    FieldList fields; // the "^" fields; an empty last one dropped

    [[nodiscard]] bool ok() const { return result == ExchangeResult::Success; }
    // The home interface has the reply (relogin or resync popup); the handler stops.
    [[nodiscard]] bool handedToHome() const
    {
        return result == ExchangeResult::Relogin || result == ExchangeResult::Resync;
    }
    [[nodiscard]] std::string message() const { return fields.text(1); }
    [[nodiscard]] std::string text(std::size_t i) const { return fields.text(i); }
    [[nodiscard]] int number(std::size_t i) const { return fields.number(i); }
    [[nodiscard]] long long longNumber(std::size_t i) const { return fields.longNumber(i); }
    // What the failure popup shows for this reply under the command's rows; empty for
    // Success and for the codes handed to the home interface.
    [[nodiscard]] std::string failureText(const ExchangeCommand& command) const;
};

// Where a command's message popup differs from its size's own: the OK button's tag, and the
// content's font size and margins (setContentText's four numbers).
struct MessageLook {
    int buttonTag = 0;
    std::optional<std::array<int, 4>> content;
};

class HomeExchange {
public:
    using Handler = std::function<void(const ExchangeReply&)>;

    // A body holding the four leading fields.
    [[nodiscard]] static QbFunc::RequestBody requestBody();
    // The text as posted, before Base64: the body, closed with "e" when the command is.
    [[nodiscard]] static std::string requestText(
        const ExchangeCommand& command, const QbFunc::RequestBody& body);
    static void send(const ExchangeCommand& command, const QbFunc::RequestBody& body, platform::Ref* target,
        Handler handler);
    // Takes a response apart by the frame's rule and hands the special codes on (as send's
    // handler receives it).
    [[nodiscard]] static ExchangeReply read(const ExchangeCommand& command, platform::HttpResponse* response);
    // The same for a decoded reply text, without the status line or the home interface.
    [[nodiscard]] static ExchangeReply readText(const ExchangeCommand& command, std::string_view decoded);

    // The two message popups of failures and results, set up but not added: the large one on
    // "popbackbig.png", the small one on "popback.png"; one OK button (tag 0) that calls back.
    // The text is shown as it is written (never read as markup).
    enum class PopupSize { Large, Small };
    [[nodiscard]] static PopMsgLayer* messagePopup(
        PopupSize size, const std::string& text, NodeCallback callback, const MessageLook& look = {});
};
