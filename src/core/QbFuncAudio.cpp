// Music, sound effects, their two switches, and the clock in the forms the game sends and compares.
#include "core/QbFunc.h"
#include "platform/AudioEngine.h"

#include <cstdlib>
#include <ctime>
#include <sys/time.h>

// Starts looping music and one-shot effects, and reads the system clock in several forms.
// playMusic records the track's id and number in two integer slots; stopMusic, pauseMusic and
// resumeMusic find the track through the id slot. The two switches are checked in memory, and
// their setters also write them to the stored keys.
bool QbFunc::bMusic = true;
bool QbFunc::bEff = true;

// Changes only the switch: a track already playing goes on until stopMusic or pauseMusic is
// called.
void QbFunc::setMusicOn(bool on)
{
    bMusic = on;
    setBoolForKey("QbPlayMusic_ZOLB", on);
}

void QbFunc::setEffOn(bool on)
{
    bEff = on;
    setBoolForKey("QbPlayEff_ZOLB", on);
}

bool QbFunc::IsMusicOn()
{
    return bMusic;
}

bool QbFunc::IsEffOn()
{
    return bEff;
}

void QbFunc::playMusic(int n, bool)
{
    if (n < 0 || n > 2)
        n = std::rand() % 2 + 1;
    // Comes before the switch check, so a call with music off still stops the playing track and
    // leaves both slots at -1.
    stopMusic();
    if (!bMusic)
        return;
    int id = platform::AudioEngine::play(QbFormat("yb%03d.mp3", n), true, 1.0f);
    // A music file the assets lack plays nothing; then no number is recorded either.
    setGInt(IntSlot::MusicId, id);
    setGInt(IntSlot::MusicNumber, id == -1 ? -1 : n);
}

void QbFunc::stopMusic()
{
    int id = getGInt(IntSlot::MusicId);
    if (platform::AudioEngine::getState(id) == platform::AudioState::Playing)
        platform::AudioEngine::stop(id);
    setGInt(IntSlot::MusicId, -1);
    setGInt(IntSlot::MusicNumber, -1);
}

void QbFunc::pauseMusic()
{
    int id = getGInt(IntSlot::MusicId);
    if (platform::AudioEngine::getState(id) == platform::AudioState::Playing)
        platform::AudioEngine::pause(id);
}

void QbFunc::resumeMusic()
{
    if (bMusic)
        platform::AudioEngine::resume(getGInt(IntSlot::MusicId));
}

int QbFunc::playEff(int n)
{
    if (!bEff || (n >= 15 && n <= 30))
        return -1;
    return platform::AudioEngine::play(QbFormat("yx%03d.mp3", n), false, 1.0f);
}

std::uint64_t QbFunc::getMillisecondNow()
{
    timeval now {};
    gettimeofday(&now, nullptr);
    // Widened before multiplying, so the product cannot overflow a 32-bit time type; 5 s and
    // 999999 µs give 5999.
    return static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_usec) / 1000u;
}

long QbFunc::getSecondQB()
{
    return static_cast<long>(std::time(nullptr));
}

unsigned long QbFunc::getDateQB()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124, 2, 7 gives 20240307.
    return static_cast<unsigned long>(
        (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}

std::string QbFunc::getDateTimeQB()
{
    std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return QbFormat("%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour, local.tm_min, local.tm_sec);
}
