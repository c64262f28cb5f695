/*
 * Runs the guild member list with its rows, the banner that offers a guild to join and the
 * auto-invite setting popup, and builds their widgets. The list turns members or applications into
 * row configs; a row works out its buttons and marks from its config, the login state and the
 * server time, and its clicks go to the guild and mailbox services. Answers come later, so
 * callbacks that touch a row or popup hold a Platform::Ref and test it first. Refresh events
 * refill the list. The banner asks for offers at intervals, with _isEnabled and _tween deciding
 * when it may show or be pressed.
 */
#include "client/ui/guild/GuildMembersList.hpp"

#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/ui/guild/GuildEmblem.hpp"
#include "client/ui/guild/GuildParts.hpp"
#include "client/ui/guild/GuildPopup.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildAutoInvite.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/frame/FrameHost.hpp"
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

// Guild member rows light green within a minute and yellow within a quarter of an hour.
constexpr double GREEN_SECONDS = 60;
constexpr double YELLOW_SECONDS = 900;
// Dropped requests are matched by this prefix; a guild request on a route outside it would not
// clear the loading state.
constexpr std::string_view GUILD_ROUTES = "users/guilds/";

// SafeUser() returns a reference, so a row without a config needs a null pointer that outlives the
// call. It is const so that both branches of the conditional there have the same type and no
// temporary is made.
const std::shared_ptr<QuorlinLogic::SafeUser> NO_USER;

void Warn(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// A reference that is not set is skipped, so a row can do without some of the buttons.
void ShowButton(const Platform::Ref<Platform::Button>& button, bool shown)
{
    if (Platform::Button* b = button.Get())
        b->GetSceneObject()->SetActive(shown);
}

// While there is no network configuration the limit is the default of a fresh NetworkConfig, so
// rows have a number to compare with and to print.
int MaximumOfficers()
{
    const auto& config = GameManager::Backend().NetworkConfiguration();
    return config ? config->GuildMaximumOfficersCount : QuorlinLogic::NetworkConfig{}.GuildMaximumOfficersCount;
}

// Runs onYes only after a yes. Without a popup manager nothing is asked and the action does not
// run, so a kick or a change of leader cannot slip through unconfirmed.
void Confirm(const char* key, const std::vector<std::string>& arguments, std::function<void()> onYes)
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::ConfirmPopup,
            ConfirmPopup::SetupConfig(
                [onYes = std::move(onYes)](bool yes) {
                    if (yes && onYes)
                        onYes();
                },
                key, arguments),
            0);
}

} // namespace

// ---- GuildMembersList

void GuildMembersList::OnEnable()
{
    // Starting from an empty set keeps the handlers from being registered twice if the popup is
    // enabled again without a disable in between.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnGuildRefreshed, [this] { RefreshIfMyGuild(); });
    _subscriptions.Add(events.OnUserRefreshed, [this] { RefreshIfMyGuild(); });
    // A dropped refresh would otherwise leave the loading state on, and OnClickRefresh refuses
    // presses while it is on.
    _subscriptions.Add(events.OnRequestDroppedByAlert, [this](const std::string& route) {
        if (route.starts_with(GUILD_ROUTES))
            if (Harrowby::SwitchBehaviour* refreshing = _isRefreshing.Get())
                refreshing->SetValue(false, false);
    });
    PopableObject::OnEnable();
    // Clears a loading state left over from the last time the popup was open.
    if (Harrowby::SwitchBehaviour* refreshing = _isRefreshing.Get())
        refreshing->SetValue(false, false);
}

void GuildMembersList::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

// The config is copied because later refreshes go on using it. A parameter of another type leaves
// a default config, and if that has no guild, Refresh shows an alert and closes the popup.
void GuildMembersList::Setup(const Harrowby::PopupParameter& parameter)
{
    const SetupConfig* config = parameter.Get<SetupConfig>();
    _config = config ? *config : SetupConfig{};
    _gift = _config.giftToSend;
    SetupHeader();
    Refresh();
}

// The title depends on the player's role as well as on the mode: someone who neither leads this
// guild nor is an officer sees GUILD_MEMBERS in every mode. ManageOfficers and GiftSending have no
// case of their own and keep that title too.
void GuildMembersList::SetupHeader()
{
    std::string key = "GUILD_MEMBERS";
    if (_config.Guild && (_config.Guild->IsLeaderOfThisGuild() || _config.Guild->IsUserAnOfficer())) {
        switch (_config.Mode) {
        case Mode::Applications:
            key = "GUILD_APPLICATIONS";
            break;
        case Mode::Normal:
            key = "GUILD_MANAGE_MEMBERS";
            break;
        case Mode::AssignNewLeader:
            key = "ASSIGN_LEADERSHIP";
            break;
        default:
            break;
        }
    }
    SetText(_tfHeaderLabel, Translate(key));
}

