/*
 * Builds the settings window and carries out what its controls do. MakeSettingsPanel lays out the
 * rows, adds the setting components and connects the buttons to their methods or to static
 * functions; after that, a component's OnEnable fills its view from the stored value and a press
 * writes a new one. The components keep no values in common: they meet in the client settings,
 * which can be absent, and in the logic settings, backend and events reached through GameManager.
 * Cloud save, cloud load and log-in continue in backend callbacks, so they are static and need no
 * panel to be alive.
 */
#include "client/ui/settings/SettingsPanel.hpp"

#include <strings.h>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/settings/LanguagePopup.hpp"
#include "client/ui/settings/SettingsControls.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/data/CurrencyNotation.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Links.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/progression/Support.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

constexpr const char* REMOTE_COUPONS_ENABLED = "redeem_codes_enabled";
constexpr int LOW_BATTERY_FRAME_RATE = 30;
constexpr int NORMAL_FRAME_RATE = 60;

// The web pages of the links line; the labels are translated, the addresses are ours.
constexpr const char* PRIVACY_URL = "https://velmora.org/privacy";
constexpr const char* TERMS_URL = "https://velmora.org/terms";
constexpr const char* WEBSITE_URL = "https://velmora.org";

// The result can be null, and the callers here test it: a missing settings object reads as off (or
// as offset 0 for the top bar), and writes to it are dropped.
Velmora::Settings* ClientSettings()
{
    return GameMaster::Settings();
}

} // namespace

// --- Battery use ----------------------------------------------------------------------------

void RefreshBatteryUsage()
{
    Velmora::Settings* settings = ClientSettings();
    // Without client settings the normal rate of 60 applies.
    Platform::Screen::SetTargetFrameRate(
        settings && settings->IsLowBatteryUsageEnabled() ? LOW_BATTERY_FRAME_RATE : NORMAL_FRAME_RATE);
}

// Works as a toggle, not a setter: two calls in a row bring back the first state. The rate is then
// taken from the settings again, so it follows what is really stored, even when there was nothing
// to flip.
void SwitchBatteryUsage()
{
    if (Velmora::Settings* settings = ClientSettings())
        settings->SetIsLowBatteryUsageEnabled(!settings->IsLowBatteryUsageEnabled());
    RefreshBatteryUsage();
}

// --- The panel ------------------------------------------------------------------------------

void SettingsPanelBehaviour::Open()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::Settings);
}

bool SettingsPanelBehaviour::IsCouponEntryEnabled()
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    // Without a configuration manager the answer is false, so the coupon entry stays hidden.
    return remote && remote->GetBoolValue(REMOTE_COUPONS_ENABLED);
}

void SettingsPanelBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // Every property is written for both outcomes, so an entry hidden on one enable comes back on
    // a later one if the remote value has become true. The remote value is read only here, so a
    // change while the panel stays enabled shows at the next enable.
    if (Platform::SceneObject* coupon = _redeemCouponSettings.Get()) {
        const bool enabled = IsCouponEntryEnabled();
        coupon->GetComponent<Platform::Button>()->SetInteractable(enabled);
        Kit::SetButtonKind(*coupon->GetComponent<Platform::Button>(),
            enabled ? Kit::ButtonKind::Secondary : Kit::ButtonKind::Disabled);
        coupon->SetActive(enabled);
    }
}

// --- Notation -------------------------------------------------------------------------------

const char* CurrencyNotationSettingBehaviour::NotationTag(int notation)
{
    // Any value other than Scientific gets the metric tag, so the label has a text even for a
    // stored number that is neither notation.
    return notation == static_cast<int>(Harrowby::CurrencyNotation::Scientific) ? "SCIENTIFIC_NOTATION"
                                                                                : "METRIC_NOTATION";
}

void CurrencyNotationSettingBehaviour::OnClick()
{
    QuorlinLogic::Settings& settings = GameManager::Settings();
    const int metric = static_cast<int>(Harrowby::CurrencyNotation::Metric);
    const int scientific = static_cast<int>(Harrowby::CurrencyNotation::Scientific);
    // Read once, before either branch writes, so the value just stored is not compared again and
    // flipped back. A value that matches neither notation passes both tests and stays stored.
    const int current = settings.GetCurrencyNotation();
    if (current == metric)
        settings.SetCurrencyNotation(scientific);
    else if (current == scientific)
        settings.SetCurrencyNotation(metric);
    SetupButton();
}

