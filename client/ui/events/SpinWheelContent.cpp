/*
 * Runs a spin wheel from the tap to the claimed reward and builds its screen. A tap checks the
 * price, StartSpin sets the wheel turning and queues a request, and Update sends it after a delay.
 * The answer goes to OnResponseFinished, which picks a stopping animation whose end leads to
 * ReciveItemAction, where the results are claimed. _isBlocked keeps a second spin out meanwhile,
 * and _responseIndex holds results received but not yet claimed. On closing, OnDisable settles an
 * unsent request or unclaimed results, while an answer still on its way is claimed when it
 * arrives.
 */
#include "client/ui/events/SpinWheelContent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <utility>

#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

// Null when the event is not found. Callbacks that may outlive the wheel look the event up again
// by id through this instead of holding a pointer to the component.
std::shared_ptr<QuorlinLogic::SpinEvent> SpinOf(int eventId)
{
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(eventId, true);
    return event ? event->Spin() : nullptr;
}

// Claims a spin's results from the last to the first.
void ClaimFromLast(QuorlinLogic::SpinEvent& spin, const std::vector<int>& indexes)
{
    // The wheel stops on the last index, so the reverse order claims the item under the pointer
    // first: results {3, 0, 5} are claimed as 5, 0, 3.
    for (auto index = indexes.rbegin(); index != indexes.rend(); ++index)
        spin.ReciveRandomizedItem(*index);
}

int UniformFinish(int count)
{
    // The generator is static, so it is seeded once and later picks continue one sequence.
    static std::mt19937 random{std::random_device{}()};
    // The distribution requires its lower bound not to exceed its upper one, so a count of 0 or
    // less is raised to 1 and yields 1.
    return std::uniform_int_distribution<int>(1, std::max(1, count))(random);
}

bool IsActive(const Platform::Ref<Platform::Button>& button)
{
    // A missing button counts as inactive. A button under a hidden parent does too, which matters
    // for the x10 button, as SetupButton hides its holder and not the button itself.
    const Platform::Button* b = button.Get();
    return b && b->GetSceneObject()->ActiveInHierarchy();
}

} // namespace

// Looked up afresh at each call, so callers must be ready for null even if an earlier call found
// the event.
std::shared_ptr<QuorlinLogic::SpinEvent> SpinEventContent::SpinEventLogic() const
{
    return SpinOf(EventId);
}

void SpinEventContent::OnEnable()
{
    // Dropping earlier subscriptions first keeps a repeated enable from running Refresh twice per
    // event.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.AddIgnoringArguments(events.OnEventsProgressesRefreshed, [this] { Refresh(); });
    _subscriptions.AddIgnoringArguments(events.OnUserRefreshed, [this] { Refresh(); });
}

// A request already sent is left alone here: _awaiting stays set, and the late answer reaches
// OnResponseFinished, which claims without animation while the screen is away.
void SpinEventContent::OnDisable()
{
    _subscriptions.Reset();
    if (_pendingSend) {
        // Not sent yet: nothing was paid, so the spin is simply dropped.
        Platform::LogSink::Write(Platform::LogLevel::Info, "The spin was dropped unsent as the wheel closed");
        _pendingSend.reset();
    }
    // Cleared so that a stopping clip can no longer lead to ReciveItemAction on a closed wheel.
    if (WheelBehaviour* wheel = _wheel.Get())
        wheel->OnReciveReward = nullptr;
    // The stopping animation will not end now: the won items are claimed at once.
    ClaimResults();
    _isBlocked = false;
    if (Platform::Animator* animator = _wheelAnimation.Get()) {
        // FINISH must return to 0, or the next turning clip would match the old number and stop
        // before its own answer came.
        animator->SetInteger(FINISH, 0);
        animator->Play("Rest");
    }
    // The base gives back the input block taken in StartSpin, since neither the animation's end
    // nor the failure path may run after this.
    EventPopupComponent::OnDisable();
}

