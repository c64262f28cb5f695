#pragma once
// The guild members popup (kind GuildMembersPopup): a guild's members or pending applicants with
// presence, level, last activity and donated experience, and on each row the actions the list's
// mode and the player's role allow (accept or dismiss an applicant, kick, hand over the
// leadership, make or unmake officers, send a gift). Also here: the automatic invitation banner
// that asks the logic every 75 s of application time whether to offer a guild, and the leader's
// popup for the guild's participation in automatic invitations (kind GuildLeaderAutoInvitePopup).
//
//   GuildMembersPopup         Window (Title, Close, Content: Refresh, Refreshing, List/.../Cell[n]
//                             (Avatar/View, Name, Level, LastActive, Donated, Lights/Green,
//                             Lights/Yellow, Crown, Officer, Accept, Dismiss, Kick, Leader,
//                             MakeOfficer, RemoveOfficer, OfficerLimit, Gift, GiftCover/Timer)))
//   GuildAutoInvite           (a layer of its own) Banner: Name, Description, Avatar/View, Emblem,
//                             Join, Decline
//   GuildLeaderAutoInvitePopup  Window (Title, Close, Content: Switch (On, Off)), Apply
#include <memory>
#include <string>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Harrowby {
class SwitchBehaviour;
class TweenRectTransformPosition;
} // namespace Harrowby

namespace Platform {
class Button;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Guild;
class Item;
class SafeUser;
} // namespace QuorlinLogic

namespace Velmora {

class AvatarBehaviour;
class GuildEmblemSpawnerBehaviour;

class GuildMembersList : public PopableObject {
public:
    enum class Mode { Normal = 0, Applications = 1, GiftSending = 2, AssignNewLeader = 3, ManageOfficers = 4 };

    // The popup's parameter.
    struct SetupConfig {
        std::shared_ptr<QuorlinLogic::Guild> Guild;
        GuildMembersList::Mode Mode = GuildMembersList::Mode::Normal;
        std::shared_ptr<QuorlinLogic::Item> giftToSend;
        friend bool operator==(const SetupConfig&, const SetupConfig&) = default;
    };

    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Harrowby::SwitchBehaviour> _isRefreshing;
    Platform::Ref<Platform::Text> _tfHeaderLabel;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupHeader();
    void Refresh();
    void RefreshIfMyGuild();
    // Fetches the own guild again (the refreshing switch on until it answers).
    void OnClickRefresh();
    const SetupConfig& Config() const { return _config; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<QuorlinLogic::Item> _gift;
    SetupConfig _config;
    Platform::Subscriptions _subscriptions;
};

class GuildMemberSlot : public Platform::Component, public Platform::IRecyclingListCell {
public:
    enum class Mode {
        Preview = 0,
        Member = 1,
        Leader = 2,
        Application = 3,
        GiftAssignment = 4,
        AssignNewLeader = 5,
        ManageOfficers = 6,
        Officer = 7
    };
    struct Config {
        std::shared_ptr<QuorlinLogic::SafeUser> SafeUser;
        GuildMemberSlot::Mode Mode = GuildMemberSlot::Mode::Preview;
        std::shared_ptr<QuorlinLogic::Item> Gift;
        std::shared_ptr<QuorlinLogic::Guild> Guild;
    };

    // What the row shows, from its configuration alone (the lights against `now`).
    struct Parts {
        bool Crown = false, Officer = false, Green = false, Yellow = false, AcceptDismiss = false, Kick = false,
             SendGift = false, AssignLeadership = false, AssignOfficer = false, OfficerLimit = false,
             RemoveOfficer = false;
        friend bool operator==(const Parts&, const Parts&) = default;
    };
    static Parts PartsOf(const Config& config, double now);
    // The row mode of a list mode for the player's role in the guild.
    static Mode RowModeOf(GuildMembersList::Mode listMode, QuorlinLogic::Guild& guild);

