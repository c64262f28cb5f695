/*
 * Asks the backend for guilds under three filters and a name search, and shows them as scrolling
 * rows from which a player without a guild can join or apply. Switches move the popup between its
 * loading, empty and filled states, and a filter or search tap runs Setup(false), which sends a
 * new request. The answer fills the list's data; a cell then takes its guild in ScrollCellIndex,
 * which also settles the row's buttons. The builder at the end creates the popup and its cells and
 * connects the fields these methods read. Answers come by callback, so those that touch the popup
 * or a row hold a Ref and check it first.
 */
#include "client/ui/guild/GuildsListPopup.hpp"

#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/ui/guild/GuildEmblem.hpp"
#include "client/ui/guild/GuildParts.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/StandardControls.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/MiniGuild.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

void Warn(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// A switch that is not there reads as off, so a filter without one goes into the request as false.
bool SwitchValue(const Platform::Ref<Harrowby::SwitchBehaviour>& sw)
{
    const Harrowby::SwitchBehaviour* s = sw.Get();
    return s && s->Value();
}

void SetSwitch(const Platform::Ref<Harrowby::SwitchBehaviour>& sw, bool value, bool animate)
{
    if (Harrowby::SwitchBehaviour* s = sw.Get())
        s->SetValue(value, animate);
}

// Acts on the button's whole scene object, so a hidden button disappears rather than being greyed.
void ShowButton(const Platform::Ref<Platform::Button>& button, bool shown)
{
    if (Platform::Button* b = button.Get())
        b->GetSceneObject()->SetActive(shown);
}

// The guild id is read from the logged-in user at the moment of the call, so after a join this
// must run once the membership is in place. Without a popup manager or a user nothing opens.
void OpenOwnGuild()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager(); popups && user)
        popups->Show(PopAbleType::GuildPopup, user->GuildId(), 0);
}

} // namespace

// Right-aligns the digits in 21 places and puts a blank before places 3, 6, 9, 12, 15 and 18. For
// 1234567, missing is 14: four blanks come out before the first digit, then "1 234 567". Any
// non-zero value therefore gains exactly six blanks, and small values begin with several of them.
std::string FormatGuildExperience(std::uint64_t experience)
{
    // Zero skips the grouping and comes back as a bare "0", without the six leading blanks that
    // the loop would give it.
    if (experience == 0)
        return "0";
    std::string digits = std::to_string(experience);
    // Seven groups of three places with a blank between two groups; the blanks stand whether or
    // not the groups around them hold digits.
    constexpr int GROUPS = 7;
    std::string text;
    const int places = GROUPS * 3;
    // The largest 64-bit value has 20 digits, so missing is at least 1 and no digit falls outside
    // the 21 places.
    const int missing = places - static_cast<int>(digits.size());
    for (int place = 0; place < places; ++place) {
        if (place > 0 && place % 3 == 0)
            text += ' ';
        if (place >= missing)
            text += digits[static_cast<std::size_t>(place - missing)];
    }
    return text;
}

// ---- GuildsListPopupBehaviour

void GuildsListPopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
}

// The parameter is not read. Filter and search taps go straight to the other Setup, so they leave
// the create button as it was.
void GuildsListPopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    Setup(true);
    SetupCreateGuildButton();
}

