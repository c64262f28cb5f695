#pragma once
// The avatar view that shows a player everywhere: the avatar picture (the avatar item as an item
// icon), the frame around it with the level badge, the experience bar and, from the remote level
// "extra_level_min_req_lvl" on, the extra-level bar. A view shows the local player (live: it
// follows the big bang, reloads, the user refresh and avatar and frame changes while enabled) or a
// snapshot of another player taken from a public profile, a ranking row or just an avatar and a
// frame (chat messages, mailbox senders). Tapping another player's picture opens their profile
// (kind Statistics) unless the screen sets its own tap action after the set-up.
//
// Built by MakeAvatarView, named so that rows and tests find every part:
//
//   <Name>                  AvatarBehaviour
//     Picture               PlayerAvatarBehaviour: the avatar item icon is "Picture/Well/Icon"
//     Frame                 the frame's sprite, over the picture (takes no touches)
//     Level                 the frame's level badge; "Level/Value" the level
//     Exp                   the experience bar (Fill tinted by the frame, Value "120/400")
//     ExtraExp              the extra-level bar (Fill, Value, and Level: the extra level)
//
// Nicknames shown beside a view go through SafeNickname: a player's text never carries markup.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/ui/social/FramesManager.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class SafeUser;
class UserScore;
} // namespace QuorlinLogic

namespace Velmora {

class ItemIcon;

// A player's nickname as label text: escaped, so that "<color=red>" or "<link=x>" shows as typed.
std::string SafeNickname(const std::string& nickname);

// The avatar picture: the avatar item's icon and the default tap that opens the player's profile.
class PlayerAvatarBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::RectTransform> _avatarIconParent;
    bool _isClickable = true;

    // Shows the avatar item of that id (an empty icon and the warning "Can't find avatar item
    // template" when there is none) and makes the tap ShowStatisticOfPlayer; forgets the user.
    void SetupAvatar(int avatarId);
    // The user's avatar (0 without a user), then keeps the record: a tap opens it at once.
    void SetupAvatar(std::shared_ptr<QuorlinLogic::SafeUser> user);
    // The avatar, then keeps the user id: a tap fetches the profile first.
    void SetupAvatar(int avatarId, const std::string& userId);

    // The icon's tap action; setting it replaces the default one until the next set-up.
    const std::function<void()>& OnClick() const;
    void SetOnClick(std::function<void()> action);

    // The default tap: nothing when not clickable or for the local player's own picture; the
    // profile popup with the kept record, or with the profile fetched for the kept id.
    void ShowStatisticOfPlayer();

    ItemIcon* Icon() const { return _icon.Get(); }
    const std::shared_ptr<QuorlinLogic::SafeUser>& User() const { return _user; }
    const std::optional<std::string>& UserId() const { return _userId; }

private:
    ItemIcon* EnsureIcon();

    Platform::Ref<ItemIcon> _icon;
    std::shared_ptr<QuorlinLogic::SafeUser> _user;
    std::optional<std::string> _userId;
    std::function<void()> _noAction;
};

class AvatarBehaviour : public Platform::Component {
public:
    static constexpr const char* EXP_FORMAT = "{0}/{1}";
    // Amounts above this are written in the currency notation, the others as whole numbers.
    static constexpr double PLAIN_NUMBER_LIMIT = 10000.0;
    // The remote level from which the extra-level bar shows; without a remote configuration the
    // remote configuration's built-in default holds.
    static constexpr const char* EXTRA_LEVEL_MIN_KEY = "extra_level_min_req_lvl";

    // Another player as the view shows them.
    struct AvatarSetupConfig {
        int AvatarId = 0;
        int FrameId = 0;
        std::string UserId;
        int CurrentLevel = 0;
        bool IsMaxLevelReached = false;
        double Experience = 0;
        double ExtraExperience = 0;

        // The frame only while the user is VIP; none for none.
        static std::optional<AvatarSetupConfig> From(const QuorlinLogic::SafeUser* user);
        static std::optional<AvatarSetupConfig> From(const QuorlinLogic::UserScore* score);
        // Just an avatar and a frame: no user id, level 0, no experience.
        static AvatarSetupConfig From(int avatarId, int frameId);
    };

    // Template settings; any of them may be missing, and each step skips what is.
    Platform::Ref<Platform::Text> _expValueLabel;
    Platform::Ref<Platform::Text> _levelValueLabel;
    Platform::Ref<Platform::Image> _expValueProgressBar; // a filled image
    Platform::Ref<Platform::Text> _extraExpValueLabel;
    Platform::Ref<Platform::Text> _extraLevelValueLabel;
    Platform::Ref<Platform::Image> _extraExpValueProgressBar; // a filled image
    // The extra-level bar's object, switched on and off (none: the filled image's own object).
    Platform::Ref<Platform::SceneObject> _extraExpBar;
    Platform::Ref<PlayerAvatarBehaviour> _avatar;
    Platform::Ref<Platform::Image> _frameImage;
    Platform::Ref<Platform::Image> _lvlPlacement;
    Platform::Ref<Platform::Image> _barColor;
    // False: the view shows the local player as soon as it is enabled.
    bool _isRequireSetup = false;
    // True: the view never follows the local player's events.
    bool _isUsedAsOtherPlayerAvatar = false;

    // The local player.
    void Setup();
    // A snapshot of that user (none: the local player). The record is kept for the tap.
    void Setup(std::shared_ptr<QuorlinLogic::SafeUser> user);
    void Setup(const QuorlinLogic::UserScore* userScore);
    // Just an avatar and a frame (chat messages, mailbox senders).
    void Setup(int avatarId, int frameId);

    // The picture's tap action (see PlayerAvatarBehaviour::SetOnClick).
    const std::function<void()>& OnClick() const;
    void SetOnClick(std::function<void()> action);

    // The steps of a set-up, in this order.
    void SetupAvatar();
    void UpdateAllFrameComponents();
    void SetupExperience();
    void SetupLevel();
    void SetupExtraExperienceElements();

    const std::optional<AvatarSetupConfig>& Snapshot() const { return _avatarSetupConfig; }
    const std::optional<FramesConfig::FrameConfig>& FrameConfig() const { return _frameConfig; }

    // An amount as the bars write it: whole up to 10000 (truncated), the currency notation above.
    static std::string FormatAmount(double amount);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupWith(std::optional<AvatarSetupConfig> snapshot, std::shared_ptr<QuorlinLogic::SafeUser> user);
    int ShownLevel() const;

    std::optional<FramesConfig::FrameConfig> _frameConfig;
    std::optional<AvatarSetupConfig> _avatarSetupConfig;
    std::shared_ptr<QuorlinLogic::SafeUser> _user;
    Platform::Subscriptions _subscriptions;
};

struct AvatarViewOptions {
    float Size = 240.0f; // the picture's side
    bool ExperienceBar = true;
    bool ExtraLevelBar = true;
    // Another player's view (rows, profiles of others) or the local player's live one.
    bool OtherPlayer = true;
    // False: a local view shows the player as soon as it is enabled.
    bool RequireSetup = true;
};

// The whole rectangle a view of these options takes: the picture and the bars under it.
Platform::Vector2 AvatarViewSize(const AvatarViewOptions& options);
// Builds a view under the parent, its rectangle centred at the offset.
AvatarBehaviour* MakeAvatarView(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, const AvatarViewOptions& options = {});

} // namespace Velmora