void CurrencyNotationSettingBehaviour::SetupButton()
{
    if (Platform::Text* label = _label.Get())
        label->SetText(Harrowby::LanguageDictionary::Get(NotationTag(GameManager::Settings().GetCurrencyNotation())));
}

// --- Switches -------------------------------------------------------------------------------

void SwitchSettingBehaviour::OnEnable()
{
    Show(false);
}

// Shows what Stored() answers rather than a value handed in, so the switch can't drift from the
// setting. An empty _switch makes this do nothing.
void SwitchSettingBehaviour::Show(bool animate)
{
    if (Harrowby::SwitchBehaviour* view = _switch.Get())
        view->SetValue(Stored(), animate);
}

// The order matters: AfterChanged runs with the new value already stored, and Show reads the
// setting back. If Store could not write, as without client settings, the switch therefore returns
// to the value that still holds instead of showing the one that was asked for.
void SwitchSettingBehaviour::Flip()
{
    Store(!Stored());
    AfterChanged();
    Show(true);
}

bool EventLogNotificationSettingBehaviour::Stored() const
{
    return GameManager::Settings().AreEventLogNotificationsEnabled();
}

void EventLogNotificationSettingBehaviour::Store(bool value)
{
    GameManager::Settings().SetAreEventLogNotificationsEnabled(value);
}

bool AutoCollectIncomeModifierSetting::Stored() const
{
    return GameManager::Settings().IsAutoCollectIcomeModifierEnabled();
}

void AutoCollectIncomeModifierSetting::Store(bool value)
{
    GameManager::Settings().SetIsAutoCollectIcomeModifierEnabled(value);
}

bool AutoInviteSettingBehaviour::Stored() const
{
    return GameManager::Settings().IsAutoGuildInviteEnabled();
}

void AutoInviteSettingBehaviour::Store(bool value)
{
    GameManager::Settings().SetIsAutoGuildInviteEnabled(value);
}

bool AutoresearchNotificationsSettingBehaviour::Stored() const
{
    Velmora::Settings* settings = ClientSettings();
    return settings && settings->AreAutoresearchNotificationsEnabled();
}

void AutoresearchNotificationsSettingBehaviour::Store(bool value)
{
    if (Velmora::Settings* settings = ClientSettings())
        settings->SetAreAutoresearchNotificationsEnabled(value);
}

bool BatteryUsageSetting::Stored() const
{
    Velmora::Settings* settings = ClientSettings();
    return settings && settings->IsLowBatteryUsageEnabled();
}

void BatteryUsageSetting::Store(bool value)
{
    // SwitchBatteryUsage can only flip, so it must run only when the value differs. Storing true
    // over true without this test would turn the setting off.
    if (value != Stored())
        SwitchBatteryUsage();
}

bool CloudsSetting::Stored() const
{
    Velmora::Settings* settings = ClientSettings();
    return settings && settings->AreCloudsEnabled();
}

// Goes through Apply, so a tap on the switch and a direct call to Apply raise the same event.
void CloudsSetting::Store(bool value)
{
    Apply(value);
}

void CloudsSetting::Apply(bool enabled)
{
    // Stored before the event is raised, so a subscriber that reads the settings finds the new
    // value. The event goes out even without client settings, and also when the value is the same
    // as before.
    if (Velmora::Settings* settings = ClientSettings())
        settings->SetAreCloudsEnabled(enabled);
    auto& changed = GameManager::EventManager().OnCloudSettingsChanged;
    if (changed.HasSubscribers())
        changed.Invoke();
}

// Fills both switches without animation. Without client settings they are left as they are, and
// either switch may be missing without stopping the other.
void SoundsSettingBehaviour::OnEnable()
{
    Velmora::Settings* settings = ClientSettings();
    if (!settings)
        return;
    if (Harrowby::SwitchBehaviour* sound = _soundSwitch.Get())
        sound->SetValue(settings->IsSoundEnabled(), false);
    if (Harrowby::SwitchBehaviour* music = _musicSwitch.Get())
        music->SetValue(settings->IsMusicEnabled(), false);
}

