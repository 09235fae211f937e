// What the player and city ranking lists share: the request, the reply, the cards, the orders and the paging.
#pragma once

#include "core/FieldList.h"
#include "core/PopupScreen.h"
#include "core/QbFunc.h"
#include "model/GlobalArrays.h"
#include "model/QbRank.h"
#include "platform/Geometry.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/AttackOffer.h"
#include "screens/LayoutPoints.h"
#include "screens/PagedList.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ExchangeReply;
namespace platform {
class Ref;
} // namespace platform

// One order button: the data row of its label and the order code it sends.
struct RankOrder {
    int labelRow = 0;
    int code = 0;
};

// How one ranking list differs from the other.
struct RankListRules {
    int titleRow = 0;
    std::array<RankOrder, 9> orders {};
    // The data row of the label shown with each ranked value, by order code.
    std::function<int(int code)> valueLabelRow;
    int field12 = 0; // sent last: the city number, or 0
    bool showProtectBadge = true; // the badge of public number 3
    bool singleOrder = false; // only order button 0, and it disabled
    // The wrong-answer kind reported to the home scene for a quiz button's tag (100 and up).
    std::function<int(int tag)> wrongAnswerKind;
};

// What a card tap offers, worked out by the owner: the verdict and texts, the cost, and
// the team whose HP and MP a confirmed attack refills.
struct RankOffer {
    OfferVerdict verdict = OfferVerdict::NoTeam;
    OfferRows rows;
    AttackCost cost;
    int marginTop = 0;
    int depth = 0;
    const RoleArray* team = nullptr;
};

// The rank request's body for an order code and a page, last field as given (closed when sent).
[[nodiscard]] QbFunc::RequestBody rankRequestBody(int rankKind, int page, int field12);

// A success reply (code 0 or 8002) read whole: the item count of field 2, the entries of
// field 3 (only when the count is 1 or more), the server line of field 4 (only when it
// has 2 bytes or more). Entries are read in order until the first that does not parse.
// Nothing for a reply of fewer than 5 fields, which the lists take as a failure.
struct RankPage {
    int itemCount = 0;
    std::vector<platform::RefPtr<QbRank>> ranks;
    std::string serverLine;
};
[[nodiscard]] std::optional<RankPage> readRankPage(const FieldList& fields);

// The six texts and colours of one card.
struct RankCardText {
    std::string name;
    platform::Color3B nameColour;
    std::string number;
    std::string value;
    std::string state;
    platform::Color3B stateColour;
    std::string protectBadge;
    platform::Color3B protectColour;
    std::string markBadge;
    platform::Color3B markColour;
};
[[nodiscard]] RankCardText rankCardText(
    const QbRank& entry, const std::string& valueLabel, bool showProtectBadge);

// The list itself, held by QbInfoRank and QbCityInfoRank, which add the card tap and its
// offer. It builds into its owner layer when that enters the scene, widens it open over
// 0.5 s, then loads page 1. States: loading (everything inert, status data row 477),
// idle, and confirming (the owner's offer popup is open; offerShowing()). The request
// retains the owner until its reply ran. Main thread only.
class RankList {
public:
    // Tags of the widgets.
    static constexpr int kTagClose = 9;
    static constexpr int kTagAttack = 89; // the answer of a confirmed attack
    static constexpr int kTagNext = 7300;
    static constexpr int kTagPrev = 7100;
    static constexpr int kTagOrderFirst = 1000;
    static constexpr int kTagCardFirst = 6000;
    static constexpr int kCardCount = 10;
    static constexpr int kTagName = 9901;
    static constexpr int kTagNumber = 9902;
    static constexpr int kTagValue = 9903;
    static constexpr int kTagState = 9905;
    static constexpr int kTagProtect = 9906;
    static constexpr int kTagMark = 9907;

    using CardTap = std::function<RankOffer(const QbRank& entry)>;

