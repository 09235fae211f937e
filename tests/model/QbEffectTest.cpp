// The effect sprite's four frames, its delayed sound, its end callback and kinds outside the table.
#include "model/QbEffect.h"

#include "FigureFixture.h"
#include "platform/AudioEngine.h"

#include <gtest/gtest.h>
#include <vector>

using figuretest::shownFrame;

namespace {

// Drives one effect sprite frame by frame and watches three outputs: the picture shown, the audio
// history and the tags handed to the end callback. SetUp puts the sprite in the scene and installs
// a callback that appends to m_tags, so a test sets a show tag, calls ShowEff, steps the clock and
// compares. The audio history and m_tags both accumulate, so tests with several rounds clear them
// in between.
class QbEffectTest : public FigureFixture {
protected:
    void SetUp() override
    {
        FigureFixture::SetUp();
        startFigures();
        m_effect = QbEffect::create();
        m_scene->addChild(m_effect);
        m_effect->setCallbackFunc([this](platform::Node* node) { m_tags.push_back(node->getTag()); });
    }

    static std::vector<std::string> soundsPlayed()
    {
        std::vector<std::string> files;
        for (const auto& sound : platform::AudioEngine::getHistory())
            files.push_back(sound.file);
        return files;
    }

    // Plain pointer: the scene holds the sprite once it is added as a child.
    QbEffect* m_effect = nullptr;
    std::vector<int> m_tags;
};

TEST_F(QbEffectTest, KindFiveShowsFourFramesThenHidesAndCallsBackWithItsTag)
{
    m_effect->setShowTag(12);
    m_effect->ShowEff(5);
    EXPECT_TRUE(m_effect->isVisible());
    std::vector<std::string> frames;
    for (int frame = 1; frame <= 60; ++frame) {
        step(1);
        // Only changes are recorded, so sixty steps collapse into the list of distinct pictures in
        // order.
        if (frames.empty() || frames.back() != shownFrame(m_effect))
            frames.push_back(shownFrame(m_effect));
        if (frame == 6) {
            EXPECT_TRUE(soundsPlayed().empty()) << "100 ms have not yet passed";
        } else if (frame == 7) {
            EXPECT_EQ(soundsPlayed(), std::vector<std::string> { "yx011.mp3" });
        } else if (frame == 49) {
            EXPECT_TRUE(m_tags.empty());
        } else if (frame == 50) {
            EXPECT_EQ(m_tags, std::vector<int> { 12 }) << "4 x 5/24 s is 50 frames";
        }
    }
    EXPECT_EQ(frames, (std::vector<std::string> { "k05_01.png", "k05_02.png", "k05_03.png", "k05_04.png" }));
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_EQ(m_tags, std::vector<int> { 12 });
    EXPECT_EQ(soundsPlayed(), std::vector<std::string> { "yx011.mp3" });
}

TEST_F(QbEffectTest, EachKindPlaysItsOwnSound)
{
    struct Case {
        int kind;
        const char* sound;
    } cases[] = { { 1, "yx011.mp3" }, { 9, "yx031.mp3" }, { 19, "yx003.mp3" }, { 45, "yx032.mp3" },
        { 52, "yx031.mp3" }, { 62, "yx014.mp3" } };
    // Sixty steps outlast the 50-frame run, so one effect is over before the next kind starts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        platform::AudioEngine::clearHistory();
        m_effect->ShowEff(c.kind);
        step(60);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string> { c.sound });
    }
}

TEST_F(QbEffectTest, NoKindEndsAtOnceWithoutSoundAndKindZeroMeansNineteen)
{
    // No show tag was set, so the callback receives 0.
    m_effect->ShowEff(0);
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_EQ(m_tags, std::vector<int> { 0 });
    step(20);
    EXPECT_TRUE(soundsPlayed().empty());

    m_effect->setKind(0);
    EXPECT_EQ(m_effect->getKind(), 19);
    // A negative argument plays the kind stored by setKind, here the 19 that replaced 0.
    m_effect->ShowEff(-1);
    EXPECT_TRUE(m_effect->isVisible());
    // Ten frames are past the sound at frame 7 but short of the 12.5 frames (5/24 s) that one
    // picture lasts.
    step(10);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string> { "yx003.mp3" });
    EXPECT_EQ(shownFrame(m_effect), "k19_01.png");
}

TEST_F(QbEffectTest, KindAboveTheTableEndsAtOnceWithItsCallback)
{
    // 63 is the first kind past the table, whose kind 62 still plays above; the last value is the
    // largest int.
    for (int kind : { 63, 1000, 2147483647 }) {
        SCOPED_TRACE(kind);
        m_tags.clear();
        m_effect->setShowTag(4);
        m_effect->ShowEff(kind);
        EXPECT_FALSE(m_effect->isVisible());
        EXPECT_EQ(m_tags, std::vector<int> { 4 });
        step(20);
        EXPECT_TRUE(soundsPlayed().empty());
    }
}

TEST_F(QbEffectTest, NegativeShowTagCallsBackWithZeroAndNoCallbackJustHides)
{
    m_effect->setShowTag(-3);
    m_effect->ShowEff(2);
    step(50);
    EXPECT_EQ(m_tags, std::vector<int> { 0 });

    m_effect->setCallbackFunc(nullptr);
    m_effect->ShowEff(2);
    step(50);
    EXPECT_FALSE(m_effect->isVisible());
    EXPECT_EQ(m_tags, std::vector<int> { 0 });
}

TEST_F(QbEffectTest, CallbackMayShowTheNextEffect)
{
    int shown = 0;
    // Restarts the sprite from inside its own end callback, so ShowEff must work while the
    // previous run is finishing. Runs one and two start another and run three does not: 3 x 50 =
    // 150 frames, within the 160 stepped.
    m_effect->setCallbackFunc([&](platform::Node*) {
        if (++shown < 3)
            m_effect->ShowEff(7);
    });
    m_effect->ShowEff(7);
    step(160);
    EXPECT_EQ(shown, 3);
    EXPECT_FALSE(m_effect->isVisible());
}

} // namespace
