// The player's event log: five records a page about the army or one of its cities, with revenge offers.
#pragma once

#include "core/PopupScreen.h"
#include "core/QbRichText.h"
#include "model/GlobalArrays.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/MenuItemSprite.h"
#include "platform/RefPtr.h"
#include "platform/Sprite.h"
#include "screens/AttackOffer.h"
#include "screens/EventLogRows.h"
#include "screens/LayoutPoints.h"
#include "screens/PagedList.h"

#include <array>
#include <string>
#include <vector>

struct ExchangeReply;

// The home scene adds it (depth 30) with "mg113.png", a kind (31, 41, or 42 for the second
// row layout), the city it shows (0 the home ground) and its callback, answered once: 9
// closed, 88 take revenge on the army of the chosen row, whose identity, name, opponent
// text and two costs are then in the hand-over slots (attack_offer::handOver).
//
// Rows (EventLogRows.h): at most five a page, each opponent's texts kept in strings, so no
// long text or extra record is cut or written past a row; for kind 42 the layout-42 rows
// are overwritten by the standard rows from the top, and only layout-42 rows beyond the
// last standard row remain. A failed or refused page shows its text in the status line
// (data row 508, or the server's message) and lays out the rows of the page before again,
// while the counter shows no entries.
//
// A revenge button opens, in entry mode 1, only a refusal; otherwise the offer
// (AttackOffer.h) with int slot 69 set to 1, its cost counted from the city's attacking
// team (or the fight team at city 0) without touching it: the team's HP and MP are
// refilled only when the revenge is confirmed. Wrong quiz answers are tagged 200 + i at
// city 0 (reported as kind 102) and 100 + i elsewhere (kind 104). Main thread only.
class QbMyInfoSceneV2 : public PopupScreen {
public:
    static constexpr int kTagNext = 9995;
    static constexpr int kTagPrev = 9996;
    static constexpr int kTagClose = 9997;
    static constexpr int kTagRevengeFirst = 9000;
    static constexpr int kResultClosed = 9;
    static constexpr int kResultRevenge = 88;

    static QbMyInfoSceneV2* create() { return platform::createAutoreleased<QbMyInfoSceneV2>(); }
    static QbMyInfoSceneV2* create(const char* file) { return createWithBackground<QbMyInfoSceneV2>(file); }
    void onEnter() override;

    void setMsgFlag(int kind) { m_nMsgFlag = kind; }
    void setCityNo(int city) { m_nCityNo = city; }
    void keyBackClicked() override;

    void popShowRevengeInfoCallback(platform::Node* node);
    void popNoExeByWomenCallback(platform::Node* node);

    [[nodiscard]] bool isMenuEnabled() const { return m_bMenuEnabled; }
    [[nodiscard]] bool isPopShowing() const { return m_bPopShowing; }
    [[nodiscard]] platform::Label* statusLabel() const { return m_pLabelMsg.get(); }
    [[nodiscard]] QbRichText* row(int i) const;
    [[nodiscard]] platform::MenuItemSprite* revengeButton(int i) const;
    [[nodiscard]] const std::vector<EventLogRow>& rows() const { return m_rows; }
    [[nodiscard]] const PagedList& pages() const { return m_pages; }
    [[nodiscard]] const AttackCost& cost() const { return m_cost; }

    [[nodiscard]] std::string describe() const override { return describeAs("QbMyInfoSceneV2"); }

protected:
    ~QbMyInfoSceneV2() override = default;

private:
    void build();
    void getHttpMsg();
    void onHttpRequestCompletedMsg(const ExchangeReply& reply);
    void showInfo();
    void setMenusEnabled(bool enabled);
    void btnDetailCallback(platform::Ref* sender);
    void showRevengeInfo();
    void backToIdle();
    [[nodiscard]] const RoleArray& revengeTeam() const;
    void closeQb(int tag);

    platform::RefPtr<platform::Menu> m_pMenu;
    bool m_bPopShowing = false;
    bool m_bMenuEnabled = true;
    LayoutPoints m_points;
    PagedList m_pages { PageState(5, PageState::PrevRule::AboveFirst, -1) };
    platform::RefPtr<platform::Menu> m_pMenuRow;
    int m_nMsgFlag = 31;
    int m_nCityNo = 0;
    platform::RefPtr<platform::Label> m_pLabelMsg;
    std::string m_sInfo;
    std::array<platform::RefPtr<QbRichText>, kEventLogPageRows> m_aRichText;
    std::array<platform::RefPtr<platform::MenuItemSprite>, kEventLogPageRows> m_aBtnRevenge;
    std::vector<EventLogRow> m_rows;
    int m_nSelRow = -1;
    AttackCost m_cost;
    bool m_built = false;
};
