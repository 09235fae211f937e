// Prices and drawn amounts of the city actions, as plain functions over the army's figures.
#pragma once

#include <optional>

// Every price here is what the client shows and checks; the server charges its own figures.
// A cost pair is (army points 1, army points 2). A balance equal to the price is enough.
namespace CityPrices {

struct Cost {
    long long points1 = 0;
    long long points2 = 0;
    friend bool operator==(const Cost&, const Cost&) = default;
};

// True when both balances cover the cost (a balance equal to the price is enough).
[[nodiscard]] bool affordable(const Cost& cost, long long points1, long long points2);

// City war: cost 1 = city level x base money x head count, cost 2 = cost 1 x 0.75 cut toward zero.
[[nodiscard]] Cost cityWar(int cityLevel, int baseMoney, int heads);
// Thief hunt: cost 1 = base money x head count x 2, cost 2 = cost 1 x 0.75.
[[nodiscard]] Cost thiefHunt(int baseMoney, int heads);
// Teleport of kind 1, 2 or 3 (factor 1.5, 1.2, 1.0): heads x base taken in single precision,
// times the factor, cut toward zero; cost 2 = cost 1 x 0.75. nullopt for any other kind.
[[nodiscard]] std::optional<Cost> teleport(int kind, int heads, int baseMoney);
// Army level-up from level L to L + 1: (L + 1)^2 x factor; nullopt at level 9 and above.
[[nodiscard]] std::optional<long long> armyLevelUp(int level);
// Pay tip: roles x 2000 in army points 1.
[[nodiscard]] long long payTip(int roles);
// Camp: the per-head price times the head count, asked in army points 1 and 2 alike.
[[nodiscard]] long long camp(long long perHead, int heads);

// Building fix of kind k at home or abroad: the cost pair and the offer row (the refusal row is
// the next one). Kinds 1 and 11 are paid in army points 2, the others in army points 1.
struct FixPrice {
    Cost cost;
    int offerRow = 0;
    bool paidInPoints2 = false;
};
[[nodiscard]] FixPrice buildingFix(int kind, bool home);

// Rows a fix kind outside the table falls back on: the hall's item and the horses' name.
inline constexpr int kHallItemRow = 1133;
inline constexpr int kHorsesNameRow = 1131;

// What a fix kind changes: its texts and the army value set by a home-city reply.
struct FixKind {
    int itemRow = kHallItemRow;
    int nameRow = kHorsesNameRow;
    const char* armyKey = nullptr; // none
    int headItem = -1; // none
};
[[nodiscard]] FixKind fixKind(int kind);

// Money picked from an enemy: base + draw % spread + bonus, by teleport kind and which mark
// (bonus 15 for mark 0, 20 for mark 1). draw is a non-negative number from the C generator.
[[nodiscard]] int pickMoney(int teleportKind, int which, int draw);

} // namespace CityPrices
