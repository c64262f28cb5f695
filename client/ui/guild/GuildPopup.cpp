/*
 * Draws one guild's popup and sends the player's actions on it to the backend, and also holds the
 * world button and the promotion panel that lead there. Setup asks for a guild by id and keeps it
 * in _guild; Refresh then redraws everything from that object, and the own guild's refresh event
 * replaces it and redraws again. Server answers arrive in callbacks that hold a Ref to their popup
 * and check it first, as the popup may be gone by then. Update runs each frame only for the
 * donation lock. The builders at the end create the scene objects and fill the fields that the
 * methods read, so they must run before Setup.
 */
#include "client/ui/guild/GuildPopup.hpp"

#include <algorithm>
#include <string>

#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/guild/GuildEmblem.hpp"
#include "client/ui/guild/GuildMembersList.hpp"
#include "client/ui/guild/GuildParts.hpp"
#include "client/ui/guild/GuildSkillsViews.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/StandardControls.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/WorldButtons.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/Leaderboards.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// The start of the routes whose loss to an alert frees the donate buttons in OnEnable. It covers
// guild requests in general, not just the donation.
constexpr std::string_view GUILD_ROUTES = "users/guilds/";

void Warn(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// Hides or shows the button's whole object, not only its ability to be pressed. An unset or
// destroyed button is passed over.
void ShowButton(const Platform::Ref<Platform::Button>& button, bool shown)
{
    if (Platform::Button* b = button.Get())
        b->GetSceneObject()->SetActive(shown);
}

void SetSwitch(const Platform::Ref<Harrowby::SwitchBehaviour>& sw, bool value, bool animate)
{
    if (Harrowby::SwitchBehaviour* s = sw.Get())
        s->SetValue(value, animate);
}

// A missing switch reads as false. For Update this means that a popup without the not-a-member
// switch is treated as showing the own guild.
bool SwitchValue(const Platform::Ref<Harrowby::SwitchBehaviour>& sw)
{
    const Harrowby::SwitchBehaviour* s = sw.Get();
    return s && s->Value();
}

// Gives an empty string when nobody is logged in, so callers must not take two equal empty ids for
// a match.
std::string UserGuildId()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user ? user->GuildId() : std::string();
}

} // namespace

// ---- GuildPopup

void GuildPopup::OnEnable()
{
    PopableObject::OnEnable();
    // A donation whose answer was lost does not keep the buttons dead after the popup comes back.
    _isDonateSent = false;
    // Cleared before subscribing, so enabling the popup twice does not leave each handler
    // registered twice.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnGuildRefreshed, [this] {
        // The event concerns the player's own guild, so a popup showing somebody else's keeps its
        // object. MyGuild may give none, for instance after the guild was left; Refresh then
        // closes the popup.
        if (_guild && _guild->IsMyGuild()) {
            _guild = GameManager::Backend().Guilds().MyGuild();
            Refresh();
        }
    });
    _subscriptions.Add(events.OnRequestDroppedByAlert, [this](const std::string& route) {
        // A request dropped by an alert never reaches Donate's callback, so without this the
        // donate buttons would stay dead until the popup was enabled again.
        if (route.starts_with(GUILD_ROUTES))
            _isDonateSent = false;
    });
}

void GuildPopup::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

void GuildPopup::Setup(const Harrowby::PopupParameter& parameter)
{
    // Null when the parameter carries no string; an empty id is then asked for, and a failed
    // lookup closes the popup below.
    const std::string* id = parameter.Get<std::string>();
    const std::string guildId = id ? *id : std::string();
    // Set only for the player's own guild. The empty check matters: with no parameter and nobody
    // logged in, both ids are "" and would otherwise count as the own guild.
    const bool force = !guildId.empty() && guildId == UserGuildId();
    Platform::Ref<GuildPopup> self(this);
    GameManager::Backend().Guilds().GetGuild(
        guildId,
        [self](std::shared_ptr<QuorlinLogic::Guild> guild) {
            GuildPopup* popup = self.Get();
            if (!popup)
                return;
            // Without a guild there is nothing to draw, so the player gets an alert and the popup
            // closes instead of staying empty.
            if (!guild) {
                QuorlinLogic::AlertManager::Show("ALERT_GET_GUILD_IN_POPUP");
                popup->OnClickExitButton();
                return;
            }
            popup->_guild = std::move(guild);
            popup->Refresh();
        },
        force);
}

bool GuildPopup::IsOwnGuild() const
{
    // False while no guild is loaded, so the handlers that test this may use _guild without a null
    // check of their own.
    return _guild && _guild->IsMyGuild();
}

// Redraws the whole popup from _guild. It is safe to repeat: each Setup step it calls first puts
// its elements back to a known state, so nothing is left over from the guild or role drawn before.
void GuildPopup::Refresh()
{
    // Reached when the own guild vanished between two draws. The return is needed because
    // everything below dereferences the guild.
    if (!_guild) {
        Warn("Guild is null");
        OnClickExitButton();
        QuorlinLogic::AlertManager::Show("SOME_PROBLEM_OCCURED");
        return;
    }
    QuorlinLogic::Guild& guild = *_guild;
    // Names, tags and descriptions are written by players, so they are escaped; otherwise markup
    // typed into them would change how the text is drawn.
    SetText(_tfGuildName, Platform::EscapeRichText(guild.Name()));
    // The brackets are added only around a tag that exists: "ABC" is drawn as "[ABC]", an empty
    // tag as nothing rather than "[]".
    SetText(_tfGuildTag, guild.Tag().empty() ? std::string() : "[" + Platform::EscapeRichText(guild.Tag()) + "]");
    SetText(_tfGuildDescription, Platform::EscapeRichText(guild.Description()));
    SetText(_tfCurrentLevel, Translate("GUILD_LEVEL", {std::to_string(guild.GetCurrentLevel())}));
    // Made once for both the label and the progress bar, so the two cannot differ: 250 of 1000
    // points gives "250/1000" in each.
    const std::string experience
        = std::to_string(guild.GetExpOnCurrentLevel()) + "/" + std::to_string(guild.GetExpNeededForNextLevel());
    SetText(_tfCurrentExperience, experience);
    Kit::SetProgress(_levelProgress, guild.GetLevelProgress(), experience);
    SetSwitch(_leaderMenu, guild.IsLeaderOfThisGuild(), false);
    SetSwitch(_officerMenu, guild.IsUserAnOfficer(), false);
    SetupDonationElements();
    SetupButtons();
    SetupDonations();
    if (GuildEmblemSpawnerBehaviour* emblem = _emblem.Get())
        emblem->Setup(_guild.get());
    if (GuildSkillsBehaviour* skills = _skills.Get())
        skills->Setup(&guild.GuildSkills(), false);
    SetupRunes();
}

