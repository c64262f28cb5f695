/*
 * Wraps plain actions as tasks, appends them to the given tasks and runs everything in order
 * between two fades. The two-argument Load() stores the list and starts the fade-in, whose
 * callback calls the plain Load(); that starts RunOperations(), which ends with the fade-out.
 */
#include "engine/loading/SimpleLoadingSystem.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {

float SimpleLoadingSystem::Progress() const
{
    if (_operations.empty())
        return 1.0f;
    return std::clamp(static_cast<float>(DoneActions) / static_cast<float>(_operations.size()), 0.0f, 1.0f);
}

void SimpleLoadingSystem::Load(TaskList operations, std::vector<Action> actionsToDo)
{
    if (_isLoading) {
        Log::Warning("Loading system " + Name() + " is already loading; the new list is ignored");
        return;
    }
    _operations = std::move(operations);
    for (auto& action : actionsToDo)
        _operations.push_back(RunAction(std::move(action)));
    // The fade may end after this component is gone, so the callback holds a Ref and does nothing
    // when Get() gives null.
    Platform::Ref<SimpleLoadingSystem> self(this);
    AnimateFadeIn([self] {
        if (auto* system = self.Get())
            system->Load();
    });
}

void SimpleLoadingSystem::Load()
{
    if (_isLoading)
        return;
    OnLoadingStarted();
    // OnLoadingStarted() may itself have begun a run, which must not be stopped and restarted
    // here.
    if (_isLoading)
        return;
    StopAllTasks();
    DoneActions = 0;
    _isLoading = true;
    if (!StartTask(RunOperations()))
        _isLoading = false;
}

// The action is taken by value, so the coroutine keeps its own copy across the frame wait.
Platform::Task SimpleLoadingSystem::RunAction(Action action)
{
    co_await Platform::NextFrame();
    if (action)
        action();
}

Platform::Task SimpleLoadingSystem::RunOperations()
{
    const std::size_t count = _operations.size();
    for (std::size_t index = 0; index < count && index < _operations.size(); ++index) {
        co_await std::move(_operations[index]);
        ++DoneActions;
        OnProgressChanged();
    }
    co_await Platform::NextFrame();
    _isLoading = false;
    OnLoadingFinished();
    AnimateFadeOut();
}

} // namespace Harrowby