void SoundsSettingBehaviour::OnClickSoundSwitch()
{
    Velmora::Settings* settings = ClientSettings();
    Harrowby::SwitchBehaviour* sound = _soundSwitch.Get();
    if (!settings || !sound)
        return;
    // This pair works the other way round from SwitchSettingBehaviour: the switch itself is
    // flipped first and its new value is then stored. The result depends on what the switch shows,
    // which is why OnEnable has to bring it in line with the settings beforehand.
    sound->SetValue(!sound->Value(), true);
    settings->SetIsSoundEnabled(sound->Value());
}

void SoundsSettingBehaviour::OnClickMusicSwitch()
{
    Velmora::Settings* settings = ClientSettings();
    Harrowby::SwitchBehaviour* music = _musicSwitch.Get();
    if (!settings || !music)
        return;
    music->SetValue(!music->Value(), true);
    settings->SetIsMusicEnabled(music->Value());
}

// --- Top bar position -----------------------------------------------------------------------

void AdjustTopBarPositionSettingBehaviour::OnEnable()
{
    Platform::Slider* slider = _slider.Get();
    if (!slider)
        return;
    Velmora::Settings* settings = ClientSettings();
    const double stored = settings ? settings->TopBarPosition() : 0.0;
    // Turns the offset back into a slider position: a stored -25 gives -25 / -100 = 0.25. This
    // comes before the subscription below, so restoring the position does not run AdjustPosition
    // and announce or store the offset again.
    slider->SetNormalizedValue(static_cast<float>(stored / OFFSET_RANGE));
    _subscriptions.AddIgnoringArguments(slider->OnValueChanged(), [this] { AdjustPosition(); });
}

void AdjustTopBarPositionSettingBehaviour::OnDisable()
{
    // Drops the listener that captured this component. OnEnable adds a new one each time, so
    // without the reset a single slider move would run AdjustPosition once for every past enable.
    _subscriptions.Reset();
}

// Takes the position from the slider and hands the offset to Apply, so 0.25 becomes -25 and the
// right end becomes -100. It runs on each slider change while enabled, and directly from
// OnClickReset.
void AdjustTopBarPositionSettingBehaviour::AdjustPosition()
{
    Platform::Slider* slider = _slider.Get();
    if (!slider)
        return;
    // Plus zero: the left end is stored as 0, not as -0.
    Apply(slider->NormalizedValue() * OFFSET_RANGE + 0.0f);
}

void AdjustTopBarPositionSettingBehaviour::Apply(float offset)
{
    // Subscribers get the offset as the argument and should use that: the settings still hold the
    // old one during this call.
    GameManager::EventManager().OnNotchAdjusted.Invoke(offset);
    if (Velmora::Settings* settings = ClientSettings())
        settings->SetTopBarPosition(offset);
}

void AdjustTopBarPositionSettingBehaviour::OnClickReset()
{
    Platform::Slider* slider = _slider.Get();
    if (!slider)
        return;
    // The slider is moved silently and AdjustPosition called by hand, so the offset is announced
    // and stored exactly once, even if the slider already stood at the base value. With the
    // default base of 0 the offset becomes 0.
    slider->SetValueWithoutNotify(_baseSliderValue);
    AdjustPosition();
}

// --- Language -------------------------------------------------------------------------------

void LanguageSettingBehaviour::OnEnable()
{
    // The refresh at once catches a language change made while this component was disabled and had
    // no subscription.
    Refresh();
    if (Harrowby::EventManager* events = Harrowby::GameMaster::EventManager())
        _subscriptions.AddIgnoringArguments(events->OnTranslationChanged, [this] { Refresh(); });
}

void LanguageSettingBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void LanguageSettingBehaviour::Refresh()
{
    if (Platform::Text* current = _current.Get())
        current->SetText(LanguageChoosePopupBehaviour::LanguageName(LanguageChoosePopupBehaviour::ShownLanguage()));
}

void LanguageSettingBehaviour::ShowChooseLanguagePopup()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (popups && !popups->IsOpened(PopAbleType::ChooseLanguagePopup))
        popups->Show(PopAbleType::ChooseLanguagePopup);
}

// --- Cloud save and load, log-in, support, coupon, links ------------------------------------

