/*
 * Shows a player's profile as a popup and builds that popup's scene tree. The builder creates the
 * objects, hands references to the behaviours and ties the buttons to the panel's click methods.
 * Setup then takes a user from the popup parameter and fills each section from it, while Update
 * keeps the VIP timer and the player's own nickname current. The shown record is the state
 * everything hangs on: a null record counts as the player's own profile, and late backend answers
 * are matched against it before they touch the panel. Hiding the popup clears the record, and a
 * separate tips component fades random hints in and out on its own timer.
 */
#include "client/ui/progression/StatisticsPanel.hpp"

#include <algorithm>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/BlessViews.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayerStatistics.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

void Log(Platform::LogLevel level, const std::string& text)
{
    Platform::LogSink::Write(level, text);
}

// Reads the object's own active flag and treats an empty reference as not shown, so callers can
// pass holders that were never assigned.
bool IsShown(const Platform::Ref<Platform::SceneObject>& object)
{
    return object.Get() && object.Get()->ActiveSelf();
}

// Linear search in key order of the container; the first match wins. The returned pointer refers
// into texts, so it is valid only while that container lives unchanged, and null means the key is
// absent.
const std::string* Find(const QuorlinLogic::PlayerStatistics::Texts& texts, const std::string& key)
{
    for (const auto& [name, text] : texts)
        if (name == key)
            return &text;
    return nullptr;
}

} // namespace

// --- One statistic ----------------------------------------------------------------------------

void SingleStatBehaviour::Set(const std::string& descTag, const std::string& newStat, const std::string& oldStat,
    const std::string& diff, bool dark)
{
    // Only the name goes through translation. The other three strings are written as they come, so
    // the caller must pass them already formatted, and an empty string leaves that column blank.
    Kit::SetText(_statNameLabel, Kit::Tr(descTag));
    Kit::SetText(_newStatLabel, newStat);
    Kit::SetText(_oldStatLabel, oldStat);
    Kit::SetText(_differenceLabel, diff);
    if (Platform::Image* background = _background.Get())
        background->SetColor(dark ? _darkColorBg : _brightColorBg);
}

// --- Tips -------------------------------------------------------------------------------------

