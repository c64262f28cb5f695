/*
 * Forwards a component's requests to its scene object and that object's scene. Enabling,
 * destroying and starting tasks go through the scene, which decides which callbacks run and when
 * the memory goes; a component on no object keeps its flag and otherwise does nothing.
 */
#include "platform/scene/Component.hpp"

#include "platform/log/LogSink.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace Platform {
namespace {
// Empty results with static lifetime, so the accessors below can return references even without a
// scene object.
const std::string NO_NAME;
const std::vector<std::unique_ptr<Component>> NO_COMPONENTS;
} // namespace

Component::~Component() = default;

Transform* Component::GetTransform() const
{
    return _sceneObject ? &_sceneObject->GetTransform() : nullptr;
}

const std::string& Component::Name() const
{
    return _sceneObject ? _sceneObject->Name() : NO_NAME;
}

const std::vector<std::unique_ptr<Component>>& Component::SiblingComponents() const
{
    return _sceneObject ? _sceneObject->Components() : NO_COMPONENTS;
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    if (_sceneObject)
        _sceneObject->GetScene().RefreshComponent(*this);
}

TaskHandle Component::StartTask(Task task)
{
    if (IsDestroyed() || !_sceneObject) {
        LogSink::Write(LogLevel::Error, "Cannot start a task on a destroyed component");
        return {};
    }
    // The task is registered in _tasks, the list that StopAllTasks and the scene's destruction
    // stop.
    return _sceneObject->GetScene().Tasks().Start(std::move(task), _tasks);
}

void Component::Destroy()
{
    if (_sceneObject)
        _sceneObject->GetScene().DestroyComponent(*this, false);
}

void Component::DestroyImmediate()
{
    if (_sceneObject)
        _sceneObject->GetScene().DestroyComponent(*this, true);
}

} // namespace Platform
