#pragma once
// How the client's stand-ins of platform services answer: the answer is made on a worker thread
// (ServiceWorker, or a service's own thread) and reaches game state only on the main thread,
// through the MainThreadDispatcher, in a frame later than the one in which the asking call was
// made, never inside that call.
//
// MainThreadDelivery keeps its answers in one queue, so they run in the order they were posted
// from whatever thread: an answer waits behind an earlier one that is not due yet. Destroying it
// drops every answer not yet run.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace Velmora {

class MainThreadDelivery {
public:
    // Made on the main thread, on the current frame host.
    MainThreadDelivery();
    ~MainThreadDelivery();
    MainThreadDelivery(const MainThreadDelivery&) = delete;
    MainThreadDelivery& operator=(const MainThreadDelivery&) = delete;

    // On the thread that makes a call: the frame it is made in; 0 off the main thread.
    std::uint64_t Stamp() const;
    bool IsMainThread() const;

    // From any thread: runs the answer on the main thread in a frame after `stamp` (the current
    // frame when 0 is enough), in posting order.
    void Post(std::uint64_t stamp, std::function<void()> answer) const;
    // From the main thread: joins the queue once `seconds` of game time have passed (a delay of a
    // service, such as a sign-in that takes a while).
    void PostAfterSeconds(double seconds, std::function<void()> answer) const;

    // Answers waiting to run.
    std::size_t PendingCount() const;

    // Stamp and Post as functions that may outlive the delivery (a database reference kept by the
    // logic): once the delivery is gone, they stamp 0 and drop what is posted.
    std::function<std::uint64_t()> StampFunction() const;
    std::function<void(std::uint64_t, std::function<void()>)> PostFunction() const;

    struct Shared;

private:
    std::shared_ptr<Shared> _shared;
};

// One worker thread that runs the stand-ins' jobs in order. Destroying it waits for the running
// job and drops the queued ones.
class ServiceWorker {
public:
    ServiceWorker();
    ~ServiceWorker();
    ServiceWorker(const ServiceWorker&) = delete;
    ServiceWorker& operator=(const ServiceWorker&) = delete;

    void Run(std::function<void()> job);
    std::thread::id ThreadId() const { return _thread.get_id(); }
    // Waits until the jobs queued so far have run (tests and tools).
    void Flush();

private:
    void Loop();

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::thread _thread;
};

// A service's way to answer: the job runs on the worker, its answer on the main thread.
class ServiceAnswers {
public:
    ServiceAnswers(ServiceWorker& worker, MainThreadDelivery& delivery)
        : _worker(worker)
        , _delivery(delivery)
    { }

    // Runs `make` on the worker and hands what it made to `answer` on the main thread (after
    // `delaySeconds` of game time when given).
    template <class Result>
    void Ask(std::function<Result()> make, std::function<void(Result)> answer, double delaySeconds = 0) const
    {
        const std::uint64_t stamp = _delivery.Stamp();
        MainThreadDelivery* delivery = &_delivery;
        _worker.Run([make = std::move(make), answer = std::move(answer), delivery, stamp, delaySeconds]() mutable {
            auto result = std::make_shared<Result>(make());
            auto deliver = [answer = std::move(answer), result]() mutable { answer(std::move(*result)); };
            if (delaySeconds > 0)
                delivery->Post(stamp, [delivery, delaySeconds, deliver = std::move(deliver)]() mutable {
                    delivery->PostAfterSeconds(delaySeconds, std::move(deliver));
                });
            else
                delivery->Post(stamp, std::move(deliver));
        });
    }

    MainThreadDelivery& Delivery() const { return _delivery; }
    ServiceWorker& Worker() const { return _worker; }

private:
    ServiceWorker& _worker;
    MainThreadDelivery& _delivery;
};

} // namespace Velmora
