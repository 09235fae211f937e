// Music and sound effects: which file plays, the two switches and the music slots 56 and 67.
#include "CoreFixture.h"

#include <gtest/gtest.h>

class QbFuncAudio : public CoreFixture {
protected:
    void SetUp() override
    {
        CoreFixture::SetUp();
        for (const char* name : { "yb000.mp3", "yb001.mp3", "yb002.mp3", "yx014.mp3", "yx015.mp3",
                 "yx017.mp3", "yx030.mp3", "yx031.mp3" })
            writeAsset(name, "sound");
        activity();
    }

    static std::string playingMusic()
    {
        for (const auto& sound : platform::AudioEngine::getActiveSounds())
            if (sound.loop && sound.state == platform::AudioState::Playing)
                return sound.file;
        return "";
    }
};

TEST_F(QbFuncAudio, OutOfRangeMusicIsOneOrTwoAtRandom)
{
    for (unsigned seed = 0; seed < 8; ++seed) {
        std::srand(seed);
        QbFunc::playMusic(5, false);
        int number = QbFunc::getGInt(IntSlot::MusicNumber);
        SCOPED_TRACE(number);
        ASSERT_TRUE(number == 1 || number == 2);
        EXPECT_EQ(playingMusic(), number == 1 ? "yb001.mp3" : "yb002.mp3");
        EXPECT_EQ(platform::AudioEngine::getActiveSounds().size(), 1u); // the previous one stopped
    }
    QbFunc::playMusic(-3, false);
    EXPECT_TRUE(QbFunc::getGInt(IntSlot::MusicNumber) == 1 || QbFunc::getGInt(IntSlot::MusicNumber) == 2);
}

TEST_F(QbFuncAudio, MusicOffStopsTheMusicAndClearsBothSlots)
{
    QbFunc::playMusic(2, false);
    EXPECT_EQ(playingMusic(), "yb002.mp3");
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicNumber), 2);
    int id = QbFunc::getGInt(IntSlot::MusicId);
    EXPECT_NE(id, -1);
    QbFunc::setMusicOn(false);
    QbFunc::playMusic(1, false);
    EXPECT_EQ(platform::AudioEngine::getState(id), platform::AudioState::Error);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicId), -1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicNumber), -1);
    EXPECT_TRUE(platform::AudioEngine::getActiveSounds().empty());
    EXPECT_FALSE(QbFunc::getBoolForKey("QbPlayMusic_ZOLB"));
}

TEST_F(QbFuncAudio, PauseAndResumeFollowTheSwitch)
{
    QbFunc::playMusic(0, false);
    int id = QbFunc::getGInt(IntSlot::MusicId);
    QbFunc::pauseMusic();
    EXPECT_EQ(platform::AudioEngine::getState(id), platform::AudioState::Paused);
    QbFunc::bMusic = false;
    QbFunc::resumeMusic();
    EXPECT_EQ(platform::AudioEngine::getState(id), platform::AudioState::Paused);
    QbFunc::bMusic = true;
    QbFunc::resumeMusic();
    EXPECT_EQ(platform::AudioEngine::getState(id), platform::AudioState::Playing);
    QbFunc::stopMusic();
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicId), -1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicNumber), -1);
}

TEST_F(QbFuncAudio, MissingMusicFileRecordsNothing)
{
    QbFunc::playMusic(1, false);
    std::filesystem::remove(m_root / "assets" / "yb002.mp3");
    QbFunc::playMusic(2, false);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicId), -1);
    EXPECT_EQ(QbFunc::getGInt(IntSlot::MusicNumber), -1);
    EXPECT_TRUE(platform::AudioEngine::getActiveSounds().empty());
}

TEST_F(QbFuncAudio, EffectsFifteenToThirtyNeverPlay)
{
    struct Case {
        int n;
        bool effectsOn;
        const char* file; // nullptr: nothing plays
    };
    const Case cases[] = {
        { 14, true, "yx014.mp3" }, { 15, true, nullptr }, { 17, true, nullptr }, { 30, true, nullptr },
        { 31, true, "yx031.mp3" }, { 14, false, nullptr }, { 99, true, nullptr }, // no such asset
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << (c.effectsOn ? " on" : " off"));
        platform::AudioEngine::clearHistory();
        QbFunc::setEffOn(c.effectsOn);
        EXPECT_EQ(QbFunc::getBoolForKey("QbPlayEff_ZOLB"), c.effectsOn);
        int id = QbFunc::playEff(c.n);
        auto history = platform::AudioEngine::getHistory();
        if (!c.file) {
            EXPECT_EQ(id, -1);
            EXPECT_TRUE(history.empty());
            continue;
        }
        EXPECT_NE(id, -1);
        ASSERT_EQ(history.size(), 1u);
        EXPECT_EQ(history[0].file, c.file);
        EXPECT_FALSE(history[0].loop);
    }
}

TEST(QbFuncClock, DateFormsAgreeWithEachOther)
{
    unsigned long date = QbFunc::getDateQB();
    std::string stamp = QbFunc::getDateTimeQB();
    ASSERT_EQ(stamp.size(), 14u);
    // Unless the day turned between the two calls.
    if (stamp.substr(8) != "000000") {
        EXPECT_EQ(std::to_string(date), stamp.substr(0, 8));
    }
    // time() reads a coarser clock than gettimeofday, so at a second's turn it may still
    // give the second before.
    std::uint64_t ms = QbFunc::getMillisecondNow();
    long seconds = QbFunc::getSecondQB();
    EXPECT_LE(static_cast<long>(ms / 1000), seconds + 1);
    EXPECT_GE(static_cast<long>(ms / 1000) + 1, seconds);
}
