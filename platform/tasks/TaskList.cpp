#include "platform/tasks/TaskList.hpp"

#include <algorithm>

#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tasks/TaskState.hpp"

namespace Platform {

TaskList::~TaskList()
{
    StopAll();
}

void TaskList::StopAll()
{
    // Stopping a task removes it from the list; a stopped task's cleanup may even start another
    // one here, so take the first entry until none is left.
    while (!_tasks.empty()) {
        auto task = _tasks.front();
        if (task->Status == TaskStatus::Running)
            task->Scheduler->Stop(task);
        if (!_tasks.empty() && _tasks.front() == task)
            _tasks.erase(_tasks.begin());
    }
}

void TaskList::Add(std::shared_ptr<Detail::TaskState> state)
{
    _tasks.push_back(std::move(state));
}

void TaskList::Remove(const Detail::TaskState* state)
{
    auto it = std::find_if(_tasks.begin(), _tasks.end(), [state](const auto& task) { return task.get() == state; });
    if (it != _tasks.end())
        _tasks.erase(it);
}

} // namespace Platform