// Rebuilds all rows from the config's guild, or alerts and closes the popup when there is no guild
// or nobody to list. Setup and the refresh events both end here, so an open list can also close
// itself after a change.
void GuildMembersList::Refresh()
{
    if (!_config.Guild) {
        Warn("_guild in guild members popup is null");
        QuorlinLogic::AlertManager::Show("SOME_PROBLEM_OCCURED");
        OnClickExitButton();
        return;
    }
    if (Harrowby::SwitchBehaviour* refreshing = _isRefreshing.Get())
        refreshing->SetValue(false, false);
    QuorlinLogic::Guild& guild = *_config.Guild;
    const auto& users = _config.Mode == Mode::Applications ? guild.PendingApplications() : guild.Members();
    // An empty application list closes the popup just as an empty member list does, but only the
    // latter is logged, since a guild can well have no applications.
    if (users.empty()) {
        if (_config.Mode != Mode::Applications)
            Warn("members from the guild are null or empty");
        QuorlinLogic::AlertManager::Show(_config.Mode == Mode::Applications
                ? "ALERT_PROBLEM_WITH_DOWNLOAD_GUILD_APPLICATIONS"
                : "ALERT_PROBLEM_WITH_DOWNLOAD_GUILD_MEMBERS");
        OnClickExitButton();
        return;
    }
    Platform::RecyclingListView* list = _scrollList.Get();
    if (!list)
        return;
    list->Data().clear();
    // The row mode follows from the list mode and the player's own role, not from the member, so
    // it is worked out once for all rows.
    const GuildMemberSlot::Mode rowMode = GuildMemberSlot::RowModeOf(_config.Mode, guild);
    // Null users are skipped, so there may be fewer rows than entries. The items must be shared
    // pointers to a const Config, because ScrollCellIndex casts to exactly that type; any other
    // type would give blank rows.
    for (const auto& user : users)
        if (user)
            list->Data().emplace_back(std::make_shared<const GuildMemberSlot::Config>(
                GuildMemberSlot::Config{user, rowMode, _gift, _config.Guild}));
    list->SetTotalCount(-1);
    list->RefillCells(0);
}

// Only a list of the player's own guild follows the events; a gift list or another guild's list
// keeps what it was opened with. The guild is fetched again before the refill because the refresh
// may have put a new object in place of the one in the config.
void GuildMembersList::RefreshIfMyGuild()
{
    if (_config.Mode == Mode::GiftSending || !_config.Guild || !_config.Guild->IsMyGuild())
        return;
    _config.Guild = GameManager::Backend().Guilds().MyGuild();
    Refresh();
}

void GuildMembersList::OnClickRefresh()
{
    // The switch doubles as a lock: while it is true, further presses send nothing. It goes back
    // to false with the answer, with any Refresh, with a dropped guild request and when the popup
    // is next enabled.
    Harrowby::SwitchBehaviour* refreshing = _isRefreshing.Get();
    if (refreshing && refreshing->Value())
        return;
    if (refreshing)
        refreshing->SetValue(true, false);
    Platform::Ref<GuildMembersList> self(this);
    GameManager::Backend().Guilds().RefreshGuild([self] {
        if (GuildMembersList* popup = self.Get())
            if (Harrowby::SwitchBehaviour* s = popup->_isRefreshing.Get())
                s->SetValue(false, false);
    });
}

// ---- GuildMemberSlot

GuildMemberSlot::Mode GuildMemberSlot::RowModeOf(GuildMembersList::Mode listMode, QuorlinLogic::Guild& guild)
{
    // Four list modes map straight to a row mode; Normal leaves the switch and is settled by the
    // player's role in the guild.
    switch (listMode) {
    case GuildMembersList::Mode::GiftSending:
        return Mode::GiftAssignment;
    case GuildMembersList::Mode::Applications:
        return Mode::Application;
    case GuildMembersList::Mode::AssignNewLeader:
        return Mode::AssignNewLeader;
    case GuildMembersList::Mode::ManageOfficers:
        return Mode::ManageOfficers;
    case GuildMembersList::Mode::Normal:
        break;
    }
    // The order runs from most rights to least. A leader also belongs to the guild, so testing
    // IsMyGuild first would give Member and take the kick buttons away.
    if (guild.IsLeaderOfThisGuild())
        return Mode::Leader;
    if (guild.IsUserAnOfficer())
        return Mode::Officer;
    if (guild.IsMyGuild())
        return Mode::Member;
    return Mode::Preview;
}

