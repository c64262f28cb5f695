/*
 * Shows a player's avatar: picture, frame, level and up to two progress bars. AvatarBehaviour
 * works from a snapshot of a user, a score or bare ids; without one its parts read the local
 * player, the settings and the logged-in user at the moment they are drawn. The Setup overloads
 * meet in SetupWith, which stores the snapshot before redrawing the parts, while game events
 * redraw the whole view or single parts. PlayerAvatarBehaviour handles the picture and opens the
 * statistics on a tap. MakeAvatarView builds the objects; a bar left out by the options leaves
 * null refs, which the drawing steps skip.
 */
#include "client/ui/social/AvatarView.hpp"

#include <algorithm>
#include <cmath>

#include "client/services/Analizer.hpp"
#include "client/services/AudioManagerBehaviour.hpp"
#include "client/services/RemoteConfig.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "engine/core/IConfigManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/ExtraLevelInformation.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayersMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/UserScore.hpp"
#include "logic/social/Users.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

std::string SafeNickname(const std::string& nickname)
{
    // Labels read rich text, so a nickname that contains tags must be shown letter for letter
    // instead of changing the style of the text around it.
    return Platform::EscapeRichText(nickname);
}

// --- The picture ----------------------------------------------------------------------------

ItemIcon* PlayerAvatarBehaviour::EnsureIcon()
{
    // One icon is made on first use and reused by later set-ups. Callers have to expect null:
    // without a parent there is nowhere to put it.
    if (ItemIcon* icon = _icon.Get())
        return icon;
    Platform::RectTransform* parent = _avatarIconParent.Get();
    if (!parent)
        return nullptr;
    ItemIcon* icon = CreateItemIcon(*parent, true);
    if (!icon)
        return nullptr;
    // Square over the whole picture, whatever size its row gives it; "Picture/Well/Icon".
    icon->GetSceneObject()->SetName("Icon");
    if (auto* rect = icon->GetSceneObject()->GetComponent<Platform::RectTransform>()) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetOffsetMin({0.0f, 0.0f});
        rect->SetOffsetMax({0.0f, 0.0f});
    }
    _icon = icon;
    return icon;
}

void PlayerAvatarBehaviour::SetupAvatar(int avatarId)
{
    // Clears what a tap would open. The other two overloads call this one first and fill in their
    // own field afterwards; the other way round it would be wiped here.
    _user.reset();
    _userId.reset();
    std::shared_ptr<QuorlinLogic::Item> item = GameManager::Items().GetItem(avatarId);
    if (!item)
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Can't find avatar item template");
    if (ItemIcon* icon = EnsureIcon()) {
        icon->SetItem(item, {}, false, true);
        Platform::Ref<PlayerAvatarBehaviour> self = this;
        // Each set-up writes the tap action anew, so one given through SetOnClick lasts until the
        // next SetupAvatar. The Ref lets the action do nothing once this component is gone.
        icon->OnClick = [self] {
            if (PlayerAvatarBehaviour* avatar = self.Get())
                avatar->ShowStatisticOfPlayer();
        };
    }
}

void PlayerAvatarBehaviour::SetupAvatar(std::shared_ptr<QuorlinLogic::SafeUser> user)
{
    SetupAvatar(user ? user->Avatar() : 0);
    _user = std::move(user);
}

void PlayerAvatarBehaviour::SetupAvatar(int avatarId, const std::string& userId)
{
    SetupAvatar(avatarId);
    _userId = userId;
}

const std::function<void()>& PlayerAvatarBehaviour::OnClick() const
{
    // The result is a reference, so the case without an icon needs a member to refer to.
    return _icon.Get() ? _icon.Get()->OnClick : _noAction;
}

void PlayerAvatarBehaviour::SetOnClick(std::function<void()> action)
{
    if (ItemIcon* icon = EnsureIcon())
        icon->OnClick = std::move(action);
}

void PlayerAvatarBehaviour::ShowStatisticOfPlayer()
{
    if (!_isClickable)
        return;
    AudioManagerBehaviour::PlayButtonClick();
    const auto open = [](const std::shared_ptr<QuorlinLogic::SafeUser>& user) {
        if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Show(PopAbleType::Statistics, user, 0);
    };
    // A record set directly has no separate id and opens at once. With an id, the record counts
    // only if it belongs to that same player.
    if (_user && (!_userId || _user->UserId() == *_userId)) {
        open(_user);
        return;
    }
    // The local player's own picture (no id) does nothing.
    if (!_userId || _userId->empty())
        return;
    Platform::Ref<PlayerAvatarBehaviour> self = this;
    GameManager::Backend().Users().GetProfile(
        *_userId,
        [self, open](std::shared_ptr<QuorlinLogic::SafeUser> user) {
            if (!user)
                return;
            // Kept for the next tap, which then passes the id comparison above without a request.
            // The popup opens even if the picture is gone meanwhile.
            if (PlayerAvatarBehaviour* avatar = self.Get())
                avatar->_user = user;
            open(user);
        },
        true);
}

