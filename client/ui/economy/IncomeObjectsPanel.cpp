/*
 * Lists the income objects in reusable slots, with the running income modifiers, an auto-click
 * timer and the two buttons for the whole list above them. Setup hands each displayable object to
 * a slot; the slot listens to that object for payments, creations and enhancements, and polls it
 * per frame for progress and price. Slots must be switched off before they get another object,
 * since OnDisable is what detaches the former one. Texts are rebuilt when their value changes,
 * with -1 marking that nothing is drawn yet. While the panel is open its Update also advances the
 * pocket.
 */
#include "client/ui/economy/IncomeObjectsPanel.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace Velmora {
namespace {

using Platform::RectTransform;
using Platform::SceneObject;
using QuorlinLogic::GameManager;

// The families' symbols, in order of income object id (the research pictures use the same).
constexpr const char* FAMILY_SYMBOLS[] = {"🌋", "🦠", "🐾", "🌿", "🍄", "🔬"};

// Replaces the first {0} and nothing else; a format without one comes back unchanged. With "+{0}"
// and "2.5" the result is "+2.5".
std::string Format(const char* format, const std::string& value)
{
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

using Kit::SetText;
using Kit::ShowObject;
void SetInteractable(const Platform::Ref<Platform::Button>& button, bool enabled)
{
    Platform::Button* b = button.Get();
    if (!b)
        return;
    Kit::SetButtonKind(*b, enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
}

// A number in its plain shortest form ("1", "2.5"), whatever the player's notation.
std::string PlainNumber(double value)
{
    // The shortest form of a double fits well within 64 characters, so the empty string for an
    // error is a formality.
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

long long RemoteLong(const char* key, long long fallback)
{
    Harrowby::IConfigManager* config = GameManager::ConfigManager();
    return config ? config->GetLongValue(key) : fallback;
}

Velmora::PopupManager* Popups()
{
    return GameMaster::PopupManager();
}

} // namespace

// ---- FamilyIconManager, FamilyIconBehaviour

FamilyIconManager* FamilyIconManager::_instance = nullptr;

// A second manager destroys its own object before it registers, and OnDestroy clears the pointer
// just for the registered one, so the duplicate's end does not lose the first.
void FamilyIconManager::Awake()
{
    if (_instance && _instance != this) {
        GetSceneObject()->Destroy();
        return;
    }
    _instance = this;
}

void FamilyIconManager::OnDestroy()
{
    if (_instance == this)
        _instance = nullptr;
}

// Makes the manager on first use, so no scene has to contain one. The sprites are filled in here
// and not in Awake; a manager added to a scene by other means would be returned as it is, with an
// empty list.
FamilyIconManager& FamilyIconManager::Ensure()
{
    if (_instance)
        return *_instance;
    Platform::FrameHost* host = Platform::FrameHost::Current();
    SceneObject* object = host->CreateObject("FamilyIconManager");
    auto* manager = object->AddComponent<FamilyIconManager>();
    for (const char* symbol : FAMILY_SYMBOLS)
        manager->_familiesIcon.push_back(ThingPictures::SymbolSprite(symbol));
    return *manager;
}

// Families count from 1 and the list from 0: family 1 reads entry 0 and family 6 entry 5, the last
// of the six symbols. Numbers outside that range, such as 0 or 7, are logged and give no icon.
std::optional<Platform::SpriteRef> FamilyIconManager::GetIcon(int family)
{
    const FamilyIconManager& manager = Ensure();
    const int index = family - 1;
    if (index < 0 || index >= static_cast<int>(manager._familiesIcon.size())) {
        Harrowby::Log::Error("Wrong family icon index");
        return std::nullopt;
    }
    return manager._familiesIcon[static_cast<std::size_t>(index)];
}

void FamilyIconBehaviour::Setup(int family)
{
    Platform::Image* image = _image.Get();
    if (!image)
        return;
    // Family 0 means there is none. It is handled before the lookup, where it would be logged as
    // an error.
    if (family == 0) {
        image->SetEnabled(false);
        return;
    }
    std::optional<Platform::SpriteRef> icon = FamilyIconManager::GetIcon(family);
    if (icon)
        image->SetSprite(*icon);
    // With no icon found the image is switched off, so the sprite of the object shown before does
    // not stay visible.
    image->SetEnabled(icon.has_value());
}

void FamilyIconBehaviour::Disable()
{
    if (Platform::Image* image = _image.Get())
        image->SetEnabled(false);
}

// ---- IncomeModifierSlotBehaviour

void IncomeModifierSlotBehaviour::Setup(std::shared_ptr<QuorlinLogic::IncomeModyfier> incomeModyfier)
{
    // The seconds go back to -1 so that the first timer update writes its text, even if the new
    // modifier has as many seconds left as the former one had.
    _incomeModifier = std::move(incomeModyfier);
    _lastSeconds = -1;
    Platform::Image* icon = _icon.Get();
    if (!icon)
        return;
    std::optional<ThingPicture> picture
        = _incomeModifier ? ThingPictures::Find(ThingKind::Item, _incomeModifier->ItemId()) : std::nullopt;
    icon->SetSprite(picture ? ThingPictures::SymbolSprite(picture->Symbol) : Platform::SpriteRef());
    icon->SetEnabled(picture.has_value());
}

// Called before a new fade starts, so that two tweens do not pull the same alpha in different
// directions.
void IncomeModifierSlotBehaviour::StopFade()
{
    if (_fadeTween) {
        _fadeTween->StopAndDestroy(false);
        _fadeTween.reset();
    }
}

// Makes a pooled slot usable again: the deactivated mark is cleared, or the timer would stay
// still, and the slot fades in from fully clear whatever alpha its last fade-out left.
void IncomeModifierSlotBehaviour::OnEnable()
{
    _isDeactivated = false;
    StopFade();
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetAlpha(0.0f);
        _fadeTween = Harrowby::TweensExtension::TweenAlpha(group, this, 0.0f, 1.0f, _fadeTime, nullptr, true);
    }
}

void IncomeModifierSlotBehaviour::Update()
{
    UpdateTimer();
}

// Once _isDeactivated is set the timer does nothing more. Without that test an expired modifier
// would call Deactivate in every frame of the fade-out and restart the fade each time.
void IncomeModifierSlotBehaviour::UpdateTimer()
{
    if (!_timerLabel || _isDeactivated)
        return;
    if (!_incomeModifier) {
        SetText(_timerLabel, "");
        return;
    }
    const int seconds = _incomeModifier->SecondsLeft();
    if (seconds <= 0) {
        Deactivate();
        return;
    }
    if (seconds == _lastSeconds)
        return;
    _lastSeconds = seconds;
    SetText(_timerLabel, Harrowby::StringFormatter::Stopper(seconds));
}

// Fades out from the current alpha, so a slot stopped halfway through its fade-in does not jump to
// full first. The object is switched off when the fade ends, and that is what gives the slot back
// to GetSlot; without a canvas group it happens at once.
void IncomeModifierSlotBehaviour::Deactivate()
{
    _isDeactivated = true;
    StopFade();
    Platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        GetSceneObject()->SetActive(false);
        return;
    }
    Platform::Ref<IncomeModifierSlotBehaviour> self(this);
    _fadeTween = Harrowby::TweensExtension::TweenAlpha(
        group, this, group->Alpha(), 0.0f, _fadeTime,
        [self] {
            if (IncomeModifierSlotBehaviour* slot = self.Get())
                slot->GetSceneObject()->SetActive(false);
        },
        true);
}

// ---- IncomeModifiersBarBehaviour

void IncomeModifiersBarBehaviour::OnEnable()
{
    // The direct call after subscribing draws the present state, since changes raised while the
    // bar was disabled did not reach it.
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnIncomeModifiersChanged, [this] { OnIncomeModifiersChanged(); });
    OnIncomeModifiersChanged();
}

void IncomeModifiersBarBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// The sum is asked for just when something is active, and a sum of zero or less hides the summary
// as well. The text is left alone while hidden and written anew when the summary shows.
void IncomeModifiersBarBehaviour::SetupCurrentSum(bool anyActive)
{
    const float modifier = anyActive
        ? GameManager::IncomeModyfiers().GetCurrentModifier(QuorlinLogic::CurrencyType::Basic, nullptr)
        : 0.0f;
    const bool shown = anyActive && modifier > 0.0f;
    if (Platform::CanvasGroup* group = _currentModifier.Get()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->GetSceneObject()->SetActive(shown);
    }
    if (shown)
        SetText(_currentModifierText,
            Harrowby::LanguageDictionary::Get(LANGUAGE_TAG_CURRENT_MODIFIER,
                {IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Basic),
                    QuorlinLogic::StringFormat::FormatFloatString(modifier)}));
}

// Brings the shown slots in line with the active list in two passes: entries whose modifier has
// ended are removed, then modifiers without an entry get a slot. Those already shown are left
// alone, so their icons do not fade in again on each change. Modifiers are matched by identity, so
// a new object for the same item counts as a new one.
void IncomeModifiersBarBehaviour::OnIncomeModifiersChanged()
{
    const QuorlinLogic::IncomeModyfiers::List active = GameManager::IncomeModyfiers().GetActiveModyfiers();
    SetupCurrentSum(!active.empty());
    auto isActive = [&active](const QuorlinLogic::IncomeModyfier* modifier) {
        return std::any_of(active.begin(), active.end(), [modifier](const auto& m) { return m.get() == modifier; });
    };
    // Runs from the back because erasing shifts the later entries. With A, B, C shown and just B
    // active, index 2 drops C, index 1 keeps B and index 0 drops A; no entry is skipped.
    for (std::size_t i = _incomeModifierToSlotIndex.size(); i-- > 0;) {
        auto& [modifier, slot] = _incomeModifierToSlotIndex[i];
        if (isActive(modifier.get()))
            continue;
        // A slot whose own timer already faded it out is free; only a shown one fades now.
        if (IncomeModifierSlotBehaviour* s = slot.Get())
            if (s->GetSceneObject()->ActiveSelf() && !s->IsDeactivated())
                s->Deactivate();
        _incomeModifierToSlotIndex.erase(_incomeModifierToSlotIndex.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const auto& modifier : active) {
        const bool shown = std::any_of(_incomeModifierToSlotIndex.begin(), _incomeModifierToSlotIndex.end(),
            [&modifier](const auto& entry) { return entry.first == modifier; });
        if (shown || !modifier)
            continue;
        IncomeModifierSlotBehaviour* slot = GetSlot();
        // When the slots run out the remaining modifiers are not recorded, so the next change
        // event tries them again.
        if (!slot)
            break;
        // The icon is set while the slot is still off; switching it on starts the fade-in, which
        // then already shows the right picture.
        slot->Setup(modifier);
        slot->GetSceneObject()->SetActive(true);
        _incomeModifierToSlotIndex.emplace_back(modifier, slot);
    }
}

// Returns the first slot whose object is inactive and builds missing ones on the way, up to
// SLOT_COUNT. A slot that is fading out is still active, so it is not handed out until its fade
// has ended. The caller has to switch the returned slot on, or the next call would return the same
// one.
IncomeModifierSlotBehaviour* IncomeModifiersBarBehaviour::GetSlot()
{
    SceneObject* parent = _slotsParent.Get();
    if (!parent)
        return nullptr;
    for (int index = 0; index < SLOT_COUNT; ++index) {
        IncomeModifierSlotBehaviour* slot = _incomeModifiers[index].Get();
        if (!slot) {
            // A pooled slot: the icon with its timer under it, asleep until it shows a modifier.
            const std::string name = "Modifier[" + std::to_string(index) + "]";
            SceneObject* object = Kit::Element(name.c_str(), *parent);
            object->GetComponent<RectTransform>()->SetSizeDelta({112.0f, 112.0f});
            // Switched off before the behaviour is added, so its OnEnable runs later, when the
            // canvas group and the labels assigned below are in place.
            object->SetActive(false);
            auto* group = object->AddComponent<Platform::CanvasGroup>();
            Kit::Card(*object);
            SceneObject* icon = Kit::Anchored("Icon", *object, {0.5f, 1.0f}, {0.0f, -4.0f}, {64.0f, 64.0f});
            Platform::Image* image = Kit::Picture(*icon, Platform::SpriteRef());
            image->SetPreserveAspect(true);
            Kit::LabelStyle style = Kit::Caption;
            style.Color = Theme::Text;
            style.Bold = true;
            Platform::Text* timer
                = Kit::Label(*Kit::Anchored("Timer", *object, {0.5f, 0.0f}, {0.0f, 2.0f}, {112.0f, 40.0f}), style);
            slot = object->AddComponent<IncomeModifierSlotBehaviour>();
            slot->_icon = image;
            slot->_timerLabel = timer;
            slot->_canvasGroup = group;
            _incomeModifiers[index] = slot;
        }
        // Each slot looked at moves to the front, so the one returned ends up first in the row.
        // With slots 0 and 1 in use, the search for slot 2 leaves the order 2, 1, 0.
        slot->GetSceneObject()->GetTransform().SetAsFirstSibling();
        if (!slot->GetSceneObject()->ActiveSelf())
            return slot;
    }
    Harrowby::Log::Error("Not enough available slots for Income Modifiers");
    return nullptr;
}

// ---- AutobotClickerTimerBehaviour

int AutobotClickerTimerBehaviour::GetClickerID() const
{
    const QuorlinLogic::Config* config = GameManager::Config();
    if (!config)
        return 0;
    return _aClickerType == QuorlinLogic::ItemType::AutoClickBot ? config->AutobotItemId : config->AutoresearchItemId;
}

// The comparison is strict, so a time of exactly SEC_PER_DAY still uses the stopwatch form.
std::string AutobotClickerTimerBehaviour::TimerText(int seconds)
{
    if (seconds > Harrowby::StringFormatter::SEC_PER_DAY)
        return Harrowby::StringFormatter::TimeWithSymbols(seconds, false, false, false, false);
    return QuorlinLogic::StringFormat::Stoper(seconds, false);
}

// While a clicker is owned, the switch and the text are touched just when the seconds change. When
// it has run out, the seconds return to -1 so that the next one is drawn at once, and the switch
// is turned off one time instead of in each frame.
void AutobotClickerTimerBehaviour::Update()
{
    QuorlinLogic::Player* player = GameManager::Player();
    const int id = GetClickerID();
    if (GameManager::IsPlaying() && player && player->GetInventory().GetAmount(id) >= 1) {
        const int seconds = player->GetInventory().SecondsLeft(id);
        if (seconds == _lastSeconds)
            return;
        _lastSeconds = seconds;
        if (Harrowby::SwitchBehaviour* active = _isActive.Get())
            active->SetValue(true, true);
        SetText(_timer, TimerText(seconds));
        return;
    }
    _lastSeconds = -1;
    if (Harrowby::SwitchBehaviour* active = _isActive.Get())
        if (active->Value())
            active->SetValue(false, true);
}

// ---- IncomeObjectSlotBehaviour

void IncomeObjectSlotBehaviour::OnEnable()
{
    auto& events = GameManager::EventManager();
    _subscriptions.AddIgnoringArguments(events.OnIncomeModifiersChanged, [this] { SetupJulesPerSecond(); });
    _subscriptions.AddIgnoringArguments(events.OnIncomeStateChanged, [this] { SetupBuyButton(); });
    // Raised by each slot as it is switched on, not once for the panel: with three shown slots the
    // listeners are called three times for one opening.
    events.OnIncomePanelOpened.Invoke();
}

void IncomeObjectSlotBehaviour::OnDisable()
{
    // The income object is shared with the game logic and lives on after the slot is hidden, so
    // the slot has to detach itself here to stop drawing payments nobody sees.
    if (_incomeObject)
        _incomeObject->RemoveListeners();
    _subscriptions.Reset();
}

// Attaches the slot to its object and redraws it. The object's listeners are removed first, so
// that setting the same object again, as each Setup of the panel does, does not play every
// animation twice. A former, different object is not touched here: SetSlots has switched the slot
// off before, and OnDisable detached it.
void IncomeObjectSlotBehaviour::SetIncomeObject(std::shared_ptr<QuorlinLogic::IncomeObject> incomeObject)
{
    _incomeObject = std::move(incomeObject);
    if (QuorlinLogic::IncomeObject* object = _incomeObject.get()) {
        object->RemoveListeners();
        // The listeners are kept by the object, which can outlive the slot; they hold a Ref and do
        // nothing once the slot is gone.
        Platform::Ref<IncomeObjectSlotBehaviour> self(this);
        object->AddListener([self](double amount) {
            if (IncomeObjectSlotBehaviour* slot = self.Get())
                slot->AnimateText(amount);
        });
        object->AddListenerOnIncomeObjectCreated([self] {
            if (IncomeObjectSlotBehaviour* slot = self.Get()) {
                slot->AnimateCreationText();
                slot->UpdateEnhanceProgress();
            }
        });
        object->AddListenerOnEnhanceChanged([self] {
            if (IncomeObjectSlotBehaviour* slot = self.Get()) {
                slot->UpdateEnhanceProgress();
                slot->UpdateEnhanceTimeModifier();
            }
        });
        object->AddListenerOnWattsAdded([self](double amount) {
            if (IncomeObjectSlotBehaviour* slot = self.Get())
                slot->AnimateWattsText(amount);
        });
        // The Watts flight of the main screen, as it is subscribed now.
        const auto flights = GameManager::EventManager().OnWattsAnimationLaunched;
        if (flights.HasSubscribers())
            object->AddListenerOnWattsAdded([flights](double amount) { flights.Invoke(amount); });
    }
    Setup();
}

void IncomeObjectSlotBehaviour::Setup()
{
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    SetText(_parts.Name, object ? Platform::EscapeRichText(object->GetCurrentName()) : "");
    SetText(_parts.Description, object ? Platform::EscapeRichText(object->GetCurrentDescription()) : "");
    // Forces the next call to draw the button even when cost, notation and affordability equal
    // those of the object shown before.
    _buyDrawn = false;
    SetupBuyButton();
    // The preview: the research picture of the object's current form, when there is one.
    if (Platform::Image* preview = _parts.Preview.Get()) {
        const int graphic = object ? object->GetCurrentGraphicId() : 0;
        // Hidden until the sprite arrives, so the former object's picture is not seen meanwhile.
        // If the loader delivers none the preview stays off and the family symbol behind it
        // remains visible.
        preview->SetEnabled(false);
        if (graphic > 0) {
            Platform::Ref<Platform::Image> target = preview;
            Resources::LoadResearchSprite(
                graphic,
                [target](std::shared_ptr<SpriteAsset> sprite) {
                    Platform::Image* image = target.Get();
                    if (!image)
                        return;
                    if (sprite)
                        image->SetSprite(sprite->Sprite());
                    image->SetEnabled(sprite != nullptr);
                },
                this);
        }
    }
    if (FamilyIconBehaviour* icon = _parts.FamilyIcon.Get()) {
        if (object)
            icon->Setup(static_cast<int>(object->FamilyType()));
        else
            icon->Disable();
    }
    StatisticSetup();
    // Has to be set before the progress bars are updated: UpdateProgressBars and
    // AnimateCreationText read this part's active state to learn whether the object is created
    // automatically.
    ShowObject(_parts.AutomaticCreation, object && object->IsAutomaticalyCreated);
    UpdateEnhanceProgress();
    UpdateEnhanceTimeModifier();
    SetupTutorialLightUp();
}

// Renews the income, the number owned and the cycle time without touching the name, the preview or
// the buttons. That makes it cheap enough to call for a created object and for the slots refreshed
// after an all-button.
void IncomeObjectSlotBehaviour::StatisticSetup()
{
    SetupJulesPerSecond();
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    // AMOUNT is also appended to the buy label; here the text stands alone, so the first character
    // of the formatted result is cut off. A change to the format's beginning shows in both places.
    SetText(_parts.Owned, object ? Format(AMOUNT, std::to_string(object->Amount)).substr(1) : "");
    SetText(_parts.CycleTime, object ? QuorlinLogic::StringFormat::Stoper(object->GetTimeForIncome(), false) : "");
}

void IncomeObjectSlotBehaviour::SetupJulesPerSecond()
{
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    SetText(_parts.Income,
        object ? Format(JULES_INCOME_PER_SECOND_FORMAT,
                     QuorlinLogic::StringFormat::FormatJulesCurrency(object->TotalAmountToGet(false, nullptr)))
                + " " + IconStringGetter::GetIcon(TextIcon::Jule)
               : "");
}

// The cost test is written as a negated less-than so that a NaN difference counts as a change. Two
// infinite costs give infinity minus infinity, which is NaN, and the button is then redrawn
// instead of being taken as unchanged.
bool IncomeObjectSlotBehaviour::IsRedrawNeeded(const BuyButtonState& drawn, const BuyButtonState& now)
{
    return now.Notation != drawn.Notation || now.Enough != drawn.Enough
        || !(std::abs(now.Cost - drawn.Cost) < COST_STEP);
}

// Called in every frame and on income state changes, so it compares first and builds the texts
// just when something visible differs. Affordability is part of the comparison because the purse
// can grow past an unchanged cost.
void IncomeObjectSlotBehaviour::SetupBuyButton()
{
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    if (!object) {
        SetInteractable(_parts.Buy, false);
        return;
    }
    const double cost = object->BuyCost();
    const bool enough = GameManager::Pocket().Jules().IsEnough(cost);
    const BuyButtonState now{cost, GameManager::Settings().GetCurrencyNotation(), enough};
    if (_buyDrawn && !IsRedrawNeeded(_last, now))
        return;
    _buyDrawn = true;
    _last = now;
    ++_buyButtonDraws;
    SetInteractable(_parts.Buy, enough);
    // The amount is added to the label from two objects up; for a single one the plain word is
    // enough.
    const int count = object->GetAmountOfIncomeObjectsToBuy();
    std::string label = Harrowby::LanguageDictionary::Get("WORLD_SLOT_CREATE_BUTTON");
    if (count >= 2)
        label += Format(AMOUNT, std::to_string(count));
    SetText(_parts.BuyLabel, label);
    SetText(_parts.BuyPrice, QuorlinLogic::StringFormat::FormatJulesCurrency(cost));
    if (Platform::Text* price = _parts.BuyPrice.Get())
        price->SetColor(enough ? Theme::Text : Theme::DisabledText);
}

// The fills move in each frame, while the texts are written just when their whole seconds change.
// Without an owned object the fill is 0, the text is cleared and the stored seconds go back to -1,
// so the first object bought is drawn at once.
void IncomeObjectSlotBehaviour::UpdateProgressBars()
{
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    const bool owned = object && object->Amount > 0;
    if (_parts.Cycle.Fill)
        _parts.Cycle.Fill->SetFillAmount(owned ? std::clamp(object->Progress(), 0.0f, 1.0f) : 0.0f);
    if (owned) {
        // The time left is kept from going below zero, so a cycle that is due but not yet paid
        // does not show a negative time.
        const int seconds = std::max(0, object->SecondsLeft());
        if (seconds != _lastSeconds) {
            _lastSeconds = seconds;
            if (_parts.Cycle.Value)
                _parts.Cycle.Value->SetText(Harrowby::StringFormatter::Stopper(seconds));
        }
    } else {
        _lastSeconds = -1;
        if (_parts.Cycle.Value && !_parts.Cycle.Value->GetText().empty())
            _parts.Cycle.Value->SetText("");
    }
    // The rest concerns automatic creation and is skipped when that row is hidden; Setup decides
    // whether it shows.
    SceneObject* automatic = _parts.AutomaticCreation.Get();
    if (!automatic || !automatic->ActiveSelf())
        return;
    if (_parts.ToNextObject.Fill)
        _parts.ToNextObject.Fill->SetFillAmount(owned ? std::clamp(object->GetCreationProgress(), 0.0f, 1.0f) : 0.0f);
    if (!owned) {
        _lastSecondsTillNextCreation = -1;
        SetText(_parts.TillNextCreation, "");
        return;
    }
    const int seconds = object->GetSecondsLeftToNextCreation();
    if (seconds == _lastSecondsTillNextCreation)
        return;
    _lastSecondsTillNextCreation = seconds;
    SetText(_parts.TillNextCreation,
        Harrowby::LanguageDictionary::Get("WORLD_SLOT_NEXT_OBJECT", {Harrowby::StringFormatter::Stopper(seconds)}));
}

void IncomeObjectSlotBehaviour::Update()
{
    UpdateProgressBars();
    SetupBuyButton();
}

// Distinguishes three states: enhancing not active, which empties the bar and disables the button;
// the highest level, with a full bar and a disabled button; and the normal case. In the first two
// the level label keeps its text.
void IncomeObjectSlotBehaviour::UpdateEnhanceProgress()
{
    SceneObject* group = _parts.EnhanceObjects.Get();
    if (!group || !group->ActiveSelf())
        return;
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    if (!object || !object->IsEnhanceActive()) {
        if (_parts.ToNextEnhance.Fill)
            _parts.ToNextEnhance.Fill->SetFillAmount(0.0f);
        SetInteractable(_parts.Enhance, false);
        return;
    }
    if (object->IsMaxEnhanceLevelReached()) {
        Kit::SetProgress(_parts.ToNextEnhance, 1.0f, Harrowby::LanguageDictionary::Get("MAX_ENHANCE_LEVEL_REACHED"));
        SetInteractable(_parts.Enhance, false);
        return;
    }
    // EnhanceStep counts from zero while the player sees levels from one, so step 0 is shown as
    // level 1.
    SetText(_parts.EnhanceLevel,
        Harrowby::LanguageDictionary::Get("ENHANCE_LEVEL", {std::to_string(object->EnhanceStep + 1)}));
    SetInteractable(_parts.Enhance, object->IsAbleToBeEnhanced());
    const float progress = object->GetEnhanceProgress();
    // Below 1 the bar names the current value and the milestone to reach; from 1 on it says that
    // an enhancement is available. Whether the button can be pressed is asked of the object
    // separately.
    Kit::SetProgress(_parts.ToNextEnhance, progress,
        progress < 1.0f ? Harrowby::LanguageDictionary::Get("ENHANCE_PROGRESS",
            {std::to_string(object->GetEnhanceValue()), std::to_string(object->GetEnhanceMilestone())})
                        : Harrowby::LanguageDictionary::Get("ENHANCE_AVAILABLE"));
}

void IncomeObjectSlotBehaviour::UpdateEnhanceTimeModifier()
{
    SceneObject* group = _parts.EnhanceObjects.Get();
    if (!group || !group->ActiveSelf())
        return;
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    if (!object || !object->IsEnhanceActive()) {
        SetText(_parts.TimeModifier, "");
        return;
    }
    SetText(_parts.TimeModifier,
        Harrowby::LanguageDictionary::Get(
            "ENHANCE_TIME_MODIFIER", {std::to_string(object->GetEnhanceTimePercentOff())}));
}

// The highlight shows while a helper of the current tutorial step targets this object and wants
// more of it than are owned. With a needed quantity of 3 it is lit at 2 and goes out at 3. One
// matching helper is enough.
void IncomeObjectSlotBehaviour::SetupTutorialLightUp()
{
    bool shown = false;
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    if (object && !QuorlinLogic::TutorialManager::IsFinished()) {
        auto step = GameManager::TutorialManager().GetCurrentStep();
        if (step && step->HelpersSetup)
            for (const auto& helper : step->HelpersSetup->IncomeObjectHelpers)
                if (helper.IsIncomeObjectLightUpEnabled && helper.IncomeObjectTargetId == object->Id
                    && helper.IncomeObjectNeededQuantity > object->Amount)
                    shown = true;
    }
    ShowObject(_parts.LightUp, shown);
}

void IncomeObjectSlotBehaviour::OnClickBuyButton()
{
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    if (!object || !object->Buy())
        return;
    // A purchase can change more than the amount, so the whole slot is read again, with its name,
    // description and picture. A refused purchase returns above and leaves the slot as it was.
    Setup();
    UpdateEnhanceProgress();
}

void IncomeObjectSlotBehaviour::OnClickEnhance()
{
    QuorlinLogic::IncomeObject* object = _incomeObject.get();
    // Nothing is redrawn here; the enhance listener attached in SetIncomeObject updates the bar
    // and the time saved.
    if (object && object->IsEnhanceActive())
        object->Enhance();
}

void IncomeObjectSlotBehaviour::AnimateText(double amount)
{
    if (TextAnimation* animation = _parts.IncomeAnimation.Get())
        animation->Set(QuorlinLogic::StringFormat::FormatCurrency(amount), true, TextIcon::Jule);
}

void IncomeObjectSlotBehaviour::AnimateWattsText(double amount)
{
    // Uses the plain number and not the player's notation, so 2.5 Watts rise as "+2.5".
    if (TextAnimation* animation = _parts.WattsAnimation.Get())
        animation->Set(Format("+{0}", PlainNumber(amount)));
}

// Does nothing for an object without the automatic creation row. The statistics are renewed first,
// so the number owned already includes the new object when its text rises.
void IncomeObjectSlotBehaviour::AnimateCreationText()
{
    SceneObject* automatic = _parts.AutomaticCreation.Get();
    TextAnimation* animation = _parts.CreatedAnimation.Get();
    if (!automatic || !automatic->ActiveSelf() || !animation || !_incomeObject)
        return;
    StatisticSetup();
    animation->Set("+1 " + Platform::EscapeRichText(_incomeObject->GetCurrentName()));
}

// ---- IncomeObjectsPanelBehaviour

void IncomeObjectsPanelBehaviour::ShowHide()
{
    Velmora::PopupManager* popups = Popups();
    if (!popups)
        return;
    if (popups->IsOpened(PopAbleType::IncomeObjects))
        popups->Hide(PopAbleType::IncomeObjects, nullptr);
    else
        popups->Show(PopAbleType::IncomeObjects);
}

long long IncomeObjectsPanelBehaviour::EnhanceAllLevel()
{
    return RemoteLong(
        QuorlinLogic::IncomeObjects::ENHANCE_ALL_LEVEL_KEY, QuorlinLogic::IncomeObjects::ENHANCE_ALL_DEFAULT_LEVEL);
}

long long IncomeObjectsPanelBehaviour::EnhanceAllCost()
{
    return RemoteLong(
        QuorlinLogic::IncomeObjects::ENHANCE_ALL_COST_KEY, QuorlinLogic::IncomeObjects::ENHANCE_ALL_DEFAULT_COST);
}

// Both all-buttons get their level, price and affordability here. These are not polled, so a
// change in the premium purse while the panel is open shows with the next Setup.
void IncomeObjectsPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetSlots();
    const QuorlinLogic::Config* config = GameManager::Config();
    const int maxAllLevel = config ? config->MaxAllButtonMinLevel : 0;
    const int maxAllCost = config ? config->MaxAllButtonCost : 0;
    if (FeatureLockerSwitch* locker = _featureLockerMaxAll.Get())
        locker->SetFeatureLevel(maxAllLevel);
    Kit::SetPrice(_buttonMaxAll, std::to_string(maxAllCost), GameManager::Pocket().Premium().IsEnough(maxAllCost));
    if (FeatureLockerSwitch* locker = _featureLockerEnhanceAll.Get())
        locker->SetFeatureLevel(static_cast<int>(EnhanceAllLevel()));
    const long long enhanceCost = EnhanceAllCost();
    Kit::SetPrice(_buttonEnhanceAll, std::to_string(enhanceCost),
        GameManager::Pocket().Premium().IsEnough(static_cast<double>(enhanceCost)));
}

