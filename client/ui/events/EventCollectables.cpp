/*
 * Puts tappable items into the world for running events and plays them out when tapped.
 * BuildEventCollectables registers the item templates and creates a controller with its spawn
 * points; when enabled, the controller goes through the active events, checks each one's spawn
 * period against times held in the backend, and loads a template onto a free point. A tap counts
 * the item with its event first, then runs either the rocket's flight and burst or a scale tween.
 * Both end in the same callback, which shows "+1" and destroys the item.
 */
#include "client/ui/events/EventCollectables.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <random>
#include <string>

#include "client/shell/Resources.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/TapArea.hpp"
#include "client/ui/main/WorldView.hpp"
#include "engine/core/BraskMath.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Physics.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

// ---- The rocket and its burst

void NewYearRocketBehaviour::Animate(std::function<void()> onFinish)
{
    // Kept until Blow, which runs it last.
    _onFinish = std::move(onFinish);
    AnimateBlow();
}

void NewYearRocketBehaviour::AnimateBlow()
{
    Platform::Transform& transform = GetSceneObject()->GetTransform();
    Platform::Camera* camera = WorldView::MainCamera();
    // Without a camera the rocket bursts where it stands.
    if (!camera) {
        Blow();
        return;
    }
    const Platform::Vector3 cameraAt = camera->GetSceneObject()->GetTransform().Position();
    transform.LookAt(cameraAt);
    // The quarter turn is taken from the angles LookAt has just set, so it has to follow that
    // call.
    Platform::Vector3 angles = transform.LocalEulerAngles();
    angles.X -= 90.0f;
    transform.SetLocalEulerAngles(angles);
    const Platform::Vector3 from = transform.Position();
    // The flight stops short of the camera: from 1000 units away the rocket travels 700 and bursts
    // 300 in front of it.
    const Platform::Vector3 target = from + (cameraAt - from) * 0.7f;
    if (_tween)
        _tween->StopAndDestroy(true);
    _tween = std::make_shared<Harrowby::TweenPosition>(&transform, from, target, false);
    _tween->SetTime(_flyTime);
    _tween->SetCreator(this);
    // The tween may end after the rocket is gone; the reference is checked then, and no burst
    // follows.
    Platform::Ref<NewYearRocketBehaviour> self(this);
    _tween->SetOnFinished([self] {
        if (NewYearRocketBehaviour* rocket = self.Get())
            rocket->Blow();
    });
    _tween->Play();
}

// Ends the flight, or replaces it when there is no camera. A rocket without a burst template still
// reports that it has finished, since the waiting element is destroyed from that callback.
void NewYearRocketBehaviour::Blow()
{
    if (_toSpawn) {
        Platform::Transform* scene = GetSceneObject()->GetTransform().Parent();
        // The burst stays in the world when the rocket goes: it hangs under the rocket's parent.
        if (Platform::SceneObject* burst = _toSpawn->Create(scene)) {
            burst->GetTransform().SetPosition(GetSceneObject()->GetTransform().Position());
            burst->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
            burst->SetActive(true);
        }
    }
    // Must stay the last step: for a collectable the callback destroys the scene object this
    // rocket sits on, whose position and parent are needed above.
    if (_onFinish)
        _onFinish();
}

// Moves the children outwards in an even ring while fading them, then destroys the burst.
// Positions are computed afresh from the age, so they do not depend on the frame rate.
void CollectBurstBehaviour::Update()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    // With no frame host the age stands still, and the burst neither spreads nor ends.
    _age += host ? static_cast<float>(host->DeltaTime()) : 0.0f;
    // Clamped so that a long last frame cannot push the sparks past their full distance or make
    // their alpha negative.
    const float share = std::clamp(_age / _lifetime, 0.0f, 1.0f);
    const auto& children = GetSceneObject()->GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // With eight children, number 2 gets a quarter of the circle and flies straight up the
        // local Y axis.
        const float angle = static_cast<float>(i) * 6.2831853f / static_cast<float>(children.size());
        const float distance = _speed * _lifetime * share;
        children[i]->SetLocalPosition({std::cos(angle) * distance, std::sin(angle) * distance, 0.0f});
        if (auto* renderer = children[i]->GetSceneObject()->GetComponent<Platform::SpriteRenderer>()) {
            Platform::Color color = renderer->Color();
            color.A = 1.0f - share;
            renderer->SetColor(color);
        }
    }
    if (_age >= _lifetime)
        GetSceneObject()->Destroy();
}

