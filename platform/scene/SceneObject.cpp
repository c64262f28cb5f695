/*
 * Keeps one scene object's component list and active flag, and hands activation, registration and
 * both kinds of destruction to the owning scene. Adding a component also raises the version that
 * the canvas group cache compares itself with.
 */
#include "platform/scene/SceneObject.hpp"

#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Scene.hpp"

namespace Platform {

SceneObject::SceneObject(Platform::Scene& scene, std::string name)
    : _scene(&scene)
    , _name(std::move(name))
{
    // The transform goes straight into the list instead of through Attach, so it is the first
    // entry and is not registered with the scene here.
    auto transform = std::make_unique<Platform::Transform>();
    transform->_sceneObject = this;
    _transform = transform.get();
    _components.push_back(std::move(transform));
}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active)
{
    if (_activeSelf == active)
        return;
    _activeSelf = active;
    if (!IsDestroyed())
        _scene->RefreshActive(*this);
}

CanvasGroup* SceneObject::CanvasGroupComponent() const
{
    // A destroyed object's components count as gone without a change of the version.
    if (_canvasGroupVersion != _componentsVersion || (_canvasGroup && _canvasGroup->IsDestroyed())) {
        _canvasGroup = GetComponent<CanvasGroup>();
        // Stored even when the lookup gave null, so an object without a group is not searched
        // again until its components change.
        _canvasGroupVersion = _componentsVersion;
    }
    return _canvasGroup;
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component& added = *component;
    added._sceneObject = this;
    _components.push_back(std::move(component));
    // Raised before Register, so that callbacks run from there do not get a stale cached lookup.
    ++_componentsVersion;
    _scene->Register(added);
}

void SceneObject::LogAddToDestroyed()
{
    LogSink::Write(LogLevel::Error, "Cannot add a component to a destroyed scene object");
}

void SceneObject::Destroy()
{
    _scene->DestroyObject(*this, false);
}

void SceneObject::DestroyImmediate()
{
    _scene->DestroyObject(*this, true);
}

} // namespace Platform
