// The popup's box: placement, buttons, text, entry animation, plain mode, XML mode and the battle advance.
#include "PopupFixture.h"
#include "core/QbFunc.h"
#include "core/QbMsg.h"
#include "core/QbRichText.h"

namespace {

platform::Vec2 at(float x, float y)
{
    return platform::Vec2(x, y);
}

} // namespace

class PopupBox : public PopupTest { };

TEST_F(PopupBox, PlacementCodesPutTheBackground)
{
    // Box 400 x 200 on a 720 x 480 visible rectangle at (0, 0); setPos(100, 300).
    struct Case {
        int alignX;
        int alignY;
        platform::Vec2 position;
        platform::Vec2 anchor;
        bool flippedX;
    };
    const Case cases[] = {
        { 0, 0, at(200, 380), at(0.5f, 0.5f), false },
        { 1, 3, at(360, 380), at(0.5f, 0.5f), false },
        { 2, 2, at(520, 100), at(0.5f, 0.5f), false },
        { 3, 1, at(200, 240), at(0.5f, 0.5f), false },
        { 42, 42, at(200, 380), at(0.5f, 0.5f), false },
        { 4, 4, at(148, 276), at(0, 0), true },
        { 5, 5, at(100, 276), at(1, 0), false },
        { 8, 6, at(100, 300), at(1, 0), false },
        { 6, 6, at(100, 300), at(0, 0), false },
        { 9, 8, at(100, 380), at(0.5f, 0), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.alignX << "/" << c.alignY);
        PopMsgLayer* popup = makePopup();
        popup->setAlignX(c.alignX);
        popup->setAlignY(c.alignY);
        popup->setPos(100, 300);
        show(popup);
        platform::Sprite* box = popup->getSpriteBackGround();
        EXPECT_EQ(box->getParent(), popup);
        EXPECT_EQ(box->getTag(), 0);
        EXPECT_EQ(box->getPosition(), c.position);
        EXPECT_EQ(box->getAnchorPoint(), c.anchor);
        EXPECT_EQ(box->isFlippedX(), c.flippedX);
        popup->removeFromParent();
    }
}

