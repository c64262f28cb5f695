#pragma once
// A smaller loading component: runs a given list of tasks and plain actions between a fade-in and
// a fade-out, counting the finished ones. Subclasses animate the fades and react to start,
// progress and end.
#include <functional>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {

class SimpleLoadingSystem : public Platform::Component {
public:
    using TaskList = std::vector<Platform::Task>;
    using Action = std::function<void()>;

    // Finished tasks of the current run.
    int DoneActions = 0;

    // DoneActions / the list's length clamped to 0..1; 1 for an empty list.
    float Progress() const;
    int ToDoActions() const { return static_cast<int>(_operations.size()); }
    bool IsLoading() const { return _isLoading; }

    // Replaces the list by the tasks, appends one task per action (it waits one frame, then calls
    // the action when there is one), then fades in and runs the list when the fade is done.
    // Ignored (with a warning) while a run is in progress, whose list stays as it is.
    void Load(TaskList operations, std::vector<Action> actionsToDo);
    // Runs the current list; ignored while a run is in progress.
    void Load();

protected:
    virtual void AnimateFadeIn(std::function<void()> onFinishedAnimation) = 0;
    virtual void AnimateFadeOut() = 0;
    virtual void OnLoadingStarted() = 0;
    virtual void OnLoadingFinished() = 0;
    virtual void OnProgressChanged() = 0;

private:
    static Platform::Task RunAction(Action action);
    Platform::Task RunOperations();

    TaskList _operations;
    bool _isLoading = false;
};

} // namespace Harrowby