// ---- EventCollectableElementBehaviour

void EventCollectableElementBehaviour::Setup(int eventId)
{
    _eventId = eventId;
    // Drops the event cached for the former id, so the next Event() call looks up the new one.
    _event.reset();
}

std::shared_ptr<QuorlinLogic::Event> EventCollectableElementBehaviour::Event()
{
    // A failed lookup is not remembered; the next call tries again.
    if (!_event)
        _event = GameManager::Backend().NewEvents().GetEventById(_eventId, true);
    return _event;
}

void EventCollectableElementBehaviour::OnClick()
{
    if (_isCollected || _isLocked)
        return;
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    // Leaves the item uncollected, so a later tap can still succeed.
    if (!event)
        return;
    // Set before anything else happens, so further taps during the animation do not count the item
    // twice.
    _isCollected = true;
    event->CollectWorldItem();
    Platform::Ref<EventCollectableElementBehaviour> self(this);
    auto finished = [self] {
        if (EventCollectableElementBehaviour* element = self.Get())
            element->CollectAnimationFinished();
    };
    // The attached animation replaces the scale tween entirely and has to call `finished`, or the
    // item would stay in the world.
    if (EventAnimatedCollectableElement* own = _elementToAnimate.Get()) {
        own->Animate(finished);
        return;
    }
    if (_tween)
        _tween->StopAndDestroy(true);
    auto tween = std::make_shared<Harrowby::TweenScale>(
        &GetSceneObject()->GetTransform(), Platform::Vector3::One(), Platform::Vector3::One());
    // The fallback curve falls evenly from 1 at the start to 0 at the end.
    if (_curve)
        tween->TimeToValueCurve = _curve;
    else
        tween->TimeToValueCurve = [](float p) { return 1.0f - p; };
    tween->SetTime(_destroyTime);
    tween->SetCreator(this);
    tween->SetOnFinished(finished);
    _tween = tween;
    tween->Play();
}

void EventCollectableElementBehaviour::CollectAnimationFinished()
{
    Platform::Camera* camera = WorldView::MainCamera();
    ClickableAreaBehaviour* area = ClickableAreaBehaviour::Instance();
    // The position is read before the object is destroyed below. Without a camera or tap area the
    // label is skipped, but the item still goes.
    if (camera && area)
        area->Display(camera->WorldToScreenPoint(GetSceneObject()->GetTransform().Position()), "+1", &_textColor);
    GetSceneObject()->Destroy();
}

// ---- EventCollectableElementController

std::map<int, double>& EventCollectableElementController::_spawnTimestamps()
{
    // A reference, so the time OnEnable writes lands in the backend's map and not in this
    // controller.
    return GameManager::Backend().NewEvents().WorlSpawnTimestamps;
}

bool EventCollectableElementController::IsDue(const double* last, double now, int periodSeconds)
{
    // No earlier spawn means due at once. The period must be exceeded: with 60 seconds and a last
    // spawn at 1000, 1060 is not yet due and 1061 is.
    return !last || now - *last > periodSeconds;
}

void EventCollectableElementController::OnEnable()
{
    // Points are kept apart within one enabling; the next one starts with the full choice.
    _usedSpawnedPoints.clear();
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn())
        return;
    for (const auto& entry : backend.NewEvents().NewEventsCalendar.ActiveEvents()) {
        if (!entry)
            continue;
        std::shared_ptr<QuorlinLogic::Event> event = backend.NewEvents().GetEventById(entry->Id(), true);
        if (!event || !event->IsActive())
            continue;
        const QuorlinLogic::EventBackendConfig* config = event->Config();
        if (!config || !config->IsWorldCollectable)
            continue;
        auto& times = _spawnTimestamps();
        auto found = times.find(event->EventId());
        const double now = QuorlinLogic::Timer::ServerTimestamp();
        if (!IsDue(found == times.end() ? nullptr : &found->second, now,
                config->WorldCollectableConfig.WorldCollectableSpawnTimeDuration))
            continue;
        // Recorded when the spawn starts, not when its template arrives, so enabling again within
        // the period does not start a second one.
        times[event->EventId()] = now;
        SpawnElement(event);
    }
}