// Decides what a row shows without touching a widget, so Setup only has to apply the result. The
// caller passes the time, which must be on the same clock as LastActive. Without a user the parts
// keep their defaults.
GuildMemberSlot::Parts GuildMemberSlot::PartsOf(const Config& config, double now)
{
    Parts parts;
    if (!config.SafeUser)
        return parts;
    const QuorlinLogic::SafeUser& target = *config.SafeUser;
    const std::string& id = target.UserId();
    const std::string me = GameManager::Settings().UserId();
    const bool loggedIn = GameManager::Backend().IsLoggedIn();
    const bool notMe = id != me;
    QuorlinLogic::Guild* guild = config.Guild.get();
    const bool isLeader = guild && guild->Leader() && guild->Leader()->UserId() == id;
    // The officer ids can be missing, so they are tested before the lookup; without them nobody
    // counts as an officer.
    const bool isOfficer = guild && guild->GuildOfficerIds() && guild->IsUserAnOfficer(id);
    parts.Crown = isLeader;
    parts.Officer = isOfficer;
    // Each light has its own limit, so they are not exclusive: a member seen 30 seconds ago sets
    // both, one seen 300 seconds ago sets only yellow, and one seen 1200 seconds ago sets neither.
    // The comparison is strict, so exactly 60 seconds is no longer green.
    parts.Green = target.LastActive() > now - GREEN_SECONDS;
    parts.Yellow = target.LastActive() > now - YELLOW_SECONDS;
    parts.AcceptDismiss = config.Mode == Mode::Application;
    // A leader may kick anyone but the leader, an officer only members who hold neither role.
    // Nobody gets the button on their own row.
    parts.Kick = loggedIn && guild && notMe
        && ((config.Mode == Mode::Leader && !isLeader) || (config.Mode == Mode::Officer && !isOfficer && !isLeader));
    parts.SendGift = config.Mode == Mode::GiftAssignment && loggedIn && notMe;
    parts.AssignLeadership = config.Mode == Mode::AssignNewLeader && loggedIn && notMe;
    // Splits the same candidates by free places, so the button and the limit note exclude each
    // other. With a maximum of 3, a guild with 2 officers shows the button on candidate rows, and
    // one with 3 shows the note there instead.
    const bool officerCandidate = config.Mode == Mode::ManageOfficers && notMe && guild && !isOfficer && !isLeader;
    const int officers = guild && guild->GuildOfficerIds() ? static_cast<int>(guild->GuildOfficerIds()->size()) : 0;
    parts.AssignOfficer = officerCandidate && officers < MaximumOfficers();
    parts.OfficerLimit = officerCandidate && officers >= MaximumOfficers();
    // The limit plays no part here, so a guild with all places taken can still remove an officer
    // and free one.
    parts.RemoveOfficer = config.Mode == Mode::ManageOfficers && notMe && guild && isOfficer && !isLeader;
    return parts;
}

const std::shared_ptr<QuorlinLogic::SafeUser>& GuildMemberSlot::SafeUser() const
{
    return _config ? _config->SafeUser : NO_USER;
}

// The list reuses its cells, so one row object shows different members over time and must take
// over everything from the new config. The pointer form of any_cast gives null instead of throwing
// on another type, which leaves the row without a config.
void GuildMemberSlot::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    const auto* config = std::any_cast<std::shared_ptr<const Config>>(&data.Data);
    _config = config ? *config : nullptr;
    // A shown countdown is above 0, so -1 never matches one and the next Update writes the timer
    // text afresh for the new member.
    _lastCooldown = -1;
    Setup();
}

// Also runs on its own after an officer change or a sent gift, to redraw the same config. Every
// part is set whether shown or hidden, because a reused cell still carries the state of the member
// it showed before.
void GuildMemberSlot::Setup()
{
    const auto& user = SafeUser();
    // Nicknames are typed by players; escaping keeps markup in them from being applied to the
    // label.
    SetText(_tfName, user ? Platform::EscapeRichText(user->NickName()) : std::string());
    SetText(
        _tfLevel, user ? Translate("LEADERBOARDS_LEVEL", {std::to_string(user->GetCurrentLevel())}) : std::string());
    SetText(_tfLastActive,
        user ? Translate("LAST_ACTIVE", {QuorlinLogic::StringFormat::TimeTillNowShort(user->LastActive())})
             : std::string());
    SetText(_tfDonatedExp, user ? Translate("DONATED_EXP", {Amount(user->DonatedExp())}) : std::string());
    SetText(_officerLimitText, Translate("LIMIT_OFFICERS", {std::to_string(MaximumOfficers())}));
    if (AvatarBehaviour* avatar = _avatarBehaviour.Get())
        avatar->Setup(user);
    // The lights are judged here and not in Update, so they stand still until the row is set up
    // again.
    const Parts parts = _config ? PartsOf(*_config, QuorlinLogic::Timer::ServerTimestamp()) : Parts{};
    SetActive(_crownGo, parts.Crown);
    SetActive(_officerGo, parts.Officer);
    SetActive(_loggedInGreenLight, parts.Green);
    SetActive(_activeWhileAgoYellowLight, parts.Yellow);
    ShowButton(_btnAcceptUser, parts.AcceptDismiss);
    ShowButton(_btnDismissUser, parts.AcceptDismiss);
    ShowButton(_btnKickUser, parts.Kick);
    ShowButton(_btnSendGift, parts.SendGift);
    ShowButton(_btnAssignLeadership, parts.AssignLeadership);
    ShowButton(_btnAssignOfficer, parts.AssignOfficer);
    SetActive(_OfficerLimitOverlay, parts.OfficerLimit);
    ShowButton(_btnRemoveOfficer, parts.RemoveOfficer);
}

// Keeps the cover over the gift button in step with the mailbox's countdown for this user, asking
// for the remaining time on each call rather than storing an end time.
void GuildMemberSlot::Update()
{
    if (!_cooldownGo.Get())
        return;
    // A cell reused for another kind of row may still have its cover up from a gift row, so it is
    // taken down here.
    if (ViewMode() != Mode::GiftAssignment) {
        SetActive(_cooldownGo, false);
        return;
    }
    const auto& user = SafeUser();
    // With no user there is nobody to send to, so the cover stays up with an empty timer.
    if (!user) {
        SetActive(_cooldownGo, true);
        SetText(_cooldownTimer, std::string());
        return;
    }
    const int left = GameManager::Backend().Mailbox().GetSecondsLeftTillNextGift(user->UserId());
    SetActive(_cooldownGo, left > 0);
    // The text is rebuilt only when the whole second changes. At 60 frames a second, about 59 of
    // 60 calls leave the label alone.
    if (left > 0 && left != _lastCooldown) {
        _lastCooldown = left;
        SetText(_cooldownTimer, QuorlinLogic::StringFormat::Stoper(left, false));
    }
}