void CloudSaveSettingBehaviour::Load(bool login)
{
    // Input is held from here on, across the log-in if one is needed.
    QuorlinLogic::InputBlocker::Block();
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        std::shared_ptr<QuorlinLogic::Player> save = backend.GetLoggedInUserSave();
        QuorlinLogic::Player* local = GameManager::Player();
        // The comparison is strict: a save with 500 experience against a local 500 is not loaded
        // and the alert shows instead. Without a local player, a save that exists is taken
        // whatever its experience.
        if (save && (!local || save->Experience > local->Experience)) {
            QuorlinLogic::InputBlocker::Unblock();
            OnPlayerLoaded(std::move(save));
            return;
        }
        QuorlinLogic::InputBlocker::Unblock();
        QuorlinLogic::AlertManager::Show("ALERT_CURRENT_CHARACTER_HIGHER_EXP");
        return;
    }
    if (login) {
        // The callback ignores the log-in's result because the second run asks IsLoggedIn itself.
        // After a failed log-in, Load(false) finds the player still logged out, skips this branch
        // and ends in the alert below, so there is one attempt and no loop.
        backend.LogIn([](bool) {
            // The retry unblocks; the block of this attempt is released first.
            QuorlinLogic::InputBlocker::Unblock();
            Load(false);
        });
        return;
    }
    QuorlinLogic::InputBlocker::Unblock();
    QuorlinLogic::AlertManager::Show("CANT_LOGIN_TO_OUR_NETWORK_ALERT");
}

void CloudSaveSettingBehaviour::OnPlayerLoaded(std::shared_ptr<QuorlinLogic::Player> player)
{
    QuorlinLogic::InputBlocker::Unblock();
    // A null player ends here with an alert, so OverridePlayer receives only a real one.
    if (!player) {
        QuorlinLogic::AlertManager::Show("PLAYFAB_PLAYER_IS_NULL_ALERT");
        return;
    }
    GameManager::OverridePlayer(std::move(player), true, false);
}

// Follows the same course as Load: when logged out, one log-in attempt and then a second run with
// login false, which either saves or ends in the alert.
void CloudSaveSettingBehaviour::TrySaveGame(bool login)
{
    QuorlinLogic::InputBlocker::Block();
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        // This path returns with input still blocked; the block is released only when the backend
        // calls back, whether the save succeeded or not. The callback captures nothing, so it
        // works after the panel is gone.
        backend.UpdateCloudSave([](bool saved) {
            QuorlinLogic::InputBlocker::Unblock();
            QuorlinLogic::AlertManager::Show(saved ? "SUCCESFUL_SAVE_TO_CLOUD" : "COULDNT_SAVE_TO_CLOUD");
        });
        return;
    }
    if (login) {
        backend.LogIn([](bool) {
            QuorlinLogic::InputBlocker::Unblock();
            TrySaveGame(false);
        });
        return;
    }
    QuorlinLogic::InputBlocker::Unblock();
    QuorlinLogic::AlertManager::Show("CANT_LOGIN_TO_OUR_NETWORK_ALERT");
}

// Unlike cloud save and load, this does not block input during the log-in; the outcome appears
// only as an alert. The button's label is not touched here but follows OnUserRefreshed.
void RetryLoginToServerSettingBehaviour::LoginToServer()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        QuorlinLogic::AlertManager::Show("YOU_ARE_LOGGED_IN_ALREADY");
        return;
    }
    backend.LogIn([](bool loggedIn) {
        QuorlinLogic::AlertManager::Show(loggedIn ? "SUCCESFUL_LOGIN" : "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
    });
}

void RetryLoginToServerSettingBehaviour::OnEnable()
{
    Refresh();
    _subscriptions.AddIgnoringArguments(GameManager::EventManager().OnUserRefreshed, [this] { Refresh(); });
}

void RetryLoginToServerSettingBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void RetryLoginToServerSettingBehaviour::Refresh()
{
    // The key is changed rather than the text, so the wording stays with the label's
    // TranslatorBehaviour.
    if (Harrowby::TranslatorBehaviour* label = _label.Get())
        label->SetKey(GameManager::Backend().IsLoggedIn() ? "LOGGED_IN" : "LOG_IN");
}

void SupportSettingBehaviour::OnClickShowMail()
{
    // The mail opens only for a logged-in player; otherwise the alert explains why nothing opened.
    if (!GameManager::Backend().IsLoggedIn()) {
        QuorlinLogic::AlertManager::Show("YOU_HAVE_TO_BE_LOGGED_IN");
        return;
    }
    QuorlinLogic::Support().ShowMail();
}

void RedeemCouponSettingPopup::OnClickButton()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::RedeemCouponPopup);
}

