/*
 * Runs the popup that founds a guild or edits the player's own one, and builds its widgets. Setup
 * takes the mode from a bool parameter, fills the fields and keeps the guild's present values in
 * the _initial members. Creation sends all fields in one request. Editing is a chain:
 * UpdateGuildData sends the first field that differs from its _initial value, and the answer calls
 * it again to check that step and look for the next difference. _isUpdating, _pendingStep and the
 * _old and _sent members carry the chain between answers, so Setup has to run before the buttons
 * are used.
 */
#include "client/ui/guild/GuildCreateChangePopup.hpp"

#include <charconv>
#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/ui/guild/GuildEmblem.hpp"
#include "client/ui/guild/GuildParts.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Guilds.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// Route prefix by which the popup picks guild requests out of the dropped ones reported to it;
// other routes leave a running chain alone.
constexpr std::string_view GUILD_ROUTES = "users/guilds/";

void Warn(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// A missing field reads as empty text, so callers need no null test.
std::string TextOf(const Platform::Ref<Platform::InputField>& field)
{
    const Platform::InputField* f = field.Get();
    return f ? f->GetText() : std::string();
}

// Sets the text without raising the field's change notification, so filling a field from code is
// not taken for typing.
void ShowInField(const Platform::Ref<Platform::InputField>& field, const std::string& text)
{
    if (Platform::InputField* f = field.Get())
        f->SetTextWithoutNotify(text);
}

// Accepts a text only when the whole of it is a number that fits an int: "12" gives 12 and "-3"
// gives -3, while "", "12a" and a number too large for int give nullopt. Range is left to the
// caller.
std::optional<int> ParseLevel(const std::string& text)
{
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return value;
}

// A missing switch reads as false, which this popup takes as "no application required".
bool SwitchValue(const Platform::Ref<Harrowby::SwitchBehaviour>& sw)
{
    const Harrowby::SwitchBehaviour* s = sw.Get();
    return s && s->Value();
}

void SetSwitch(const Platform::Ref<Harrowby::SwitchBehaviour>& sw, bool value)
{
    if (Harrowby::SwitchBehaviour* s = sw.Get())
        s->SetValue(value, false);
}

} // namespace

void GuildCreateChangePopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // A chain whose answer was lost while the popup was away never keeps apply dead.
    _isUpdating = false;
    // With no step pending and _isUpdating false, an answer that still arrives from an earlier
    // chain passes through UpdateGuildData without checking, restoring or sending anything.
    _pendingStep = EditStep::None;
    // Emptied before adding, so enabling again cannot leave two handlers for the same event.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnRequestDroppedByAlert, [this](const std::string& route) {
        if (!_isUpdating || !route.starts_with(GUILD_ROUTES))
            return;
        // Has to come before EndChain, which clears _pendingStep, the record of which field to put
        // back. The steps after the dropped one are not sent; their edits stay in the fields and
        // still differ from the _initial values, so another press of apply sends them.
        RestorePendingStep();
        _chainFailed = true;
        EndChain();
    });
}

void GuildCreateChangePopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

// A parameter that holds no bool counts as change mode, the same as false. When the player's guild
// is missing in change mode, the alert is shown and the exit is called, but the setup steps below
// still run; this is why they test _myGuild as well as _creation.
void GuildCreateChangePopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const bool* creation = parameter.Get<bool>();
    _creation = creation && *creation;
    _isUpdating = false;
    _pendingStep = EditStep::None;
    _myGuild.reset();
    if (!_creation) {
        _myGuild = GameManager::Backend().Guilds().MyGuild();
        if (!_myGuild) {
            QuorlinLogic::AlertManager::Show("SOME_PROBLEM_OCCURED");
            OnClickExitButton();
        }
    }
    SetupNameInput();
    SetupDescInput();
    SetupMinLvlInput();
    SetupTagInput();
    SetupIsApplicationRequired();
    SetupButtons();
    SetupEmblem();
}

// _initialName is both what the field shows at first and what UpdateGuildData compares with later.
// The two must be set together, or an untouched field would count as an edit.
void GuildCreateChangePopupBehaviour::SetupNameInput()
{
    _initialName = !_creation && _myGuild ? _myGuild->Name() : std::string();
    ShowInField(_ifGuildName, _initialName);
}

void GuildCreateChangePopupBehaviour::SetupDescInput()
{
    _initialDesc = !_creation && _myGuild ? _myGuild->Description() : std::string();
    ShowInField(_ifDescription, _initialDesc);
}

