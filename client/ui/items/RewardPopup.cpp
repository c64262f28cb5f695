/*
 * Queues claimed items and presents them one at a time on a full-screen overlay. A claim event
 * puts a copy into the queue and tries DisplayNext, which does nothing while an item is already
 * up; otherwise it moves the front of the queue into _currentlyDisplayed, and Present fills the
 * widgets and starts the tweens. A tap clears _currentlyDisplayed and either asks for the next
 * item or fades the overlay out. _currentlyDisplayed tells whether an item holds the screen, while
 * _isVisible tells whether the overlay has been faded in, so the canvas fades once per run of
 * items.
 */
#include "client/ui/items/RewardPopup.hpp"

#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Item.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

RewardPopupBehaviour* s_instance = nullptr;

// Takes the pointer by reference so that the member itself is emptied; a null one is left alone,
// which lets Animate call this before the first tween exists.
void Stop(std::shared_ptr<Harrowby::Tween>& tween)
{
    if (tween) {
        tween->StopAndDestroy(true);
        tween.reset();
    }
}

// An overshooting ease for the scale-in: past 1 and back.
float BackOut(float t)
{
    // Runs from 0 at t = 0 to 1 at t = 1 and overshoots between them: at t = 0.5, u is -0.5 and
    // the result is 1 - 0.338 + 0.425, about 1.09.
    const float c = 1.70158f;
    const float u = t - 1.0f;
    return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

// The whole overlay is the place to tap: a surface that hears a click anywhere on the screen (no
// button of its own, so nothing pressable lies at the screen's edges).
class TapSurface : public Platform::Component, public Platform::IPointerClickHandler {
public:
    std::function<void()> OnTap;
    void OnPointerClick(Platform::PointerEventData&) override
    {
        if (OnTap)
            OnTap();
    }
};

// Fast at first and slow at the end: at t = 0.5 it gives 1 - 0.125 = 0.875, so the 360 degree spin
// has already covered 315 degrees.
float CubicOut(float t)
{
    const float u = 1.0f - t;
    return 1.0f - u * u * u;
}

} // namespace

bool RewardPopupBehaviour::DontPlayAudioHack = false;

RewardPopupBehaviour* RewardPopupBehaviour::Instance()
{
    return s_instance;
}

void RewardPopupBehaviour::OnEnable()
{
    s_instance = this;
    // Emptied first, so enabling again can't leave two handlers that would queue each claim twice.
    _subscriptions.Reset();
    _subscriptions.Add(QuorlinLogic::GameManager::EventManager().OnItemClaimed,
        [this](const QuorlinLogic::Item* item, double amount) { OnItemClaimed(item, amount); });
    EnableWhileShowing(false);
}

void RewardPopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void RewardPopupBehaviour::OnDestroy()
{
    // Clears the pointer only if it still names this object, so an overlay enabled later keeps its
    // place.
    if (s_instance == this)
        s_instance = nullptr;
}

void RewardPopupBehaviour::EnableWhileShowing(bool enabled)
{
    for (const auto& component : _toDisableWhileNotShowing)
        if (Platform::Component* c = component.Get())
            c->SetEnabled(enabled);
}

void RewardPopupBehaviour::ShowWaiting()
{
    Platform::Text* more = _more.Get();
    if (!more)
        return;
    // Counts only the items behind the one on screen: after three quick claims the label gets 2,
    // and after a tap it gets 1. With nothing on screen or an empty queue it is hidden.
    const bool waiting = _currentlyDisplayed && !_itemsToDisplay.empty();
    more->GetSceneObject()->SetActive(waiting);
    if (waiting)
        more->SetText(Harrowby::LanguageDictionary::Get("REWARD_MORE", {std::to_string(_itemsToDisplay.size())}));
}

void RewardPopupBehaviour::OnItemClaimed(const QuorlinLogic::Item* item, double amount)
{
    if (!item) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Given item is null");
        return;
    }
    // The queue holds its own item, made from the id and the claimed amount, so it doesn't depend
    // on the event's bare pointer later. If none can be made, nothing is queued, but the steps
    // below still run.
    if (std::shared_ptr<QuorlinLogic::Item> copy = QuorlinLogic::Item::Create(amount, item->Id()))
        _itemsToDisplay.push_back(std::move(copy));
    DisplayNext();
    // DisplayNext returns early while another item is up, so the count has to be refreshed here as
    // well as in Present.
    ShowWaiting();
}