// Goes out at once, without the question that dismissing and kicking ask. The row does nothing
// with the answer; it changes when a refresh event refills the list.
void GuildMemberSlot::OnClickAcceptUser()
{
    if (const auto& user = SafeUser())
        GameManager::Backend().Guilds().AcceptMember(user->UserId(), nullptr);
}

void GuildMemberSlot::OnClickDismissUser()
{
    const auto user = SafeUser();
    if (!user)
        return;
    // The id is taken before the question is shown. The cell may be given another member while the
    // popup is open, and calling SafeUser() in the callback could then dismiss the wrong
    // applicant.
    const std::string id = user->UserId();
    Confirm("CONFIRM_DISMISS_APPLICATION", {user->NickName()},
        [id] { GameManager::Backend().Guilds().DismissMember(id, nullptr); });
}

void GuildMemberSlot::OnClickKickUser()
{
    const auto user = SafeUser();
    if (!user)
        return;
    // As with a dismissal, the member is fixed before the question, so the yes applies to the name
    // that was shown.
    const std::string id = user->UserId();
    Confirm("CONFIRM_ARE_YOU_SURE_ABOUT_KICKING_MEMBER", {user->NickName()},
        [id] { GameManager::Backend().Guilds().KickMember(id, nullptr); });
}

void GuildMemberSlot::OnClickAssignNewLeader()
{
    const auto user = SafeUser();
    if (!user)
        return;
    // The lambda holds the user itself, since AssignNewLeader takes the shared pointer and not an
    // id. It stays valid even if the row has moved on by the time of the answer.
    Confirm("CONFIRM_ASSIGNMENT_OF_NEW_LEADER", {user->NickName()}, [user] {
        GameManager::Backend().Guilds().AssignNewLeader(user, [](bool result) {
            // A refused change leaves the popups as they are, so the player can pick again. On
            // success the manager hides, as the player is then no longer the leader the list was
            // opened for.
            if (!result)
                return;
            if (Velmora::PopupManager* popups = GameMaster::PopupManager())
                popups->Hide();
            QuorlinLogic::AlertManager::Show("ALERT_SUCCESFUL_GUILD_LEADER_CHANGE");
        });
    });
}

void GuildMemberSlot::OnClickAssignNewOfficer()
{
    const auto& user = SafeUser();
    if (!user)
        return;
    Platform::Ref<GuildMemberSlot> self(this);
    // Setup runs PartsOf again, which reads the officer ids anew, so the row can change its
    // buttons without a refill of the whole list. A failed request leaves it as it was.
    GameManager::Backend().Guilds().AssignOfficerRole(user->UserId(), [self](bool result) {
        if (GuildMemberSlot* row = self.Get(); row && result)
            row->Setup();
    });
}

void GuildMemberSlot::OnClickRemoveOfficer()
{
    const auto& user = SafeUser();
    // Checks the player's current guild, not the one in the config, so a row that still shows an
    // officer whose role is already gone sends nothing.
    const auto& mine = GameManager::Backend().Guilds().MyGuild();
    if (!user || !mine || !mine->GuildOfficerIds() || !mine->IsUserAnOfficer(user->UserId()))
        return;
    Platform::Ref<GuildMemberSlot> self(this);
    GameManager::Backend().Guilds().RemoveOfficerRole(user->UserId(), [self](bool result) {
        if (GuildMemberSlot* row = self.Get(); row && result)
            row->Setup();
    });
}

// Sends one gift to the row's user and locks the button until the answer, so that a quick second
// press cannot send another. A failure unlocks it for a new try; a success either closes the popup
// or redraws the row and unlocks it.
void GuildMemberSlot::OnClickSendGift()
{
    if (!_config || !_config->Gift) {
        Warn("_config Gift is null but User could ");
        return;
    }
    if (!GameManager::Backend().IsLoggedIn())
        return;
    const auto& user = SafeUser();
    if (!user)
        return;
    Kit::SetButtonKind(*_btnSendGift.Get(), Kit::ButtonKind::Disabled);
    if (Platform::Button* b = _btnSendGift.Get())
        b->SetInteractable(false);
    // Held by value because the answer needs the item's id, and the row's config may have been
    // replaced by then.
    const std::shared_ptr<QuorlinLogic::Item> gift = _config->Gift;
    Platform::Ref<GuildMemberSlot> self(this);
    GameManager::Backend().Mailbox().SendGift(gift, user->UserId(), [self, gift](bool result) {
        GuildMemberSlot* row = self.Get();
        if (!row)
            return;
        // Locking changed both the look and the interactability, so both are put back together.
        const auto enable = [row] {
            if (Platform::Button* b = row->_btnSendGift.Get()) {
                b->SetInteractable(true);
                Kit::SetButtonKind(*b, Kit::ButtonKind::Primary);
            }
        };
        if (!result) {
            enable();
            return;
        }
        QuorlinLogic::Player* player = GameManager::Player();
        // Asks whether one more of the item is left. If none is, there is nothing to give to
        // anyone else in the list, so the popup hides and the button stays locked; with one or
        // more left, the list stays open for the next receiver.
        if (!player || !player->GetInventory().IsEnough(gift->Id(), 1)) {
            if (Velmora::PopupManager* popups = GameMaster::PopupManager())
                popups->Hide();
            return;
        }
        // Setup does not raise the cooldown cover; that follows with the next Update, once the
        // mailbox reports time left for this user.
        row->Setup();
        enable();
    });
}

