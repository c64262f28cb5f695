/*
 * Supplies the number, label and icon texts of event screens, a counted hold on the input blocker,
 * and a rewarded-video button. The button polls its cooldown at every update and redraws itself; a
 * click passes through the ads manager to the stored finish action. Video labels join an amount
 * and an inline icon, and both cope with a missing item. The hold pairs the global blocker's
 * starts with its releases through a count of its own.
 */
#include "client/ui/events/CardBoardParts.hpp"

#include <cmath>
#include <cstdio>
#include <utility>

#include "client/services/AdsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

namespace EventGames {

std::string InvariantNumber(double value)
{
    // Whole values below 1e15 go through an integer because %.6g turns to an exponent at a
    // million: 1500000 prints as 1500000, not 1.5e+06, while 2.5 falls through and prints as 2.5.
    // The finite and size checks keep the cast to long long in range.
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

Platform::Text* ScreenWrittenLabel(Platform::Button& button)
{
    Platform::Transform* label = button.GetSceneObject()->GetTransform().Find("Label");
    if (!label)
        return nullptr;
    if (auto* translator = label->GetSceneObject()->GetComponent<Harrowby::TranslatorBehaviour>())
        translator->SetEnabled(false);
    return label->GetSceneObject()->GetComponent<Platform::Text>();
}

bool IsRunningElseAlert(const std::shared_ptr<QuorlinLogic::Event>& event)
{
    if (event && event->IsActive())
        return true;
    if (event)
        QuorlinLogic::AlertManager::ShowUntranslated(event->GetTimerText());
    return false;
}

std::string VideoLabel(const std::shared_ptr<QuorlinLogic::Item>& reward)
{
    return Kit::Tr("EVENT_VIDEO_BUTTON",
        {reward ? InvariantNumber(reward->Amount()) : std::string("0"), ItemInlineIcon(reward.get())});
}

} // namespace EventGames

std::string ItemInlineIcon(const QuorlinLogic::Item* item)
{
    if (!item)
        return {};
    std::string icon = IconStringGetter::GetIcon(item->Icon());
    if (!icon.empty())
        return icon;
    // Our own drawings ("sprite:NAME") cannot stand in a text; every one of them has a text icon.
    const std::optional<ThingPicture> picture = ThingPictures::Find(ThingKind::Item, item->Id());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    if (!picture || picture->Symbol.rfind("sprite:", 0) == 0)
        return {};
    return picture->Symbol;
}

std::string ItemInlineIcon(int templateId)
{
    const std::shared_ptr<QuorlinLogic::Item> item = QuorlinLogic::Item::Create(1, templateId);
    return ItemInlineIcon(item.get());
}

void HeldBlocks::Start()
{
    ++_held;
    QuorlinLogic::InputBlocker::StartBlocking();
}

bool HeldBlocks::Release()
{
    if (_held <= 0)
        return false;
    // The count drops by one per release and never below zero, which lets ReleaseAll loop until
    // this method answers false.
    --_held;
    QuorlinLogic::InputBlocker::StartUnblocking();
    return true;
}

void HeldBlocks::ReleaseAll()
{
    while (Release()) { }
}

void EventVideoButton::Setup(
    std::string label, std::function<void(bool)> finishAction, std::string placement, std::function<int()> cooldown)
{
    _text = std::move(label);
    _finishAction = std::move(finishAction);
    _placement = std::move(placement);
    _cooldown = std::move(cooldown);
    Draw();
}

void EventVideoButton::Update()
{
    Draw();
}

void EventVideoButton::Draw()
{
    // The countdown takes the label's place while seconds are left. A running video disables the
    // button as well but leaves the label alone.
    const int left = SecondsLeft();
    Kit::SetText(_label, left > 0 ? Kit::TimerText(left) : _text);
    if (Platform::Button* button = _button.Get())
        Kit::SetButtonKind(*button, left > 0 || _showing ? Kit::ButtonKind::Disabled : Kit::ButtonKind::Primary);
}

void EventVideoButton::OnClick()
{
    if (_showing || SecondsLeft() > 0 || !_finishAction)
        return;
    AdsManager* ads = GameMaster::AdsManager();
    if (!ads || !ads->IsRewardedVideoReady()) {
        QuorlinLogic::AlertManager::Show("REWARDED_VIDEO_NOT_AVAILABLE");
        return;
    }
    // Set before the video is asked for: a second click is refused, and an answer given from
    // inside the call would not have its reset overwritten.
    _showing = true;
    Draw();
    Platform::Ref<EventVideoButton> self(this);
    // The action is copied, so a later Setup does not change what this video runs. The button is
    // held by a Ref and looked up after the action, which may have closed the screen and destroyed
    // it.
    ads->ShowRewardedVideo(
        [self, action = _finishAction](bool watched) {
            // A video closed early answers false: the logic asks for nothing.
            action(watched);
            if (EventVideoButton* button = self.Get()) {
                button->_showing = false;
                button->Draw();
            }
        },
        _placement);
}

EventVideoButton* MakeEventVideoButton(const char* name, Platform::SceneObject& parent, float x, float y, float width)
{
    Platform::Button* button
        = Kit::WrittenTextButton(name, parent, {x, y}, {width, Theme::ButtonHeight}, Kit::ButtonKind::Primary);
    auto* video = button->GetSceneObject()->AddComponent<EventVideoButton>();
    video->_button = button;
    // The label is written by the button (the reward's amount and icon), not by its key.
    video->_label = EventGames::ScreenWrittenLabel(*button);
    Platform::Ref<EventVideoButton> self(video);
    button->AddListener([self] {
        if (EventVideoButton* v = self.Get())
            v->OnClick();
    });
    return video;
}

} // namespace Velmora