// Shows the loading notice and hides both result states before sending the request, so rows of an
// earlier answer are not on view while a new one is awaited. The filters travel as the switches'
// current values, so a caller must change a switch before calling this.
void GuildsListPopupBehaviour::Setup(bool firstEntry)
{
    SetSwitch(_isDownloading, true, false);
    SetSwitch(_isGuildListEmpty, false, false);
    SetSwitch(_isGuildListNotEmpty, false, false);
    if (firstEntry) {
        // The first entry sets the filters by membership: a guild member starts with full guilds
        // shown and the more experienced first, anyone else with both off. Later calls pass false,
        // or the player's own choice would be overwritten on each tap. The search text is not
        // reset in either case.
        const bool inGuild = QuorlinLogic::Guilds::IsInGuild();
        SetSwitch(_showFullGuilds, inGuild, false);
        SetSwitch(_moreExperiencedFirst, inGuild, false);
        SetSwitch(_onlyFreeToJoin, false, false);
    }
    const Platform::InputField* field = _inputField.Get();
    const std::string name = field ? field->GetText() : std::string();
    // The popup may be gone by the time the answer comes, so the callback holds a Ref and stops
    // when it no longer resolves.
    Platform::Ref<GuildsListPopupBehaviour> self(this);
    GameManager::Backend().Guilds().ListGuilds(SwitchValue(_showFullGuilds), SwitchValue(_moreExperiencedFirst),
        SwitchValue(_onlyFreeToJoin), name,
        [self](std::optional<std::vector<std::shared_ptr<QuorlinLogic::MiniGuild>>> guilds) {
            GuildsListPopupBehaviour* popup = self.Get();
            if (!popup)
                return;
            // No value means the list could not be had: the player gets an alert and the popup
            // closes. An empty vector is a valid answer and leads to the empty notice instead.
            if (!guilds) {
                QuorlinLogic::AlertManager::Show("ALERT_GUILD_LIST_IS_MISSING");
                popup->OnClickExitButton();
                return;
            }
            SetSwitch(popup->_isDownloading, false, false);
            if (guilds->empty()) {
                SetSwitch(popup->_isGuildListEmpty, true, false);
                return;
            }
            SetSwitch(popup->_isGuildListNotEmpty, true, false);
            if (Platform::RecyclingListView* list = popup->_scrollList.Get()) {
                // The earlier rows are cleared first, so a new answer replaces them instead of
                // being added behind them.
                list->Data().clear();
                for (const auto& guild : *guilds)
                    list->Data().emplace_back(guild);
                list->SetTotalCount(-1);
                list->RefillCells(0);
            }
        });
}

void GuildsListPopupBehaviour::SetupCreateGuildButton()
{
    // Offered just to a logged-in player who is in no guild.
    ShowButton(_btnCreateGuild, GameManager::Backend().IsLoggedIn() && !QuorlinLogic::Guilds::IsInGuild());
}

void GuildsListPopupBehaviour::OnClickSwitchShowFullGuilds()
{
    // The flip comes before Setup(false), which reads the switch to build the request; the other
    // way round, the list would lag one tap behind the filter.
    SetSwitch(_showFullGuilds, !SwitchValue(_showFullGuilds), false);
    Setup(false);
}

void GuildsListPopupBehaviour::OnClickSwitchFreeToJoin()
{
    SetSwitch(_onlyFreeToJoin, !SwitchValue(_onlyFreeToJoin), false);
    Setup(false);
}

void GuildsListPopupBehaviour::OnClickSwitchExperiencedFirst()
{
    SetSwitch(_moreExperiencedFirst, !SwitchValue(_moreExperiencedFirst), false);
    Setup(false);
}

void GuildsListPopupBehaviour::OnClickSearchByName()
{
    // Nothing is passed on here, since Setup reads the name from the input field itself and
    // combines it with the current filters.
    Setup(false);
}

void GuildsListPopupBehaviour::OnClickCreateGuildButton()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    // A repeated tap while the create popup is open does nothing.
    if (!popups || popups->IsOpened(PopAbleType::GuildChangeCreate))
        return;
    popups->Show(PopAbleType::GuildChangeCreate, true, 0);
}

// ---- GuildsListPopupSlotBehaviour

void GuildsListPopupSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null when the cell holds another type, where the
    // reference form would throw. The type must match exactly: the list has to store shared
    // pointers to MiniGuild, as the popup's Setup does.
    const auto* guild = std::any_cast<std::shared_ptr<QuorlinLogic::MiniGuild>>(&data.Data);
    _guild = guild ? *guild : nullptr;
    if (!_guild)
        Warn("Given mini guild is null");
    // From here on a null guild blanks the labels instead of returning early, so a cell that
    // showed another guild before does not keep its text.
    const QuorlinLogic::MiniGuild* g = _guild.get();
    SetText(_txtLevelValue, g ? std::to_string(g->GetCurrentLevel()) : std::string());
    // The member limit depends on the network configuration; until there is one, the default
    // configuration's maximum stands in.
    const auto& config = GameManager::Backend().NetworkConfiguration();
    SetText(_txtMembersCountValue,
        g ? Translate("GUILD_MEMBERS_COUNT",
            {std::to_string(g->MembersCount()),
                std::to_string(
                    config ? _guild->MaxPlayers(*config) : QuorlinLogic::NetworkConfig{}.GuildMaximumPlayers)})
          : std::string());
    // The name, like the description below, is escaped so that markup characters in it appear as
    // text and cannot restyle the label.
    SetText(_txtGuildName, g ? Platform::EscapeRichText(g->Name()) : std::string());
    SetText(_txtTotalExperience,
        g ? Translate("GUILD_TOTAL_EXPERIENCE", {FormatGuildExperience(g->Experience())}) : std::string());
    SetText(_txtDescription, g ? Platform::EscapeRichText(g->ShortDescription()) : std::string());
    SetupButtons();
    if (GuildEmblemSpawnerBehaviour* emblem = _emblem.Get())
        emblem->Setup(g ? g->FlagBg() : 0, g ? g->FlagSymb() : 0);
}

// Settles the lower part of the row from the guild and the player's membership. It reads both
// afresh, so it can be called again whenever either may have changed, as the answer to an
// application does.
void GuildsListPopupSlotBehaviour::SetupButtons()
{
    FeatureLockerSwitch* locker = _lockerSwitch.Get();
    Harrowby::SwitchBehaviour* applied = _isAlreadyApplied.Get();
    // Without a guild in the row, or with the player already in one, the lock, the applied mark
    // and both buttons are all hidden.
    const bool offered = _guild && !QuorlinLogic::Guilds::IsInGuild();
    if (locker)
        locker->GetSceneObject()->SetActive(offered);
    if (applied)
        applied->GetSceneObject()->SetActive(offered);
    if (!offered) {
        ShowButton(_btnJoin, false);
        ShowButton(_btnApply, false);
        return;
    }
    SetSwitch(_isAlreadyApplied, _guild->IsAlreadyApplied(), false);
    // A guild whose settings have not come with its data gets neither button and a required level
    // of 0. With settings exactly one button shows: join when the guild is free to join, apply
    // otherwise.
    const bool hasSettings = _guild->Data() && _guild->Data()->Settings;
    const QuorlinLogic::GuildSettings settings = _guild->Settings();
    if (locker)
        locker->SetFeatureLevel(hasSettings ? settings.MinLevel() : 0);
    ShowButton(_btnJoin, hasSettings && settings.IsFreeToJoin());
    ShowButton(_btnApply, hasSettings && !settings.IsFreeToJoin());
}

void GuildsListPopupSlotBehaviour::OnClickJoinGuild()
{
    if (QuorlinLogic::Guilds::IsInGuild()) {
        Warn("User is in guild but was able to click join guild button");
        return;
    }
    // The callback captures nothing of the row, so it works even if the row is gone by then. It is
    // given no result, so membership itself tells whether the join succeeded; on failure the list
    // stays open.
    GameManager::Backend().Guilds().JoinGuild(_guild, [] {
        if (!QuorlinLogic::Guilds::IsInGuild())
            return;
        // The Hide call comes before the own guild's popup is requested; in the reverse order it
        // could act on the popup just opened.
        if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Hide();
        OpenOwnGuild();
    });
}

void GuildsListPopupSlotBehaviour::OnClickApplyGuild()
{
    if (QuorlinLogic::Guilds::IsInGuild()) {
        Warn("User is in guild but was able to click apply guild button");
        return;
    }
    Platform::Ref<GuildsListPopupSlotBehaviour> self(this);
    // The row may have been given another guild while the request ran. SetupButtons reads the
    // guild the row holds now, so the buttons still match what is shown.
    GameManager::Backend().Guilds().ApplyToGuild(_guild, [self] {
        if (GuildsListPopupSlotBehaviour* row = self.Get())
            row->SetupButtons();
    });
}

