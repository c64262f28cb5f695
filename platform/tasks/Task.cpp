/*
 * Connects a task's coroutine to its scheduler. Each wait reads the state pointer that
 * TaskScheduler::Start put in the promise and registers itself with that state's scheduler, which
 * later resumes the coroutine. Handles reach the same state through shared ownership.
 */
#include "platform/tasks/Task.hpp"

#include <string>
#include <utility>

#include "platform/log/LogSink.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tasks/TaskState.hpp"

namespace Platform {

void Task::promise_type::unhandled_exception() noexcept
{
    std::string text = "Task ended by an exception: ";
    try {
        // Rethrows the exception being handled, so its type can be sorted out here; Resume later
        // sees Threw and finishes the task as Faulted.
        throw;
    } catch (const std::exception& error) {
        text += error.what();
    } catch (...) {
        text += "unknown exception";
    }
    LogSink::Write(LogLevel::Exception, text);
    if (State)
        State->Threw = true;
}

Task& Task::operator=(Task&& other) noexcept
{
    if (this != &other) {
        if (_handle)
            _handle.destroy();
        _handle = std::exchange(other._handle, nullptr);
    }
    return *this;
}

Task::~Task()
{
    // Start empties the handle through Release, so a started task's frame is not destroyed here.
    if (_handle)
        _handle.destroy();
}

TaskStatus TaskHandle::Status() const
{
    return _state ? _state->Status : TaskStatus::Stopped;
}

void TaskHandle::Stop() const
{
    // The scheduler's destructor stops its running tasks, so a handle that outlives it never
    // follows the Scheduler pointer.
    if (_state && _state->Status == TaskStatus::Running)
        _state->Scheduler->Stop(_state);
}

void NextFrame::await_suspend(TaskCoroutine coroutine) const
{
    auto* state = coroutine.promise().State;
    state->Scheduler->WaitNextFrame(*state);
}

void EndOfFrame::await_suspend(TaskCoroutine coroutine) const
{
    auto* state = coroutine.promise().State;
    state->Scheduler->WaitEndOfFrame(*state);
}

void NextFixedStep::await_suspend(TaskCoroutine coroutine) const
{
    auto* state = coroutine.promise().State;
    state->Scheduler->WaitFixedStep(*state);
}

void WaitForSeconds::await_suspend(TaskCoroutine coroutine) const
{
    auto* state = coroutine.promise().State;
    state->Scheduler->WaitSeconds(*state, Seconds);
}

bool TaskAwaiter::await_suspend(TaskCoroutine coroutine)
{
    auto* state = coroutine.promise().State;
    // False resumes the waiting coroutine at once, as when the child ended in its first step.
    return state->Scheduler->WaitForNewTask(*state, std::move(Child));
}

bool TaskHandleAwaiter::await_suspend(TaskCoroutine coroutine) const
{
    auto* state = coroutine.promise().State;
    return state->Scheduler->WaitForTask(*state, Target._state);
}

} // namespace Platform
