/*
 * Resolves a path to a resource and runs the background form of loading as a coroutine.
 * StartBackgroundLoad starts LoadInBackground, which waits a frame, calls the same Find as the
 * immediate form and passes the result to the callback, checking the requester around each step.
 */
#include "engine/resources/ResourceLoader.hpp"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "engine/resources/TextAsset.hpp"
#include "platform/resources/Resources.hpp"

namespace Harrowby {

std::shared_ptr<Resource> ResourceLoader::Find(const std::string& name)
{
    // A registered name does not fall through to the text resources, even if the registry answers
    // null for it.
    if (ResourceRegistry::Contains(name))
        return ResourceRegistry::Find(name);
    if (name.empty())
        return nullptr;
    auto text = Platform::Resources::LoadText(name);
    if (!text)
        return nullptr;
    return std::make_shared<TextAsset>(name, std::move(*text));
}

std::string ResourceLoader::KindName(const std::type_info& kind)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free after copying; on failure the
    // raw name is used and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(kind.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : kind.name();
    std::free(demangled);
    return name;
}

void ResourceLoader::DestroyOwner(Platform::Component* component)
{
    if (auto* owner = component->GetSceneObject())
        owner->Destroy();
    else
        component->Destroy();
}

void ResourceLoader::StartBackgroundLoad(const std::string& name,
    std::function<void(const std::shared_ptr<Resource>&)> deliver, const Platform::Component* requester)
{
    if (TransformExtensions::IsDestroyed(requester))
        return;
    // The handle is taken from a const pointer only to watch the requester's life.
    Platform::Ref<Platform::Component> watched(const_cast<Platform::Component*>(requester));
    auto handle = CoroutineInvoker::Run(LoadInBackground(name, deliver, watched));
    if (!handle) {
        Log::Error("Cannot load " + name + " in the background: no task runner");
        deliver(nullptr);
    }
}

// Parameters are taken by value so that they live in the coroutine frame; references could dangle
// once the caller has returned during the wait.
Platform::Task ResourceLoader::LoadInBackground(std::string name,
    std::function<void(const std::shared_ptr<Resource>&)> deliver, Platform::Ref<Platform::Component> requester)
{
    co_await Platform::NextFrame();
    if (TransformExtensions::IsDestroyed(requester))
        co_return;
    auto loaded = Find(name);
    // Loading may have run code of the client (a registered factory) that destroyed the requester.
    if (TransformExtensions::IsDestroyed(requester))
        co_return;
    deliver(loaded);
}

} // namespace Harrowby
