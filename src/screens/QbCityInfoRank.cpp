// The city ranking list: its orders and the multiplied cost of what a card tap offers.
#include "screens/QbCityInfoRank.h"

#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "model/QbFuncFormulas.h"
#include "model/QbFuncRecords.h"

namespace {

// Supplies the city-specific half of a ranking screen whose list itself runs in RankList. On
// entering the scene it hands m_list the orders and rules built for the current city, then lets it
// start. A card tap comes back through the callback installed in init, which prices an attack by
// that city's team and returns the offer with a verdict. The city number is read at both moments,
// so it has to be set before the screen enters the scene.
int valueLabelRow(int code)
{
    switch (code) {
    case 0:
        return 916;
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
    case 23:
        return 1131;
    // Order code 24 has no case of its own and gets its row here, as does any unlisted code.
    default:
        return 1122;
    }
}

RankListRules cityRules(int city)
{
    RankListRules rules;
    rules.titleRow = 544;
    rules.orders = { { { 915, 0 }, { 1119, 1 }, { 1124, 2 }, { 1122, 24 }, { 1120, 5 }, { 1121, 3 },
        { 1126, 4 }, { 1130, 22 }, { 1131, 23 } } };
    rules.valueLabelRow = valueLabelRow;
    rules.field12 = city;
    rules.showProtectBadge = false;
    rules.singleOrder = false;
    rules.wrongAnswerKind = [](int tag) { return tag >= 200 ? 204 : 4; };
    return rules;
}

// The attacking team of a city; none outside 1 to 68.
const RoleArray& attackTeamOf(int city)
{
    // Static because callers keep a reference or pointer to the result after the return.
    static const RoleArray kNone;
    if (city < 1 || city > static_cast<int>(kCityListCount))
        return kNone;
    // City 1 is element 0 and city 68 element 67; the range check above keeps city 0 from wrapping
    // to a huge index.
    return G_aRoleData68Att[static_cast<std::size_t>(city - 1)];
}

} // namespace

QbCityInfoRank* QbCityInfoRank::create(const char* file)
{
    RankList::loadFrames();
    return createWithBackground<QbCityInfoRank>(file);
}

bool QbCityInfoRank::init()
{
    if (!PopupScreen::init())
        return false;
    m_list.setRankKind(0);
    m_list.setCardTap([this](const QbRank& entry) { return buttonList2Callback(entry); });
    return true;
}

void QbCityInfoRank::onEnter()
{
    Layer::onEnter();
    // The rules go in before enter, and they fix the city as it is now.
    m_list.setRules(cityRules(m_nCityNo));
    m_list.enter(this, background().get(), alignX(), alignY());
}

RankOffer QbCityInfoRank::buttonList2Callback(const QbRank& entry)
{
    const int g = QbFunc::getGInt(IntSlot::AttackFactor);
    const bool multiplied = g > 1;
    RankOffer offer;
    offer.team = &attackTeamOf(m_nCityNo);
    offer.marginTop = 75;
    offer.depth = 30;
    offer.rows = { 177, 178, 0, multiplied ? 154 : 171, multiplied ? 263 : 264, multiplied ? 153 : 170,
        multiplied ? 200 : 100 };
    // Counted without refilling: a cancelled offer must leave the team as it was.
    const long long heads = QbFunc::getTotalHeadNum(*offer.team, false);
    // A factor of 0 or below counts as 1 here, so an unset slot cannot make the attack free.
    offer.cost = attackCost(QbFunc::getBaseMoney(), multiplied ? g : 1, heads);

    OfferFacts facts;
    facts.ownArmy = entry.getName() == shQbEvn.getStringForKey("ARMY_NAME");
    facts.headCount = heads;
    facts.cost = offer.cost;
    facts.money = shQbEvn.getIntegerForKey("ARMY_P1");
    facts.second = shQbEvn.getIntegerForKey("ARMY_P2");
    const long diamonds = shQbEvn.getIntegerForKey("ARMY_P6");
    facts.diamondsShort = multiplied ? diamonds < 1 : diamonds < 0;
    facts.quizRequired = shQbEvn.getIntegerForKey("ARMY_P26") > 0;
    offer.verdict = judgeOffer(facts);
    return offer;
}