    // Template settings.
    Platform::Ref<AvatarBehaviour> _avatarBehaviour;
    Platform::Ref<Platform::Text> _tfName;
    Platform::Ref<Platform::Text> _tfLevel;
    Platform::Ref<Platform::Text> _tfLastActive;
    Platform::Ref<Platform::Text> _tfDonatedExp;
    Platform::Ref<Platform::SceneObject> _loggedInGreenLight;
    Platform::Ref<Platform::SceneObject> _activeWhileAgoYellowLight;
    Platform::Ref<Platform::Button> _btnAcceptUser;
    Platform::Ref<Platform::Button> _btnDismissUser;
    Platform::Ref<Platform::Button> _btnKickUser;
    Platform::Ref<Platform::Button> _btnAssignLeadership;
    Platform::Ref<Platform::Button> _btnAssignOfficer;
    Platform::Ref<Platform::Button> _btnRemoveOfficer;
    Platform::Ref<Platform::Text> _officerLimitText;
    Platform::Ref<Platform::SceneObject> _OfficerLimitOverlay;
    Platform::Ref<Platform::SceneObject> _crownGo;
    Platform::Ref<Platform::SceneObject> _officerGo;
    Platform::Ref<Platform::Button> _btnSendGift;
    Platform::Ref<Platform::Text> _cooldownTimer;
    Platform::Ref<Platform::SceneObject> _cooldownGo;

    Mode ViewMode() const { return _config ? _config->Mode : Mode::Preview; }
    const std::shared_ptr<QuorlinLogic::SafeUser>& SafeUser() const;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    void OnClickAcceptUser();
    void OnClickDismissUser();
    void OnClickKickUser();
    void OnClickAssignNewLeader();
    void OnClickAssignNewOfficer();
    void OnClickRemoveOfficer();
    void OnClickSendGift();

protected:
    void Update() override;

private:
    std::shared_ptr<const Config> _config;
    int _lastCooldown = -1;
};

class GuildAutoInvitePopupBehaviour : public Platform::Component {
public:
    // Seconds of application time between two checks.
    static constexpr double CHECK_RATIO = 75;

    // Template settings.
    Platform::Ref<Platform::Text> _txtGuildName;
    Platform::Ref<Platform::Text> _txtDescription;
    Platform::Ref<AvatarBehaviour> _avatar;
    Platform::Ref<GuildEmblemSpawnerBehaviour> _emblem;
    Platform::Vector2 _hiddenPosition;
    Platform::Vector2 _shownPosition;
    Platform::Ref<Platform::RectTransform> _rect;

    void Show(const std::shared_ptr<QuorlinLogic::Guild>& guild);
    void Setup(const std::shared_ptr<QuorlinLogic::Guild>& guild);
    void OnClickDecline();
    void OnClickJoinGuild();
    void OnClickEmblem();
    bool IsShown() const { return _isEnabled; }
    double LastCheckTimestamp() const { return _lastCheckTimestamp; }
    static GuildAutoInvitePopupBehaviour* Instance();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SlideOut();
    void SlideIn();
    static double ApplicationTime();

    std::shared_ptr<Harrowby::TweenRectTransformPosition> _tween;
    bool _isEnabled = false;
    std::shared_ptr<QuorlinLogic::Guild> _guild;
    double _lastCheckTimestamp = 0;
    double _checkRatio = CHECK_RATIO;
    Platform::Subscriptions _subscriptions;
    static inline Platform::Ref<GuildAutoInvitePopupBehaviour> _instance;
};

class GuildLeaderAutoInvitePopupBehaviour : public PopableObject {
public:
    Platform::Ref<Harrowby::SwitchBehaviour> _switchBehaviour;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickChangeValue();
    void OnClickApply();
};

// Builds the invitation banner under the shell, over the popups built before it.
GuildAutoInvitePopupBehaviour* BuildGuildAutoInviteBanner(Platform::SceneObject& shell);

} // namespace Velmora
