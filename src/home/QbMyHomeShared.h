// What the home scene's own files share: the dialogue close tags, the popup layer, the row reader and the
// reply guard.
#pragma once

#include "core/HomeExchange.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/QbMyHome.h"
#include "platform/Node.h"

#include <cmath>
#include <string>

// Included by the QbMyHome*.cpp files alone: none of it is the scene's interface.
namespace homescene {

// The close tags of the figure dialogues: talkCallback reads what each close leads to.
enum CloseTag {
    kScriptTalk = 1000,
    kBossBeforeBattle = 2000,
    kBossRefusal = 2001,
    kGuardTalk = 2002,
    kSecondRoleFirst = 2003,
    kSecondRoleSecond = 2004,
    kChatAnswer = 2007,
};

// The layer of the relogin, resync and sync result popups, over every screen of the scene.
inline constexpr int kHomePopupZ = 120;
// The address row of the message exchanges: the chat and the second figure's message.
inline constexpr int kMessagePathRow = 509;
// The seconds between two army syncs.
inline constexpr int kSyncAfterSeconds = 301;

[[nodiscard]] inline bool isArea(int area)
{
    return area >= 1 && area <= QbMyHome::kAreaCount;
}

[[nodiscard]] inline std::string row(int r)
{
    return QbFunc::getDataEnv(r);
}

// The four leading fields, then the version and the language, as most city commands begin.
[[nodiscard]] inline QbFunc::RequestBody versionBody()
{
    QbFunc::RequestBody body = HomeExchange::requestBody();
    body.add(QbFunc::getVerNo()).add(QbFunc::getGInt(IntSlot::Language));
    return body;
}

[[nodiscard]] inline long long balance(const char* key)
{
    return shQbEvn.getIntegerForKey(key);
}

[[nodiscard]] inline int tagOf(platform::Node* node)
{
    return node ? node->getTag() : 0;
}

[[nodiscard]] inline int whole(float value)
{
    return static_cast<int>(std::trunc(value));
}

// A reply handler goes on only while the scene is still shown and the home interface has not
// taken the reply (relogin or resync popup).
[[nodiscard]] inline bool sceneTakesReply(const QbMyHome& home, const ExchangeReply& reply)
{
    return home.isOnScreen() && !reply.handedToHome();
}

} // namespace homescene
