#pragma once
// Steps frame-stepped tasks (see Task.hpp for the timing rules). The frame host owns one and
// calls its phase operations in frame order; the waits of Task.hpp register here.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"

namespace Platform {

class TaskList;

namespace Detail {
struct TaskState;
}

class TaskScheduler {
public:
    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    // Stops every task that still runs.
    ~TaskScheduler();

    // Starts the task in the given list and runs its first step before returning. An empty task
    // logs an error and answers an empty handle.
    TaskHandle Start(Task task, TaskList& owner);
    // Number of started tasks that have not ended.
    std::size_t RunningCount() const { return _running.size(); }

    // Phase operations, called by the frame host.
    // A new frame begins: its number (1 for the first frame) and the scaled time at its start.
    void BeginFrame(std::uint64_t frame, double time);
    // A fixed step begins (numbered from 1); then, after the fixed updates, RunFixedStepWaits.
    void BeginFixedStep(std::uint64_t step);
    void RunFixedStepWaits();
    // The task phase: next-frame and seconds waits that are due, then tasks whose awaited task ended.
    void RunFrameWaits();
    // The end-of-frame phase.
    void RunEndOfFrame();

    std::uint64_t Frame() const { return _frame; }
    double Time() const { return _time; }

    // Used by the waits of Task.hpp.
    void WaitNextFrame(Detail::TaskState& task);
    void WaitEndOfFrame(Detail::TaskState& task);
    void WaitFixedStep(Detail::TaskState& task);
    void WaitSeconds(Detail::TaskState& task, double seconds);
    // Answers whether the waiting task suspends.
    bool WaitForTask(Detail::TaskState& waiter, const std::shared_ptr<Detail::TaskState>& target);
    bool WaitForNewTask(Detail::TaskState& waiter, Task child);

    void Stop(const std::shared_ptr<Detail::TaskState>& task);

private:
    struct Wait {
        std::shared_ptr<Detail::TaskState> Task;
        std::uint64_t Step = 0; // the task's step that registered it
        std::uint64_t Stamp = 0; // frame or fixed step at registration
        double Due = 0.0; // scaled time for seconds waits; negative for next-frame waits
    };

    static bool IsCurrent(const Wait& wait);
    Wait MakeWait(Detail::TaskState& task, std::uint64_t stamp, double due) const;
    void Resume(const std::shared_ptr<Detail::TaskState>& task);
    void Finish(const std::shared_ptr<Detail::TaskState>& task, TaskStatus status);
    static void DestroyFrame(Detail::TaskState& task);
    void RunReady();
    // A cleared list with the capacity of an earlier one, or a new list; and one given back.
    std::vector<Wait> TakeSpare();
    void GiveSpare(std::vector<Wait>&& list);

    std::uint64_t _frame = 0;
    std::uint64_t _fixedStep = 0;
    double _time = 0.0;
    std::vector<Wait> _frameWaits;
    std::vector<Wait> _endOfFrameWaits;
    std::vector<Wait> _fixedWaits;
    std::vector<Wait> _ready;
    // Lists the passes over the waits swapped out, kept for the next passes: a pass allocates
    // nothing once they have grown.
    std::vector<std::vector<Wait>> _spares;
    std::unordered_map<const Detail::TaskState*, std::weak_ptr<Detail::TaskState>> _running;
};

} // namespace Platform
