// Timers, per-frame updates and the hand-over of work from other threads to the main thread.
#pragma once

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class Ref;

using SchedulerFunc = std::function<void(float)>;

// Owned by the director and run by it once per frame (see Director.h for the order):
// first the functions handed over with performFunctionInMainThread, then every per-frame
// update (lower priority first, then in the order they were scheduled), then every timer
// (in the order they were scheduled).
//
// Timer rules (all times in game seconds, so they are frame-exact under manual stepping):
// - A timer counts from the first timer pass after it was scheduled: one scheduled between
//   frames (a test's set-up, a touch) or by a main-thread function counts the coming frame;
//   one scheduled by an update, a timer or an action counts from the frame after.
// - It fires on the first frame at which its counted time reaches its delay (when a delay
//   is given) or else its interval, within a small epsilon, then every interval after.
//   Interval 0 means every frame. It fires at most once per frame; the callback gets the
//   time since it last fired (or since it was scheduled).
// - repeat is the number of runs after the first: 0 runs it once, RepeatForever never ends.
//   So scheduleOnce(f, 0.1) fires on frame 6 at 60 frames a second, and a delay of 0 on
//   the next frame.
// - Scheduling a key a target already has replaces that timer (its time starts over).
// - A target is any address (usually a node); key names the timer within the target.
// - Paused targets (nodes not in the running scene) keep their timers but do not count.
// - keepAlive (optional) is retained around each call, so a node whose callback removes
//   the node itself survives the call; if nothing else owns it then, it dies right after.
// Everything except performFunctionInMainThread is for the main thread only.
class Scheduler {
public:
    static constexpr unsigned RepeatForever = UINT_MAX - 1;
    static constexpr double TimeEpsilon = 1e-4;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Timers.
    void schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
        bool paused, const std::string& key, Ref* keepAlive = nullptr);
    void schedule(SchedulerFunc callback, void* target, float interval, bool paused, const std::string& key,
        Ref* keepAlive = nullptr)
    {
        schedule(std::move(callback), target, interval, RepeatForever, 0.0f, paused, key, keepAlive);
    }
    void unschedule(const std::string& key, const void* target);
    [[nodiscard]] bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame updates: one per target; scheduling again changes the callback and priority.
    void scheduleUpdate(
        SchedulerFunc callback, void* target, int priority, bool paused, Ref* keepAlive = nullptr);
    void unscheduleUpdate(const void* target);
    [[nodiscard]] bool isUpdateScheduled(const void* target) const;

    // Timers and the update of one target, or of everything.
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    [[nodiscard]] bool isTargetPaused(const void* target) const;

    // Thread-safe: queues a function to run on the main thread at the start of the next
    // frame, in the order queued. Functions queued while the queue is being run (also from
    // inside one of them) wait for the frame after.
    void performFunctionInMainThread(std::function<void()> function);
    [[nodiscard]] std::size_t getPendingFunctionCount() const;
    // Tests: drops the queued functions unrun.
    void discardPendingFunctions();

    // Director's frame steps.
    void runFunctionsInMainThread();
    void update(float dt);

private:
    struct Entry;

    // A new entry of the target, listed under it; the caller stores it.
    std::unique_ptr<Entry> makeEntry(SchedulerFunc callback, void* target, bool paused, Ref* keepAlive);
    Entry* findTimer(const std::string& key, const void* target) const;
    Entry* findUpdate(const void* target) const;
    void kill(Entry* entry);
    void insertUpdate(std::unique_ptr<Entry> entry);
    void call(Entry& entry, float dt);
    void compact();

    std::vector<std::unique_ptr<Entry>> m_updates; // sorted by priority, then age
    std::vector<std::unique_ptr<Entry>> m_pendingUpdates; // scheduled during an update pass
    std::vector<std::unique_ptr<Entry>> m_timers;
    std::unordered_map<const void*, std::vector<Entry*>> m_byTarget;
    std::uint64_t m_nextSequence = 0;
    bool m_updating = false;
    bool m_needsCompact = false;

    mutable std::mutex m_functionsMutex;
    std::vector<std::function<void()>> m_functions;
};

} // namespace platform
