/*
 * Carries work from other threads to the thread that runs Update. Tasks and actions become entries
 * of one shared queue: an action is first wrapped in a coroutine, and each entry later starts its
 * task on the dispatcher that drains it. The queue and the registered dispatcher are guarded by
 * the same lock, so code touching either must take it first. Awake must have registered a
 * dispatcher before Dispatch accepts work, whereas Enqueue does not look at the registration.
 */
#include "engine/core/MainThreadDispatcher.hpp"

#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

using Entry = std::function<void(MainThreadDispatcher&)>;

struct DispatchQueue {
    // Reentrant because Update runs entries while holding it and they may enqueue more, and
    // because Dispatch calls Enqueue under it.
    std::recursive_mutex Lock;
    std::deque<Entry> Entries;
    MainThreadDispatcher* Registered = nullptr;
};

DispatchQueue& Queue()
{
    // Built on first use, so the queue is ready even for a call made during static initialisation.
    static DispatchQueue queue;
    return queue;
}

constexpr const char* NOT_FOUND
    = "The MainThreadDispatcher object was not found; it has to be placed in the scene before it is used";
constexpr const char* DROPPED = "No MainThreadDispatcher is registered; the work handed to it was dropped";

Platform::Task RunOnce(std::function<void()> action)
{
    // An empty action still makes a task that waits its frame, so Dispatch answers true for it,
    // unlike for an empty task.
    if (action)
        action();
    co_await Platform::NextFrame();
}

// Running an entry moves the task out of the shared holder, so an entry must run at most once;
// Update ensures this by removing it first.
void Push(Platform::Task task)
{
    // An entry is copyable, the task is not: share it.
    auto shared = std::make_shared<Platform::Task>(std::move(task));
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    queue.Entries.emplace_back(
        [shared](MainThreadDispatcher& dispatcher) { dispatcher.StartTask(std::move(*shared)); });
}

} // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance()
{
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    if (!queue.Registered)
        Log::Error(NOT_FOUND);
    return queue.Registered;
}

bool MainThreadDispatcher::Exists()
{
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    return queue.Registered != nullptr;
}

void MainThreadDispatcher::Enqueue(Platform::Task task)
{
    if (!task) {
        Log::Error("MainThreadDispatcher cannot run an empty task");
        return;
    }
    Push(std::move(task));
}

void MainThreadDispatcher::Enqueue(std::function<void()> action)
{
    Push(RunOnce(std::move(action)));
}

bool MainThreadDispatcher::Dispatch(std::function<void()> action)
{
    auto& queue = Queue();
    // Held from the check through the enqueue, so OnDestroy on another thread cannot clear the
    // registration in between.
    std::lock_guard lock(queue.Lock);
    if (!queue.Registered) {
        Log::Error(DROPPED);
        return false;
    }
    queue.Registered->Enqueue(std::move(action));
    return true;
}

bool MainThreadDispatcher::Dispatch(Platform::Task task)
{
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    if (!queue.Registered) {
        Log::Error(DROPPED);
        return false;
    }
    // Enqueue makes the same test but returns nothing; testing here lets the caller get false.
    if (!task) {
        Log::Error("MainThreadDispatcher cannot run an empty task");
        return false;
    }
    queue.Registered->Enqueue(std::move(task));
    return true;
}

std::size_t MainThreadDispatcher::QueuedCount()
{
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    return queue.Entries.size();
}

void MainThreadDispatcher::ClearQueue()
{
    std::deque<Entry> dropped;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.Lock);
        dropped.swap(queue.Entries);
    }
    // Unstarted tasks are freed here, outside the lock.
}

void MainThreadDispatcher::Awake()
{
    bool registered = false;
    {
        auto& queue = Queue();
        std::lock_guard lock(queue.Lock);
        if (!queue.Registered) {
            queue.Registered = this;
            registered = true;
        }
    }
    if (registered)
        GetSceneObject()->SetSurvivesSceneChange(true);
}

void MainThreadDispatcher::OnDestroy()
{
    // Only the registered dispatcher clears the registration: destroying a second, unregistered
    // one must not cut off the one that still drains the queue.
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    if (queue.Registered == this)
        queue.Registered = nullptr;
}

void MainThreadDispatcher::Update()
{
    auto& queue = Queue();
    std::lock_guard lock(queue.Lock);
    // An entry may destroy this dispatcher; what is left then waits for the next drain.
    while (!queue.Entries.empty() && !IsDestroyed()) {
        // Taken out of the queue before it runs: the entry may enqueue or call ClearQueue, which
        // would invalidate a reference into the deque, and one that throws is not tried again.
        Entry entry = std::move(queue.Entries.front());
        queue.Entries.pop_front();
        if (!entry)
            continue;
        // A throwing entry is logged and the loop goes on, so it does not hold back the entries
        // behind it.
        try {
            entry(*this);
        } catch (const std::exception& error) {
            Log::Exception(std::string("A main-thread entry failed: ") + error.what());
        } catch (...) {
            Log::Exception("A main-thread entry failed");
        }
    }
}

} // namespace Harrowby