// Starts with both buttons hidden and decides between three outcomes: the not-a-member cover, the
// not-available cover, or the two buttons with their costs. The costs come from the network
// configuration, whose answer may be late, so until then no button can be pressed at an unknown
// price.
void GuildPopup::SetupDonationElements()
{
    ShowButton(_btnDonate, false);
    ShowButton(_btnExtraDonate, false);
    SetSwitch(_donateNotAvailable, false, false);
    const bool notMine = !IsOwnGuild();
    // Update reads this switch every frame to decide whether the donation timer applies, so it
    // must be set before the early return.
    SetSwitch(_cantDonateNotMemberOfThisGuild, notMine, false);
    if (notMine)
        return;
    Platform::Ref<GuildPopup> self(this);
    GameManager::Backend().GetConfiguration<QuorlinLogic::BackendConfigType::NetworkConfig>(
        [self](std::shared_ptr<QuorlinLogic::NetworkConfig> config) {
            GuildPopup* popup = self.Get();
            if (!popup)
                return;
            // The buttons were hidden above and stay so; the cover tells the player why.
            if (!config) {
                QuorlinLogic::AlertManager::Show("ALERT_GUILD_DONATE_NOT_AVAILABLE");
                SetSwitch(popup->_donateNotAvailable, true, false);
                return;
            }
            using QuorlinLogic::StringFormat;
            ShowButton(popup->_btnDonate, true);
            ShowButton(popup->_btnExtraDonate, true);
            // An extra donation costs two currencies, so its label lists both, premium first. The
            // normal one below lists only the Watt cost.
            GuildParts::SetOwnText(popup->_btnExtraDonate.Get(),
                Harrowby::LanguageDictionary::Get("BUTTON_EXTRA_DONATE_GUILD") + " "
                    + IconStringGetter::GetIcon(TextIcon::Premium)
                    + StringFormat::FormatCurrency(config->GuildExtraGemsDonateCost) + " "
                    + IconStringGetter::GetIcon(TextIcon::Watt)
                    + StringFormat::FormatCurrency(config->GuildExtraPowderDonateCost));
            GuildParts::SetOwnText(popup->_btnDonate.Get(),
                Harrowby::LanguageDictionary::Get("BUTTON_DONATE_GUILD") + " "
                    + IconStringGetter::GetIcon(TextIcon::Watt)
                    + StringFormat::FormatCurrency(config->GuildPowderDonateCost));
        });
}

// Handles three cases. A member looking at the own guild gets the leave button and the own-guild
// row; a member looking at another guild gets neither leave, join nor apply; a player without a
// guild gets the level lock with join or apply. It also runs alone after an application, so it
// must not rely on Refresh having just run.
void GuildPopup::SetupButtons()
{
    const bool own = IsOwnGuild();
    SetActive(_guildsRankingButton, own);
    SetActive(_ownGuildButtons, own);
    FeatureLockerSwitch* locker = _lockerSwitch.Get();
    Harrowby::SwitchBehaviour* applied = _isAlreadyApplied.Get();
    if (QuorlinLogic::Guilds::IsInGuild()) {
        ShowButton(_btnJoin, false);
        ShowButton(_btnApply, false);
        if (locker)
            locker->GetSceneObject()->SetActive(false);
        // The whole object goes, not just the switch's value, so the mark cannot show to someone
        // who is already in a guild.
        if (applied)
            applied->GetSceneObject()->SetActive(false);
        ShowButton(_btnLeaveGuild, own);
        return;
    }
    // Turned on again explicitly, because an earlier draw made while the player was in a guild
    // switched it off.
    if (locker)
        locker->GetSceneObject()->SetActive(true);
    if (applied)
        applied->GetSceneObject()->SetActive(true);
    ShowButton(_btnLeaveGuild, false);
    SetSwitch(_isAlreadyApplied, _guild && _guild->IsAlreadyApplied(), false);
    // Without settings it is not known whether the guild is free to join, so neither join nor
    // apply is offered and the required level falls back to 0.
    const bool hasSettings = _guild && _guild->Data() && _guild->Data()->Settings;
    const QuorlinLogic::GuildSettings settings = _guild ? _guild->Settings() : QuorlinLogic::GuildSettings(nullptr);
    if (locker)
        locker->SetFeatureLevel(hasSettings ? settings.MinLevel() : 0);
    // With settings exactly one of the two buttons shows; the builder relies on this and puts both
    // in the same place.
    ShowButton(_btnJoin, hasSettings && settings.IsFreeToJoin());
    ShowButton(_btnApply, hasSettings && !settings.IsFreeToJoin());
}

// Shows the first donations in sorted order, one per row. A row is switched through its text's
// parent, which is the card, since hiding the text alone would leave an empty card behind.
void GuildPopup::SetupDonations()
{
    // All rows go first, so that a guild with fewer donations than the last one drawn, or one that
    // is not the player's, leaves no old rows.
    for (const auto& row : _donations)
        if (Platform::Text* text = row.Get())
            if (Platform::Transform* parent = text->GetSceneObject()->GetTransform().Parent())
                parent->GetSceneObject()->SetActive(false);
    if (!IsOwnGuild())
        return;
    auto& donations = _guild->Donations();
    // Sorts the guild's own list in place, so other readers of it see the new order too. Being
    // stable, it keeps donations that compare as equal in their present order from one refresh to
    // the next.
    std::stable_sort(donations.begin(), donations.end(),
        [](const auto& a, const auto& b) { return a && a->CompareTo(b.get()) < 0; });
    const auto& members = _guild->Members();
    // Stops at the shorter of the two lists. The builder makes three rows, so five donations fill
    // three and the last two are left out, while a single donation leaves two rows hidden.
    for (std::size_t i = 0; i < _donations.size() && i < donations.size(); ++i) {
        Platform::Text* text = _donations[i].Get();
        if (!text) {
            Warn("donation text is null");
            continue;
        }
        const auto& donation = donations[i];
        text->SetText(Translate("GUILD_DONATION_INFO",
            {donation->GetNameFromGuildMembers(members), Amount(donation->Exp()), donation->GetTimeFromDonation()}));
        if (Platform::Transform* parent = text->GetSceneObject()->GetTransform().Parent())
            parent->GetSceneObject()->SetActive(true);
    }
}