void SpinEventContent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    _isBlocked = false;
    LoadItems();
}

void SpinEventContent::LoadItems()
{
    std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic();
    // An empty list for a missing event, so that it takes the same path as an event without
    // rewards.
    static const std::vector<std::shared_ptr<QuorlinLogic::Item>> none;
    const std::vector<std::shared_ptr<QuorlinLogic::Item>>& rewards = logic ? logic->Rewards() : none;
    if (rewards.empty()) {
        QuorlinLogic::AlertManager::Show("EVENT_PROBLEM_OCCURED_SCREEN");
        // A wheel with nothing to show leaves the screen by itself, but not in the middle of a
        // spin.
        if (!_isBlocked && OnExitAction)
            OnExitAction();
        return;
    }
    for (std::size_t i = 0; i < _wheelSlots.size(); ++i) {
        if (i >= rewards.size())
            return;
        if (!rewards[i]) {
            Platform::LogSink::Write(Platform::LogLevel::Error, "Item doesnot exist, please check items config");
            return;
        }
        // Rewards and slots are paired by position. The builder gives slot i the Index i, so a
        // result of 3 turns the wheel to the slot that shows rewards[3].
        if (ItemIcon* icon = _wheelSlots[i].ItemIcon.Get())
            icon->SetItem(rewards[i]);
    }
    SetupButton();
}

// Shows one of two spin buttons that share the same place. The item button is chosen when the
// player can pay with the item or when gems are not accepted; the gems button appears when the
// item falls short and gems are accepted. The x10 button can appear only beside the item button,
// and only when the tenfold price is covered.
void SpinEventContent::SetupButton()
{
    std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic();
    if (!logic)
        return;
    if (EventVideoButton* video = _videoButton.Get()) {
        // The id is copied so that the video callbacks below capture no pointer to this component
        // and still work after it is gone.
        const int eventId = EventId;
        video->Setup(
            EventGames::VideoLabel(logic->VideoReward()),
            [eventId](bool watched) {
                if (std::shared_ptr<QuorlinLogic::SpinEvent> spin = SpinOf(eventId))
                    spin->GetVideoReward(watched);
            },
            _videoAnalyticsTag,
            [eventId] {
                std::shared_ptr<QuorlinLogic::SpinEvent> spin = SpinOf(eventId);
                return spin ? spin->GetVideoCooldown() : 0;
            });
    }
    std::shared_ptr<QuorlinLogic::ServerItem> price = logic->TryPrice();
    // The checks made for display pass false; the click handlers pass whether the button in
    // question is visible.
    const bool owned = price && price->IsEnough(false);
    const std::string priceIcon = price ? ItemInlineIcon(price->GetItem().get()) : std::string();
    Platform::Button* forCollectable = _spinButtonForCollectable.Get();
    Platform::Button* forGems = _spinButtonForGems.Get();
    if (owned || !logic->IsAvaiableForGems(false)) {
        if (forGems)
            forGems->GetSceneObject()->SetActive(false);
        if (forCollectable)
            Kit::ShowObject(Platform::Ref<Platform::SceneObject>(forCollectable->GetSceneObject()), true);
        Kit::SetText(_spinButtonForCollectableLabel,
            Kit::Tr("SPIN_WHEEL_BUTTON",
                {price ? EventGames::InvariantNumber(price->Amount()) : std::string("0"), priceIcon}));
        // The x10 label reuses the icon of the single price; only the amount comes from the
        // tenfold price.
        std::shared_ptr<QuorlinLogic::ServerItem> price10 = logic->TryPriceX10();
        Kit::ShowObject(_spinButtonX10Holder, price10 && price10->IsEnough(false));
        Kit::SetText(_spinButtonX10Label,
            Kit::Tr("SPIN_WHEEL_X10_BUTTON",
                {price10 ? EventGames::InvariantNumber(price10->Amount()) : std::string("0"), priceIcon}));
        return;
    }
    if (forCollectable)
        forCollectable->GetSceneObject()->SetActive(false);
    if (forGems)
        Kit::ShowObject(Platform::Ref<Platform::SceneObject>(forGems->GetSceneObject()), true);
    Kit::SetText(_spinButtonForGemsLabel,
        Kit::Tr("SPIN_WHEEL_GEMS_BUTTON",
            {EventGames::InvariantNumber(logic->CurrentGemsPrice()),
                IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Premium)}));
    Kit::ShowObject(_spinButtonX10Holder, false);
}