TEST_F(PopupBox, TalkBubbleSitsBesideTheFigure)
{
    struct Case {
        int x, y, w, h;
        platform::Vec2 position;
        platform::Vec2 anchor;
        bool flippedX;
        bool flippedY;
        float textY; // text alignment 0 (top)
    };
    const Case cases[] = {
        // Left half, room above: right of the figure's left edge, mirrored, above it.
        { 100, 50, 60, 80, at(100, 130), at(0, 0), true, false, 200 - 12 },
        // Right half, no room above (200 + 300 - 0 + 80 >= 481): ends at its right edge, below.
        { 500, 300, 60, 80, at(560, 300), at(1, 1), false, true, 200 - 12 - 10 },
        // Exactly at the limit: 200 + (200 + 80) = 480 < 481 is still above.
        { 359, 200, 10, 80, at(359, 280), at(0, 0), true, false, 200 - 12 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        PopMsgLayer* popup = makePopup();
        popup->setRoleSize(c.x, c.y, c.w, c.h);
        popup->setContentText("", 20, 10, 10, 10);
        show(popup);
        platform::Sprite* box = popup->getSpriteBackGround();
        EXPECT_EQ(box->getPosition(), c.position);
        EXPECT_EQ(box->getAnchorPoint(), c.anchor);
        EXPECT_EQ(box->isFlippedX(), c.flippedX);
        EXPECT_EQ(box->isFlippedY(), c.flippedY);
        EXPECT_FLOAT_EQ(popup->getLabelContentText()->getPositionY(), c.textY);
        popup->removeFromParent();
    }
}

TEST_F(PopupBox, ButtonsRunRightToLeftTenPointsApart)
{
    struct Case {
        int alignX;
        int bottom;
        std::vector<platform::Vec2> centres;
    };
    const Case cases[] = {
        { 1, 20, { at(305, 40), at(195, 40) } },
        { 5, 3, { at(320, 23), at(210, 23) } },
        { 0, 20, { at(305, 40) } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alignX);
        PopMsgLayer* popup = makePopup();
        popup->setAlignX(c.alignX);
        popup->setAlignY(3);
        popup->setBtnBottom(c.bottom);
        popup->setTyping(false, true, 0);
        addButtons(popup, static_cast<int>(c.centres.size()));
        EXPECT_EQ(popup->getButtonCount(), static_cast<int>(c.centres.size()));
        show(popup);
        EXPECT_EQ(popup->getMenuButton()->getParent(), popup->getSpriteBackGround());
        for (std::size_t i = 0; i < c.centres.size(); ++i) {
            platform::Node* item = button(popup, static_cast<int>(i));
            EXPECT_EQ(item->getPosition(), c.centres[i]) << i;
            EXPECT_TRUE(item->isVisible());
        }
        popup->removeFromParent();
    }
}

TEST_F(PopupBox, ButtonCaptionIsRaisedAndColoured)
{
    PopMsgLayer* popup = makePopup();
    popup->setBtnTextAdjust(-4);
    popup->addButton("btn.png", "btn_p.png", "Yes", 3, platform::Color3B { 10, 76, 67 });
    platform::Node* item = button(popup, 3);
    ASSERT_NE(item, nullptr);
    platform::Label* caption = nullptr;
    for (platform::Node* child : item->getChildren())
        if (auto* label = dynamic_cast<platform::Label*>(child))
            caption = label;
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString(), "Yes");
    EXPECT_EQ(caption->getPosition(), at(50, 16));
    EXPECT_EQ(caption->getColor(), (platform::Color3B { 10, 76, 67 }));
    EXPECT_FLOAT_EQ(caption->getFontSize(), QbFunc::getFFontSizeQB(20.0f));
    EXPECT_EQ(caption->getFontName(), "game.ttf");
}

TEST_F(PopupBox, ButtonsShowOnlyInPlainModeWithTheButtonFlag)
{
    struct Case {
        bool typing;
        bool buttons;
        bool visible;
    };
    for (const Case c :
        { Case { true, true, false }, Case { false, false, false }, Case { false, true, true } }) {
        SCOPED_TRACE(testing::Message() << c.typing << c.buttons);
        PopMsgLayer* popup = makePopup();
        popup->setTyping(c.typing, c.buttons, 0);
        addButtons(popup, 2);
        show(popup);
        EXPECT_EQ(button(popup, 0)->isVisible(), c.visible);
        EXPECT_EQ(button(popup, 1)->isVisible(), c.visible);
        popup->removeFromParent();
    }
}

TEST_F(PopupBox, TextAlignmentCodesPlaceTheLabel)
{
    // Margins left 20, top 10, right 30: T = 0 + 2 + 10.
    using H = platform::TextHAlignment;
    using V = platform::TextVAlignment;
    struct Case {
        int textX;
        int textY;
        platform::Vec2 position;
        platform::Vec2 anchor;
        H h;
        V v;
    };
    const Case cases[] = {
        { 0, 0, at(20, 188), at(0, 1), H::Left, V::Top },
        { 6, 1, at(20, 100), at(0, 0.5f), H::Left, V::Center },
        { 1, 6, at(200, 0), at(0.5f, 0), H::Center, V::Bottom },
        { 10, 10, at(40, 138), at(0, 1), H::Left, V::Top },
        { 2, 2, at(380, 12), at(1, 0), H::Right, V::Bottom },
        { 77, 9, at(380, 12), at(1, 0), H::Right, V::Bottom },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.textX << "/" << c.textY);
        PopMsgLayer* popup = makePopup();
        popup->setTextAlignX(c.textX);
        popup->setTextAlignY(c.textY);
        popup->setTextColor(7, 101, 107);
        popup->setContentText("hello", 25, 20, 10, 30);
        show(popup);
        platform::Label* label = popup->getLabelContentText();
        EXPECT_EQ(label->getParent(), popup->getSpriteBackGround());
        EXPECT_EQ(label->getLocalZOrder(), 10);
        EXPECT_EQ(label->getPosition(), c.position);
        EXPECT_EQ(label->getAnchorPoint(), c.anchor);
        EXPECT_EQ(label->getHorizontalAlignment(), c.h);
        EXPECT_EQ(label->getVerticalAlignment(), c.v);
        EXPECT_EQ(label->getDimensions(), (platform::Size(350, 188)));
        EXPECT_EQ(label->getColor(), (platform::Color3B { 7, 101, 107 }));
        EXPECT_FLOAT_EQ(label->getFontSize(), QbFunc::getFFontSizeQB(25.0f));
        EXPECT_EQ(label->getString(), "hello") << "typing mode keeps the text until typing starts";
        popup->removeFromParent();
    }
}

