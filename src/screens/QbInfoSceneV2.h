// The information board: one server text of a message kind, a page at a time, in a scrolling rich-text area.
#pragma once

#include "core/PopupScreen.h"
#include "core/QbRichText.h"
#include "platform/Label.h"
#include "platform/Menu.h"
#include "platform/RefPtr.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "screens/LayoutPoints.h"
#include "screens/PagedList.h"

#include <string>
#include <string_view>

struct ExchangeReply;

// The home scene adds it (depth 30) with "mg122.png", its callback and a message kind
// (15 to 18), which only goes to the server. It loads page 1 at once (five entries a
// page) and shows the text of each reply: the part before its first "." as the title,
// the rest as the content; a text without "." is both; an empty one or one that begins
// with "." has no title and is all content. The text is the server's markup and goes to
// the rich-text parser as it is. A refused reply shows the server's message as the title,
// an unanswered or short one data row 508; both empty the content and report no entries.
// It answers 9 once, when it closes (close button or back key, both inert while a page
// loads). Main thread only.
class QbInfoSceneV2 : public PopupScreen {
public:
    static constexpr int kTagNext = 9995;
    static constexpr int kTagPrev = 9996;
    static constexpr int kTagClose = 9997;
    static constexpr int kTagScroll = 201;
    static constexpr int kResultClosed = 9;

    static QbInfoSceneV2* create() { return platform::createAutoreleased<QbInfoSceneV2>(); }
    static QbInfoSceneV2* create(const char* file) { return createWithBackground<QbInfoSceneV2>(file); }
    void onEnter() override;

    void setMsgFlag(int kind) { m_nMsgFlag = kind; }
    void keyBackClicked() override;

    // The title and content a reply's text splits into.
    struct TitledText {
        std::string title;
        std::string content;
    };
    [[nodiscard]] static TitledText splitTitle(std::string_view text);

    [[nodiscard]] bool isMenuEnabled() const { return m_bMenuEnabled; }
    [[nodiscard]] platform::Label* titleLabel() const { return m_pLabelTitle.get(); }
    [[nodiscard]] QbRichText* richText() const { return m_pRichText.get(); }
    [[nodiscard]] platform::ScrollView* scrollView() const;
    [[nodiscard]] const PagedList& pages() const { return m_pages; }
    [[nodiscard]] const LayoutPoints& points() const { return m_points; }

    [[nodiscard]] std::string describe() const override { return describeAs("QbInfoSceneV2"); }

protected:
    ~QbInfoSceneV2() override = default;

private:
    void build();
    void getHttpMsg();
    void onHttpRequestCompletedMsg(const ExchangeReply& reply);
    // Lays the content out in the scroll view at the font size.
    void reShowInfo(const std::string& markup, float fontSize);
    void setMenusEnabled(bool enabled);
    void closeQb();

    platform::RefPtr<platform::Menu> m_pMenu;
    bool m_bMenuEnabled = true;
    LayoutPoints m_points;
    PagedList m_pages { PageState(5, PageState::PrevRule::AboveFirst, -1) };
    int m_nMsgFlag = 15;
    platform::RefPtr<platform::Label> m_pLabelTitle;
    platform::RefPtr<QbRichText> m_pRichText;
    bool m_built = false;
};