// ---- GuildAutoInvitePopupBehaviour

GuildAutoInvitePopupBehaviour* GuildAutoInvitePopupBehaviour::Instance()
{
    // Gives null until the banner's Awake has run.
    return _instance.Get();
}

// Update and OnClickDecline both use this clock for _lastCheckTimestamp and have to stay on the
// same one. It stands at 0 without a frame host.
double GuildAutoInvitePopupBehaviour::ApplicationTime()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? host->UnscaledTime() : 0;
}

void GuildAutoInvitePopupBehaviour::Awake()
{
    _instance = this;
}

void GuildAutoInvitePopupBehaviour::OnEnable()
{
    _subscriptions.Reset();
    // Update only asks for an offer; the guild to show comes in through this event.
    _subscriptions.Add(GameManager::EventManager().OnShowGuildAutoInvite,
        [this](const std::shared_ptr<QuorlinLogic::Guild>& guild) { Show(guild); });
}

void GuildAutoInvitePopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// With a _checkRatio of 10 and the last check at 100, calls do nothing until the clock reaches
// 110. The stamp is set before asking and whatever comes of it, so a check that finds no offer
// waits the full interval too.
void GuildAutoInvitePopupBehaviour::Update()
{
    const double now = ApplicationTime();
    if (now - _lastCheckTimestamp < _checkRatio)
        return;
    _lastCheckTimestamp = now;
    GameManager::Backend().GuildAutoInvite().TryShowAutoInvitation();
}

// Accepts an offer only while the banner is fully away: _isEnabled is true while it stands on
// screen, and _tween is set while it moves either way. Without both tests a new offer could
// replace the guild just as the player presses join, or start a second slide against the first.
void GuildAutoInvitePopupBehaviour::Show(const std::shared_ptr<QuorlinLogic::Guild>& guild)
{
    if (!guild || _isEnabled || _tween)
        return;
    Setup(guild);
    SlideOut();
}

void GuildAutoInvitePopupBehaviour::Setup(const std::shared_ptr<QuorlinLogic::Guild>& guild)
{
    _guild = guild;
    if (!guild) {
        Warn("Given mini guild is null");
        OnClickDecline();
    }
    SetText(_txtGuildName, guild ? Platform::EscapeRichText(guild->Name()) : std::string());
    // A guild can come without a leader; the avatar then gets null and the invitation text an
    // empty name.
    const auto leader = guild ? guild->Leader() : nullptr;
    if (AvatarBehaviour* avatar = _avatar.Get())
        avatar->Setup(leader);
    SetText(_txtDescription,
        guild ? Translate("GUILD_INVITATION_TEXT", {leader ? leader->NickName() : std::string()}) : std::string());
    if (GuildEmblemSpawnerBehaviour* emblem = _emblem.Get())
        emblem->Setup(guild.get());
}

void GuildAutoInvitePopupBehaviour::SlideOut()
{
    // The banner is away (inactive) while hidden, so nothing of it can be pressed off screen.
    if (Platform::RectTransform* rect = _rect.Get())
        rect->GetSceneObject()->SetActive(true);
    Platform::Ref<GuildAutoInvitePopupBehaviour> self(this);
    // _isEnabled turns true only when the slide has ended, and the click handlers test it, so
    // presses on the moving banner do nothing. Clearing _tween marks the movement as over for
    // Show.
    _tween = Harrowby::TweensExtension::TweenPosition(_rect.Get(), this, _hiddenPosition, _shownPosition, 0.5f, [self] {
        if (GuildAutoInvitePopupBehaviour* banner = self.Get()) {
            banner->_isEnabled = true;
            banner->_tween.reset();
        }
    });
}

void GuildAutoInvitePopupBehaviour::SlideIn()
{
    // Dropped before the slide starts, so a second press on join or decline is ignored while the
    // banner is still visible.
    _isEnabled = false;
    Platform::Ref<GuildAutoInvitePopupBehaviour> self(this);
    _tween = Harrowby::TweensExtension::TweenPosition(_rect.Get(), this, _shownPosition, _hiddenPosition, 0.5f, [self] {
        GuildAutoInvitePopupBehaviour* banner = self.Get();
        if (!banner)
            return;
        // Only now may Show accept another offer. The banner is made inactive here and not at the
        // start, because that would cut the slide short.
        banner->_tween.reset();
        if (Platform::RectTransform* rect = banner->_rect.Get())
            rect->GetSceneObject()->SetActive(false);
    });
}

void GuildAutoInvitePopupBehaviour::OnClickDecline()
{
    if (!_isEnabled)
        return;
    GameManager::Backend().GuildAutoInvite().AddToDeclined(_guild);
    // Restarts the interval from the moment of declining. With an interval of 10 and a last check
    // 9 seconds ago, the next offer could otherwise follow after 1 second.
    _lastCheckTimestamp = ApplicationTime();
    SlideIn();
}

