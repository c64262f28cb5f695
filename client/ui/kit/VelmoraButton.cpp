/*
 * A press travels from the platform button through a frame-count filter to a multicast action, and
 * the label and sprites are rebuilt from remembered values whenever one of them changes. The
 * loader half creates the button from a template shared by all loaders, then fills it in a fixed
 * order: template defaults for whatever nobody has set yet, the click event, and last the queued
 * settings. Flags raised by the loader's setters decide which defaults are skipped. The last
 * accepted click frame and the cached template are static, so they carry over from one button or
 * loader to the next.
 */
#include "client/ui/kit/VelmoraButton.hpp"

#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/resources/ResourceLoader.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

// Without a frame host the count stays 0, so after one accepted click the filter refuses the rest
// until it is reset.
std::uint64_t CurrentFrame()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? host->FrameCount() : 0;
}

// Returns one of its arguments by reference, so both must outlive the use of the result; the
// nested calls in ApplyConfig pass members of one configuration.
const Platform::SpriteRef& FirstSet(const Platform::SpriteRef& a, const Platform::SpriteRef& b)
{
    return a.Empty() ? b : a;
}

// An empty key means no text and is never looked up; a loader without TextToSet therefore gets a
// blank label.
std::string Translation(const std::string& key)
{
    return key.empty() ? std::string() : Harrowby::LanguageDictionary::Get(key);
}

} // namespace

std::optional<std::uint64_t> VelmoraButton::_lastClickFrame;
std::shared_ptr<Harrowby::SceneObjectTemplate> ButtonLoader::_cachedButton;

void VelmoraButton::Awake()
{
    // References set by the template win; only missing ones are looked up on the same object.
    if (!PlatformButton)
        PlatformButton = GetSceneObject()->GetComponent<Platform::Button>();
    if (!TargetImage)
        TargetImage = GetSceneObject()->GetComponent<Platform::Image>();
    if (Platform::Button* button = PlatformButton.Get()) {
        // Whatever was listening at run time is replaced by the filtered click.
        button->RemoveAllListeners();
        // The listener holds a Ref instead of a bare pointer, so a click arriving after this
        // component is gone does nothing.
        button->AddListener([self = Platform::Ref<VelmoraButton>(this)] {
            if (VelmoraButton* owner = self.Get())
                owner->OnClick();
        });
    }
}

void VelmoraButton::OnClick()
{
    // With a click accepted at frame 10, frames 10, 11 and 12 are refused (10 + 2 >= 12) and frame
    // 13 passes. A refused click does not move the stored frame, so rapid tapping cannot keep the
    // buttons locked.
    const std::uint64_t frame = CurrentFrame();
    // No click accepted yet lets the first one through, whatever the frame number.
    if (_lastClickFrame && *_lastClickFrame + CLICK_FRAMES >= frame) {
        Platform::LogSink::Write(
            Platform::LogLevel::Debug, "Skipping button click because other was already clicked in last 2 frames!!!");
        return;
    }
    // Stored before the action runs, so that a standard button clicked from inside the action is
    // already refused.
    _lastClickFrame = frame;
    _buttonAction.Invoke();
}

void VelmoraButton::ResetClickFilter()
{
    _lastClickFrame.reset();
}

void VelmoraButton::SetOnClick(const Platform::Multicast<>& event)
{
    // Assigning first drops the previous action together with its sound listener, so setting an
    // action repeatedly does not pile up sounds. Until this method has run, an accepted click
    // plays no sound by itself.
    _buttonAction = event;
    _buttonAction.Add(nullptr, [self = Platform::Ref<VelmoraButton>(this)] {
        if (VelmoraButton* owner = self.Get())
            owner->PlaySound();
    });
}

Platform::Multicast<>* VelmoraButton::PlatformClick()
{
    Platform::Button* button = PlatformButton.Get();
    return button ? &button->OnClick() : nullptr;
}

void VelmoraButton::PlaySound()
{
    // The override is read at each click, so it may be set or cleared after SetOnClick.
    if (OverrideSoundAction)
        OverrideSoundAction();
    else
        AudioManagerBehaviour::PlayButtonClick();
}

void VelmoraButton::UpdateText(const std::string& text)
{
    // The values start out empty, so an empty text on a fresh button counts as unchanged and
    // leaves the label as the template made it. The other setters compare in the same way.
    if (text == _currentText)
        return;
    _currentText = text;
    SetupButtonText();
}

