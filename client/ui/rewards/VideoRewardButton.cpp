/*
 * Runs a button that pays out its caller's reward, either at once for a ticket or later when a
 * rewarded video answers. Setup hands over the label, callback, placement and cooldown source,
 * then Update polls ticket, video and cooldown state every frame, so nothing has to notify the
 * button of a change. OnClick decides which path a press takes, and _waitingForVideo links it to
 * RefreshButton while a video is out. MakeVideoRewardButton builds the objects but leaves the
 * callback empty, so Setup must follow before a press can grant anything.
 */
#include "client/ui/rewards/VideoRewardButton.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "client/ui/economy/BigBangPanel.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Item.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

void VideoRewardButtonBehaviour::Setup(const std::string& buttonText, std::function<void(bool)> onVideoFinished,
    const std::string& videoPlacement, GetCooldown getCooldown)
{
    _buttonText = buttonText;
    _onVideoFinished = std::move(onVideoFinished);
    _videoRewardPlacement = videoPlacement;
    _getCooldown = std::move(getCooldown);
    // No ordinary cooldown equals INT_MAX, so the RefreshCooldown below sees a change and writes
    // the text and switch even when the cooldown is 0 or the same as before.
    _lastSec = INT_MAX;
    RefreshButton();
    RefreshCooldown();
}

void VideoRewardButtonBehaviour::Update()
{
    RefreshButton();
    RefreshCooldown();
}

int VideoRewardButtonBehaviour::CooldownSeconds() const
{
    return _getCooldown ? _getCooldown() : 0;
}

void VideoRewardButtonBehaviour::RefreshButton()
{
    const bool ticket = BigBangPanel::HoldsVideoTicket();
    // The cooldown is left out on purpose of this test: a button that is only cooling down stays
    // pressable, so that OnClick can show the time left.
    const bool pressable = !_waitingForVideo && (ticket || QuorlinLogic::RewardedVideo::IsRewardedVideoReady());
    // The kind is set only when it differs from the button's present state, because this runs
    // every frame.
    if (_button.IsInteractable() != pressable)
        _button.SetKind(pressable ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
    Kit::SetText(
        _button.Label, IconStringGetter::GetIcon(ticket ? TextIcon::VideoTicket : TextIcon::Video) + " " + _buttonText);
}

void VideoRewardButtonBehaviour::RefreshCooldown()
{
    const int seconds = CooldownSeconds();
    if (seconds == _lastSec)
        return;
    _lastSec = seconds;
    Kit::SetText(_cooldownTxt,
        Harrowby::LanguageDictionary::Get("NEXT_AD_COOLDOWN", {Harrowby::StringFormatter::TimeWithSymbols(seconds)}));
    if (Harrowby::SwitchBehaviour* cooldown = _isCooldownActive.Get())
        cooldown->SetValue(seconds > 0, true);
}

void VideoRewardButtonBehaviour::OnClick()
{
    // Checked before anything else, so a ticket is never spent when there is no callback to grant
    // the reward.
    if (!_onVideoFinished) {
        QuorlinLogic::LogicLog::Error("_onVideoFinished is null");
        return;
    }
    if (const int seconds = CooldownSeconds(); seconds > 0) {
        QuorlinLogic::AlertManager::Show("NEXT_AD_COOLDOWN", {Harrowby::StringFormatter::TimeWithSymbols(seconds)});
        return;
    }
    // One video at a time: a second press while it plays would start a second grant.
    if (_waitingForVideo)
        return;
    if (BigBangPanel::HoldsVideoTicket()) {
        // Spent before the grant, and only on this path.
        BigBangPanel::VideoTicket()->Spend(1.0);
        // The callback runs from a local copy, since it may call Setup or destroy this button, and
        // either would replace or free _onVideoFinished while it is still running.
        std::function<void(bool)> result = _onVideoFinished;
        result(true);
        return;
    }
    // Set before the video is requested because the answer can arrive inside that call. Set
    // afterwards, it would overwrite the reset and leave the button disabled.
    _waitingForVideo = true;
    RefreshButton();
    // The caller hears the first answer only, and hears it even when the button is gone by then:
    // a watched video is never lost.
    auto answered = std::make_shared<bool>(false);
    // The lambda holds a Ref to the button but its own copy of the callback, so the answer does
    // not depend on the button's lifetime. The flag is shared through a pointer because copies of
    // the lambda must all see the same first answer.
    QuorlinLogic::RewardedVideo::ShowRewardedVideo(
        [self = Platform::Ref<VideoRewardButtonBehaviour>(this), result = _onVideoFinished, answered](bool watched) {
            if (*answered)
                return;
            *answered = true;
            if (VideoRewardButtonBehaviour* button = self.Get()) {
                // The button is released before the callback runs, so a callback that inspects or
                // sets up the button again finds it no longer waiting.
                button->_waitingForVideo = false;
                button->RefreshButton();
            }
            result(watched);
        },
        _videoRewardPlacement);
}

VideoRewardButtonBehaviour* MakeVideoRewardButton(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, Platform::Vector2 size)
{
    // The root is 48 taller than the button, and the button is raised by half of that to keep its
    // top edge on the root's. With a size of 520 by 120 the root is 168 tall, the button spans -36
    // to 84 around its centre, and the 44 high cooldown line fits in the 48 below.
    Platform::SceneObject* root = Kit::Centred(name, parent, offset, {size.X, size.Y + 48.0f});
    auto* behaviour = root->AddComponent<VideoRewardButtonBehaviour>();
    behaviour->_button = ScreenButton::Make("Button", *root, {0.0f, 24.0f}, size);
    Platform::Ref<VideoRewardButtonBehaviour> self = behaviour;
    behaviour->_button.Button.Get()->OnClick().Add(nullptr, [self] {
        if (VideoRewardButtonBehaviour* b = self.Get())
            b->OnClick();
    });
    Platform::SceneObject* cooldown = Kit::Anchored("Cooldown", *root, {0.5f, 0.0f}, {0.0f, 0.0f}, {size.X, 44.0f});
    Kit::LabelStyle style = Kit::Caption;
    style.Color = Theme::Negative;
    behaviour->_cooldownTxt = Kit::Label(*cooldown, style);
    auto* cooldownSwitch = root->AddComponent<Harrowby::SwitchBehaviour>();
    cooldownSwitch->TrueObject = cooldown;
    cooldownSwitch->TrueObjectCanvasGroup = cooldown->AddComponent<Platform::CanvasGroup>();
    behaviour->_isCooldownActive = cooldownSwitch;
    return behaviour;
}

} // namespace Velmora

