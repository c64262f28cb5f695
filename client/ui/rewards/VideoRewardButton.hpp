#pragma once
// The shared button that grants its caller's reward for one video ticket, or else after a rewarded
// video, with an optional cooldown (the card board, the spin wheel and the mini-game score use it).
//
// A press while the cooldown runs shows "NEXT_AD_COOLDOWN" with the time left (even with a ticket
// owned). With a ticket owned, one ticket is spent and the caller hears true at once; no video is
// shown. Otherwise the rewarded video of the caller's placement is shown and its answer is passed
// on unchanged (false at once when none is ready). The caller hears each press's answer exactly
// once, even when the video service answers twice or the button is gone by then; a press while a
// video of this button still plays is ignored, so one video never grants twice.
//
// Every frame the button shows whether it can be pressed (a ticket owned or a video ready) with
// the ticket's or the video's icon in front of the caller's label, and the cooldown text is
// rewritten only when its whole-second value changes.
//
//   Name                        Button (Label), Cooldown (Text)
#include <climits>
#include <functional>
#include <string>

#include "client/ui/economy/ScreenButton.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Platform {
class SceneObject;
class Text;
} // namespace Platform

namespace Velmora {

class VideoRewardButtonBehaviour : public Platform::Component {
public:
    // Whole seconds of cooldown left; 0 or less means none.
    using GetCooldown = std::function<int()>;

    // Template settings.
    Platform::Ref<Harrowby::SwitchBehaviour> _isCooldownActive;
    Platform::Ref<Platform::Text> _cooldownTxt;
    ScreenButton _button;

    // Stores the caller's label (already translated), result callback, placement and cooldown and
    // refreshes the button and the cooldown at once.
    void Setup(const std::string& buttonText, std::function<void(bool)> onVideoFinished,
        const std::string& videoPlacement, GetCooldown getCooldown = {});
    // The button's press.
    void OnClick();

    void RefreshButton();
    void RefreshCooldown();
    // A video started by this button has not answered yet.
    bool IsWaitingForVideo() const { return _waitingForVideo; }
    const std::string& Placement() const { return _videoRewardPlacement; }

protected:
    void Update() override;

private:
    int CooldownSeconds() const;

    std::string _videoRewardPlacement;
    std::string _buttonText;
    std::function<void(bool)> _onVideoFinished;
    GetCooldown _getCooldown;
    int _lastSec = INT_MAX;
    bool _waitingForVideo = false;
};

// The button under `parent` at an offset (a kit button with the cooldown line under it).
VideoRewardButtonBehaviour* MakeVideoRewardButton(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, Platform::Vector2 size);

} // namespace Velmora

namespace Velmora::VideoRewardButtonSample {

// A sheet over every screen with one video reward button on it ("Sample/Video"), its cooldown that
// many seconds from now: the picture to look at until a screen of the game holds the button (the
// window's `video-button` command). Shown again, it replaces the one shown.
Platform::SceneObject* Show(int cooldownSeconds);
void Hide();

} // namespace Velmora::VideoRewardButtonSample
