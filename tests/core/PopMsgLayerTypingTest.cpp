// The popup's typed message queue, frame by frame, and its touch, button and back-key rules.
#include "PopupFixture.h"
#include "platform/Menu.h"
#include "platform/MenuItem.h"

namespace {

// One typing popup with a tag-0 button and the given messages (kind, frames to wait, text).
struct Message {
    int kind;
    float seconds;
    const char* text;
};

} // namespace

class PopupTyping : public PopupTest {
protected:
    PopMsgLayer* typingPopup(const std::vector<Message>& messages, int speed, int buttons = 1)
    {
        PopMsgLayer* popup = makePopup();
        popup->setAlignY(3); // no entry animation, so buttons stand still
        popup->setShowSpeed(speed);
        popup->setContentText("", 20, 10, 10, 10);
        addButtons(popup, buttons);
        for (const Message& m : messages)
            popup->addMsg(m.kind, m.seconds, 0, m.text);
        popup->startShowMsg();
        show(popup);
        return popup;
    }
};

TEST_F(PopupTyping, FiveCharactersAtSpeedFourShowTwoThreeFourFiveFive)
{
    PopMsgLayer* popup = typingPopup({ { 0, 1.0f, "abcde" } }, 4);
    ASSERT_EQ(step(1), 1); // the message starts typing
    EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateTyping);
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 20; ++frame) {
        step(1);
        shown.push_back(labelText(popup));
        if (frame == 19) {
            EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateTyping)
                << "typed before the fifth step";
        }
    }
    const std::vector<std::string> expected { "", "", "", "ab", "ab", "ab", "ab", "abc", "abc", "abc", "abc",
        "abcd", "abcd", "abcd", "abcd", "abcde", "abcde", "abcde", "abcde", "abcde" };
    EXPECT_EQ(shown, expected);
    // Typed after the fifth step: it now waits its 60 frames.
    EXPECT_EQ(popup->getCurrentMsg()->getState(), 60 + 2);
}

TEST_F(PopupTyping, SpeedsAndThreeByteCharacters)
{
    struct Case {
        int speed;
        const char* text;
        std::vector<std::string> perFrame; // after the start frame
    };
    const Case cases[] = {
        { -1,
            "a\xe4\xb8\xad"
            "b",
            { "a\xe4\xb8\xad",
                "a\xe4\xb8\xad"
                "b",
                "a\xe4\xb8\xad"
                "b" } },
        { 2, "xy", { "", "xy", "", "xy" } }, { 0, "xy", { "", "", "", "", "" } }, // a speed of 0 never types
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        PopMsgLayer* popup = typingPopup({ { 0, 1.0f, c.text } }, c.speed);
        step(1);
        for (std::size_t i = 0; i < c.perFrame.size(); ++i) {
            step(1);
            if (!c.perFrame[i].empty()) {
                EXPECT_EQ(labelText(popup), c.perFrame[i]) << "frame " << i + 1;
            }
        }
        popup->removeFromParent();
    }
}

TEST_F(PopupTyping, TimedMessageWaitsItsFramesThenTheNextOneTypes)
{
    PopMsgLayer* popup = typingPopup({ { 0, 0.1f, "ab" }, { 0, 1.0f, "cd" } }, -1);
    // 1 start, 2-3 typing, 4-9 the six frames of waiting, 10 move on, 11 start, 12 type.
    for (int frame = 1; frame <= 11; ++frame) {
        step(1);
        if (frame >= 2) {
            EXPECT_EQ(labelText(popup), "ab") << "frame " << frame;
        }
    }
    EXPECT_EQ(popup->getCurrentIndex(), 1);
    step(1);
    EXPECT_EQ(labelText(popup), "cd");
}

TEST_F(PopupTyping, FrameCounterRunsAcrossMessages)
{
    // The counter is not reset per message: the second message's steps fall on the
    // typing frames whose count is a multiple of the speed, counted from the first.
    PopMsgLayer* popup = typingPopup({ { 0, 0.0f, "a" }, { 0, 1.0f, "bcd" } }, 3);
    step(1); // start
    step(3); // counter 3: "a" typed, state 2
    EXPECT_EQ(labelText(popup), "a");
    step(2); // move on, start the second
    step(2); // counter 5
    EXPECT_EQ(labelText(popup), "a");
    step(1); // counter 6
    EXPECT_EQ(labelText(popup), "bc");
}

