/*
 * Shows the player's mail as a list of rows and lets each message be claimed or, for an
 * invitation, accepted or declined. The panel fetches the messages, then asks which of them are
 * regular gifts, and only then fills the list and the claim-all cover; a mailbox refresh event
 * runs the same path again while the panel is enabled. Each recycled row takes its message in
 * ScrollCellIndex and passes it on to its avatar, reward and invitation parts. Claims and answers
 * go to the backend's mailbox by the message's number, and the rows themselves change nothing in
 * the list.
 */
#include "client/ui/social/MailboxPanel.hpp"

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/Users.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using QuorlinLogic::MailboxMessage;
using namespace ScreenParts;

namespace {

// Does nothing when the button was never set or is gone.
void ShowButton(const Platform::Ref<Platform::Button>& button, bool shown)
{
    if (Platform::Button* b = button.Get())
        b->GetSceneObject()->SetActive(shown);
}

} // namespace

// ---- MailboxPanelBehaviour

void MailboxPanelBehaviour::OnEnable()
{
    // Clearing first keeps the panel at one subscription even if it is enabled twice in a row.
    _mailSubscription.Reset();
    _mailSubscription.Add(GameManager::EventManager().OnMailboxRefreshed, [this] { RefreshCurrent(); });
    PopableObject::OnEnable();
}

void MailboxPanelBehaviour::OnDisable()
{
    // The handler holds a bare pointer to this panel, so it must not stay subscribed once the
    // panel is disabled.
    _mailSubscription.Reset();
    PopableObject::OnDisable();
}

void MailboxPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    // The loading notice stays until List has its answer. The empty notice is hidden meanwhile, as
    // it is not yet known whether there is mail.
    SetActive(_downloading, true);
    SetActive(_isEmpty, false);
    // Opening the panel forces a refresh and lists the messages from the start, in the order
    // received.
    Fetch(true, false);
}

void MailboxPanelBehaviour::RefreshCurrent()
{
    // Not forced, because the event that leads here already announces refreshed mail.
    Fetch(false, true);
}

// With force the mailbox refreshes even when it sees no need to; relist is passed on to List,
// where it turns the order round.
void MailboxPanelBehaviour::Fetch(bool force, bool relist)
{
    Platform::Ref<MailboxPanelBehaviour> self(this);
    GameManager::Backend().Mailbox().GetAndRefreshIfNeeded(
        [self, relist](std::optional<Messages> messages) {
            MailboxPanelBehaviour* panel = self.Get();
            if (!panel)
                return;
            // No result at all closes the panel. An empty result is a different case: it goes on
            // to List and ends in the empty notice.
            if (!messages) {
                panel->OnClickExitButton();
                return;
            }
            panel->List(std::move(*messages), relist);
        },
        force);
}

// Waits for the regular gifts before it touches the list, so that the rows, the notices and the
// claim-all cover change together in one callback.
void MailboxPanelBehaviour::List(Messages messages, bool reversed)
{
    Platform::Ref<MailboxPanelBehaviour> self(this);
    // The callback's captures are const, and the messages may have to be reversed inside it.
    // Sharing them allows that and also spares copying them along with the callback.
    auto listed = std::make_shared<Messages>(std::move(messages));
    GameManager::Backend().Mailbox().GetOnlyRegularGifts([self, listed, reversed](std::optional<Messages> gifts) {
        MailboxPanelBehaviour* panel = self.Get();
        if (!panel)
            return;
        // A failed answer counts as no gifts, which keeps claim-all covered.
        panel->_isAbleToClaimMultipleGifts = gifts && !gifts->empty();
        SetActive(panel->_downloading, false);
        // Stays 0 when there is no list, so the empty notice is shown then too.
        int rows = 0;
        if (Platform::RecyclingListView* list = panel->_scroll.Get()) {
            // Messages 1, 2, 3 become 3, 2, 1 and the cells are then filled from the end, so the
            // refill starts at message 1 again.
            if (reversed)
                std::reverse(listed->begin(), listed->end());
            list->Data().clear();
            // Each element is stored as a shared pointer to its message, the exact type
            // ScrollCellIndex casts to.
            for (const auto& message : *listed)
                list->Data().emplace_back(message);
            rows = static_cast<int>(listed->size());
            list->SetTotalCount(rows);
            if (reversed)
                list->RefillCellsFromEnd();
            else
                list->RefillCells(0);
        }
        SetActive(panel->_isEmpty, rows == 0);
        panel->SetupButtons();
    });
}

