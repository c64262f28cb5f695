#pragma once
// The mailbox (kind Mailbox): the logged-in player's messages as the backend's Mailbox keeps
// them. A row is one of four kinds, by the message's own tests: a guild invitation or a friend
// invitation (an accept and decline sub-panel, covered once the invitation has expired or, for a
// friend, once the sender is a friend already, or, for a guild, while the player is in one), a
// message of the developers (their mark instead of the sender's avatar) or a regular gift; gifts
// and developer messages show their package and a claim button. Claim all claims every regular
// gift for the configured gems; its cover is up while the listing holds no regular gift or the
// purse cannot pay. Opening always fetches and lists from the top in the mailbox's order; every
// later relist (after a claim or an answer) shows the list reversed, scrolled to its end, so the
// newest message is the one in view. Senders and messages are shown as plain text.
//
//   Mailbox   Dim, Window: Title, Close, Content/List/Content/Cell[n] (Avatar/View, DevAvatar, Name,
//             Date, Message, Reward, Claim, GuildInvitation (Accept, Decline, Invalid, InGuild),
//             FriendInvitation (Accept, Decline, Invalid)), Content/Downloading, Content/Empty,
//             ClaimAll, ClaimAllCover
#include <memory>

#include "client/ui/kit/Badges.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class Button;
class Text;
} // namespace Platform

namespace QuorlinLogic {
struct MailboxMessage;
} // namespace QuorlinLogic

namespace Velmora {

class AvatarBehaviour;
class RewardBehaviour;

class MailboxPanelBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scroll;
    Platform::Ref<Platform::SceneObject> _downloading;
    Platform::Ref<Platform::SceneObject> _isEmpty;
    Platform::Ref<Platform::SceneObject> _claimAllGiftsButtonOveraly;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void RefreshCurrent();
    // Asks the mailbox for its messages (FORCE: from the server even when fresh) and lists them
    // (RELIST: as a later listing, newest first), or closes the panel when there are none to get.
    void Fetch(bool force, bool relist);
    void SetupButtons();
    void OnClickClaimAllGifts();
    bool IsAbleToClaimMultipleGifts() const { return _isAbleToClaimMultipleGifts; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Messages = std::vector<std::shared_ptr<QuorlinLogic::MailboxMessage>>;
    // Lists the messages once the regular gifts are known; `reversed` for a relist.
    void List(Messages messages, bool reversed);

    bool _isAbleToClaimMultipleGifts = false;
    Platform::Subscriptions _mailSubscription;
};

class FriendInvitationBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> _invalidOverlay;

    void Setup(std::shared_ptr<QuorlinLogic::MailboxMessage> message);
    void SetInvalidOverlay();
    void AcceptFriendInvitation();
    void DeclineFriendInvitation();
    void RespondToFriendInvitation(bool response);

private:
    std::shared_ptr<QuorlinLogic::MailboxMessage> _message;
};

class GuildInvitationBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Button> _acceptButton;
    Platform::Ref<Platform::Button> _declineButton;
    Platform::Ref<Platform::SceneObject> _invalidOverlay;
    Platform::Ref<Platform::SceneObject> _inGuildOverlay;

    void Setup(std::shared_ptr<QuorlinLogic::MailboxMessage> message);
    void AcceptGuildApplication();
    void DeclineGuildApplication();
    void RespondToGuildApplication(bool response);

private:
    std::string _guildId;
    std::shared_ptr<QuorlinLogic::MailboxMessage> _message;
};

class MailboxMessageSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<Platform::Button> _acceplyAndClaimButton;
    Platform::Ref<Platform::Text> _txtName;
    Platform::Ref<Platform::Text> _txtDate;
    Platform::Ref<Platform::Text> _txtMessage;
    Platform::Ref<RewardBehaviour> _rewardBehaviour;
    Platform::Ref<AvatarBehaviour> _avatarBehaviour;
    Platform::Ref<GuildInvitationBehaviour> _guildInvitationSubPanelBehaviour;
    Platform::Ref<FriendInvitationBehaviour> _friendInvitationSubPanelBehaviour;
    Platform::Ref<Platform::SceneObject> _devAvatar;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    void ShowPlayer();
    void OnClickClaimAndDelete();
    bool IsThisAGuildInvitation() const;
    bool IsThisAFriendInvitation() const;
    const std::shared_ptr<QuorlinLogic::MailboxMessage>& Message() const { return _message; }

private:
    void SetupSenderAvatar();
    void SetupAcceptAndClaimButton();
    void SetupRewardBehaviour();

    std::shared_ptr<QuorlinLogic::MailboxMessage> _message;
};

// The mark on the mailbox button while the server has flagged new mail.
class MailboxBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
    bool SubscribeFirst() const override { return true; }
};

BadgeBehaviour* AttachMailboxBadge(Platform::SceneObject& button);

} // namespace Velmora
