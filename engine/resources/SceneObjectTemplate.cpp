/*
 * Turns a named recipe into a live scene object. Create picks a scene, makes a root in it, runs
 * the builder on that root and returns it if it is still alive. When the builder throws, the
 * half-built root is destroyed so that it does not stay in the scene.
 */
#include "engine/resources/SceneObjectTemplate.hpp"

#include <exception>
#include <utility>

#include "engine/core/Log.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Harrowby {

SceneObjectTemplate::SceneObjectTemplate(std::string name, Builder builder)
    : Resource(std::move(name))
    , _builder(std::move(builder))
{ }

Platform::SceneObject* SceneObjectTemplate::Create(Platform::Transform* parent) const
{
    if (!_builder) {
        Log::Error("Template " + Name() + " has nothing to build");
        return nullptr;
    }
    Platform::Scene* scene = nullptr;
    // A parent that is destroyed or has no scene object ends in the error below; the current
    // host's scene is used only when parent is null.
    if (parent && !parent->IsDestroyed() && parent->GetSceneObject())
        scene = &parent->GetSceneObject()->GetScene();
    else if (!parent && Platform::FrameHost::Current())
        scene = &Platform::FrameHost::Current()->Scene();
    if (!scene) {
        Log::Error("Template " + Name() + " has no scene to be created in");
        return nullptr;
    }
    Platform::SceneObject* copy = scene->CreateObject(Name(), parent);
    // The builder may destroy its own root. The weak handle then reads null, where the raw pointer
    // would dangle.
    Platform::Ref<Platform::SceneObject> alive(copy);
    try {
        _builder(*copy);
    } catch (const std::exception& error) {
        Log::Error("Building template " + Name() + " failed: " + error.what());
        copy->Destroy();
        return nullptr;
    } catch (...) {
        Log::Error("Building template " + Name() + " failed");
        copy->Destroy();
        return nullptr;
    }
    return alive.Get();
}

} // namespace Harrowby