// Both the item and the gems button lead here, and the payment is decided anew at the tap. The
// item price is tried first, so a tap on the gems button still pays with the item if the player
// has come to own enough since the last refresh.
void SpinEventContent::OnClickSpin()
{
    if (!EventGames::IsRunningElseAlert(Event()))
        return;
    std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic();
    // One spin at a time: a tap while one runs pays nothing more.
    if (!logic || _isBlocked)
        return;
    std::shared_ptr<QuorlinLogic::ServerItem> price = logic->TryPrice();
    if (price && price->IsEnough(IsActive(_spinButtonForCollectable)))
        StartSpin(false, false);
    else if (logic->CanBeSpinnedForGems(IsActive(_spinButtonForGems)))
        StartSpin(true, false);
}

void SpinEventContent::OnClickSpinx10()
{
    if (!EventGames::IsRunningElseAlert(Event()))
        return;
    std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic();
    if (!logic || _isBlocked)
        return;
    // There is no gems fallback for ten spins: without enough of the item nothing starts.
    std::shared_ptr<QuorlinLogic::ServerItem> price = logic->TryPriceX10();
    if (price && price->IsEnough(IsActive(_spinButtonX10)))
        StartSpin(false, true);
}

void SpinEventContent::OnClickExit()
{
    // The exit button does nothing during a spin. Closing by another way is handled by OnDisable.
    if (_isBlocked)
        return;
    if (OnExitAction)
        OnExitAction();
}

// Only starts the animation and queues the request; nothing is paid until Update sends it. The
// input block taken here is given back by ReciveItemAction, by the failure path of
// OnResponseFinished, or by the base's OnDisable.
void SpinEventContent::StartSpin(bool isForGems, bool is10X)
{
    // Results of an earlier spin still on the wheel are claimed before they could be replaced.
    ClaimResults();
    HoldInputBlock();
    // Reset before turning starts, because the transitions out of the turning clip compare this
    // number.
    if (Platform::Animator* animator = _wheelAnimation.Get())
        animator->SetInteger(FINISH, 0);
    Trigger(TRIGGER_START);
    _isBlocked = true;
    SetupButton();
    _pendingSend = PendingSend{isForGems, is10X, REQUEST_DELAY};
}

void SpinEventContent::Update()
{
    if (!_pendingSend)
        return;
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    // Without a frame host no time passes, and the request stays queued.
    _pendingSend->SecondsLeft -= host ? host->DeltaTime() : 0.0;
    if (_pendingSend->SecondsLeft > 0.0)
        return;
    // Copied and cleared before sending, so the request goes out once and OnDisable no longer
    // takes it for an unsent spin.
    const PendingSend send = *_pendingSend;
    _pendingSend.reset();
    SendRequest(send);
}