void RewardPopupBehaviour::DisplayNext()
{
    if (_currentlyDisplayed)
        return;
    // Checked before the queue is touched, so a blocked item stays at the front in its order.
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        if (popups->IsOpened(PopAbleType::PassiveIncomePopup) || popups->IsOpened(PopAbleType::NewAgePresentation))
            return;
    if (_itemsToDisplay.empty()) {
        if (Platform::SceneObject* rays = _sunrays.Get())
            rays->SetActive(false);
        if (_isVisible)
            FadeOut();
        return;
    }
    _currentlyDisplayed = std::move(_itemsToDisplay.front());
    _itemsToDisplay.pop_front();
    // Starts the pause that OnRewardTapped measures, so time spent waiting in the queue doesn't
    // count.
    _claimTimestamp = QuorlinLogic::Timer::Timestamp();
    if (Platform::SceneObject* rays = _sunrays.Get())
        rays->SetActive(_currentlyDisplayed->RewardPopOffsetTime() > SUNRAYS_FROM_OFFSET);
    Present();
}

void RewardPopupBehaviour::Present()
{
    if (!DontPlayAudioHack)
        AudioManagerBehaviour::PlayRewardClip();
    EnableWhileShowing(true);
    // Cleared after a single presentation: it silences whichever item comes up next, and the one
    // after it sounds again.
    DontPlayAudioHack = false;
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetBlocksRaycasts(true);
        group->SetInteractable(true);
    }
    const auto& item = _currentlyDisplayed;
    if (!item) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Tried to setup item details but item is null");
        FadeOut();
        return;
    }
    if (Platform::Text* name = _itemName.Get())
        name->SetText(Platform::EscapeRichText(item->GetName()));
    std::optional<ThingPicture> picture = ThingPictures::Find(ThingKind::Item, item->Id());
    if (!picture)
        picture = ThingPicture{ThingPictures::UNKNOWN_SYMBOL, 0};
    if (Platform::Image* icon = _icon.Get())
        icon->SetSprite(ThingPictures::SymbolSprite(picture->Symbol));
    if (Platform::Image* frame = _frame.Get())
        frame->SetColor(Theme::TierColor(picture->Tier));
    // A single item shows no amount; an amount of 5 is shown as "x" followed by its formatted
    // value.
    if (Platform::Text* amount = _amount.Get())
        amount->SetText(item->Amount() > 1.0 ? "x" + QuorlinLogic::StringFormat::FormatCurrency(item->Amount()) : "");
    ShowWaiting();
    Animate();
}

void RewardPopupBehaviour::Animate()
{
    // Only the first item of a run fades the canvas in; for the next ones the overlay is already
    // up and just the picture's tweens restart.
    if (!_isVisible) {
        _isVisible = true;
        AnimateCanvas(1.0f, true);
    }
    Stop(_tweenScale);
    Stop(_tweenRotation);
    Platform::Image* frame = _frame.Get();
    Platform::Transform* target = frame ? &frame->GetSceneObject()->GetTransform() : nullptr;
    if (target) {
        auto scale
            = std::make_shared<Harrowby::TweenScale>(target, Platform::Vector3{0, 0, 0}, Platform::Vector3{1, 1, 1});
        scale->TimeToValueCurve = _tweenScaleCurve ? _tweenScaleCurve : Harrowby::EasingCurve(BackOut);
        scale->SetTime(_animTime);
        scale->SetUnscaledTime(true);
        scale->SetCreator(this);
        auto spin = std::make_shared<Harrowby::TweenRotation>(
            Platform::Vector3{0, 0, 0}, Platform::Vector3{0, 0, 360}, target);
        spin->SetAnimationCurve(_tweenRotateCurve ? _tweenRotateCurve : Harrowby::EasingCurve(CubicOut));
        spin->SetTime(_animTime);
        spin->SetUnscaledTime(true);
        spin->SetCreator(this);
        _tweenScale = scale;
        _tweenRotation = spin;
    }
    BurstParticles();
    if (_tweenScale)
        _tweenScale->Play();
    if (_tweenRotation)
        _tweenRotation->Play();
}

void RewardPopupBehaviour::BurstParticles()
{
    if (Platform::ParticleSystem* particles = _particles.Get())
        particles->Emit(PARTICLES_PER_ITEM);
}

void RewardPopupBehaviour::AnimateCanvas(float alpha, bool enable)
{
    if (_canvasGroupTween) {
        _canvasGroupTween->StopAndDestroy(true);
        _canvasGroupTween.reset();
    }
    Platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    group->SetBlocksRaycasts(enable);
    group->SetInteractable(enable);
    Platform::Ref<RewardPopupBehaviour> self(this);
    // The fade-out is the overlay's hide animation: its end hides what presents.
    Harrowby::Tween::Callback onFinish = nullptr;
    if (!enable)
        onFinish = [self] {
            if (RewardPopupBehaviour* overlay = self.Get())
                overlay->OnHideAnimationFinished();
        };
    // Starts from the present alpha, so reversing a half-finished fade continues from where it
    // stands instead of jumping.
    _canvasGroupTween = Harrowby::TweensExtension::TweenAlpha(group, this, group->Alpha(), alpha, FADE_TIME, onFinish);
}

