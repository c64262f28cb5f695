#pragma once
// The standard button and its placeholder.
//
// VelmoraButton sits beside a platform Button (and its image and rich-text label) and takes over
// its click event: a click is accepted only when no standard button accepted one in this frame or
// the two before (one filter shared by every standard button, whatever pressed it: a finger, a
// key or a script), then runs the button's action and its click sound. Its label is laid out from
// a text, up to two icons and up to two prices; its look comes from one of the colour
// configurations.
//
// ButtonLoader is what screens hold: a placeholder that spawns the standard button template
// ("prefabs/StandardButton") under itself when its object first becomes active, and forwards every
// setting to it. Settings made before the spawn are queued and replayed after it in call order;
// after a failed spawn they are dropped. A text not set manually follows the language.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/kit/TextIcons.hpp"
#include "platform/core/Multicast.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class SceneObjectTemplate;
}

namespace Velmora {

enum class ButtonColor : std::int32_t { Blue = 0, Gold = 1, Green = 2, Red = 3, Tab = 4 };

class VelmoraButton : public Platform::Component {
public:
    static constexpr const char* TAG_BUTTON_WITH_PRICE_AND_ICON = "{0} {1} {2}";
    static constexpr const char* TAG_BUTTON_WITH_TWO_PRICES = "{0} {1} {2} {3} {4}";
    static constexpr const char* TAG_BUTTON_WITH_PRICE = "{0} {1}";
    static constexpr const char* TAG_BUTTON_STANDARD = "{0}";
    // Clicks of any standard button within this many frames of the last accepted one are ignored.
    static constexpr std::uint64_t CLICK_FRAMES = 2;

    struct Config {
        ButtonColor Color = ButtonColor::Blue;
        Platform::SpriteRef Active;
        Platform::SpriteRef Highlighted;
        Platform::SpriteRef Clicked;
        Platform::SpriteRef Disabled;
    };

    // Template settings: one configuration per colour, the label, the button and its image (the
    // button and image default to those on the same object).
    std::vector<Config> Configs;
    Platform::Ref<Platform::Text> ButtonText;
    Platform::Ref<Platform::Button> PlatformButton;
    Platform::Ref<Platform::Image> TargetImage;

    const std::string& CurrentText() const { return _currentText; }
    const std::string& CurrentPrice() const { return _currentPrice; }
    const std::string& CurrentPrice2() const { return _currentPrice2; }
    TextIcon CurrentIcon() const { return _currentIcon; }
    TextIcon CurrentIcon2() const { return _currentIcon2; }
    // The colour of the applied configuration; none before the first one applied.
    std::optional<ButtonColor> CurrentColor() const;

    // Played instead of the standard click sound when set.
    std::function<void()> OverrideSoundAction;

    // The filtered click: ignored within CLICK_FRAMES frames of the last accepted click of any
    // standard button, else runs ButtonAction.
    void OnClick();
    // The action of an accepted click; the click sound is added as its last listener.
    void SetOnClick(const Platform::Multicast<>& event);
    Platform::Multicast<>& ButtonAction() { return _buttonAction; }
    // The platform button's own click event (runs without the filter and the sound).
    Platform::Multicast<>* PlatformClick();
    void PlaySound();

    void UpdateText(const std::string& text);
    void UpdatePrice(const std::string& price);
    void UpdatePrice2(const std::string& price);
    void UpdateIcon(TextIcon icon);
    void UpdateIcon2(TextIcon icon);
    void UpdateColor(ButtonColor color);
    bool IsInteractable() const;
    void SetInteractable(bool interactable);

    // The label's text from the current values (see the layouts above).
    std::string ButtonLabel() const;
    void SetupButtonText();

    // Forgets the last accepted click (tests).
    static void ResetClickFilter();
    // The standard button template under "prefabs/StandardButton", unless one is registered there
    // already: an image, a platform button, this component and a rich-text label.
    static void RegisterStandardTemplate();

protected:
    // Takes over the platform button's click event.
    void Awake() override;

private:
    void ApplyConfig(const Config& config);

    std::string _currentText;
    std::string _currentPrice;
    std::string _currentPrice2;
    TextIcon _currentIcon = TextIcon::Unknown;
    TextIcon _currentIcon2 = TextIcon::Unknown;
    Platform::Multicast<> _buttonAction;
    std::optional<std::size_t> _currentConfig;
    static std::optional<std::uint64_t> _lastClickFrame;
};

class ButtonLoader : public Platform::Component {
public:
    static constexpr const char* BUTTON_PATH = "prefabs/StandardButton";

    // Template settings: the initial key, colour, price, icon and click listeners.
    ButtonColor ColorToSet = ButtonColor::Blue;
    std::string TextToSet;
    std::string PriceToSet;
    TextIcon IconToSet = TextIcon::Unknown;

    // The label text, already translated; `manually` keeps it over translation refreshes.
    void UpdateText(const std::string& text, bool manually = false);
    void UpdatePrice(const std::string& price);
    void UpdatePrice2(const std::string& price);
    void UpdateIcon(TextIcon icon);
    void UpdateIcon2(TextIcon icon);
    void UpdateColor(ButtonColor color);
    // The spawned button's interactable flag; false before the spawn.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled);
    std::function<void()> OverrideSound() const;
    void SetOverrideSound(std::function<void()> action);
    // Before the spawn the loader's own click event; after it the spawned button's platform click
    // event, whose listeners run without the filter and the click sound.
    Platform::Multicast<>& OnClick();
    // Before the spawn replaces the loader's click event; after it becomes the button's action.
    void SetOnClick(const Platform::Multicast<>& event);
    // Blue, no icons, no prices, no text (not manual).
    void ResetAll();

    VelmoraButton* SpawnedButton() const { return _spawnedButton.Get(); }
    bool IsLoading() const { return _isLoading; }
    std::size_t QueuedCount() const { return _buttonSpawnedAction.size(); }
    bool WasTextManuallySet() const { return _wasTextManuallySet; }

    // Forgets the shared template (tests).
    static void ForgetCachedButton();

protected:
    // The spawn: the first time the object is active.
    void Awake() override;
    // Follows the language while enabled.
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spawn();
    void RefreshTranslation();
    // Applies now with a spawned button, queues while loading, else drops.
    void Apply(std::function<void(VelmoraButton&)> action);

    Platform::Multicast<> _onClick;
    static std::shared_ptr<Harrowby::SceneObjectTemplate> _cachedButton;
    std::vector<std::function<void(VelmoraButton&)>> _buttonSpawnedAction;
    Platform::Ref<VelmoraButton> _spawnedButton;
    bool _isLoading = true;
    bool _isEnabledSetAlready = false;
    bool _isColorUpdatedAlready = false;
    bool _isTextUpdatedAlready = false;
    bool _isPriceUpdatedAlready = false;
    bool _isIconSetAlready = false;
    bool _isPlaceholderDisabled = false;
    bool _wasTextManuallySet = false;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