// Open to members and non-members alike, as looking at a guild needs no membership check.
void GuildsListPopupSlotBehaviour::OnClickEmblem()
{
    if (!_guild)
        return;
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::GuildPopup, _guild->GuildId(), 0);
}

// ---- The builder

namespace {

constexpr float ROW_HEIGHT = 280.0f;

// Builds one row and connects its fields; the contents come later through ScrollCellIndex. The
// left column stacks the emblem, from 24 to 168 below the top, and the level badge, from 176 to
// 224, inside the row height of 280.
void BuildGuildCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<GuildsListPopupSlotBehaviour>();
    GuildEmblemSpawnerBehaviour* emblem = EmblemSlot("Emblem", cell, 0.0f, 1.0f, 24.0f, -24.0f, 144.0f);
    row->_emblem = emblem;
    Kit::Fill(*Kit::Stretched("Tap", *emblem->GetSceneObject()), Theme::Invisible, true);
    auto* tap = emblem->GetSceneObject()->AddComponent<Platform::Button>();
    Bind(tap, row, &GuildsListPopupSlotBehaviour::OnClickEmblem);
    Kit::LabelStyle level = Kit::Caption;
    level.Color = Theme::Text;
    level.Bold = true;
    Platform::SceneObject* levelBadge = Kit::Anchored("Level", cell, {0.0f, 1.0f}, {24.0f, -176.0f}, {144.0f, 48.0f});
    Kit::Picture(*levelBadge, Theme::ButtonSprite, Theme::Panel);
    row->_txtLevelValue = Kit::Label(*Kit::Stretched("Value", *levelBadge, 4.0f), level);
    // The text column starts after the 24 margin, the 144 emblem and another 24. Its lines follow
    // each other without a gap: name from 16 to 72, experience to 112, description to 152.
    // Changing one height means moving those below it.
    const float left = 192.0f;
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    row->_txtGuildName = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 1.0f}, {left, -16.0f}, {500.0f, 56.0f}), name);
    Kit::LabelStyle small = Kit::Caption;
    small.Alignment = Platform::TextAnchor::MiddleRight;
    row->_txtMembersCountValue
        = Kit::Label(*Kit::Anchored("Members", cell, {1.0f, 1.0f}, {-24.0f, -16.0f}, {240.0f, 48.0f}), small);
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    row->_txtTotalExperience
        = Kit::Label(*Kit::Anchored("Experience", cell, {0.0f, 1.0f}, {left, -72.0f}, {520.0f, 40.0f}), small);
    // One line above the join and apply buttons, so it never lies over them.
    Kit::LabelStyle description = Kit::Caption;
    description.Alignment = Platform::TextAnchor::MiddleLeft;
    row->_txtDescription
        = Kit::Label(*Kit::Anchored("Description", cell, {0.0f, 1.0f}, {left, -112.0f}, {760.0f, 40.0f}), description);

    // Join and apply are the row's own buttons (as every row button); while the player is below the
    // guild's minimum level the lock covers them and takes their touches.
    row->_btnJoin = Social::RowButton("Join", cell, 24.0f, 320.0f, Kit::ButtonKind::Primary, "JOIN_GUILD");
    row->_btnApply = Social::RowButton("Apply", cell, 24.0f, 320.0f, Kit::ButtonKind::Primary, "APPLY_GUILD");
    Bind(row->_btnJoin.Get(), row, &GuildsListPopupSlotBehaviour::OnClickJoinGuild);
    Bind(row->_btnApply.Get(), row, &GuildsListPopupSlotBehaviour::OnClickApplyGuild);
    // Join and apply share the same offset and width and are never shown together, so a single
    // cover laid out from the apply button serves both.
    Platform::SceneObject* locked = Social::CoverOver("Locked", *row->_btnApply.Get());
    Kit::Panel(*locked, Theme::Disabled, true);
    Kit::LabelStyle lockStyle = Kit::Caption;
    lockStyle.Color = Theme::DisabledText;
    Platform::SceneObject* joining = Kit::Element("Joining", cell);
    auto* locker = joining->AddComponent<FeatureLockerSwitch>();
    locker->FalseObject = locked;
    locker->RequairementLevel = Kit::Label(*Kit::Stretched("Label", *locked, Theme::Step), lockStyle);
    row->_lockerSwitch = locker;
    // Two levels decide the applied mark: SetupButtons shows or hides this holder with the offer,
    // while the switch on it turns the inner "On" object on once the player has applied.
    Platform::SceneObject* applied = Kit::Anchored("Applied", cell, {0.0f, 0.0f}, {left, 24.0f}, {360.0f, 48.0f});
    Platform::SceneObject* appliedOn = Kit::Stretched("On", *applied);
    Kit::LabelStyle appliedStyle = Kit::Caption;
    appliedStyle.Color = Theme::Positive;
    appliedStyle.Alignment = Platform::TextAnchor::MiddleLeft;
    Kit::KeyLabel(*appliedOn, "GUILD_ALREADY_APPLIED", appliedStyle);
    auto* sw = applied->AddComponent<Harrowby::SwitchBehaviour>();
    sw->TrueObject = appliedOn;
    sw->SetValue(false, false);
    row->_isAlreadyApplied = sw;
}