std::mt19937& TipsBehaviour::Rand()
{
    // Seeded once, on the first call, and shared by every instance, so a new tips object continues
    // the same random sequence instead of restarting it.
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

void TipsBehaviour::Awake()
{
    // Starts invisible and empty, so that the first fade-out has nothing to hide and the first tip
    // simply fades in after it.
    if (Platform::CanvasGroup* group = _txtCnvGroup.Get())
        group->SetAlpha(0.0f);
    Kit::SetText(_tipTxt, "");
}

// Starts a fade from the alpha the group has at this moment, so a fade begun halfway through
// another continues without a jump. Without a group, start and target are equal, and Update still
// runs the fade to its end, so the text keeps changing.
void TipsBehaviour::Fade(float to)
{
    Platform::CanvasGroup* group = _txtCnvGroup.Get();
    _fadeFrom = group ? group->Alpha() : to;
    _fadeTarget = to;
    _fadeElapsed = 0.0f;
}

// Picks the next tip but does not show it yet: the text waits in _nextTip until the fade-out ends,
// and Update then writes it and starts the fade-in. A negative _fadeTarget means that no fade is
// running.
void TipsBehaviour::ShowNext()
{
    // A running fade is dropped together with what its end would have done.
    _fadeTarget = -1.0f;
    // Must come before the distribution is built: with an empty list, size() - 1 would wrap round
    // to the largest size_t and the index would run out of bounds.
    if (_tipsTags.empty())
        return;
    // Both bounds are inclusive, so six tags give indices 0 to 5. Nothing excludes the previous
    // pick, so the same tip can come up twice in a row.
    std::uniform_int_distribution<std::size_t> pick(0, _tipsTags.size() - 1);
    _nextTip = Kit::Tr(_tipsTags[pick(Rand())]);
    Fade(0.0f);
}

void TipsBehaviour::Update()
{
    // Without a frame host the time step is zero, which freezes both the tip timer and a running
    // fade.
    Platform::FrameHost* host = Platform::FrameHost::Current();
    const float dt = host ? static_cast<float>(host->DeltaTime()) : 0.0f;
    // The timer keeps counting during fades, so _timeForSingleTip covers the whole cycle of
    // fade-out, fade-in and reading time. The check comes before the step is added, so a change
    // starts on the frame after the limit is reached.
    if (_currentTime >= _timeForSingleTip) {
        _currentTime = 0.0f;
        ShowNext();
    }
    _currentTime += dt;
    if (_fadeTarget < 0.0f)
        return;
    _fadeElapsed += dt;
    // Capped at 1 so that a long frame lands exactly on the target. For a fade from 1 to 0, a
    // share of 0.25 gives 1 + (0 - 1) * 0.25 = 0.75.
    const float share = std::min(1.0f, _fadeElapsed / FADE_TIME);
    const float alpha = _fadeFrom + (_fadeTarget - _fadeFrom) * share;
    if (Platform::CanvasGroup* group = _txtCnvGroup.Get())
        group->SetAlpha(alpha);
    if (share < 1.0f)
        return;
    // The exact comparison holds because the target is only ever assigned the literals 0, 1 and
    // -1, never a computed value. Reaching 0 swaps the text while it is invisible; reaching 1 ends
    // the cycle.
    if (_fadeTarget == 0.0f) {
        Kit::SetText(_tipTxt, _nextTip);
        Fade(1.0f);
    } else {
        _fadeTarget = -1.0f;
    }
}

// --- The profile ------------------------------------------------------------------------------

bool StatisticsPanelBehaviour::IsAnotherUser() const
{
    // False for a null record too, so a profile without a record gets the own-profile buttons and
    // local avatar. A true result guarantees that _user is set.
    return _user && _user->UserId() != GameManager::Settings().UserId();
}

// True only for someone else's profile, when the local player leads their guild or is an officer
// in it. A true result therefore implies both a record and a guild, and SetupButtons relies on
// this when it dereferences them.
bool StatisticsPanelBehaviour::HasGuildRight() const
{
    if (!IsAnotherUser())
        return false;
    const std::shared_ptr<QuorlinLogic::Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    return guild && (guild->IsLeaderOfThisGuild() || guild->IsUserAnOfficer(GameManager::Settings().UserId()));
}

// Entry point for each opening. The record has to be settled first because every step below reads
// it, and SetupButtons has to precede SetupButtonHandlers, which looks at what the former made
// visible.
void StatisticsPanelBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const auto* given = parameter.Get<std::shared_ptr<QuorlinLogic::SafeUser>>();
    _user = given ? *given : nullptr;
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // For the player's own id, the passed record is replaced by the one from the logged-in user;
    // when not logged in, the passed record stays.
    if (_user && _user->UserId() == GameManager::Settings().UserId() && backend.IsLoggedIn())
        _user = backend.LoggedInUser()->GetAsSafeUser();
    Kit::SetText(_userId, _user ? Kit::Tr("PROFILE_USER_ID", {_user->UserId()}) : std::string());
    // No real countdown is expected to equal this value, so the next RefreshVip sees a change and
    // redraws even if the previous profile had the same number of seconds left.
    _lastSec = INT_MAX;
    _usersGuild.reset();
    SetupStats();
    SetupName();
    SetupAvatar();
    SetupButtons();
    SetupButtonHandlers();
    SetupGoToGuildButton();
    SetupSoul();
    // RefreshVip returns at once while this flag is false, so it has to be raised before the call.
    // It also switches on the per-frame work in Update.
    _refresh = true;
    RefreshVip();
}

// Returns null both for an index out of range and for a slot whose reference is empty, so callers
// need just one check.
SingleStatBehaviour* StatisticsPanelBehaviour::GetSlot(int index) const
{
    if (index < 0 || index >= static_cast<int>(_statSlots.size()))
        return nullptr;
    return _statSlots[static_cast<std::size_t>(index)].Get();
}

// Fills slots from the top with today's statistics, looks up yesterday's text and the difference
// by key, then hides the slots left over. Today's record decides which rows exist: a key found
// only in yesterday's record is not shown.
void StatisticsPanelBehaviour::SetupStats()
{
    int filled = 0;
    if (!_user) {
        Log(Platform::LogLevel::Error, "Given user is null!");
    } else {
        using QuorlinLogic::PlayerStatistics;
        const PlayerStatistics::Stats* now = _user->GetStats();
        const PlayerStatistics::Stats* before = _user->GetYesterdayStats();
        const PlayerStatistics::Texts current = now ? now->GetStatsDictionary() : PlayerStatistics::Texts{};
        const PlayerStatistics::Texts old = before ? before->GetStatsDictionary() : PlayerStatistics::Texts{};
        // A difference needs both days. If one is missing the map stays empty, and the difference
        // column is left blank for each row.
        const PlayerStatistics::Texts diffs = now && before
            ? now->GetDifference(*before, Harrowby::StringFormatter::GetColorInHex(_biggerStatColor),
                Harrowby::StringFormatter::GetColorInHex(_smallerStatColor))
            : PlayerStatistics::Texts{};
        for (const auto& [key, text] : current) {
            SingleStatBehaviour* slot = GetSlot(filled);
            // Running out of slots ends the loop, and the remaining statistics are dropped. With
            // the builder's 16 rows, a seventeenth key logs the warning and stops here.
            if (!slot) {
                Log(Platform::LogLevel::Warning, "Not enough stat slots");
                break;
            }
            const std::string* oldText = Find(old, key);
            if (!oldText)
                Log(Platform::LogLevel::Warning, "Statistics old stats dict do not contains key:" + key);
            const std::string* diff = Find(diffs, key);
            if (!diff)
                Log(Platform::LogLevel::Warning, "Statistics diffs do not contains key:" + key);
            slot->GetSceneObject()->SetActive(true);
            // Even rows take the dark background: filled is 0, 2, 4 for the first, third and fifth
            // rows. It is read before the increment below, so it is still this row's index.
            slot->Set(key, text, oldText ? *oldText : std::string(), diff ? *diff : std::string(), filled % 2 == 0);
            ++filled;
        }
    }
    // Slots beyond the filled ones may still carry rows from a profile shown earlier, so they are
    // switched off explicitly. With 10 statistics and 16 slots, indices 10 to 15 are hidden; with
    // a null record, all of them are.
    for (int i = filled; i < static_cast<int>(_statSlots.size()); ++i)
        if (SingleStatBehaviour* slot = GetSlot(i))
            slot->GetSceneObject()->SetActive(false);
    Kit::ShowObject(_noStatistics, filled == 0);
}