void URLButton::OnClick()
{
    // The link passes the same scheme test as a tapped one, so a _url that is empty or has another
    // scheme opens nothing.
    OpenHyperlinks::OpenLink(_url);
}

bool OpenHyperlinks::IsOpenableLink(const std::string& url)
{
    static constexpr const char* SCHEMES[] = {"http://", "https://", "mailto:"};
    for (const char* scheme : SCHEMES) {
        const std::size_t length = std::char_traits<char>::length(scheme);
        if (url.size() > length && strncasecmp(url.c_str(), scheme, length) == 0)
            return true;
    }
    return false;
}

// Both the link text and URLButton come through here, which keeps the scheme test in one place.
// Callers that ignore the answer simply see nothing happen on a refusal.
bool OpenHyperlinks::OpenLink(const std::string& url)
{
    if (!IsOpenableLink(url)) {
        // The link itself is not logged: it came from a text and may carry anything.
        Platform::LogSink::Write(
            Platform::LogLevel::Warning, "A tapped link of a scheme the game does not open was refused");
        return false;
    }
    QuorlinLogic::Links::OpenUrl(url);
    return true;
}

void OpenHyperlinks::OnEnable()
{
    Refresh();
    if (Harrowby::EventManager* events = Harrowby::GameMaster::EventManager())
        _subscriptions.AddIgnoringArguments(events->OnTranslationChanged, [this] { Refresh(); });
}

void OpenHyperlinks::OnDisable()
{
    _subscriptions.Reset();
}

void OpenHyperlinks::Refresh()
{
    Platform::Text* text = _text.Get();
    // Without Compose the text stays as set. With it the whole line is built anew, since the
    // translated labels are part of the string.
    if (text && Compose)
        text->SetText(Compose());
}

void OpenHyperlinks::OnPointerClick(Platform::PointerEventData& data)
{
    Platform::Text* text = _text.Get();
    if (!text)
        return;
    // A tap beside the links finds none and is ignored.
    if (std::optional<std::string> link = text->FindLinkAt(data.Position))
        OpenLink(*link);
}

// --- The builder ----------------------------------------------------------------------------

