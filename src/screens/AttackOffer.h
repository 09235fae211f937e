// The offer to attack an army from a list: its cost, the refusals, the quiz and the hand-over slots.
#pragma once

#include "platform/Geometry.h"

#include <string>

class PopMsgLayer;
class QbQa;

// Base money x multiplier x head count, and 3/4 of it (truncated) in the second
// resource. 64 bits, saturating, so no team or slot value can wrap a cost to a price
// the army can pay.
struct AttackCost {
    long long money = 0;
    long long second = 0;
};
[[nodiscard]] AttackCost attackCost(long long baseMoney, long long multiplier, long long headCount);

// What the offer says, decided in this order: the player's own army, no team to fight
// with, a protected entry, too little money, diamonds or second resource, the quiz, and
// otherwise the plain confirmation.
enum class OfferVerdict { OwnArmy, NoTeam, Protected, TooPoor, Quiz, Confirm };
struct OfferFacts {
    bool ownArmy = false;
    long long headCount = 0;
    bool isProtected = false;
    AttackCost cost;
    long long money = 0;
    long long second = 0;
    bool diamondsShort = false;
    bool quizRequired = false;
};
[[nodiscard]] OfferVerdict judgeOffer(const OfferFacts& facts);

// The data rows of one screen's offer texts. The refusal rows are plain texts, except
// tooPoor, a format of the two costs; quiz takes the two costs and the question,
// confirm the two costs. A wrong quiz answer at index i is tagged wrongTagBase + i.
struct OfferRows {
    int ownArmy = 0;
    int noTeam = 0;
    int isProtected = 0;
    int tooPoor = 0;
    int quiz = 0;
    int confirm = 0;
    int wrongTagBase = 100;
};

// The confirmation popup: a centred "popbackbig.png" box in XML mode, its text as one
// button message, the buttons on the "btn_guajian" frames. Refusals show red text and
// one button (data row 81, tag 0); the quiz a cancel button (row 51, tag 0) and the
// seven answers (the right one tag 1), and writes the quiz text slot; the confirmation
// the buttons of rows 50 (tag 1) and 649 (tag 0). The caller sets the callback and adds it.
namespace attack_offer {
inline constexpr int kTagConfirm = 1;
inline constexpr int kTagCancel = 0;

[[nodiscard]] PopMsgLayer* createPopup(
    OfferVerdict verdict, const OfferRows& rows, const AttackCost& cost, int marginTop, QbQa* quiz);
// The question, then "#i:answer" for each answer in order.
[[nodiscard]] std::string quizText(const QbQa& quiz);
// The text wrapped in a font colour for the popup's markup.
[[nodiscard]] std::string coloured(const std::string& markup, platform::Color3B colour);

// Writes the opponent's identity, name and the two costs (held within int's range) to the hand-over slots.
void handOver(const std::string& id, const std::string& name, const AttackCost& cost);
// Empties the hand-over slots (and the opponent text slot when asked), as a cancelled offer does.
void clearHandOver(bool withExtra);
} // namespace attack_offer