void SpinEventContent::SendRequest(PendingSend send)
{
    std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic();
    if (!logic) {
        // An event that vanished during the delay ends like a failed answer, which unblocks the
        // wheel and the input.
        OnResponseFinished(false, std::nullopt);
        return;
    }
    // The number ties an answer to its request. If spin 4 is still unanswered when the wheel is
    // closed, reopened and sends spin 5, the answer to 4 no longer matches _spin and is claimed
    // directly, while 5 keeps its animation.
    const int spin = ++_spin;
    // Set before the call, so an answer delivered before SpinWheel returns is accepted too.
    _awaiting = true;
    Platform::Ref<SpinEventContent> self(this);
    // Shared, because copies of the callback must all see the same flag.
    auto answered = std::make_shared<bool>(false);
    const int eventId = EventId;
    logic->SpinWheel(
        [self, spin, answered, eventId](bool ok, std::optional<std::vector<int>> indexes) {
            if (*answered)
                return; // one spin, one grant: a second answer is ignored
            *answered = true;
            SpinEventContent* content = self.Get();
            if (content && content->_awaiting && content->_spin == spin) {
                content->OnResponseFinished(ok, std::move(indexes));
                return;
            }
            // The wheel that asked is gone or moved on: the paid results are claimed here.
            if (ok && indexes)
                if (std::shared_ptr<QuorlinLogic::SpinEvent> wheel = SpinOf(eventId))
                    ClaimFromLast(*wheel, *indexes);
        },
        send.IsForGems, send.Is10X);
}

// Ends a request in one of three ways: claim at once when the screen is away, reset with an alert
// on failure, or start the stopping animation on success. Only the last leaves the results in
// _responseIndex, to be claimed by ReciveItemAction or ClaimResults.
void SpinEventContent::OnResponseFinished(bool isResponseRecived, std::optional<std::vector<int>> responseIndexes)
{
    _awaiting = false;
    if (WheelBehaviour* wheel = _wheel.Get())
        wheel->OnReciveReward = nullptr;
    // An empty list counts as failure, since the code below reads the last element.
    const bool ok = isResponseRecived && responseIndexes && !responseIndexes->empty();
    if (!IsActiveAndEnabled()) {
        // The screen is away: no animation will end, so the paid results are claimed now.
        _isBlocked = false;
        if (ok)
            if (std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic())
                ClaimFromLast(*logic, *responseIndexes);
        return;
    }
    if (!ok) {
        _isBlocked = false;
        SetupButton();
        Trigger(TRIGGER_RESET);
        QuorlinLogic::AlertManager::Show("EVENT_PROBLEM_OCCURED_SCREEN");
        ReleaseInputBlock();
        return;
    }
    ClaimResults();
    // Set again because closing and reopening the wheel while the answer was on its way clears the
    // flag.
    _isBlocked = true;
    SetupButton();
    // PickFinish, when set, replaces the random choice. The number must match one of the clips
    // Stop1 to Stop3; with any other no transition fires and the wheel keeps turning.
    const int finish = (PickFinish ? PickFinish : UniformFinish)(_numberOfFinishAnimations);
    _responseIndex = std::move(*responseIndexes);
    // Ten spins still stop once, at the last result: {2, 5, 7} turns the ring to slot 7, at 315
    // degrees.
    _ringAngle = GetItemIndexRotationPosition(_responseIndex.back());
    if (Platform::RectTransform* ring = _iconsRect.Get())
        ring->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, _ringAngle});
    if (Platform::Animator* animator = _wheelAnimation.Get())
        animator->SetInteger(FINISH, finish);
    Platform::Ref<SpinEventContent> self(this);
    if (WheelBehaviour* wheel = _wheel.Get())
        wheel->OnReciveReward = [self] {
            if (SpinEventContent* content = self.Get())
                content->ReciveItemAction();
        };
}

void SpinEventContent::ReciveItemAction()
{
    if (WheelBehaviour* wheel = _wheel.Get())
        wheel->OnReciveReward = nullptr;
    // Back to 0 so that the next spin keeps turning until its own answer arrives.
    if (Platform::Animator* animator = _wheelAnimation.Get())
        animator->SetInteger(FINISH, 0);
    ReleaseInputBlock();
    _isBlocked = false;
    ClaimResults();
    // Comes after the claim, since a won item could itself help pay for the next spin.
    SetupButton();
}