// --- The snapshot ---------------------------------------------------------------------------

std::optional<AvatarBehaviour::AvatarSetupConfig> AvatarBehaviour::AvatarSetupConfig::From(
    const QuorlinLogic::SafeUser* user)
{
    // No user gives no snapshot, and a view without a snapshot shows the local player.
    if (!user)
        return std::nullopt;
    AvatarSetupConfig config;
    config.UserId = user->UserId();
    config.AvatarId = user->Avatar();
    config.FrameId = user->GetFrame();
    config.CurrentLevel = user->GetCurrentLevel();
    config.Experience = user->Experience();
    config.ExtraExperience = user->ExtraExperience();
    config.IsMaxLevelReached = QuorlinLogic::PlayersMath::IsMaxLevelReached(user->Experience());
    return config;
}

std::optional<AvatarBehaviour::AvatarSetupConfig> AvatarBehaviour::AvatarSetupConfig::From(
    const QuorlinLogic::UserScore* score)
{
    if (!score)
        return std::nullopt;
    AvatarSetupConfig config;
    config.UserId = score->UserId();
    config.AvatarId = score->Avatar();
    config.FrameId = score->GetFrame();
    config.CurrentLevel = score->GetCurrentLevel();
    config.Experience = score->Experience();
    config.ExtraExperience = score->ExtraExperience();
    config.IsMaxLevelReached = QuorlinLogic::PlayersMath::IsMaxLevelReached(score->Experience());
    return config;
}

AvatarBehaviour::AvatarSetupConfig AvatarBehaviour::AvatarSetupConfig::From(int avatarId, int frameId)
{
    AvatarSetupConfig config;
    // Level, experience and user id keep the defaults of the struct here, so the view shows those
    // and not the local player's values.
    config.AvatarId = avatarId;
    config.FrameId = frameId;
    return config;
}

// --- The view -------------------------------------------------------------------------------

void AvatarBehaviour::Setup()
{
    SetupWith(std::nullopt, nullptr);
}

void AvatarBehaviour::Setup(std::shared_ptr<QuorlinLogic::SafeUser> user)
{
    // Taken in a statement of its own: the order in which a call's arguments are evaluated is not
    // fixed, so user could already be moved from when user.get() runs.
    std::optional<AvatarSetupConfig> snapshot = AvatarSetupConfig::From(user.get());
    SetupWith(std::move(snapshot), std::move(user));
}

void AvatarBehaviour::Setup(const QuorlinLogic::UserScore* userScore)
{
    SetupWith(AvatarSetupConfig::From(userScore), nullptr);
}

void AvatarBehaviour::Setup(int avatarId, int frameId)
{
    SetupWith(AvatarSetupConfig::From(avatarId, frameId), nullptr);
}

void AvatarBehaviour::SetupWith(std::optional<AvatarSetupConfig> snapshot, std::shared_ptr<QuorlinLogic::SafeUser> user)
{
    // Both members have to be in place first, because the steps below take no arguments and read
    // them to choose between the snapshot and the local player.
    _avatarSetupConfig = std::move(snapshot);
    _user = std::move(user);
    SetupAvatar();
    UpdateAllFrameComponents();
    SetupExperience();
    SetupLevel();
    SetupExtraExperienceElements();
}

const std::function<void()>& AvatarBehaviour::OnClick() const
{
    static const std::function<void()> none;
    return _avatar.Get() ? _avatar.Get()->OnClick() : none;
}

void AvatarBehaviour::SetOnClick(std::function<void()> action)
{
    if (PlayerAvatarBehaviour* avatar = _avatar.Get())
        avatar->SetOnClick(std::move(action));
}

void AvatarBehaviour::SetupAvatar()
{
    PlayerAvatarBehaviour* avatar = _avatar.Get();
    if (!avatar)
        return;
    if (!_avatarSetupConfig) {
        avatar->SetupAvatar(GameManager::Settings().CurrentAvatarId());
        return;
    }
    // A profile's record is kept so that a tap opens it without asking the server again.
    if (_user && _user->UserId() == _avatarSetupConfig->UserId && _user->Avatar() == _avatarSetupConfig->AvatarId)
        avatar->SetupAvatar(_user);
    else
        avatar->SetupAvatar(_avatarSetupConfig->AvatarId, _avatarSetupConfig->UserId);
}

