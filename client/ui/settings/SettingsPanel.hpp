#pragma once
// The settings panel (popup kind Settings, 17): a column of independent setting components, each
// of which reads its stored value whenever it is enabled and writes it back when tapped. Values
// live in the client settings (Velmora::Settings) or in the logic settings; both are keys of the
// device's key-value store, and a stored value that cannot be read reads as its default.
//
//   Settings                     the popup frame, titled "SETTINGS", with its close button
//     Window/Content
//       Notation                 the notation's name (Metric or Scientific); a tap toggles them
//       Language                 the chosen language; a tap opens the language list
//       Sound, Music, EventLog, AutoCollect, AutoInvite, AutoresearchNotifications, LowBattery,
//       Clouds                   switch rows
//       TopBar                   Slider (0..1: offsets 0 to -100), Reset
//       Buttons                  CloudSave, CloudLoad, Login, Support, Notifications, Coupon
//       Links                    the rich-text line of links (web pages)
//
// Open it with SettingsPanelBehaviour::Open() (the top bar's settings button does).
#include <functional>
#include <memory>
#include <string>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/EventSystem.hpp"

namespace Harrowby {
class SwitchBehaviour;
class TranslatorBehaviour;
} // namespace Harrowby

namespace Platform {
class Slider;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Player;
}

namespace Velmora {

class SettingsPanelBehaviour : public PopableObject {
public:
    // Opens the panel through the client's popup manager (nothing without one).
    static void Open();
    // Whether the coupon entry is offered: on this platform, while the remote configuration value
    // "redeem_codes_enabled" is true.
    static bool IsCouponEntryEnabled();

    // Template settings.
    Platform::Ref<Platform::SceneObject> _redeemCouponSettings;

    void Setup(const Harrowby::PopupParameter&) override { }

protected:
    // The coupon entry follows the remote value each time the panel is enabled.
    void OnEnable() override;
};

// The number notation: the button shows the current notation's name; a tap toggles Metric and
// Scientific (any other stored value stays as it is).
class CurrencyNotationSettingBehaviour : public Platform::Component {
public:
    static const char* NotationTag(int notation);

    Platform::Ref<Platform::Text> _label;

    void OnClick();
    void SetupButton();

protected:
    void OnEnable() override { SetupButton(); }
};

// The common form of the switch settings: when enabled the switch shows the stored value without
// animation; a tap stores the negation of the stored value, runs AfterChanged and shows the
// stored value with animation.
class SwitchSettingBehaviour : public Platform::Component {
public:
    Platform::Ref<Harrowby::SwitchBehaviour> _switch;

    void Flip();
    virtual bool Stored() const = 0;

protected:
    virtual void Store(bool value) = 0;
    virtual void AfterChanged() { }
    void OnEnable() override;
    void Show(bool animate);
};

class EventLogNotificationSettingBehaviour : public SwitchSettingBehaviour {
public:
    void OnClickOnOff() { Flip(); }
    bool Stored() const override;

protected:
    void Store(bool value) override;
};

class AutoCollectIncomeModifierSetting : public SwitchSettingBehaviour {
public:
    void Switch() { Flip(); }
    bool Stored() const override;

protected:
    void Store(bool value) override;
};

class AutoInviteSettingBehaviour : public SwitchSettingBehaviour {
public:
    void SwitchAutoinvite() { Flip(); }
    bool Stored() const override;

protected:
    void Store(bool value) override;
};

// Writing it switches the in-game banner too.
class AutoresearchNotificationsSettingBehaviour : public SwitchSettingBehaviour {
public:
    void SwitchNotifications() { Flip(); }
    bool Stored() const override;

protected:
    void Store(bool value) override;
};

// Low battery use: 30 frames a second instead of 60, applied at once.
class BatteryUsageSetting : public SwitchSettingBehaviour {
public:
    void SwitchNotifications() { Flip(); }
    bool Stored() const override;

protected:
    void Store(bool value) override;
};

// The clouds over the world: a change raises OnCloudSettingsChanged.
class CloudsSetting : public SwitchSettingBehaviour {
public:
    // Stores the value and raises OnCloudSettingsChanged (when it has subscribers).
    static void Apply(bool enabled);
    void SwitchCloudsActiveState() { Flip(); }
    bool Stored() const override;

protected:
    void Store(bool value) override;
};

// The sound and music switches; a change reaches the audio at once (the settings' audio hook).
class SoundsSettingBehaviour : public Platform::Component {
public:
    Platform::Ref<Harrowby::SwitchBehaviour> _soundSwitch;
    Platform::Ref<Harrowby::SwitchBehaviour> _musicSwitch;

    void OnClickSoundSwitch();
    void OnClickMusicSwitch();

protected:
    void OnEnable() override;
};

// The top bar's position: the slider's normalised value times -100 is the offset, announced
// (OnNotchAdjusted) and then stored.
class AdjustTopBarPositionSettingBehaviour : public Platform::Component {
public:
    static constexpr float OFFSET_RANGE = -100.0f;

    float _baseSliderValue = 0.0f;
    Platform::Ref<Platform::Slider> _slider;

    // Announces the offset (OnNotchAdjusted), then stores it.
    static void Apply(float offset);

    void AdjustPosition();
    void OnClickReset();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// The chosen language's name; a tap opens the language list unless it is open already.
class LanguageSettingBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _current;

    void ShowChooseLanguagePopup();
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// The cloud save and load. Input is blocked while they run and unblocked at the end of every
// path; while logged out each first tries one log-in and then runs again without another.
class CloudSaveSettingBehaviour : public Platform::Component {
public:
    void OnClickLoad() { Load(true); }
    void RetryLoad() { Load(false); }
    void OnClickSave() { TrySaveGame(true); }
    void RetrySave() { TrySaveGame(false); }

    // A server save is loaded only when its experience is greater than the local player's.
    static void Load(bool login);
    static void TrySaveGame(bool login);
    static void OnPlayerLoaded(std::shared_ptr<QuorlinLogic::Player> player);
};

// The log-in button; its label says whether the player is logged in ("LOG_IN" or "LOGGED_IN").
class RetryLoginToServerSettingBehaviour : public Platform::Component {
public:
    Platform::Ref<Harrowby::TranslatorBehaviour> _label;

    static void LoginToServer();
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class SupportSettingBehaviour : public Platform::Component {
public:
    static void OnClickShowMail();
};

class RedeemCouponSettingPopup : public Platform::Component {
public:
    static void OnClickButton();
};

// A button that opens its link.
class URLButton : public Platform::Component {
public:
    std::string _url;
    void OnClick();
};

// A rich-text label whose links open when tapped. Only web ("http", "https") and mail ("mailto")
// links are opened, through the client's link service; any other scheme is refused with a log
// line.
class OpenHyperlinks : public Platform::Component, public Platform::IPointerClickHandler {
public:
    Platform::Ref<Platform::Text> _text;
    // Makes the label's rich text again on each change of language (none: the text is left as set).
    std::function<std::string()> Compose;

    static bool IsOpenableLink(const std::string& url);
    // Opens the link when its scheme is one of those above; answers whether it was handed on.
    static bool OpenLink(const std::string& url);
    void OnPointerClick(Platform::PointerEventData& data) override;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// Applies the stored low battery use to the frame rate (30 or 60 frames a second).
void RefreshBatteryUsage();
// Flips the stored low battery use and applies it.
void SwitchBatteryUsage();

} // namespace Velmora