void StatisticsPanelBehaviour::SetupName()
{
    if (_user) {
        // The player's own nickname is the one last accepted, which the record may not carry yet.
        const std::string local = IsAnotherUser() ? std::string() : GameManager::Settings().CurrentNickname();
        Kit::SetText(_currentName, SafeNickname(local.empty() ? _user->NickName() : local));
        return;
    }
    // Without a record there are three cases: no nickname and no login shows the unregistered
    // text, a local nickname is shown as it is, and a login without a nickname asks for one
    // through the nickname popup.
    const std::string nickname = GameManager::Settings().CurrentNickname();
    const bool loggedIn = GameManager::Backend().IsLoggedIn();
    if (nickname.empty() && !loggedIn)
        Kit::SetText(_currentName, Kit::Tr("UNREGISTERED_USER"));
    else if (!nickname.empty())
        Kit::SetText(_currentName, SafeNickname(nickname));
    else
        ShowOrArrivesLater(PopAbleType::ChangeNickname, false);
}

void StatisticsPanelBehaviour::SetupAvatar()
{
    AvatarBehaviour* avatar = _avatarBehaviour.Get();
    if (!avatar)
        return;
    // The player's own avatar, frame and level are the local ones, which the server's record
    // follows only after its next answer.
    if (IsAnotherUser())
        avatar->Setup(_user);
    else
        avatar->Setup();
}

void StatisticsPanelBehaviour::SetupButtons()
{
    const bool another = IsAnotherUser();
    const bool guildRight = HasGuildRight();
    const std::shared_ptr<QuorlinLogic::Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    QuorlinLogic::Friends& friends = GameManager::Backend().Friends();
    const std::string id = _user ? _user->UserId() : std::string();
    // The friend list is consulted only for another user, so the own profile, or an empty id from
    // a null record, never reaches the lookup.
    const bool isFriend = another && friends.IsFriend(id);
    Kit::ShowObject(_changeNickButton, !another);
    Kit::ShowObject(_changeAvatarButton, !another);
    for (const auto& holder : _localBlessings)
        Kit::ShowObject(holder, !another);
    Kit::ShowObject(_inviteToGuildButton, guildRight);
    // The dereferences of _user here and of guild on the next line are guarded by the short
    // circuit on guildRight, which is true only when both exist. Reordering the operands would
    // crash on a null record or for a player without a guild.
    Kit::ShowObject(_inGuildOverlay, guildRight && _user->IsInGuild());
    Kit::ShowObject(_invitedToGuildOverlay, guildRight && guild->IsUserAlreadyInvited(id));
    Kit::ShowObject(_inviteToFriendsButton, another && !isFriend);
    Kit::ShowObject(_invitedForAFriendOverlay, another && !isFriend && friends.IsInvited(id));
}

// Hides a button holder when nothing in it is visible. The results depend on the flags
// SetupButtons has just set, so the two methods are called as a pair, in that order.
void StatisticsPanelBehaviour::SetupButtonHandlers()
{
    Kit::ShowObject(_basicButtonsHandler,
        IsShown(_changeNickButton) || IsShown(_inviteToGuildButton) || IsShown(_inGuildOverlay)
            || IsShown(_invitedToGuildOverlay));
    Kit::ShowObject(_friendsButtonHandler, IsShown(_inviteToFriendsButton) || IsShown(_invitedForAFriendOverlay));
}