namespace {

using Kit::Vector2;
using Platform::SceneObject;

// Ten rows of settings below the title bar.
constexpr Vector2 WINDOW{1016.0f, Theme::TitleBarHeight + 10.0f * (120.0f + Theme::RowGap) + Theme::PanelPadding};
// WINDOW above writes the same 120 as a number because it is declared first. Change both together,
// or the window will no longer be ten rows high.
constexpr float ROW_HEIGHT = 120.0f;
constexpr float ROW_STEP = ROW_HEIGHT + Theme::RowGap;

// A secondary button whose label is set in the body size, so that a row of them reads alike.
Platform::Button* RowButton(const char* name, SceneObject& parent, Vector2 at, Vector2 size, const std::string& key)
{
    Platform::Button* button = Kit::TextButton(name, parent, at, size, Kit::ButtonKind::Secondary, key);
    if (Platform::Transform* label = button->GetSceneObject()->GetTransform().Find("Label"))
        label->GetSceneObject()->GetComponent<Platform::Text>()->SetFontSize(Theme::BodySize);
    return button;
}

// Connects a button to a member function through a Ref instead of a raw pointer. The Ref is asked
// at each press, and when it yields no target the press does nothing.
template <class T, class Method> void Bind(Platform::Button& button, T* target, Method method)
{
    Platform::Ref<T> self = target;
    button.AddListener([self, method] {
        if (T* t = self.Get())
            (t->*method)();
    });
}

// The y of the row's centre, counted from the content's top.
float RowY(float contentHeight, float rowsAbove, float height = ROW_HEIGHT)
{
    // Positions are measured from the content's centre with y upwards. With a content of ten
    // ROW_STEPs, row 0 is centred at 5 * ROW_STEP - 60, and each further row lies one ROW_STEP
    // lower. A taller block passes its own height, so that its top edge, not its centre, lines up
    // with the row.
    return contentHeight * 0.5f - rowsAbove * ROW_STEP - height * 0.5f;
}

// A row that opens something: the key on the left, the current value on a secondary button.
Platform::Text* ValueRow(
    const char* name, SceneObject& content, float y, float width, const std::string& key, Platform::Button*& button)
{
    SceneObject* row = SettingsControls::MakeLabelledRow(name, content, {0.0f, y}, {width, ROW_HEIGHT}, key, 0.5f);
    const float buttonWidth = width * 0.5f - Theme::PanelPadding;
    // The button's centre is the middle of the row's right half, moved two steps to the left. The
    // pointer is handed back through the reference parameter, because the caller still has to add
    // the behaviour and bind the press.
    button = Kit::TextButton("Button", *row, {width * 0.25f - Theme::Step * 2.0f, 0.0f},
        {buttonWidth, ROW_HEIGHT - Theme::Step * 2.0f}, Kit::ButtonKind::Secondary, "");
    // The value is set by the behaviour, not translated by key.
    SceneObject* label = button->GetSceneObject()->GetTransform().Find("Label")->GetSceneObject();
    // The child named "Label" and its components are used without a test, so this relies on
    // TextButton creating them even for an empty key.
    label->GetComponent<Harrowby::TranslatorBehaviour>()->SetEnabled(false);
    Platform::Text* text = label->GetComponent<Platform::Text>();
    text->SetFontSize(Theme::BodySize);
    return text;
}

// Creates a switch row together with its behaviour. T needs a _switch member, and method is T's
// own press handler, which Bind calls on the new component. Since the whole row is the button, a
// press anywhere on it flips the setting.
template <class T, class Method>
T* SwitchSetting(const char* name, SceneObject& content, Vector2 at, float width, const std::string& key, Method method)
{
    SettingsControls::SwitchRow row = SettingsControls::MakeSwitchRow(name, content, at, {width, ROW_HEIGHT}, key);
    auto* setting = row.Root->AddComponent<T>();
    setting->_switch = row.Switch;
    Bind(*row.Button, setting, method);
    return setting;
}

void BuildTopBarRow(SceneObject& content, float y, float width)
{
    SceneObject* row = SettingsControls::MakeLabelledRow(
        "TopBar", content, {0.0f, y}, {width, ROW_HEIGHT}, "TOP_BAR_POSITION", 0.34f);
    auto* setting = row->AddComponent<AdjustTopBarPositionSettingBehaviour>();
    const float resetWidth = 200.0f;
    // The label takes 0.34 of the row, so the slider gets the other 0.66 less the reset button and
    // three paddings.
    const float sliderWidth = width * 0.66f - resetWidth - Theme::PanelPadding * 3.0f;
    SceneObject* sliderObject = Kit::Anchored("Slider", *row, {0.34f, 0.5f}, {0.0f, 0.0f}, {sliderWidth, 88.0f});
    // With the pivot at its left edge the slider starts where the label's share ends and grows to
    // the right.
    sliderObject->GetComponent<Platform::RectTransform>()->SetPivot({0.0f, 0.5f});
    // The track takes the touches over the whole slider's height.
    Kit::Fill(*sliderObject, Theme::Invisible, true);
    SceneObject* track = Kit::Centred("Track", *sliderObject, {0.0f, 0.0f}, {sliderWidth, 24.0f});
    Kit::Picture(*track, Theme::PanelSprite, Theme::Track);
    SceneObject* fill = Kit::Stretched("Fill", *track);
    Kit::Picture(*fill, Theme::PanelSprite, Theme::Positive);
    SceneObject* area = Kit::Stretched("HandleArea", *sliderObject);
    area->GetComponent<Platform::RectTransform>()->SetOffsetMin({0.0f, 0.0f});
    SceneObject* handle = Kit::Centred("Handle", *area, {0.0f, 0.0f}, {72.0f, 72.0f});
    Platform::Image* knob = Kit::Picture(*handle, Theme::ButtonSprite, Theme::Text);
    auto* slider = sliderObject->AddComponent<Platform::Slider>();
    slider->FillRect = fill->GetComponent<Platform::RectTransform>();
    slider->HandleRect = handle->GetComponent<Platform::RectTransform>();
    slider->TargetGraphic = knob;
    // The range 0 to 1 makes the slider's value equal its normalised value. OnClickReset sets the
    // plain value while AdjustPosition reads the normalised one, so another range would break the
    // reset.
    slider->SetRange(0.0f, 1.0f);
    // The setting's OnEnable returns early while _slider is empty, so restoring the position and
    // subscribing take an enable that comes after this assignment.
    setting->_slider = slider;
    Platform::Button* reset = RowButton("Reset", *row, {width * 0.5f - resetWidth * 0.5f - Theme::Step * 2.0f, 0.0f},
        {resetWidth, ROW_HEIGHT - Theme::Step * 2.0f}, "RESET");
    Bind(*reset, setting, &AdjustTopBarPositionSettingBehaviour::OnClickReset);
}

} // namespace