void GuildCreateChangePopupBehaviour::SetupMinLvlInput()
{
    if (Platform::InputField* field = _ifLevel.Get())
        field->SetContentType(Platform::InputField::ContentType::IntegerNumber);
    // The default 0 matches the "0" shown at the end, so a guild whose settings are missing does
    // not start out with a level difference. The warning is for that case; creation reaches the
    // same "0" silently.
    _initialLevel = 0;
    if (!_creation && _myGuild) {
        if (_myGuild->Data() && _myGuild->Data()->Settings) {
            _initialLevel = _myGuild->Settings().MinLevel();
            ShowInField(_ifLevel, std::to_string(_initialLevel));
            return;
        }
        Warn("GuildSettings are null");
    }
    ShowInField(_ifLevel, "0");
}

void GuildCreateChangePopupBehaviour::SetupTagInput()
{
    _initialTag = !_creation && _myGuild ? _myGuild->Tag() : std::string();
    ShowInField(_ifTagField, _initialTag);
}

// The switch holds the opposite of the guild's own flag: IsFreeToJoin false shows as true here.
// Missing settings show as false. Every place that fills a settings model has to negate it back.
void GuildCreateChangePopupBehaviour::SetupIsApplicationRequired()
{
    _initialApplicationReq = !_creation && _myGuild && _myGuild->Data() && _myGuild->Data()->Settings
        && !_myGuild->Settings().IsFreeToJoin();
    SetSwitch(_isApplicationRequired, _initialApplicationReq);
}

// Both buttons are hidden first because the popup can be set up again in the other mode. Apply
// appears at once, while create waits for the network configuration, since its label carries the
// price from there. If no configuration comes, the popup alerts and exits.
void GuildCreateChangePopupBehaviour::SetupButtons()
{
    Platform::Button* create = _btnCreateGuild.Get();
    Platform::Button* apply = _btnJoinGuild.Get();
    if (create)
        create->GetSceneObject()->SetActive(false);
    if (apply)
        apply->GetSceneObject()->SetActive(false);
    if (!_creation) {
        if (apply)
            apply->GetSceneObject()->SetActive(true);
        return;
    }
    // The configuration may arrive after the popup is gone, so the callback holds a Ref and tests
    // it instead of keeping a bare this.
    Platform::Ref<GuildCreateChangePopupBehaviour> self(this);
    GameManager::Backend().GetConfiguration<QuorlinLogic::BackendConfigType::NetworkConfig>(
        [self](std::shared_ptr<QuorlinLogic::NetworkConfig> config) {
            GuildCreateChangePopupBehaviour* popup = self.Get();
            if (!popup)
                return;
            if (!config) {
                QuorlinLogic::AlertManager::Show("ALERT_GUILD_CREATE_POPUP");
                popup->OnClickExitButton();
                return;
            }
            Platform::Button* button = popup->_btnCreateGuild.Get();
            if (!button)
                return;
            button->GetSceneObject()->SetActive(true);
            GuildParts::SetOwnText(button,
                Harrowby::LanguageDictionary::Get("BUTTON_CREATE_GUILD") + " "
                    + IconStringGetter::GetIcon(TextIcon::Premium)
                    + QuorlinLogic::StringFormat::FormatCurrency(config->GuildCreatePriceV2));
        });
}

// A new guild starts with a random emblem, and no _initial values are kept since creation compares
// nothing.
void GuildCreateChangePopupBehaviour::SetupEmblem()
{
    GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get();
    if (!emblem)
        return;
    if (_creation) {
        emblem->Randomize();
        return;
    }
    emblem->Setup(_myGuild.get());
    // Read back from the emblem and not from the guild, because UpdateGuildData later compares
    // with the emblem's own indices. An emblem the player has not touched then shows no
    // difference.
    _initialFlagSymb = emblem->SymbIndex();
    _initialiFlagBg = emblem->BgIndex();
}

// Runs when editing of the level field ends and replaces the text with an allowed value. With a
// player at level 25, "40" becomes 25, "-3" becomes 0 and "12" stays. Text that is no number goes
// back to _initialLevel. Without a player the upper bound is 0, so any number becomes 0.
void GuildCreateChangePopupBehaviour::InvalidateLevel()
{
    const std::optional<int> parsed = ParseLevel(TextOf(_ifLevel));
    int level = _initialLevel;
    if (parsed) {
        const QuorlinLogic::Player* player = GameManager::Player();
        level = std::clamp(*parsed, 0, player ? player->GetCurrentLevel() : 0);
    } else {
        Warn("Can't parse level");
    }
    ShowInField(_ifLevel, std::to_string(level));
}