// Makes a filter button with two faces, one per switch value: "On" adds a coloured panel under the
// label, "Off" has the label alone. Tapping only runs the action; the popup's handler flips the
// switch.
Harrowby::SwitchBehaviour* FilterButton(const char* name, Platform::SceneObject& row, float x, const char* key,
    GuildsListPopupBehaviour* popup, void (GuildsListPopupBehaviour::*action)())
{
    Platform::Button* button
        = Kit::TextButton(name, row, {x, 0.0f}, {296.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "GUILD");
    // The button's own text is blanked because the two faces carry the label; otherwise both texts
    // would lie over each other.
    GuildParts::SetOwnText(button, "");
    Bind(button, popup, action);
    Platform::SceneObject* on = Kit::Stretched("On", *button->GetSceneObject());
    Kit::Panel(*on, Theme::Positive);
    Kit::LabelStyle style = Kit::Caption;
    style.Color = Theme::Text;
    style.Wrap = true;
    Kit::KeyLabel(*Kit::Stretched("Label", *on, Theme::Step), key, style);
    Platform::SceneObject* off = Kit::Stretched("Off", *button->GetSceneObject());
    Kit::KeyLabel(*Kit::Stretched("Label", *off, Theme::Step), key, style);
    auto* sw = button->GetSceneObject()->AddComponent<Harrowby::SwitchBehaviour>();
    sw->TrueObject = on;
    sw->FalseObject = off;
    sw->SetValue(false, false);
    return sw;
}

// The switch lives on a separate element beside the notice, so switching the notice off does not
// also deactivate the object that carries the switch. It starts hidden until Setup chooses a
// state.
Harrowby::SwitchBehaviour* StateNotice(const char* name, Platform::SceneObject& parent, const char* key)
{
    Platform::SceneObject* notice = Kit::Centred(name, parent, {0.0f, 0.0f}, {800.0f, 120.0f});
    Kit::KeyLabel(*notice, key, Kit::Small);
    auto* sw = Kit::Element((std::string(name) + "Switch").c_str(), parent)->AddComponent<Harrowby::SwitchBehaviour>();
    sw->TrueObject = notice;
    sw->SetValue(false, false);
    return sw;
}

} // namespace