void AvatarBehaviour::UpdateAllFrameComponents()
{
    const int id = _avatarSetupConfig ? _avatarSetupConfig->FrameId : GameManager::Settings().CurrentFrameId();
    FramesManager* frames = GameMaster::FrameManager();
    _frameConfig = frames ? frames->GetFrameConfig(id) : std::nullopt;
    // A frame without a configuration leaves the sprites and the bar colour as they were.
    if (!_frameConfig) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Frame Config Is Null");
        return;
    }
    if (Platform::Image* image = _frameImage.Get())
        image->SetSprite(_frameConfig->Frame);
    if (Platform::Image* image = _barColor.Get())
        image->SetColor(_frameConfig->GetDetailsColor());
    if (Platform::Image* image = _lvlPlacement.Get())
        image->SetSprite(_frameConfig->Lvl);
}

std::string AvatarBehaviour::FormatAmount(double amount)
{
    // NaN fails this comparison and becomes 0 below, while positive infinity goes to
    // FormatCurrency. The check below has to come before the cast, since converting a negative
    // value or NaN to an unsigned integer is undefined. Within the limit the fraction is cut, not
    // rounded: 12.9 gives 12, and -3 gives 0.
    if (amount > PLAIN_NUMBER_LIMIT)
        return QuorlinLogic::StringFormat::FormatCurrency(amount);
    if (!std::isfinite(amount) || amount < 0)
        amount = 0;
    return std::to_string(static_cast<std::uint64_t>(std::trunc(amount)));
}

static std::string ExpText(double onLevel, double needed)
{
    std::string text = AvatarBehaviour::EXP_FORMAT;
    // EXP_FORMAT must contain both placeholders, or find returns npos and replace throws. For 50
    // of 200, {0} becomes 50 and {1} becomes 200.
    text.replace(text.find("{0}"), 3, AvatarBehaviour::FormatAmount(onLevel));
    text.replace(text.find("{1}"), 3, AvatarBehaviour::FormatAmount(needed));
    return text;
}

void AvatarBehaviour::SetupExperience()
{
    Platform::Image* bar = _expValueProgressBar.Get();
    Platform::Text* label = _expValueLabel.Get();
    if (!bar || !label)
        return;
    QuorlinLogic::Player* player = GameManager::Player();
    const bool top
        = _avatarSetupConfig ? _avatarSetupConfig->IsMaxLevelReached : (player && player->IsMaxLevelReached());
    // At the top level there is no next level to measure against, so the bar is full and the
    // numbers are not asked for.
    if (top) {
        label->SetText(Kit::Tr("I_AVATAR_MAX_LEVEL_REACHED"));
        bar->SetFillAmount(1.0f);
        return;
    }
    // These zeros stand when there is neither a snapshot nor a player: the label shows 0 for both
    // amounts and the bar is empty.
    double onLevel = 0;
    double needed = 0;
    float progress = 0;
    if (_avatarSetupConfig) {
        const double experience = _avatarSetupConfig->Experience;
        onLevel = QuorlinLogic::PlayersMath::GetExpOnCurrentLevel(experience);
        needed = static_cast<double>(QuorlinLogic::PlayersMath::GetExpNeededForNextLevel(experience));
        progress = QuorlinLogic::PlayersMath::GetCurrentProgress(experience);
    } else if (player) {
        onLevel = player->GetExpOnCurrentLevel();
        needed = static_cast<double>(player->GetExpNeededForNextLevel());
        progress = player->GetCurrentProgress();
    }
    label->SetText(ExpText(onLevel, needed));
    // A progress computed as 0 divided by 0 is NaN, which must not reach the fill amount.
    bar->SetFillAmount(std::isnan(progress) ? 0.0f : progress);
}

int AvatarBehaviour::ShownLevel() const
{
    if (_avatarSetupConfig)
        return _avatarSetupConfig->CurrentLevel;
    QuorlinLogic::Player* player = GameManager::Player();
    return player ? player->GetCurrentLevel() : 0;
}

void AvatarBehaviour::SetupLevel()
{
    Platform::Text* label = _levelValueLabel.Get();
    if (!label)
        return;
    const int level = ShownLevel();
    label->SetText(std::to_string(level));
    // Reports the local player's level alone; a snapshot may belong to someone else. Level 7 sends
    // Level_7, again at each full set-up.
    if (!_avatarSetupConfig)
        if (Velmora::Analizer* analytics = GameMaster::Analizer())
            analytics->SendEvent("Level_" + std::to_string(level), true);
}