TEST_F(PopupTyping, TouchSkipsTheWaitButNotTheTyping)
{
    PopMsgLayer* popup = typingPopup({ { 0, 10.0f, "abc" }, { 0, 1.0f, "de" } }, -1);
    step(2); // start, first step
    tapOutside();
    EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateTyping);
    step(2); // typed: waits 600 frames
    EXPECT_EQ(popup->getCurrentMsg()->getState(), 600 + 2);
    tapOutside();
    EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateFinished);
    step(3); // move on, start, first step
    EXPECT_EQ(labelText(popup), "de");
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(PopupTyping, TouchOnTheFinishedLastMessageCloses)
{
    for (int useKind : { 0, 1 }) {
        SCOPED_TRACE(useKind);
        m_tags.clear();
        PopMsgLayer* popup = typingPopup({ { 0, 0.0f, "ab" } }, -1);
        popup->setUseKind(useKind);
        const auto address = addressOf(popup);
        const auto id = popup->getObjectId();
        step(3); // start, two steps: finished
        ASSERT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateFinished);
        tapOutside();
        EXPECT_FALSE(alive(address, id));
        EXPECT_EQ(m_tags, useKind == 1 ? std::vector<int> { 20 } : std::vector<int> {});
    }
}

TEST_F(PopupTyping, RunningPastTheLastMessageCallsBackOnlyWithAHighCloseTag)
{
    struct Case {
        int closeTag;
        bool closes;
    };
    for (const Case c : { Case { 1000, true }, Case { 999, false }, Case { 0, false } }) {
        SCOPED_TRACE(c.closeTag);
        m_tags.clear();
        PopMsgLayer* popup = typingPopup({ { 0, 0.0f, "a" } }, -1);
        popup->setTyping(true, true, c.closeTag);
        const auto address = addressOf(popup);
        const auto id = popup->getObjectId();
        step(2); // start, typed (state 2)
        EXPECT_TRUE(popup->isQueueRunning());
        step(1); // past the end
        EXPECT_EQ(alive(address, id), !c.closes);
        EXPECT_EQ(m_tags, c.closes ? std::vector<int> { c.closeTag } : std::vector<int> {});
        if (!c.closes) {
            EXPECT_FALSE(popup->isQueueRunning());
            EXPECT_TRUE(popup->getMsgList().empty());
            EXPECT_EQ(popup->getCurrentIndex(), -1);
            EXPECT_EQ(popup->getParent(), m_scene);
            popup->removeFromParent();
        }
    }
}

TEST_F(PopupTyping, EndMessageClosesExceptForTheModalKind)
{
    struct Case {
        int useKind;
        std::vector<int> tags;
        bool closes;
    };
    const Case cases[] = { { 0, {}, true }, { 1, { 20 }, true }, { 2, {}, true }, { 99, {}, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.useKind);
        m_tags.clear();
        PopMsgLayer* popup = typingPopup({ { 0, 0.0f, "a" }, { -1, 0.0f, "" } }, -1);
        popup->setUseKind(c.useKind);
        const auto address = addressOf(popup);
        const auto id = popup->getObjectId();
        step(3); // start, typed, move on to the end message
        EXPECT_TRUE(alive(address, id));
        step(1);
        EXPECT_EQ(alive(address, id), !c.closes);
        EXPECT_EQ(m_tags, c.tags);
        if (!c.closes) {
            step(120);
            EXPECT_EQ(popup->getParent(), m_scene) << "a modal popup stays on screen";
            tapOutside();
            popup->keyBackClicked();
            EXPECT_EQ(popup->getParent(), m_scene);
            popup->removeFromParent();
        }
    }
}

TEST_F(PopupTyping, OtherKindsAreSkipped)
{
    PopMsgLayer* popup = typingPopup({ { 7, 0.0f, "zz" }, { 0, 1.0f, "ab" } }, -1);
    step(1); // kind 7: finished at once
    EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateFinished);
    step(3); // move on, start, type
    EXPECT_EQ(labelText(popup), "ab");
}

TEST_F(PopupTyping, ButtonMessageShowsTheButtonsOnceTypedAndTheyClose)
{
    for (int tag : { 0, 1 }) {
        SCOPED_TRACE(tag);
        m_tags.clear();
        PopMsgLayer* popup = typingPopup({ { 1, 3.0f, "ab" } }, -1, 2);
        const auto address = addressOf(popup);
        const auto id = popup->getObjectId();
        EXPECT_FALSE(button(popup, 0)->isVisible());
        EXPECT_FALSE(button(popup, 1)->isVisible());
        step(2); // start, first step
        EXPECT_FALSE(button(popup, 1)->isVisible());
        step(1);
        EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateWaitButton);
        EXPECT_TRUE(button(popup, 0)->isVisible());
        EXPECT_TRUE(button(popup, 1)->isVisible());
        pressButton(popup, tag);
        EXPECT_EQ(m_tags, std::vector<int> { tag });
        EXPECT_FALSE(alive(address, id));
    }
}