// Assembles the whole panel under the parent and answers its behaviour. Row numbers run from 0 to
// 9: two value rows, four rows of paired switches, the top bar, two rows of buttons and the links.
PopableObject* MakeSettingsPanel(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = WINDOW;
    options.TitleKey = "SETTINGS";
    // The close button has to be asked for, since frame.Close is used below without a test.
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("Settings", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<SettingsPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    Platform::Ref<SettingsPanelBehaviour> self = panel;
    frame.Close->AddListener([self] {
        if (SettingsPanelBehaviour* p = self.Get())
            p->OnClickExitButton();
    });

    SceneObject* content = Kit::ContentArea("Content", frame);
    const float width = WINDOW.X - Theme::PanelPadding * 2.0f;
    // WINDOW.Y less the title bar and padding leaves exactly ten ROW_STEPs, the height RowY counts
    // from.
    const float height = WINDOW.Y - Theme::TitleBarHeight - Theme::PanelPadding;
    const float half = (width - Theme::RowGap) * 0.5f;
    // Centres of the two columns, placed evenly about the middle. If width were 1000 and the gap
    // 20, half would be 490 and the centres -255 and 255, so the columns would end at -10 and 10
    // with the gap between them.
    const float left = -(half + Theme::RowGap) * 0.5f;
    const float right = -left;

    Platform::Button* notationButton = nullptr;
    Platform::Text* notationText
        = ValueRow("Notation", *content, RowY(height, 0), width, "NUMBER_NOTATION", notationButton);
    auto* notation = notationButton->GetSceneObject()->AddComponent<CurrencyNotationSettingBehaviour>();
    notation->_label = notationText;
    Bind(*notationButton, notation, &CurrencyNotationSettingBehaviour::OnClick);

    Platform::Button* languageButton = nullptr;
    Platform::Text* languageText = ValueRow("Language", *content, RowY(height, 1), width, "LANGUAGE", languageButton);
    auto* language = languageButton->GetSceneObject()->AddComponent<LanguageSettingBehaviour>();
    language->_current = languageText;
    Bind(*languageButton, language, &LanguageSettingBehaviour::ShowChooseLanguagePopup);

    // Sound and music share one component.
    SettingsControls::SwitchRow sound
        = SettingsControls::MakeSwitchRow("Sound", *content, {left, RowY(height, 2)}, {half, ROW_HEIGHT}, "SOUND");
    SettingsControls::SwitchRow music
        = SettingsControls::MakeSwitchRow("Music", *content, {right, RowY(height, 2)}, {half, ROW_HEIGHT}, "MUSIC");
    // The component sits on the content, not on a row, because it serves two rows; each button is
    // bound to its own handler.
    auto* sounds = content->AddComponent<SoundsSettingBehaviour>();
    sounds->_soundSwitch = sound.Switch;
    sounds->_musicSwitch = music.Switch;
    Bind(*sound.Button, sounds, &SoundsSettingBehaviour::OnClickSoundSwitch);
    Bind(*music.Button, sounds, &SoundsSettingBehaviour::OnClickMusicSwitch);

    SwitchSetting<EventLogNotificationSettingBehaviour>("EventLog", *content, {left, RowY(height, 3)}, half,
        "EVENT_LOG_NOTIFICATIONS", &EventLogNotificationSettingBehaviour::OnClickOnOff);
    SwitchSetting<AutoresearchNotificationsSettingBehaviour>("AutoresearchNotifications", *content,
        {right, RowY(height, 3)}, half, "AUTORESEARCH_NOTIFICATIONS",
        &AutoresearchNotificationsSettingBehaviour::SwitchNotifications);
    SwitchSetting<AutoCollectIncomeModifierSetting>("AutoCollect", *content, {left, RowY(height, 4)}, half,
        "AUTO_COLLECT_MODIFIERS", &AutoCollectIncomeModifierSetting::Switch);
    SwitchSetting<AutoInviteSettingBehaviour>("AutoInvite", *content, {right, RowY(height, 4)}, half,
        "AUTO_GUILD_INVITES", &AutoInviteSettingBehaviour::SwitchAutoinvite);
    SwitchSetting<BatteryUsageSetting>("LowBattery", *content, {left, RowY(height, 5)}, half, "LOW_BATTERY_USAGE",
        &BatteryUsageSetting::SwitchNotifications);
    SwitchSetting<CloudsSetting>(
        "Clouds", *content, {right, RowY(height, 5)}, half, "CLOUDS", &CloudsSetting::SwitchCloudsActiveState);

    BuildTopBarRow(*content, RowY(height, 6), width);

    // The buttons, three to a row.
    SceneObject* buttons = Kit::Centred(
        "Buttons", *content, {0.0f, RowY(height, 7, ROW_STEP + ROW_HEIGHT)}, {width, ROW_STEP + ROW_HEIGHT});
    auto* cloud = buttons->AddComponent<CloudSaveSettingBehaviour>();
    const float third = (width - Theme::RowGap * 2.0f) / 3.0f;
    // Maps an index to a place in two rows of three, measured from the block's centre. Index 4
    // gives 4 % 3 - 1 = 0, the middle column, and is not below 3, so it falls in the lower row.
    auto at = [&](int index) {
        const float x = (static_cast<float>(index % 3) - 1.0f) * (third + Theme::RowGap);
        const float y = index < 3 ? ROW_STEP * 0.5f : -ROW_STEP * 0.5f;
        return Vector2{x, y};
    };
    const Vector2 size{third, ROW_HEIGHT};
    Bind(*RowButton("CloudSave", *buttons, at(0), size, "CLOUD_SAVE"), cloud, &CloudSaveSettingBehaviour::OnClickSave);
    Bind(*RowButton("CloudLoad", *buttons, at(1), size, "CLOUD_LOAD"), cloud, &CloudSaveSettingBehaviour::OnClickLoad);
    Platform::Button* login = RowButton("Login", *buttons, at(2), size, "LOG_IN");
    // LoginToServer is static and needs no target, so it is added directly instead of through
    // Bind. The component added next only keeps the label up to date.
    login->AddListener(&RetryLoginToServerSettingBehaviour::LoginToServer);
    auto* loginState = login->GetSceneObject()->AddComponent<RetryLoginToServerSettingBehaviour>();
    loginState->_label = login->GetSceneObject()
                             ->GetTransform()
                             .Find("Label")
                             ->GetSceneObject()
                             ->GetComponent<Harrowby::TranslatorBehaviour>();
    RowButton("Support", *buttons, at(3), size, "SUPPORT")->AddListener(&SupportSettingBehaviour::OnClickShowMail);
    RowButton("Notifications", *buttons, at(4), size, "NOTIFICATIONS")->AddListener([] {
        if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Show(PopAbleType::NotificationSettings);
    });
    Platform::Button* coupon = RowButton("Coupon", *buttons, at(5), size, "REDEEM_COUPON");
    coupon->AddListener(&RedeemCouponSettingPopup::OnClickButton);
    // Lets the panel's OnEnable show or hide this button. Places come from fixed indices, so
    // hiding it leaves the last slot empty and moves no other button.
    panel->_redeemCouponSettings = coupon->GetSceneObject();

    // The links line: each link's label is translated, its address is ours.
    SceneObject* links = Kit::Centred("Links", *content, {0.0f, RowY(height, 9)}, {width, ROW_HEIGHT});
    Kit::LabelStyle style = Kit::Small;
    style.Wrap = false;
    Platform::Text* linksText = Kit::Label(*links, style);
    // Rich text is needed for the link tags to be read as markup, and the raycast target for the
    // label to receive the taps that OnPointerClick handles.
    linksText->SetRichText(true);
    linksText->SetRaycastTarget(true);
    auto* hyperlinks = links->AddComponent<OpenHyperlinks>();
    hyperlinks->_text = linksText;
    // Called by Refresh on enable and on each change of language, so the labels are looked up anew
    // each time. They are escaped so that a translation containing markup characters cannot break
    // the tags around it.
    hyperlinks->Compose = [] {
        auto link = [](const char* url, const char* key) {
            return std::string("<link=\"") + url + "\"><b>"
                + Platform::EscapeRichText(Harrowby::LanguageDictionary::Get(key)) + "</b></link>";
        };
        return link(PRIVACY_URL, "PRIVACY_POLICY") + "     " + link(TERMS_URL, "TERMS_OF_SERVICE") + "     "
            + link(WEBSITE_URL, "WEBSITE");
    };
    return panel;
}

} // namespace Velmora
