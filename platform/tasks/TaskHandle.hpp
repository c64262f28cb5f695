#pragma once
// A handle on a started frame-stepped task: answers whether it is still running, finished,
// stopped or ended by an exception, and can stop it. Copies refer to the same task; an empty
// handle ("none") refers to no task.
#include <memory>

namespace Platform {

class TaskScheduler;
struct TaskAwaiter;
struct TaskHandleAwaiter;

enum class TaskStatus {
    Running, // started and not yet ended (waiting, or inside a step)
    Done, // ran to its end
    Stopped, // stopped through a handle, its task list, or the destruction of its host
    Faulted, // ended by an exception that escaped one of its steps
};

namespace Detail {
struct TaskState;
}

class TaskHandle {
public:
    TaskHandle() = default;

    // True when the handle refers to a task.
    explicit operator bool() const { return static_cast<bool>(_state); }

    // Running for a task that has neither ended nor been stopped. An empty handle answers
    // Stopped: it runs nothing.
    TaskStatus Status() const;
    bool IsRunning() const { return Status() == TaskStatus::Running; }
    bool Done() const { return Status() == TaskStatus::Done; }
    bool Stopped() const { return Status() == TaskStatus::Stopped; }
    bool Faulted() const { return Status() == TaskStatus::Faulted; }
    // True once the task no longer runs, whatever ended it (and for an empty handle).
    bool Finished() const { return !IsRunning(); }

    // Stops the task: it never takes another step and its coroutine frame is destroyed (at once,
    // or when the step that is running now suspends). Nothing happens when it already ended.
    void Stop() const;

    friend bool operator==(const TaskHandle& a, const TaskHandle& b) { return a._state == b._state; }

private:
    friend class TaskScheduler;
    friend struct TaskHandleAwaiter;
    explicit TaskHandle(std::shared_ptr<Detail::TaskState> state)
        : _state(std::move(state))
    { }

    std::shared_ptr<Detail::TaskState> _state;
};

} // namespace Platform
