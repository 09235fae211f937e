// Frame-exact timing of the concrete actions, and composites that outlive their callbacks.
#include "DrawablesFixture.h"
#include "platform/Animate.h"
#include "platform/Blink.h"
#include "platform/CallFunc.h"
#include "platform/CallFuncN.h"
#include "platform/DelayTime.h"
#include "platform/FadeIn.h"
#include "platform/FadeOut.h"
#include "platform/FadeTo.h"
#include "platform/Hide.h"
#include "platform/MoveBy.h"
#include "platform/MoveTo.h"
#include "platform/Repeat.h"
#include "platform/RepeatForever.h"
#include "platform/ScaleBy.h"
#include "platform/ScaleTo.h"
#include "platform/Sequence.h"
#include "platform/Show.h"
#include "platform/Spawn.h"
#include "platform/Sprite.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Steps the director frame by frame and checks on which frame the effect of an action shows, at 60
// frames a second, so 0.5 s is 30 frames. Callbacks made by recordFrame append the director's
// frame count to a vector of the test, and pictures are told apart by the width of the sprite. The
// count belongs to the director and not to the action, so a test with several cases has to
// subtract the count at the start of each. Later tests let callbacks stop, remove or rerun their
// own node while its sequence is being stepped.
class ActionsTest : public qbtest::DrawablesTest {
protected:
    // The frame number (1-based) on which a callback ran.
    CallFunc* recordFrame(std::vector<int>& into)
    {
        // The vector is captured by reference and must outlive the action. The count read here
        // already includes the frame being stepped, which makes the first frame 1.
        return CallFunc::create([&into, this] { into.push_back(framesRun()); });
    }
    int framesRun() const { return static_cast<int>(director()->getTotalFrames()); }
    int step(int frames = 1) { return director()->stepFrames(frames); }

    // Frames "PPSS_NN.png" like the role sheets, each a different size so that the
    // shown frame can be told by the sprite's width.
    Animation* animation(const std::vector<int>& numbers, float delay, bool restore = false)
    {
        std::vector<SpriteFrame*> frames;
        for (int n : numbers) {
            char name[32];
            std::snprintf(name, sizeof name, "0101_%02d.png", n);
            // The same number may be asked for again, as when a test loops over 7 and 8 twice;
            // only a name not yet in the cache is loaded.
            if (frame(name) == nullptr)
                addFramesOnce(name, n);
            frames.push_back(frame(name));
        }
        return Animation::createWithSpriteFrames(frames, delay, restore);
    }
    // Works because addFramesOnce makes the frame with number n exactly n pixels wide:
    // "0101_17.png" gives 17.
    static int shownNumber(const Sprite* sprite) { return static_cast<int>(sprite->getContentSize().width); }

private:
    void addFramesOnce(const std::string& name, int number)
    {
        // The texture is 32 by 4 pixels, so numbers up to 32 fit as widths. ASSERT_TRUE returns
        // without a value, which is why it cannot stand in animation(), a function that returns a
        // pointer.
        Texture* texture = Texture::create();
        ASSERT_TRUE(texture->initWithImageData(qbtest::solidPng(32, 4)));
        SpriteFrameCache::getInstance().addSpriteFramesWithData(
            "frames-" + name, name + " 0 0 " + std::to_string(number) + " 4\n", texture);
    }
};

} // namespace