// Changes the switch alone. The new value reaches the server with create or apply.
void GuildCreateChangePopupBehaviour::OnClickSwitchFreeToJoin()
{
    SetSwitch(_isApplicationRequired, !SwitchValue(_isApplicationRequired));
}

void GuildCreateChangePopupBehaviour::OnClickNextSymb()
{
    if (GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get())
        emblem->NextSymb();
}

void GuildCreateChangePopupBehaviour::OnClickNextBg()
{
    if (GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get())
        emblem->NextBg();
}

void GuildCreateChangePopupBehaviour::OnClickPrevSymb()
{
    if (GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get())
        emblem->PrevSymb();
}

void GuildCreateChangePopupBehaviour::OnClickPrevBg()
{
    if (GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get())
        emblem->PrevBg();
}

// Tests run from mode to login to membership before any input is read, and each failure leaves the
// popup open with its fields as typed. A bad level gives just a log line, as the level field
// corrects itself when editing ends.
void GuildCreateChangePopupBehaviour::OnClickCreate()
{
    if (!_creation) {
        Warn("User was able to click create button when this is not creation mode");
        return;
    }
    if (!GameManager::Backend().IsLoggedIn()) {
        QuorlinLogic::AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
        return;
    }
    if (QuorlinLogic::Guilds::IsInGuild()) {
        Warn("User is already in guild and was able to click create guild");
        return;
    }
    const std::string tag = TextOf(_ifTagField);
    if (tag.empty()) {
        QuorlinLogic::AlertManager::Show("EMPTY_GUILD_TAG");
        return;
    }
    const std::optional<int> level = ParseLevel(TextOf(_ifLevel));
    if (!level) {
        Warn("Can't parse min level");
        return;
    }
    QuorlinLogic::GuildSettingsModel settings;
    settings.IsFreeToJoin = !SwitchValue(_isApplicationRequired);
    settings.MinLevel = *level;
    GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get();
    const int bg = emblem ? emblem->BgIndex() : 0;
    const int symb = emblem ? emblem->SymbIndex() : 0;
    Platform::Ref<GuildCreateChangePopupBehaviour> self(this);
    // Here the background index comes before the symbol, while ChangeGuildFlag takes the symbol
    // first. Both are plain ints, so the compiler would not notice a swap.
    GameManager::Backend().Guilds().CreateGuild(
        TextOf(_ifGuildName), TextOf(_ifDescription), tag, bg, symb, settings, [self] {
            GuildCreateChangePopupBehaviour* popup = self.Get();
            // The callback gets no result, so being in a guild is what tells success. After a
            // failure the popup stays open and the player can try again.
            if (!popup || !QuorlinLogic::Guilds::IsInGuild())
                return;
            popup->OnClickExitButton();
            const auto& user = GameManager::Backend().LoggedInUser();
            if (Velmora::PopupManager* popups = GameMaster::PopupManager(); popups && user)
                popups->Show(PopAbleType::GuildPopup, user->GuildId(), 0);
        });
}

// Entry to the edit chain. A press while a chain runs is ignored, because a second chain would
// overwrite the single set of _old and _sent values that the first still needs for its check.
void GuildCreateChangePopupBehaviour::OnClickUpdateGuildData()
{
    if (_isUpdating)
        return;
    _isUpdating = true;
    _chainFailed = false;
    _pendingStep = EditStep::None;
    UpdateGuildData();
}

// Tells whether the last sent step took effect by comparing the guild's current data with the sent
// values, as the answer itself carries no result. A missing guild counts as not applied. The
// names, texts and tag share _sentText, which works because one step is pending at a time.
bool GuildCreateChangePopupBehaviour::PendingStepApplied() const
{
    const auto& mine = GameManager::Backend().Guilds().MyGuild();
    if (!mine)
        return false;
    switch (_pendingStep) {
    case EditStep::Name:
        return mine->Name() == _sentText;
    case EditStep::Description:
        return mine->Description() == _sentText;
    case EditStep::Settings:
        // _sentReq holds "application required", hence the negation: a sent true is confirmed by
        // IsFreeToJoin being false.
        return mine->Settings().IsFreeToJoin() == !_sentReq && mine->Settings().MinLevel() == _sentLevel;
    case EditStep::Flag:
        return mine->FlagSymb() == _sentSymb && mine->FlagBg() == _sentBg;
    case EditStep::Tag:
        return mine->Tag() == _sentText;
    case EditStep::None:
        break;
    }
    return true;
}