void MailboxPanelBehaviour::SetupButtons()
{
    const QuorlinLogic::Config* config = GameManager::Config();
    // Until the configuration is there, the cost counts as 0.
    const double cost = config ? config->ClaimAllGiftsCost : 0;
    // The cover lies over the button when there is nothing to claim or too little premium
    // currency: with a cost of 10 and a balance of 4 it shows, however many gifts are waiting.
    SetActive(
        _claimAllGiftsButtonOveraly, !_isAbleToClaimMultipleGifts || !GameManager::Pocket().Premium().IsEnough(cost));
}

void MailboxPanelBehaviour::OnClickClaimAllGifts()
{
    // No callback is passed; the panel lists its messages anew when OnMailboxRefreshed fires.
    GameManager::Backend().Mailbox().ClaimAllRegularGifts(nullptr);
}

// ---- FriendInvitationBehaviour

void FriendInvitationBehaviour::Setup(std::shared_ptr<MailboxMessage> message)
{
    // The row calls this for every message, whatever its kind, and also with null.
    _message = std::move(message);
    SetInvalidOverlay();
}

void FriendInvitationBehaviour::SetInvalidOverlay()
{
    // Accepting is covered when the sender is already a friend or the invitation is no longer
    // valid; with no message there is no cover.
    SetActive(_invalidOverlay,
        _message
            && (GameManager::Backend().Friends().IsFriend(_message->SenderId) || !_message->IsFriendInvitationValid()));
}

void FriendInvitationBehaviour::AcceptFriendInvitation()
{
    // Checked again on the click, because the cover was decided when the row was set up and the
    // invitation may have stopped being valid since.
    if (_message && _message->IsFriendInvitationValid())
        RespondToFriendInvitation(true);
}

void FriendInvitationBehaviour::DeclineFriendInvitation()
{
    // Declining needs no valid invitation, so an expired one can still be answered and cleared
    // away.
    RespondToFriendInvitation(false);
}

void FriendInvitationBehaviour::RespondToFriendInvitation(bool response)
{
    if (_message)
        GameManager::Backend().Mailbox().SendResponseToFriendInvitations(response, _message->Number, nullptr);
}

// ---- GuildInvitationBehaviour

void GuildInvitationBehaviour::Setup(std::shared_ptr<MailboxMessage> message)
{
    _message = std::move(message);
    // The two covers are decided independently, so both can be on at once.
    SetActive(_inGuildOverlay, QuorlinLogic::Guilds::IsInGuild());
    SetActive(_invalidOverlay, _message && !_message->IsGuildInvitationValid());
    // Emptied when there is no message, so a recycled row does not keep the guild of the one it
    // showed before.
    _guildId = _message ? _message->GuildIdOfInvitation : std::string();
}

void GuildInvitationBehaviour::AcceptGuildApplication()
{
    // The validity is tested at the click as well as in Setup, as time may have passed between
    // them.
    if (_message && _message->IsGuildInvitationValid())
        RespondToGuildApplication(true);
}

void GuildInvitationBehaviour::DeclineGuildApplication()
{
    RespondToGuildApplication(false);
}

void GuildInvitationBehaviour::RespondToGuildApplication(bool response)
{
    if (!_message)
        return;
    // The answer is only logged when it fails. The callback uses nothing of this row, so the row
    // may be gone or show another message by then.
    GameManager::Backend().Mailbox().SendResponseToGuildInvitation(
        response, _guildId, _message->Number, [](bool success) {
            if (!success)
                Platform::LogSink::Write(Platform::LogLevel::Error, "Unable to send invitation message ");
        });
}

// ---- MailboxMessageSlotBehaviour

void MailboxMessageSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // An element of another type gives a null message, for which Setup clears the texts and hides
    // the buttons, panels and reward.
    const auto* message = std::any_cast<std::shared_ptr<MailboxMessage>>(&data.Data);
    _message = message ? *message : nullptr;
    Setup();
}

bool MailboxMessageSlotBehaviour::IsThisAGuildInvitation() const
{
    return _message && _message->IsGuildInvitation();
}

bool MailboxMessageSlotBehaviour::IsThisAFriendInvitation() const
{
    return _message && _message->IsFriendInvitation();
}

