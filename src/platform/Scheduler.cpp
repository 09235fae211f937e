// Per-frame updates, timers and main-thread functions, safe against changes made by their callbacks.
#include "platform/Scheduler.h"

#include "platform/Ref.h"

#include <algorithm>

namespace platform {

// Runs per-frame updates and timers in passes whose callbacks may add, replace or remove entries.
// The three vectors own the entries, while m_byTarget lists the live ones per target as raw
// pointers, for lookup, pausing and removal. Removal marks an entry dead and unlists it at once;
// compact() frees it, straight away outside a pass and otherwise when the outermost update() ends,
// so running loops keep valid pointers and indexes. Functions handed over from other threads use a
// separate queue with its own mutex.
struct Scheduler::Entry {
    SchedulerFunc callback;
    void* target = nullptr;
    Ref* keepAlive = nullptr;
    std::string key;
    bool isUpdate = false;
    int priority = 0;
    std::uint64_t sequence = 0;
    double interval = 0.0;
    double delay = 0.0;
    bool useDelay = false;
    unsigned repeat = 0;
    unsigned timesFired = 0;
    double elapsed = 0.0;
    bool paused = false;
    bool dead = false;
};

namespace {
void holdDuringCall(Ref* keepAlive)
{
    if (keepAlive != nullptr)
        keepAlive->retain();
}

void letGo(Ref* keepAlive)
{
    if (keepAlive != nullptr)
        keepAlive->release();
}
} // namespace

// Constructor and destructor are defined here because the header only declares Entry, and deleting
// through unique_ptr needs the complete type.
Scheduler::Scheduler() = default;

Scheduler::~Scheduler() = default;

Scheduler::Entry* Scheduler::findTimer(const std::string& key, const void* target) const
{
    auto found = m_byTarget.find(target);
    if (found == m_byTarget.end())
        return nullptr;
    for (Entry* entry : found->second)
        if (!entry->isUpdate && entry->key == key)
            return entry;
    return nullptr;
}

Scheduler::Entry* Scheduler::findUpdate(const void* target) const
{
    auto found = m_byTarget.find(target);
    if (found == m_byTarget.end())
        return nullptr;
    for (Entry* entry : found->second)
        if (entry->isUpdate)
            return entry;
    return nullptr;
}

// Unlists the entry before compact() can free it, so m_byTarget holds no dangling pointer. Outside
// a pass the entry is gone on return, and the caller must not touch it again.
void Scheduler::kill(Entry* entry)
{
    entry->dead = true;
    auto found = m_byTarget.find(entry->target);
    if (found != m_byTarget.end()) {
        std::erase(found->second, entry);
        if (found->second.empty())
            m_byTarget.erase(found);
    }
    m_needsCompact = true;
    if (!m_updating)
        compact();
}

std::unique_ptr<Scheduler::Entry> Scheduler::makeEntry(
    SchedulerFunc callback, void* target, bool paused, Ref* keepAlive)
{
    auto entry = std::make_unique<Entry>();
    entry->callback = std::move(callback);
    entry->target = target;
    entry->keepAlive = keepAlive;
    entry->sequence = m_nextSequence++;
    entry->paused = paused;
    // Listed at once, even if the entry then waits in m_pendingUpdates, so that lookups, pausing
    // and removal already reach it.
    m_byTarget[target].push_back(entry.get());
    return entry;
}

void Scheduler::schedule(SchedulerFunc callback, void* target, float interval, unsigned repeat, float delay,
    bool paused, const std::string& key, Ref* keepAlive)
{
    if (!callback)
        return;
    // The replacement goes to the end of m_timers, so a rescheduled timer also loses its place in
    // the firing order.
    if (Entry* old = findTimer(key, target))
        kill(old);
    auto entry = makeEntry(std::move(callback), target, paused, keepAlive);
    entry->key = key;
    entry->interval = std::max(interval, 0.0f);
    entry->delay = std::max(delay, 0.0f);
    // Without a positive delay the first run waits for one interval, like the later ones.
    entry->useDelay = delay > 0.0f;
    entry->repeat = repeat;
    m_timers.push_back(std::move(entry));
}

void Scheduler::unschedule(const std::string& key, const void* target)
{
    if (Entry* entry = findTimer(key, target))
        kill(entry);
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const
{
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(
    SchedulerFunc callback, void* target, int priority, bool paused, Ref* keepAlive)
{
    if (!callback)
        return;
    if (Entry* old = findUpdate(target))
        kill(old);
    auto entry = makeEntry(std::move(callback), target, paused, keepAlive);
    entry->isUpdate = true;
    entry->priority = priority;
    // Inserting into the sorted m_updates during a pass would shift the entries under the index
    // loop, running one twice or skipping one.
    if (m_updating)
        m_pendingUpdates.push_back(std::move(entry));
    else
        insertUpdate(std::move(entry));
}

void Scheduler::insertUpdate(std::unique_ptr<Entry> entry)
{
    // Sorted by priority, then age: with priorities 0, 0, 10 stored, a new entry of priority 0
    // lands third, before the 10.
    auto position = std::upper_bound(m_updates.begin(), m_updates.end(), entry,
        [](const std::unique_ptr<Entry>& a, const std::unique_ptr<Entry>& b) {
            return a->priority != b->priority ? a->priority < b->priority : a->sequence < b->sequence;
        });
    m_updates.insert(position, std::move(entry));
}

void Scheduler::unscheduleUpdate(const void* target)
{
    if (Entry* entry = findUpdate(target))
        kill(entry);
}

bool Scheduler::isUpdateScheduled(const void* target) const
{
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(const void* target)
{
    auto found = m_byTarget.find(target);
    if (found == m_byTarget.end())
        return;
    std::vector<Entry*> entries;
    // Takes the whole list out first, then marks its entries, which saves the search that kill()
    // makes for each one.
    entries.swap(found->second);
    m_byTarget.erase(found);
    for (Entry* entry : entries)
        entry->dead = true;
    m_needsCompact = true;
    if (!m_updating)
        compact();
}

// Leaves the queue of main-thread functions alone; discardPendingFunctions() empties that.
void Scheduler::unscheduleAll()
{
    for (auto& [target, entries] : m_byTarget)
        for (Entry* entry : entries)
            entry->dead = true;
    m_byTarget.clear();
    m_needsCompact = true;
    if (!m_updating)
        compact();
}

// Marks the entries that exist now; one scheduled later follows its own paused argument.
void Scheduler::pauseTarget(const void* target)
{
    auto found = m_byTarget.find(target);
    if (found != m_byTarget.end())
        for (Entry* entry : found->second)
            entry->paused = true;
}

void Scheduler::resumeTarget(const void* target)
{
    auto found = m_byTarget.find(target);
    if (found != m_byTarget.end())
        for (Entry* entry : found->second)
            entry->paused = false;
}

// A target with nothing scheduled counts as not paused, and one running entry is enough to give
// false.
bool Scheduler::isTargetPaused(const void* target) const
{
    auto found = m_byTarget.find(target);
    if (found == m_byTarget.end() || found->second.empty())
        return false;
    return std::all_of(found->second.begin(), found->second.end(), [](const Entry* e) { return e->paused; });
}

void Scheduler::performFunctionInMainThread(std::function<void()> function)
{
    if (!function)
        return;
    std::lock_guard lock(m_functionsMutex);
    m_functions.push_back(std::move(function));
}

std::size_t Scheduler::getPendingFunctionCount() const
{
    std::lock_guard lock(m_functionsMutex);
    return m_functions.size();
}

void Scheduler::discardPendingFunctions()
{
    // Declared outside the locked block so the functions are destroyed after the mutex is
    // released; a captured object's destructor may then queue work without deadlocking.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(m_functionsMutex);
        dropped.swap(m_functions);
    }
}

void Scheduler::runFunctionsInMainThread()
{
    // The batch runs without the lock, so a function can queue another; that one lands in the
    // emptied m_functions and waits for the next call.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_functionsMutex);
        batch.swap(m_functions);
    }
    for (auto& function : batch)
        function();
}

// Needs m_updating set, as update() does: a callback that removes its own entry then leaves it
// marked dead but still allocated.
void Scheduler::call(Entry& entry, float dt)
{
    Ref* keepAlive = entry.keepAlive;
    holdDuringCall(keepAlive);
    // Call a copy: the callback may replace or drop its own entry.
    SchedulerFunc callback = entry.callback;
    callback(dt);
    letGo(keepAlive);
}

void Scheduler::update(float dt)
{
    const bool outer = !m_updating;
    m_updating = true;
    // Timers and updates made during this pass lie beyond these bounds: they start next frame.
    const std::size_t timerCount = m_timers.size();

    const std::size_t updateCount = m_updates.size();
    for (std::size_t i = 0; i < updateCount; ++i) {
        // Both flags are read just before the call, so an update removed or paused by an earlier
        // callback in this pass is skipped.
        Entry& entry = *m_updates[i];
        if (!entry.dead && !entry.paused)
            call(entry, dt);
    }

    for (std::size_t i = 0; i < timerCount; ++i) {
        // Fetched by index because a callback may grow m_timers and move its storage; the Entry
        // itself stays at its address.
        Entry* entry = m_timers[i].get();
        if (entry->dead || entry->paused)
            continue;
        entry->elapsed += std::max(dt, 0.0f);
        // The delay governs the first run alone. With delay 0.5 and interval 0.1 the timer is
        // first due at 0.5, then every 0.1.
        const double due = (entry->useDelay && entry->timesFired == 0) ? entry->delay : entry->interval;
        if (entry->elapsed + TimeEpsilon < due)
            continue;
        const auto since = static_cast<float>(entry->elapsed);
        // Keep the time past the due point, but never a backlog of more than one run.
        entry->elapsed = std::min(std::max(entry->elapsed - due, 0.0), entry->interval);
        // Drops a remainder worth a full interval. For interval 0.1, a frame of 0.12 carries 0.02
        // over, while one of 0.25 is capped to 0.1 and then reset to 0, so no catch-up run
        // follows.
        if (entry->elapsed + TimeEpsilon >= entry->interval)
            entry->elapsed = 0.0;
        ++entry->timesFired;
        // The count includes the first run: repeat 0 ends after one run, repeat 2 after three.
        const bool last = entry->repeat != RepeatForever && entry->timesFired > entry->repeat;
        // Killed before the call, so the callback sees its key as free and can schedule it again;
        // the entry is only marked here, which keeps it valid for call().
        if (last)
            kill(entry);
        call(*entry, since);
    }

    // A nested update() must not compact, since the outer loops still index these vectors.
    if (outer) {
        m_updating = false;
        compact();
    }
}

void Scheduler::compact()
{
    if (!m_needsCompact && m_pendingUpdates.empty())
        return;
    m_needsCompact = false;
    auto isDead = [](const std::unique_ptr<Entry>& entry) { return entry->dead; };
    std::erase_if(m_updates, isDead);
    std::erase_if(m_timers, isDead);
    std::vector<std::unique_ptr<Entry>> pending;
    pending.swap(m_pendingUpdates);
    // Merged after the dead entries are gone; an update scheduled and removed within the same pass
    // is dropped here.
    for (auto& entry : pending)
        if (!entry->dead)
            insertUpdate(std::move(entry));
}

} // namespace platform
