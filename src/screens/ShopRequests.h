// The shops' and the diamond store's commands: request bodies and reply readers, without any screen.
#pragma once

#include "core/HomeExchange.h"

#include <optional>
#include <string>

// Each shop shows its own waiting text, so the home scene's status line stays down; a
// success reply must carry every field its shop reads (a list reply its field 4 only when
// the count is 1 or more), else it is a failed exchange with nothing applied.
namespace shops {

inline constexpr ExchangeCommand kKamiList { "qb_sh_kamilist", 197, Closing::Open, 4, 0, 487, 487 };
inline constexpr ExchangeCommand kBuyKami { "qb_sh_buykami", 198, Closing::Open, 4, 0, 487, 487 };
inline constexpr ExchangeCommand kToolList { "qb_sh_toollist", 617, Closing::Open, 4, 0, 487, 487 };
inline constexpr ExchangeCommand kBuyTools { "qb_sh_buytools", 623, Closing::Open, 4, 0, 487, 487 };
inline constexpr ExchangeCommand kEquList { "qb_sh_equlist", 1028, Closing::Open, 4, 0, 487, 487 };
inline constexpr ExchangeCommand kBuyEqu { "qb_sh_buyequ", 1047, Closing::Open, 6, 0, 487, 487 };
inline constexpr ExchangeCommand kOreBuy { "qb_sh_orebuy", 1056, Closing::Open, 3, 0, 487, 487 };
inline constexpr ExchangeCommand kMyOres { "qb_sh_myores", 188, Closing::Closed, 3, 0, 487, 487 };
// The diamond store reads its replies itself: every code but its credits shows field 1, the
// relogin and resync codes included.
inline constexpr ExchangeCommand kDiaBuy { "qb_sh_diabuy", 667, Closing::Open, 3, 0, 487, 0, false, false };

// Field 7 of a list request: the item shop's list, or the tool and equipment lists.
enum class ListKind { Items = 1, Others = 0 };

// The list request of the item, tool and equipment shops for a page.
[[nodiscard]] QbFunc::RequestBody listRequest(int page, ListKind kind);
// The item and tool shops' purchase: the goods id (StringSlot::PickedGoods) and the number
// chosen (IntSlot::ChosenQuantity).
[[nodiscard]] QbFunc::RequestBody buyToolRequest();
// The equipment purchase: the type id (PickedGoods), its level (PickedEquipmentLevel), the number.
[[nodiscard]] QbFunc::RequestBody buyEquRequest();
// The ore purchase: the ore id (PickedOreId) and the number.
[[nodiscard]] QbFunc::RequestBody buyOreRequest();
[[nodiscard]] QbFunc::RequestBody myOresRequest();
[[nodiscard]] QbFunc::RequestBody diamondReportRequest(
    int product, const std::string& payField2, int buyKind, const std::string& payField4);

// A list page: the balance (field 2), the count of the whole list (field 3) and the page's
// records (field 4, empty when the count is below 1). Nothing for a reply that is not a
// success or lacks a field it needs.
struct ListPage {
    long long balance = 0;
    int itemCount = 0;
    std::string records;
};
[[nodiscard]] std::optional<ListPage> readListPage(const ExchangeReply& reply);

// A purchase: the new balance (field 2), the goods name (field 3) and, for equipment, the
// ids of the pieces bought (field 5).
struct Purchase {
    long long balance = 0;
    std::string goodsName;
    std::string pieceIds;
};
[[nodiscard]] std::optional<Purchase> readPurchase(const ExchangeReply& reply);

// The diamond report's answer, from at least 3 fields: a credit (9037, 9038) with the new
// total when field 3 holds a number; any other code with the server's text. Nothing for an
// unreadable or short reply, a short credit included (the purchase then stays unconsumed).
struct DiamondReport {
    bool credited = false;
    std::optional<long long> total;
    std::string message;
};
[[nodiscard]] std::optional<DiamondReport> readDiamondReport(const ExchangeReply& reply);

} // namespace shops