// Does nothing when no results are waiting, so it can be called before a new spin, on closing and
// at the animation's end without claiming twice.
void SpinEventContent::ClaimResults()
{
    if (_responseIndex.empty())
        return;
    // The results are taken out of the member before the first claim, so a call that comes back
    // here while claiming finds nothing left.
    const std::vector<int> indexes = std::move(_responseIndex);
    _responseIndex.clear();
    if (std::shared_ptr<QuorlinLogic::SpinEvent> logic = SpinEventLogic())
        ClaimFromLast(*logic, indexes);
    else
        Platform::LogSink::Write(Platform::LogLevel::Error, "The spin's results found no wheel to claim them from");
}

float SpinEventContent::GetItemIndexRotationPosition(int responseIndex) const
{
    // Matches on Index, not on the place in the list. An unknown index falls back to the first
    // slot's angle, and a wheel without slots gives 0.
    for (const WheelSlot& slot : _wheelSlots)
        if (slot.Index == responseIndex)
            return slot.AngularPosition;
    Platform::LogSink::Write(Platform::LogLevel::Warning, "Item Angle has not been found");
    return _wheelSlots.empty() ? 0.0f : _wheelSlots.front().AngularPosition;
}

void SpinEventContent::Trigger(const char* name)
{
    // The name is recorded even when there is no animator to play it.
    _fired.emplace_back(name);
    Platform::Animator* animator = _wheelAnimation.Get();
    if (!animator)
        return;
    // As a string, the comparisons below compare the text and not the pointer.
    const std::string trigger = name;
    if (trigger == TRIGGER_START && animator->CurrentClip() != "Turning")
        animator->Play("Turning");
    else if (trigger == TRIGGER_RESET)
        animator->Play("Rest");
}

void SpinEventContent::LateUpdate()
{
    PlaceIcons();
}

// The ring alone turns: its object stands at the result's angle plus the animation's spin angle.
// Each position sits on the ring at its own angle (a turn of the ring by a position's angle
// brings it to the top, under the pointer) and is turned back by the ring's angle, so its icon
// stands upright wherever the ring stops.
void SpinEventContent::PlaceIcons()
{
    Platform::RectTransform* ring = _iconsRect.Get();
    if (!ring)
        return;
    // The result's angle alone holds when there is no animator or spin angle. The stopping clips
    // end on whole turns, so this is also where the ring comes to rest.
    float angle = _ringAngle;
    if (WheelSpinAngle* spin = _wheelAnimation.Get() ? _wheelAnimation.Get()->GetComponent<WheelSpinAngle>() : nullptr)
        angle += spin->Angle;
    angle = std::fmod(angle, 360.0f);
    ring->GetTransform()->SetLocalEulerAngles({0.0f, 0.0f, angle});
    const float radius = _ringRadius;
    for (const WheelSlot& slot : _wheelSlots) {
        ItemIcon* icon = slot.ItemIcon.Get();
        Platform::Transform* holder = icon ? icon->GetTransform()->Parent() : nullptr;
        auto* rect = holder ? holder->GetSceneObject()->GetComponent<Platform::RectTransform>() : nullptr;
        if (!rect)
            continue;
        // Angles run clockwise from the top, hence sine for x and cosine for y. A slot at 90
        // degrees sits at (radius, 0), on the right, and turning the ring by +90 brings it to (0,
        // radius), under the pointer.
        const float radians = slot.AngularPosition * 3.14159265f / 180.0f;
        rect->SetAnchoredPosition({radius * std::sin(radians), radius * std::cos(radians)});
        // The holder is a child of the ring, so the opposite angle cancels the ring's turn.
        holder->SetLocalEulerAngles({0.0f, 0.0f, -angle});
    }
}

// ---- The builder

