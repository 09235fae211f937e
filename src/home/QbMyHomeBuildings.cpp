// The city buildings: their pictures and positions, and the upgrade and repair with their questions, requests
// and replies.
#include "core/HomeExchange.h"
#include "core/PopMsgLayer.h"
#include "core/QbEnv.h"
#include "core/QbFunc.h"
#include "core/Slots.h"
#include "home/CityPrices.h"
#include "home/CityReplies.h"
#include "home/QbMyHome.h"
#include "home/QbMyHomeShared.h"
#include "model/QbFuncFormulas.h"
#include "platform/Node.h"
#include "platform/Sprite.h"
#include "platform/SpriteFrame.h"
#include "platform/SpriteFrameCache.h"

#include <cstdio>

namespace {

// The buildings' names, by building number.
constexpr int kBuildingItemRow = 1133;
constexpr int kBuildingTopLevelRow = 1180;
// This row and the next are filled with the same five values, so their placeholders have to stay
// in step.
constexpr int kUpgradeOfferRow = 1182;
constexpr int kUpgradeTooPoorRow = 1183;
constexpr int kUpgradeDoneRow = 1184;
// The repair result in the player's own city and in another's.
constexpr int kRepairDoneHomeRow = 1187;
constexpr int kRepairDoneRow = 1015;
constexpr int kBuildUpPathRow = 202;
// The reply handler reads positions up to 6. Reading a further field means raising minFields with
// it.
constexpr ExchangeCommand kBuildUp {
    .tag = "qb_sh_buildup", .pathRow = kBuildUpPathRow, .closing = Closing::Closed, .minFields = 7
};

constexpr int kBuildFixPathRow = 201;
constexpr ExchangeCommand kBuildFix {
    .tag = "qb_sh_buildfix", .pathRow = kBuildFixPathRow, .closing = Closing::Closed, .minFields = 7
};

// The result popups: rich text; the pay tip's and the deletion's take their button row 20 from the
// bottom with a light caption, the occupation figures a smaller font.
constexpr NoticeLook kResultLook { .useXml = true };

// Several buildings share a row: 0 and 6 use 1131, 2 and 5 use 1130. A number outside the table
// also gets 1131, which the upgrade reply relies on when it passes -1 for an unknown building.
int buildingNameRow(int building)
{
    static constexpr int kRows[QbMyHome::kBuildingCount]
        = { 1131, 1122, 1130, 1121, 1132, 1130, 1131, 1129, 1126 };
    return building >= 0 && building < QbMyHome::kBuildingCount ? kRows[building] : 1131;
}

} // namespace

using namespace homescene;

platform::Vec2 QbMyHome::getBuildingTitlePos02(int building, int)
{
    static constexpr float kPos[kBuildingCount][2] = { { 268, -124 }, { -162, 135 }, { -312, 10 },
        { 142, -30 }, { 254, -32 }, { -90, -200 }, { -116, -53 }, { -62, -138 }, { 67, 18 } };
    if (building < 0 || building >= kBuildingCount)
        return {};
    return platform::Vec2(kPos[building][0], kPos[building][1]);
}

// Offsets from the centre of the city background, added by createScenePlus02 and
// createScenePlus45. The level is accepted but has no influence, so a building keeps its place
// through its upgrades.
platform::Vec2 QbMyHome::getBuildingPos02(int building, int)
{
    static constexpr float kPos[kBuildingCount][2] = { { 0, 0 }, { -162, 52 }, { -298, -37 }, { 223, -46 },
        { 302, -36 }, { -169, -183 }, { -22, -52 }, { -74, -105 }, { 26, 45 } };
    if (building < 0 || building >= kBuildingCount)
        return {};
    return platform::Vec2(kPos[building][0], kPos[building][1]);
}