TEST_F(PopupBox, NegativeRightMarginMeansTheLeftOne)
{
    PopMsgLayer* popup = makePopup();
    popup->setContentText("", 20, 15, 5, -1);
    EXPECT_FLOAT_EQ(popup->getLabelContentText()->getDimensions().width, 400 - 30);
    show(popup);
    EXPECT_EQ(popup->getLabelContentText()->getDimensions(), (platform::Size(370, 200 - 2 - 5)));
}

TEST_F(PopupBox, HeadPictureIsScaledToThirtyTwoHigh)
{
    PopMsgLayer* popup = makePopup();
    popup->setTextAlignX(10);
    popup->setHeadPic("head.png");
    show(popup);
    platform::Sprite* head = nullptr;
    for (platform::Node* child : popup->getSpriteBackGround()->getChildren())
        if (auto* sprite = dynamic_cast<platform::Sprite*>(child);
            sprite && sprite->getPictureName() == "head.png")
            head = sprite;
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->getScale(), 0.5f);
    EXPECT_EQ(head->getPosition(), at(200, 170));
    EXPECT_EQ(head->getLocalZOrder(), 4);
}

TEST_F(PopupBox, PlainModeJoinsTheMessagesSkippingEmptyOnes)
{
    PopMsgLayer* popup = makePopup();
    popup->setTyping(false, true, 0);
    popup->setContentText("ignored", 20, 10, 10, 10);
    popup->addMsg(1, 3.0f, 0, "a^b");
    popup->addMsg(0, 1.0f, 0, "");
    popup->addMsg(0, 1.0f, 0, "c");
    show(popup);
    EXPECT_EQ(labelText(popup), "a\nb\nc");
}

