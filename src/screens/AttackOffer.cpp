// Attack costs, the offer's verdict, its popup and the hand-over slots.
#include "screens/AttackOffer.h"

#include "core/PopMsgLayer.h"
#include "core/QbFunc.h"
#include "core/Saturate.h"
#include "model/QbQa.h"

#include <climits>
#include <cstdio>

namespace {

// Prices an attack, decides what the offer says and builds the popup that says it. The cost from
// attackCost goes into OfferFacts for judgeOffer, and the verdict then picks the text and buttons
// in createPopup. Button tags carry the player's choice back to the caller's callback. Accepted
// offers pass the opponent and costs on through the global slots that handOver fills and
// clearHandOver empties.
constexpr platform::Color3B kRefusalColour { 255, 0, 0 };
constexpr platform::Color3B kOfferColour { 0, 153, 204 };
constexpr platform::Color3B kButtonTextColour { 10, 76, 67 };
constexpr int kCloseRow = 81;
constexpr int kQuizCancelRow = 51;
constexpr int kConfirmRow = 50;
constexpr int kConfirmCancelRow = 649;

// Clamps to the limit on the side of the true result. Overflow means neither factor is zero, so
// comparing the signs is enough to pick it.
long long saturatedProduct(long long a, long long b)
{
    long long product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) != (b < 0) ? LLONG_MIN : LLONG_MAX;
}

void addButton(PopMsgLayer* popup, int textRow, int tag)
{
    popup->addButton("btn_guajian_66_86.png", "btn_guajian_p_66_86.png", QbFunc::getDataEnv(textRow).c_str(),
        tag, kButtonTextColour);
}

void addButton(PopMsgLayer* popup, const std::string& text, int tag)
{
    popup->addButton(
        "btn_guajian_66_86.png", "btn_guajian_p_66_86.png", text.c_str(), tag, kButtonTextColour);
}

std::string costText(int row, const AttackCost& cost)
{
    return QbFunc::formatChecked(QbFunc::getDataEnv(row), { cost.money, cost.second });
}

} // namespace

// The second cost is derived from the already saturated money. For money 10 the quarter gives 2 *
// 3 = 6 and the remainder 2 * 3 / 4 = 1, so 7, which is 7.5 truncated.
AttackCost attackCost(long long baseMoney, long long multiplier, long long headCount)
{
    AttackCost cost;
    cost.money = saturatedProduct(saturatedProduct(baseMoney, multiplier), headCount);
    // 3/4 without the product overflowing: the quarter first, then the remainder's share.
    cost.second = cost.money / 4 * 3 + cost.money % 4 * 3 / 4;
    return cost;
}

// The first matching case wins, so the order decides which reason the player reads: a protected
// entry is reported as protected even when the money is short too.
OfferVerdict judgeOffer(const OfferFacts& facts)
{
    if (facts.ownArmy)
        return OfferVerdict::OwnArmy;
    if (facts.headCount == 0)
        return OfferVerdict::NoTeam;
    if (facts.isProtected)
        return OfferVerdict::Protected;
    // Having exactly the cost is enough. Funds are checked before the quiz, so no question is put
    // to a player who cannot pay.
    if (facts.money < facts.cost.money || facts.diamondsShort || facts.second < facts.cost.second)
        return OfferVerdict::TooPoor;
    if (facts.quizRequired)
        return OfferVerdict::Quiz;
    return OfferVerdict::Confirm;
}