void StatisticsPanelBehaviour::SetupGoToGuildButton()
{
    // Hidden before the request goes out, so the previous profile's guild button does not linger
    // while the answer is pending or when the user has no guild.
    Kit::ShowObject(_guildHolder, false);
    if (!_user || !_user->IsInGuild())
        return;
    Platform::Ref<StatisticsPanelBehaviour> self = this;
    // The callback holds its own share of the record, so the comparison is by object and not by
    // id. If the popup was closed meanwhile, _user is null, differs from asked, and the answer is
    // dropped.
    const std::shared_ptr<QuorlinLogic::SafeUser> asked = _user;
    GameManager::Backend().Guilds().GetGuild(
        _user->GuildId(),
        [self, asked](std::shared_ptr<QuorlinLogic::Guild> guild) {
            StatisticsPanelBehaviour* panel = self.Get();
            // An answer for a profile no longer shown changes nothing.
            if (!panel || panel->_user != asked)
                return;
            panel->_usersGuild = guild;
            if (!guild)
                return;
            Kit::ShowObject(panel->_guildHolder, true);
            Kit::SetText(panel->_guildName, SafeNickname(guild->Name()));
        },
        false);
}

void StatisticsPanelBehaviour::SetupSoul()
{
    const int level = _user ? _user->EnhanceLevel() : 0;
    Kit::SetText(_soulLevel, Kit::Tr("PROFILE_SOUL_LEVEL", {std::to_string(level)}));
}

// Called every frame, but rewrites the label only when the whole-second value changes. Another
// user's time comes from the record, the fallback without a record from the local player, and with
// neither it is zero.
void StatisticsPanelBehaviour::RefreshVip()
{
    if (!_refresh)
        return;
    QuorlinLogic::Player* player = GameManager::Player();
    const int seconds = _user ? _user->GetVipSecondsLeft() : (player ? player->GetVipValiditySecondsLeft() : 0);
    if (seconds == _lastSec)
        return;
    _lastSec = seconds;
    // When the time goes from 1 to 0 the line is hidden and its text is left alone; the text is
    // formatted only for a positive time.
    Kit::ShowObject(_vipGo, seconds > 0);
    if (seconds > 0)
        Kit::SetText(_vipTimeLeft,
            Kit::Tr("VIP_STATISTICS_PROFILE_INFO_TIMER",
                {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::TimeWithSymbols(seconds)}));
}

void StatisticsPanelBehaviour::Update()
{
    RefreshVip();
    // A nickname accepted by the popup over the own profile shows at once.
    if (_refresh && _user && !IsAnotherUser())
        SetupName();
}

void StatisticsPanelBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // Clears earlier subscriptions first, so that enabling the panel again cannot register the
    // handlers twice. The handlers capture this directly, which is why OnDisable drops them.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnUserRefreshed, [this] {
        // The result is ignored on purpose: for another user nothing is replaced, but the name,
        // the buttons and the overlays are still redrawn from the current guild and friend state.
        RefreshOwnRecord();
        SetupName();
        SetupButtons();
        SetupButtonHandlers();
    });
    // The player's own avatar and frame change from the avatars panel while the profile is open.
    _subscriptions.Add(events.OnAvatarChanged, [this] {
        if (RefreshOwnRecord())
            SetupAvatar();
    });
    _subscriptions.Add(events.OnFrameChanged, [this] {
        if (RefreshOwnRecord())
            SetupAvatar();
    });
}

// Replaces the shown record with the logged-in user's and reports whether a usable one resulted.
// It leaves the panel untouched for another user, for a null record or when not logged in, so the
// avatar handlers skip their redraw then.
bool StatisticsPanelBehaviour::RefreshOwnRecord()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!_user || IsAnotherUser() || !backend.IsLoggedIn())
        return false;
    _user = backend.LoggedInUser()->GetAsSafeUser();
    return _user != nullptr;
}

void StatisticsPanelBehaviour::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

void StatisticsPanelBehaviour::OnHideAnimationFinished()
{
    // Clearing the record here, after the animation, keeps the content intact while the popup is
    // still visible. It also makes pending guild and invitation answers fail their comparison, and
    // the lowered flag stops the work in Update.
    _user.reset();
    _usersGuild.reset();
    _refresh = false;
    PopableObject::OnHideAnimationFinished();
}

void StatisticsPanelBehaviour::OnClickChangeNick()
{
    ShowOrArrivesLater(PopAbleType::ChangeNickname);
}

void StatisticsPanelBehaviour::OnClickChangeAvatar()
{
    ShowOrArrivesLater(PopAbleType::Avatars);
}