TEST_F(PopupBox, EntryAnimationsByVerticalCode)
{
    // Drops in from one box height above over 0.2 s + 0.3 s, or rises from below.
    for (int alignY : { 0, 4, 5, 2 }) {
        SCOPED_TRACE(alignY);
        const float sign = alignY == 2 ? -1.0f : 1.0f;
        PopMsgLayer* popup = makePopup();
        popup->setAlignY(alignY);
        show(popup);
        EXPECT_FLOAT_EQ(popup->getPositionY(), sign * 200.0f);
        step(12);
        EXPECT_FLOAT_EQ(popup->getPositionY(), sign * 100.0f);
        step(17);
        EXPECT_FALSE(popup->isEntryDone());
        step(1);
        EXPECT_FLOAT_EQ(popup->getPositionY(), 0.0f);
        EXPECT_TRUE(popup->isEntryDone());
        popup->removeFromParent();
    }
    // Centred: grows from a zero width in 0.5 s.
    PopMsgLayer* centred = makePopup();
    centred->setAlignY(1);
    show(centred);
    EXPECT_FLOAT_EQ(centred->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(centred->getScaleY(), 1.0f);
    step(30);
    EXPECT_FLOAT_EQ(centred->getScaleX(), 1.0f);
    EXPECT_TRUE(centred->isEntryDone());
    centred->removeFromParent();
    // Code 3 (and unknown codes) have none, and never finish an entry.
    for (int alignY : { 3, 8 }) {
        PopMsgLayer* still = makePopup();
        still->setAlignY(alignY);
        show(still);
        EXPECT_EQ(still->getNumberOfRunningActions(), 0u);
        step(60);
        EXPECT_FALSE(still->isEntryDone());
        still->removeFromParent();
    }
}

TEST_F(PopupBox, ModalPopupHasNoEntryAnimationAndStaysFullSize)
{
    PopMsgLayer* popup = makePopup();
    popup->setUseKind(99);
    popup->setAlignX(1);
    popup->setAlignY(1);
    show(popup);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(popup->getScaleX(), 1.0f);
}

TEST_F(PopupBox, PlainPopupClosesOnATouchAfterItsEntry)
{
    PopMsgLayer* popup = makePopup();
    popup->setTyping(false, false, 7);
    popup->addMsg(0, 1.0f, 0, "note");
    popup->setContentText("", 20, 10, 10, 10);
    const auto address = addressOf(popup);
    const auto id = popup->getObjectId();
    show(popup);
    step(10);
    tapOutside();
    EXPECT_TRUE(alive(address, id)) << "a touch during the entry does nothing";
    EXPECT_TRUE(m_tags.empty());
    step(20);
    tapOutside();
    EXPECT_FALSE(alive(address, id));
    EXPECT_EQ(m_tags, std::vector<int> { 7 });
}

TEST_F(PopupBox, PlainPopupThatNeverClosesByTouch)
{
    struct Case {
        bool buttons;
        int alignY;
    };
    for (const Case c : { Case { true, 0 }, Case { false, 3 } }) {
        SCOPED_TRACE(c.alignY);
        PopMsgLayer* popup = makePopup();
        popup->setTyping(false, c.buttons, 7);
        popup->setAlignY(c.alignY);
        show(popup);
        step(60);
        tapOutside();
        EXPECT_EQ(popup->getParent(), m_scene);
        popup->removeFromParent();
    }
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(PopupBox, PlainPopupButtonCallsBackWithTheButtonAndCloses)
{
    struct Owner : platform::Node {
        void onPopup(platform::Node* node) { tags.push_back(node->getTag()); }
        std::vector<int> tags;
    };
    platform::RefPtr<Owner> owner(platform::createAutoreleased<Owner>());
    PopMsgLayer* popup = makePopup();
    popup->setCallbackFunc(owner.get(), &Owner::onPopup);
    popup->setTyping(false, true, 0);
    popup->setAlignY(3);
    addButtons(popup, 2);
    const auto address = addressOf(popup);
    const auto id = popup->getObjectId();
    show(popup);
    step(1);
    pressButton(popup, 0); // no current message: an ordinary press
    EXPECT_EQ(owner->tags, std::vector<int> { 0 });
    EXPECT_FALSE(alive(address, id));
}

TEST_F(PopupBox, XmlModeBuildsRichTextFromTheMessages)
{
    PopMsgLayer* popup = makePopup();
    popup->setUseXml(true);
    popup->setTyping(false, true, 0);
    popup->setTextColor(255, 255, 255);
    popup->setLineSpace(3.7f);
    popup->setContentText("<b>first</b>", 23, 35, 76, 35);
    QbRichText* rich = popup->getRichText();
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(popup->getLabelContentText(), nullptr);
    EXPECT_EQ(rich->getParent(), popup->getSpriteBackGround()) << "added at once";
    EXPECT_EQ(rich->getLocalZOrder(), 10);
    EXPECT_EQ(rich->getPlainText(), "first");
    EXPECT_FLOAT_EQ(rich->getFontSize(), QbFunc::getFFontSizeQB(23.0f));
    EXPECT_EQ(rich->getFontColor(), (platform::Color3B { 255, 255, 255 }));
    EXPECT_EQ(rich->getFontFace(), "game.ttf");
    EXPECT_FLOAT_EQ(rich->getVerticalSpace(), 3.0f);

    popup->addMsg(1, 3.0f, 0, "a^b\nc");
    EXPECT_EQ(popup->getMsgList().back()->getRawText(), "a<br/>b<br/>c");
    popup->addMsg(1, 3.0f, 0, "");
    popup->addMsg(1, 3.0f, 0, ("<i>" + PopMsgLayer::escapeXmlText("<b>Bob</b> & co") + "</i>").c_str());
    show(popup);
    EXPECT_EQ(rich->getPlainText(), "a\nb\nc\n<b>Bob</b> & co");
    EXPECT_FALSE(rich->isIgnoreContentAdaptWithSize());
    EXPECT_FLOAT_EQ(rich->getContentSize().width, 400 - 35 - 35);
    EXPECT_EQ(rich->getPosition(), at(35, 200 - 2 - 76));
    EXPECT_EQ(rich->getAnchorPoint(), at(0, 1));
}

TEST_F(PopupBox, DestroyingAnOrdinaryPopupAdvancesTheBattleSlot22Names)
{
    struct Case {
        int battle; // int slot 22
        int state;
        int useKind;
        int expected;
    };
    const Case cases[] = {
        { 5, 8, 0, 9 },
        { 5, 8, 2, 8 },
        { 5, 8, 1, 8 },
        { 5, 8, 4, 8 },
        { 5, 8, 99, 8 },
        { 5, 8, 5, 9 },
        { 5, 8, -1, 9 },
        { 4, 10, 0, 11 },
        { 6, 35, 0, 36 },
        { 5, 31, 0, 32 },
        { 5, 23, 0, 24 },
        { 5, 12, 0, 13 },
        { 5, 9, 0, 9 },
        { 5, 2, 0, 2 },
        { 5, 36, 0, 36 },
        { 1, 8, 0, 8 },
        { 0, 8, 0, 8 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.battle << "/" << c.state << "/" << c.useKind);
        QbBattleState::reset();
        QbFunc::setGInt(IntSlot::BattleKind, c.battle);
        for (int kind : { 4, 5, 6 })
            *QbBattleState::stateOfBattle(kind) = c.state;
        {
            PopMsgLayer* popup = makePopup();
            popup->setUseKind(c.useKind);
        }
        platform::AutoreleasePool::getInstance().clear();
        for (int kind : { 4, 5, 6 })
            EXPECT_EQ(*QbBattleState::stateOfBattle(kind), kind == c.battle ? c.expected : c.state) << kind;
    }
}

TEST_F(PopupBox, OpeningPopupOfABattleWritesItsTwoResultValues)
{
    QbFunc::setGInt(IntSlot::BattleKind, 5);
    QbFunc::setGInt(IntSlot::BattleResult1, 7);
    QbFunc::setGInt(IntSlot::BattleResult2, 7);
    QbBattleState::m_nPkAllState = 1;
    PopMsgLayer* popup = makePopup();
    popup->setTyping(false, false, 0);
    show(popup);
    step(30);
    tapOutside();
    EXPECT_EQ(QbBattleState::m_nPkAllState, 2);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleResult1), 0);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleResult2), 0);
    // Other states leave the two slots alone.
    QbFunc::setGInt(IntSlot::BattleResult1, 7);
    QbBattleState::m_nPkAllState = 8;
    makePopup();
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(QbBattleState::m_nPkAllState, 9);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::BattleResult1), 7);
}

