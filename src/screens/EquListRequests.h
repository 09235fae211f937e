// The equipment list's exchanges: the opening sync, the change, the level-up in two steps and the message.
#pragma once

#include "screens/ScreenReplies.h"

#include <string>

// The replies of these exchanges are described with their pieces counted from 1 (piece 1
// the result code, piece 2 the server's text, piece 3 on the data); the readers below take
// piece n from field n - 1.
namespace equlist {

[[nodiscard]] std::string equSyncRequest();
[[nodiscard]] std::string equChangeRequest(int oldEquId, int nowEquId, int roleId, int roleOldId, int slotType);
// The level-up information and the level-up carry the same fields.
[[nodiscard]] std::string lvupRequest(int nowEquId);
[[nodiscard]] std::string msgRequest();

// "qb_sh_equsync": pieces 3 and 4 the type and item records, read only when piece 5 is
// there; a success without them keeps the records as they are.
struct SyncReply {
    screens::Outcome outcome = screens::Outcome::Failed;
    bool hasLists = false;
    std::string types;
    std::string items;
};
[[nodiscard]] SyncReply readSyncReply(const QbFunc::Reply& reply);

// "qb_sh_equchange" and "qb_sh_equlvup": piece 2 the text; the level-up's piece 3 (optional)
// the army's new ore counts.
struct ChangeReply {
    screens::Outcome outcome = screens::Outcome::Failed;
    std::string message;
    bool hasOre = false;
    std::string ore;
};
[[nodiscard]] ChangeReply readChangeReply(const QbFunc::Reply& reply);

// "qb_sh_elvin": piece 3 the needed experience, 4 the ore needs, 5 the values after the
// level-up; a success without all three is a failure.
struct LvupInfoReply {
    screens::Outcome outcome = screens::Outcome::Failed;
    std::string message;
    int needExp = 0;
    std::string oreNeeds;
    std::string abilityPlus;
};
[[nodiscard]] LvupInfoReply readLvupInfoReply(const QbFunc::Reply& reply);

// "qb_sh_msg": piece 3 the message; a success without it is a failure.
struct MsgReply {
    screens::Outcome outcome = screens::Outcome::Failed;
    std::string text; // the message, or the server's text when refused
};
[[nodiscard]] MsgReply readMsgReply(const QbFunc::Reply& reply);

} // namespace equlist
