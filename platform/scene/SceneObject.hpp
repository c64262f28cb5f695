#pragma once
// A scene object: a named node of the scene with a transform, an active flag, a rendering layer
// and components. Scene objects are made by their scene (Scene::CreateObject) and owned by it;
// hold them across frames through Ref<SceneObject>.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Object.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Transform.hpp"

namespace Platform {

class CanvasGroup;
class Scene;

class SceneObject final : public Object {
public:
    ~SceneObject() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    // The object's own flag, and whether it and every object above it are active.
    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    // Changes the own flag; components below that become (in)active get OnEnable/OnDisable.
    void SetActive(bool active);

    int Layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    // Marked objects survive Scene::UnloadScene (scene changes).
    bool SurvivesSceneChange() const { return _survivesSceneChange; }
    void SetSurvivesSceneChange(bool survives) { _survivesSceneChange = survives; }

    Platform::Transform& GetTransform() const { return *_transform; }
    Platform::Scene& GetScene() const { return *_scene; }

    // Adds a component of type T (made from the arguments). Awake and OnEnable run inside the
    // call when the object is active in the hierarchy. A destroyed object adds nothing: it logs
    // an error and answers null.
    template <class T, class... Args>
    requires std::derived_from<T, Component> &&(!std::same_as<T, Platform::Transform>)T* AddComponent(Args&&... args)
    {
        if (IsDestroyed()) {
            LogAddToDestroyed();
            return nullptr;
        }
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        auto life = raw->Life();
        Attach(std::move(component));
        // Awake may have destroyed it at once.
        return life.expired() ? nullptr : raw;
    }

    // The first component of type T that is not destroyed, or null.
    template <class T> T* GetComponent() const { return _transform->GetComponent<T>(); }

    // Appends every component of type T that is not destroyed, in the order they were added.
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (const auto& component : _components) {
            if (component->IsDestroyed())
                continue;
            if (auto* typed = dynamic_cast<T*>(component.get()))
                out.push_back(typed);
        }
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents<T>(out);
        return out;
    }

    // Every component, the transform first (destroyed ones included until they are freed).
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Grows whenever a component is added, destroyed or freed, so that caches of an object's
    // components can tell that they are stale.
    std::uint64_t ComponentsVersion() const { return _componentsVersion; }
    // GetComponent<CanvasGroup>(), looked up again only when the components changed: the UI asks
    // it of every ancestor of every control on every frame.
    CanvasGroup* CanvasGroupComponent() const;

    // Deferred destroy of the object, its components and everything below it: all of them count
    // as gone at once and are freed at the end of the frame.
    void Destroy();
    // Tears everything down at once; outside a frame it is also freed at once.
    void DestroyImmediate();

private:
    friend class Scene;
    friend class Component;
    friend class Platform::Transform;

    SceneObject(Platform::Scene& scene, std::string name);
    void Attach(std::unique_ptr<Component> component);
    static void LogAddToDestroyed();

    Platform::Scene* _scene;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _survivesSceneChange = false;
    int _layer = 0;
    std::uint64_t _componentsVersion = 0;
    mutable CanvasGroup* _canvasGroup = nullptr;
    mutable std::uint64_t _canvasGroupVersion = ~std::uint64_t{0};
    Platform::Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

} // namespace Platform