// Switches the known slots off and then on again for the objects to display, which also detaches
// the old listeners through OnDisable. The key is the object's index in the full list, so a hidden
// object leaves a gap in the keys but not on screen: with A shown, B hidden and C shown, keys 0
// and 2 are used and C stands directly below A.
void IncomeObjectsPanelBehaviour::SetSlots()
{
    const QuorlinLogic::IncomeObjects::List all = GameManager::IncomeObjects().GetAll();
    for (auto& [key, slot] : _slots)
        if (IncomeObjectSlotBehaviour* s = slot.Get())
            s->GetSceneObject()->SetActive(false);
    bool any = false;
    float height = 0.0f;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& object = all[i];
        if (!object || !object->GetIsAbleToBeDisplayed())
            continue;
        const int key = static_cast<int>(i);
        IncomeObjectSlotBehaviour* slot = Slot(key);
        // Slots are built when their object is first displayed and kept in the map afterwards. If
        // the factory gives none, the object is left out and the others are still placed.
        if (!slot && _makeSlot) {
            slot = _makeSlot(key);
            _slots[key] = slot;
        }
        if (!slot)
            continue;
        // The shown slots one under the other in list order, a row gap apart.
        if (auto* rect = slot->GetSceneObject()->GetComponent<RectTransform>()) {
            // Row positions grow from the slot's own height: the first lies at 0, the second at
            // minus 416 minus the row gap. The height ends up as the content's length, including
            // one gap after the last row.
            rect->SetAnchoredPosition({0.0f, -height});
            height += rect->SizeDelta().Y + Theme::RowGap;
        }
        // Switched on before the object is set: OnEnable subscribes to the game events, and
        // SetIncomeObject then attaches the listeners that the switching off had removed.
        slot->GetSceneObject()->SetActive(true);
        slot->SetIncomeObject(object);
        any = true;
    }
    if (auto* content = _content.Get())
        content->SetSizeDelta({content->SizeDelta().X, height});
    // The notice appears when no slot could be shown, whether the list was empty or its objects
    // were not to be displayed yet.
    ShowObject(_noSlot, !any);
}

