// The player ranking list: its orders and what a card tap offers.
#include "screens/QbInfoRank.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

// Supplies the player-ranking half of a screen whose list itself runs in RankList. The special
// flag picks the first order and whether it stands alone; onEnter turns it into rules and passes
// them to m_list before starting it. A card tap returns through the callback set in init, which
// prices an attack by the player's own team in G_aRoleData and judges it against the army's stored
// values.
int valueLabelRow(int code)
{
    switch (code) {
    case 1:
        return 1119;
    case 2:
        return 1124;
    case 3:
        return 1121;
    case 4:
        return 1126;
    case 5:
        return 1120;
    case 10:
        return 1123;
    case 22:
        return 1130;
    case 24:
        return 1122;
    case 101:
    case 102:
        return 141;
    // Order code 23 gets its row here, as does any unlisted code.
    default:
        return 1131;
    }
}

RankListRules playerRules(int flag)
{
    const bool special = flag == 101 || flag == 102;
    RankListRules rules;
    // Flag 101 makes the first order row 139 with code 101, and 102 makes it row 140 with code
    // 102; any other flag gives row 1119 with code 1.
    rules.titleRow = 543;
    rules.orders = { { { flag == 101         ? 139
                               : flag == 102 ? 140
                                             : 1119,
                           special ? flag : 1 },
        { 1124, 2 }, { 1122, 24 }, { 1120, 5 }, { 1123, 10 }, { 1121, 3 }, { 1126, 4 }, { 1130, 22 },
        { 1131, 23 } } };
    rules.valueLabelRow = valueLabelRow;
    rules.field12 = 0;
    rules.showProtectBadge = true;
    rules.singleOrder = flag > 100;
    rules.wrongAnswerKind = [](int) { return 2; };
    return rules;
}

} // namespace

QbInfoRank* QbInfoRank::create(const char* file)
{
    RankList::loadFrames();
    return createWithBackground<QbInfoRank>(file);
}

bool QbInfoRank::init()
{
    if (!PopupScreen::init())
        return false;
    m_list.setRankKind(1);
    m_list.setCardTap([this](const QbRank& entry) { return buttonList2Callback(entry); });
    return true;
}

// Must be called before the screen enters the scene, where the rules are built. A flag other than
// 101 or 102 leaves the rank kind as it was, which is 1 after init.
void QbInfoRank::setSpcShowFlag(int flag)
{
    m_nSpcShowFlag = flag;
    if (flag == 101 || flag == 102)
        m_list.setRankKind(flag);
}

void QbInfoRank::onEnter()
{
    Layer::onEnter();
    m_list.setRules(playerRules(m_nSpcShowFlag));
    m_list.enter(this, background().get(), alignX(), alignY());
}

RankOffer QbInfoRank::buttonList2Callback(const QbRank& entry)
{
    RankOffer offer;
    // The offer points at the live team and holds no copy.
    offer.team = &G_aRoleData;
    offer.marginTop = 100;
    offer.depth = 12;
    offer.rows = { 177, 176, 920, 151, 265, 150, 100 };
    // Counted without refilling: a cancelled offer must leave the team as it was.
    const long long heads = QbFunc::getTotalHeadNum(G_aRoleData, false);
    // The factor is fixed at 1, so only the base money and the head count set the cost.
    offer.cost = attackCost(QbFunc::getBaseMoney(), 1, heads);

    OfferFacts facts;
    facts.ownArmy = entry.getName() == shQbEvn.getStringForKey("ARMY_NAME");
    facts.headCount = heads;
    facts.isProtected = entry.getNumPub(3) == 1;
    facts.cost = offer.cost;
    facts.money = shQbEvn.getIntegerForKey("ARMY_P1");
    facts.second = shQbEvn.getIntegerForKey("ARMY_P2");
    facts.quizRequired = shQbEvn.getIntegerForKey("ARMY_P26") > 0;
    offer.verdict = judgeOffer(facts);
    return offer;
}
