/*
 * Lets code that is no component run tasks and delayed callbacks on one shared component. The
 * static calls fetch the current runner, build one of the waiting coroutines below and start it
 * there, so a runner must have woken first. Each coroutine awaits its moment and then makes the
 * callback, if there is one.
 */
#include "engine/core/CoroutineInvoker.hpp"

#include <charconv>
#include <system_error>
#include <utility>

#include "engine/core/BraskMath.hpp"
#include "engine/core/Log.hpp"

namespace Harrowby {
namespace {

constexpr const char* NO_INVOKER = "no coroutine invoker";

void Call(const std::function<void()>& callback)
{
    if (callback)
        callback();
}

// The decimal the caller wrote rather than the float's binary neighbour: 0.1f waits 0.1 s, not
// 0.10000000149 s, which would otherwise miss the frame at which the scaled time reaches 0.1.
double ToSeconds(float seconds)
{
    return BraskMath::FloatAsDecimal(seconds);
}

} // namespace

CoroutineInvoker* CoroutineInvoker::_instance = nullptr;

CoroutineInvoker* CoroutineInvoker::Instance()
{
    // A runner already marked destroyed counts as none, even while the pointer still names it.
    return _instance && !_instance->IsDestroyed() ? _instance : nullptr;
}

void CoroutineInvoker::Awake()
{
    _instance = this;
}

void CoroutineInvoker::OnDestroy()
{
    // An older runner going away must not clear the newer one that replaced it.
    if (_instance == this)
        _instance = nullptr;
}

Platform::TaskHandle CoroutineInvoker::Run(Platform::Task task)
{
    auto* invoker = Instance();
    if (!invoker) {
        Log::Error(NO_INVOKER);
        return {};
    }
    return invoker->StartTask(std::move(task));
}

Platform::TaskHandle CoroutineInvoker::RunNextFrame(std::function<void()> callback)
{
    auto* invoker = Instance();
    if (!invoker) {
        Log::Error(NO_INVOKER);
        return {};
    }
    return invoker->StartTask(invoker->NextFrame(std::move(callback)));
}

Platform::TaskHandle CoroutineInvoker::RunInFixedUpdate(std::function<void()> callback)
{
    auto* invoker = Instance();
    if (!invoker) {
        Log::Error(NO_INVOKER);
        return {};
    }
    return invoker->StartTask(invoker->WaitForFixedUpdate(std::move(callback)));
}

void CoroutineInvoker::Rise(int frames, std::function<void()> callback)
{
    auto* invoker = Instance();
    if (!invoker) {
        Log::Error(NO_INVOKER);
        return;
    }
    // The handle is dropped, so the caller gets nothing to follow or stop this wait with.
    invoker->StartTask(invoker->WaitFrames(frames, std::move(callback)));
}

Platform::TaskHandle CoroutineInvoker::RunAfterSeconds(float seconds, std::function<void()> callback)
{
    auto* invoker = Instance();
    if (!invoker) {
        Log::Error(NO_INVOKER);
        return {};
    }
    return invoker->StartTask(invoker->WaitSeconds(seconds, std::move(callback)));
}

// The callback is taken by value so that it lives in the coroutine's frame across the wait; a
// reference could dangle by the time it is called.
Platform::Task CoroutineInvoker::NextFrame(std::function<void()> callback)
{
    co_await Platform::EndOfFrame();
    Call(callback);
}

Platform::Task CoroutineInvoker::WaitSeconds(float seconds, std::function<void()> callback)
{
    co_await Platform::WaitForSeconds(ToSeconds(seconds));
    Call(callback);
}

Platform::Task CoroutineInvoker::WaitFrames(int frames, std::function<void()> callback)
{
    // With frames = 2, started before the end-of-frame phase, the first wait ends with the current
    // frame and the second with the next.
    for (int i = 0; i < frames; ++i)
        co_await Platform::EndOfFrame();
    Call(callback);
}

Platform::Task CoroutineInvoker::WaitForFixedUpdate(std::function<void()> callback)
{
    co_await Platform::NextFixedStep();
    Call(callback);
}

} // namespace Harrowby
