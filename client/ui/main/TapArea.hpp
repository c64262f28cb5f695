#pragma once
// The tap area over the world and the flying currency.
//
// A press on the area marks it and the first release after it is one tap (two fingers pressed
// together and lifted one after the other give one tap): Pocket::Click adds the tap value, a label
// with the amount rises from the tap point and fades, and a Jules icon flies along a curved,
// slightly randomised path to the Jules purse, whose icon pulses once on each landing. Watts
// gained by income objects fly from the pointer to the Watts purse. For 0.5 s after a tap the
// menus go semi-transparent and ignore input, so fast tapping does not hit a button; the time is
// read on the frame host's monotonic clock, so a device clock stepped back does not stretch it.
//
// Labels and icons come from pools filled when their components wake and are reused in turn; a
// flight and a rise advance in their own updates, so a tap in steady state allocates nothing.
#include <vector>

#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include "engine/core/Multicast.hpp"
#include "platform/core/Subscriptions.hpp"

namespace Velmora {

struct GameScene;

// A curve from progress (0..1) to a share: a plain function, so a flight copies no closure.
using FlightCurve = float (*)(float);

// One floating label.
class ClickInfoSlotBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::Text> _text;
    // A dark copy of the text just below it, so the amount reads over a light world too.
    Platform::Ref<Platform::Text> _shadow;
    Platform::Ref<Platform::RectTransform> _toMove;
    Platform::Vector2 _vectorToMoveUp{0.0f, 15.0f};
    Platform::Color _basicColor;
    float _animationTime = 1.0f;

    // Shows the text at a screen point inside `parent`, in `color` or else the basic colour, and
    // starts its rise and fade.
    void Set(Platform::Vector2 screenSpacePosition, const std::string& text, Platform::RectTransform& parent,
        const Platform::Color* color);
    void Animate();
    // Stops it, empties the text, alpha 0, inactive.
    void Reset();
    bool IsAnimating() const { return _animating; }

protected:
    void Update() override;

private:
    void SetShown(bool shown);

    Platform::Vector2 _from;
    float _scaledElapsed = 0.0f;
    float _unscaledElapsed = 0.0f;
    bool _animating = false;
};

// One flying icon.
class ClickAnimationBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> _rectTransform;
    // The icon's picture, shown during a flight (none: the object itself is switched on and off).
    Platform::Ref<Platform::SceneObject> _picture;
    // The trail's emitter: turned to point backwards along the flight (none: no trail).
    Platform::Ref<Platform::Transform> _trail;
    FlightCurve _xCurve = nullptr; // none: linear
    FlightCurve _yCurve = nullptr;
    FlightCurve _randomizerWetDry = nullptr; // none: no sideways offset
    float _animationTime = 0.8f;

    // Flies from `from` to `to` (lower-left-anchored units of the parent); `onFinish` is raised
    // when it lands, then the icon goes inactive.
    void LaunchAnimation(Platform::Vector2 from, Platform::Vector2 to, const Harrowby::Multicast<>* onFinish);
    void OnFinish();
    // Stops the flight without its landing and deactivates the icon.
    void Reset();
    bool IsFlying() const { return _flying; }
    bool IsShown() const;
    // The random offsets of this flight, each in [-20, 20].
    Platform::Vector2 Randomizer() const { return _randomizer; }
    float TrailAngle() const { return _trailAngle; }

protected:
    void Update() override;

private:
    void UpdateTrail();
    void SetShown(bool shown);

    Platform::Vector2 _from;
    Platform::Vector2 _to;
    Platform::Vector2 _randomizer;
    Platform::Vector2 _lastFramePosition;
    const Harrowby::Multicast<>* _onFinish = nullptr;
    float _elapsed = 0.0f;
    float _trailAngle = 0.0f;
    bool _flying = false;
};

// The pool of flying icons of one currency.
class ClickAnimationsPanelBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> _parentTransform;
    int _maxNumberOfObjs = 30;

    void LaunchEnergyAnimationObject(Platform::Vector3 position);
    ClickAnimationBehaviour* GetEnergyObject(int i);
    Platform::Vector2 GetAnchoredPosition(Platform::Vector3 position) const;
    void PrepareObjects();
    long CurrentSlot() const { return _currentSlot; }
    int Count() const { return static_cast<int>(_spawnedAnimationObjects.size()); }

protected:
    void Awake() override;
    virtual Platform::Vector2 GetCurrencySlotTargetRect() const = 0;
    virtual const Harrowby::Multicast<>* GetOnFinishAnimationEvent() const = 0;
    virtual const char* Sprite() const = 0;

private:
    ClickAnimationBehaviour* MakeObject(int index);

    std::vector<Platform::Ref<ClickAnimationBehaviour>> _spawnedAnimationObjects;
    long _currentSlot = 0;
};

