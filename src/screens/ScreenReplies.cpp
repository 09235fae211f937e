// The outcome of a reply and the account fields every request of these screens starts with.
#include "screens/ScreenReplies.h"

#include "core/QbEnv.h"

namespace screens {

Outcome outcomeOf(const QbFunc::Reply& reply)
{
    if (!reply.readable)
        return Outcome::Failed;
    switch (reply.code) {
    case 0:
        return Outcome::Success;
    case 8055:
    case 9136:
        return Outcome::Relogin;
    case 9133:
    case 9134:
        return Outcome::Resync;
    default:
        return Outcome::Refused;
    }
}

QbFunc::Reply replyOf(platform::HttpResponse* response)
{
    return QbFunc::readReply(response, false);
}

QbFunc::RequestBody accountBody()
{
    QbFunc::RequestBody body;
    body.add(shQbEvn.getStringForKey("ARMY_EMAIL"))
        .add(shQbEvn.getStringForKey("ARMY_PASS"))
        .add(shQbEvn.getStringForKey("ARMY_NAME"));
    return body;
}

} // namespace screens
