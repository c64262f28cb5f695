#pragma once
// The spin wheel of a spin event: the ring of reward icons, the spin buttons (one spin for the
// spin price, one for gems when the price is not owned, ten at once), the wheel's animation and
// the video button. The spin logic prices every spin and the server draws the results; the screen
// turns the wheel, stops it on the last result and claims the won items from the last result to
// the first.
//
//   SpinWheel  Wheel (the turning disc: Ring with Slot[0..7]/Icon), Pointer, Buttons (Spin
//              (Label), Gems (Label), X10 (Button (Label))), Video (Label), Exit
//
// Wheel animation: trigger "Start" (turning), integer "Finish" (0 while the result is awaited; 1
// to _numberOfFinishAnimations: the stopping animation to play, whose end calls WheelBehaviour's
// ReciveReward), trigger "Reset" (back to rest after a failed spin).
//
// A paid spin is granted exactly once: its items are claimed when the stopping animation ends, or
// at once when the screen is disabled before that (the back key mid-spin) or when the answer comes
// while the screen is away; a second answer to one spin is ignored. A spin not yet sent when the
// screen is disabled is dropped unsent (nothing was paid). Disabling releases the spin's blocker.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/events/CardBoardParts.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Animator;
class Button;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class SpinEvent;
}

namespace Velmora {

class ItemIcon;

// On the animated wheel: the stopping animations call ReciveReward at their end.
class WheelBehaviour : public Platform::Component {
public:
    std::function<void()> OnReciveReward;
    void ReciveReward()
    {
        if (OnReciveReward)
            OnReciveReward();
    }
};

struct WheelSlot {
    Platform::Ref<Velmora::ItemIcon> ItemIcon;
    int Index = 0;
    // Degrees about the view axis that bring this position under the pointer.
    float AngularPosition = 0.0f;
};

class SpinEventContent : public EventPopupComponent {
public:
    static constexpr const char* TRIGGER_START = "Start";
    static constexpr const char* TRIGGER_RESET = "Reset";
    static constexpr const char* FINISH = "Finish";
    static constexpr double REQUEST_DELAY = 0.8;

    // Template settings.
    Platform::Ref<Platform::Button> _spinButtonForCollectable;
    Platform::Ref<Platform::Text> _spinButtonForCollectableLabel;
    Platform::Ref<Platform::Button> _spinButtonForGems;
    Platform::Ref<Platform::Text> _spinButtonForGemsLabel;
    Platform::Ref<Platform::Button> _spinButtonX10;
    Platform::Ref<Platform::Text> _spinButtonX10Label;
    Platform::Ref<Platform::SceneObject> _spinButtonX10Holder;
    std::vector<WheelSlot> _wheelSlots;
    Platform::Ref<Platform::Animator> _wheelAnimation;
    Platform::Ref<Platform::RectTransform> _iconsRect;
    Platform::Ref<WheelBehaviour> _wheel;
    Platform::Ref<EventVideoButton> _videoButton;
    std::string _videoAnalyticsTag = "event_spin";
    int _numberOfFinishAnimations = 3;
    // The distance of the positions from the wheel's centre.
    float _ringRadius = 290.0f;
    // Picks the stopping animation among 1 to the count (uniform; replaceable in tests).
    std::function<int(int count)> PickFinish;

    std::shared_ptr<QuorlinLogic::SpinEvent> SpinEventLogic() const;

    void Setup(int eventId) override;
    void LoadItems();
    void Refresh() { SetupButton(); }
    void SetupButton();
    void OnClickSpin();
    void OnClickSpinx10();
    void OnClickExit();
    void StartSpin(bool isForGems, bool is10X);
    void OnResponseFinished(bool isResponseRecived, std::optional<std::vector<int>> responseIndexes);
    void ReciveItemAction();
    float GetItemIndexRotationPosition(int responseIndex) const;

    bool IsBlocked() const { return _isBlocked; }
    bool IsRequestPending() const { return _pendingSend.has_value(); }
    bool IsAwaitingAnswer() const { return _awaiting; }
    const std::vector<int>& ResponseIndexes() const { return _responseIndex; }
    int HeldBlockCount() const { return HeldInputBlocks(); }
    const std::vector<std::string>& FiredTriggers() const { return _fired; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct PendingSend {
        bool IsForGems = false;
        bool Is10X = false;
        double SecondsLeft = REQUEST_DELAY;
    };
    void SendRequest(PendingSend send);
    void Trigger(const char* name);
    void ClaimResults();
    void PlaceIcons();

    bool _isBlocked = false;
    // The ring's angle at rest: the last result's position.
    float _ringAngle = 0.0f;
    std::vector<int> _responseIndex;
    std::optional<PendingSend> _pendingSend;
    bool _awaiting = false;
    int _spin = 0; // the spin whose answer is awaited
    Platform::Subscriptions _subscriptions;
    std::vector<std::string> _fired;
};

// The wheel's spin angle (degrees) added to the ring's rest angle while it turns; the stopping
// animations end on a whole number of turns, so the ring comes to rest at the last result's angle.
class WheelSpinAngle : public Platform::Component {
public:
    float Angle = 0.0f;
};

// Builds the spin wheel content (eight positions) on the root (its rectangle over the whole
// of its parent): the component and its children.
SpinEventContent* BuildSpinWheelContent(Platform::SceneObject& root);
// The event screen's content builder: the same over the whole of the content parent.
void BuildSpinWheelEventContent(Platform::SceneObject& root);
// The same on a new child of the parent, asleep until set up.
SpinEventContent* MakeSpinWheelContent(Platform::SceneObject& parent);

} // namespace Velmora
