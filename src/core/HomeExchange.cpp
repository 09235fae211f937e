// The exchange frame: leading fields, closing, posting, reading the reply and handing the special codes on.
#include "core/HomeExchange.h"

#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbHomeNotice.h"
#include "core/TextRows.h"
#include "platform/HttpResponse.h"

namespace {

// Carries a command from its request body to its handler. send closes and posts the body; the
// response goes through read, which decodes it, has readText sort it into a result and then acts
// on the home notice, and only after that does the handler run. failureText and messagePopup are
// not called by this path; they are there for the handler to show a failure. Nothing is kept
// between calls.
constexpr int kOkButtonRow = TextRow::kOk;

bool showsStatus(const ExchangeCommand& command)
{
    // send and read both ask this, so a command that showed no status line does not hide one
    // either.
    return command.statusRow > 0;
}

} // namespace

std::string ExchangeReply::failureText(const ExchangeCommand& command) const
{
    switch (result) {
    case ExchangeResult::Unanswered:
    case ExchangeResult::Short:
        return QbFunc::getDataEnv(command.unansweredRow);
    case ExchangeResult::Refused:
        return command.refusedRow > 0 ? QbFunc::getDataEnv(command.refusedRow) : message();
    default:
        return {};
    }
}

QbFunc::RequestBody HomeExchange::requestBody()
{
    QbFunc::RequestBody body;
    body.add(shQbEvn.getStringForKey("ARMY_EMAIL"))
        .add(shQbEvn.getStringForKey("ARMY_PASS"))
        .add(shQbEvn.getStringForKey("ARMY_NAME"))
        .add(QbFunc::getGInt(IntSlot::Channel));
    return body;
}

std::string HomeExchange::requestText(const ExchangeCommand& command, const QbFunc::RequestBody& body)
{
    if (command.closing == Closing::Open)
        return body.text();
    // The "e" goes on a copy, so the caller's body stays open and can be used again.
    QbFunc::RequestBody closed = body;
    closed.addEnd();
    return closed.text();
}

void HomeExchange::send(
    const ExchangeCommand& command, const QbFunc::RequestBody& body, platform::Ref* target, Handler handler)
{
    if (showsStatus(command))
        if (QbHomeNotice* home = QbFunc::getHomeNotice())
            home->p_showInfo(command.statusRow);
    QbFunc::sendRequest(QbFunc::getUrlQB(command.pathRow), requestText(command, body), command.tag, target,
        [command, handler = std::move(handler)](platform::HttpClient*, platform::HttpResponse* response) {
            ExchangeReply reply = read(command, response);
            // An empty handler is allowed: the reply is still read, so relogin and resync codes
            // reach the home side.
            if (handler)
                handler(reply);
        });
}

ExchangeReply HomeExchange::readText(const ExchangeCommand& command, std::string_view decoded)
{
    const QbFunc::Reply taken = QbFunc::readReplyText(decoded);
    ExchangeReply reply;
    reply.fields = taken.fields;
    // An unreadable reply keeps the fields it had, but stays Unanswered with code 0.
    if (!taken.readable)
        return reply;
    reply.code = taken.code;
    // The kind is tested before the code, since the special codes are not 0 either and would all
    // end as Refused. For example 9133 gives Resync, or Refused with code 9133 when resyncToHome
    // is false.
    if (taken.kind == QbFunc::ReplyKind::Relogin)
        reply.result = command.reloginToHome ? ExchangeResult::Relogin : ExchangeResult::Refused;
    else if (taken.kind == QbFunc::ReplyKind::Resync)
        reply.result = command.resyncToHome ? ExchangeResult::Resync : ExchangeResult::Refused;
    else if (taken.code != 0)
        reply.result = ExchangeResult::Refused;
    else if (reply.fields.size() < static_cast<std::size_t>(command.minFields))
        reply.result = ExchangeResult::Short;
    else
        reply.result = ExchangeResult::Success;
    return reply;
}

ExchangeReply HomeExchange::read(const ExchangeCommand& command, platform::HttpResponse* response)
{
    ExchangeReply reply;
    if (response && response->isSucceed()) {
        const auto& data = response->getResponseData();
        std::optional<std::string> decoded = QbFunc::decodeForHttp(
            std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        if (decoded)
            reply = readText(command, *decoded);
    }
    // Looked up when the reply arrives, not kept from send, as the notice may have been changed or
    // cleared in between.
    QbHomeNotice* home = QbFunc::getHomeNotice();
    switch (reply.result) {
    case ExchangeResult::Relogin:
        QbFunc::toRelogin(reply.code);
        break;
    case ExchangeResult::Resync:
        if (home)
            home->needSync(reply.code);
        break;
    // The status line is left up on success; nothing in the frame hides it then.
    case ExchangeResult::Success:
        break;
    // Unanswered, Short and Refused end here.
    default:
        if (home && showsStatus(command))
            home->p_hideInfo();
        break;
    }
    return reply;
}

PopMsgLayer* HomeExchange::messagePopup(
    PopupSize size, const std::string& text, NodeCallback callback, const MessageLook& look)
{
    PopMsgLayer* popup = nullptr;
    if (size == PopupSize::Large) {
        NoticeLook notice;
        notice.buttonTag = look.buttonTag;
        // The four numbers are font size, left, top and right margin. Without them the notice
        // keeps the defaults of NoticeLook.
        if (look.content) {
            notice.fontSize = (*look.content)[0];
            notice.marginLeft = (*look.content)[1];
            notice.marginTop = (*look.content)[2];
            notice.marginRight = (*look.content)[3];
        }
        popup = PopMsgLayer::createNotice(text, notice);
    } else {
        popup = PopMsgLayer::create("popback.png");
        if (popup) {
            // The content is replaced as a whole: a look gives all four numbers or gets 20, 10,
            // 20, 5.
            const std::array<int, 4> content = look.content.value_or(std::array<int, 4> { 20, 10, 20, 5 });
            popup->setAlignX(1);
            popup->setAlignY(1);
            popup->setBtnBottom(20);
            popup->setBtnTextAdjust(4);
            popup->setTitleColor(0, 0, 0);
            popup->setTextColor(4, 91, 91);
            popup->setContentText("", content[0], content[1], content[2], content[3]);
            popup->addMsg(QbMsg::kKindButton, 3.0f, 18, text.c_str());
            popup->addButton("btn_jiaowen_64_32.png", "btn_jiaowen_p_64_32.png",
                QbFunc::getDataEnv(kOkButtonRow).c_str(), look.buttonTag,
                platform::Color3B { 239, 233, 227 });
            popup->setTyping(false, true, 0);
        }
    }
    if (popup)
        popup->setCallbackFunc(std::move(callback));
    // Null when the popup could not be made, so the caller checks before adding it.
    return popup;
}