void RewardPopupBehaviour::FadeOut()
{
    // Cleared at once, not when the fade ends: an item presented during the fade-out then makes
    // Animate fade the canvas back in.
    _isVisible = false;
    AnimateCanvas(0.0f, false);
}

void RewardPopupBehaviour::OnRewardTapped()
{
    if (!_currentlyDisplayed)
        return;
    // A tap counts only after the pause has fully passed: with a claim at 100 and an offset of
    // 0.25, a tap at 100.25 is still ignored.
    if (QuorlinLogic::Timer::Timestamp() <= _claimTimestamp + _currentlyDisplayed->RewardPopOffsetTime())
        return;
    _currentlyDisplayed.reset();
    if (!_itemsToDisplay.empty())
        DisplayNext();
    else if (_isVisible)
        FadeOut();
}

void RewardPopupBehaviour::Hide()
{
    if (_isVisible)
        FadeOut();
}

void RewardPopupBehaviour::OnHideAnimationFinished()
{
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    EnableWhileShowing(false);
}

RewardPopupBehaviour* RewardPopupBehaviour::Build(Platform::SceneObject& shell)
{
    Platform::SceneObject* layer = Kit::Stretched("Reward", shell);
    // Kept off until the references are set: OnEnable walks _toDisableWhileNotShowing to switch
    // the dim and the tap off, so that list has to be filled before the layer goes on.
    layer->SetActive(false);
    Kit::Layer(*layer, ORDER);
    auto* group = layer->AddComponent<Platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    auto* overlay = layer->AddComponent<RewardPopupBehaviour>();
    overlay->_canvasGroup = group;

    Platform::SceneObject* dim = Kit::Stretched("Dim", *layer);
    Platform::Image* dimFill = Kit::Fill(*dim, Theme::Hex(0x000000, 0.75f), true);
    auto* tap = dim->AddComponent<TapSurface>();
    Platform::Ref<RewardPopupBehaviour> self = overlay;
    tap->OnTap = [self] {
        if (RewardPopupBehaviour* o = self.Get())
            o->OnRewardTapped();
    };
    overlay->_toDisableWhileNotShowing = {dimFill, tap};

    Platform::SceneObject* rays = Kit::Centred("Sunrays", *layer, {0.0f, 160.0f}, {720.0f, 720.0f});
    Kit::Picture(*rays, ThingPictures::SymbolSprite("🌟"), Theme::Hex(0xFFFFFF, 0.35f));
    rays->SetActive(false);
    overlay->_sunrays = rays;

    Platform::SceneObject* particles = Kit::Centred("Particles", *layer, {0.0f, 160.0f}, {40.0f, 40.0f});
    auto* burst = particles->AddComponent<Platform::ParticleSystem>();
    burst->SpreadAngle = 180.0f;
    burst->StartSpeed = 700.0f;
    burst->Lifetime = 0.8f;
    burst->StartSize = 28.0f;
    burst->EndSize = 6.0f;
    // Room for two bursts of PARTICLES_PER_ITEM, as a quick tap can start a second one while the
    // first still lives.
    burst->MaxParticles = 100;
    burst->StartColor = Theme::Jules;
    burst->EndColor = Theme::Hex(0xF0A53C, 0.0f);
    burst->Stop();
    overlay->_particles = burst;

    Platform::SceneObject* frame = Kit::Centred("Icon", *layer, {0.0f, 160.0f}, {360.0f, 360.0f});
    // Animate scales and spins this frame; the symbol is its child and moves with it.
    overlay->_frame = Kit::Picture(*frame, Theme::FrameSprite, Theme::TierColor(0));
    Platform::Image* symbol = Kit::Picture(
        *Kit::Stretched("Symbol", *frame, 56.0f), ThingPictures::SymbolSprite(ThingPictures::UNKNOWN_SYMBOL));
    symbol->SetPreserveAspect(true);
    overlay->_icon = symbol;

    Kit::LabelStyle name = Kit::Heading;
    overlay->_itemName = Kit::Label(*Kit::Centred("Name", *layer, {0.0f, -140.0f}, {900.0f, 96.0f}), name);
    Kit::LabelStyle amount = Kit::Heading;
    amount.Color = Theme::Jules;
    amount.Size = Theme::TitleSize;
    overlay->_amount = Kit::Label(*Kit::Centred("Amount", *layer, {0.0f, -240.0f}, {600.0f, 96.0f}), amount);
    Kit::LabelStyle more = Kit::Small;
    more.Color = Theme::Text;
    overlay->_more = Kit::Label(*Kit::Centred("More", *layer, {0.0f, -330.0f}, {900.0f, 64.0f}), more);
    overlay->_more->GetSceneObject()->SetActive(false);
    Kit::KeyLabel(*Kit::Centred("Hint", *layer, {0.0f, -420.0f}, {900.0f, 64.0f}), "TAP_TO_CONTINUE", Kit::Small);
    layer->SetActive(true);
    return overlay;
}

} // namespace Velmora