// One cell serves every kind of message and is reused while scrolling, so each part must be set on
// every call, including the parts this message does not need.
void MailboxMessageSlotBehaviour::Setup()
{
    SetText(_txtName, _message ? Social::Plain(_message->Sender) : std::string());
    SetupSenderAvatar();
    SetText(_txtDate, _message ? _message->GetReceivedDate() : std::string());
    SetText(_txtMessage, _message ? Social::Plain(_message->Message) : std::string());
    SetupAcceptAndClaimButton();
    // The panel is set up even when it stays hidden, so it never holds on to the message of an
    // earlier row.
    if (GuildInvitationBehaviour* guild = _guildInvitationSubPanelBehaviour.Get()) {
        guild->GetSceneObject()->SetActive(IsThisAGuildInvitation());
        guild->Setup(_message);
    }
    if (FriendInvitationBehaviour* friendPanel = _friendInvitationSubPanelBehaviour.Get()) {
        friendPanel->GetSceneObject()->SetActive(IsThisAFriendInvitation());
        friendPanel->Setup(_message);
    }
    SetupRewardBehaviour();
}

// Chooses between three cases: the developers' picture for their messages, the sender's avatar for
// any other, and neither when there is no message.
void MailboxMessageSlotBehaviour::SetupSenderAvatar()
{
    const bool developers = _message && _message->IsDevMessage();
    SetActive(_devAvatar, developers);
    AvatarBehaviour* avatar = _avatarBehaviour.Get();
    if (!avatar)
        return;
    avatar->GetSceneObject()->SetActive(!developers && _message);
    // The developers' picture has no player behind it, so the avatar and its tap are left alone.
    if (developers)
        return;
    const QuorlinLogic::Config* config = GameManager::Config();
    // Used when the sender's avatar id is not a known item; 0 if the configuration is not there.
    const int fallback = config ? config->DefaultAvatarId : 0;
    // A message that names no avatar the game knows (an older message, a sender without one)
    // shows the default avatar rather than an unknown item.
    if (_message)
        avatar->Setup(
            GameManager::Items().TryGetTemplateById(_message->SenderAvatar) ? _message->SenderAvatar : fallback,
            _message->Frame);
    else
        avatar->Setup(fallback, 0);
    // Set after the avatar's own Setup, so that a tap runs ShowPlayer, which loads the sender's
    // profile by id. The Ref covers a row that is gone by then.
    Platform::Ref<MailboxMessageSlotBehaviour> self(this);
    avatar->SetOnClick([self] {
        if (MailboxMessageSlotBehaviour* row = self.Get())
            row->ShowPlayer();
    });
}

void MailboxMessageSlotBehaviour::SetupAcceptAndClaimButton()
{
    // Invitations are answered through their own panel's buttons, so only other messages can be
    // claimed.
    ShowButton(_acceplyAndClaimButton, _message && !IsThisAGuildInvitation() && !IsThisAFriendInvitation());
}

void MailboxMessageSlotBehaviour::SetupRewardBehaviour()
{
    RewardBehaviour* reward = _rewardBehaviour.Get();
    if (!reward)
        return;
    std::shared_ptr<QuorlinLogic::Reward> package;
    // The package of an invitation is not asked for, which keeps the reward row hidden there.
    if (_message && !IsThisAGuildInvitation() && !IsThisAFriendInvitation())
        package = _message->GetPackage();
    // A message whose item lists are empty brings nothing to show.
    if (package && package->ItemIdsAmount.empty() && package->AddedItems.empty())
        package = nullptr;
    // Switched both ways, because a reused cell may still show the reward of its last message.
    reward->GetSceneObject()->SetActive(static_cast<bool>(package));
    if (package)
        reward->SetupReward(package, false, false);
}

void MailboxMessageSlotBehaviour::ShowPlayer()
{
    // The click is heard even if there turns out to be no sender to show.
    AudioManagerBehaviour::PlayButtonClick();
    if (!_message || _message->SenderId.empty())
        return;
    // The callback captures nothing of the row, so the profile still opens if the list has been
    // refilled or the panel closed in the meantime.
    GameManager::Backend().Users().GetProfile(
        _message->SenderId,
        [](std::shared_ptr<QuorlinLogic::SafeUser> profile) {
            // Opens nothing when the profile could not be loaded or the statistics popup is not
            // built.
            if (profile && IsBuilt(PopAbleType::Statistics))
                GameMaster::PopupManager()->Show(PopAbleType::Statistics, Harrowby::PopupParameter(profile), 0);
        },
        true);
}

void MailboxMessageSlotBehaviour::OnClickClaimAndDelete()
{
    if (_message)
        GameManager::Backend().Mailbox().ClaimMessage(_message->Number, nullptr);
}

// ---- MailboxBadgeBehaviour

BadgeBehaviour::DelegateValues MailboxBadgeBehaviour::GetDelegates()
{
    return {nullptr, [] { return BadgeActions::IsMailToDownload(); }, nullptr};
}

