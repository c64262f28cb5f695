/*
 * Draws a list of milestones as cards and lets the player claim a reached one with its button. The
 * popup takes the list from its parameter, makes or reuses a card for every position and hands it
 * the milestone; the card keeps a shared pointer and redraws itself from that object. A redraw
 * comes from two sides: the callback of a claim refreshes the one card, while OnGuildRefreshed
 * refreshes the cards now showing. The parent for the cards must be set before the first Setup,
 * because without it no card is made.
 */
#include "client/ui/guild/GuildPartyMilestones.hpp"

#include <utility>

#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/GuildParty.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

// ---- MilestoneSlotBehaviour

void MilestoneSlotBehaviour::Setup(std::shared_ptr<QuorlinLogic::Milestone> milestone)
{
    // Refresh passes _milestone itself; the parameter is taken by value, so moving it back here
    // does not lose the milestone.
    _milestone = std::move(milestone);
    QuorlinLogic::Milestone* shown = _milestone.get();
    SetText(_reqScore, shown ? std::to_string(shown->RequiredScore()) : std::string());
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupBackendReward(shown ? shown->Reward() : nullptr, false, false);
    SetupProgress();
    // A slot without a milestone counts as claimed here, so it is dimmed and takes no input below,
    // but its claimed mark stays off because that switch tests the milestone itself.
    const bool claimed = !shown || shown->IsClaimed();
    if (Platform::Text* label = ButtonLabel(_button))
        label->SetText(!shown        ? std::string()
                : shown->IsClaimed() ? Translate("EVENT_MILESTONE_IS_CLAIMED_BTN")
                                     : Translate("EVENT_MILESTONE_BTN_CLAIM"));
    const bool claimable = shown && shown->GetIsAbleToBeClaimed();
    SetButtonEnabled(_button, claimable);
    if (Platform::Button* button = _button.Get()) {
        Kit::SetButtonKind(*button, claimable ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
        // Setup runs again on the same button at every redraw. Without dropping the old listeners
        // they would pile up, and one tap would call OnClick several times.
        button->RemoveAllListeners();
        Platform::Ref<MilestoneSlotBehaviour> self(this);
        button->AddListener([self] {
            if (MilestoneSlotBehaviour* slot = self.Get())
                slot->OnClick();
        });
    }
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(claimed ? 0.6f : 1.0f);
        group->SetBlocksRaycasts(!claimed);
        group->SetInteractable(!claimed);
    }
    if (Harrowby::SwitchBehaviour* isClaimed = _isClaimed.Get())
        isClaimed->SetValue(shown && shown->IsClaimed(), false);
}

// The bar's share is held between 0 and 1 while the label keeps the raw scores: with a progress of
// 1.5 for a score of 150 out of 100, the bar is full and the label still gets 150 and 100.
void MilestoneSlotBehaviour::SetupProgress()
{
    const QuorlinLogic::Milestone* shown = _milestone.get();
    const float progress = shown ? shown->GetProgress() : 0.0f;
    SetBar(_progress, progress < 0 ? 0.0f : (progress > 1 ? 1.0f : progress));
    SetText(_progressLabel,
        shown ? Translate(
            "ACHIEVEMENT_PROGRESS", {std::to_string(shown->GetCurrentScore()), std::to_string(shown->RequiredScore())})
              : std::string());
}

// The callback holds a Ref instead of the bare pointer, so an answer that comes after the slot is
// gone does nothing. Refresh then redraws whichever milestone the slot holds at that moment.
void MilestoneSlotBehaviour::OnClick()
{
    if (!_milestone)
        return;
    Platform::Ref<MilestoneSlotBehaviour> self(this);
    _milestone->ClaimReward([self] {
        if (MilestoneSlotBehaviour* slot = self.Get())
            slot->Refresh();
    });
}

// ---- MilestonesPopupBehaviour

void MilestonesPopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // Dropping what is left before subscribing keeps one subscription per popup, even if two
    // enables should follow each other. The handler captures the bare this, so OnDisable has to
    // drop it again.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGuildRefreshed, [this] { Refresh(); });
}

void MilestonesPopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

// A parameter of another type gives an empty list. Hiding the old slots first matters when the
// list shrinks: after five milestones a list of three leaves slots 3 and 4 hidden, and Refresh
// passes over them.
void MilestonesPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const Milestones* milestones = parameter.Get<Milestones>();
    _milestones = milestones ? *milestones : Milestones();
    for (auto& [index, slot] : _spawned)
        if (MilestoneSlotBehaviour* shown = slot.Get())
            shown->GetSceneObject()->SetActive(false);
    for (std::size_t i = 0; i < _milestones.size(); ++i)
        if (MilestoneSlotBehaviour* slot = Spawn(static_cast<int>(i))) {
            slot->Setup(_milestones[i]);
            slot->GetSceneObject()->SetActive(true);
        }
}

void MilestonesPopupBehaviour::Refresh()
{
    for (auto& [index, slot] : _spawned)
        if (MilestoneSlotBehaviour* shown = slot.Get(); shown && shown->GetSceneObject()->ActiveSelf())
            shown->Refresh();
}