void GuildAutoInvitePopupBehaviour::OnClickJoinGuild()
{
    if (!_isEnabled)
        return;
    // The player may have joined a guild in some other way while the banner was up.
    if (QuorlinLogic::Guilds::IsInGuild()) {
        Warn("User is in guild but was able to click join guild button");
        return;
    }
    // A copy for the callback, since _guild may already hold the next offer when the answer comes.
    const std::shared_ptr<QuorlinLogic::Guild> guild = _guild;
    if (!guild)
        return;
    GameManager::Backend().Guilds().JoinGuild(guild->GetAsMini(), [guild] {
        // The callback gets no result, so success is read from whether the player is in a guild
        // now. If not, no message is shown and the guild is not recorded as attended.
        if (!QuorlinLogic::Guilds::IsInGuild())
            return;
        QuorlinLogic::AlertManager::Show("YOU_HAVE_JOINED_GUILD", {guild->Name()});
        GameManager::Backend().GuildAutoInvite().AddToAttendedGuilds(guild->GuildId());
        ShowHeavenThenGuildHouse();
    });
    // Runs without waiting for the answer, which also stops a second join request from the same
    // offer.
    SlideIn();
}

void GuildAutoInvitePopupBehaviour::OnClickEmblem()
{
    // The banner stays up, so the player can look at the guild first and answer the invitation
    // afterwards.
    if (_isEnabled && _guild)
        if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Show(PopAbleType::GuildPopup, _guild->GuildId(), 0);
}

// ---- GuildLeaderAutoInvitePopupBehaviour

void GuildLeaderAutoInvitePopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    // Needs a guild of the player's own and the role of leader or officer; otherwise the popup
    // closes again. The guild is tested first because the switch is filled from it.
    QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
    const auto& mine = guilds.MyGuild();
    if (!mine) {
        OnClickExitButton();
        Warn("MyGuild is null");
        return;
    }
    if (!guilds.IsLeader() && !guilds.IsOfficer()) {
        OnClickExitButton();
        Warn("Player is not in guild or not leader nor officer");
        return;
    }
    // Starts from the setting the guild has. Presses after this change only the switch, and
    // nothing is sent until OnClickApply.
    if (Harrowby::SwitchBehaviour* sw = _switchBehaviour.Get())
        sw->SetValue(mine->IsAcceptingAutoInvite(), false);
}

void GuildLeaderAutoInvitePopupBehaviour::OnClickChangeValue()
{
    if (Harrowby::SwitchBehaviour* sw = _switchBehaviour.Get())
        sw->SetValue(!sw->Value());
}

// Sends the state of the switch, or false when there is no switch. The popup stays open until the
// service answers.
void GuildLeaderAutoInvitePopupBehaviour::OnClickApply()
{
    const Harrowby::SwitchBehaviour* sw = _switchBehaviour.Get();
    Platform::Ref<GuildLeaderAutoInvitePopupBehaviour> self(this);
    GameManager::Backend().GuildAutoInvite().SetNewAutoInviteSetting(sw && sw->Value(), [self] {
        // Naming the base class calls its version directly, past any override of
        // OnClickExitButton.
        if (GuildLeaderAutoInvitePopupBehaviour* popup = self.Get())
            popup->PopableObject::OnClickExitButton();
    });
}

// ---- The builders