void StatisticsPanelBehaviour::OnClickInviteToGuild()
{
    if (!_user) {
        Log(Platform::LogLevel::Error, "Cant send invitation because user is null");
        return;
    }
    Platform::Ref<StatisticsPanelBehaviour> self = this;
    const std::shared_ptr<QuorlinLogic::SafeUser> invited = _user;
    GameManager::Backend().Guilds().InviteUserToGuild(invited->UserId(), [self, invited](bool ok) {
        if (!ok)
            return;
        // The overlay is updated only if the panel still shows the same user. The guild's
        // invitation list below is updated either way, because it does not depend on the popup
        // being open.
        if (StatisticsPanelBehaviour* panel = self.Get(); panel && panel->_user == invited)
            Kit::ShowObject(panel->_invitedToGuildOverlay, true);
        if (const std::shared_ptr<QuorlinLogic::Guild>& guild = GameManager::Backend().Guilds().MyGuild())
            guild->UpdateGuildInvitationsWithNewUserInvitation(*invited);
        else
            Log(Platform::LogLevel::Error, "List of invitations cannot be updated because players guild is null");
    });
}

void StatisticsPanelBehaviour::OnClickInviteToFreinds()
{
    // Passes no callback, so nothing is redrawn here; the overlay is worked out again at the next
    // SetupButtons, for instance when the user refresh event fires.
    if (_user)
        GameManager::Backend().Friends().InviteFriend(_user->UserId(), nullptr);
}

// Another user's profile leads to a read-only choice of popup with that record as parameter, while
// the own profile needs a login before the enhance panel. A failed login, or a panel destroyed
// while it was running, ends without opening anything.
void StatisticsPanelBehaviour::OnClickShowSoulOfTheGod()
{
    if (IsAnotherUser()) {
        ShowOrArrivesLater(PopAbleType::SoulOfTheGodStatistics, _user);
        return;
    }
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        AttemptToEnterEnhancePanel();
        return;
    }
    Platform::Ref<StatisticsPanelBehaviour> self = this;
    backend.LogIn([self](bool ok) {
        if (StatisticsPanelBehaviour* panel = self.Get(); panel && ok)
            panel->AttemptToEnterEnhancePanel();
    });
}

void StatisticsPanelBehaviour::AttemptToEnterEnhancePanel()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.SoulOfTheGod().IsSoulOfTheGodUnlocked()) {
        ShowOrArrivesLater(PopAbleType::SoulOfTheGodEnhancePanel);
        return;
    }
    // The required level for the alert comes from the received configuration; if there is none,
    // the default in a freshly constructed NetworkConfig is used, so the message always carries a
    // number.
    const std::shared_ptr<QuorlinLogic::NetworkConfig> config = backend.NetworkConfiguration();
    QuorlinLogic::AlertManager::Show("ALERT_REQURED_LVL_TO_ENTER_SOUL_ENHANCE",
        {std::to_string(
            config ? config->SoulOfTheGodRequiredLevel : QuorlinLogic::NetworkConfig{}.SoulOfTheGodRequiredLevel)});
}

void StatisticsPanelBehaviour::OnClickShowUsersGuild()
{
    // The guild is set only by the answer to SetupGoToGuildButton's request, so a click without a
    // loaded guild does nothing.
    if (_usersGuild)
        ShowOrArrivesLater(PopAbleType::GuildPopup, _usersGuild->GuildId());
}

// --- The builder ------------------------------------------------------------------------------