IncomeObjectSlotBehaviour* IncomeObjectsPanelBehaviour::Slot(int key) const
{
    auto found = _slots.find(key);
    return found == _slots.end() ? nullptr : found->second.Get();
}

void IncomeObjectsPanelBehaviour::OnClickMaxAll()
{
    GameManager::IncomeObjects().MaxAll();
    RefreshSlots();
}

void IncomeObjectsPanelBehaviour::OnClickEnhanceAll()
{
    GameManager::IncomeObjects().EnhanceAll();
    RefreshSlots();
}

void IncomeObjectsPanelBehaviour::ShowResearches()
{
    if (Velmora::PopupManager* popups = Popups())
        popups->Show(PopAbleType::Researches);
}

// Spreads the redraw after an all-button over several frames, one slot in each, so that a long
// list does not burden a single frame. With three keys the first slot is renewed after the second
// wait and the last after the fourth.
void IncomeObjectsPanelBehaviour::RefreshSlots()
{
    // The keys now, in order; each slot is looked up again when its frame comes.
    std::vector<int> keys;
    keys.reserve(_slots.size());
    for (const auto& [key, slot] : _slots)
        keys.push_back(key);
    // The panel and the keys are passed as parameters and not captured. A coroutine keeps its
    // parameters in its own frame, while captures live in the lambda object, which is gone after
    // the first suspension.
    StartTask([](Platform::Ref<IncomeObjectsPanelBehaviour> self, std::vector<int> keys) -> Platform::Task {
        co_await Platform::EndOfFrame();
        for (int key : keys) {
            co_await Platform::EndOfFrame();
            // Fetched again after each wait, because the panel may have been destroyed in the
            // meantime; the task then ends quietly.
            IncomeObjectsPanelBehaviour* panel = self.Get();
            if (!panel)
                co_return;
            if (IncomeObjectSlotBehaviour* slot = panel->Slot(key))
                slot->StatisticSetup();
        }
    }(Platform::Ref<IncomeObjectsPanelBehaviour>(this), std::move(keys)));
}