TEST_F(ActionsTest, HalfSecondScaleTakesThirtyFramesAndTheCallRunsOnTheThirtieth)
{
    Node* popup = addNode();
    popup->setScale(0.0f, 1.0f);
    std::vector<int> called;
    popup->runAction(Sequence::create(ScaleTo::create(0.5f, 1.0f, 1.0f), recordFrame(called)));

    // After 29 of 30 frames the scale is about 29/30 = 0.967, hence the bounds 0.9 and 1.
    step(29);
    EXPECT_TRUE(called.empty());
    EXPECT_LT(popup->getScaleX(), 1.0f);
    EXPECT_GT(popup->getScaleX(), 0.9f);
    // The frame that completes the scale also runs the callback and ends the sequence; no extra
    // frame passes between the parts.
    step();
    EXPECT_EQ(called, std::vector<int> { 30 });
    EXPECT_EQ(popup->getScaleX(), 1.0f);
    EXPECT_EQ(popup->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, TimingTableOfTheGamesSequences)
{
    const float h = 160.0f;
    const struct {
        const char* name;
        // Each action is built only when its case runs, with that case's own vector for the
        // callback.
        std::function<FiniteTimeAction*(std::vector<int>&)> make;
        // Frames from runAction to the callback, the callback's frame included.
        int doneOn;
    } cases[] = {
        { "popup entry moves",
            [&](auto& calls) {
                // 0.2 s and 0.3 s are 12 and 18 frames, together 30; the distance plays no part in
                // the timing.
                return Sequence::create(MoveBy::create(0.2f, Vec2(0, -h / 2)),
                    MoveBy::create(0.3f, Vec2(0, -h / 2)), recordFrame(calls));
            },
            30 },
        { "battle unfold",
            [&](auto& calls) {
                // The scale of length zero uses up no frame. 1.08 s is 64.8 frames, so the end is
                // reached on the 65th.
                return Sequence::create(ScaleTo::create(0.0f, 1.0f, 0.0f), ScaleTo::create(1.08f, 1.0f, 1.0f),
                    recordFrame(calls));
            },
            65 },
        { "delay", [&](auto& calls) { return Sequence::create(DelayTime::create(0.1f), recordFrame(calls)); },
            6 },
        { "call alone", [&](auto& calls) { return recordFrame(calls); }, 1 },
        { "repeat",
            [&](auto& calls) {
                // Three rounds of 6 frames each, with no frame lost between rounds.
                return Sequence::create(
                    Repeat::create(MoveBy::create(0.1f, Vec2(10, 0)), 3), recordFrame(calls));
            },
            18 },
        { "spawn ends with its longest part",
            [&](auto& calls) {
                // The fade is over after 15 frames, but the sequence goes on only when the 30
                // frames of the move are done.
                return Sequence::create(
                    Spawn::create(FadeOut::create(0.25f), MoveBy::create(0.5f, Vec2(0, 0))),
                    recordFrame(calls));
            },
            30 },
        { "nested sequences",
            [&](auto& calls) {
                return Sequence::create(Sequence::create(DelayTime::create(0.25f), DelayTime::create(0.25f)),
                    Sequence::create(recordFrame(calls)));
            },
            30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        std::vector<int> calls;
        // The frame count runs on from case to case, so the callback's frame is compared relative
        // to this value.
        const int start = framesRun();
        node->runAction(c.make(calls));
        // For a callback alone this steps zero frames, which shows that runAction itself does not
        // call it.
        step(c.doneOn - 1);
        EXPECT_TRUE(calls.empty());
        step();
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_EQ(calls[0] - start, c.doneOn);
        // Further frames must not run the callback a second time.
        step(5);
        EXPECT_EQ(calls.size(), 1u);
        node->removeFromParent();
    }
}

TEST_F(ActionsTest, IntervalActionsEndExactlyOnTheirTargets)
{
    Node* node = addNode();
    node->setPosition(10, 20);
    node->setOpacity(100);
    node->setScale(2.0f);
    // The parts last 18, 12 and 6 frames and start together.
    node->runAction(Spawn::create(
        MoveTo::create(0.3f, Vec2(-5, 7)), ScaleBy::create(0.2f, 1.5f, 0.5f), FadeTo::create(0.1f, 40)));
    step(3);
    // Three of the fade's six frames: halfway from 100 to 40 is 70.
    EXPECT_EQ(node->getOpacity(), 70);
    // Now 30 frames have passed, more than the longest part needs, and the values must not
    // overshoot. ScaleBy multiplies the starting scale: 2 * 1.5 = 3 and 2 * 0.5 = 1.
    step(27);
    EXPECT_EQ(node->getPosition(), Vec2(-5, 7));
    EXPECT_EQ(node->getScaleX(), 3.0f);
    EXPECT_EQ(node->getScaleY(), 1.0f);
    EXPECT_EQ(node->getOpacity(), 40);

    node->runAction(Sequence::create(FadeOut::create(0.1f), FadeIn::create(0.1f), Hide::create()));
    step(6);
    EXPECT_EQ(node->getOpacity(), 0);
    step(6);
    // FadeIn goes to full opacity, not back to the 40 from before the fade. Hide runs in the same
    // frame in which FadeIn ends.
    EXPECT_EQ(node->getOpacity(), 255);
    EXPECT_FALSE(node->isVisible());
    node->runAction(Show::create());
    step();
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionsTest, BlinkForeverAndAStoppedBlinkLeavesTheNodeVisible)
{
    Node* label = addNode();
    // One round is 180 frames with two blinks of 90 frames each.
    label->runAction(RepeatForever::create(Blink::create(3.0f, 2)));
    // Each blink of 1.5 s: hidden for its first 45 frames, shown for the next 45.
    const struct {
        int frame;
        // Frame 180 ends one round and must already look like the start of the next, so the label
        // is hidden there and does not flash up for a frame.
        bool visible;
    } expected[] = { { 1, false }, { 44, false }, { 45, true }, { 89, true }, { 90, false }, { 135, true },
        { 180, false }, { 181, false }, { 225, true } };
    int at = 0;
    for (const auto& e : expected) {
        // The table holds absolute frames, so its rows must be in ascending order and only the
        // difference is stepped.
        step(e.frame - at);
        at = e.frame;
        EXPECT_EQ(label->isVisible(), e.visible) << "frame " << e.frame;
    }
    label->stopAllActions();
    EXPECT_TRUE(label->isVisible());

    // A single Blink(2 s, 2) ends with the node as it was.
    label->runAction(Blink::create(2.0f, 2));
    step(1);
    EXPECT_FALSE(label->isVisible());
    // Frame 120 in all, the end of 2 s.
    step(119);
    EXPECT_TRUE(label->isVisible());
    EXPECT_EQ(label->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionsTest, AnimationFramesChangeAtTheirDelays)
{
    Sprite* figure = Sprite::create();
    scene()->addChild(figure);
    // The idle animation: 01, 02 at 5/12 s, for ever; 25 frames each.
    figure->runAction(RepeatForever::create(Animate::create(animation({ 1, 2 }, 0.41666666f))));
    // Running the action sets no picture yet; the first one appears with the first stepped frame.
    EXPECT_FALSE(figure->hasPicture());
    // A round is 50 frames, and a picture changes on the frame that completes its delay: 25 shows
    // 2, 50 shows 1 again. Frame 1000 is the end of 20 rounds and shows that no error builds up.
    const struct {
        int frame;
        int shown;
    } expected[] = { { 1, 1 }, { 24, 1 }, { 25, 2 }, { 49, 2 }, { 50, 1 }, { 74, 1 }, { 75, 2 }, { 100, 1 },
        { 1000, 1 }, { 1025, 2 } };
    int at = 0;
    for (const auto& e : expected) {
        step(e.frame - at);
        at = e.frame;
        EXPECT_EQ(shownNumber(figure), e.shown) << "frame " << e.frame;
    }
}

TEST_F(ActionsTest, ARetainedAnimateRunAgainStartsFromItsFirstFrame)
{
    Sprite* figure = Sprite::create();
    scene()->addChild(figure);
    // The attack animation: 15 to 18 at 0.125 s (7.5 frames each), kept by the figure.
    RefPtr<Animate> attack(Animate::create(animation({ 15, 16, 17, 18 }, 0.125f)));
    // The RefPtr keeps the action alive after the node lets go of it, which the later runs depend
    // on.
    figure->runAction(attack.get());
    // 20 frames are 0.333 s, and 0.333 / 0.125 = 2.67, so the third picture is shown. Stopping
    // leaves it in place.
    step(20);
    EXPECT_EQ(shownNumber(figure), 17);
    figure->stopAllActions();
    EXPECT_EQ(shownNumber(figure), 17);

    figure->runAction(attack.get());
    step();
    EXPECT_EQ(shownNumber(figure), 15);
    // 30 frames are 0.5 s, the full length of the four pictures; the last one stays.
    step(29);
    EXPECT_EQ(shownNumber(figure), 18);
    EXPECT_EQ(figure->getNumberOfRunningActions(), 0u);

    // Run again after it finished on its own.
    figure->runAction(attack.get());
    step();
    EXPECT_EQ(shownNumber(figure), 15);
}

TEST_F(ActionsTest, AnimationsRestoreOrKeepTheirLastFrame)
{
    // A width of 99 is used by no animation here, so it can only mean the original picture.
    addFrames({ { "still.png", { 99, 4 } } });
    for (bool restore : { true, false }) {
        SCOPED_TRACE(restore ? "restore" : "keep");
        Sprite* figure = Sprite::createWithSpriteFrameName("still.png");
        scene()->addChild(figure);
        std::vector<int> done;
        // The hit animation: 07, 08 at 0.25 s, then the figure's callback.
        figure->runAction(
            Sequence::create(Animate::create(animation({ 7, 8 }, 0.25f, restore)), recordFrame(done)));
        step(15);
        EXPECT_EQ(shownNumber(figure), 8);
        step(14);
        EXPECT_TRUE(done.empty());
        // On frame 30 the animation ends, the picture is restored if asked for, and the callback
        // runs, all in one step.
        step();
        EXPECT_EQ(done.size(), 1u);
        EXPECT_EQ(shownNumber(figure), restore ? 99 : 8);
    }
}

TEST_F(ActionsTest, EffectIsHiddenAtTheEndAndCallsBackWithItsNode)
{
    Sprite* effect = Sprite::create();
    // Hidden beforehand, so that being visible after one frame proves that Show ran.
    effect->setVisible(false);
    scene()->addChild(effect);
    Node* reported = nullptr;
    int reportedOn = 0;
    // Four frames at 0.20833333 s: 50 frames in all.
    effect->runAction(
        Sequence::create(Show::create(), Animate::create(animation({ 1, 2, 3, 4 }, 0.20833333f)),
            Hide::create(), CallFuncN::create([&](Node* node) {
                reported = node;
                reportedOn = framesRun();
            })));
    step();
    EXPECT_TRUE(effect->isVisible());
    step(48);
    EXPECT_TRUE(effect->isVisible());
    EXPECT_EQ(shownNumber(effect), 4);
    // Frame 50 ends the animation, and the two instant actions after it run in that same frame.
    step();
    EXPECT_FALSE(effect->isVisible());
    EXPECT_EQ(reported, effect);
    EXPECT_EQ(reportedOn, 50);
}

TEST_F(ActionsTest, CallbacksMayStopRerunOrRemoveTheirOwnNode)
{
    // Stops every action of its node, the sequence included, mid-sequence.
    Node* stopper = addNode();
    int after = 0;
    // Both callbacks are instant and would normally run in one frame, so the sequence must notice
    // between its parts that it was stopped.
    stopper->runAction(Sequence::create(
        CallFunc::create([stopper] { stopper->stopAllActions(); }), CallFunc::create([&after] { ++after; })));
    step(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(stopper->getNumberOfRunningActions(), 0u);

    // Removes its node; the node dies with nothing left running on it.
    qbtest::CountedNode* doomed = qbtest::CountedNode::create();
    scene()->addChild(doomed);
    // 0.05 s is 3 frames. The callback drops the node while a move is still to come, so the
    // running sequence must survive losing its target; the doomed pointer is not used again after
    // the step.
    doomed->runAction(Sequence::create(DelayTime::create(0.05f),
        CallFunc::create([doomed] { doomed->removeFromParent(); }), MoveBy::create(1.0f, Vec2(5, 5))));
    step(3);
    EXPECT_EQ(qbtest::CountedNode::s_alive, 0);

    // Re-runs the sequence it belongs to: it starts over instead of going on.
    Node* looper = addNode();
    RefPtr<Sequence> loop;
    int runs = 0;
    // The callback captures loop by reference because it is still empty when the lambda is made. A
    // counted copy inside the lambda would also make the sequence own itself.
    loop.reset(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
        if (++runs < 3)
            looper->runAction(loop.get());
    }),
        MoveBy::create(0.0f, Vec2(1, 0))));
    looper->runAction(loop.get());
    // Three runs of 6 frames fit well into 30. The first two are restarted before their move, so
    // only the third moves the node, and x is 1 instead of 3.
    step(30);
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(looper->getPosition(), Vec2(1, 0));
    looper->stopAllActions();
}

TEST_F(ActionsTest, StopByTagAndInvalidCompositesAreRefused)
{
    Node* node = addNode();
    Action* move = MoveBy::create(1.0f, Vec2(60, 0));
    move->setTag(5);
    node->runAction(move);
    node->runAction(RepeatForever::create(Blink::create(1.0f, 1)));
    // The move covers one pixel a frame, so it is stopped at 30 and stays there for the next 30
    // frames while the blink keeps running.
    step(30);
    node->stopActionByTag(5);
    step(30);
    EXPECT_NEAR(node->getPositionX(), 30.0f, 1e-3f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);

    // A composite is refused as a whole: an empty list, or one null among valid parts, gives null.
    // Animate likewise refuses a null animation and one without frames.
    EXPECT_EQ(Sequence::create(std::vector<FiniteTimeAction*> {}), nullptr);
    EXPECT_EQ(Sequence::create(DelayTime::create(1.0f), static_cast<FiniteTimeAction*>(nullptr)), nullptr);
    EXPECT_EQ(Spawn::create(std::vector<FiniteTimeAction*> { nullptr }), nullptr);
    EXPECT_EQ(RepeatForever::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animate::create(Animation::create()), nullptr);
}

namespace {
// Target for member callbacks; it counts one kind of call and keeps the node handed over by the
// other.
struct Figure : Node {
    static Figure* create() { return createAutoreleased<Figure>(); }
    void actionFinished() { ++finished; }
    void reportNode(Node* node) { reported = node; }
    int finished = 0;
    Node* reported = nullptr;
};
struct PlayerFigure : Figure {
    // Hides the create() of the base, which would make a plain Figure.
    static PlayerFigure* create() { return createAutoreleased<PlayerFigure>(); }
};
} // namespace

TEST_F(ActionsTest, MemberCallbacksMayComeFromTheTargetsBaseClass)
{
    PlayerFigure* figure = PlayerFigure::create();
    scene()->addChild(figure);
    // The object is a PlayerFigure pointer while the member pointers belong to Figure, so create()
    // has to accept two different class types.
    figure->runAction(Sequence::create(
        CallFunc::create(figure, &Figure::actionFinished), CallFuncN::create(figure, &Figure::reportNode)));
    step();
    EXPECT_EQ(figure->finished, 1);
    EXPECT_EQ(figure->reported, figure);
}