// Picks the guild runes out of the guild's inventory and shows a hint when there are none. It uses
// _guild unchecked, so it may only be called once Refresh has made sure there is one.
void GuildPopup::SetupRunes()
{
    ItemListBehaviour::Items runes;
    for (const auto& item : _guild->Inventory().GetItems())
        if (item && item->Type() == QuorlinLogic::ItemType::GuildRune)
            runes.push_back(item);
    if (ItemListBehaviour* list = _runes.Get())
        list->SetItems(runes, false);
    SetActive(_noRunesYet, runes.empty());
}

// Keeps the cover over the donate buttons in step with the wait until the next donation. It polls
// because the wait runs out by itself, with no event to announce it.
void GuildPopup::Update()
{
    const bool notMine = SwitchValue(_cantDonateNotMemberOfThisGuild);
    QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
    // There is no timer to show for a player who is logged out or may donate now, nor for another
    // guild, which has its own cover. The stored seconds return to 0 for the next lock.
    if (!GameManager::Backend().IsLoggedIn() || notMine || guilds.IsAbleToDonate()) {
        SetSwitch(_donateIsLocked, false, false);
        _secondsTillNextDonate = 0;
        return;
    }
    const int seconds = guilds.SecondsLeftToNextDonate();
    // The text is rebuilt only when the second changes. The switch is tested too because the
    // stored value starts at 0 after an unlock: if the wait has 0 seconds left while donating is
    // still refused, the numbers match but the cover is not up yet.
    if (seconds == _secondsTillNextDonate && SwitchValue(_donateIsLocked))
        return;
    SetSwitch(_donateIsLocked, true, false);
    _secondsTillNextDonate = seconds;
    // The clock icon is markup of our own, so it is not escaped.
    if (Platform::Text* timer = _tfDonateTimer.Get())
        timer->SetText(Harrowby::LanguageDictionary::Get("GUILD_NEXT_DONATE_IN",
            {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::Stopper(seconds)}));
}

void GuildPopup::OnClickDonate()
{
    Donate(false);
}

void GuildPopup::OnClickExtraDonate()
{
    Donate(true);
}

// Sends one donation at a time: while an answer is awaited, further taps on either button do
// nothing. The flag is lowered by the answer, by an alert that drops a guild request, or by
// enabling the popup again.
void GuildPopup::Donate(bool extra)
{
    if (_isDonateSent)
        return;
    // Raised before the request goes out. Were it raised afterwards, an answer given at once would
    // lower it first and the buttons would then stay blocked.
    _isDonateSent = true;
    Platform::Ref<GuildPopup> self(this);
    GameManager::Backend().Guilds().DonateGuild(extra, [self, extra](bool success) {
        GuildPopup* popup = self.Get();
        if (!popup)
            return;
        popup->_isDonateSent = false;
        // Runs after a failure as well, since the guild or the right to donate may have changed in
        // the meantime. Only the coin animation below is kept for a success.
        popup->Refresh();
        if (!success)
            return;
        const auto& config = GameManager::Backend().NetworkConfiguration();
        // The reward is read from the configuration and not from the answer; without a
        // configuration the animation shows "+0".
        const int coins = !config ? 0 : (extra ? config->GuildCoinsForExtraDonate : config->GuildCoinsForNormalDonate);
        if (TextAnimation* animation = popup->_textAnimation.Get())
            animation->Set("+" + std::to_string(coins), true, TextIcon::GuildCoin);
    });
}

void GuildPopup::OnClickJoinGuild()
{
    // The button is hidden from guild members, but the player may have got into a guild since the
    // buttons were last drawn.
    if (QuorlinLogic::Guilds::IsInGuild()) {
        Warn("User is in guild but was able to click join guild button");
        return;
    }
    if (!_guild)
        return;
    Platform::Ref<GuildPopup> self(this);
    GameManager::Backend().Guilds().JoinGuild(_guild->GetAsMini(), [self] {
        // The callback carries no result, so membership itself tells whether the join worked.
        // After a failure the popup stays as it was.
        if (GuildPopup* popup = self.Get(); popup && QuorlinLogic::Guilds::IsInGuild())
            popup->Refresh();
    });
}

void GuildPopup::OnClickApplyGuild()
{
    if (!_guild)
        return;
    if (QuorlinLogic::Guilds::IsInGuild()) {
        Warn("User is in guild but was able to click apply guild button");
        return;
    }
    Platform::Ref<GuildPopup> self(this);
    GameManager::Backend().Guilds().ApplyToGuild(_guild->GetAsMini(), [self] {
        // Applying changes only what the footer offers, so the rest of the popup is not redrawn.
        // SetupButtons reads the applied mark from the guild again.
        if (GuildPopup* popup = self.Get())
            popup->SetupButtons();
    });
}

// Leaving takes two steps: a confirmation, and on yes the request. The popup closes only when the
// request's callback comes, not when the question is answered.
void GuildPopup::OnClickLeaveGuild()
{
    if (!IsOwnGuild())
        return;
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    Platform::Ref<GuildPopup> self(this);
    popups->Show(PopAbleType::ConfirmPopup,
        ConfirmPopup::SetupConfig(
            [self](bool yes) {
                if (!yes)
                    return;
                // The request does not depend on the popup still existing; only closing it does,
                // which is why the Ref is checked in the inner callback.
                GameManager::Backend().Guilds().LeaveGuild([self] {
                    if (GuildPopup* popup = self.Get())
                        popup->OnClickExitButton();
                });
            },
            "CONFIRM_LEAVING_GUILD", {}),
        0);
}

