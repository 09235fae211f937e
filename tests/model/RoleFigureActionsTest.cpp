// The role figure's animations, directions, scales, walking, step scripts and delayed sounds, frame by frame.
#include "FigureFixture.h"
#include "platform/AudioEngine.h"

#include <climits>
#include <gtest/gtest.h>
#include <vector>

using figuretest::roleFrame;
using figuretest::shownFrame;

namespace {

constexpr int kRow = 7;

// What a script's end callback received.
struct Ends {
    std::vector<int> tags;
    std::vector<std::uint64_t> frames;
};

class RoleFigureActionsTest : public FigureFixture {
protected:
    // The table cells are filled before startFigures(), and figure() later reads its role from
    // this row.
    void SetUp() override
    {
        FigureFixture::SetUp();
        setCell(kRow, 1, figuretest::kPicture);
        setCell(kRow, 2, "Guan");
        setCell(kRow, 4, 10); // starting level: stage 1 frames
        setCell(kRow, 5, 3); // kind 3: attack sound 3
        setCell(kRow, 23, kRow);
        startFigures();
    }

    // An enemy figure of row 7 with its animations, at (100, 100), facing front.
    PlayerV2* figure()
    {
        PlayerV2* f = addFigure();
        f->setDataEnemy(kRow, 10, true);
        f->setPosition(100.0f, 100.0f);
        return f;
    }

    // The callback keeps a reference to `ends`, which must outlive any frame in which the figure
    // can still call back. Tests that declare it inside a loop therefore remove the figure from
    // the scene before the pass ends.
    void listen(RoleV2* f, Ends& ends)
    {
        f->setCallbackFunc([&ends](platform::Node* node) {
            ends.tags.push_back(node->getTag());
            ends.frames.push_back(platform::Director::getInstance()->getTotalFrames());
        });
    }

    // Sound 3 is looked up as "yx003.mp3". The answer covers everything played since the history
    // was last cleared.
    static bool played(int sound)
    {
        return platform::AudioEngine::wasPlayed(QbFunc::QbFormat("yx%03d.mp3", sound));
    }
};

TEST_F(RoleFigureActionsTest, IdleLoopsFramesOneAndTwoEveryFiveTwelfthsOfASecond)
{
    PlayerV2* f = figure();
    f->setDirection(RoleV2::kDirFront);
    // 5/12 s is 25 frames: frame 01 on frames 1-24, 02 on 25-49, 01 again from 50.
    std::vector<std::string> shown;
    for (int frame = 1; frame <= 76; ++frame) {
        step(1);
        // The first entry is what shows after one step, so frame n is at index n - 1.
        shown.push_back(shownFrame(f));
    }
    for (int frame : { 1, 24, 50, 74 })
        EXPECT_EQ(shown[static_cast<std::size_t>(frame - 1)], roleFrame(1, 1)) << frame;
    for (int frame : { 25, 49, 75, 76 })
        EXPECT_EQ(shown[static_cast<std::size_t>(frame - 1)], roleFrame(1, 2)) << frame;
    EXPECT_EQ(f->getActionState(), 2);
}

TEST_F(RoleFigureActionsTest, IdleInTheSameDirectionIsNotRestartedButTakesTheScale)
{
    PlayerV2* f = figure();
    f->setDirection(RoleV2::kDirRight);
    // 30 frames is past the change at frame 25, so picture 02 is showing; a restarted loop would
    // fall back to 01.
    step(30);
    ASSERT_EQ(shownFrame(f), roleFrame(1, 2));
    QbFunc::setGInt(IntSlot::BattleKind, 5);
    f->idle();
    step(1);
    EXPECT_EQ(shownFrame(f), roleFrame(1, 2)); // still the second half of the loop
    EXPECT_FLOAT_EQ(f->getScale(), 0.375f); // half of the default 0.75 in an army battle
}

// State codes are a base for the action plus the direction: idle 2 and attack 12, so left (2)
// gives 4 and 14. Directions outside 0 to 3 count as front. Kneeling is 37 whichever way the
// figure faces, but keeps the mirroring.
TEST_F(RoleFigureActionsTest, DirectionSetsStateCodeAndMirrorsOnlyLeft)
{
    struct Case {
        int direction;
        int idleState;
        int attackState;
        bool flipped;
    } cases[] = { { 0, 2, 12, false }, { 1, 3, 13, false }, { 2, 4, 14, true }, { 3, 5, 15, false },
        { 7, 2, 12, false }, { -1, 2, 12, false } };
    PlayerV2* f = figure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        f->setDirection(c.direction);
        EXPECT_EQ(f->getActionState(), c.idleState);
        EXPECT_EQ(f->isFlippedX(), c.flipped);
        f->attack(false);
        EXPECT_EQ(f->getActionState(), c.attackState);
        f->knee();
        EXPECT_EQ(f->getActionState(), 37);
        EXPECT_EQ(f->isFlippedX(), c.flipped);
    }
}