PopableObject* MakeGuildsListPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("GuildsListPopup", parent, "GUILDS", {1000.0f, 1640.0f}, true);
    auto* popup = frame.Root->AddComponent<GuildsListPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    // Three filters of width 296 sit at -312, 0 and 312, which leaves 16 between neighbours and a
    // total width of 920.
    Platform::SceneObject* filters = Kit::TopBand("Filters", *content, Theme::ButtonHeight, 0.0f, 0.0f);
    popup->_showFullGuilds = FilterButton("ShowFull", *filters, -312.0f, "GUILD_FILTER_SHOW_FULL", popup,
        &GuildsListPopupBehaviour::OnClickSwitchShowFullGuilds);
    popup->_onlyFreeToJoin = FilterButton("FreeToJoin", *filters, 0.0f, "GUILD_FILTER_FREE_TO_JOIN", popup,
        &GuildsListPopupBehaviour::OnClickSwitchFreeToJoin);
    popup->_moreExperiencedFirst = FilterButton("ExperiencedFirst", *filters, 312.0f, "GUILD_FILTER_EXPERIENCED_FIRST",
        popup, &GuildsListPopupBehaviour::OnClickSwitchExperiencedFirst);

    Platform::SceneObject* search = Kit::TopBand("Search", *content, Theme::ButtonHeight, 0.0f, 136.0f);
    Platform::SceneObject* box
        = Kit::Anchored("Field", *search, {0.0f, 0.5f}, {0.0f, 0.0f}, {640.0f, Theme::ButtonHeight});
    Platform::Image* back = Kit::Panel(*box, Theme::PanelRaised, true);
    Kit::LabelStyle style = Kit::Body;
    style.Alignment = Platform::TextAnchor::MiddleLeft;
    Platform::Text* text = Kit::Label(*Kit::Stretched("Text", *box, Theme::RowGap), style);
    // Rich text is off so that typed markup shows as it was entered.
    text->SetRichText(false);
    Kit::LabelStyle placeholderStyle = style;
    placeholderStyle.Color = Theme::TextMuted;
    Platform::Text* placeholder
        = Kit::KeyLabel(*Kit::Stretched("Placeholder", *box, Theme::RowGap), "GUILD_SEARCH_HINT", placeholderStyle);
    auto* input = box->AddComponent<Platform::InputField>();
    input->TextComponent = text;
    input->Placeholder = placeholder;
    input->TargetGraphic = back;
    input->SetCharacterLimit(25);
    popup->_inputField = input;
    Platform::Button* go = Kit::TextButton(
        "Go", *search, {0.0f, 0.0f}, {280.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "GUILD_SEARCH");
    PlaceAt(*go->GetSceneObject(), {1.0f, 0.5f}, {0.0f, 0.0f});
    Bind(go, popup, &GuildsListPopupBehaviour::OnClickSearchByName);

    Platform::SceneObject* rows = Kit::Stretched("Rows", *content);
    // The rows begin below the filter and search bands, counted as two button heights and two
    // gaps. Another band above the list, or a change to the search band's offset, needs this value
    // adjusted too.
    rows->GetComponent<Platform::RectTransform>()->SetOffsetMax(
        {0.0f, -(2.0f * Theme::ButtonHeight + 2.0f * Theme::RowGap)});
    Platform::SceneObject* listHolder = Kit::Stretched("Holder", *rows);
    const Kit::ListParts list = Kit::MakeList("List", *listHolder, ROW_HEIGHT, BuildGuildCell, "GUILD_LIST_EMPTY");
    // The list's own empty handling is removed and its notice hidden, because the popup's switches
    // decide what is shown. An empty list can also mean that the answer is still on its way.
    list.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    list.Empty->SetActive(false);
    popup->_scrollList = list.List;
    // Like the notices' switches, this one sits outside the object it controls, so hiding the list
    // holder leaves the switch itself active.
    auto* notEmpty = Kit::Element("NotEmptySwitch", *rows)->AddComponent<Harrowby::SwitchBehaviour>();
    notEmpty->TrueObject = listHolder;
    notEmpty->SetValue(false, false);
    popup->_isGuildListNotEmpty = notEmpty;
    popup->_isGuildListEmpty = StateNotice("Empty", *rows, "GUILD_LIST_EMPTY");
    popup->_isDownloading = StateNotice("Downloading", *rows, "LOADING");

    popup->_btnCreateGuild = Kit::FooterButton("Create", frame, 0, 1, Kit::ButtonKind::Primary, "GUILD_CREATE");
    Bind(popup->_btnCreateGuild.Get(), popup, &GuildsListPopupBehaviour::OnClickCreateGuildButton);
    return popup;
}

} // namespace Velmora