// The mode is a GuildMembersList::Mode carried as an int, so callers must cast from that
// enumeration and pass no other numbers.
void GuildPopup::OpenMembers(int mode)
{
    ShowOrArrivesLater(PopAbleType::GuildMembersPopup,
        GuildMembersList::SetupConfig{_guild, static_cast<GuildMembersList::Mode>(mode), nullptr});
}

void GuildPopup::OnClickMembers()
{
    if (_guild)
        OpenMembers(static_cast<int>(GuildMembersList::Mode::Normal));
}

void GuildPopup::OnClickManageApplications()
{
    QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
    // Leaders and officers both reach this, each from their own menu. The rights are checked again
    // here because a role may change while the menu is open.
    if (!IsOwnGuild() || !(guilds.IsLeader() || guilds.IsOfficer()))
        return;
    // With no applications the player gets an alert instead of an empty list.
    if (_guild->PendingApplications().empty()) {
        QuorlinLogic::AlertManager::Show("ALERT_PROBLEM_WITH_DOWNLOAD_GUILD_APPLICATIONS");
        return;
    }
    OpenMembers(static_cast<int>(GuildMembersList::Mode::Applications));
}

void GuildPopup::OnClickAssignNewLeader()
{
    // IsLeader is asked of the player's guilds in general and names no guild, so IsOwnGuild is
    // needed to tie the answer to the guild on screen. The officers and edit handlers below follow
    // the same rule.
    if (IsOwnGuild() && GameManager::Backend().Guilds().IsLeader())
        OpenMembers(static_cast<int>(GuildMembersList::Mode::AssignNewLeader));
}

void GuildPopup::OnClickManageOfficers()
{
    if (IsOwnGuild() && GameManager::Backend().Guilds().IsLeader())
        OpenMembers(static_cast<int>(GuildMembersList::Mode::ManageOfficers));
}

void GuildPopup::OnClickEditGuild()
{
    if (IsOwnGuild() && GameManager::Backend().Guilds().IsLeader())
        ShowOrArrivesLater(PopAbleType::GuildChangeCreate);
}

void GuildPopup::OnClickGuildsRanking()
{
    ShowOrArrivesLater(PopAbleType::GuildLeaderboard, QuorlinLogic::GuildLeaderboardType::Experience);
}

void GuildPopup::OnClickSkillsLeaderButton()
{
    if (_guild && _guild->IsLeaderOfThisGuild())
        ShowOrArrivesLater(PopAbleType::GuildLeaderSkillsPopup);
}

void GuildPopup::OnClickShowManageAutoInvite()
{
    ShowOrArrivesLater(PopAbleType::GuildLeaderAutoInvitePopup);
}

// Open to visitors as well as members. It passes the whole inventory, while the popup's own row
// shows only the runes.
void GuildPopup::OnClickShowInventory()
{
    if (!_guild)
        return;
    const auto& items = _guild->Inventory().GetItems();
    if (items.empty()) {
        QuorlinLogic::AlertManager::Show("ALERT_NO_ITEM_IN_INVENTORY");
        return;
    }
    ShowOrArrivesLater(PopAbleType::ItemsGridPopup, items);
}

void GuildPopup::OnClickParty()
{
    // The button is already hidden in other guilds; the check covers a player whose membership
    // ended after the last draw.
    if (IsOwnGuild())
        ShowOrArrivesLater(PopAbleType::GuildPartyPopup);
}

void GuildPopup::OnClickChat()
{
    if (IsOwnGuild())
        ShowOrArrivesLater(PopAbleType::CloudChat);
}

// ---- GuildsButtonBehaviour

GuildsButtonBehaviour* GuildsButtonBehaviour::Instance()
{
    // None before the button's Awake and after its destruction. TryToOpenGuildHouse waits on
    // exactly this to learn that the button's scene is ready.
    return _instance.Get();
}

void GuildsButtonBehaviour::Awake()
{
    _instance = this;
    UIWorldPositionFollowableBehaviour::Awake();
}

void GuildsButtonBehaviour::OnDestroy()
{
    // Cleared only if it still points here. When a scene is rebuilt, the new button may wake
    // before the old one is destroyed, and clearing blindly would then lose the new one.
    if (_instance.Get() == this)
        _instance = nullptr;
}

void GuildsButtonBehaviour::OnEnable()
{
    _subscriptions.Reset();
    // A finished request may have brought the configuration or changed the player, either of which
    // can alter the lock, so the labels are worked out again after each.
    if (EventsManager* events = GameMaster::Events())
        _subscriptions.Add(events->OnRequestFinished, [this] { SetupLabels(); });
    SetupLabels();
}

void GuildsButtonBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void GuildsButtonBehaviour::Refresh()
{
    SetupLabels();
}

// Shows the required level while the player is below it. The lock is hidden first, so with no
// configuration or no player the button looks open; OpenGuilds still checks the level when it is
// tapped.
void GuildsButtonBehaviour::SetupLabels()
{
    SetActive(_minLevelInfoGo, false);
    SetText(_minLevelInfoLabel, std::string());
    const auto& config = GameManager::Backend().NetworkConfiguration();
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!config || !player)
        return;
    // Reaching the level is enough: with an unlock level of 10, a player of level 9 is locked and
    // one of level 10 is not.
    const bool locked = player->GetCurrentLevel() < config->GuildsUnlockLevelV2;
    SetActive(_minLevelInfoGo, locked);
    if (locked)
        SetText(_minLevelInfoLabel, Translate("REQUAIRED_LEVEL", {std::to_string(config->GuildsUnlockLevelV2)}));
}