void AvatarBehaviour::SetupExtraExperienceElements()
{
    Platform::Image* bar = _extraExpValueProgressBar.Get();
    if (!bar)
        return;
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    const std::int64_t minimum
        = remote ? remote->GetLongValue(EXTRA_LEVEL_MIN_KEY) : RemoteConfig::BuiltInLong(EXTRA_LEVEL_MIN_KEY);
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // A snapshot needs no login, but the local player does, since the numbers then come from the
    // logged-in user. With a minimum of 50, level 49 hides the bar and level 50 shows it.
    const bool shown = (backend.IsLoggedIn() || _avatarSetupConfig) && ShownLevel() >= minimum;
    std::optional<QuorlinLogic::ExtraLevelInformation> information;
    if (shown) {
        if (_avatarSetupConfig)
            information.emplace(_avatarSetupConfig->ExtraExperience);
        else if (const std::shared_ptr<QuorlinLogic::User>& user = backend.LoggedInUser())
            information = user->GetExtraLevelInformation();
    }
    // The container is switched where there is one, so that track and labels vanish with the fill.
    Platform::SceneObject* object = _extraExpBar.Get() ? _extraExpBar.Get() : bar->GetSceneObject();
    if (!information) {
        object->SetActive(false);
        return;
    }
    object->SetActive(true);
    Kit::SetText(_extraExpValueLabel, ExpText(information->ExpOnCurrentLevel, information->ExpNeededForNextLevel));
    bar->SetFillAmount(std::isnan(information->Progress) ? 0.0f : information->Progress);
    Kit::SetText(_extraLevelValueLabel, std::to_string(information->Level));
}

void AvatarBehaviour::OnEnable()
{
    // A view of someone else takes no part in the events and keeps its snapshot over disabling and
    // enabling.
    if (_isUsedAsOtherPlayerAvatar)
        return;
    // The local player's view drops a snapshot left from before and returns to live data on each
    // enable.
    _avatarSetupConfig.reset();
    _user.reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // Adding without this would leave handlers doubled if the object is enabled twice without a
    // disable between.
    _subscriptions.Reset();
    _subscriptions.Add(events.OnBigBangDone, [this] { Setup(); });
    _subscriptions.Add(events.OnReload, [this] { Setup(); });
    _subscriptions.Add(events.OnUserRefreshed, [this] { SetupExtraExperienceElements(); });
    _subscriptions.Add(events.OnAvatarChanged, [this] { SetupAvatar(); });
    _subscriptions.Add(events.OnFrameChanged, [this] { UpdateAllFrameComponents(); });
    // A view that requires set-up waits for a caller, or for one of the two full set-up events
    // above.
    if (!_isRequireSetup)
        Setup();
}

void AvatarBehaviour::OnDisable()
{
    if (_isUsedAsOtherPlayerAvatar)
        return;
    _subscriptions.Reset();
}

// --- The builder ----------------------------------------------------------------------------

namespace {

constexpr float BAR_HEIGHT = 48.0f;
constexpr float BAR_GAP = Theme::Step;

// Each bar counts with the gap above it, so both together take 96 plus two gaps. The steps of y in
// MakeAvatarView follow the same sum and have to change with it.
float BarsHeight(const AvatarViewOptions& options)
{
    return (options.ExperienceBar ? BAR_HEIGHT + BAR_GAP : 0.0f)
        + (options.ExtraLevelBar ? BAR_HEIGHT + BAR_GAP : 0.0f);
}

Platform::Image* FilledBar(Platform::SceneObject& bar, Platform::Color fill)
{
    Kit::Picture(bar, Theme::PanelSprite, Theme::Track);
    Platform::SceneObject* inner = Kit::Stretched("Fill", bar, Theme::Step * 0.5f);
    Platform::Image* image = Kit::Picture(*inner, Theme::PanelSprite, fill);
    image->SetImageType(Platform::Image::Type::Filled);
    image->SetFillMethod(Platform::FillMethod::Horizontal);
    image->SetFillOrigin(0);
    image->SetFillAmount(0.0f);
    return image;
}

Platform::Text* BarValue(Platform::SceneObject& bar, Platform::TextAnchor alignment)
{
    Kit::LabelStyle style = Kit::Caption;
    style.Color = Theme::Text;
    style.Bold = true;
    style.Alignment = alignment;
    return Kit::Label(*Kit::Stretched("Value", bar, Theme::Step), style);
}

} // namespace