// The extra factor of 2 applies to the idle scale only: 0.75 * 2 = 1.5 for kinds 1 and 4, and half
// of that for 5 and 6. The half attack shows at 0.75 in every case, ignoring both the factor and
// the battle kind.
TEST_F(RoleFigureActionsTest, ScaleFollowsTheBattleKind)
{
    struct Case {
        int battleKind;
        float idleScale;
    } cases[] = { { 1, 0.75f * 2.0f }, { 4, 0.75f * 2.0f }, { 5, 0.375f * 2.0f }, { 6, 0.375f * 2.0f } };
    PlayerV2* f = figure();
    f->plusScaleN(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.battleKind);
        QbFunc::setGInt(IntSlot::BattleKind, c.battleKind);
        f->idle();
        EXPECT_FLOAT_EQ(f->getScale(), c.idleScale);
        f->halfAttack();
        EXPECT_FLOAT_EQ(f->getScale(), 0.75f);
        // Alternates between front and back, so each case starts from a fresh idle in another
        // direction than the last.
        f->setDirection(f->m_nDirection == 0 ? 1 : 0);
    }
}

TEST_F(RoleFigureActionsTest, AttackScriptRunsItsStepsInOrderAndCallsBackOnceWithItsTag)
{
    PlayerV2* f = figure();
    f->setDirection(RoleV2::kDirLeft);
    Ends ends;
    listen(f, ends);
    f->addCombiAction(8, 0, 0, 0);
    f->addCombiAction(2, 0, 0, 0);
    f->addCombiAction(10, 0, 0, 0);
    // The tag belongs to the next callback of a script, not to the figure for good.
    f->setCombiTag(33);
    // Taken before the start, so the difference below counts every frame the script needed.
    const std::uint64_t start = platform::Director::getInstance()->getTotalFrames();
    f->startCombiAction();

    std::vector<int> states;
    for (int frame = 0; frame < 120; ++frame) {
        step(1);
        // Records a state only when it changes, which shrinks 120 frames to the sequence of
        // actions.
        if (states.empty() || states.back() != f->getActionState())
            states.push_back(f->getActionState());
    }
    // Half attack (7 + left), attack, back to idle, hit, idle: each step starts the frame
    // after the previous one was found done; 0.5 s each.
    EXPECT_EQ(states, (std::vector<int> { 9, 14, 4, 29, 4 }));
    ASSERT_EQ(ends.tags, std::vector<int> { 33 });
    // 0.5 s is 30 frames, and each of the three steps costs one more before the script moves on: 3
    // * 31 = 93.
    EXPECT_EQ(ends.frames[0] - start, 93u);
    EXPECT_FALSE(f->isCombiRunning());
    EXPECT_EQ(f->getCombiActionCount(), 0u);

    // The tag was used up: the next script ends with the default 20.
    f->addCombiAction(4, 3, 0, 0);
    f->startCombiAction();
    step(3);
    EXPECT_EQ(ends.tags, (std::vector<int> { 33, 20 }));
}

TEST_F(RoleFigureActionsTest, TurnStepIsDoneAtOnceAndTheScriptEndsOnTheSecondFrame)
{
    // Kind 1004 has to act just like 4.
    for (int kind : { 4, 1004 }) {
        SCOPED_TRACE(kind);
        PlayerV2* f = figure();
        Ends ends;
        listen(f, ends);
        // For a turn step the first number is the direction itself, not a cell.
        f->addCombiAction(kind, RoleV2::kDirBack, 0, 0);
        f->startCombiAction();
        step(1);
        EXPECT_EQ(f->m_nDirection, RoleV2::kDirBack);
        EXPECT_EQ(f->getActionState(), 3);
        // The first frame carries out the turn; the second finds nothing left to do and calls
        // back.
        EXPECT_TRUE(ends.tags.empty());
        step(1);
        EXPECT_EQ(ends.tags, std::vector<int> { 20 });
        f->removeFromParent();
    }
}

