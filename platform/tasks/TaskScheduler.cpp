#include "platform/tasks/TaskScheduler.hpp"

#include <utility>

#include "platform/log/LogSink.hpp"
#include "platform/tasks/TaskList.hpp"
#include "platform/tasks/TaskState.hpp"

namespace Platform {
namespace {

// Scaled time is summed from frame deltas; this keeps a wait of 0.1 s from missing the frame at
// which five steps of 0.02 s add up to 0.09999999.
constexpr double TIME_EPSILON = 1e-9;

} // namespace

TaskScheduler::~TaskScheduler()
{
    while (!_running.empty()) {
        auto task = _running.begin()->second.lock();
        if (task && task->Status == TaskStatus::Running)
            Stop(task);
        else
            _running.erase(_running.begin());
    }
}

TaskHandle TaskScheduler::Start(Task task, TaskList& owner)
{
    if (!task) {
        LogSink::Write(LogLevel::Error, "Cannot start an empty task");
        return {};
    }
    auto state = std::make_shared<Detail::TaskState>();
    auto coroutine = task.Release();
    coroutine.promise().State = state.get();
    state->Frame = coroutine;
    state->Scheduler = this;
    state->Owner = &owner;
    owner.Add(state);
    _running.emplace(state.get(), state);
    Resume(state);
    return TaskHandle(state);
}

void TaskScheduler::BeginFrame(std::uint64_t frame, double time)
{
    _frame = frame;
    _time = time;
}

void TaskScheduler::BeginFixedStep(std::uint64_t step)
{
    _fixedStep = step;
}

bool TaskScheduler::IsCurrent(const Wait& wait)
{
    const auto& task = *wait.Task;
    return task.Status == TaskStatus::Running && !task.Executing && task.Step == wait.Step;
}

TaskScheduler::Wait TaskScheduler::MakeWait(Detail::TaskState& task, std::uint64_t stamp, double due) const
{
    return Wait{task.shared_from_this(), task.Step, stamp, due};
}

std::vector<TaskScheduler::Wait> TaskScheduler::TakeSpare()
{
    if (_spares.empty())
        return {};
    std::vector<Wait> list = std::move(_spares.back());
    _spares.pop_back();
    return list;
}

void TaskScheduler::GiveSpare(std::vector<Wait>&& list)
{
    list.clear();
    if (list.capacity() > 0)
        _spares.push_back(std::move(list));
}

void TaskScheduler::RunFixedStepWaits()
{
    if (_fixedWaits.empty())
        return; // most fixed steps: several run per frame, and a task rarely waits for one
    auto pending = std::exchange(_fixedWaits, TakeSpare());
    std::vector<Wait> keep = TakeSpare();
    for (auto& wait : pending) {
        if (!IsCurrent(wait))
            continue;
        if (wait.Stamp < _fixedStep)
            Resume(wait.Task);
        else
            keep.push_back(std::move(wait));
    }
    // Waits kept from before go ahead of the ones registered during this pass.
    keep.insert(keep.end(), std::make_move_iterator(_fixedWaits.begin()), std::make_move_iterator(_fixedWaits.end()));
    GiveSpare(std::exchange(_fixedWaits, std::move(keep)));
    GiveSpare(std::move(pending));
}

void TaskScheduler::RunFrameWaits()
{
    auto pending = std::exchange(_frameWaits, TakeSpare());
    std::vector<Wait> keep = TakeSpare();
    for (auto& wait : pending) {
        if (!IsCurrent(wait))
            continue;
        bool due = wait.Stamp < _frame && (wait.Due < 0.0 || _time + TIME_EPSILON >= wait.Due);
        if (due)
            Resume(wait.Task);
        else
            keep.push_back(std::move(wait));
    }
    keep.insert(keep.end(), std::make_move_iterator(_frameWaits.begin()), std::make_move_iterator(_frameWaits.end()));
    GiveSpare(std::exchange(_frameWaits, std::move(keep)));
    RunReady();
    // Released after the ready tasks ran, as the waits they hold may keep a task alive until then.
    GiveSpare(std::move(pending));
}

void TaskScheduler::RunReady()
{
    // A resumed task may end another one and so make more tasks ready; run until none is left.
    while (!_ready.empty()) {
        auto ready = std::exchange(_ready, TakeSpare());
        for (auto& wait : ready) {
            if (IsCurrent(wait))
                Resume(wait.Task);
        }
        GiveSpare(std::move(ready));
    }
}

void TaskScheduler::RunEndOfFrame()
{
    if (_endOfFrameWaits.empty())
        return;
    // Waits registered during this pass belong to the next frame's end.
    auto pending = std::exchange(_endOfFrameWaits, TakeSpare());
    for (auto& wait : pending) {
        if (IsCurrent(wait))
            Resume(wait.Task);
    }
    GiveSpare(std::move(pending));
}

void TaskScheduler::WaitNextFrame(Detail::TaskState& task)
{
    if (task.Status == TaskStatus::Running)
        _frameWaits.push_back(MakeWait(task, _frame, -1.0));
}

void TaskScheduler::WaitEndOfFrame(Detail::TaskState& task)
{
    if (task.Status == TaskStatus::Running)
        _endOfFrameWaits.push_back(MakeWait(task, _frame, 0.0));
}

void TaskScheduler::WaitFixedStep(Detail::TaskState& task)
{
    if (task.Status == TaskStatus::Running)
        _fixedWaits.push_back(MakeWait(task, _fixedStep, 0.0));
}

void TaskScheduler::WaitSeconds(Detail::TaskState& task, double seconds)
{
    if (task.Status == TaskStatus::Running)
        _frameWaits.push_back(MakeWait(task, _frame, seconds > 0.0 ? _time + seconds : -1.0));
}

bool TaskScheduler::WaitForTask(Detail::TaskState& waiter, const std::shared_ptr<Detail::TaskState>& target)
{
    if (waiter.Status != TaskStatus::Running)
        return true; // stopped during this step: stay suspended so that the frame is destroyed
    if (!target || target->Status != TaskStatus::Running)
        return false;
    if (target.get() == &waiter) {
        LogSink::Write(LogLevel::Error, "A task cannot wait for itself");
        return false;
    }
    target->Waiters.push_back(waiter.weak_from_this());
    return true;
}

bool TaskScheduler::WaitForNewTask(Detail::TaskState& waiter, Task child)
{
    if (waiter.Status != TaskStatus::Running || !waiter.Owner)
        return true;
    TaskHandle handle = Start(std::move(child), *waiter.Owner);
    if (waiter.Status != TaskStatus::Running)
        return true; // the child's first step stopped this task
    if (!handle || handle.Finished())
        return false;
    waiter.Child = handle._state;
    handle._state->Waiters.push_back(waiter.weak_from_this());
    return true;
}

void TaskScheduler::Resume(const std::shared_ptr<Detail::TaskState>& task)
{
    // The caller's reference may be the last one outside the task list; keep the state alive.
    auto keep = task;
    if (keep->Status != TaskStatus::Running || keep->Executing || !keep->Frame)
        return;
    keep->Child.reset(); // a task resumes only once its child ended
    ++keep->Step;
    keep->Executing = true;
    keep->Frame.resume();
    keep->Executing = false;
    if (keep->Status != TaskStatus::Running) {
        // Stopped during its own step: the frame could not be destroyed then.
        DestroyFrame(*keep);
        return;
    }
    if (keep->Frame.done())
        Finish(keep, keep->Threw ? TaskStatus::Faulted : TaskStatus::Done);
}

void TaskScheduler::Stop(const std::shared_ptr<Detail::TaskState>& task)
{
    auto keep = task;
    if (keep->Status != TaskStatus::Running)
        return;
    auto child = std::move(keep->Child);
    Finish(keep, TaskStatus::Stopped);
    if (child)
        Stop(child);
}

void TaskScheduler::Finish(const std::shared_ptr<Detail::TaskState>& task, TaskStatus status)
{
    task->Status = status;
    _running.erase(task.get());
    if (task->Owner) {
        auto* owner = std::exchange(task->Owner, nullptr);
        owner->Remove(task.get());
    }
    for (auto& weakWaiter : task->Waiters) {
        if (auto waiter = weakWaiter.lock(); waiter && waiter->Status == TaskStatus::Running)
            _ready.push_back(Wait{waiter, waiter->Step, 0, 0.0});
    }
    task->Waiters.clear();
    task->Child.reset();
    // The frame of a task inside its own step is destroyed by Resume once the step suspends.
    if (!task->Executing)
        DestroyFrame(*task);
}

void TaskScheduler::DestroyFrame(Detail::TaskState& task)
{
    if (auto frame = std::exchange(task.Frame, nullptr))
        frame.destroy();
}

} // namespace Platform