void GuildsButtonBehaviour::OpenGuilds()
{
    const auto& config = GameManager::Backend().NetworkConfiguration();
    // Without a loaded configuration the limit is the one a default NetworkConfig holds, so the
    // check still applies. A missing player is refused below like one whose level is too low.
    const int level = config ? config->GuildsUnlockLevelV2 : QuorlinLogic::NetworkConfig{}.GuildsUnlockLevelV2;
    const QuorlinLogic::Player* player = GameManager::Player();
    if (!player || player->GetCurrentLevel() < level) {
        QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {std::to_string(level)});
        return;
    }
    // A player without a guild goes to the list to find one. A member's own id is passed on, which
    // makes GuildPopup::Setup ask for it with its force flag set.
    if (!QuorlinLogic::Guilds::IsInGuild())
        ShowOrArrivesLater(PopAbleType::GuildsListPopup);
    else
        ShowOrArrivesLater(PopAbleType::GuildPopup, UserGuildId());
}

void GuildsButtonBehaviour::OnClick()
{
    OpenGuilds();
}

// ---- Going to the guild house

Platform::Task TryToOpenGuildHouse()
{
    // Looks for the button every 0.1 seconds, at most 30 times, so about 3 seconds in all, because
    // it may not exist yet just after a scene change. If it never appears, the task ends without
    // doing anything.
    for (int waits = 0; !GuildsButtonBehaviour::Instance() && waits < 30; ++waits)
        co_await Platform::WaitForSeconds(0.1);
    if (GuildsButtonBehaviour* button = GuildsButtonBehaviour::Instance())
        button->OnClick();
}

namespace {

// Runs the guild house task on an object that outlives the popups that start it.
class GuildHouseOpener : public Platform::Component {
public:
    void Start(std::function<void()> onStart)
    {
        // The task belongs to this object and starts before onStart, which may close the panel
        // that asked for it; the wait for the button goes on regardless.
        StartTask(TryToOpenGuildHouse());
        if (onStart)
            onStart();
    }
};

// Makes the opener on first use and keeps it for later calls. If its object was destroyed in
// between, the Ref reads as none and a new one is made. Gives null when no root canvas can be had.
GuildHouseOpener* Opener()
{
    static Platform::Ref<GuildHouseOpener> opener;
    if (!opener.Get()) {
        Platform::SceneObject* root = Kit::RootCanvas("GuildHouseOpener", 0);
        if (!root)
            return nullptr;
        opener = root->AddComponent<GuildHouseOpener>();
    }
    return opener.Get();
}

} // namespace

// Goes to the Heaven scene if needed, then opens the guild house. onStart is called once the
// waiting task has started, and not at all when no opener could be made, so callers may use it to
// close themselves only after the way on is assured.
void ShowHeavenThenGuildHouse(std::function<void()> onStart)
{
    auto start = [onStart] {
        if (GuildHouseOpener* opener = Opener())
            opener->Start(onStart);
    };
    SceneManager* scenes = GameMaster::SceneManager();
    // Without a scene manager the start is tried anyway; if no button exists, the task just runs
    // out of tries.
    if (!scenes || scenes->IsVisible(GameSceneType::Heaven)) {
        start();
        return;
    }
    scenes->ShowGameScene(GameSceneType::Heaven, start);
}

// ---- GuildPromotionPanelBehaviour

void GuildPromotionPanelBehaviour::RegisterEvent()
{
    // Called by the builder rather than from OnEnable, because the panel has to hear the event
    // while it is still hidden. For the same reason the subscription ends in OnDestroy and not
    // when the panel is disabled.
    _bigBangSubscription.Reset();
    _bigBangSubscription.AddIgnoringArguments(
        GameManager::EventManager().OnBigBangDone, [this] { TryShowPromotionPanel(); });
}

void GuildPromotionPanelBehaviour::OnDestroy()
{
    _bigBangSubscription.Reset();
}

// Runs after each big bang and offers the guilds to a player who has reached the unlock level and
// is logged in. The panel comes back after later big bangs until the player has closed it once.
void GuildPromotionPanelBehaviour::TryShowPromotionPanel()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player || player->IsGuildPromotionPanelAlreadyShown)
        return;
    const auto& config = GameManager::Backend().NetworkConfiguration();
    const int level = config ? config->GuildsUnlockLevelV2 : QuorlinLogic::NetworkConfig{}.GuildsUnlockLevelV2;
    if (player->GetCurrentLevel() >= level && GameManager::Backend().IsLoggedIn())
        if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Show(PopAbleType::GuildPromotionPanel, {}, 0);
}

void GuildPromotionPanelBehaviour::OnClickExitButton()
{
    // Closing is what marks the panel as seen, not showing it. The button leading to the guilds
    // closes it through this method as well, so both ways out count.
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->IsGuildPromotionPanelAlreadyShown = true;
    PopableObject::OnClickExitButton();
}

// The panel closes only when the opener has started. If that fails, it stays open and unmarked, so
// the player can try again.
void GuildPromotionPanelBehaviour::OnClickGoToGuildsButton()
{
    Platform::Ref<GuildPromotionPanelBehaviour> self(this);
    ShowHeavenThenGuildHouse([self] {
        if (GuildPromotionPanelBehaviour* panel = self.Get())
            panel->OnClickExitButton();
    });
}

// ---- The builders