void VelmoraButton::UpdatePrice(const std::string& price)
{
    if (price == _currentPrice)
        return;
    _currentPrice = price;
    SetupButtonText();
}

void VelmoraButton::UpdatePrice2(const std::string& price)
{
    if (price == _currentPrice2)
        return;
    _currentPrice2 = price;
    SetupButtonText();
}

void VelmoraButton::UpdateIcon(TextIcon icon)
{
    if (icon == _currentIcon)
        return;
    _currentIcon = icon;
    SetupButtonText();
}

void VelmoraButton::UpdateIcon2(TextIcon icon)
{
    if (icon == _currentIcon2)
        return;
    _currentIcon2 = icon;
    SetupButtonText();
}

std::optional<ButtonColor> VelmoraButton::CurrentColor() const
{
    // The index is checked again because Configs is public and may have been shortened since the
    // configuration was applied.
    if (!_currentConfig || *_currentConfig >= Configs.size())
        return std::nullopt;
    return Configs[*_currentConfig].Color;
}

void VelmoraButton::UpdateColor(ButtonColor color)
{
    // Before any configuration is applied the current colour is empty and equals no colour, so the
    // first call always goes on to the search.
    if (CurrentColor() == color)
        return;
    // The last configuration of that colour; without one the current one is applied again.
    for (std::size_t i = Configs.size(); i-- > 0;) {
        if (Configs[i].Color == color) {
            _currentConfig = i;
            break;
        }
    }
    if (_currentConfig && *_currentConfig < Configs.size())
        ApplyConfig(Configs[*_currentConfig]);
}

void VelmoraButton::ApplyConfig(const Config& config)
{
    // Missing sprites fall back step by step: a configuration with only Active and Clicked shows
    // Clicked when highlighted or disabled, and one with only Active shows that in every state.
    // Without a platform button only the image changes.
    if (Platform::Button* button = PlatformButton.Get()) {
        button->Sprites.Pressed = FirstSet(config.Clicked, config.Active);
        button->Sprites.Highlighted = FirstSet(config.Highlighted, FirstSet(config.Clicked, config.Active));
        button->Sprites.Disabled = FirstSet(config.Disabled, FirstSet(config.Clicked, config.Active));
        // A target graphic chosen by the template is kept; the image only fills a gap.
        if (!button->TargetGraphic && TargetImage)
            button->TargetGraphic = TargetImage.Get();
        button->SetNormalSprite(config.Active);
    } else if (Platform::Image* image = TargetImage.Get()) {
        image->SetSprite(config.Active);
    }
}

bool VelmoraButton::IsInteractable() const
{
    Platform::Button* button = PlatformButton.Get();
    return button && button->Interactable();
}

void VelmoraButton::SetInteractable(bool interactable)
{
    if (Platform::Button* button = PlatformButton.Get())
        button->SetInteractable(interactable);
}

std::string VelmoraButton::ButtonLabel() const
{
    const bool hasPrice = !_currentPrice.empty();
    const bool hasIcon = _currentIcon != TextIcon::Unknown;
    // The second price counts only together with its icon; if either is missing, neither reaches
    // the label. Text "Buy" with price "50" and no icons gives "Buy 50".
    const bool hasSecond = !_currentPrice2.empty() && _currentIcon2 != TextIcon::Unknown;
    if (hasSecond) {
        return _currentText + " " + IconStringGetter::GetIcon(_currentIcon) + " " + _currentPrice + " "
            + IconStringGetter::GetIcon(_currentIcon2) + " " + _currentPrice2;
    }
    if (hasPrice && hasIcon)
        return _currentText + " " + IconStringGetter::GetIcon(_currentIcon) + " " + _currentPrice;
    if (hasIcon)
        return _currentText + " " + IconStringGetter::GetIcon(_currentIcon);
    if (hasPrice)
        return _currentText + " " + _currentPrice;
    return _currentText;
}

void VelmoraButton::SetupButtonText()
{
    // Without a label the values are still remembered, and ButtonLabel still reports them.
    if (Platform::Text* label = ButtonText.Get())
        label->SetText(ButtonLabel());
}

