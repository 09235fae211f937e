// The silent audio engine: what plays, what was played, and ids of missing files.
#include "platform/AudioEngine.h"

#include "TempFolder.h"
#include "platform/FileUtils.h"

#include <gtest/gtest.h>

namespace {

using platform::AudioEngine;
using platform::AudioState;

// Plays small placeholder files through the static audio engine and checks the state, volume and
// history it reports for each id. An id comes from play() and is passed to the other calls; once
// its sound has ended, getState answers Error for it, while the history still knows the file. The
// engine and the search paths are shared by the whole process, so both are set before each test
// and cleared after it.
class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : { "yb000.mp3", "yb001.mp3", "yb002.mp3", "yx014.mp3", "yx017.mp3" })
            m_root.put(std::string("assets/") + name, "sound");
        // Lies beside the assets folder, so it exists on disk but outside the search path.
        m_root.put("outside.mp3", "sound");
        platform::FileUtils::getInstance()->setSearchPaths({ m_root / "assets" });
        AudioEngine::reset();
    }
    void TearDown() override
    {
        AudioEngine::reset();
        platform::FileUtils::getInstance()->setSearchPaths({});
    }
    qbtest::TempFolder m_root;
};

TEST_F(AudioEngineTest, FilesNotAmongTheAssetsGetMinusOneAndAreNotRecorded)
{
    EXPECT_EQ(AudioEngine::play("yb009.mp3", true, 1.0f), -1);
    // The file is there, so -1 shows that a name leading out of the assets is refused.
    EXPECT_EQ(AudioEngine::play("../outside.mp3"), -1);
    EXPECT_EQ(AudioEngine::play(""), -1);
    EXPECT_TRUE(AudioEngine::getHistory().empty());
    EXPECT_TRUE(AudioEngine::getActiveSounds().empty());
    EXPECT_EQ(AudioEngine::getState(-1), AudioState::Error);
}

TEST_F(AudioEngineTest, MusicPlaysUntilStoppedAndStaysInTheHistory)
{
    int music = AudioEngine::play("yb002.mp3", true, 1.0f);
    ASSERT_GE(music, 0);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);
    EXPECT_TRUE(AudioEngine::isFilePlaying("yb002.mp3"));
    AudioEngine::finishOnceSounds(); // looped sounds do not run out
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);

    AudioEngine::pause(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Paused);
    // A paused sound keeps its id but does not count as playing.
    EXPECT_FALSE(AudioEngine::isFilePlaying("yb002.mp3"));
    AudioEngine::resume(music);
    EXPECT_TRUE(AudioEngine::isFilePlaying("yb002.mp3"));

    AudioEngine::stop(music);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Error);
    EXPECT_FALSE(AudioEngine::isFilePlaying("yb002.mp3"));
    // Stopping ends the sound but leaves its history entry.
    EXPECT_TRUE(AudioEngine::wasPlayed("yb002.mp3"));
    // Calls with an id that ended, or never was, change nothing.
    AudioEngine::resume(music);
    AudioEngine::stop(12345);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Error);
}

TEST_F(AudioEngineTest, EffectsAreRecordedWithTheirSettingsAndRunOut)
{
    int music = AudioEngine::play("yb001.mp3", true, 1.0f);
    int effect = AudioEngine::play("yx017.mp3", false, 0.5f);
    int loud = AudioEngine::play("yx014.mp3", false, 3.0f);
    // Ids grow with each call, which gives the order in which the sounds were started.
    EXPECT_LT(music, effect);
    EXPECT_LT(effect, loud);
    auto history = AudioEngine::getHistory();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history[1].file, "yx017.mp3");
    EXPECT_FALSE(history[1].loop);
    EXPECT_FLOAT_EQ(history[1].volume, 0.5f);
    // Volumes are held within 0 and 1: 3.0 becomes 1.0, and -1.0 below becomes 0.0.
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(loud), 1.0f);
    AudioEngine::setVolume(loud, -1.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(loud), 0.0f);

    // Ends the sounds played once; the looped music goes on.
    AudioEngine::finishOnceSounds();
    EXPECT_EQ(AudioEngine::getState(effect), AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);
    EXPECT_TRUE(AudioEngine::wasPlayed("yx017.mp3"));
    EXPECT_FALSE(AudioEngine::wasPlayed("yx030.mp3"));
}

TEST_F(AudioEngineTest, OnceSoundsBeyondTheVoiceLimitEndTheOldest)
{
    int music = AudioEngine::play("yb000.mp3", true);
    std::vector<int> ids;
    // The <= starts one sound more than the limit, so exactly the first has to give way.
    for (std::size_t i = 0; i <= AudioEngine::kMaxOnceSounds; ++i)
        ids.push_back(AudioEngine::play("yx014.mp3"));
    EXPECT_EQ(AudioEngine::getState(ids.front()), AudioState::Error);
    EXPECT_EQ(AudioEngine::getState(ids[1]), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(ids.back()), AudioState::Playing);
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Playing);
    // The looped music does not count against the limit, hence the limit plus one.
    EXPECT_EQ(AudioEngine::getActiveSounds().size(), AudioEngine::kMaxOnceSounds + 1);
}

TEST_F(AudioEngineTest, AllAtOnceCallsAndEnd)
{
    int music = AudioEngine::play("yb001.mp3", true);
    int effect = AudioEngine::play("yx014.mp3");
    AudioEngine::pauseAll();
    EXPECT_EQ(AudioEngine::getState(music), AudioState::Paused);
    EXPECT_EQ(AudioEngine::getState(effect), AudioState::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(effect), AudioState::Playing);
    AudioEngine::stopAll();
    EXPECT_TRUE(AudioEngine::getActiveSounds().empty());

    int again = AudioEngine::play("yb001.mp3", true);
    EXPECT_GT(again, effect); // ids are never reused
    // Ends looped sounds as well, so the id of the music is no longer valid.
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getState(again), AudioState::Error);
    EXPECT_EQ(AudioEngine::getEndCount(), 1);
    // Playing after end starts the engine again.
    EXPECT_EQ(AudioEngine::getState(AudioEngine::play("yb001.mp3", true)), AudioState::Playing);
}

} // namespace