// Null both for a position that had no slot yet and for one whose slot object is gone; Spawn makes
// a new slot in either case and overwrites the entry.
MilestoneSlotBehaviour* MilestonesPopupBehaviour::SlotAt(int index) const
{
    auto found = _spawned.find(index);
    return found == _spawned.end() ? nullptr : found->second.Get();
}

MilestoneSlotBehaviour* MilestonesPopupBehaviour::Spawn(int index)
{
    if (MilestoneSlotBehaviour* existing = SlotAt(index))
        return existing;
    Platform::RectTransform* parent = _parentForSlots.Get();
    if (!parent)
        return nullptr;
    const std::string name = "Slot[" + std::to_string(index) + "]";
    // Slots are stacked by position without a layout group: with the height of 216, slot 2 starts
    // two heights and two gaps, 432 plus twice RowGap, below the top. The offsets below then give
    // it exactly _slotHeight.
    const float top = (_slotHeight + Theme::RowGap) * static_cast<float>(index);
    Platform::SceneObject* object = Kit::Element(name.c_str(), *parent->GetSceneObject());
    auto* rect = object->GetComponent<Platform::RectTransform>();
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetOffsetMin({0.0f, -top - _slotHeight});
    rect->SetOffsetMax({0.0f, -top});
    Kit::Card(*object);
    auto* slot = object->AddComponent<MilestoneSlotBehaviour>();
    slot->_canvasGroup = object->AddComponent<Platform::CanvasGroup>();

    // The score to reach on the left, the reward and the progress in the middle, the claim right.
    Platform::SceneObject* score = Kit::Anchored("Score", *object, {0.0f, 0.5f}, {24.0f, 0.0f}, {176.0f, 168.0f});
    Kit::Panel(*score, Theme::Panel);
    Kit::LabelStyle number = Kit::Amount;
    number.Color = Theme::Jules;
    number.Wrap = false;
    slot->_reqScore = Kit::Label(*Kit::TopBand("Value", *score, 72.0f, Theme::Step, 24.0f), number);
    Kit::LabelStyle caption = Kit::Caption;
    caption.Wrap = false;
    Kit::KeyLabel(*Kit::BottomBand("Caption", *score, 48.0f, Theme::Step, 24.0f), "GUILD_PARTY_POINTS", caption);
    Platform::SceneObject* reward = Kit::Anchored("Reward", *object, {0.0f, 1.0f}, {224.0f, -16.0f}, {360.0f, 104.0f});
    slot->_reward = BuildRewardRow(*reward, 96.0f, 3);
    slot->_progress = Kit::MakeProgressBar("Progress", *object, {-36.0f, -56.0f}, {360.0f, 48.0f});
    // The label is the bar's own value text, which is why SetupProgress writes it after SetBar and
    // not before.
    slot->_progressLabel = slot->_progress.Value;

    Platform::Button* claim = Kit::TextButton(
        "Claim", *object, {0.0f, 0.0f}, {240.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "CLOSE");
    // The key given to the button is a mere start value. Setup writes the label according to the
    // claim state, so the translator is removed to keep it from putting its own text back.
    if (Platform::Text* label = ButtonLabel(Platform::Ref<Platform::Button>(claim)))
        if (auto* translator = label->GetSceneObject()->GetComponent<Harrowby::TranslatorBehaviour>())
            translator->Destroy();
    PlaceAt(*claim->GetSceneObject(), {1.0f, 0.5f}, {-24.0f, 0.0f});
    slot->_button = claim;
    Platform::SceneObject* mark = Kit::Anchored("Claimed", *object, {1.0f, 1.0f}, {-8.0f, -8.0f}, {56.0f, 56.0f});
    Kit::Picture(*mark, Theme::ButtonSprite, Theme::Positive);
    Kit::LabelStyle check = Kit::Caption;
    check.Bold = true;
    check.Color = Theme::Text;
    Kit::Label(*Kit::Stretched("Mark", *mark), check)->SetText("\xE2\x9C\x93");
    auto* claimed = object->AddComponent<Harrowby::SwitchBehaviour>();
    claimed->TrueObject = mark;
    claimed->SetValue(false, false);
    slot->_isClaimed = claimed;
    _spawned[index] = slot;
    return slot;
}

PopableObject* MakeMilestonesPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("Milestones", parent, "GUILD_PARTY_MILESTONES", {1000.0f, 1400.0f}, false);
    auto* popup = frame.Root->AddComponent<MilestonesPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* slots = Kit::Stretched("Slots", *Kit::ContentArea("Content", frame));
    popup->_parentForSlots = slots->GetComponent<Platform::RectTransform>();
    return popup;
}

// The element type must match Milestones exactly, since Setup reads the parameter as that type and
// would otherwise show an empty popup.
Harrowby::PopupParameter MilestonesPopupExample()
{
    MilestonesPopupBehaviour::Milestones milestones;
    for (const auto& milestone : GameManager::Backend().GuildParty().Milestones())
        milestones.push_back(milestone);
    return Harrowby::PopupParameter(std::move(milestones));
}

} // namespace Velmora