TEST_F(PopupBox, LiveAddressesAreTrackedWithTheirObjectIds)
{
    PopMsgLayer* popup = makePopup();
    const auto address = addressOf(popup);
    const auto id = popup->getObjectId();
    EXPECT_TRUE(PopMsgLayer::isNotDestroyQB(address));
    EXPECT_TRUE(PopMsgLayer::isAliveQB(address, id));
    EXPECT_FALSE(PopMsgLayer::isAliveQB(address, id + 1))
        << "a newer object at that address is another popup";
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_FALSE(PopMsgLayer::isAliveQB(address, id));
    EXPECT_EQ(PopMsgLayer::objs_address.count(address), 0u);
}

TEST_F(PopupBox, MessageArraySplitsOnHash)
{
    PopMsgLayer* popup = makePopup();
    popup->addMsgArray(1, 2, 0, "a#b##c#");
    std::vector<std::string> texts;
    for (const auto& msg : popup->getMsgList()) {
        texts.push_back(msg->getRawText());
        EXPECT_EQ(msg->getKind(), 1);
        EXPECT_EQ(msg->getWait(), 120);
    }
    EXPECT_EQ(texts, (std::vector<std::string> { "a", "b", "", "c" }));
}

TEST_F(PopupBox, ShowTextPutsARunningNumber)
{
    PopMsgLayer* popup = makePopup();
    popup->setContentText("", 20, 0, 0, 0);
    popup->showText();
    popup->showText();
    EXPECT_EQ(labelText(popup), "test2");
}

