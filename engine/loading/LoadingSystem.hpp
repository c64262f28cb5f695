#pragma once
// The base of the component that runs the start-up and the reloads of the game: an ordered list of
// frame-stepped tasks, run one after another on this component, counting the finished ones so that
// a progress bar can follow.
//
// Subclasses give the tasks of five phases; each list is asked for once, when a run is built:
//   first start (the start handler): first, only-on-first-start, to-do, after-all-are-finished;
//   reload (Reload()):               before-reload, first, to-do, after-all-are-finished.
// A run calls OnProgressChanged() once before the first task and once after each task, waits one
// more frame after the last task, then calls OnLoadingFinished(). A task that never ends holds the
// run at that step (the tasks bound their own waits).
//
// A run that is asked for while one is in progress is ignored: Load() silently, and the start
// handler and Reload() with a warning, without touching the list the running run reads.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {

class LoadingSystem : public Platform::Component {
public:
    using TaskList = std::vector<Platform::Task>;

    // DoneActions / ToDoActions clamped to 0..1; 1 when there is nothing to do.
    float Progress() const;
    int DoneActions() const { return _progress; }
    int ToDoActions() const { return _operationsToDo; }
    bool IsLoading() const { return _isLoading; }

    // Builds the reload list and runs it; ignored (with a warning) while a run is in progress.
    void Reload();
    // Runs the current list; ignored while a run is in progress.
    void Load();

protected:
    virtual TaskList GetActionsThatHaveToBePerformedFirst() = 0;
    virtual TaskList GetActionsPerformedOnlyOnFirstStart() = 0;
    virtual TaskList GetToDoActions() = 0;
    virtual TaskList GetActionsPerformedBeforeReload() = 0;
    virtual TaskList GetActionsPerformedAfterAllAreFinished() = 0;
    virtual void OnLoadingFinished() = 0;
    virtual void OnLoadingStarted() = 0;
    virtual void OnProgressChanged() = 0;

    // The start handler: builds the first-start list and runs it.
    void Start() override;

private:
    static void Append(TaskList& target, TaskList&& source);
    Platform::Task RunOperations();

    TaskList _operations;
    bool _isLoading = false;
    int _operationsToDo = 0;
    int _progress = 0;
};

} // namespace Harrowby