namespace attack_offer {

std::string coloured(const std::string& markup, platform::Color3B colour)
{
    // Six hex digits and the terminator take 7 bytes; red 255, 0, 0 becomes FF0000.
    char code[8];
    std::snprintf(code, sizeof code, "%02X%02X%02X", colour.r, colour.g, colour.b);
    return std::string("<font color=#") + code + ">" + markup + "</font>";
}

std::string quizText(const QbQa& quiz)
{
    std::string text = quiz.m_strQuestion;
    for (int i = 0; i < quiz.getTotalNum(); ++i)
        text += "#" + std::to_string(i) + ":" + quiz.m_strAnswer[i];
    return text;
}

// Returns null when the box cannot be made. The quiz pointer is read only for the Quiz verdict.
PopMsgLayer* createPopup(
    OfferVerdict verdict, const OfferRows& rows, const AttackCost& cost, int marginTop, QbQa* quiz)
{
    PopMsgLayer* popup = PopMsgLayer::createLarge();
    if (!popup)
        return nullptr;
    popup->setTextColor(255, 255, 255);
    popup->setUseXml(true);
    popup->setContentText("", 24, 35, marginTop, 35);

    std::string text;
    switch (verdict) {
    case OfferVerdict::OwnArmy:
    case OfferVerdict::NoTeam:
    case OfferVerdict::Protected:
    case OfferVerdict::TooPoor: {
        // For TooPoor this lands on the protected row, but the value goes unused because the text
        // below comes from costText instead.
        const int row = verdict == OfferVerdict::OwnArmy ? rows.ownArmy
            : verdict == OfferVerdict::NoTeam            ? rows.noTeam
                                                         : rows.isProtected;
        text = coloured(
            verdict == OfferVerdict::TooPoor ? costText(rows.tooPoor, cost) : QbFunc::getDataEnv(row),
            kRefusalColour);
        addButton(popup, kCloseRow, kTagCancel);
        break;
    }
    case OfferVerdict::Quiz:
        // Without a quiz object the verdict falls through to the plain confirmation, so the popup
        // still has text and buttons.
        if (quiz) {
            text = coloured(QbFunc::formatChecked(QbFunc::getDataEnv(rows.quiz),
                                { cost.money, cost.second, quiz->m_strQuestion }),
                kOfferColour);
            addButton(popup, kQuizCancelRow, kTagCancel);
            // With the right index 2 and base 100, answers 0, 1, 2 and 3 get tags 100, 101, 1 and
            // 103. The base must keep wrong answers off tags 0 and 1, or one would count as cancel
            // or confirm.
            for (int i = 0; i < quiz->getTotalNum(); ++i)
                addButton(popup, quiz->m_strAnswer[i],
                    i == quiz->m_nRightIndex ? kTagConfirm : rows.wrongTagBase + i);
            QbFunc::setGString(StringSlot::QuizText, quizText(*quiz));
            break;
        }
        [[fallthrough]];
    case OfferVerdict::Confirm:
        text = coloured(costText(rows.confirm, cost), kOfferColour);
        addButton(popup, kConfirmRow, kTagConfirm);
        addButton(popup, kConfirmCancelRow, kTagCancel);
        break;
    }
    popup->addMsg(1, 3.0f, 18, text.c_str());
    popup->setTyping(false, true, 0);
    return popup;
}

void handOver(const std::string& id, const std::string& name, const AttackCost& cost)
{
    QbFunc::setGString(StringSlot::OpponentId, id);
    QbFunc::setGString(StringSlot::OpponentName, name);
    // The slots are int while costs are 64-bit, so a larger cost is stored clamped.
    QbFunc::setGInt(IntSlot::OpponentCostMoney, saturateToInt(cost.money));
    QbFunc::setGInt(IntSlot::OpponentCostSeconds, saturateToInt(cost.second));
}

// The extra text slot is one that handOver does not write, hence the choice. The quiz text slot is
// left as it is.
void clearHandOver(bool withExtra)
{
    QbFunc::setGString(StringSlot::OpponentId, {});
    QbFunc::setGString(StringSlot::OpponentName, {});
    if (withExtra)
        QbFunc::setGString(StringSlot::OpponentText, {});
    QbFunc::setGInt(IntSlot::OpponentCostMoney, 0);
    QbFunc::setGInt(IntSlot::OpponentCostSeconds, 0);
}

} // namespace attack_offer