void VelmoraButton::RegisterStandardTemplate()
{
    // An existing registration under this path wins, so a different template has to be registered
    // before this call.
    if (Harrowby::ResourceRegistry::Contains(ButtonLoader::BUTTON_PATH))
        return;
    auto builder = [](Platform::SceneObject& root) {
        root.AddComponent<Platform::RectTransform>()->Stretch();
        auto* image = root.AddComponent<Platform::Image>();
        auto* button = root.AddComponent<Platform::Button>();
        button->TargetGraphic = image;
        Platform::SceneObject* labelObject = root.GetScene().CreateObject("Text", &root.GetTransform());
        labelObject->AddComponent<Platform::RectTransform>()->Stretch();
        auto* label = labelObject->AddComponent<Platform::Text>();
        // Added after the image and the platform button, because Awake looks for both on this
        // object; only the label has to be wired by hand.
        auto* standard = root.AddComponent<VelmoraButton>();
        standard->ButtonText = label;
        // One look for every colour until the theme gives each its own.
        for (ButtonColor color :
            {ButtonColor::Blue, ButtonColor::Gold, ButtonColor::Green, ButtonColor::Red, ButtonColor::Tab})
            standard->Configs.push_back({color, Platform::SpriteRef("panel"), {}, {}, {}});
    };
    Harrowby::ResourceRegistry::Register(
        ButtonLoader::BUTTON_PATH, std::make_shared<Harrowby::SceneObjectTemplate>("StandardButton", builder));
}

// ---- ButtonLoader

void ButtonLoader::Apply(std::function<void(VelmoraButton&)> action)
{
    // Three cases: a live button takes the action now, a pending spawn queues it, and otherwise it
    // is lost, as after a failed spawn or once the spawned button has been destroyed.
    if (VelmoraButton* button = _spawnedButton.Get()) {
        action(*button);
        return;
    }
    if (_isLoading)
        _buttonSpawnedAction.push_back(std::move(action));
}

void ButtonLoader::UpdateText(const std::string& text, bool manually)
{
    // Raised even while the text is only queued, so Spawn does not apply TextToSet first. A text
    // that is not manual lasts only until the next RefreshTranslation, and nothing in this class
    // lowers the manual flag again.
    _isTextUpdatedAlready = true;
    if (manually)
        _wasTextManuallySet = true;
    Apply([text](VelmoraButton& button) { button.UpdateText(text); });
}

void ButtonLoader::UpdatePrice(const std::string& price)
{
    _isPriceUpdatedAlready = true;
    Apply([price](VelmoraButton& button) { button.UpdatePrice(price); });
}

void ButtonLoader::UpdatePrice2(const std::string& price)
{
    // The second price and icon have no template default to hold back, so they need no flag.
    Apply([price](VelmoraButton& button) { button.UpdatePrice2(price); });
}

void ButtonLoader::UpdateIcon(TextIcon icon)
{
    _isIconSetAlready = true;
    Apply([icon](VelmoraButton& button) { button.UpdateIcon(icon); });
}

void ButtonLoader::UpdateIcon2(TextIcon icon)
{
    Apply([icon](VelmoraButton& button) { button.UpdateIcon2(icon); });
}

void ButtonLoader::UpdateColor(ButtonColor color)
{
    _isColorUpdatedAlready = true;
    Apply([color](VelmoraButton& button) { button.UpdateColor(color); });
}

bool ButtonLoader::IsEnabled() const
{
    VelmoraButton* button = _spawnedButton.Get();
    return button && button->IsInteractable();
}

void ButtonLoader::SetIsEnabled(bool enabled)
{
    _isEnabledSetAlready = true;
    Apply([enabled](VelmoraButton& button) { button.SetInteractable(enabled); });
}

std::function<void()> ButtonLoader::OverrideSound() const
{
    // An override still waiting in the queue is not reported; the result is empty until the button
    // exists.
    VelmoraButton* button = _spawnedButton.Get();
    return button ? button->OverrideSoundAction : std::function<void()>();
}

void ButtonLoader::SetOverrideSound(std::function<void()> action)
{
    Apply([action = std::move(action)](VelmoraButton& button) { button.OverrideSoundAction = action; });
}

Platform::Multicast<>& ButtonLoader::OnClick()
{
    // The event returned changes with the spawn, so ask for it each time instead of keeping the
    // reference.
    if (VelmoraButton* button = _spawnedButton.Get())
        if (Platform::Multicast<>* click = button->PlatformClick())
            return *click;
    return _onClick;
}