TEST(QbMsgTest, DisplayTextAndCharacterCounts)
{
    QbMsg* msg = QbMsg::createMsg(1, 90, 5, "ab^\xe4\xb8\xad!");
    platform::RefPtr<QbMsg> keep(msg);
    platform::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(msg->getState(), QbMsg::kStatePending);
    EXPECT_EQ(msg->getKind(), 1);
    EXPECT_EQ(msg->getWait(), 90);
    EXPECT_EQ(msg->getRawText(), "ab^\xe4\xb8\xad!");
    EXPECT_EQ(msg->getDisplayText(), "ab\n\xe4\xb8\xad!");
    EXPECT_EQ(msg->getRawLength(), 5);
    EXPECT_EQ(msg->getDisplayLength(), 5);
    EXPECT_EQ(QbMsg::createMsg(0, -30, 0, "x")->getWait(), 0);
    QbMsg* simple = QbMsg::createMsgSimple("abc");
    EXPECT_EQ(simple->getRawLength(), 3);
    EXPECT_EQ(simple->getDisplayLength(), 0);
    EXPECT_EQ(simple->getDisplayText(), "");
    simple->init();
    EXPECT_EQ(simple->getRawText(), "");
    EXPECT_EQ(simple->getRawLength(), 0);
    platform::AutoreleasePool::getInstance().clear();
}

TEST(QbMsgTest, LeadingCharactersNeverReadPastTheText)
{
    struct Case {
        std::string text;
        int count;
        std::string expected;
    };
    const Case cases[] = {
        { "a\xe4\xb8\xad"
          "b",
            2, "a\xe4\xb8\xad" },
        { "a\xe4\xb8\xad"
          "b",
            9,
            "a\xe4\xb8\xad"
            "b" },
        { "ab", 0, "" },
        { "a\xe4", 5, "a\xe4" }, // a three-byte character cut by the end
        { "", 3, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(QbMsg::leadingCharacters(c.text, c.count), c.expected);
    }
    EXPECT_EQ(QbMsg::countCharacters("a\xe4"), 2);
}

TEST_F(PopupBox, RichTextReplacementKeepsTheDefaults)
{
    QbRichText* rich = QbRichText::create();
    rich->setFontSize(30.0f);
    rich->setTextWithXML_QB("<b>one</b>");
    EXPECT_EQ(rich->getPlainText(), "one");
    rich->setTextWithXML_QB("two<br/>" + QbRichText::escapeXmlText("<a href='x'>&</a>"));
    EXPECT_EQ(rich->getPlainText(), "two\n<a href='x'>&</a>");
    ASSERT_FALSE(rich->getElements().empty());
    EXPECT_FLOAT_EQ(rich->getElements().front().style.fontSize, 30.0f);
    rich->clearText();
    EXPECT_TRUE(rich->getElements().empty());
}
