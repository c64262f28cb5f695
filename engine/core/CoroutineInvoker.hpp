#pragma once
// The runner of frame-stepped tasks and delayed callbacks for code that is no component. It sits
// on the library's holder object; the newest runner to be created is the one the static
// operations use. Each static operation first checks that a runner exists; without one it logs
// the error "no coroutine invoker", runs nothing and answers none (an empty handle).
//
// Timing (see platform/tasks/Task.hpp): "the end of a frame" is the end-of-frame phase, after
// drawing; a wait that starts before that phase ends with the current frame.
#include <functional>

#include "platform/scene/Component.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"

namespace Harrowby {

class CoroutineInvoker : public Platform::Component {
public:
    // The current runner, or none.
    static CoroutineInvoker* Instance();

    // Starts the task on the runner (its first step runs inside the call).
    static Platform::TaskHandle Run(Platform::Task task);
    // Calls the callback once at the end of the current frame.
    static Platform::TaskHandle RunNextFrame(std::function<void()> callback);
    // Calls the callback once after the next fixed step.
    static Platform::TaskHandle RunInFixedUpdate(std::function<void()> callback);
    // Waits for the end of a frame `frames` times, then calls the callback; with 0 or less the
    // callback runs at once, inside the call.
    static void Rise(int frames, std::function<void()> callback);
    // Calls the callback once after `seconds` of scaled game time.
    static Platform::TaskHandle RunAfterSeconds(float seconds, std::function<void()> callback);

    // The same waiting shapes as unstarted tasks (start them with Run or a component's StartTask).
    Platform::Task NextFrame(std::function<void()> callback);
    Platform::Task WaitSeconds(float seconds, std::function<void()> callback);
    Platform::Task WaitFrames(int frames, std::function<void()> callback);
    Platform::Task WaitForFixedUpdate(std::function<void()> callback);

protected:
    // A new runner becomes the instance.
    void Awake() override;
    // The instance is cleared when it is destroyed, so that nothing reaches a freed runner.
    void OnDestroy() override;

private:
    static CoroutineInvoker* _instance;
};

} // namespace Harrowby
