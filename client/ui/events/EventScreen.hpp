#pragma once
// The event screen: one popup (kind EventPopup) opened with an event id (an int parameter) that
// shows that event's top bar and content. What an event shows is its EventDefinition
// (client/shell/Resources.hpp), loaded by event id in the background for the popup; the parts are
// made once per event id from the definition's templates, kept for the life of the popup and only
// deactivated while another event is shown.
//
//   EventPopup       Dim, Window: Title, Close, TopBar/<the event's top bar>, Content/<the
//                    event's content>
//
// How a content screen plugs in (the card board, the spin wheel, the mini games):
//   1. Derive the content (and, when it needs one, its top bar) from EventPopupComponent. Override
//      Setup(int eventId) and call EventPopupComponent::Setup(eventId) first; read the logic event
//      through Event() (cached; null when the registry has no such event). A part that overrides
//      OnEnable/OnDisable calls the base's too: the base's OnDisable releases held input blocks.
//   2. Write a template builder, void(Platform::SceneObject& root), that adds the part's rectangle,
//      its component and its children; the root is placed under the popup's content (or top-bar)
//      parent, stretched over it.
//   3. Add a row to EventScreenKinds() (EventScreen.cpp) for the event kind: its top bar and content
//      builders. RegisterEventDefinitions() then registers one definition per configured event of
//      that kind (RegisterEventDefinition does one by hand, for tests and special events).
//   4. Animations that block input take the counted blocker through HoldInputBlock() and give it
//      back with ReleaseInputBlock() from the animation's end hook or its failure path. Whatever is
//      still held when the part is disabled (the back key closed the popup mid-animation, another
//      event was opened) is released then, so input is never left dead; the part's own OnDisable
//      must therefore not rely on an end hook that will never run.
//   5. A part that sets up something outside the popup sets OnExitAction; it runs when the event
//      screen is left (its exit button, or any other way it is closed).
//   6. Extra parts inside a part (a countdown, a log) go into _additionalComponents; Setup passes
//      the id on to them, recursively.
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/events/EventKindConfigs.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Image;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Event;
}

namespace Velmora {

class EventDefinition;
class ItemQuantityBehaviour;

// The base of every part of the event screen.
class EventPopupComponent : public Platform::Component {
public:
    // Template settings: further parts set up with the same event id.
    std::vector<Platform::Ref<EventPopupComponent>> _additionalComponents;

    int EventId = 0;
    // Runs when the event screen is left; optional.
    std::function<void()> OnExitAction;

    // Stores the id, then sets up every additional part with it, in order.
    virtual void Setup(int eventId);
    // The cached logic event; else the registry's (logging when it has none), then cached. Null
    // when the registry has no such event.
    std::shared_ptr<QuorlinLogic::Event> Event();

    // The counted input blocker, held by this part for an animation: each hold adds one to the
    // blocker's count, each release gives one back (a release with none held does nothing).
    void HoldInputBlock();
    void ReleaseInputBlock();
    int HeldInputBlocks() const { return _heldInputBlocks; }
    // Runs OnExitAction when one is set.
    void RunExitAction();

protected:
    // Releases every input block still held.
    void OnDisable() override;

    std::shared_ptr<QuorlinLogic::Event> _event;

private:
    int _heldInputBlocks = 0;
};

// A top bar with no behaviour of its own.
class EventTopComponentBasic : public EventPopupComponent { };
// A content with no behaviour of its own.
class BaseEventContent : public EventPopupComponent { };

// A top bar with one item counter (the event's token).
class ShopTopBar : public EventPopupComponent {
public:
    Platform::Ref<ItemQuantityBehaviour> _item;

    void Setup(int eventId) override;
    void SetupItems();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// A top bar with two item counters.
class SpinEventShopTopBar : public EventPopupComponent {
public:
    Platform::Ref<ItemQuantityBehaviour> _item1;
    Platform::Ref<ItemQuantityBehaviour> _item2;

    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// The event's countdown: the time to its start, else to its end, rewritten when the whole second
// changes.
class EventTimerComponent : public EventPopupComponent {
public:
    Platform::Ref<Platform::Text> _text;