    // Loads the "tnools.tnc" frames that a new list draws with.
    static void loadFrames();

    RankList();

    void setRules(RankListRules rules) { m_rules = std::move(rules); }
    void setRankKind(int code) { m_rankKind = code; }
    void setCardTap(CardTap tap) { m_cardTap = std::move(tap); }

    // The owner's entry: places the background by the alignment codes, builds, animates.
    void enter(PopupScreen* owner, platform::Sprite* background, int alignX, int alignY);
    // Answers the owner's callback with the tag and removes the owner from its parent.
    void closeQb(int tag);
    void keyBackClicked();
    // The offer's answer: 1 hands the target over (refilling the team) and answers 89;
    // any other tag reports a wrong quiz answer (tags of 100 and up), empties the
    // hand-over slots and makes the list idle again.
    void popButtonList2Callback(platform::Node* node);
    void setMenuEnabled(bool enabled);

    [[nodiscard]] bool isMenuEnabled() const { return m_menuEnabled; }
    [[nodiscard]] bool offerShowing() const { return m_popShowing; }
    [[nodiscard]] int rankKind() const { return m_rankKind; }
    [[nodiscard]] int orderIndex() const { return m_orderIndex; }
    [[nodiscard]] const PageState& paging() const { return m_pages.state(); }
    [[nodiscard]] const std::vector<platform::RefPtr<QbRank>>& ranks() const { return m_ranks; }
    [[nodiscard]] const RankOffer& offer() const { return m_offer; }
    [[nodiscard]] const LayoutPoints& points() const { return m_points; }
    [[nodiscard]] platform::Menu* menu() const { return m_menu.get(); }
    [[nodiscard]] platform::Menu* cardMenu() const { return m_cardMenu.get(); }
    [[nodiscard]] platform::MenuItemSprite* card(int i) const;
    [[nodiscard]] platform::MenuItemSprite* orderButton(int i) const;
    [[nodiscard]] const PagedList& pages() const { return m_pages; }
    [[nodiscard]] platform::Label* statusLabel() const { return m_labelMsg.get(); }
    [[nodiscard]] platform::Label* serverLabel() const { return m_labelSub.get(); }
    [[nodiscard]] platform::Label* titleLabel() const { return m_labelTitle.get(); }

private:
    void build();
    void buildButtons();
    void buildCards();
    void actionFinished();
    void getDataListFromNet();
    void onHttpRequestCompletedGetData(const ExchangeReply& reply);
    void reportFailure();
    void setPlayerList2();
    void setListBtn2(int i);
    void setOrderBtnEnable();
    void btnOrderbyClicked(platform::Ref* sender);
    void buttonList2Callback(platform::Ref* sender);
    void showOffer();
    void offerClosed();
    platform::Label* addLabel(platform::Node* parent, float size, platform::Color3B colour,
        platform::Vec2 anchor, platform::Vec2 position, int tag = -1);

    RankListRules m_rules;
    PopupScreen* m_owner = nullptr; // not retained: the list lives inside it
    CardTap m_cardTap;
    LayoutPoints m_points;
    platform::RefPtr<platform::Menu> m_menu;
    platform::RefPtr<platform::Menu> m_cardMenu;
    std::array<platform::RefPtr<platform::MenuItemSprite>, kCardCount> m_cards;
    std::array<platform::RefPtr<platform::MenuItemSprite>, 9> m_orderButtons;
    PagedList m_pages;
    platform::RefPtr<platform::Label> m_labelTitle;
    platform::RefPtr<platform::Label> m_labelSub;
    platform::RefPtr<platform::Label> m_labelMsg;
    std::vector<platform::RefPtr<QbRank>> m_ranks;
    int m_rankKind = 1;
    int m_orderIndex = 0;
    bool m_menuEnabled = true;
    bool m_popShowing = false;
    bool m_built = false;
    RankOffer m_offer;
    std::string m_sTargetId;
    std::string m_sTargetName;
};