class EnergyClickAnimationsPanelBehaviour : public ClickAnimationsPanelBehaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
    Platform::Vector2 GetCurrencySlotTargetRect() const override;
    const Harrowby::Multicast<>* GetOnFinishAnimationEvent() const override;
    const char* Sprite() const override { return "jules"; }
};

class PowderClickAnimationBehaviour : public ClickAnimationsPanelBehaviour {
public:
    Platform::Ref<Platform::Canvas> _canvas;
    // Ignores the amount and flies from the pointer.
    void LaunchAnimation(double powderValue);
    // Lifts the flights above the income objects panel.
    void SetAnimaitonsCanvas();

protected:
    void Awake() override;
    void OnDestroy() override;
    Platform::Vector2 GetCurrencySlotTargetRect() const override;
    const Harrowby::Multicast<>* GetOnFinishAnimationEvent() const override;
    const char* Sprite() const override { return "watts"; }

private:
    Platform::Subscriptions _subscriptions;
};

// Where the icons of one purse land, and its icon's pulse on each landing.
class CurrencySlotBehaviour : public Platform::Component {
public:
    static constexpr float RANGE_FROM_EDGE_TO_ICON_RECT = 20.0f;
    Platform::Ref<Platform::RectTransform> _animationDestinationRect;
    Platform::Ref<Platform::RectTransform> _parentRectStreched;
    // The purse's icon, which pulses once on each landing.
    Platform::Ref<Platform::RectTransform> _icon;

    // The landing point in the lower-left-anchored units of the flights.
    Platform::Vector2 ReadRect() const;
    int Landings() const { return _landings; }

protected:
    void Pulse();
    void Update() override;
    int _landings = 0;
    float _pulseLeft = 0.0f;
};

class EnergyCurrencySlotBehaviour : public CurrencySlotBehaviour {
public:
    // The landing point of the Jules purse, (0, 0) without one.
    static Platform::Vector2 GetAnimDestinationRect();
    static EnergyCurrencySlotBehaviour* Instance();
    void LaunchEnergyAnimTuchdown() { Pulse(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Subscriptions _subscriptions;
};

class PowderCurrencySlotBehaviour : public CurrencySlotBehaviour {
public:
    static Platform::Vector2 GetAnimDestinationRect();
    static PowderCurrencySlotBehaviour* Instance();
    void LaunchWattsAnimTuchdown() { Pulse(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Subscriptions _subscriptions;
};

// The tap surface with its pool of labels and the menus' lock.
class ClickableAreaBehaviour : public Platform::Component,
                               public Platform::IPointerDownHandler,
                               public Platform::IPointerUpHandler {
public:
    static constexpr double TIME_OF_ROOT_LOCK = 0.5;

    Platform::Ref<Platform::RectTransform> _parentTransform;
    Platform::Ref<Platform::CanvasGroup> _cnvsGroup;
    // The group the lock dims (the menus); without one, the root canvas's group.
    Platform::Ref<Platform::CanvasGroup> _rootGroup;
    int _maximumNumbersOfSlots = 30;

    static ClickableAreaBehaviour* Instance();

    void OnPointerDown(Platform::PointerEventData& data) override;
    void OnPointerUp(Platform::PointerEventData& data) override;
    void OnClick();
    // A floating label at a screen point and a Jules flight from it.
    void Display(
        Platform::Vector3 positionInScreenSpace, const std::string& text, const Platform::Color* textColor = nullptr);
    void OnAutoBotClicked(double value);
    void Refresh(const GameScene* scene);
    void PrepareSlots();
    ClickInfoSlotBehaviour* GetSlot(int i);
    long CurrentSlot() const { return _currentSlot; }
    int Taps() const { return _taps; }
    bool IsAbleToDisplayAutobotClicks() const { return _isAbleToDisplayAutobotClicks; }
    // The last auto-clicker point (for checks of its range).
    Platform::Vector2 LastAutobotPoint() const { return _lastAutobotPoint; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::CanvasGroup* RootGroup() const;
    const std::string& TapText(double amount);

    std::vector<Platform::Ref<ClickInfoSlotBehaviour>> _spawnedSlots;
    Platform::Subscriptions _subscriptions;
    std::string _fallbackText;
    Platform::Vector2 _lastAutobotPoint;
    long _currentSlot = 0;
    double _lastClickTimestamp = -1.0e9;
    int _taps = 0;
    bool _isClicked = false;
    bool _isAbleToDisplayAutobotClicks = false;
};

// Builds the tap area under `canvas` ("TapArea", its labels under "TapArea/Labels"), locking `menus`.
ClickableAreaBehaviour* MakeTapArea(Platform::SceneObject& canvas, Platform::CanvasGroup* menus);
// Builds the flight panels ("Flights/Jules", "Flights/Watts") over the whole canvas.
void MakeFlights(Platform::SceneObject& canvas);

} // namespace Velmora