namespace {

// Adds a switch that begins at false. In each call here the holder is a parent or a sibling of the
// object it switches, never that object itself, so hiding the object does not take the switch with
// it.
Harrowby::SwitchBehaviour* SwitchOn(
    Platform::SceneObject& holder, Platform::SceneObject* whenTrue, Platform::SceneObject* whenFalse = nullptr)
{
    auto* sw = holder.AddComponent<Harrowby::SwitchBehaviour>();
    sw->TrueObject = whenTrue;
    sw->FalseObject = whenFalse;
    sw->SetValue(false, false);
    return sw;
}

template <class Handler>
Platform::Button* MenuButton(
    const char* name, Platform::SceneObject& row, int index, const char* key, GuildPopup* popup, Handler handler)
{
    // Three columns across the content; the first takes what the other two leave, so that its
    // longer names ("Guild members", "Applications") keep a readable size on one line.
    constexpr float CONTENT = 1000.0f - 2.0f * Theme::PanelPadding;
    // The 1000 in CONTENT is the window width given in MakeGuildPopup; change the two together, or
    // the columns will no longer fill the content.
    constexpr float NARROW = 288.0f;
    constexpr float WIDE = CONTENT - 2.0f * (NARROW + Theme::RowGap);
    const float width = index == 0 ? WIDE : NARROW;
    // Places are centres measured from the middle of the row. With a padding of 40 and a gap of
    // 16, for example, CONTENT is 920 and WIDE 312, giving centres of -304, 12 and 316; the last
    // button then ends at 316 + 144 = 460, the content's right edge.
    const float x = index == 0
        ? -CONTENT * 0.5f + WIDE * 0.5f
        : -CONTENT * 0.5f + WIDE + Theme::RowGap + (NARROW + Theme::RowGap) * (index - 1) + NARROW * 0.5f;
    Platform::Button* button
        = Kit::TextButton(name, row, {x, 0.0f}, {width, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, key);
    Bind(button, popup, handler);
    return button;
}

} // namespace

// Builds the popup's objects and stores in its fields those that the methods above change later.
// The content is a stack of bands with fixed heights and tops, each starting 16 below the end of
// the one before: the header ends at 176 and the description starts at 192, that ends at 288 and
// the skills start at 304. Making one band taller means moving all those below it.
PopableObject* MakeGuildPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("GuildPopup", parent, "GUILD", {1000.0f, 1860.0f}, true);
    auto* popup = frame.Root->AddComponent<GuildPopup>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);

    // The header: emblem, name and tag, level and experience.
    Platform::SceneObject* header = Kit::TopBand("Header", *content, 176.0f, 0.0f, 0.0f);
    popup->_emblem = EmblemSlot("Emblem", *header, 0.0f, 0.5f, 0.0f, 0.0f, 168.0f);
    Kit::LabelStyle name = Kit::Heading;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    popup->_tfGuildName
        = Kit::Label(*Kit::Anchored("Name", *header, {0.0f, 1.0f}, {192.0f, 0.0f}, {520.0f, 64.0f}), name);
    Kit::LabelStyle tag = Kit::Body;
    tag.Color = Theme::Jules;
    tag.Bold = true;
    tag.Wrap = false;
    tag.Alignment = Platform::TextAnchor::MiddleRight;
    popup->_tfGuildTag = Kit::Label(*Kit::Anchored("Tag", *header, {1.0f, 1.0f}, {0.0f, 0.0f}, {200.0f, 64.0f}), tag);
    tag.Alignment = Platform::TextAnchor::MiddleLeft;
    tag.Color = Theme::Text;
    popup->_tfCurrentLevel
        = Kit::Label(*Kit::Anchored("Level", *header, {0.0f, 1.0f}, {192.0f, -72.0f}, {300.0f, 48.0f}), tag);
    Kit::LabelStyle experience = Kit::Caption;
    experience.Alignment = Platform::TextAnchor::MiddleRight;
    popup->_tfCurrentExperience
        = Kit::Label(*Kit::Anchored("Experience", *header, {1.0f, 1.0f}, {0.0f, -72.0f}, {400.0f, 48.0f}), experience);
    popup->_levelProgress = Kit::MakeProgressBar("Progress", *header, {96.0f, -60.0f}, {720.0f, 40.0f});

    Kit::LabelStyle description = Kit::Small;
    description.Alignment = Platform::TextAnchor::UpperLeft;
    popup->_tfGuildDescription = Kit::Label(*Kit::TopBand("Description", *content, 96.0f, 0.0f, 192.0f), description);

    Platform::SceneObject* skills = Kit::TopBand("SkillsRow", *content, 136.0f, 0.0f, 304.0f);
    popup->_skills = BuildGuildSkillsGrid(*skills, 136.0f);

    Platform::SceneObject* runes = Kit::TopBand("Runes", *content, 112.0f, 0.0f, 456.0f);
    Kit::Card(*runes);
    Platform::SceneObject* runeList = Kit::Stretched("List", *runes, Theme::Step);
    popup->_runes = BuildItemRow(*runeList, 96.0f, Theme::Step);
    Platform::SceneObject* noRunes = Kit::Stretched("NoRunes", *runes);
    Kit::KeyLabel(*noRunes, "GUILD_NO_RUNES_YET", Kit::Small);
    popup->_noRunesYet = noRunes;

    // The latest donations.
    Platform::SceneObject* donations = Kit::TopBand("Donations", *content, 176.0f, 0.0f, 584.0f);
    Kit::LabelStyle line = Kit::Caption;
    line.Alignment = Platform::TextAnchor::MiddleLeft;
    line.Color = Theme::Text;
    // Rows are 52 high and 58 apart, so they start at 0, 58 and 116 and the third ends at 168,
    // inside the band's 176. A fourth would need a taller band.
    for (int i = 0; i < 3; ++i) {
        const std::string rowName = "Row[" + std::to_string(i) + "]";
        Platform::SceneObject* row
            = Kit::TopBand(rowName.c_str(), *donations, 52.0f, 0.0f, static_cast<float>(i) * 58.0f);
        Kit::Card(*row);
        // The text must stay a direct child of its row, because SetupDonations finds the card to
        // show or hide as the text's parent.
        popup->_donations.emplace_back(Kit::Label(*Kit::Stretched("Text", *row, Theme::Step * 2.0f), line));
        row->SetActive(false);
    }

    // Donating.
    Platform::SceneObject* donate = Kit::TopBand("Donate", *content, 128.0f, 0.0f, 776.0f);
    popup->_btnDonate = Kit::TextButton("Donate", *donate, {-228.0f, 0.0f}, {400.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "BUTTON_DONATE_GUILD");
    popup->_btnExtraDonate = Kit::TextButton("ExtraDonate", *donate, {212.0f, 0.0f}, {480.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "BUTTON_EXTRA_DONATE_GUILD");
    Bind(popup->_btnDonate.Get(), popup, &GuildPopup::OnClickDonate);
    Bind(popup->_btnExtraDonate.Get(), popup, &GuildPopup::OnClickExtraDonate);
    // The first of three covers that fill the donate row, one for each reason not to donate: the
    // wait after a donation, a missing configuration, and a guild that is not the player's. Each
    // has its own switch, as Update sets the first and SetupDonationElements the other two.
    Platform::SceneObject* locked = Kit::Stretched("Locked", *donate);
    Kit::Panel(*locked, Theme::Cover, true);
    Kit::LabelStyle timer = Kit::Body;
    timer.Bold = true;
    timer.Wrap = false;
    popup->_tfDonateTimer = Kit::Label(*Kit::Stretched("Timer", *locked, Theme::Step * 2.0f), timer);
    popup->_donateIsLocked = SwitchOn(*donate, locked);
    Platform::SceneObject* notAvailable = Kit::Stretched("NotAvailable", *donate);
    Kit::Panel(*notAvailable, Theme::Cover, true);
    Kit::KeyLabel(
        *Kit::Stretched("Label", *notAvailable, Theme::Step * 2.0f), "GUILD_DONATE_NOT_AVAILABLE", Kit::Small);
    Platform::SceneObject* notMember = Kit::Stretched("NotMember", *donate);
    Kit::Panel(*notMember, Theme::Cover, true);
    Kit::KeyLabel(*Kit::Stretched("Label", *notMember, Theme::Step * 2.0f), "GUILD_DONATE_NOT_MEMBER", Kit::Small);
    // The donate row already carries the lock's switch, so the other two switches are each given
    // an empty object of their own.
    Platform::SceneObject* switches = Kit::Element("Switches", *donate);
    popup->_donateNotAvailable = SwitchOn(*switches, notAvailable);
    Platform::SceneObject* memberSwitch = Kit::Element("MemberSwitch", *donate);
    popup->_cantDonateNotMemberOfThisGuild = SwitchOn(*memberSwitch, notMember);
    Platform::SceneObject* coins = Kit::Centred("Coins", *donate, {0.0f, 80.0f}, {400.0f, 64.0f});
    auto* coinsGroup = coins->AddComponent<Platform::CanvasGroup>();
    // Invisible until Donate plays the reward. As it overlaps the donating area, it also lets taps
    // through, so that it cannot block the buttons while unseen.
    coinsGroup->SetAlpha(0.0f);
    coinsGroup->SetBlocksRaycasts(false);
    auto* animation = coins->AddComponent<TextAnimation>();
    animation->Group = coinsGroup;
    Kit::LabelStyle coinStyle = Kit::Heading;
    coinStyle.Color = Theme::Jules;
    animation->Label = Kit::Label(*Kit::Stretched("Label", *coins), coinStyle);
    animation->ToMove = coins->GetComponent<Platform::RectTransform>();
    popup->_textAnimation = animation;

    // The buttons of everybody, of the own guild, of the leader and of the officers.
    Platform::SceneObject* buttons = Kit::TopBand("Buttons", *content, 256.0f, 0.0f, 920.0f);
    Platform::SceneObject* first = Kit::TopBand("First", *buttons, Theme::ButtonHeight, 0.0f, 0.0f);
    MenuButton("Members", *first, 0, "GUILD_MEMBERS", popup, &GuildPopup::OnClickMembers);
    MenuButton("Inventory", *first, 1, "GUILD_INVENTORY", popup, &GuildPopup::OnClickShowInventory);
    // Kept as an object so that SetupButtons can hide it for other guilds. Members and Inventory
    // in the same row stay, because visitors may use them.
    popup->_guildsRankingButton
        = MenuButton("Ranking", *first, 2, "GUILD_RANKING", popup, &GuildPopup::OnClickGuildsRanking)->GetSceneObject();
    Platform::SceneObject* own = Kit::TopBand("Own", *buttons, Theme::ButtonHeight, 0.0f, 136.0f);
    MenuButton("Party", *own, 0, "GUILD_PARTY_BTN", popup, &GuildPopup::OnClickParty);
    MenuButton("Chat", *own, 1, "GUILD_CHAT", popup, &GuildPopup::OnClickChat);
    // The row is switched as a whole, so any button added to it is hidden from visitors without
    // further code.
    popup->_ownGuildButtons = own;

    // The leader's and the officer's menus fill the same area. The leader's already contains both
    // of the officer's buttons, so a leader needs only that one.
    Platform::SceneObject* menus = Kit::TopBand("Menus", *content, 256.0f, 0.0f, 1192.0f);
    Platform::SceneObject* leader = Kit::Stretched("LeaderMenu", *menus);
    Platform::SceneObject* leaderFirst = Kit::TopBand("First", *leader, Theme::ButtonHeight, 0.0f, 0.0f);
    MenuButton("Applications", *leaderFirst, 0, "GUILD_APPLICATIONS", popup, &GuildPopup::OnClickManageApplications);
    MenuButton("Officers", *leaderFirst, 1, "GUILD_OFFICERS", popup, &GuildPopup::OnClickManageOfficers);
    MenuButton("NewLeader", *leaderFirst, 2, "ASSIGN_LEADERSHIP", popup, &GuildPopup::OnClickAssignNewLeader);
    Platform::SceneObject* leaderSecond = Kit::TopBand("Second", *leader, Theme::ButtonHeight, 0.0f, 136.0f);
    MenuButton("Edit", *leaderSecond, 0, "GUILD_EDIT", popup, &GuildPopup::OnClickEditGuild);
    MenuButton("SkillsLeader", *leaderSecond, 1, "GUILD_SKILLS_TITLE", popup, &GuildPopup::OnClickSkillsLeaderButton);
    MenuButton("AutoInvite", *leaderSecond, 2, "GUILD_AUTO_INVITE", popup, &GuildPopup::OnClickShowManageAutoInvite);
    // The switch sits on an element beside the menu, not on the menu, so it remains active while
    // the menu is hidden.
    popup->_leaderMenu = SwitchOn(*Kit::Element("LeaderSwitch", *menus), leader);
    Platform::SceneObject* officer = Kit::Stretched("OfficerMenu", *menus);
    Platform::SceneObject* officerFirst = Kit::TopBand("First", *officer, Theme::ButtonHeight, 0.0f, 0.0f);
    MenuButton("Applications", *officerFirst, 0, "GUILD_APPLICATIONS", popup, &GuildPopup::OnClickManageApplications);
    MenuButton("AutoInvite", *officerFirst, 1, "GUILD_AUTO_INVITE", popup, &GuildPopup::OnClickShowManageAutoInvite);
    popup->_officerMenu = SwitchOn(*Kit::Element("OfficerSwitch", *menus), officer);

    // The footer: leave the own guild, or join or apply behind the guild's minimum level.
    popup->_btnLeaveGuild = Kit::FooterButton("Leave", frame, 0, 1, Kit::ButtonKind::Secondary, "LEAVE_GUILD");
    Bind(popup->_btnLeaveGuild.Get(), popup, &GuildPopup::OnClickLeaveGuild);
    Platform::SceneObject* joining = Kit::BottomBand("Joining", *frame.Window, Theme::ButtonHeight, 200.0f, 24.0f);
    Platform::SceneObject* unlocked = Kit::Stretched("Unlocked", *joining);
    // Join and Apply share one place and size, since SetupButtons shows at most one of them.
    popup->_btnJoin = Kit::TextButton(
        "Join", *unlocked, {0.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "JOIN_GUILD");
    popup->_btnApply = Kit::TextButton(
        "Apply", *unlocked, {0.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "APPLY_GUILD");
    Bind(popup->_btnJoin.Get(), popup, &GuildPopup::OnClickJoinGuild);
    Bind(popup->_btnApply.Get(), popup, &GuildPopup::OnClickApplyGuild);
    Platform::SceneObject* lockedJoin = Kit::Stretched("Locked", *joining);
    Kit::Panel(*lockedJoin, Theme::Disabled, true);
    Kit::LabelStyle lockStyle = Kit::Body;
    lockStyle.Color = Theme::DisabledText;
    auto* locker = joining->AddComponent<FeatureLockerSwitch>();
    // With the level reached the buttons show, below it the grey panel with the required level.
    // SetupButtons supplies that level from the guild's settings.
    locker->TrueObject = unlocked;
    locker->FalseObject = lockedJoin;
    locker->RequairementLevel = Kit::Label(*Kit::Stretched("Label", *lockedJoin, Theme::Step * 2.0f), lockStyle);
    // Makes the locked panel itself respond to a tap, which is handed to the locker. The Ref
    // guards against a locker that is already gone.
    auto* lockTap = lockedJoin->AddComponent<Platform::Button>();
    Platform::Ref<FeatureLockerSwitch> lockerRef(locker);
    lockTap->AddListener([lockerRef] {
        if (FeatureLockerSwitch* l = lockerRef.Get())
            l->OnClick();
    });
    popup->_lockerSwitch = locker;
    Platform::SceneObject* applied
        = Kit::Anchored("Applied", *frame.Window, {0.5f, 0.0f}, {0.0f, 152.0f}, {600.0f, 48.0f});
    Platform::SceneObject* appliedOn = Kit::Stretched("On", *applied);
    Kit::LabelStyle appliedStyle = Kit::Caption;
    appliedStyle.Color = Theme::Positive;
    Kit::KeyLabel(*appliedOn, "GUILD_ALREADY_APPLIED", appliedStyle);
    // The switch's holder and the label are two objects on purpose: SetupButtons hides the holder
    // for guild members, while the switch shows the label only for a guild already applied to.
    popup->_isAlreadyApplied = SwitchOn(*applied, appliedOn);
    return popup;
}

PopableObject* MakeGuildPromotionPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildPromotionPanel", parent, "GUILD_PROMOTION_TITLE", {936.0f, 720.0f}, true);
    auto* panel = frame.Root->AddComponent<GuildPromotionPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Kit::Label(*Kit::TopBand("Symbol", *content, 160.0f, 0.0f, 0.0f), Kit::Title)->SetText("\xF0\x9F\x8F\xB0");
    Kit::KeyLabel(*Kit::TopBand("Text", *content, 200.0f, 0.0f, 176.0f), "GUILD_PROMOTION_TEXT", Kit::Body);
    Platform::Button* go = Kit::FooterButton("Go", frame, 0, 1, Kit::ButtonKind::Primary, "GUILD_PROMOTION_GO");
    Bind(go, panel, &GuildPromotionPanelBehaviour::OnClickGoToGuildsButton);
    // Without this call the panel would never show itself, since the big bang event is what
    // triggers it. It comes last, when the panel is fully built.
    panel->RegisterEvent();
    return panel;
}

void BuildGuildHouseButton(Platform::SceneObject& heavenRoot)
{
    constexpr float GUILD_HOUSE_DROP = 560.0f;
    // No layer means there is nowhere to put the button, so none is made, and TryToOpenGuildHouse
    // will find no instance.
    const std::optional<WorldButtonLayer> heaven = MakeWorldButtonLayer("GuildHouseButton", heavenRoot);
    if (!heaven)
        return;
    // The hell mine's button stands on this figure and the guild party's (with its timer box)
    // below it, the crafts' above to the left: the guild house's stands below them all.
    const auto house = MakeWorldButton<GuildsButtonBehaviour>("Guilds", *heaven->Layer, "BTN_GUILD_HOUSE", 320.0f,
        heaven->Figure("2"), heaven->Camera, {0.0f, -GUILD_HOUSE_DROP});
    // SetupLabels writes the required level into this label and shows or hides the lock, so both
    // must be in place before the button is used.
    house.Behaviour->_minLevelInfoLabel = WorldButtonLock(*house.Object(), 560.0f, house.Behaviour->_minLevelInfoGo);
    Bind(house.Button, house.Behaviour, &GuildsButtonBehaviour::OnClick);
    // Turned on last, once the label, the lock and the click handler are set, because OnEnable
    // draws the labels straight away.
    house.Object()->SetActive(true);
}

} // namespace Velmora

namespace Velmora {

// An example parameter of the kind Setup reads, a guild id as a string: the player's own guild if
// there is one, else a fixed id, so it is never empty.
Harrowby::PopupParameter GuildPopupExample()
{
    const std::string mine = UserGuildId();
    return mine.empty() ? std::string("guild-dev") : mine;
}

} // namespace Velmora
