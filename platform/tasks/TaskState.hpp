#pragma once
// The scheduler's record of one started task, shared by the scheduler, the task list that owns
// the task and every handle on it. Internal to the task machinery.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tasks/TaskHandle.hpp"

namespace Platform {

class TaskList;

namespace Detail {

struct TaskState : std::enable_shared_from_this<TaskState> {
    // The coroutine; null once it ended or was stopped (the frame is destroyed then).
    std::coroutine_handle<> Frame;
    TaskStatus Status = TaskStatus::Running;
    // True while one of its steps runs; its frame must not be destroyed then.
    bool Executing = false;
    // Set by the promise when an exception escaped a step.
    bool Threw = false;
    TaskScheduler* Scheduler = nullptr;
    // The list the task lives in; cleared when the task ends.
    TaskList* Owner = nullptr;
    // Counts the task's steps; a registered wait is valid only for the step that made it.
    std::uint64_t Step = 0;
    // Tasks waiting for this one to end.
    std::vector<std::weak_ptr<TaskState>> Waiters;
    // The task started by awaiting an unstarted task; stopped together with this one.
    std::shared_ptr<TaskState> Child;
};

} // namespace Detail
} // namespace Platform