namespace {

// The cell's offsets below are fixed numbers chosen to fit this height, so a change here means
// going through them as well.
constexpr float ROW_HEIGHT = 232.0f;
constexpr float AVATAR = 168.0f;

// Builds a cell without any member in it; ScrollCellIndex fills it each time the list assigns it
// an entry. Only the officer limit text does not depend on the user.
void BuildMemberCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<GuildMemberSlot>();
    const float left = Theme::RowGap * 2.0f + AVATAR;
    row->_avatarBehaviour = Social::AvatarSlot(cell, AVATAR);
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    row->_tfName
        = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 1.0f}, {left + 56.0f, -16.0f}, {420.0f, 56.0f}), name);
    // The crown and the officer mark share one spot in front of the name. They are 48 wide and the
    // name starts 56 in, which leaves a gap of 8.
    Platform::SceneObject* crown = Kit::Anchored("Crown", cell, {0.0f, 1.0f}, {left, -16.0f}, {48.0f, 56.0f});
    Kit::Label(*crown, Kit::Body)->SetText("\xF0\x9F\x91\x91");
    row->_crownGo = crown;
    Platform::SceneObject* officer = Kit::Anchored("Officer", cell, {0.0f, 1.0f}, {left, -16.0f}, {48.0f, 56.0f});
    Kit::Label(*officer, Kit::Body)->SetText("\xF0\x9F\x9B\xA1");
    row->_officerGo = officer;
    Kit::LabelStyle small = Kit::Caption;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    row->_tfLevel = Kit::Label(*Kit::Anchored("Level", cell, {1.0f, 1.0f}, {-24.0f, -16.0f}, {200.0f, 48.0f}), small);
    const Social::Lights lights = Social::MakeLights(cell, {left, -84.0f});
    row->_loggedInGreenLight = lights.Green;
    row->_activeWhileAgoYellowLight = lights.Yellow;
    row->_tfLastActive
        = Kit::Label(*Kit::Anchored("LastActive", cell, {0.0f, 1.0f}, {left + 44.0f, -76.0f}, {300.0f, 44.0f}), small);
    row->_tfDonatedExp
        = Kit::Label(*Kit::Anchored("Donated", cell, {0.0f, 1.0f}, {left + 360.0f, -76.0f}, {300.0f, 44.0f}), small);

    // Each button starts hidden, and Setup turns on those that PartsOf allows. Most can sit at the
    // same 24 from the right because no row shows two of them at once. Accept and Dismiss do
    // appear together, so Dismiss starts at 260: 24, plus the width of 220, plus a gap of 16.
    const auto button = [&cell, row](const char* name, float fromRight, float width, Kit::ButtonKind kind,
                            const char* key, void (GuildMemberSlot::*action)()) {
        Platform::Button* b = Social::RowButton(name, cell, fromRight, width, kind, key);
        Bind(b, row, action);
        b->GetSceneObject()->SetActive(false);
        return b;
    };
    row->_btnAcceptUser
        = button("Accept", 24.0f, 220.0f, Kit::ButtonKind::Primary, "ACCEPT", &GuildMemberSlot::OnClickAcceptUser);
    row->_btnDismissUser = button(
        "Dismiss", 260.0f, 220.0f, Kit::ButtonKind::Secondary, "DISMISS", &GuildMemberSlot::OnClickDismissUser);
    row->_btnKickUser
        = button("Kick", 24.0f, 200.0f, Kit::ButtonKind::Secondary, "KICK", &GuildMemberSlot::OnClickKickUser);
    row->_btnAssignLeadership = button(
        "Leader", 24.0f, 280.0f, Kit::ButtonKind::Primary, "MAKE_LEADER", &GuildMemberSlot::OnClickAssignNewLeader);
    row->_btnAssignOfficer = button("MakeOfficer", 24.0f, 280.0f, Kit::ButtonKind::Primary, "MAKE_OFFICER",
        &GuildMemberSlot::OnClickAssignNewOfficer);
    row->_btnRemoveOfficer = button("RemoveOfficer", 24.0f, 280.0f, Kit::ButtonKind::Secondary, "REMOVE_OFFICER",
        &GuildMemberSlot::OnClickRemoveOfficer);
    // Stands where the MakeOfficer button would be, for candidates when the guild has no officer
    // place left.
    Platform::SceneObject* limit
        = Kit::Anchored("OfficerLimit", cell, {1.0f, 0.0f}, {-24.0f, 16.0f}, {320.0f, Theme::ButtonHeight - 24.0f});
    Kit::Panel(*limit, Theme::Disabled);
    Kit::LabelStyle limitStyle = Kit::Caption;
    limitStyle.Color = Theme::DisabledText;
    row->_officerLimitText = Kit::Label(*Kit::Stretched("Label", *limit, Theme::Step), limitStyle);
    limit->SetActive(false);
    row->_OfficerLimitOverlay = limit;
    Platform::Button* gift
        = button("Gift", 24.0f, 232.0f, Kit::ButtonKind::Primary, "SEND_GIFT", &GuildMemberSlot::OnClickSendGift);
    row->_btnSendGift = gift;
    // The cover is built on the gift button, so it disappears along with it in rows that offer no
    // gift.
    const Social::Cover cover = Social::MakeCover("GiftCover", *gift);
    row->_cooldownGo = cover.Root;
    row->_cooldownTimer = cover.Timer;
}

} // namespace

PopableObject* MakeGuildMembersPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildMembersPopup", parent, "GUILD_MEMBERS", {1000.0f, 1600.0f}, false);
    auto* popup = frame.Root->AddComponent<GuildMembersList>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    popup->_tfHeaderLabel = frame.Title;
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* listArea = Kit::Stretched("Rows", *content);
    // Lifts the lower edge of the list by a button's height and a row gap, which keeps the rows
    // clear of the refresh button below.
    listArea->GetComponent<Platform::RectTransform>()->SetOffsetMin({0.0f, Theme::ButtonHeight + Theme::RowGap});
    const Kit::ListParts list = Kit::MakeList("List", *listArea, ROW_HEIGHT, BuildMemberCell, "GUILD_NO_MEMBERS");
    popup->_scrollList = list.List;
    Platform::Button* refresh = Kit::TextButton(
        "Refresh", *content, {0.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "REFRESH");
    PlaceAt(*refresh->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 0.0f});
    Bind(refresh, popup, &GuildMembersList::OnClickRefresh);
    // Lies over the refresh button alone, so the rows stay visible while a refresh is under way.
    Platform::SceneObject* refreshing = Kit::Stretched("Refreshing", *refresh->GetSceneObject());
    Kit::Panel(*refreshing, Theme::Cover, true);
    Kit::KeyLabel(*refreshing, "LOADING", Kit::Small);
    // The switch sits on the content and not on the cover it turns on and off, so hiding the cover
    // does not deactivate the switch with it.
    auto* sw = content->AddComponent<Harrowby::SwitchBehaviour>();
    sw->TrueObject = refreshing;
    sw->SetValue(false, false);
    popup->_isRefreshing = sw;
    return popup;
}