void ButtonLoader::SetOnClick(const Platform::Multicast<>& event)
{
    if (VelmoraButton* button = _spawnedButton.Get())
        button->SetOnClick(event);
    else
        _onClick = event;
}

void ButtonLoader::ResetAll()
{
    // These calls raise the setters' flags too, so a reset before the spawn also suppresses the
    // template's colour, icon, price and text. The click event, the sound override, the enabled
    // state and the manual flag stay as they are.
    UpdateColor(ButtonColor::Blue);
    UpdateIcon(TextIcon::Unknown);
    UpdateIcon2(TextIcon::Unknown);
    UpdatePrice({});
    UpdatePrice2({});
    UpdateText({}, false);
}

void ButtonLoader::ForgetCachedButton()
{
    _cachedButton.reset();
}

void ButtonLoader::Awake()
{
    Spawn();
}

void ButtonLoader::Spawn()
{
    Platform::SceneObject* object = GetSceneObject();
    Platform::Image* placeholder = object->GetComponent<Platform::Image>();
    if (_spawnedButton && !_isLoading)
        return;
    Platform::Transform& transform = object->GetTransform();
    // Runs before the button is created, so the new child cannot be caught by it; counting down
    // keeps the remaining indices valid even if a child leaves the list at once.
    for (std::size_t i = transform.ChildCount(); i-- > 0;)
        transform.GetChild(i)->GetSceneObject()->Destroy();

    // A failed load leaves the cache empty, so the next loader tries again.
    if (!_cachedButton)
        _cachedButton = Harrowby::ResourceLoader::Load<Harrowby::SceneObjectTemplate>(BUTTON_PATH);
    if (!_cachedButton) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Button to spawn is null");
    } else if (Platform::SceneObject* spawned = _cachedButton->Create(&transform)) {
        spawned->SetActive(true);
        spawned->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        spawned->GetTransform().SetAsFirstSibling();
        _spawnedButton = spawned->GetComponent<VelmoraButton>();
        if (!_spawnedButton)
            Platform::LogSink::Write(Platform::LogLevel::Warning, "Spawned button is null");
    } else {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Spawned button is null");
    }

    // The editor's placeholder picture goes; hidden at once, since it is freed at the frame's end.
    if (placeholder) {
        if (!_isPlaceholderDisabled) {
            placeholder->SetEnabled(false);
            _isPlaceholderDisabled = true;
        }
        placeholder->Destroy();
    }

    // Defaults come before the queue: after an early UpdatePrice("50"), PriceToSet is skipped here
    // and the replay below sets "50".
    if (VelmoraButton* button = _spawnedButton.Get()) {
        if (!_isEnabledSetAlready)
            button->SetInteractable(true);
        if (!_isTextUpdatedAlready)
            button->UpdateText(Translation(TextToSet));
        if (!_isColorUpdatedAlready)
            button->UpdateColor(ColorToSet);
        if (!_isIconSetAlready)
            button->UpdateIcon(IconToSet);
        if (!_isPriceUpdatedAlready)
            button->UpdatePrice(PriceToSet);
        button->SetOnClick(_onClick);
    }

    _isLoading = false;
    // The queue is emptied whether or not there is a button. Taking it out first also keeps the
    // loop independent of what the actions do to this loader.
    auto queued = std::exchange(_buttonSpawnedAction, {});
    if (VelmoraButton* button = _spawnedButton.Get())
        for (auto& action : queued)
            action(*button);
}

void ButtonLoader::OnEnable()
{
    // If the game master is not ready yet, no subscription is made until the next enable. The
    // callback captures a bare this, which is why OnDisable must drop it.
    if (Harrowby::GameMaster::IsInitialized())
        if (Harrowby::EventManager* events = Harrowby::GameMaster::EventManager())
            _subscriptions.Add(events->OnTranslationChanged, [this] { RefreshTranslation(); });
    // Catches a language change that happened while the object was disabled.
    RefreshTranslation();
}

void ButtonLoader::OnDisable()
{
    _subscriptions.Reset();
}

void ButtonLoader::RefreshTranslation()
{
    if (_wasTextManuallySet)
        return;
    if (VelmoraButton* button = _spawnedButton.Get())
        button->UpdateText(Translation(TextToSet));
}

} // namespace Velmora
