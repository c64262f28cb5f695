#pragma once
// Stands in for the main thread's dispatcher in transport tests: other threads post work, the test
// thread runs it. Posting after the queue is gone drops the work.
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Testing {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    // A thread-safe poster for the HTTP client.
    std::function<void(Work)> Poster() const
    {
        std::weak_ptr<State> state = _state;
        return [state](Work work) {
            if (auto alive = state.lock()) {
                std::lock_guard lock(alive->Mutex);
                alive->Queue.push_back(std::move(work));
            }
        };
    }

    // Runs what is queued now; answers how many ran.
    int RunPending()
    {
        std::deque<Work> due;
        {
            std::lock_guard lock(_state->Mutex);
            due.swap(_state->Queue);
        }
        for (auto& work : due)
            work();
        return static_cast<int>(due.size());
    }

    // Runs posted work on this thread until `done` answers true or `seconds` passed; answers done().
    bool RunUntil(const std::function<bool()>& done, double seconds = 10.0)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            if (RunPending() == 0)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return true;
    }

private:
    struct State {
        std::mutex Mutex;
        std::deque<Work> Queue;
    };
    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace Testing
