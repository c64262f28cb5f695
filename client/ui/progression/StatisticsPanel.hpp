#pragma once
// The profile (kind Statistics, 25): one player, the local one or any other, with id, nickname,
// avatar, VIP time left, soul level, guild, sixteen statistics against the day before, the social
// buttons (change nickname and avatar for oneself; invite to the guild, invite as a friend for
// others) and a line of tips. It is opened with a player's public record (a
// std::shared_ptr<SafeUser>), or with nothing for the local player while offline.
//
//   Statistics                      the popup frame, titled "PROFILE", its close button
//     Window/Content/Header/Avatar  the avatar view (see AvatarView.hpp)
//     Window/Content/Header/Name, Id, Glow (the blessing glow), Blessings (their bonus)
//     Window/Content/Header/Vip     the VIP entry ("Vip/Timer")
//     Window/Content/Header/Soul    the soul stone's level; opens the soul screens
//     Window/Content/Header/Guild   the user's guild; opens the guild ("Guild/Label")
//     Window/Content/Buttons/Basic  ChangeNick, ChangeAvatar, InviteToGuild, InGuild, InvitedToGuild
//     Window/Content/Buttons/Friends InviteToFriends, InvitedForAFriend
//     Window/Content/Stats/Row[n]   Name, New, Old, Difference; Stats/Empty while there are none
//     Window/Content/Tips           the tips line
//
// Nicknames and guild names are shown as typed (escaped); the differences' colours are composed here.
#include <climits>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"

namespace Platform {
class Button;
class Image;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Guild;
class SafeUser;
} // namespace QuorlinLogic

namespace Velmora {

class AvatarBehaviour;

// One statistic: its name, today's value, the day before's and the coloured difference.
class SingleStatBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _oldStatLabel;
    Platform::Ref<Platform::Text> _newStatLabel;
    Platform::Ref<Platform::Text> _differenceLabel;
    Platform::Ref<Platform::Text> _statNameLabel;
    Platform::Ref<Platform::Image> _background;
    Platform::Color _darkColorBg;
    Platform::Color _brightColorBg;

    void Set(const std::string& descTag, const std::string& newStat, const std::string& oldStat,
        const std::string& diff, bool dark);
};

// A line that changes to a random tip from its keys every few seconds, fading out and in.
class TipsBehaviour : public Platform::Component {
public:
    static constexpr float FADE_TIME = 0.2f;

    // Template settings.
    Platform::Ref<Platform::Text> _tipTxt;
    Platform::Ref<Platform::CanvasGroup> _txtCnvGroup;
    std::vector<std::string> _tipsTags;
    float _timeForSingleTip = 3.0f;

    // Shared by every tips line; tests seed it.
    static std::mt19937& Rand();

    void ShowNext();
    bool IsFading() const { return _fadeTarget >= 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Fade(float to);

    float _currentTime = std::numeric_limits<float>::max();
    // The running fade: its target (below 0: none), and the tip shown when fading out ends.
    float _fadeTarget = -1.0f;
    float _fadeFrom = 0.0f;
    float _fadeElapsed = 0.0f;
    std::string _nextTip;
};

class StatisticsPanelBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _userId;
    std::vector<Platform::Ref<SingleStatBehaviour>> _statSlots;
    // The line shown while no statistic is (a record without statistics, or no record).
    Platform::Ref<Platform::SceneObject> _noStatistics;
    Platform::Color _biggerStatColor;
    Platform::Color _smallerStatColor;
    Platform::Ref<Platform::Text> _currentName;
    Platform::Ref<Platform::SceneObject> _changeNickButton;
    Platform::Ref<Platform::SceneObject> _changeAvatarButton;
    Platform::Ref<Platform::SceneObject> _inviteToGuildButton;
    Platform::Ref<Platform::SceneObject> _inviteToFriendsButton;
    Platform::Ref<Platform::SceneObject> _inGuildOverlay;
    Platform::Ref<Platform::SceneObject> _invitedToGuildOverlay;
    Platform::Ref<Platform::SceneObject> _invitedForAFriendOverlay;
    Platform::Ref<Platform::SceneObject> _basicButtonsHandler;
    Platform::Ref<Platform::SceneObject> _friendsButtonHandler;
    Platform::Ref<Platform::SceneObject> _guildHolder;
    Platform::Ref<Platform::Text> _guildName;
    Platform::Ref<AvatarBehaviour> _avatarBehaviour;
    Platform::Ref<Platform::SceneObject> _vipGo;
    Platform::Ref<Platform::Text> _vipTimeLeft;
    Platform::Ref<Platform::Text> _soulLevel;
    // The holders of the local player's blessing indicators, hidden on other players' profiles.
    std::vector<Platform::Ref<Platform::SceneObject>> _localBlessings;

    // The parameter: the user's public record, or nothing for the local player offline.
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnHideAnimationFinished() override;

    void OnClickChangeNick();
    void OnClickChangeAvatar();
    void OnClickInviteToGuild();
    void OnClickInviteToFreinds();
    void OnClickShowSoulOfTheGod();
    void OnClickShowUsersGuild();

    void SetupStats();
    void SetupName();
    void SetupAvatar();
    void SetupButtons();
    void SetupButtonHandlers();
    void SetupGoToGuildButton();
    void SetupSoul();
    void AttemptToEnterEnhancePanel();
    SingleStatBehaviour* GetSlot(int index) const;

    const std::shared_ptr<QuorlinLogic::SafeUser>& User() const { return _user; }
    const std::shared_ptr<QuorlinLogic::Guild>& UsersGuild() const { return _usersGuild; }
    bool IsRefreshing() const { return _refresh; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // The shown user is another player (an id that is not the local one).
    bool IsAnotherUser() const;
    bool HasGuildRight() const;
    // The player's own profile takes the logged-in user's record again (its nickname, avatar and
    // frame may have changed); false for another player's profile or while logged out.
    bool RefreshOwnRecord();
    void RefreshVip();

    std::shared_ptr<QuorlinLogic::Guild> _usersGuild;
    std::shared_ptr<QuorlinLogic::SafeUser> _user;
    int _lastSec = INT_MAX;
    bool _refresh = false;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