Platform::Vector2 AvatarViewSize(const AvatarViewOptions& options)
{
    return {options.Size, options.Size + BarsHeight(options)};
}

AvatarBehaviour* MakeAvatarView(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, const AvatarViewOptions& options)
{
    const Platform::Vector2 size = AvatarViewSize(options);
    Platform::SceneObject* root = Kit::Centred(name, parent, offset, size);
    // The behaviours' settings go in before the object wakes, so its first enable sees them.
    const bool wasActive = root->ActiveSelf();
    root->SetActive(false);
    auto* view = root->AddComponent<AvatarBehaviour>();
    view->_isUsedAsOtherPlayerAvatar = options.OtherPlayer;
    view->_isRequireSetup = options.RequireSetup;

    const float side = options.Size;
    Platform::SceneObject* picture = Kit::Anchored("Picture", *root, {0.5f, 1.0f}, {0.0f, 0.0f}, {side, side});
    // The item icon of the avatar goes a little inside the frame's ring.
    Platform::SceneObject* well = Kit::Stretched("Well", *picture, side * 0.09f);
    auto* avatar = picture->AddComponent<PlayerAvatarBehaviour>();
    avatar->_avatarIconParent = well->GetComponent<Platform::RectTransform>();
    view->_avatar = avatar;

    Platform::SceneObject* frame = Kit::Anchored("Frame", *root, {0.5f, 1.0f}, {0.0f, 0.0f}, {side, side});
    view->_frameImage = Kit::Picture(*frame, "avatar_frame_0");

    // The level badge sits in the picture's lower left corner, over the ring.
    const float badge = std::max(side * 0.36f, 64.0f);
    // The badge is 36 % of the side but at least 64: a side of 200 gives 72, and the offset of
    // -(200 - 72) = -128 lines its lower edge up with the picture's. A side of 100 would give 36
    // and is raised to 64.
    Platform::SceneObject* level = Kit::Anchored("Level", *root, {0.0f, 1.0f}, {0.0f, -(side - badge)}, {badge, badge});
    view->_lvlPlacement = Kit::Picture(*level, "avatar_level_0");
    Kit::LabelStyle levelStyle = Kit::Small;
    levelStyle.Color = Theme::Text;
    levelStyle.Bold = true;
    levelStyle.Wrap = false;
    levelStyle.Size = std::max(Theme::CaptionSize, std::min(Theme::HeadingSize, badge * 0.42f));
    view->_levelValueLabel = Kit::Label(*Kit::Stretched("Value", *level, badge * 0.16f), levelStyle);

    // Offsets count down from the top edge. With a side of 200 the first bar starts at 200 plus a
    // gap, and the second 48 plus a gap lower; without the first, the second takes its place.
    float y = -side - BAR_GAP;
    if (options.ExperienceBar) {
        Platform::SceneObject* exp = Kit::Anchored("Exp", *root, {0.5f, 1.0f}, {0.0f, y}, {side, BAR_HEIGHT});
        Platform::Image* fill = FilledBar(*exp, Theme::Positive);
        view->_expValueProgressBar = fill;
        // The fill serves as the coloured part too: UpdateAllFrameComponents paints it in the
        // frame's details colour, over the one given above.
        view->_barColor = fill;
        view->_expValueLabel = BarValue(*exp, Platform::TextAnchor::MiddleCenter);
        y -= BAR_HEIGHT + BAR_GAP;
    }
    if (options.ExtraLevelBar) {
        Platform::SceneObject* extra = Kit::Anchored("ExtraExp", *root, {0.5f, 1.0f}, {0.0f, y}, {side, BAR_HEIGHT});
        Platform::Image* fill = FilledBar(*extra, Theme::Gems);
        view->_extraExpValueProgressBar = fill;
        Platform::SceneObject* levelBox
            = Kit::Anchored("Level", *extra, {0.0f, 0.5f}, {0.0f, 0.0f}, {BAR_HEIGHT, BAR_HEIGHT});
        Kit::Picture(*levelBox, Theme::PanelSprite, Theme::Gems);
        Kit::LabelStyle extraLevel = Kit::Caption;
        extraLevel.Color = Theme::Text;
        extraLevel.Bold = true;
        view->_extraLevelValueLabel = Kit::Label(*levelBox, extraLevel);
        view->_extraExpValueLabel = BarValue(*extra, Platform::TextAnchor::MiddleCenter);
        view->_extraExpBar = extra;
        extra->SetActive(false);
    }
    // Comes last because enabling may run Setup at once, and parts whose refs are still null would
    // be skipped and stay blank.
    root->SetActive(wasActive);
    return view;
}

} // namespace Velmora