namespace {

constexpr float WINDOW_WIDTH = 1000.0f;
constexpr float WINDOW_HEIGHT = 1768.0f;
constexpr float HEADER_HEIGHT = 352.0f;
constexpr float ROW_HEIGHT = 48.0f;
constexpr int STAT_ROWS = 16;

// Connects a button to a panel method given as a member pointer. The listener holds a Ref and
// checks it on each click, so a button that outlives the panel calls nothing.
template <class Action> void Bind(Platform::Button* button, Platform::Ref<StatisticsPanelBehaviour> self, Action action)
{
    button->AddListener([self, action] {
        if (StatisticsPanelBehaviour* panel = self.Get())
            (panel->*action)();
    });
}

// A mark over a button: the button's own rectangle, a raised fill with a muted caption.
Platform::SceneObject* Mark(const char* name, Platform::SceneObject& button, const std::string& key)
{
    Platform::SceneObject* mark = Kit::Stretched(name, button);
    Kit::Picture(*mark, Theme::ButtonSprite, Theme::Disabled, true);
    Kit::LabelStyle style = Kit::Small;
    style.Color = Theme::DisabledText;
    style.Wrap = false;
    Kit::KeyLabel(*Kit::Stretched("Label", *mark, Theme::Step * 2.0f), key, style);
    // Starts hidden; SetupButtons turns it on when its condition holds. As a child of the button,
    // it also disappears whenever the button itself is hidden.
    mark->SetActive(false);
    return mark;
}

// A secondary button whose label the profile writes itself ("Name/Label").
Platform::Button* ValueButton(const char* name, Platform::SceneObject& parent, Platform::Vector2 offset,
    Platform::Vector2 size, Platform::Ref<Platform::Text>& label)
{
    // Built with a key the label then drops: the profile writes the text itself.
    Platform::Button* button = Kit::TextButton(name, parent, offset, size, Kit::ButtonKind::Secondary, "PROFILE_GUILD");
    // The child and its Text are used without a check, so this depends on TextButton creating an
    // object named exactly "Label" with a Text on it. Only the translator may be absent.
    Platform::Transform* child = button->GetSceneObject()->GetTransform().Find("Label");
    Platform::SceneObject* object = child->GetSceneObject();
    if (auto* translator = object->GetComponent<Harrowby::TranslatorBehaviour>())
        translator->Destroy();
    Platform::Text* text = object->GetComponent<Platform::Text>();
    text->SetFontSize(Theme::SmallSize);
    label = text;
    return button;
}

// Creates one cell of a statistics row. x is measured from the row's left edge, and the cell is
// centred vertically at the full row height.
Platform::Text* Column(
    Platform::SceneObject& row, const char* name, float x, float width, Platform::TextAnchor alignment, bool bold)
{
    Platform::SceneObject* cell = Kit::Anchored(name, row, {0.0f, 0.5f}, {x, 0.0f}, {width, ROW_HEIGHT});
    Kit::LabelStyle style = Kit::Caption;
    style.Color = Theme::Text;
    style.Alignment = alignment;
    style.Bold = bold;
    return Kit::Label(*cell, style);
}

} // namespace