void IncomeObjectsPanelBehaviour::Update()
{
    // Keeps the cycles and the purses current while open, at more than 30 frames a second; the
    // pocket's one advanced-to mark keeps the tick from paying the same time again.
    const double delta = Platform::FrameHost::Current() ? Platform::FrameHost::Current()->DeltaTime() : 0.0;
    if (delta <= 0.0)
        return;
    // On slow devices, at an average of 30 frames or fewer, this extra advance is left out.
    if (Harrowby::GameMaster::Device().GetAverageFps(delta) > 30.0)
        GameManager::UpdatePocket(QuorlinLogic::Timer::Timestamp());
}

// ---- The builder

namespace {

Platform::Text* SlotLabel(
    const char* name, SceneObject& slot, Kit::Vector2 at, Kit::Vector2 size, const Kit::LabelStyle& style)
{
    return Kit::Label(*Kit::Anchored(name, slot, {0.0f, 1.0f}, at, size), style);
}

// A floating text that rises from its place and fades.
TextAnimation* FloatingText(
    const char* name, SceneObject& parent, Kit::Vector2 at, Kit::Vector2 size, Platform::Color color)
{
    SceneObject* object = Kit::Anchored(name, parent, {0.0f, 1.0f}, at, size);
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    // Invisible until the animation is set, so a freshly built slot shows no empty texts.
    group->SetAlpha(0.0f);
    Kit::LabelStyle style = Kit::Amount;
    style.Size = Theme::BodySize;
    style.Color = color;
    SceneObject* text = Kit::Stretched("Text", *object);
    Platform::Text* label = Kit::Label(*text, style);
    auto* animation = object->AddComponent<TextAnimation>();
    animation->Group = group;
    animation->Label = label;
    // Just the inner text moves, by 48 upwards; the outer object keeps the place it was given and
    // carries the alpha.
    animation->ToMove = text->GetComponent<RectTransform>();
    animation->VectorToMoveUp = {0.0f, 48.0f};
    return animation;
}

// The width is used to lay out the enhance row and its button. The slot itself stretches with the
// list, so the two agree as long as the list is 968 wide.
constexpr float SLOT_WIDTH = 968.0f;
constexpr float SLOT_HEIGHT = 416.0f;

// Builds one slot, switched off, and wires its buttons. Columns share fixed positions: the middle
// one starts at 184, which is the margin of 24, the picture of 144 and a gap of 16, and ends at
// 604; the right one starts at 968 - 24 - 336 = 608. Widening a part of the middle column runs it
// into the buy button.
IncomeObjectSlotBehaviour* BuildSlot(SceneObject& content, int key)
{
    const std::string name = "Slot[" + std::to_string(key) + "]";
    SceneObject* slot = Kit::Element(name.c_str(), content);
    {
        // Across the list's width, from its top; the panel places it below the shown ones.
        auto* rect = slot->GetComponent<RectTransform>();
        // Anchored across the content's top edge: a width delta of 0 means as wide as the content,
        // and since both vertical anchors are equal, the height delta is the real height that
        // SetSlots reads to place the next row.
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        rect->SetSizeDelta({0.0f, SLOT_HEIGHT});
    }
    // Off before the behaviour is added, so that its OnEnable waits until SetSlots shows the slot,
    // with the parts assigned.
    slot->SetActive(false);
    Kit::Card(*slot);
    IncomeObjectSlotBehaviour::Parts parts;

    // The family's symbol on its frame, the preview of the current form over it.
    SceneObject* family = Kit::Anchored("Family", *slot, {0.0f, 1.0f}, {24.0f, -24.0f}, {144.0f, 144.0f});
    Kit::Picture(*family, Theme::FrameSprite, Theme::TierColor(1));
    SceneObject* symbol = Kit::Stretched("Symbol", *family, 24.0f);
    Platform::Image* symbolImage = Kit::Picture(*symbol, Platform::SpriteRef());
    symbolImage->SetPreserveAspect(true);
    auto* familyIcon = symbol->AddComponent<FamilyIconBehaviour>();
    familyIcon->_image = symbolImage;
    parts.FamilyIcon = familyIcon;
    Platform::Image* preview = Kit::Picture(*Kit::Stretched("Preview", *family, 8.0f), Platform::SpriteRef());
    preview->SetPreserveAspect(true);
    preview->SetEnabled(false);
    parts.Preview = preview;

    Kit::LabelStyle name_ = Kit::Heading;
    name_.Alignment = Platform::TextAnchor::MiddleLeft;
    parts.Name = SlotLabel("Name", *slot, {184.0f, -24.0f}, {420.0f, 64.0f}, name_);
    Kit::LabelStyle owned = Kit::Amount;
    owned.Size = Theme::BodySize;
    owned.Alignment = Platform::TextAnchor::MiddleRight;
    owned.Color = Theme::TextMuted;
    parts.Owned = Kit::Label(*Kit::Anchored("Owned", *slot, {1.0f, 1.0f}, {-24.0f, -24.0f}, {336.0f, 56.0f}), owned);
    Kit::LabelStyle description = Kit::Small;
    description.Alignment = Platform::TextAnchor::MiddleLeft;
    description.Wrap = false;
    parts.Description = SlotLabel("Description", *slot, {184.0f, -92.0f}, {420.0f, 44.0f}, description);
    Kit::LabelStyle income = Kit::Amount;
    income.Size = Theme::BodySize;
    income.Color = Theme::Jules;
    parts.Income = SlotLabel("Income", *slot, {184.0f, -144.0f}, {272.0f, 56.0f}, income);
    Kit::LabelStyle cycleTime = Kit::Caption;
    cycleTime.Alignment = Platform::TextAnchor::MiddleRight;
    parts.CycleTime = SlotLabel("CycleTime", *slot, {464.0f, -144.0f}, {140.0f, 56.0f}, cycleTime);

    // The cycle: the bar with the time left inside; it is placed from the slot's top-left corner.
    parts.Cycle = Kit::MakeProgressBar("Cycle", *slot, {0.0f, 0.0f}, {420.0f, Theme::ProgressHeight});
    {
        // The bar comes with its own anchoring, so anchors and pivot are moved to the top-left
        // corner before the position is given; the same position would otherwise be measured from
        // another point.
        auto* rect = parts.Cycle.Root->GetComponent<RectTransform>();
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetAnchoredPosition({184.0f, -212.0f});
    }

    // The buy button: the label over the price.
    SceneObject* buy = Kit::Anchored("Buy", *slot, {1.0f, 1.0f}, {-24.0f, -88.0f}, {336.0f, 172.0f});
    Platform::Image* buyFill = Kit::Picture(*buy, Theme::ButtonSprite, Theme::Positive, true);
    SceneObject* buyOutline = Kit::Stretched("Outline", *buy);
    Kit::Picture(*buyOutline, Theme::OutlineSprite, Theme::Outline);
    buyOutline->SetActive(false);
    auto* buyButton = buy->AddComponent<Platform::Button>();
    buyButton->TargetGraphic = buyFill;
    buyButton->Colors.Highlighted = {1.08f, 1.08f, 1.08f, 1.0f};
    buyButton->Colors.Pressed = {0.8f, 0.8f, 0.8f, 1.0f};
    buyButton->Colors.Disabled = Theme::Untinted;
    Kit::LabelStyle buyLabel = Kit::Heading;
    buyLabel.Size = Theme::BodySize;
    parts.BuyLabel = Kit::Label(*Kit::Anchored("Label", *buy, {0.5f, 1.0f}, {0.0f, -12.0f}, {304.0f, 64.0f}), buyLabel);
    SceneObject* buyIcon = Kit::Anchored("Icon", *buy, {0.0f, 0.0f}, {24.0f, 20.0f}, {64.0f, 64.0f});
    parts.BuyIcon = Kit::Picture(*buyIcon, "jules");
    parts.BuyIcon->SetPreserveAspect(true);
    Kit::LabelStyle price = Kit::Amount;
    price.Size = Theme::BodySize;
    parts.BuyPrice = Kit::Label(*Kit::Anchored("Price", *buy, {0.0f, 0.0f}, {100.0f, 16.0f}, {212.0f, 72.0f}), price);
    parts.Buy = buyButton;
    // The tutorial's highlight around the buy button.
    SceneObject* lightUp = Kit::Anchored("LightUp", *slot, {1.0f, 1.0f}, {-12.0f, -76.0f}, {360.0f, 196.0f});
    Kit::Picture(*lightUp, Theme::OutlineSprite, Theme::Jules);
    lightUp->SetActive(false);
    parts.LightUp = lightUp;

    // The automatic creation: its bar and the time to the next object.
    SceneObject* automatic = Kit::Anchored("AutoCreation", *slot, {0.0f, 1.0f}, {184.0f, -268.0f}, {760.0f, 40.0f});
    parts.ToNextObject = Kit::MakeProgressBar("Bar", *automatic, {0.0f, 0.0f}, {200.0f, 32.0f});
    {
        auto* rect = parts.ToNextObject.Root->GetComponent<RectTransform>();
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    Kit::LabelStyle next = Kit::Caption;
    next.Alignment = Platform::TextAnchor::MiddleLeft;
    parts.TillNextCreation
        = Kit::Label(*Kit::Anchored("Text", *automatic, {0.0f, 0.5f}, {216.0f, 0.0f}, {220.0f, 40.0f}), next);
    automatic->SetActive(false);
    parts.AutomaticCreation = automatic;

    // The enhance row: the level, the progress to the next step, the time saved, the button.
    SceneObject* enhance = Kit::Anchored("Enhance", *slot, {0.0f, 0.0f}, {0.0f, 0.0f}, {SLOT_WIDTH, 112.0f});
    Kit::LabelStyle level = Kit::Caption;
    level.Color = Theme::Text;
    level.Bold = true;
    parts.EnhanceLevel
        = Kit::Label(*Kit::Anchored("Level", *enhance, {0.0f, 0.5f}, {24.0f, 0.0f}, {144.0f, 56.0f}), level);
    parts.ToNextEnhance = Kit::MakeProgressBar("Bar", *enhance, {0.0f, 0.0f}, {240.0f, Theme::ProgressHeight});
    {
        auto* rect = parts.ToNextEnhance.Root->GetComponent<RectTransform>();
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetPivot({0.0f, 0.5f});
        rect->SetAnchoredPosition({184.0f, 0.0f});
    }
    parts.EnhanceProgressText = parts.ToNextEnhance.Value;
    Kit::LabelStyle time = Kit::Caption;
    time.Alignment = Platform::TextAnchor::MiddleLeft;
    parts.TimeModifier
        = Kit::Label(*Kit::Anchored("Time", *enhance, {0.0f, 0.5f}, {432.0f, 0.0f}, {168.0f, 56.0f}), time);
    // The x is measured from the row's middle: half of 968 less the margin of 24 and half the
    // button's width of 168 gives 292. The button then spans 608 to 944 from the left and lines up
    // with the buy button above it.
    Platform::Button* enhanceButton = Kit::TextButton("Button", *enhance, {SLOT_WIDTH * 0.5f - 24.0f - 168.0f, 0.0f},
        {336.0f, 88.0f}, Kit::ButtonKind::Disabled, "ENHANCE");
    parts.Enhance = enhanceButton;
    parts.EnhanceObjects = enhance;

    // The income paid rises over the family's picture, the Watts of a purchase over the buy button.
    parts.IncomeAnimation = FloatingText("IncomeAnimation", *slot, {16.0f, -64.0f}, {160.0f, 56.0f}, Theme::Jules);
    parts.WattsAnimation = FloatingText("WattsAnimation", *slot, {632.0f, -88.0f}, {320.0f, 56.0f}, Theme::Watts);
    parts.CreatedAnimation = FloatingText("CreatedAnimation", *slot, {464.0f, -268.0f}, {320.0f, 48.0f}, Theme::Text);

    auto* behaviour = slot->AddComponent<IncomeObjectSlotBehaviour>();
    // The parts are copied in one step after they have all been built; a part added to the local
    // struct below this line would not reach the slot.
    behaviour->_parts = parts;
    Platform::Ref<IncomeObjectSlotBehaviour> self(behaviour);
    buyButton->AddListener([self] {
        if (IncomeObjectSlotBehaviour* s = self.Get())
            s->OnClickBuyButton();
    });
    enhanceButton->AddListener([self] {
        if (IncomeObjectSlotBehaviour* s = self.Get())
            s->OnClickEnhance();
    });
    return behaviour;
}

// An all-button: the price button and the lock shown below its level.
struct AllButton {
    Kit::PriceButton Price;
    FeatureLockerSwitch* Locker = nullptr;
};

// Makes two faces of equal size in one holder, the price button and a locked face, between which
// the locker chooses. The locked face has a button of its own, so a press on it reaches
// FeatureLockerSwitch::OnClick and not the paid action.
AllButton BuildAllButton(const char* name, SceneObject& window, float x, float y, const std::string& key)
{
    const Kit::Vector2 size{456.0f, 120.0f};
    SceneObject* holder = Kit::Anchored(name, window, {0.5f, 1.0f}, {x, y}, size);
    AllButton parts;
    parts.Price = Kit::MakePriceButton("Button", *holder, {0.0f, 0.0f}, size, "gems");
    // In one row: the gem, its amount, then the button's name.
    auto* amountRect = parts.Price.Amount->GetSceneObject()->GetComponent<RectTransform>();
    amountRect->SetOffsetMin({Theme::PanelPadding + 88.0f + Theme::Step * 2.0f, Theme::Step});
    // The amount ends 216 from the left edge. The name is 456 - 240 = 216 wide and ends 24 before
    // the right edge, so it starts at 216 too and the two meet without overlapping.
    amountRect->SetOffsetMax({-(size.X - 216.0f), -Theme::Step});
    Kit::LabelStyle label = Kit::Heading;
    label.Size = Theme::BodySize;
    label.Alignment = Platform::TextAnchor::MiddleRight;
    Kit::KeyLabel(*Kit::Anchored("Label", *parts.Price.Button->GetSceneObject(), {1.0f, 0.5f}, {-24.0f, 0.0f},
                      {size.X - 240.0f, 96.0f}),
        key, label);
    SceneObject* locked = Kit::Stretched("Locked", *holder);
    Platform::Image* lockedFill = Kit::Picture(*locked, Theme::ButtonSprite, Theme::Disabled, true);
    Kit::LabelStyle lockText = Kit::Caption;
    lockText.Color = Theme::DisabledText;
    lockText.Wrap = true;
    Platform::Text* level = Kit::Label(*Kit::Stretched("Label", *locked, Theme::Step * 2.0f), lockText);
    auto* lockButton = locked->AddComponent<Platform::Button>();
    lockButton->TargetGraphic = lockedFill;
    // The locker sits on the holder, outside the two objects it switches, so it stays active
    // whichever of them is hidden.
    parts.Locker = holder->AddComponent<FeatureLockerSwitch>();
    parts.Locker->TrueObject = parts.Price.Button->GetSceneObject();
    parts.Locker->FalseObject = locked;
    parts.Locker->RequairementLevel = level;
    Platform::Ref<FeatureLockerSwitch> locker(parts.Locker);
    lockButton->AddListener([locker] {
        if (FeatureLockerSwitch* l = locker.Get())
            l->OnClick();
    });
    return parts;
}

} // namespace

// Builds the popup from the top down with fixed offsets: the all-buttons from 136 to 256, the
// modifiers' row from 272 to 384 and the list from 400 on, with 16 between them. Moving one band
// means moving those below it. The slots are not built here but by the factory given to the panel,
// when SetSlots needs them.
PopableObject* MakeIncomeObjectsPanel(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {1032.0f, 1320.0f};
    options.TitleKey = "INCOME_OBJECTS_TITLE";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("IncomeObjects", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<IncomeObjectsPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    // Between the top bar and the bottom menu, with its fold button.
    PlaceBetweenBars(frame, *panel);
    Platform::Ref<IncomeObjectsPanelBehaviour> self(panel);

    // The running modifiers: the summary, then their icons in a row.
    SceneObject* modifiers = Kit::TopBand("Modifiers", *frame.Window, 112.0f, Theme::PanelPadding, 272.0f);
    auto* bar = modifiers->AddComponent<IncomeModifiersBarBehaviour>();
    SceneObject* summary = Kit::Anchored("Summary", *modifiers, {0.0f, 0.5f}, {0.0f, 0.0f}, {320.0f, 112.0f});
    bar->_currentModifier = summary->AddComponent<Platform::CanvasGroup>();
    Kit::LabelStyle sum = Kit::Small;
    sum.Color = Theme::Jules;
    sum.Bold = true;
    bar->_currentModifierText = Kit::Label(*Kit::Stretched("Text", *summary), sum);
    summary->SetActive(false);
    SceneObject* slots = Kit::Stretched("Slots", *modifiers);
    {
        auto* rect = slots->GetComponent<RectTransform>();
        // The row of icons begins 16 after the 320 wide summary and stops 256 before the right
        // end, where the auto-click timer of 240 has its place.
        rect->SetOffsetMin({336.0f, 0.0f});
        rect->SetOffsetMax({-256.0f, 0.0f});
        auto* row = slots->AddComponent<Platform::HorizontalLayoutGroup>();
        row->Spacing = Theme::Step;
        row->ChildForceExpandWidth = false;
        row->ChildForceExpandHeight = false;
        row->ChildAlignment = Platform::TextAnchor::MiddleLeft;
    }
    bar->_slotsParent = slots;

    // The all-buttons and the auto-click timer.
    const float allY = -136.0f;
    // Placed at 236 to either side of the middle: with a width of 456 each, a gap of 472 - 456 =
    // 16 remains between them.
    AllButton maxAll = BuildAllButton("MaxAll", *frame.Window, -236.0f, allY, "MAX_ALL");
    AllButton enhanceAll = BuildAllButton("EnhanceAll", *frame.Window, 236.0f, allY, "ENHANCE_ALL");
    panel->_buttonMaxAll = maxAll.Price;
    panel->_featureLockerMaxAll = maxAll.Locker;
    panel->_buttonEnhanceAll = enhanceAll.Price;
    panel->_featureLockerEnhanceAll = enhanceAll.Locker;
    maxAll.Price.Button->AddListener([self] {
        if (IncomeObjectsPanelBehaviour* p = self.Get())
            p->OnClickMaxAll();
    });
    enhanceAll.Price.Button->AddListener([self] {
        if (IncomeObjectsPanelBehaviour* p = self.Get())
            p->OnClickEnhanceAll();
    });
    // The auto-click timer closes the modifiers' row on the right.
    SceneObject* clicker = Kit::Anchored("Clicker", *frame.Window, {1.0f, 1.0f}, {-32.0f, -272.0f}, {240.0f, 112.0f});
    auto* clickerSwitch = clicker->AddComponent<Harrowby::SwitchBehaviour>();
    SceneObject* running = Kit::Stretched("Running", *clicker);
    Kit::Card(*running);
    Kit::Picture(*Kit::Anchored("Icon", *running, {0.0f, 0.5f}, {16.0f, 0.0f}, {72.0f, 72.0f}),
        ThingPictures::SymbolSprite("🤖"))
        ->SetPreserveAspect(true);
    Kit::LabelStyle timerStyle = Kit::Amount;
    timerStyle.Size = Theme::SmallSize;
    Platform::Text* timer
        = Kit::Label(*Kit::Anchored("Label", *running, {1.0f, 0.5f}, {-12.0f, 0.0f}, {132.0f, 72.0f}), timerStyle);
    clickerSwitch->TrueObject = running;
    // The timer sits on the outer object and switches just the Running child, so it keeps updating
    // while nothing is shown and can bring the child back when a clicker starts.
    auto* clickerTimer = clicker->AddComponent<AutobotClickerTimerBehaviour>();
    clickerTimer->_isActive = clickerSwitch;
    clickerTimer->_timer = timer;
    // Matches the timer's first state: without a clicker its Update touches the switch only if
    // that is on, so the child has to start hidden.
    running->SetActive(false);

    // The slots in a vertical scroll list.
    SceneObject* list = Kit::Element("List", *frame.Window);
    {
        auto* rect = list->GetComponent<RectTransform>();
        rect->Stretch(0.0f);
        rect->SetOffsetMin({Theme::PanelPadding, Theme::PanelPadding});
        rect->SetOffsetMax({-Theme::PanelPadding, -400.0f});
    }
    list->AddComponent<Platform::RectMask2D>();
    // The invisible fill gives the list a graphic over its whole area, so the gaps between slots
    // and the empty space below them are covered as well.
    Kit::Fill(*list, Theme::Invisible, true);
    SceneObject* content = Kit::Element("Content", *list);
    auto* contentRect = content->GetComponent<RectTransform>();
    contentRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    // With the pivot at the top edge the content grows downwards when SetSlots sets its height,
    // and the first slot keeps its place.
    contentRect->SetPivot({0.5f, 1.0f});
    contentRect->SetSizeDelta({0.0f, 0.0f});
    panel->_content = contentRect;
    auto* scroll = list->AddComponent<Platform::ScrollRect>();
    scroll->Content = contentRect;
    scroll->Horizontal = false;
    scroll->Movement = Platform::ScrollRect::MovementType::Clamped;
    Platform::Ref<SceneObject> contentRef(content);
    // Keeps the content as a Ref, since the function is stored in the panel and called later.
    // Without the content it returns null, and SetSlots passes over that object.
    panel->_makeSlot = [contentRef](int key) -> IncomeObjectSlotBehaviour* {
        SceneObject* parentObject = contentRef.Get();
        return parentObject ? BuildSlot(*parentObject, key) : nullptr;
    };
    // A child of the list and not of the content, whose height is 0 in just the case where this
    // notice has to be seen.
    SceneObject* noSlot = Kit::Stretched("NoSlot", *list);
    Kit::KeyLabel(*noSlot, "NO_INCOME_OBJECTS", Kit::Small);
    noSlot->SetActive(false);
    panel->_noSlot = noSlot;
    return panel;
}

} // namespace Velmora
