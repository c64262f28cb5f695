#pragma once
// Frame-stepped tasks: C++20 coroutines that the frame host steps on the main thread.
//
// A task is written as a function returning Platform::Task that uses co_await on one of the
// waits below. Nothing runs when the function is called; the task runs when a component starts
// it (Component::StartTask), and its first step runs at once, inside that call. Each later step
// runs when the wait it named is over:
//
//   co_await NextFrame()         resumes in the task phase (after Update) of a later frame than
//                                the one in which it started waiting. A task that waits during
//                                the Update phase (or during the task phase itself) therefore
//                                never resumes in the same frame.
//   co_await EndOfFrame()        resumes in the end-of-frame phase (after the render hook). The
//                                end of the current frame counts when the wait started before
//                                that phase; a wait that starts during the end-of-frame phase
//                                resumes at the next frame's end.
//   co_await NextFixedStep()     resumes after the component fixed updates of the next fixed
//                                step (one that begins after the wait started).
//   co_await WaitForSeconds(s)   resumes in the task phase of a later frame once the scaled game
//                                time has advanced by s seconds (s <= 0 behaves as NextFrame).
//                                A time scale of 0 holds the task.
//   co_await OtherTask()         starts the unstarted task on the same component (its first step
//                                runs at once) and waits it out; it continues at once when the
//                                other task ended within that first step. Stopping the waiting
//                                task stops that child as well.
//   co_await handle              waits for a started task; continues at once when that task has
//                                already ended.
//
// A task waiting for another task resumes in the task phase that follows the other task's end
// (in the same frame when the other one ended before or during that phase), whether it ended,
// was stopped or failed. A finished task stays finished. An exception that escapes a step is
// logged at Exception level and ends that task alone. Stopping a task destroys its coroutine
// frame (and so its locals); a task that is stopped while its own step runs is destroyed when
// that step suspends.
#include <coroutine>
#include <exception>

#include "platform/tasks/TaskHandle.hpp"

namespace Platform {

class Task {
public:
    struct promise_type {
        Detail::TaskState* State = nullptr;

        Task get_return_object() noexcept { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept { }
        // Logs the exception and marks the task faulted; the scheduler ends it.
        void unhandled_exception() noexcept;
    };

    Task() = default;
    Task(Task&& other) noexcept
        : _handle(other._handle)
    {
        other._handle = nullptr;
    }
    Task& operator=(Task&& other) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    // An unstarted task is dropped with its coroutine frame.
    ~Task();

    // True while the task holds a coroutine that has not been started.
    explicit operator bool() const { return static_cast<bool>(_handle); }

private:
    friend class TaskScheduler;
    explicit Task(std::coroutine_handle<promise_type> handle)
        : _handle(handle)
    { }
    std::coroutine_handle<promise_type> Release() noexcept
    {
        auto handle = _handle;
        _handle = nullptr;
        return handle;
    }

    std::coroutine_handle<promise_type> _handle;
};

using TaskCoroutine = std::coroutine_handle<Task::promise_type>;

// Waits: see the rules at the top of this file.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskCoroutine coroutine) const;
    void await_resume() const noexcept { }
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskCoroutine coroutine) const;
    void await_resume() const noexcept { }
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskCoroutine coroutine) const;
    void await_resume() const noexcept { }
};

struct WaitForSeconds {
    double Seconds = 0.0;

    explicit WaitForSeconds(double seconds)
        : Seconds(seconds)
    { }
    bool await_ready() const noexcept { return false; }
    void await_suspend(TaskCoroutine coroutine) const;
    void await_resume() const noexcept { }
};

// Starts the awaited task on the same component and waits it out.
struct TaskAwaiter {
    Task Child;

    bool await_ready() const noexcept { return !Child; }
    bool await_suspend(TaskCoroutine coroutine);
    void await_resume() const noexcept { }
};

// Waits for a task that runs already.
struct TaskHandleAwaiter {
    TaskHandle Target;

    bool await_ready() const noexcept { return !Target.IsRunning(); }
    bool await_suspend(TaskCoroutine coroutine) const;
    void await_resume() const noexcept { }
};

inline TaskAwaiter operator co_await(Task&& task) noexcept
{
    return TaskAwaiter{std::move(task)};
}

inline TaskHandleAwaiter operator co_await(const TaskHandle& handle) noexcept
{
    return TaskHandleAwaiter{handle};
}

} // namespace Platform