TEST_F(PopupTyping, TagZeroButtonOnAnEarlierMessageMovesOnWithoutCallback)
{
    PopMsgLayer* popup = typingPopup({ { 1, 0.0f, "ab" }, { 0, 1.0f, "cd" } }, -1, 2);
    step(3);
    ASSERT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateWaitButton);
    pressButton(popup, 0);
    EXPECT_TRUE(m_tags.empty());
    EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateFinished);
    step(2); // move on; the timed message hides the tag-0 button
    EXPECT_FALSE(button(popup, 0)->isVisible());
    EXPECT_TRUE(button(popup, 1)->isVisible());
    step(1);
    EXPECT_EQ(labelText(popup), "cd");
    // During a countdown the tag-0 button (were it shown) only ends the wait.
    step(1);
    ASSERT_GE(popup->getCurrentMsg()->getState(), 3);
    popup->buttonCallback(button(popup, 0));
    EXPECT_EQ(popup->getCurrentMsg()->getState(), QbMsg::kStateFinished);
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(PopupTyping, CallbackThatDestroysThePopupIsNotFollowedByASecondClose)
{
    // The callback closes the popup and opens a follow-up one, which may well be given
    // the dead popup's address: the follow-up must stay.
    PopMsgLayer* popup = makePopup();
    popup->setTyping(false, true, 0);
    popup->setAlignY(3);
    popup->setContentText("", 20, 10, 10, 10);
    addButtons(popup, 2);
    const auto address = addressOf(popup);
    const auto id = popup->getObjectId();
    PopMsgLayer* followUp = nullptr;
    int calls = 0;
    popup->setCallbackFunc([&](platform::Node* node) {
        ++calls;
        EXPECT_EQ(node->getTag(), 1);
        popup->removeFromParent(); // destroys it: the scene was its only owner
        EXPECT_FALSE(alive(address, id));
        followUp = PopMsgLayer::create("popback.png");
        m_scene->addChild(followUp, 10);
    });
    show(popup);
    step(1);
    pressButton(popup, 1);
    EXPECT_EQ(calls, 1);
    ASSERT_NE(followUp, nullptr);
    EXPECT_EQ(followUp->getParent(), m_scene);
    EXPECT_TRUE(alive(addressOf(followUp), followUp->getObjectId()));
}

TEST_F(PopupTyping, CallbackThatDestroysThePopupOnTheLastTagZeroButton)
{
    PopMsgLayer* popup = typingPopup({ { 1, 0.0f, "ab" } }, -1);
    popup->setCallbackFunc([&](platform::Node*) { popup->removeFromParent(); });
    step(3);
    const auto id = popup->getObjectId();
    const auto address = addressOf(popup);
    pressButton(popup, 0);
    EXPECT_FALSE(alive(address, id));
}

TEST_F(PopupTyping, StartWithoutPendingMessagesDoesNotRun)
{
    PopMsgLayer* popup = typingPopup({}, -1);
    EXPECT_FALSE(popup->isQueueRunning());
    step(5);
    EXPECT_EQ(popup->getParent(), m_scene);
    EXPECT_TRUE(m_tags.empty());
    tapOutside(); // no current message: nothing
    EXPECT_EQ(popup->getParent(), m_scene);
}

TEST_F(PopupTyping, BackKeyClosesWithoutCallbackWhenPassedOn)
{
    PopMsgLayer* popup = typingPopup({ { 1, 0.0f, "ab" } }, -1);
    step(1);
    // The popup does not take the key itself; its screen passes it on.
    platform::TestDriver::pressBack();
    EXPECT_EQ(popup->getParent(), m_scene);
    const auto address = addressOf(popup);
    const auto id = popup->getObjectId();
    popup->keyBackClicked();
    EXPECT_FALSE(alive(address, id));
    EXPECT_TRUE(m_tags.empty());
}

TEST_F(PopupTyping, PopupSwallowsTouchesMeantForTheScreenBeneath)
{
    int pressed = 0;
    platform::MenuItem* below = platform::MenuItem::create([&](platform::Ref*) { ++pressed; });
    below->setContentSize(platform::Size(720.0f, 480.0f));
    below->setPosition(360.0f, 240.0f);
    m_scene->addChild(platform::Menu::create(below), 0);
    typingPopup({ { 1, 0.0f, "ab" } }, -1);
    tapOutside();
    EXPECT_EQ(pressed, 0);
}