// Puts the old value back into both the _initial member and the widget. Both are needed: with the
// widget left as typed, the next pass would see the same difference and send the refused change
// again.
void GuildCreateChangePopupBehaviour::RestorePendingStep()
{
    switch (_pendingStep) {
    case EditStep::Name:
        _initialName = _oldText;
        ShowInField(_ifGuildName, _oldText);
        break;
    case EditStep::Description:
        _initialDesc = _oldText;
        ShowInField(_ifDescription, _oldText);
        break;
    case EditStep::Settings:
        _initialLevel = _oldLevel;
        _initialApplicationReq = _oldReq;
        ShowInField(_ifLevel, std::to_string(_oldLevel));
        SetSwitch(_isApplicationRequired, _oldReq);
        break;
    case EditStep::Flag:
        _initialFlagSymb = _oldSymb;
        _initialiFlagBg = _oldBg;
        // This overload takes the background first and the symbol second.
        if (GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get())
            emblem->Setup(_oldBg, _oldSymb);
        break;
    case EditStep::Tag:
        _initialTag = _oldText;
        ShowInField(_ifTagField, _oldText);
        break;
    case EditStep::None:
        break;
    }
    _pendingStep = EditStep::None;
}

void GuildCreateChangePopupBehaviour::EndChain()
{
    _isUpdating = false;
    _pendingStep = EditStep::None;
}

// One pass of the chain: settle the pending step, then send at most one new change and return.
// Changing name and tag takes three passes: the first sends the name, the second checks it and
// sends the tag, the third checks the tag, finds no difference and ends. Each pass reads the
// fields afresh from the name onward, so an edit typed during the chain is picked up too.
void GuildCreateChangePopupBehaviour::UpdateGuildData()
{
    if (_pendingStep != EditStep::None) {
        // A refused step does not stop the chain. Its field goes back to the old value, later
        // fields still get their turn, and _chainFailed holds back the success alert at the end.
        if (!PendingStepApplied()) {
            RestorePendingStep();
            _chainFailed = true;
        }
        _pendingStep = EditStep::None;
    }
    // Reached with _isUpdating false when an answer comes after the chain was ended by a dropped
    // request, a new Setup or enabling again; nothing more may be sent then.
    if (!_isUpdating)
        return;
    QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
    Platform::Ref<GuildCreateChangePopupBehaviour> self(this);
    auto next = [self] {
        if (GuildCreateChangePopupBehaviour* popup = self.Get())
            popup->UpdateGuildData();
    };
    const std::string name = TextOf(_ifGuildName);
    if (name != _initialName) {
        _pendingStep = EditStep::Name;
        _oldText = _initialName;
        // _initialName takes the new value before the request goes out, so the next pass moves on
        // to the description. _oldText must be saved first, as it is the way back if the guild
        // refuses the name. The other steps follow the same order.
        _sentText = _initialName = name;
        guilds.ChangeGuildName(name, next);
        return;
    }
    const std::string description = TextOf(_ifDescription);
    if (description != _initialDesc) {
        _pendingStep = EditStep::Description;
        _oldText = _initialDesc;
        _sentText = _initialDesc = description;
        guilds.ChangeGuildDescription(description, next);
        return;
    }
    const std::optional<int> level = ParseLevel(TextOf(_ifLevel));
    const bool required = SwitchValue(_isApplicationRequired);
    // Level and switch travel in one settings request, so a change to either sends both. Text that
    // is no number does not count as a level change by itself.
    if ((level && *level != _initialLevel) || required != _initialApplicationReq) {
        _pendingStep = EditStep::Settings;
        _oldLevel = _initialLevel;
        _oldReq = _initialApplicationReq;
        _sentLevel = _initialLevel = level.value_or(0);
        _sentReq = _initialApplicationReq = required;
        QuorlinLogic::GuildSettingsModel settings;
        settings.IsFreeToJoin = !required;
        settings.MinLevel = _initialLevel;
        guilds.ChangeGuildSettings(settings, next);
        return;
    }
    GuildEmblemSpawnerBehaviour* emblem = _emblemBehaviour.Get();
    // Without an emblem widget the _initial values stand in, so no flag change is found.
    const int symb = emblem ? emblem->SymbIndex() : _initialFlagSymb;
    const int bg = emblem ? emblem->BgIndex() : _initialiFlagBg;
    if (symb != _initialFlagSymb || bg != _initialiFlagBg) {
        _pendingStep = EditStep::Flag;
        _oldSymb = _initialFlagSymb;
        _oldBg = _initialiFlagBg;
        _sentSymb = _initialFlagSymb = symb;
        _sentBg = _initialiFlagBg = bg;
        guilds.ChangeGuildFlag(symb, bg, next);
        return;
    }
    const std::string tag = TextOf(_ifTagField);
    if (tag != _initialTag) {
        _pendingStep = EditStep::Tag;
        _oldText = _initialTag;
        _sentText = _initialTag = tag;
        guilds.ChangeGuildTag(tag, next);
        return;
    }
    // Reached when no field differs any more. Applying with nothing edited comes straight here and
    // shows the success alert too.
    const bool failed = _chainFailed;
    EndChain();
    if (!failed)
        QuorlinLogic::AlertManager::Show("ALERT_GUILD_CHANGE_SUCCESFUL");
}