// Building 1 at level 3 starts from (-162, 135), rises by 16 and gives (-162, 151) in gold. The
// colour is set to white before the first check, so the caller gets a defined value even when the
// building or level is out of range and the position comes back empty.
platform::Vec2 QbMyHome::getTitlePos02(int building, platform::Color3B& colour, int level) const
{
    // A title stands 8 points higher and warmer at each level than the first table's: white,
    // green, gold.
    static constexpr platform::Color3B kColours[3]
        = { platform::Color3B::White, { 153, 255, 153 }, { 255, 204, 0 } };
    colour = platform::Color3B::White;
    if (building < 0 || building >= kBuildingCount)
        return {};
    const int shown = shownLevel(building, level);
    if (shown < 1 || shown > 3)
        return {};
    colour = kColours[shown - 1];
    return getBuildingTitlePos02(building, shown) + platform::Vec2(0, 8.0f * static_cast<float>(shown - 1));
}

// A negative level asks for the building's current one in the city m_city_no names. Callers that
// mean the home city must therefore pass its level themselves.
int QbMyHome::shownLevel(int building, int level) const
{
    return level < 0 ? getBuildingLv(building) : level;
}

std::string QbMyHome::getBuildingPicName02(int building, int level) const
{
    // A building the records do not have reads as level 0, the empty lot.
    if (building < 0 || building >= kBuildingCount)
        return "cy00_00";
    const int shown = shownLevel(building, level);
    if (shown == 0)
        return "cy00_00";
    // Picture names count buildings from 1, so building 0 at level 2 is "ct01_02".
    // getBuildingPicName uses another prefix and does not shift: building 3 at level 2 is
    // "cy03_02".
    return QbFunc::QbFormat("ct%02d_%02d", building + 1, shown);
}

int QbMyHome::getBuildingLv(int building) const
{
    return QbFunc::getBuildingLv(m_city_no, building);
}

std::string QbMyHome::getBuildingPicName(int building, int level) const
{
    const int shown = shownLevel(building, level);
    if (shown == 0)
        return "cy00_00";
    return QbFunc::QbFormat("cy%02d_%02d", building, shown);
}

// Builds the home city's sprites once. The first entry serves as the mark that they exist, so
// later calls do nothing and reShowBuilding changes the pictures instead.
void QbMyHome::createScenePlus02(int)
{
    if (m_city_building[0] || !m_city_bg)
        return;
    for (int i = 0; i < kBuildingCount; ++i) {
        // City 0 is the player's own. Its level is passed on explicitly, or the picture would
        // follow whichever city is being visited.
        const int level = QbFunc::getBuildingLv(0, i);
        platform::Sprite* building
            = QbFunc::getSpriteFromSpriteFrameCache((getBuildingPicName02(i, level) + ".png").c_str());
        const platform::Size size = m_city_bg->getContentSize();
        building->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        // On a background of 800 by 600, building 1 with its offset (-162, 52) lands at (238,
        // 352).
        building->setPosition(QbFunc::ccpAddQb(
            platform::Vec2(size.width / 2.0f, size.height / 2.0f), getBuildingPos02(i, level)));
        m_city_bg->addChild(building, 5);
        m_city_building[static_cast<std::size_t>(i)] = building;
    }
}

// Unlike the home city, this one is rebuilt at each call, because another city with other levels
// may be shown on the same background.
void QbMyHome::createScenePlus45(int)
{
    if (!m_other_city_bg)
        return;
    for (platform::Sprite*& old : m_other_city_building) {
        // The old sprites have to leave the background before new ones are added, or both sets
        // would be drawn on top of each other. Clearing the entry keeps no pointer to a removed
        // sprite.
        if (old)
            old->removeFromParentAndCleanup(true);
        old = nullptr;
    }
    for (int i = 0; i < kBuildingCount; ++i) {
        const int level = QbFunc::getBuildingLv(m_city_no, i);
        platform::Sprite* building
            = QbFunc::getSpriteFromSpriteFrameCache((getBuildingPicName02(i, level) + ".png").c_str());
        const platform::Size size = m_other_city_bg->getContentSize();
        building->setAnchorPoint(platform::Vec2(0.5f, 0.5f));
        building->setPosition(QbFunc::ccpAddQb(
            platform::Vec2(size.width / 2.0f, size.height / 2.0f), getBuildingPos02(i, level)));
        m_other_city_bg->addChild(building, 5);
        m_other_city_building[static_cast<std::size_t>(i)] = building;
    }
}