// Most actions come as a pair, one kind that keeps the direction and one that first turns to the
// cell: 2 and 6, 3 and 7, 8 and 9, 10 and 11, 12 and 13. Facing right adds 3 to the state, so the
// attack's 12 becomes 15 and the hit's 27 becomes 30. Kind 5 only turns. Kinds 0, 14 and -3 name
// no action and pass as done, so an unknown step cannot hold up a script.
TEST_F(RoleFigureActionsTest, StepKindsFaceTheirCellWhereTheyShouldAndStartTheirAction)
{
    // The figure stands on cell (4, 4) facing front; every step names cell (6, 4), to its right.
    struct Case {
        int kind;
        int direction;
        int state;
        bool doneAtOnce;
    } cases[] = { { 2, RoleV2::kDirFront, 12, false }, { 3, RoleV2::kDirFront, 17, false },
        { 5, RoleV2::kDirRight, 5, true }, { 6, RoleV2::kDirRight, 15, false },
        { 7, RoleV2::kDirRight, 20, false }, { 8, RoleV2::kDirFront, 7, false },
        { 9, RoleV2::kDirRight, 10, false }, { 10, RoleV2::kDirFront, 27, false },
        { 11, RoleV2::kDirRight, 30, false }, { 12, RoleV2::kDirFront, 32, false },
        { 13, RoleV2::kDirRight, 35, false }, { 2013, RoleV2::kDirRight, 35, false },
        { 0, RoleV2::kDirFront, 2, true }, { 14, RoleV2::kDirFront, 2, true },
        { -3, RoleV2::kDirFront, 2, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        PlayerV2* f = figure();
        f->setPosByCell(4, 4);
        f->setDirection(RoleV2::kDirFront);
        Ends ends;
        listen(f, ends);
        f->addCombiAction(c.kind, 6, 4, 0);
        f->startCombiAction();
        step(1);
        EXPECT_EQ(f->m_nDirection, c.direction);
        EXPECT_EQ(f->getActionState(), c.state);
        // A step done at once ends the script on this second frame; a running animation must not
        // have called back yet.
        step(1);
        EXPECT_EQ(ends.tags.size(), c.doneAtOnce ? 1u : 0u);
        // Takes the figure out of the stepping before its `ends` goes out of scope.
        f->removeFromParent();
    }
}

TEST_F(RoleFigureActionsTest, CellWalkLandsOnTheCellXFirst)
{
    // Outside the running scene, so that only the calls below move it.
    platform::RefPtr<PlayerV2> f(PlayerV2::create());
    f->setPosByCell(4, 4);
    f->walkTo(6, 3);
    // A cell is 24 points wide and a call moves 4: two cells to the right take 12 calls, and the
    // one cell in y then takes 6.
    for (int call = 0; call < 12; ++call)
        f->walkingCell();
    EXPECT_EQ(f->getPosition(), platform::Vec2(144.0f, 96.0f));
    EXPECT_EQ(f->m_nDirection, RoleV2::kDirRight);
    for (int call = 0; call < 6; ++call)
        f->walkingCell();
    EXPECT_EQ(f->getPosition(), QbFunc::cellToPixel(6, 3));
    EXPECT_EQ(f->m_nDirection, RoleV2::kDirFront);
    // Standing on the target is not yet the end of a cell walk: the state stays 1 until one more
    // call finds the figure there.
    EXPECT_EQ(f->getWalkState(), 1);
    f->walkingCell();
    EXPECT_EQ(f->getWalkState(), 2);

    // Off the 4-point grid it settles instead of stepping back and forth.
    f->setPosition(97.0f, 73.0f);
    f->walkTo(4, 3);
    f->walkingCell();
    EXPECT_EQ(f->getPosition(), QbFunc::cellToPixel(4, 3));
    EXPECT_EQ(f->getWalkState(), 2);
}

TEST_F(RoleFigureActionsTest, FarCellsFromAScriptKeepTheirSide)
{
    // Cells and positions beyond int's range (a script's cell numbers are the server's) still
    // lie on their own side: the figure turns and walks toward them, not the other way.
    const float far = 3.0e9f;
    struct Case {
        const char* name;
        platform::Vec2 start;
        int targetX;
        bool byCell;
        int direction;
    } cases[] = {
        { "cell walk to the last int cell", { 96.0f, 96.0f }, INT_MAX, true, RoleV2::kDirRight },
        { "cell walk to the first int cell", { 96.0f, 96.0f }, INT_MIN, true, RoleV2::kDirLeft },
        { "pixel walk back from far right", { far, 96.0f }, 0, false, RoleV2::kDirLeft },
        { "pixel walk back from far left", { -far, 96.0f }, 0, false, RoleV2::kDirRight },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::RefPtr<PlayerV2> f(PlayerV2::create());
        f->setPosition(c.start);
        f->walkTo(c.targetX, 4);
        // walkTo() only stores the target; the walking call decides whether it means a cell or a
        // pixel position.
        if (c.byCell)
            f->walkingCell();
        else
            f->walking();
        EXPECT_EQ(f->m_nDirection, c.direction);
    }
    platform::RefPtr<PlayerV2> f(PlayerV2::create());
    f->setPosByCell(4, 4);
    // This overload takes a cell: the figure is in column 4 and the rows are equal, so x alone
    // decides.
    f->setDirection(platform::Vec2(far, 4.0f));
    EXPECT_EQ(f->m_nDirection, RoleV2::kDirRight);
}

TEST_F(RoleFigureActionsTest, ClearedOrEmptyScriptEndsWithItsCallbackAndStoppedOneWithout)
{
    PlayerV2* f = figure();
    Ends ends;
    listen(f, ends);
    f->startCombiAction(); // nothing pending: stays stopped
    step(2);
    EXPECT_TRUE(ends.tags.empty());

    f->addCombiAction(2, 0, 0, 0);
    f->startCombiAction();
    step(1);
    // Clearing mid-attack does not wait for the animation: the script ends on the next frame and
    // still calls back.
    f->clearCombiActionList();
    step(1);
    EXPECT_EQ(ends.tags, std::vector<int> { 20 });

    f->addCombiAction(2, 0, 0, 0);
    f->startCombiAction();
    step(1);
    f->stopCombiAction();
    // Twice the 30 frames of an attack, so a callback that was only late would show up here.
    step(60);
    EXPECT_EQ(ends.tags, std::vector<int> { 20 });
}

// Kind 1 walks to a pixel position at 4 points a frame: after 24 frames x is 100 + 96 = 196, and
// frame 25 arrives and sets state 2. The script notices on frame 26. While walking the state is 5,
// the idle base 2 plus right.
TEST_F(RoleFigureActionsTest, WalkOfAHundredPointsTakesTwentyFiveFrames)
{
    PlayerV2* f = figure();
    Ends ends;
    listen(f, ends);
    f->addCombiAction(1, 200, 100, 0);
    f->startCombiAction();
    step(24);
    EXPECT_FLOAT_EQ(f->getPositionX(), 196.0f);
    EXPECT_EQ(f->getWalkState(), 1);
    EXPECT_EQ(f->m_nDirection, RoleV2::kDirRight);
    EXPECT_EQ(f->getActionState(), 5);
    step(1);
    EXPECT_EQ(f->getPosition(), platform::Vec2(200.0f, 100.0f));
    EXPECT_EQ(f->getWalkState(), 2);
    EXPECT_TRUE(ends.tags.empty());
    step(1);
    EXPECT_EQ(ends.tags, std::vector<int> { 20 });
}

// An axis is stepped only while it is more than 4 points off. At x = 64 the target 60 is exactly 4
// away, so x rests and y begins. Once both are within 4 points the figure jumps to the target on
// both axes at once.
TEST_F(RoleFigureActionsTest, WalkGoesAlongXBeforeYAndSnapsWithinAStep)
{
    PlayerV2* f = figure();
    // No script is needed: a figure in the scene walks by itself as the frames pass.
    f->walkTo(60, 130);
    std::vector<platform::Vec2> path;
    for (int frame = 0; frame < 20; ++frame) {
        step(1);
        path.push_back(f->getPosition());
    }
    // x: 100 -> 64 in 9 steps (left), then y: 100 -> 128 in 7 steps (back), then the snap.
    EXPECT_EQ(path[8], platform::Vec2(64.0f, 100.0f));
    EXPECT_EQ(path[9], platform::Vec2(64.0f, 104.0f));
    EXPECT_EQ(path[15], platform::Vec2(64.0f, 128.0f));
    EXPECT_EQ(path[16], platform::Vec2(60.0f, 130.0f));
    EXPECT_EQ(f->m_nDirection, RoleV2::kDirBack);
    EXPECT_EQ(path[19], platform::Vec2(60.0f, 130.0f));

    // 3 points off in x and 10 in y: only y moves until the snap.
    f->walkTo(63, 140);
    step(1);
    EXPECT_EQ(f->getPosition(), platform::Vec2(60.0f, 134.0f));
    // y goes from 134 to 138, then the last 2 points in y and the 3 in x are covered by the snap.
    step(2);
    EXPECT_EQ(f->getPosition(), platform::Vec2(63.0f, 140.0f));
}

TEST_F(RoleFigureActionsTest, AttackSoundPlaysJustAfter800MillisecondsUnlessTheStepCarriesAnEffect)
{
    PlayerV2* f = figure();
    f->setDirection(RoleV2::kDirFront);
    step(1);
    f->attack(true);
    // 48 frames at 60 a second; the delay has to be exceeded, not just reached, so the sound comes
    // on frame 49.
    step(48); // exactly 800 ms
    EXPECT_FALSE(played(3));
    step(1);
    EXPECT_TRUE(played(3));
    step(60);
    // Another second of frames must not play it again.
    EXPECT_EQ(platform::AudioEngine::getHistory().size(), 1u);

    // A step with an effect number stays silent, also after the script has ended.
    platform::AudioEngine::clearHistory();
    f->addCombiAction(2, 0, 0, 5);
    f->addCombiAction(3, 0, 0, 5);
    f->startCombiAction();
    // Long enough for both steps and for the 800 and 1200 ms delays to run out.
    step(200);
    EXPECT_TRUE(platform::AudioEngine::getHistory().empty());

    // Without one, the defence sound (7) follows 1200 ms after the defence starts.
    f->addCombiAction(3, 0, 0, 0);
    f->startCombiAction();
    // One frame for the script to start the defence, then 72 frames for 1200 ms; as with the
    // attack, the sound comes one frame later.
    step(1 + 72);
    EXPECT_FALSE(played(7));
    step(1);
    EXPECT_TRUE(played(7));
}

// Kinds 1 and 6 play the sound of their own number and 9 shares sound 3, while 0, 7 and 12 fall
// back to 2.
TEST_F(RoleFigureActionsTest, AttackSoundFollowsTheKind)
{
    struct Case {
        int kind;
        int sound;
    } cases[] = { { 1, 1 }, { 6, 6 }, { 9, 3 }, { 0, 2 }, { 7, 2 }, { 12, 2 } };
    PlayerV2* f = figure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Several cases expect the same sound, so without this an earlier one would satisfy the
        // check.
        platform::AudioEngine::clearHistory();
        f->m_nKind = c.kind;
        f->attackSound();
        EXPECT_TRUE(played(c.sound));
    }
}