// ---- The builder

namespace {

// Lays out one labelled input: a 40-unit caption, a gap of 8, then the box at 48, which is why the
// row is height + 48 tall. The description at 184 with a height of 200 thus ends at 432, and the
// next field starts at 448.
Platform::InputField* Field(const char* name, Platform::SceneObject& parent, float fromTop, float height,
    const char* labelKey, const char* placeholderKey)
{
    Platform::SceneObject* row = Kit::TopBand(name, parent, height + 48.0f, 0.0f, fromTop);
    Kit::LabelStyle caption = Kit::Caption;
    caption.Alignment = Platform::TextAnchor::MiddleLeft;
    Kit::KeyLabel(*Kit::TopBand("Caption", *row, 40.0f, 0.0f, 0.0f), labelKey, caption);
    Platform::SceneObject* box = Kit::TopBand("Field", *row, height, 0.0f, 48.0f);
    Platform::Image* back = Kit::Panel(*box, Theme::PanelRaised, true);
    Kit::LabelStyle style = Kit::Body;
    style.Alignment = Platform::TextAnchor::MiddleLeft;
    // Of the fields built below, the description alone passes a height other than ButtonHeight, so
    // it alone can wrap.
    style.Wrap = height > Theme::ButtonHeight;
    Platform::Text* text = Kit::Label(*Kit::Stretched("Text", *box, Theme::RowGap), style);
    // What the player types shows as typed: no markup in it takes effect.
    text->SetRichText(false);
    Kit::LabelStyle placeholderStyle = style;
    placeholderStyle.Color = Theme::TextMuted;
    Platform::Text* placeholder
        = Kit::KeyLabel(*Kit::Stretched("Placeholder", *box, Theme::RowGap), placeholderKey, placeholderStyle);
    auto* input = box->AddComponent<Platform::InputField>();
    input->TextComponent = text;
    input->Placeholder = placeholder;
    input->TargetGraphic = back;
    return input;
}

} // namespace

