// The silent audio engine's sound table and play record.
#include "platform/AudioEngine.h"

#include "platform/FileUtils.h"

#include <algorithm>
#include <deque>
#include <mutex>

namespace platform {

namespace {

// Keeps every sound as an entry in one table instead of playing it. play() adds a sound to both
// the active list and the history; the other calls look the sound up by id or file name and change
// or report its entry. The active list holds live state, while the history holds copies made at
// the start, so stopping or pausing a sound leaves its history entry as it was. Each AudioEngine
// function takes the table's mutex for its whole body, except that play() checks the file before
// locking.
struct AudioTable {
    std::mutex mutex;
    std::vector<AudioEngine::Sound> active;
    std::deque<AudioEngine::Sound> history;
    int nextId = 0;
    int endCount = 0;

    // Call this with the mutex held. The pointer refers into the vector, so it goes stale once a
    // sound is added or erased, or once the lock is released.
    AudioEngine::Sound* find(int id)
    {
        auto it
            = std::find_if(active.begin(), active.end(), [id](const auto& sound) { return sound.id == id; });
        return it == active.end() ? nullptr : &*it;
    }
};

// Being a function-local static, the table is built on the first call, and C++ makes that
// construction thread-safe.
AudioTable& table()
{
    static AudioTable instance;
    return instance;
}

// Limits a volume to 0..1: 1.5 becomes 1, and -0.2 becomes 0.
float clampVolume(float volume)
{
    // NaN becomes silence rather than poisoning later sums.
    if (!(volume >= 0.0f))
        return 0.0f;
    return std::min(volume, 1.0f);
}

} // namespace

int AudioEngine::play(std::string_view file, bool loop, float volume)
{
    if (!FileUtils::getInstance()->isFileExist(file))
        return -1;
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    if (!loop) {
        // Paused once-sounds count towards the limit too, but looped sounds neither count nor get
        // evicted.
        std::size_t onceCount = std::count_if(
            audio.active.begin(), audio.active.end(), [](const Sound& sound) { return !sound.loop; });
        if (onceCount >= kMaxOnceSounds) {
            // Sounds are appended in start order, so the first unlooped one is the oldest. The
            // count above is at least kMaxOnceSounds here, so the search finds one and erase()
            // gets a valid iterator.
            auto oldest = std::find_if(
                audio.active.begin(), audio.active.end(), [](const Sound& sound) { return !sound.loop; });
            audio.active.erase(oldest);
        }
    }
    // The id is taken only after the file check, so a refused play() uses up no number.
    Sound sound { audio.nextId++, std::string(file), loop, clampVolume(volume), AudioState::Playing };
    audio.active.push_back(sound);
    audio.history.push_back(sound);
    if (audio.history.size() > kMaxHistory)
        audio.history.pop_front();
    return sound.id;
}

AudioState AudioEngine::getState(int id)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    const Sound* sound = audio.find(id);
    return sound ? sound->state : AudioState::Error;
}

void AudioEngine::stop(int id)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    std::erase_if(audio.active, [id](const Sound& sound) { return sound.id == id; });
}

void AudioEngine::pause(int id)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    if (Sound* sound = audio.find(id))
        sound->state = AudioState::Paused;
}

void AudioEngine::resume(int id)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    if (Sound* sound = audio.find(id))
        sound->state = AudioState::Playing;
}

void AudioEngine::stopAll()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    // The history and nextId stay, so sounds started later still get fresh ids.
    audio.active.clear();
}

void AudioEngine::pauseAll()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    for (Sound& sound : audio.active)
        sound.state = AudioState::Paused;
}

void AudioEngine::resumeAll()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    for (Sound& sound : audio.active)
        sound.state = AudioState::Playing;
}

void AudioEngine::setVolume(int id, float volume)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    if (Sound* sound = audio.find(id))
        sound->volume = clampVolume(volume);
}

float AudioEngine::getVolume(int id)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    const Sound* sound = audio.find(id);
    return sound ? sound->volume : 0.0f;
}

void AudioEngine::end()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    // Only the active list is emptied. The history survives, so wasPlayed() still answers for
    // sounds started before the shutdown.
    audio.active.clear();
    ++audio.endCount;
}

std::vector<AudioEngine::Sound> AudioEngine::getActiveSounds()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    return audio.active;
}

// A paused sound does not count as playing here, although getActiveSounds() still lists it.
bool AudioEngine::isFilePlaying(std::string_view file)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    return std::any_of(audio.active.begin(), audio.active.end(),
        [file](const Sound& sound) { return sound.file == file && sound.state == AudioState::Playing; });
}

std::vector<AudioEngine::Sound> AudioEngine::getHistory()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    return { audio.history.begin(), audio.history.end() };
}

bool AudioEngine::wasPlayed(std::string_view file)
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    return std::any_of(audio.history.begin(), audio.history.end(),
        [file](const Sound& sound) { return sound.file == file; });
}

int AudioEngine::getEndCount()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    return audio.endCount;
}

void AudioEngine::clearHistory()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    audio.history.clear();
}

void AudioEngine::finishOnceSounds()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    std::erase_if(audio.active, [](const Sound& sound) { return !sound.loop; });
}

void AudioEngine::reset()
{
    AudioTable& audio = table();
    std::lock_guard lock(audio.mutex);
    audio.active.clear();
    audio.history.clear();
    // Numbering starts over, so an id kept from before the reset may match a new sound.
    audio.nextId = 0;
    audio.endCount = 0;
}

} // namespace platform