namespace {

constexpr int SLOTS = 8;
constexpr float WHEEL_SIDE = 760.0f;
constexpr float SLOT_SIDE = 180.0f;

// The wheel's clips: at rest, turning (a turn each half second), and three stopping animations of
// different lengths and turns that end on a whole number of turns and then call ReciveReward.
void BuildWheelAnimation(SpinEventContent& content, Platform::SceneObject& disc, WheelBehaviour& wheel)
{
    auto* animator = disc.AddComponent<Platform::Animator>();
    auto* spin = disc.AddComponent<WheelSpinAngle>();
    // The clips capture these references and check them at each use, as the components could go
    // before a clip runs.
    Platform::Ref<WheelSpinAngle> spinRef(spin);
    Platform::Ref<WheelBehaviour> wheelRef(&wheel);
    const auto set = [spinRef](float angle) {
        if (WheelSpinAngle* s = spinRef.Get())
            s->Angle = angle;
    };
    animator->AddClip({"Rest", 1.0f, true, [set](float) { set(0.0f); }, {}, ""});
    // At the end of its 0.5 seconds the angle is -360, a full turn, so the loop restarts without a
    // visible jump.
    animator->AddClip({"Turning", 0.5f, true, [set](float t) { set(-720.0f * t); }, {}, ""});
    for (int n = 1; n <= 3; ++n) {
        // Clip 1 lasts 1.6 seconds with 2 turns, clip 2 lasts 2.0 with 3, and clip 3 lasts 2.4
        // with 4.
        const float length = 1.2f + 0.4f * static_cast<float>(n);
        const float turns = static_cast<float>(n + 1);
        const std::string name = "Stop" + std::to_string(n);
        animator->AddClip({name, length, false,
            [set, length, turns](float t) {
                const float u = std::min(1.0f, t / length);
                // Starts fast and slows to a stop: halfway through the time, 1 - 0.5 cubed = 0.875
                // of the turns are done. At the end the value is exactly 1, which gives the whole
                // number of turns.
                const float eased = 1.0f - (1.0f - u) * (1.0f - u) * (1.0f - u);
                set(-360.0f * turns * eased);
            },
            {{length,
                [wheelRef] {
                    if (WheelBehaviour* w = wheelRef.Get())
                        w->ReciveReward();
                }}},
            "Rest"});
        // While FINISH is 0 no condition holds and the wheel turns on, however long the answer
        // takes. Setting it to 2 lets only the move to Stop2 through.
        animator->AddTransition({"Turning", name, "",
            [n](const Platform::Animator& a) { return a.GetInteger(SpinEventContent::FINISH) == n; }, false});
    }
    animator->DefaultClip = "Rest";
    content._wheelAnimation = animator;
}

// The listener holds a checked reference, so a click after the content is gone does nothing.
template <class Action> void OnClick(Platform::Button* button, SpinEventContent* content, Action action)
{
    Platform::Ref<SpinEventContent> self(content);
    button->AddListener([self, action] {
        if (SpinEventContent* c = self.Get())
            (c->*action)();
    });
}

} // namespace