// Draws points at random until an unused one turns up, at most MAX_PICKS times. It can therefore
// return null while a point is still free: with four of five taken, each draw has a one in five
// chance.
Platform::Transform* EventCollectableElementController::GetParent()
{
    // The distribution's upper bound is size minus one, which would wrap round for an empty list.
    if (!_spawnPoints.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, _spawnPoints.size() - 1);
        for (int attempt = 0; attempt < MAX_PICKS; ++attempt) {
            Platform::Transform* point = _spawnPoints[pick(Harrowby::BraskMath::RandomEngine())].Get();
            if (point
                && std::find(_usedSpawnedPoints.begin(), _usedSpawnedPoints.end(), point) == _usedSpawnedPoints.end())
                return point;
        }
    }
    Harrowby::Log::Info("Didn't found the parent for event collected item");
    return nullptr;
}

void EventCollectableElementController::SpawnElement(const std::shared_ptr<QuorlinLogic::Event>& e)
{
    if (!e)
        return;
    Platform::Transform* point = GetParent();
    if (!point)
        return;
    // Reserved before the load, so the next event in the same pass cannot pick this point while
    // the template is still on its way.
    _usedSpawnedPoints.push_back(point);
    // The controller and the point may both be gone when the load ends, so they are held as
    // references and checked then.
    Platform::Ref<EventCollectableElementController> self(this);
    Platform::Ref<Platform::Transform> at(point);
    const int eventId = e->EventId();
    Resources::LoadEventCollectElement(
        e->CollectingItemTemplateId(),
        [self, at, eventId](std::shared_ptr<Harrowby::SceneObjectTemplate> prefab) {
            if (EventCollectableElementController* controller = self.Get())
                controller->SpawnTemplate(at.Get(), prefab, eventId);
        },
        this);
}

void EventCollectableElementController::SpawnTemplate(
    Platform::Transform* parent, const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId)
{
    if (!prefab) {
        QuorlinLogic::LogicLog::Error("element was meant to be spawned but loaded game object is null");
        return;
    }
    if (!parent)
        return;
    Platform::SceneObject* instance = prefab->Create(parent);
    if (!instance) {
        QuorlinLogic::LogicLog::Error("spawned game object is null");
        return;
    }
    auto* element = instance->GetComponent<EventCollectableElementBehaviour>();
    if (!element) {
        QuorlinLogic::LogicLog::Error("Spawned collectable element do not have correct behaviour");
        // Without the behaviour nothing could collect the picture, so it is removed again.
        instance->Destroy();
        return;
    }
    instance->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // Binds the new item to its event; until then a tap has no proper id to look up.
    element->Setup(eventId);
}

// ---- Templates and the world's part