// Builds the widgets and binds their actions; the fields stay empty and the mode unknown until
// Setup runs.
PopableObject* MakeGuildCreateChangePopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildChangeCreate", parent, "GUILD_CREATE_CHANGE_TITLE", {1000.0f, 1640.0f}, true);
    auto* popup = frame.Root->AddComponent<GuildCreateChangePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    popup->_ifGuildName = Field("Name", *content, 0.0f, Theme::ButtonHeight, "GUILD_NAME", "GUILD_NAME_HINT");
    popup->_ifGuildName->SetCharacterLimit(30);
    popup->_ifDescription
        = Field("Description", *content, 184.0f, 200.0f, "GUILD_DESCRIPTION", "GUILD_DESCRIPTION_HINT");
    popup->_ifDescription->SetCharacterLimit(300);
    popup->_ifLevel = Field("Level", *content, 448.0f, Theme::ButtonHeight, "GUILD_MIN_LEVEL", "GUILD_MIN_LEVEL");
    // Four characters keep typed numbers between -999 and 9999, well inside int; InvalidateLevel
    // then narrows them to the player's level.
    popup->_ifLevel->SetCharacterLimit(4);
    Platform::Ref<GuildCreateChangePopupBehaviour> self(popup);
    popup->_ifLevel->OnEndEdit().Add(popup, [self](const std::string&) {
        if (GuildCreateChangePopupBehaviour* p = self.Get())
            p->InvalidateLevel();
    });
    popup->_ifTagField = Field("Tag", *content, 632.0f, Theme::ButtonHeight, "GUILD_TAG", "GUILD_TAG_HINT");
    popup->_ifTagField->SetCharacterLimit(12);

    Platform::SceneObject* requirement
        = Kit::TopBand("ApplicationRequired", *content, Theme::ButtonHeight, 0.0f, 816.0f);
    Platform::Button* toggle = Kit::TextButton(
        "Toggle", *requirement, {0.0f, 0.0f}, {720.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "GUILD");
    // The button's own label is blanked because the On and Off children below carry the words, one
    // for each switch state.
    GuildParts::SetOwnText(toggle, "");
    Bind(toggle, popup, &GuildCreateChangePopupBehaviour::OnClickSwitchFreeToJoin);
    Platform::SceneObject* on = Kit::Stretched("On", *toggle->GetSceneObject());
    Kit::KeyLabel(*on, "GUILD_APPLICATION_REQUIRED", Kit::Body);
    Platform::SceneObject* off = Kit::Stretched("Off", *toggle->GetSceneObject());
    Kit::KeyLabel(*off, "GUILD_FREE_TO_JOIN", Kit::Body);
    // Both state objects are assigned before SetValue so that the first value has them to work on.
    // True stands for "application required", which SwitchValue and SetSwitch rely on.
    auto* sw = requirement->AddComponent<Harrowby::SwitchBehaviour>();
    sw->TrueObject = on;
    sw->FalseObject = off;
    sw->SetValue(false, false);
    popup->_isApplicationRequired = sw;

    Platform::SceneObject* emblem = Kit::TopBand("Emblem", *content, 200.0f, 0.0f, 960.0f);
    popup->_emblemBehaviour = EmblemSlot("Flag", *emblem, 0.5f, 0.5f, 0.0f, 0.0f, 200.0f);
    // The step buttons mirror each other about the emblem's centre: the inner pair at 232 to
    // either side changes the symbol, the outer pair at 400 the background.
    const struct {
        const char* Name;
        float X;
        const char* Text;
        void (GuildCreateChangePopupBehaviour::*Action)();
    } steps[] = {{"PrevBg", -400.0f, "\xE2\x97\x80", &GuildCreateChangePopupBehaviour::OnClickPrevBg},
        {"PrevSymb", -232.0f, "\xE2\x97\x81", &GuildCreateChangePopupBehaviour::OnClickPrevSymb},
        {"NextSymb", 232.0f, "\xE2\x96\xB7", &GuildCreateChangePopupBehaviour::OnClickNextSymb},
        {"NextBg", 400.0f, "\xE2\x96\xB6", &GuildCreateChangePopupBehaviour::OnClickNextBg}};
    for (const auto& step : steps) {
        Platform::Button* b = Kit::TextButton(step.Name, *emblem, {step.X, 0.0f},
            {Theme::TouchTarget, Theme::TouchTarget}, Kit::ButtonKind::Secondary, "GUILD");
        GuildParts::SetOwnText(b, step.Text);
        Bind(b, popup, step.Action);
    }
    Kit::LabelStyle hint = Kit::Caption;
    Kit::KeyLabel(*Kit::TopBand("EmblemHint", *content, 40.0f, 0.0f, 1168.0f), "GUILD_EMBLEM_HINT", hint);

    // Create and apply are given the same footer position, which works because SetupButtons shows
    // one of them at a time.
    popup->_btnCreateGuild = Kit::FooterButton("Create", frame, 0, 1, Kit::ButtonKind::Primary, "BUTTON_CREATE_GUILD");
    Bind(popup->_btnCreateGuild.Get(), popup, &GuildCreateChangePopupBehaviour::OnClickCreate);
    popup->_btnJoinGuild = Kit::FooterButton("Apply", frame, 0, 1, Kit::ButtonKind::Primary, "GUILD_APPLY_CHANGES");
    Bind(popup->_btnJoinGuild.Get(), popup, &GuildCreateChangePopupBehaviour::OnClickUpdateGuildData);
    return popup;
}

} // namespace Velmora

namespace Velmora {

// A parameter holding true, which Setup reads as creation mode, so the example does not need the
// player to have a guild.
Harrowby::PopupParameter GuildChangeCreateExample()
{
    return true;
}

} // namespace Velmora
