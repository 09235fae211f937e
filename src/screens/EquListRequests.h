// The equipment list's exchanges: the opening sync, the change, the level-up in two steps and the message.
#pragma once

#include "core/HomeExchange.h"

#include <string>

// The replies of these exchanges are described with their pieces counted from 1 (piece 1
// the result code, piece 2 the server's text, piece 3 on the data); the readers below take
// piece n from field n - 1.
namespace equlist {

// The list shows its own waiting text, so the home scene's status line stays down. The
// level-up information and the message take the relogin and resync codes as refusals of
// their own: they show the server's text and leave the list open.
inline constexpr ExchangeCommand kEquSync { "qb_sh_equsync", 199, Closing::Closed, 2, 0, 487 };
inline constexpr ExchangeCommand kEquChange { "qb_sh_equchange", 1082, Closing::Open, 2, 0, 487 };
inline constexpr ExchangeCommand kLvupInfo { "qb_sh_elvin", 1085, Closing::Closed, 5, 0, 487, 0, false,
    false };
inline constexpr ExchangeCommand kLvup { "qb_sh_equlvup", 1086, Closing::Closed, 2, 0, 487 };
inline constexpr ExchangeCommand kMsg { "qb_sh_msg", 509, Closing::Closed, 3, 0, 508, 0, false, false };

// The two values the reload sends; the list and the equipment shop send 1 and 1.
[[nodiscard]] QbFunc::RequestBody equSyncRequest(int arg1 = 1, int arg2 = 1);
[[nodiscard]] QbFunc::RequestBody equChangeRequest(
    int oldEquId, int nowEquId, int roleId, int roleOldId, int slotType);
// The level-up information and the level-up carry the same fields.
[[nodiscard]] QbFunc::RequestBody lvupRequest(int nowEquId);
[[nodiscard]] QbFunc::RequestBody msgRequest();

// "qb_sh_equsync": pieces 3 and 4 the type and item records, read only when piece 5 is
// there; a success without them keeps the records as they are.
struct SyncReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    bool hasLists = false;
    std::string types;
    std::string items;
};
[[nodiscard]] SyncReply readSyncReply(const ExchangeReply& reply);

// "qb_sh_equchange" and "qb_sh_equlvup": piece 2 the text; the level-up's piece 3 (optional)
// the army's new ore counts.
struct ChangeReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    std::string message;
    bool hasOre = false;
    std::string ore;
};
[[nodiscard]] ChangeReply readChangeReply(const ExchangeReply& reply);

// "qb_sh_elvin": piece 3 the needed experience, 4 the ore needs, 5 the values after the
// level-up; a success without all three is short.
struct LvupInfoReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    std::string message;
    int needExp = 0;
    std::string oreNeeds;
    std::string abilityPlus;
};
[[nodiscard]] LvupInfoReply readLvupInfoReply(const ExchangeReply& reply);

// "qb_sh_msg": piece 3 the message; a success without it is short.
struct MsgReply {
    ExchangeResult result = ExchangeResult::Unanswered;
    std::string text; // the message, or the server's text when refused
};
[[nodiscard]] MsgReply readMsgReply(const ExchangeReply& reply);

} // namespace equlist