void QbMyHome::reShowBuilding(int building)
{
    // The home city's levels picture the home sprites, whatever city is being visited; a
    // sprite not built yet is skipped.
    if (building < 0 || building >= kBuildingCount)
        return;
    platform::Sprite* sprite = m_city_building[static_cast<std::size_t>(building)];
    if (!sprite)
        return;
    const int level = QbFunc::getBuildingLv(0, building);
    const std::string name = getBuildingPicName02(building, level) + ".png";
    // When the cache has no frame of that name the sprite keeps its present picture.
    if (platform::SpriteFrame* frame = platform::SpriteFrameCache::getInstance().getSpriteFrameByName(name))
        sprite->setSpriteFrame(frame);
}

// m_fee_kind remembers the building until the answer comes, since the callback receives only a
// node and getHttpBuildingUp takes the number from there.
void QbMyHome::askBuildingUp(int building)
{
    m_fee_kind = building;
    const int level = QbFunc::getBuildingLv(0, building);
    const long long price = QbFunc::getBuildingUpMoney(0, building);
    const long long money = balance("ARMY_P1");
    const std::string buildingText = row(kBuildingItemRow + building);
    const std::string nameText = row(buildingNameRow(building));
    // A price of 0 or less is read as no further level to buy, and the question is shown without
    // an offer.
    if (price <= 0) {
        showCityQuestion(QbFunc::formatChecked(row(kBuildingTopLevelRow), { buildingText }), false,
            &QbMyHome::popAskBuildingUpCallback);
        return;
    }
    // Having exactly the price is enough. The text gets the next level, the full price and the
    // price in whole ten-thousands, where the division drops the rest: 25000 is passed as 2.
    const bool offer = price <= money;
    showCityQuestion(QbFunc::formatChecked(row(offer ? kUpgradeOfferRow : kUpgradeTooPoorRow),
                         { buildingText, nameText, level + 1, price, price / 10000 }),
        offer, &QbMyHome::popAskBuildingUpCallback);
}

// Accepting leaves m_pop_msg and the menus as they are, so the scene stays locked until
// popButtonCallbackBuildingUp closes the result.
void QbMyHome::popAskBuildingUpCallback(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpBuildingUp();
        return;
    }
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::getHttpBuildingUp()
{
    QbFunc::RequestBody body = versionBody();
    body.add(m_fee[0])
        .add(m_fee_kind)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode);
    HomeExchange::send(kBuildUp, body, this, [this, sent = m_fee](const ExchangeReply& reply) {
        if (!sceneTakesReply(*this, reply))
            return;
        std::string message = reply.failureText(kBuildUp);
        if (reply.ok()) {
            const CityReplies::Credits read = CityReplies::readUpgradeCredits(reply.text(2), reply.text(3));
            // The credits are added before ARMY_P1 is set to the balance from the reply. The other
            // way round, a credit to ARMY_P1 would be counted on top of that balance.
            for (const CityReplies::Credit& credit : read.credits)
                shQbEvn.plusValueByKey(credit.key.c_str(), static_cast<long>(credit.amount));
            for (const std::string& entry : read.skipped)
                std::fprintf(stderr, "building upgrade: credit entry \"%s\" names no army value, skipped\n",
                    entry.c_str());
            shQbEvn.setIntegerForKey("ARMY_P1", reply.number(4));
            // The server has upgraded and charged; a building number outside 0-8 selects nothing.
            const int building = reply.number(5);
            const bool known = building >= 0 && building < kBuildingCount;
            if (known) {
                char key[32];
                // The stored keys count from 1, so building 4 raises QB_CITY_LV_5. This happens
                // before reShowBuilding, which looks the level up again to choose the picture.
                std::snprintf(key, sizeof key, "QB_CITY_LV_%d", building + 1);
                shQbEvn.plusValueByKey(key, 1);
                reShowBuilding(building);
            } else {
                std::fprintf(
                    stderr, "building upgrade: building %d outside 0-8, level left alone\n", building);
            }
            resetHeader(0);
            // The reply's own text has priority; the local row is a fallback for an empty one,
            // with general names when the building number is unknown.
            message = reply.text(5 + 1);
            if (message.empty())
                message = QbFunc::formatChecked(row(kUpgradeDoneRow),
                    { row(known ? kBuildingItemRow + building : kBuildingItemRow),
                        row(buildingNameRow(known ? building : -1)) });
        }
        p_hideInfo();
        showCityResult(message, &QbMyHome::popButtonCallbackBuildingUp, 30, kResultLook);
        clearFeeSent(sent);
    });
}

