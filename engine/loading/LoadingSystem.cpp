/*
 * Joins the subclass's phase lists into one task list and runs it as a single coroutine on the
 * component. Start() and Reload() build the list and hand over to Load(), which resets the
 * counters and starts RunOperations(). _isLoading guards the shared list from the moment a run is
 * set up until its closing frame.
 */
#include "engine/loading/LoadingSystem.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/core/Log.hpp"

namespace Harrowby {

float LoadingSystem::Progress() const
{
    // Keeps the division below from meeting zero. With 3 of 4 tasks done the result is 0.75.
    if (_operationsToDo <= 0)
        return 1.0f;
    return std::clamp(static_cast<float>(_progress) / static_cast<float>(_operationsToDo), 0.0f, 1.0f);
}

void LoadingSystem::Append(TaskList& target, TaskList&& source)
{
    target.insert(target.end(), std::make_move_iterator(source.begin()), std::make_move_iterator(source.end()));
}

void LoadingSystem::Start()
{
    if (_isLoading) {
        Log::Warning("Loading system " + Name() + " is already loading; the first start is ignored");
        return;
    }
    TaskList operations = GetActionsThatHaveToBePerformedFirst();
    Append(operations, GetActionsPerformedOnlyOnFirstStart());
    Append(operations, GetToDoActions());
    Append(operations, GetActionsPerformedAfterAllAreFinished());
    _operations = std::move(operations);
    Load();
}

void LoadingSystem::Reload()
{
    // The running run reads the list by position; rebuilding it now would pull its tasks away.
    if (_isLoading) {
        Log::Warning("Loading system " + Name() + " is already loading; the reload is ignored");
        return;
    }
    TaskList operations = GetActionsPerformedBeforeReload();
    Append(operations, GetActionsThatHaveToBePerformedFirst());
    Append(operations, GetToDoActions());
    Append(operations, GetActionsPerformedAfterAllAreFinished());
    _operations = std::move(operations);
    Load();
}

void LoadingSystem::Load()
{
    if (_isLoading)
        return;
    OnLoadingStarted();
    // OnLoadingStarted may have started a run of its own (through Reload or Load).
    if (_isLoading)
        return;
    StopAllTasks();
    _progress = 0;
    // Set before StartTask, so a start requested from inside the run is refused. A failed start
    // clears it again, or no later run could begin.
    _isLoading = true;
    _operationsToDo = static_cast<int>(_operations.size());
    if (!StartTask(RunOperations()))
        _isLoading = false;
}

Platform::Task LoadingSystem::RunOperations()
{
    OnProgressChanged();
    const std::size_t count = _operations.size();
    for (std::size_t index = 0; index < count && index < _operations.size(); ++index) {
        co_await std::move(_operations[index]);
        ++_progress;
        OnProgressChanged();
    }
    co_await Platform::NextFrame();
    // List and flag are reset before the callback, so OnLoadingFinished() sees IsLoading() false
    // while both counters still hold the finished run's values.
    _operations.clear();
    _isLoading = false;
    OnLoadingFinished();
}

} // namespace Harrowby
