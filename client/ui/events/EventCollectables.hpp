#pragma once
// World collectables: while an event that is collectable in the world runs, its collectable appears
// at one of the world scene's free spawn points; a tap collects the event's configured item (the
// logic reports it to the server, which grants it) and plays the collect animation, then "+1"
// floats up where it was and the collectable goes.
//
//   World<Age>/Collectables     EventCollectableElementController: Point[n] (the spawn points),
//                               each new collectable under its point
//
// An event places a collectable when it has none on record yet or when more than its
// WorldCollectableSpawnTimeDuration seconds passed since the last one (exactly that many is not
// enough). The time is stored in the event registry (NewEvents::WorlSpawnTimestamps, in memory)
// when the controller decides to place one, before the template loads: a failed placement waits for
// the next period too. The check runs each time the controller is enabled (the world shown again).
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Color.hpp"

namespace Harrowby {
class SceneObjectTemplate;
class Tween;
} // namespace Harrowby

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace QuorlinLogic {
class Event;
}

namespace Velmora {

class EventAnimatedCollectableElement : public Platform::Component {
public:
    virtual void Animate(std::function<void()> onFinish) = 0;
};

// The rocket: turns to the camera, flies 70 % of the way to it and bursts.
class NewYearRocketBehaviour : public EventAnimatedCollectableElement {
public:
    std::shared_ptr<Harrowby::SceneObjectTemplate> _toSpawn;
    float _flyTime = 0.33f;

    void Animate(std::function<void()> onFinish) override;
    void AnimateBlow();
    void Blow();

private:
    std::function<void()> _onFinish;
    std::shared_ptr<Harrowby::Tween> _tween;
};

// A few sparks that fly apart and fade, then the burst removes itself.
class CollectBurstBehaviour : public Platform::Component {
public:
    float _lifetime = 0.6f;
    float _speed = 160.0f;

protected:
    void Update() override;

private:
    float _age = 0.0f;
};

class EventCollectableElementBehaviour : public Platform::Component {
public:
    // Template settings.
    std::function<float(float)> _curve; // the scale over the plain animation's progress
    float _destroyTime = 0.4f;
    Platform::Color _textColor;
    Platform::Ref<EventAnimatedCollectableElement> _elementToAnimate;
    bool _isLocked = false;

    void Setup(int eventId);
    void OnClick();
    std::shared_ptr<QuorlinLogic::Event> Event();
    bool IsCollected() const { return _isCollected; }
    int EventId() const { return _eventId; }

private:
    void CollectAnimationFinished();

    int _eventId = 0;
    bool _isCollected = false;
    std::shared_ptr<Harrowby::Tween> _tween;
    std::shared_ptr<QuorlinLogic::Event> _event;
};

class EventCollectableElementController : public Platform::Component {
public:
    static constexpr int MAX_PICKS = 40;

    std::vector<Platform::Ref<Platform::Transform>> _spawnPoints;

    void SpawnElement(const std::shared_ptr<QuorlinLogic::Event>& e);
    // A free spawn point picked at random (up to 40 picks), or none after the information line.
    Platform::Transform* GetParent();
    void SpawnTemplate(
        Platform::Transform* parent, const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId);
    const std::vector<Platform::Transform*>& UsedSpawnPoints() const { return _usedSpawnedPoints; }
    // The registry's spawn times (event id to server seconds).
    static std::map<int, double>& _spawnTimestamps();
    // Whether an event last placed at `last` (none: never) places again at `now`.
    static bool IsDue(const double* last, double now, int periodSeconds);

protected:
    void OnEnable() override;

private:
    std::vector<Platform::Transform*> _usedSpawnedPoints;
};

// The collectables' templates under their resource paths, by world-collectable graphic id
// (1: the rocket, any other: the plain collectable).
void RegisterCollectableTemplates();
// The controller with its spawn points in a world scene.
EventCollectableElementController* BuildEventCollectables(Platform::SceneObject& worldRoot);

} // namespace Velmora