void MailboxBadgeBehaviour::ListenEvents()
{
    // Looks again at whether mail is waiting after a mailbox refresh and after a refresh of the
    // user.
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    Subscriptions().Add(events.OnMailboxRefreshed, [this] { Refresh(); });
    Subscriptions().Add(events.OnUserRefreshed, [this] { Refresh(); });
}

BadgeBehaviour* AttachMailboxBadge(Platform::SceneObject& button)
{
    return AttachMarkBadge<MailboxBadgeBehaviour>(button);
}

// ---- The builder

namespace {

constexpr float ROW_HEIGHT = 360.0f;
constexpr float AVATAR = 152.0f;
// Used twice, as the width of the date and as the room the sender's name must leave for it.
constexpr float DATE_WIDTH = 360.0f;

// An accept and decline pair with the covers of an invitation that cannot be accepted.
template <class Panel> Panel* BuildInvitation(const char* name, Platform::SceneObject& cell)
{
    Platform::SceneObject* root = Kit::Anchored(name, cell, {1.0f, 0.0f}, {-24.0f, 16.0f}, {520.0f, 96.0f});
    // With the pivot in the bottom right corner, the margins of 24 and 16 are measured from that
    // corner of the panel.
    root->GetComponent<Platform::RectTransform>()->SetPivot({1.0f, 0.0f});
    auto* panel = root->AddComponent<Panel>();
    // Measured from the middle of the panel, the two buttons reach from 8 to 256 and from -256 to
    // -8, which leaves 16 between them and fits the width of 520.
    Platform::Button* accept
        = Kit::TextButton("Accept", *root, {132.0f, 0.0f}, {248.0f, 96.0f}, Kit::ButtonKind::Primary, "ACCEPT");
    Platform::Button* decline
        = Kit::TextButton("Decline", *root, {-132.0f, 0.0f}, {248.0f, 96.0f}, Kit::ButtonKind::Secondary, "DECLINE");
    // Covers the accept button only, so declining stays possible.
    Platform::SceneObject* invalid = Social::CoverOver("Invalid", *accept);
    Kit::LabelStyle caption = Kit::Caption;
    caption.Color = Theme::DisabledText;
    Kit::KeyLabel(*Kit::Stretched("Label", *invalid, Theme::Step), "INVITATION_EXPIRED", caption);
    invalid->SetActive(false);
    panel->_invalidOverlay = invalid;
    // Only the guild panel has these button fields and the second cover. An ordinary if would not
    // compile for the friend panel, which lacks them.
    if constexpr (std::is_same_v<Panel, GuildInvitationBehaviour>) {
        panel->_acceptButton = accept;
        panel->_declineButton = decline;
        Platform::SceneObject* inGuild = Social::CoverOver("InGuild", *accept);
        Kit::KeyLabel(*Kit::Stretched("Label", *inGuild, Theme::Step), "ALREADY_IN_GUILD", caption);
        inGuild->SetActive(false);
        panel->_inGuildOverlay = inGuild;
        Bind(accept, panel, &GuildInvitationBehaviour::AcceptGuildApplication);
        Bind(decline, panel, &GuildInvitationBehaviour::DeclineGuildApplication);
    } else {
        Bind(accept, panel, &FriendInvitationBehaviour::AcceptFriendInvitation);
        Bind(decline, panel, &FriendInvitationBehaviour::DeclineFriendInvitation);
    }
    // Hidden until a row is set up with an invitation of this kind.
    root->SetActive(false);
    return panel;
}

void BuildMessageCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<MailboxMessageSlotBehaviour>();
    // The texts start after a gap, the avatar's 152 and another gap.
    const float left = Theme::RowGap * 2.0f + AVATAR;
    row->_avatarBehaviour = Social::AvatarIn(
        *Kit::Anchored("Avatar", cell, {0.0f, 1.0f}, {Theme::RowGap, -Theme::RowGap}, {AVATAR, AVATAR}), AVATAR);
    // Lies at the same place and size as the avatar; SetupSenderAvatar shows at most one of them.
    Platform::SceneObject* dev
        = Kit::Anchored("DevAvatar", cell, {0.0f, 1.0f}, {Theme::RowGap, -Theme::RowGap}, {AVATAR, AVATAR});
    Kit::Picture(*dev, Theme::FrameSprite, Theme::Gems);
    Kit::Label(*Kit::Stretched("Mark", *dev, Theme::Step * 3.0f), Kit::Title)->SetText("\xF0\x9F\x9B\xA0");
    dev->SetActive(false);
    row->_devAvatar = dev;