    void Setup(int eventId) override;
    int LastSec() const { return _lastSec; }
    // The seconds the countdown shows for an event: to its start while it lies ahead, else to
    // its end; 0 without a calendar entry.
    static int SecondsOf(QuorlinLogic::Event& event);

protected:
    void Update() override;

private:
    int _lastSec = INT_MAX;
};

// The event's picture and title (a part of the plain content).
class EventBannerComponent : public EventPopupComponent {
public:
    Platform::Ref<Platform::Image> _picture;
    Platform::Ref<Platform::Text> _title;

    void Setup(int eventId) override;
};

// The client's own asset types of the event kinds: every operation goes through EventConfig.
struct FloppyEventConfig : QuorlinLogic::EventConfig {
    int IdOfTryItem = 0;
};
struct ShopEventConfig : QuorlinLogic::EventConfig { };
struct CraftEventConfig : QuorlinLogic::EventConfig { };
struct SpinEventConfig : QuorlinLogic::EventConfig { };
struct GuildCraftEventConfig : QuorlinLogic::EventConfig { };
struct EventBackendConfigs {
    std::vector<QuorlinLogic::EventBackendConfig> Events;
};

class EventPopup : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _topBarParent;
    Platform::Ref<Platform::SceneObject> _contentParent;
    // The window's title: the shown event's.
    Platform::Ref<Platform::Text> _title;

    // The parameter is the event id (an int); another parameter shows nothing and closes.
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupComponents(const std::shared_ptr<EventDefinition>& definition);
    void LoadTopBar(const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId);
    void LoadContent(const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId);
    // The base's exit, then the shown event's top bar and content run their exit actions and are
    // deactivated.
    void OnClickExitButton() override;

    int ShownEventId() const { return _eventId; }
    // The parts made for an event (none when not made).
    EventPopupComponent* TopBarOf(int eventId) const;
    EventPopupComponent* ContentOf(int eventId) const;
    bool HasDefinition(int eventId) const { return _loadedDefinitions.contains(eventId); }

protected:
    // Closing by any other way than the exit button (the back key, another popup closing all)
    // leaves the event too: the shown parts' exit actions run once.
    void OnDisable() override;

private:
    using Parts = std::map<int, Platform::Ref<EventPopupComponent>>;
    void Load(const std::shared_ptr<Harrowby::SceneObjectTemplate>& prefab, int eventId,
        const Platform::Ref<Platform::SceneObject>& parent, Parts& parts);
    // Runs the exit actions of an event's parts once per opening; deactivates them when asked.
    void LeaveEvent(int eventId, bool deactivate);

    std::map<int, std::shared_ptr<EventDefinition>> _loadedDefinitions;
    Parts _loadeTopBars;
    Parts _loadedContents;
    int _eventId = 0;
    // The events opened and not yet left.
    std::set<int> _entered;
};

// --- Definitions ------------------------------------------------------------------------------

// Builds a part's template root (see the plug-in notes above).
using EventPartBuilder = void (*)(Platform::SceneObject& root);

struct EventScreenKind {
    QuorlinLogic::EventModelType Kind;
    EventPartBuilder TopBar; // none: no top bar
    EventPartBuilder Content; // none: no content
};
// The screens of each event kind; a kind without a row shows the plain content with the countdown.
const std::vector<EventScreenKind>& EventScreenKinds();

// Registers the definition of an event under its definition path (replacing one registered before).
void RegisterEventDefinition(int eventId, EventPartBuilder topBar, EventPartBuilder content);
// One definition per event of the registered events configuration that has none yet, by its kind's
// row.
void RegisterEventDefinitions();

// The builders of the parts this file defines.
void BuildBasicTopBar(Platform::SceneObject& root);
void BuildShopTopBar(Platform::SceneObject& root);
void BuildBaseEventContent(Platform::SceneObject& root);
// A part's template root stretched over its parent (every top bar and content fills its slot).
void StretchRoot(Platform::SceneObject& root);
// A countdown label on a part (under "Timer"), registered as the part's additional component.
EventTimerComponent* AttachEventTimer(
    Platform::SceneObject& parent, EventPopupComponent& owner, float textSize = Theme::HeadingSize);

} // namespace Velmora