void QbMyHome::popButtonCallbackBuildingUp(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}

// The price decides which balance is compared, ARMY_P2 or ARMY_P1. Both parts of the fee are
// stored for the request and cleared again when the balance is too small.
void QbMyHome::askBuildingFix(int kind)
{
    m_fee_kind = kind;
    const CityPrices::FixPrice price = CityPrices::buildingFix(kind, m_city_no == 0);
    m_fee = { static_cast<int>(price.cost.points1), static_cast<int>(price.cost.points2) };
    const CityPrices::FixKind texts = CityPrices::fixKind(kind);
    const long long asked = price.paidInPoints2 ? price.cost.points2 : price.cost.points1;
    const long long held = balance(price.paidInPoints2 ? "ARMY_P2" : "ARMY_P1");
    const bool offer = asked <= held;
    if (!offer)
        clearFee();
    // The refusal text is expected in the row directly after the offer row, so the two must stay
    // neighbours in the table.
    showCityQuestion(QbFunc::formatChecked(row(offer ? price.offerRow : price.offerRow + 1),
                         { row(texts.itemRow), row(texts.nameRow), asked }),
        offer, &QbMyHome::popAskBuildingFixCallback);
}

void QbMyHome::popAskBuildingFixCallback(platform::Node* node)
{
    if (tagOf(node) == 1) {
        getHttpBuildingFix();
        return;
    }
    m_fee[0] = 0;
    m_pop_msg = false;
    setMenuEnabled(true);
}

void QbMyHome::getHttpBuildingFix()
{
    QbFunc::RequestBody body = versionBody();
    body.add(m_fee[0])
        .add(m_fee_kind)
        .add(QbFunc::getGString(StringSlot::AccountId))
        .add(QbFunc::getGString(StringSlot::Serial))
        .add(QbFunc::G_nFmMode)
        .add(m_city_no)
        .add(m_fee[1]);
    // Whether this was the home city is fixed when the request leaves. Reading m_city_no in the
    // handler could give another city if it changed in the meantime.
    HomeExchange::send(
        kBuildFix, body, this, [this, sent = m_fee, home = m_city_no == 0](const ExchangeReply& reply) {
            if (!sceneTakesReply(*this, reply))
                return;
            std::string message = reply.failureText(kBuildFix);
            if (reply.ok()) {
                // The kind is taken from the reply and not from m_fee_kind, so the stored value
                // and the message fit the repair that was answered.
                const int kind = reply.number(5);
                const CityPrices::FixKind texts = CityPrices::fixKind(kind);
                const long long figure = reply.longNumber(3);
                // Both balances are replaced by the reply's figures, not reduced by the fee, so
                // nothing has to be subtracted here.
                shQbEvn.setIntegerForKey("ARMY_P1", reply.number(4));
                shQbEvn.setIntegerForKey("ARMY_P2", reply.number(6));
                // Abroad the head bar shows the other city's values: only the balances change.
                if (home) {
                    // A kind without an army key has no stored value to update and no head item of
                    // its own; just the two balance items are redrawn for it.
                    if (texts.armyKey) {
                        shQbEvn.setIntegerForKey(texts.armyKey, static_cast<long>(figure));
                        resetHeader(texts.headItem);
                    }
                    resetHeader(0);
                    resetHeader(5);
                }
                message = QbFunc::formatChecked(row(home ? kRepairDoneHomeRow : kRepairDoneRow),
                    { row(texts.itemRow), row(texts.nameRow), figure });
            }
            p_hideInfo();
            showCityResult(message, &QbMyHome::popButtonCallbackBuildingFix, 30, kResultLook);
            // Runs after failures as well as successes, so the fee that was sent does not linger
            // for the next request.
            clearFeeSent(sent);
        });
}

void QbMyHome::popButtonCallbackBuildingFix(platform::Node*)
{
    m_pop_msg = false;
    setMenuEnabled(true);
}