TEST_F(RoleFigureActionsTest, HalfAttackKeepsItsLastFrameAndIsNotRepeatedInTheSameDirection)
{
    PlayerV2* f = figure();
    f->setDirection(RoleV2::kDirFront);
    f->halfAttack();
    // Past the animation's 30 frames: picture 14 stays up and the state remains 7 instead of going
    // back to idle. After the second call 5 frames would show an early picture if it had started
    // over.
    step(40);
    EXPECT_EQ(shownFrame(f), roleFrame(1, 14));
    EXPECT_EQ(f->getActionState(), 7);
    f->halfAttack();
    step(5);
    EXPECT_EQ(shownFrame(f), roleFrame(1, 14));
}

// The column decides first: cell (6, 2) is off in both, yet the figure turns right. Only in the
// same column does the row count, a larger one meaning back; a smaller one or the figure's own
// cell means front.
TEST_F(RoleFigureActionsTest, FacingACellTurnsTowardsIt)
{
    struct Case {
        int cx, cy;
        int direction;
    } cases[] = { { 6, 2, RoleV2::kDirRight }, { 3, 9, RoleV2::kDirLeft }, { 4, 5, RoleV2::kDirBack },
        { 4, 4, RoleV2::kDirFront }, { 4, 1, RoleV2::kDirFront } };
    PlayerV2* f = figure();
    f->setPosByCell(4, 4);
    EXPECT_EQ(f->getPosition(), platform::Vec2(96.0f, 96.0f));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cx * 10 + c.cy);
        f->setDirection(platform::Vec2(static_cast<float>(c.cx), static_cast<float>(c.cy)));
        EXPECT_EQ(f->m_nDirection, c.direction);
    }
}

