#pragma once
// Hands work from any thread to the main thread. The queue is shared by all dispatchers and
// guarded by one reentrant lock, held for each enqueue and for the whole drain. A dispatcher
// drains the queue in its Update: every entry queued before the drain, and every entry the main
// thread queues during it, runs in enqueue order in that frame; another thread that enqueues
// during the drain waits for the lock, so its entry runs in the next frame.
//
// Registration: the first dispatcher to be created registers itself (and marks its object to
// survive scene changes); later ones stay unregistered. Destroying the registered dispatcher
// clears the registration.
#include <cstddef>
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {

class MainThreadDispatcher : public Platform::Component {
public:
    // The registered dispatcher; without one it logs an error saying the dispatcher object was
    // not found and has to be placed in the scene, and answers none.
    static MainThreadDispatcher* Instance();
    // True while a dispatcher is registered.
    static bool Exists();

    // Thread-safe: queues an entry that starts the task on the draining dispatcher.
    void Enqueue(Platform::Task task);
    // Thread-safe: queues the action wrapped in a one-step task (the step calls the action, then
    // waits one frame before the task ends).
    void Enqueue(std::function<void()> action);

    // Thread-safe: queues on the registered dispatcher; without one, logs an error, drops the
    // work and answers false.
    static bool Dispatch(std::function<void()> action);
    static bool Dispatch(Platform::Task task);

    // Entries waiting for the next drain.
    static std::size_t QueuedCount();
    // Drops every waiting entry (for shutdown and tests).
    static void ClearQueue();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Harrowby