namespace Velmora::VideoRewardButtonSample {
namespace {

Platform::Ref<Platform::SceneObject> g_sheet;

} // namespace

Platform::SceneObject* Show(int cooldownSeconds)
{
    Hide();
    Platform::SceneObject* sheet = Kit::RootCanvas("VideoButtonSample", 600);
    if (!sheet)
        return nullptr;
    Platform::SceneObject* window = Kit::Centred("Sample", *sheet, {0.0f, 0.0f}, {840.0f, 420.0f});
    Kit::Panel(*window);
    Kit::KeyLabel(*Kit::TopBand("Title", *window, 96.0f, Theme::PanelPadding, Theme::PanelPadding), "BUTTON_WATCH_AD",
        Kit::Heading);
    VideoRewardButtonBehaviour* button = MakeVideoRewardButton("Video", *window, {0.0f, -40.0f}, {520.0f, 120.0f});
    // The end is kept as a fixed time and the remainder is worked out on each call. Rounding up
    // shows 30 while 29.6 seconds remain and reaches 0 only at the end; max keeps later calls from
    // going negative.
    const double end = QuorlinLogic::Timer::Timestamp() + cooldownSeconds;
    button->Setup(
        Harrowby::LanguageDictionary::Get("BUTTON_CLAIM"), [](bool) {}, "gallery_sample",
        [end] { return std::max(0, static_cast<int>(std::ceil(end - QuorlinLogic::Timer::Timestamp()))); });
    g_sheet = sheet;
    return sheet;
}

void Hide()
{
    // The Ref yields null when no sheet is shown or the last one was already destroyed, so Hide
    // can be called at any time, as Show does first.
    if (Platform::SceneObject* sheet = g_sheet.Get())
        sheet->Destroy();
    g_sheet = nullptr;
}

} // namespace Velmora::VideoRewardButtonSample
