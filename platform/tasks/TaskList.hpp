#pragma once
// The tasks that live on one host (each component has one). Destroying the list stops every
// task in it. A list must not outlive the scheduler that started its tasks.
#include <cstddef>
#include <memory>
#include <vector>

namespace Platform {

class TaskScheduler;

namespace Detail {
struct TaskState;
}

class TaskList {
public:
    TaskList() = default;
    TaskList(const TaskList&) = delete;
    TaskList& operator=(const TaskList&) = delete;
    ~TaskList();

    // Stops every running task of this list (their coroutine frames are destroyed).
    void StopAll();
    // Number of tasks that still run.
    std::size_t Count() const { return _tasks.size(); }

private:
    friend class TaskScheduler;
    void Add(std::shared_ptr<Detail::TaskState> state);
    void Remove(const Detail::TaskState* state);

    std::vector<std::shared_ptr<Detail::TaskState>> _tasks;
};

} // namespace Platform