    // The date keeps its whole width at the right ("12/29/2026 21:47 UTC"); the sender's name takes
    // what is left of the line before it and ends with an ellipsis when longer.
    Kit::LabelStyle date = Kit::Caption;
    date.Alignment = Platform::TextAnchor::MiddleRight;
    row->_txtDate = Kit::Label(*Kit::Anchored("Date", cell, {1.0f, 1.0f}, {-24.0f, -22.0f}, {DATE_WIDTH, 44.0f}), date);
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    Platform::SceneObject* nameObject = Kit::Anchored("Name", cell, {0.0f, 1.0f}, {left, -16.0f}, {0.0f, 56.0f});
    auto* nameRect = nameObject->GetComponent<Platform::RectTransform>();
    // Anchored to both upper corners, so the name's width follows that of the cell instead of
    // being fixed.
    nameRect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    nameRect->SetPivot({0.0f, 1.0f});
    nameRect->SetOffsetMin({left, -16.0f - 56.0f});
    // The right edge stays 24 + 360, that is 384, plus a gap away from the cell's edge, which
    // keeps the name off the date. With the line above, the height is 56, from -72 to -16.
    nameRect->SetOffsetMax({-(24.0f + DATE_WIDTH + Theme::RowGap), -16.0f});
    row->_txtName = Kit::Label(*nameObject, name);
    Kit::LabelStyle message = Kit::Small;
    message.Alignment = Platform::TextAnchor::UpperLeft;
    message.Color = Theme::Text;
    row->_txtMessage
        = Kit::Label(*Kit::Anchored("Message", cell, {0.0f, 1.0f}, {left, -80.0f}, {740.0f, 120.0f}), message);
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {0.0f, 0.0f}, {24.0f, 16.0f}, {376.0f, 96.0f});
    reward->GetComponent<Platform::RectTransform>()->SetPivot({0.0f, 0.0f});
    row->_rewardBehaviour = BuildRewardRow(*reward, 88.0f, 4);
    Platform::Button* claim = Social::RowButton("Claim", cell, 24.0f, 248.0f, Kit::ButtonKind::Primary, "CLAIM");
    row->_acceplyAndClaimButton = claim;
    Bind(claim, row, &MailboxMessageSlotBehaviour::OnClickClaimAndDelete);
    // Both panels are built into every cell at the same spot, and Setup shows the one that fits
    // the message.
    row->_guildInvitationSubPanelBehaviour = BuildInvitation<GuildInvitationBehaviour>("GuildInvitation", cell);
    row->_friendInvitationSubPanelBehaviour = BuildInvitation<FriendInvitationBehaviour>("FriendInvitation", cell);
}

} // namespace

PopableObject* MakeMailboxPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Mailbox", parent, "MAILBOX", {1000.0f, 1640.0f});
    auto* panel = frame.Root->AddComponent<MailboxPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    const Kit::ListParts list = Kit::MakeList("List", *content, ROW_HEIGHT, BuildMessageCell, "MAILBOX_EMPTY");
    // The panel runs its own empty notice. The list's built-in one is removed so that it cannot
    // appear on its own, for instance while the messages are still loading.
    list.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    list.Empty->SetActive(false);
    panel->_scroll = list.List;
    Platform::SceneObject* empty = Kit::Centred("Empty", *content, {0.0f, 0.0f}, {800.0f, 160.0f});
    Kit::KeyLabel(*empty, "MAILBOX_EMPTY", Kit::Small);
    empty->SetActive(false);
    panel->_isEmpty = empty;
    Platform::SceneObject* downloading = Kit::Centred("Downloading", *content, {0.0f, 0.0f}, {800.0f, 120.0f});
    Kit::KeyLabel(*downloading, "LOADING", Kit::Small);
    downloading->SetActive(false);
    panel->_downloading = downloading;
    Platform::Button* claimAll
        = Kit::FooterButton("ClaimAll", frame, 0, 1, Kit::ButtonKind::Primary, "MAILBOX_CLAIM_ALL");
    Bind(claimAll, panel, &MailboxPanelBehaviour::OnClickClaimAllGifts);
    // Repeats the button's text in the disabled colour, so the button reads the same while it is
    // covered. SetupButtons decides when it shows.
    Platform::SceneObject* cover = Social::CoverOver("ClaimAllCover", *claimAll);
    Kit::LabelStyle covered = Kit::Amount;
    covered.Size = Theme::BodySize;
    covered.Alignment = Platform::TextAnchor::MiddleCenter;
    covered.Color = Theme::DisabledText;
    Kit::KeyLabel(*Kit::Stretched("Label", *cover, Theme::Step), "MAILBOX_CLAIM_ALL", covered);
    cover->SetActive(false);
    panel->_claimAllGiftsButtonOveraly = cover;
    return panel;
}

} // namespace Velmora