TEST_F(RoleFigureActionsTest, IdleWithCallBackCallsBackOnlyTheFirstTime)
{
    PlayerV2* f = figure();
    Ends ends;
    listen(f, ends);
    f->setCombiTag(9);
    f->idleWithCallBack();
    f->idleWithCallBack();
    EXPECT_EQ(ends.tags, std::vector<int> { 9 });
    // A direct call always reaches the callback and does not use up the tag, so 9 arrives again,
    // where the end of a script would have reset it to 20.
    f->exeCallBackFunc();
    EXPECT_EQ(ends.tags, (std::vector<int> { 9, 9 }));
}

// Steps without an animation count as done, so the script ends within 10 frames; with animations
// these two would take about 62. Otherwise a figure without pictures would block whatever waits
// for its callback.
TEST_F(RoleFigureActionsTest, ScriptOnAFigureWithoutAnimationsStillEnds)
{
    PlayerV2* f = addFigure();
    f->setDataEnemy(kRow, 10, false);
    Ends ends;
    listen(f, ends);
    f->addCombiAction(8, 0, 0, 0);
    f->addCombiAction(2, 0, 0, 0);
    f->startCombiAction();
    step(10);
    EXPECT_EQ(ends.tags, std::vector<int> { 20 });
}

// Levels 30 and 50 are the first of stages 2 and 3. The test pictures grow with the stage, 22 by
// 32 for stage 1 and 24 by 34 for stage 2, so the size reveals which set was loaded.
TEST_F(RoleFigureActionsTest, SpriteStageFollowsTheLevelWhenBuilt)
{
    struct Case {
        int level;
        int stage;
    } cases[] = { { 29, 1 }, { 30, 2 }, { 49, 2 }, { 50, 3 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        PlayerV2* f = addFigure();
        // Picture and level are set first because setSprite() picks the stage from them.
        f->m_nBmp = figuretest::kPicture;
        f->m_nLevel = c.level;
        f->setSprite();
        EXPECT_EQ(f->getWidthQB(), 20 + 2 * c.stage);
        EXPECT_EQ(f->getHeightQB(), 30 + 2 * c.stage);
        EXPECT_FALSE(f->getSpriteFrame()); // building shows nothing yet
        f->idle();
        step(1);
        EXPECT_EQ(shownFrame(f), roleFrame(c.stage, 1));
        f->removeFromParent();
    }
}

// The scale depends on m_nOldID and picture together: 78 and 108 each appear with two pictures and
// get 0.75 for one and 0.84 for the other. Normal and battle scale are equal and the half scale
// follows from them, 0.84 giving 0.42.
TEST_F(RoleFigureActionsTest, DisplayScaleComesFromTheRoleTypeAndSkin)
{
    struct Case {
        int oldId;
        int picture;
        float scale;
    } cases[] = { { 78, 512, 0.75f }, { 78, 12, 0.84f }, { 108, 12, 0.75f }, { 108, 600, 0.84f },
        { 2, 12, 0.67f }, { 55, 12, 0.88f }, { 269, 500, 0.8f }, { 1, 12, 0.75f } };
    PlayerV2* f = addFigure();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.oldId * 1000 + c.picture);
        f->m_nOldID = c.oldId;
        f->m_nBmp = c.picture;
        f->initScaleRateByBmpNo();
        EXPECT_FLOAT_EQ(f->m_fScaleNormal, c.scale);
        EXPECT_FLOAT_EQ(f->m_fScaleBattle, c.scale);
        EXPECT_FLOAT_EQ(f->m_fScaleHalf, c.scale * 0.5f);
    }
}

TEST_F(RoleFigureActionsTest, BottomLeftCornerAllowsForTheAnchor)
{
    PlayerV2* f = figure();
    f->setDirection(RoleV2::kDirFront);
    // One frame has to pass before a picture, and with it a size, is there to measure.
    step(1);
    EXPECT_EQ(f->getLeftBottomPos(), platform::Vec2(100.0f, 100.0f));
    f->setAnchorPoint(platform::Vec2(1.0f, 0.0f));
    // At scale 1 the stage 1 picture counts with its full 22 points instead of three quarters of
    // them.
    f->setScale(1.0f);
    f->setPosition(100.5f, 50.7f);
    // 78.5 and 50.7 lose their fractions rather than being rounded.
    EXPECT_EQ(f->getLeftBottomPosX(), 78); // 100.5 - 22 pixels of width
    EXPECT_EQ(f->getLeftBottomPosY(), 50);
}

} // namespace