PopableObject* MakeStatisticsPanel(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {WINDOW_WIDTH, WINDOW_HEIGHT};
    options.TitleKey = "PROFILE";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("Statistics", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<StatisticsPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    // SetupStats turns these two colours into hex for the difference texts, so they have to be set
    // before the first Setup.
    panel->_biggerStatColor = Theme::Positive;
    panel->_smallerStatColor = Theme::Negative;
    Platform::Ref<StatisticsPanelBehaviour> self = panel;
    frame.Close->AddListener([self] {
        if (StatisticsPanelBehaviour* p = self.Get())
            p->OnClickExitButton();
    });
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    const float width = WINDOW_WIDTH - 2.0f * Theme::PanelPadding;

    // The header: the avatar on the left, the player's lines and two buttons on the right.
    Platform::SceneObject* header = Kit::TopBand("Header", *content, HEADER_HEIGHT, 0.0f, 0.0f);
    AvatarViewOptions avatarOptions;
    avatarOptions.Size = 240.0f;
    // The local player's blessing glow, behind the avatar's picture.
    Platform::SceneObject* glow
        = Kit::Anchored("Glow", *header, {0.0f, 1.0f}, {0.0f, 0.0f}, {avatarOptions.Size, avatarOptions.Size});
    MakeBlessGlow(*glow);
    panel->_localBlessings.push_back(glow);
    // This offset is measured from the header's centre, unlike the Anchored items, which count
    // from its left edge. Minus half the width plus half the avatar's size, 120, puts the avatar
    // flush with the left edge.
    AvatarBehaviour* avatar
        = MakeAvatarView("Avatar", *header, {-width * 0.5f + avatarOptions.Size * 0.5f, 0.0f}, avatarOptions);
    panel->_avatarBehaviour = avatar;
    const float infoX = avatarOptions.Size + Theme::PanelPadding;
    const float infoWidth = width - infoX;
    Platform::SceneObject* name = Kit::Anchored("Name", *header, {0.0f, 1.0f}, {infoX, 0.0f}, {infoWidth, 72.0f});
    Kit::LabelStyle nameStyle = Kit::Heading;
    nameStyle.Alignment = Platform::TextAnchor::MiddleLeft;
    panel->_currentName = Kit::Label(*name, nameStyle);
    Platform::SceneObject* id = Kit::Anchored("Id", *header, {0.0f, 1.0f}, {infoX, -72.0f}, {infoWidth, 40.0f});
    Kit::LabelStyle idStyle = Kit::Caption;
    idStyle.Alignment = Platform::TextAnchor::MiddleLeft;
    panel->_userId = Kit::Label(*id, idStyle);
    Platform::SceneObject* vip = Kit::Anchored("Vip", *header, {0.0f, 1.0f}, {infoX, -120.0f}, {infoWidth, 56.0f});
    Kit::LabelStyle vipStyle = Kit::Small;
    vipStyle.Color = Theme::Jules;
    vipStyle.Alignment = Platform::TextAnchor::MiddleLeft;
    vipStyle.Wrap = false;
    panel->_vipTimeLeft = Kit::Label(*Kit::Stretched("Timer", *vip), vipStyle);
    vip->SetActive(false);
    panel->_vipGo = vip;
    Platform::SceneObject* blessings
        = Kit::Anchored("Blessings", *header, {0.0f, 1.0f}, {infoX, -176.0f}, {infoWidth, 48.0f});
    MakeBlessModifier(*blessings);
    panel->_localBlessings.push_back(blessings);
    const float buttonWidth = (infoWidth - Theme::RowGap) * 0.5f;
    // Half the header height down and half a button up again: -176 plus half of ButtonHeight,
    // which rests the buttons on the header's lower edge. soulX converts a left-edge position to a
    // centre-based one in the same way.
    const float buttonsY = -HEADER_HEIGHT * 0.5f + Theme::ButtonHeight * 0.5f;
    const float soulX = infoX + buttonWidth * 0.5f - width * 0.5f;
    Platform::Button* soul
        = ValueButton("Soul", *header, {soulX, buttonsY}, {buttonWidth, Theme::ButtonHeight}, panel->_soulLevel);
    Bind(soul, self, &StatisticsPanelBehaviour::OnClickShowSoulOfTheGod);
    Platform::Button* guild = ValueButton("Guild", *header, {soulX + buttonWidth + Theme::RowGap, buttonsY},
        {buttonWidth, Theme::ButtonHeight}, panel->_guildName);
    panel->_guildHolder = guild->GetSceneObject();
    Bind(guild, self, &StatisticsPanelBehaviour::OnClickShowUsersGuild);
    guild->GetSceneObject()->SetActive(false);

    // The social buttons: the basic holder (nickname, avatar, guild invitation) and the friend one.
    Platform::SceneObject* buttons
        = Kit::TopBand("Buttons", *content, Theme::ButtonHeight, 0.0f, HEADER_HEIGHT + Theme::RowGap);
    Platform::SceneObject* basic = Kit::Stretched("Basic", *buttons);
    const float third = (width - 2.0f * Theme::RowGap) / 3.0f;
    // Centre of a column, counted from the middle of the band. With example figures of width 900
    // and gap 15, each third is 290 and the centres fall at -305, 0 and 305.
    const auto at = [&](int column) {
        return Platform::Vector2{-width * 0.5f + third * (column + 0.5f) + Theme::RowGap * column, 0.0f};
    };
    Platform::Button* nick = Kit::TextButton(
        "ChangeNick", *basic, at(0), {third, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "CHANGE_NICKNAME");
    panel->_changeNickButton = nick->GetSceneObject();
    Bind(nick, self, &StatisticsPanelBehaviour::OnClickChangeNick);
    Platform::Button* changeAvatar = Kit::TextButton(
        "ChangeAvatar", *basic, at(1), {third, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "CHANGE_AVATAR");
    panel->_changeAvatarButton = changeAvatar->GetSceneObject();
    Bind(changeAvatar, self, &StatisticsPanelBehaviour::OnClickChangeAvatar);
    // Shares column 0 with the nickname button. They never appear together, because SetupButtons
    // shows that one only on the own profile and this one only on another user's.
    Platform::Button* invite = Kit::TextButton(
        "InviteToGuild", *basic, at(0), {third, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "INVITE_TO_GUILD");
    panel->_inviteToGuildButton = invite->GetSceneObject();
    Bind(invite, self, &StatisticsPanelBehaviour::OnClickInviteToGuild);
    panel->_inGuildOverlay = Mark("InGuild", *invite->GetSceneObject(), "PROFILE_IN_A_GUILD");
    panel->_invitedToGuildOverlay = Mark("InvitedToGuild", *invite->GetSceneObject(), "PROFILE_INVITED_TO_GUILD");
    Platform::SceneObject* friendsHolder = Kit::Stretched("Friends", *buttons);
    Platform::Button* inviteFriend = Kit::TextButton("InviteToFriends", *friendsHolder, at(2),
        {third, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "INVITE_AS_FRIEND");
    panel->_inviteToFriendsButton = inviteFriend->GetSceneObject();
    Bind(inviteFriend, self, &StatisticsPanelBehaviour::OnClickInviteToFreinds);
    panel->_invitedForAFriendOverlay
        = Mark("InvitedForAFriend", *inviteFriend->GetSceneObject(), "PROFILE_INVITED_AS_FRIEND");
    panel->_basicButtonsHandler = basic;
    panel->_friendsButtonHandler = friendsHolder;

    // The statistics: a caption row, then one row per statistic.
    const float statsTop = HEADER_HEIGHT + Theme::RowGap + Theme::ButtonHeight + Theme::RowGap;
    const float nameWidth = width * 0.4f;
    // The four steps are the margin before the name, the gap after it and the two gaps between the
    // value columns. For example, width 900 and step 15 give a name of 360 and values of 160,
    // starting at 390, 565 and 740 and ending exactly at 900.
    const float valueWidth = (width - nameWidth - 4.0f * Theme::Step) / 3.0f;
    const auto columns = [&](Platform::SceneObject& row, bool caption) {
        std::vector<Platform::Text*> texts;
        texts.push_back(Column(row, "Name", Theme::Step, nameWidth, Platform::TextAnchor::MiddleLeft, false));
        float x = Theme::Step * 2.0f + nameWidth;
        for (const char* part : {"New", "Old", "Difference"}) {
            texts.push_back(Column(row, part, x, valueWidth, Platform::TextAnchor::MiddleRight, !caption));
            x += valueWidth + Theme::Step;
        }
        return texts;
    };
    Platform::SceneObject* captions = Kit::TopBand("Captions", *content, ROW_HEIGHT, 0.0f, statsTop);
    // Paired by index with the texts returned from columns, so the order has to stay name, new,
    // old, difference, and the count has to match.
    const char* captionKeys[] = {"PROFILE_STATISTIC", "PROFILE_TODAY", "PROFILE_YESTERDAY", "PROFILE_CHANGE"};
    std::vector<Platform::Text*> captionTexts = columns(*captions, true);
    for (std::size_t i = 0; i < captionTexts.size(); ++i) {
        captionTexts[i]->SetColor(Theme::TextMuted);
        Kit::KeyLabel(*captionTexts[i]->GetSceneObject(), captionKeys[i], Kit::Caption);
    }
    Platform::SceneObject* stats
        = Kit::TopBand("Stats", *content, ROW_HEIGHT * STAT_ROWS, 0.0f, statsTop + ROW_HEIGHT + Theme::Step);
    for (int i = 0; i < STAT_ROWS; ++i) {
        const std::string rowName = "Row[" + std::to_string(i) + "]";
        Platform::SceneObject* row = Kit::TopBand(rowName.c_str(), *stats, ROW_HEIGHT, 0.0f, ROW_HEIGHT * i);
        auto* slot = row->AddComponent<SingleStatBehaviour>();
        slot->_background = Kit::Fill(*row, Theme::PanelRaised, false);
        slot->_darkColorBg = Theme::PanelRaised;
        slot->_brightColorBg = Theme::Panel;
        std::vector<Platform::Text*> texts = columns(*row, false);
        // The indices follow the order in which columns pushes its cells; changing that order
        // there would silently swap the values shown here.
        slot->_statNameLabel = texts[0];
        slot->_newStatLabel = texts[1];
        slot->_oldStatLabel = texts[2];
        slot->_differenceLabel = texts[3];
        row->SetActive(false);
        // Appended from top to bottom, so slot index i is the i-th visible row, which the filling
        // and the alternating backgrounds in SetupStats depend on.
        panel->_statSlots.push_back(slot);
    }

    // Occupies the same area as the first two rows. That causes no overlap, since SetupStats shows
    // it only when no slot was filled.
    Platform::SceneObject* none = Kit::TopBand("Empty", *stats, ROW_HEIGHT * 2.0f, 0.0f, 0.0f);
    Kit::KeyLabel(*none, "PROFILE_NO_STATISTICS", Kit::Small);
    none->SetActive(false);
    panel->_noStatistics = none;

    // The tips along the bottom.
    Platform::SceneObject* tips = Kit::BottomBand("Tips", *content, 96.0f, 0.0f, 0.0f);
    Kit::Card(*tips);
    Platform::SceneObject* tipText = Kit::Stretched("Text", *tips, Theme::Step * 2.0f);
    auto* group = tipText->AddComponent<Platform::CanvasGroup>();
    Kit::LabelStyle tipStyle = Kit::Small;
    Platform::Text* tipLabel = Kit::Label(*tipText, tipStyle);
    const bool wasActive = tips->ActiveSelf();
    // The object is inactive while the component is added, so that Awake runs only after the label
    // and the group are assigned; otherwise it would find both references empty and leave the text
    // visible. The earlier active state is restored at the end.
    tips->SetActive(false);
    auto* tipsBehaviour = tips->AddComponent<TipsBehaviour>();
    tipsBehaviour->_tipTxt = tipLabel;
    tipsBehaviour->_txtCnvGroup = group;
    tipsBehaviour->_tipsTags = {"TIP_TAP_THE_WORLD", "TIP_BIG_BANG", "TIP_BLESS_FRIENDS", "TIP_VIP_FRAMES",
        "TIP_DAILY_TASKS", "TIP_GUILD_PARTY"};
    tipsBehaviour->_timeForSingleTip = 4.0f;
    tips->SetActive(wasActive);
    return panel;
}

} // namespace Velmora
