#pragma once
// The friends panel (kind FriendsListPanel): a panel that slides up from the bottom menu's friends
// button and lists the logged-in player's friends. Each row shows the friend's presence lights
// and how long ago the friend was active, and blesses the friend, sends a gift from the inventory
// or removes the friend; a bless or gift still cooling down is covered by its countdown (the
// covers are decided when the row is set up, the countdowns run every frame). Bless all blesses
// every friend off cooldown. The panel reads the backend's Friends and Mailbox and never talks
// to the server itself.
//
//   FriendsListPanel   Window (Dim, Panel: Title, Close, Body: List/Content/Cell[n] (Avatar/View,
//                      Name, LastActive, Lights/Green, Lights/Yellow, BlessIcon, Remove,
//                      Gift, GiftCover/Timer, Bless, BlessCover/Timer), Loading, NoFriends,
//                      BlessAll)
#include <memory>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class Button;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Item;
class SafeUser;
} // namespace QuorlinLogic

namespace Velmora {

class AvatarBehaviour;

class FriendsListPanelBehaviour : public SlideAbleObject {
public:
    using UserPtr = std::shared_ptr<QuorlinLogic::SafeUser>;

    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Platform::SceneObject> _isLoading;
    Platform::Ref<Platform::SceneObject> _youDontHaveAnyFriendsNotice;

    // The bottom menu's friends button: the panel of the shell, toggled.
    static void Toggle();

    // Closes the panel while it is open; else opens it, logging in first (input blocked) when
    // needed.
    void ShowHide() override;
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void ReloadList();
    void OnClickBlessAll();
    const std::vector<UserPtr>& Friends() const { return _listOfFriends; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<UserPtr> _listOfFriends;
    Platform::Subscriptions _friendsSubscription;
};

class FriendsListSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    struct Config {
        std::shared_ptr<QuorlinLogic::SafeUser> User;
    };

    // Template settings.
    Platform::Ref<AvatarBehaviour> _avatarBehaviouir;
    Platform::Ref<Platform::Text> _userName;
    Platform::Ref<Platform::Button> _delateFriendButton;
    Platform::Ref<Platform::Button> _sendGiftButton;
    Platform::Ref<Platform::Button> _sendBlessButton;
    Platform::Ref<Platform::SceneObject> _timeToNextBlessOverlay;
    Platform::Ref<Platform::Text> _timeToNextBlessOverlayTimer;
    Platform::Ref<Platform::SceneObject> _timeToNextGiftOverlay;
    Platform::Ref<Platform::Text> _timeToNextGiftOverlayTimer;
    Platform::Ref<Platform::Text> _lastActive;
    Platform::Ref<Platform::SceneObject> _loggedInGreenLight;
    Platform::Ref<Platform::SceneObject> _loggedInYellowLight;
    Platform::Ref<Platform::SceneObject> _blessIcon;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    void OnClickDelateFriend();
    void OnClickSendBless();
    void OnClickSendGift();
    void SendGift(
        const std::shared_ptr<QuorlinLogic::Item>& selectedItem, const std::shared_ptr<QuorlinLogic::SafeUser>& user);
    const std::shared_ptr<QuorlinLogic::SafeUser>& User() const;

protected:
    void Update() override;

private:
    void SetupLastActiveValues();
    void SetupButtons();
    void SetupBlessIcon();

    // The panel's configuration of this row (borrowed; none for another element).
    std::shared_ptr<const Config> _config;
};

} // namespace Velmora
