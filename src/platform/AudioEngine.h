// The audio engine: plays music and sound effects by asset name, without a sound device.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AudioState { Error, Playing, Paused };

// Nothing is heard: the engine keeps the state a real engine would (which id
// plays which file, looped or not, at which volume, paused or not) and records
// every play, so tests and the host can see what the game asked for.
//
// Ids start at 0 and are never reused in a run; -1 means "no sound". A file
// that is not among the assets (FileUtils::isFileExist) is not played: play()
// answers -1 and records nothing. Music is played looped and effects once, but
// the engine does not tell them apart by name; the game does.
//
// Without a device a sound has no length. A looped sound plays until stopped.
// A sound played once plays until stopped, until finishOnceSounds() (a test or
// the host saying "those have run out"), or until kMaxOnceSounds newer once-
// sounds were started, as a real engine limits its voices: the oldest ends then.
// An ended sound's id answers AudioState::Error, like an id never handed out.
// Calls with an unknown id do nothing.
//
// All functions are static and thread-safe; the game calls them on the main thread.
class AudioEngine {
public:
    static constexpr std::size_t kMaxOnceSounds = 32;
    static constexpr std::size_t kMaxHistory = 1000;

    // Volume is clamped to 0..1. Answers the new id, or -1.
    static int play(std::string_view file, bool loop = false, float volume = 1.0f);
    [[nodiscard]] static AudioState getState(int id);
    static void stop(int id);
    static void pause(int id);
    static void resume(int id);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static void setVolume(int id, float volume);
    [[nodiscard]] static float getVolume(int id);
    // Shuts the engine down: every sound stops. A later play() starts it again.
    static void end();

    // What the engine did.
    struct Sound {
        int id = -1;
        std::string file;
        bool loop = false;
        float volume = 1.0f;
        AudioState state = AudioState::Playing;
    };
    // Sounds that play or are paused, oldest first.
    [[nodiscard]] static std::vector<Sound> getActiveSounds();
    [[nodiscard]] static bool isFilePlaying(std::string_view file);
    // Every successful play() since the last clearHistory(), oldest first, as it
    // was started; the oldest entries are dropped beyond kMaxHistory.
    [[nodiscard]] static std::vector<Sound> getHistory();
    [[nodiscard]] static bool wasPlayed(std::string_view file);
    [[nodiscard]] static int getEndCount();
    static void clearHistory();
    static void finishOnceSounds();
    // Stops everything and forgets the history, the end count and the ids (tests).
    static void reset();
};

} // namespace platform