SpinEventContent* BuildSpinWheelContent(Platform::SceneObject& root)
{
    auto* content = root.AddComponent<SpinEventContent>();

    Platform::SceneObject* disc = Kit::Centred("Wheel", root, {0.0f, 130.0f}, {WHEEL_SIDE, WHEEL_SIDE});
    auto* wheel = disc->AddComponent<WheelBehaviour>();
    content->_wheel = wheel;
    // The ring is a separate child so that it can turn while the disc, and the pointer placed on
    // the disc, stand still.
    Platform::SceneObject* ring = Kit::Stretched("Ring", *disc);
    content->_iconsRect = ring->GetComponent<Platform::RectTransform>();
    // The face's sectors turn with the rewards, one under each position.
    Kit::Picture(*Kit::Stretched("Face", *ring), "wheel_face");
    for (int i = 0; i < SLOTS; ++i) {
        const std::string name = "Slot[" + std::to_string(i) + "]";
        // All slots start at the centre; PlaceIcons moves them out onto the ring.
        Platform::SceneObject* slot = Kit::Centred(name.c_str(), *ring, {0.0f, 0.0f}, {SLOT_SIDE, SLOT_SIDE});
        WheelSlot wheelSlot;
        // Sized to its position, so that neighbours on the ring stay apart.
        wheelSlot.ItemIcon = CreateItemIcon(*slot->GetComponent<Platform::RectTransform>(), false);
        wheelSlot.Index = i;
        // Eight slots stand 45 degrees apart, so slot 3 is at 135.
        wheelSlot.AngularPosition = 360.0f / SLOTS * static_cast<float>(i);
        content->_wheelSlots.push_back(wheelSlot);
    }
    BuildWheelAnimation(*content, *disc, *wheel);
    // The pointer over the top position.
    Platform::SceneObject* pointer
        = Kit::Anchored("Pointer", *disc, {0.5f, 1.0f}, {0.0f, -Theme::Step}, {180.0f, 180.0f});
    Kit::Picture(*pointer, Theme::OutlineSprite, Theme::Jules);

    Platform::SceneObject* buttons = Kit::BottomBand(
        "Buttons", root, Theme::ButtonHeight * 2.0f + Theme::RowGap, Theme::PanelPadding, Theme::PanelPadding);
    // Half the distance between two rows of buttons centred in the band. With a height of 100 and
    // a gap of 20 it would be 60, so the rows sit at +60 and -60 and leave the gap between them.
    const float top = (Theme::ButtonHeight + Theme::RowGap) / 2.0f;
    Platform::Button* spin = Kit::TextButton(
        "Spin", *buttons, {-230.0f, top}, {420.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "SPIN_WHEEL_BUTTON");
    content->_spinButtonForCollectable = spin;
    content->_spinButtonForCollectableLabel = EventGames::ScreenWrittenLabel(*spin);
    OnClick(spin, content, &SpinEventContent::OnClickSpin);
    Platform::Button* gems = Kit::TextButton("Gems", *buttons, {-230.0f, top}, {420.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "SPIN_WHEEL_GEMS_BUTTON");
    content->_spinButtonForGems = gems;
    content->_spinButtonForGemsLabel = EventGames::ScreenWrittenLabel(*gems);
    // Occupies the same place as the item button, so it starts hidden until SetupButton chooses
    // between them.
    gems->GetSceneObject()->SetActive(false);
    OnClick(gems, content, &SpinEventContent::OnClickSpin);
    Platform::SceneObject* holder = Kit::Centred("X10", *buttons, {230.0f, top}, {420.0f, Theme::ButtonHeight});
    Platform::Button* x10 = Kit::TextButton("Button", *holder, {0.0f, 0.0f}, {420.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "SPIN_WHEEL_X10_BUTTON");
    content->_spinButtonX10 = x10;
    content->_spinButtonX10Holder = holder;
    content->_spinButtonX10Label = EventGames::ScreenWrittenLabel(*x10);
    OnClick(x10, content, &SpinEventContent::OnClickSpinx10);
    content->_videoButton = MakeEventVideoButton("Video", *buttons, -230.0f, -top, 420.0f);
    Platform::Button* exit = Kit::TextButton(
        "Exit", *buttons, {230.0f, -top}, {420.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "BUTTON_BACK");
    OnClick(exit, content, &SpinEventContent::OnClickExit);
    return content;
}

// The content is returned inactive: the caller must set it up and activate its object.
SpinEventContent* MakeSpinWheelContent(Platform::SceneObject& parent)
{
    Platform::SceneObject* root = Kit::Stretched("SpinWheel", parent);
    SpinEventContent* content = BuildSpinWheelContent(*root);
    root->SetActive(false);
    return content;
}

// Has the signature of an EventPartBuilder, so it can stand as the content builder in a row of
// EventScreenKinds.
void BuildSpinWheelEventContent(Platform::SceneObject& root)
{
    StretchRoot(root);
    BuildSpinWheelContent(root);
}

} // namespace Velmora
