/*
 * The cleanup is a coroutine because it has to suspend until the frame ends, between unloading
 * resources and reclaiming memory.
 */
#include "engine/core/MemoryManager.hpp"

#include "engine/core/CoroutineInvoker.hpp"
#include "platform/device/DeviceInfo.hpp"

namespace Harrowby {
namespace {

Platform::Task CleanGarbageTask()
{
    Platform::Application::UnloadUnusedResources();
    co_await Platform::EndOfFrame();
    Platform::Application::ReclaimMemory();
}

} // namespace

void MemoryManager::CleanGarbage()
{
    CoroutineInvoker::Run(CleanGarbageTask());
}

} // namespace Harrowby
