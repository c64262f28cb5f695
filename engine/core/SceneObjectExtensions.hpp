#pragma once
// Switching scene objects on and off without redundant engine calls: each switch looks at the
// object's own active flag (not at whether its parents are active) and acts only when it
// differs. A missing (null or destroyed) object is left alone.
#include <vector>

#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Harrowby {

class SceneObjectExtensions {
public:
    static void Activate(Platform::SceneObject* go)
    {
        if (Exists(go) && !go->ActiveSelf())
            go->SetActive(true);
    }

    static void Deactivate(Platform::SceneObject* go)
    {
        if (Exists(go) && go->ActiveSelf())
            go->SetActive(false);
    }

    static void ChangeActive(Platform::SceneObject* go, bool value)
    {
        if (value)
            Activate(go);
        else
            Deactivate(go);
    }

    static void Activate(const Platform::Ref<Platform::SceneObject>& go) { Activate(go.Get()); }
    static void Deactivate(const Platform::Ref<Platform::SceneObject>& go) { Deactivate(go.Get()); }
    static void ChangeActive(const Platform::Ref<Platform::SceneObject>& go, bool value)
    {
        ChangeActive(go.Get(), value);
    }

    // Appends every component of kind T on every descendant of the object, depth first: for
    // each child in order, first the child's own components, then those under it. The object's
    // own components are not included; a missing object adds nothing.
    template <class T> static void GetAllComponentsUnder(const Platform::SceneObject* go, std::vector<T*>& toFill)
    {
        if (!Exists(go))
            return;
        for (const Platform::Transform* child : go->GetTransform().Children()) {
            const Platform::SceneObject* childObject = child->GetSceneObject();
            if (!Exists(childObject))
                continue;
            childObject->GetComponents<T>(toFill);
            GetAllComponentsUnder(childObject, toFill);
        }
    }

private:
    static bool Exists(const Platform::SceneObject* go) { return go && !go->IsDestroyed(); }
};

} // namespace Harrowby
