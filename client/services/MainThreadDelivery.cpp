/*
 * Carries callbacks from any thread to the main thread through one queue, and runs background jobs
 * in order on a single worker thread. A post appends an entry under the shared lock, releases it
 * and asks the dispatcher for a pump. The pump runs entries from the front and moves itself to the
 * next frame when the front one is not due. Queue and flags live in a shared block held by pumps,
 * delayed posts and handed-out functions, so these may outlast the delivery and then find it
 * marked dead.
 */
#include "client/services/MainThreadDelivery.hpp"

#include <future>
#include <utility>

#include "engine/core/MainThreadDispatcher.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/tasks/Task.hpp"

namespace Velmora {

// Mutex guards Queue, Alive and PumpScheduled. Host and MainThread are set once in the constructor
// and read without it.
struct MainThreadDelivery::Shared {
    struct Entry {
        std::uint64_t Stamp = 0;
        std::function<void()> Answer;
    };

    std::mutex Mutex;
    std::deque<Entry> Queue;
    bool Alive = true;
    // A pump is queued on the dispatcher or waits for the next frame.
    bool PumpScheduled = false;
    Platform::FrameHost* Host = nullptr;
    std::thread::id MainThread;
};

namespace {

using Shared = MainThreadDelivery::Shared;

void Pump(const std::shared_ptr<Shared>& shared);

// Takes the pointer by value: the coroutine's own copy keeps the state alive across the wait.
Platform::Task PumpNextFrame(std::shared_ptr<Shared> shared)
{
    co_await Platform::NextFrame();
    Pump(shared);
}

// Asks the dispatcher for a pump unless one is on its way. Called without the lock: the
// dispatcher holds its own lock while it drains, and the pump then takes this one.
void RequestPump(const std::shared_ptr<Shared>& shared, bool nextFrame)
{
    {
        std::lock_guard lock(shared->Mutex);
        if (shared->PumpScheduled || !shared->Alive)
            return;
        // Many posts share one pump; later ones see the flag and return.
        shared->PumpScheduled = true;
    }
    const bool queued = nextFrame ? Harrowby::MainThreadDispatcher::Dispatch(PumpNextFrame(shared))
                                  : Harrowby::MainThreadDispatcher::Dispatch([shared] { Pump(shared); });
    // A refused pump must clear the flag, or no later post would ask again. The entries stay
    // queued.
    if (!queued) {
        std::lock_guard lock(shared->Mutex);
        shared->PumpScheduled = false;
    }
}

// On the main thread: runs the answers that are due, in order, and waits for the next frame when
// the first one is not.
void Pump(const std::shared_ptr<Shared>& shared)
{
    std::unique_lock lock(shared->Mutex);
    // Cleared before answers run, so a post made from inside an answer can request its own pump.
    shared->PumpScheduled = false;
    while (shared->Alive && !shared->Queue.empty()) {
        const std::uint64_t frame = shared->Host ? shared->Host->FrameCount() : 0;
        // An entry stamped 7 waits while the frame is 7 and runs from frame 8 on; stamp 0 is due
        // at once.
        if (shared->Queue.front().Stamp != 0 && shared->Queue.front().Stamp >= frame) {
            lock.unlock();
            RequestPump(shared, true);
            return;
        }
        // Moved out and popped before unlocking, because the answer may post more or destroy the
        // delivery. Alive is checked again after each one.
        std::function<void()> answer = std::move(shared->Queue.front().Answer);
        shared->Queue.pop_front();
        lock.unlock();
        if (answer)
            answer();
        lock.lock();
    }
}

std::uint64_t StampOf(const Shared& shared)
{
    // Before the first frame the stamp is 0, and any frame is later.
    if (std::this_thread::get_id() != shared.MainThread || !shared.Host)
        return 0;
    return shared.Host->FrameCount();
}

void PostTo(const std::shared_ptr<Shared>& shared, std::uint64_t stamp, std::function<void()> answer)
{
    {
        std::lock_guard lock(shared->Mutex);
        if (!shared->Alive)
            return;
        shared->Queue.push_back({stamp, std::move(answer)});
    }
    RequestPump(shared, false);
}

Platform::Task AfterSeconds(std::shared_ptr<Shared> shared, double seconds, std::function<void()> answer)
{
    co_await Platform::WaitForSeconds(seconds);
    {
        std::lock_guard lock(shared->Mutex);
        if (!shared->Alive)
            co_return;
        // Takes its place in the queue only now, behind whatever was posted during the wait.
        shared->Queue.push_back({0, std::move(answer)});
    }
    RequestPump(shared, false);
}

} // namespace

MainThreadDelivery::MainThreadDelivery()
    : _shared(std::make_shared<Shared>())
{
    _shared->Host = Platform::FrameHost::Current();
    _shared->MainThread = std::this_thread::get_id();
}

MainThreadDelivery::~MainThreadDelivery()
{
    // Destroying a callback can run code that posts again, which would deadlock on the mutex if it
    // were held.
    std::deque<Shared::Entry> dropped;
    {
        std::lock_guard lock(_shared->Mutex);
        _shared->Alive = false;
        dropped.swap(_shared->Queue);
    }
    // The answers (and what they hold) go away here, outside the lock.
}

std::uint64_t MainThreadDelivery::Stamp() const
{
    return StampOf(*_shared);
}

bool MainThreadDelivery::IsMainThread() const
{
    return std::this_thread::get_id() == _shared->MainThread;
}

void MainThreadDelivery::Post(std::uint64_t stamp, std::function<void()> answer) const
{
    PostTo(_shared, stamp, std::move(answer));
}

std::function<std::uint64_t()> MainThreadDelivery::StampFunction() const
{
    return [shared = _shared] {
        // The host is only read on the main thread, where the delivery also goes away.
        if (std::this_thread::get_id() != shared->MainThread)
            return std::uint64_t{0};
        {
            std::lock_guard lock(shared->Mutex);
            if (!shared->Alive)
                return std::uint64_t{0};
        }
        return StampOf(*shared);
    };
}

std::function<void(std::uint64_t, std::function<void()>)> MainThreadDelivery::PostFunction() const
{
    return [shared = _shared](
               std::uint64_t stamp, std::function<void()> answer) { PostTo(shared, stamp, std::move(answer)); };
}

void MainThreadDelivery::PostAfterSeconds(double seconds, std::function<void()> answer) const
{
    Harrowby::MainThreadDispatcher::Dispatch(AfterSeconds(_shared, seconds, std::move(answer)));
}

// Leaves out the answer now running and delayed ones whose time has not passed.
std::size_t MainThreadDelivery::PendingCount() const
{
    std::lock_guard lock(_shared->Mutex);
    return _shared->Queue.size();
}

// The thread is the last member declared, so the mutex, queue and flag exist before Loop uses
// them.
ServiceWorker::ServiceWorker()
    : _thread([this] { Loop(); })
{ }

ServiceWorker::~ServiceWorker()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        _jobs.clear();
    }
    _wake.notify_one();
    _thread.join();
}

void ServiceWorker::Run(std::function<void()> job)
{
    {
        std::lock_guard lock(_mutex);
        if (_stopping)
            return;
        _jobs.push_back(std::move(job));
    }
    _wake.notify_one();
}

// Queues a marker job and waits for it. Must not be called from a job, which would wait for
// itself.
void ServiceWorker::Flush()
{
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    {
        std::lock_guard lock(_mutex);
        if (_stopping)
            return;
        _jobs.push_back([done] { done->set_value(); });
    }
    _wake.notify_one();
    finished.wait();
}

void ServiceWorker::Loop()
{
    while (true) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping)
                return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Runs without the lock, so a job may queue others. An exception escaping it would end the
        // process.
        job();
    }
}

} // namespace Velmora