PopableObject* MakeGuildLeaderAutoInvitePopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("GuildLeaderAutoInvitePopup", parent, "GUILD_AUTO_INVITE", {936.0f, 640.0f}, true);
    auto* popup = frame.Root->AddComponent<GuildLeaderAutoInvitePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Kit::KeyLabel(*Kit::TopBand("Text", *content, 160.0f, 0.0f, 0.0f), "GUILD_AUTO_INVITE_TEXT", Kit::Small);
    Platform::Button* toggle = Kit::TextButton(
        "Switch", *content, {0.0f, -96.0f}, {480.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "GUILD");
    GuildParts::SetOwnText(toggle, "");
    Bind(toggle, popup, &GuildLeaderAutoInvitePopupBehaviour::OnClickChangeValue);
    Platform::SceneObject* on = Kit::Stretched("On", *toggle->GetSceneObject());
    Kit::Panel(*on, Theme::Positive);
    Kit::KeyLabel(*on, "GUILD_AUTO_INVITE_ON", Kit::Body);
    Platform::SceneObject* off = Kit::Stretched("Off", *toggle->GetSceneObject());
    Kit::KeyLabel(*off, "GUILD_AUTO_INVITE_OFF", Kit::Body);
    auto* sw = toggle->GetSceneObject()->AddComponent<Harrowby::SwitchBehaviour>();
    // Both faces fill the same button, and the switch picks which one is seen: On for true, Off
    // for false.
    sw->TrueObject = on;
    sw->FalseObject = off;
    // Only a starting state; Setup replaces it with the guild's setting when the popup opens.
    sw->SetValue(false, false);
    popup->_switchBehaviour = sw;
    Platform::Button* apply = Kit::FooterButton("Apply", frame, 0, 1, Kit::ButtonKind::Primary, "APPLY");
    Bind(apply, popup, &GuildLeaderAutoInvitePopupBehaviour::OnClickApply);
    return popup;
}

GuildAutoInvitePopupBehaviour* BuildGuildAutoInviteBanner(Platform::SceneObject& shell)
{
    Platform::SceneObject* layer = Kit::Stretched("GuildAutoInvite", shell);
    const float height = 360.0f;
    // Starts 360 above the top edge, by its own height. _hiddenPosition has the same values, so
    // the first slide begins where the banner already is.
    Platform::SceneObject* banner = Kit::Anchored("Banner", *layer, {0.5f, 1.0f}, {0.0f, height}, {1000.0f, height});
    Kit::Panel(*banner, Theme::Panel, true);
    // The behaviour stays on the layer, which is always there: it checks for offers while the
    // banner is hidden.
    auto* behaviour = layer->AddComponent<GuildAutoInvitePopupBehaviour>();
    behaviour->_rect = banner->GetComponent<Platform::RectTransform>();
    behaviour->_hiddenPosition = {0.0f, height};
    // Rests below the title bar with a gap of four steps, so it does not cover the bar.
    behaviour->_shownPosition = {0.0f, -Theme::TitleBarHeight - Theme::Step * 4.0f};
    behaviour->_avatar
        = Social::AvatarIn(*Kit::Anchored("Avatar", *banner, {0.0f, 1.0f}, {24.0f, -24.0f}, {144.0f, 144.0f}), 144.0f);
    Kit::LabelStyle name = Kit::Heading;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    behaviour->_txtGuildName
        = Kit::Label(*Kit::Anchored("Name", *banner, {0.0f, 1.0f}, {192.0f, -24.0f}, {600.0f, 64.0f}), name);
    Kit::LabelStyle text = Kit::Small;
    text.Alignment = Platform::TextAnchor::UpperLeft;
    behaviour->_txtDescription
        = Kit::Label(*Kit::Anchored("Description", *banner, {0.0f, 1.0f}, {192.0f, -96.0f}, {600.0f, 96.0f}), text);
    behaviour->_emblem = EmblemSlot("Emblem", *banner, 1.0f, 1.0f, -24.0f, -24.0f, 144.0f);
    auto* emblemTap = behaviour->_emblem->GetSceneObject()->AddComponent<Platform::Button>();
    // The slot has nothing drawn in it until its emblem is made, so an invisible fill gives the
    // tap a surface.
    Kit::Fill(*behaviour->_emblem->GetSceneObject(), Theme::Invisible, true);
    Bind(emblemTap, behaviour, &GuildAutoInvitePopupBehaviour::OnClickEmblem);
    Platform::Button* join = Kit::TextButton(
        "Join", *banner, {0.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "JOIN_GUILD");
    PlaceAt(*join->GetSceneObject(), {1.0f, 0.0f}, {-24.0f, 24.0f});
    Bind(join, behaviour, &GuildAutoInvitePopupBehaviour::OnClickJoinGuild);
    Platform::Button* decline = Kit::TextButton(
        "Decline", *banner, {0.0f, 0.0f}, {320.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "DECLINE");
    PlaceAt(*decline->GetSceneObject(), {0.0f, 0.0f}, {24.0f, 24.0f});
    Bind(decline, behaviour, &GuildAutoInvitePopupBehaviour::OnClickDecline);
    // Matches the state that SlideIn leaves behind; SlideOut makes the banner active again before
    // it moves.
    banner->SetActive(false);
    return behaviour;
}

} // namespace Velmora

namespace Velmora {

// An example parameter with the player's own guild in Normal mode and no gift. If the player has
// no guild, the popup closes itself in Refresh.
Harrowby::PopupParameter GuildMembersPopupExample()
{
    return GuildMembersList::SetupConfig{
        QuorlinLogic::GameManager::Backend().Guilds().MyGuild(), GuildMembersList::Mode::Normal, nullptr};
}

} // namespace Velmora