namespace {

constexpr float COLLECTABLE_SIZE = 110.0f;

Platform::SpriteRenderer* SymbolSprite(Platform::SceneObject& object, const std::string& symbol, float size, int order)
{
    auto* renderer = object.AddComponent<Platform::SpriteRenderer>();
    renderer->SetSprite(ThingPictures::SymbolSprite(symbol));
    renderer->SetSize({size, size});
    renderer->SetSortingOrder(order);
    return renderer;
}

std::string CollectableSymbol(int graphicId)
{
    // Every id but 1 gets the second symbol; a further graphic needs a branch here and an entry in
    // RegisterCollectableTemplates.
    return graphicId == 1 ? "\xF0\x9F\x9A\x80" : "\xE2\xAD\x90"; // a rocket, a star
}

// The burst: eight sparks.
void BuildBurst(Platform::SceneObject& root)
{
    // The behaviour treats all children of the root as sparks, so anything else hung here would
    // fly out and fade too.
    root.AddComponent<CollectBurstBehaviour>();
    for (int i = 0; i < 8; ++i) {
        Platform::SceneObject* spark
            = root.GetScene().CreateObject("Spark[" + std::to_string(i) + "]", &root.GetTransform());
        SymbolSprite(*spark, "\xE2\x9C\xA8", 48.0f, 6)->SetColor(Theme::Jules);
    }
}

void BuildCollectable(Platform::SceneObject& root, int graphicId)
{
    SymbolSprite(root, CollectableSymbol(graphicId), COLLECTABLE_SIZE, 5);
    root.AddComponent<Billboard>();
    // The tap area is larger than the picture: 110 times 1.4 makes 154 units a side.
    root.AddComponent<Platform::BoxCollider>()->Size = {COLLECTABLE_SIZE * 1.4f, COLLECTABLE_SIZE * 1.4f, 40.0f};
    auto* element = root.AddComponent<EventCollectableElementBehaviour>();
    element->_textColor = Theme::Jules;
    // Over 0.4 seconds the curve below grows to 1.3 in the first 0.12 and falls to 0 in the
    // remaining 0.28. Both branches give 1.3 at p = 0.3, so the size does not jump.
    element->_destroyTime = 0.4f;
    // Swells a little, then shrinks away.
    element->_curve = [](float p) { return p < 0.3f ? 1.0f + p : std::max(0.0f, 1.3f * (1.0f - p) / 0.7f); };
    // For this graphic OnClick hands over to the rocket, and the curve and time set above go
    // unused.
    if (graphicId == 1) {
        auto* rocket = root.AddComponent<NewYearRocketBehaviour>();
        rocket->_toSpawn = std::make_shared<Harrowby::SceneObjectTemplate>("CollectBurst", BuildBurst);
        element->_elementToAnimate = rocket;
    }
    auto* tap = root.AddComponent<OnClick3dSceneObject>();
    Platform::Ref<EventCollectableElementBehaviour> ref(element);
    tap->OnClick.Add(nullptr, [ref] {
        if (EventCollectableElementBehaviour* e = ref.Get())
            e->OnClick();
    });
}

} // namespace

void RegisterCollectableTemplates()
{
    for (int graphicId : {1, 2}) {
        const std::string path = Resources::PathOf(Resources::PATH_EVENT_COLLECT_ELEMENTS, graphicId);
        // Makes repeated calls harmless: a path already registered keeps its template.
        if (Harrowby::ResourceRegistry::Contains(path))
            continue;
        Harrowby::ResourceRegistry::Register(path,
            std::make_shared<Harrowby::SceneObjectTemplate>("EventCollectable" + std::to_string(graphicId),
                [graphicId](Platform::SceneObject& root) { BuildCollectable(root, graphicId); }));
    }
}

EventCollectableElementController* BuildEventCollectables(Platform::SceneObject& worldRoot)
{
    // Comes first so that the templates are known before a controller asks for them.
    RegisterCollectableTemplates();
    Platform::SceneObject* object = worldRoot.GetScene().CreateObject("Collectables", &worldRoot.GetTransform());
    auto* controller = object->AddComponent<EventCollectableElementController>();
    // Over the island, clear of the figures.
    const Platform::Vector3 points[] = {{-260.0f, 90.0f, 60.0f}, {120.0f, 90.0f, -200.0f}, {300.0f, 90.0f, 120.0f},
        {-60.0f, 90.0f, 260.0f}, {20.0f, 90.0f, -20.0f}};
    // Positions are relative to the Collectables object. Since a used point is not given out again
    // within one enabling, five points allow at most five new items each time.
    for (std::size_t i = 0; i < std::size(points); ++i) {
        Platform::SceneObject* point
            = worldRoot.GetScene().CreateObject("Point[" + std::to_string(i) + "]", &object->GetTransform());
        point->GetTransform().SetLocalPosition(points[i]);
        controller->_spawnPoints.emplace_back(&point->GetTransform());
    }
    return controller;
}

} // namespace Velmora
