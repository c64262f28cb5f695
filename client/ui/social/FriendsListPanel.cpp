/*
 * Shows the player's friends in a sliding panel and lets them be blessed, given a gift or removed
 * from their rows. Data flows one way: Refresh asks the friends service, ReloadList turns the
 * answer into row data, and the recycling list hands that data to a slot's ScrollCellIndex, which
 * redraws the row. While the panel is enabled, the friends event starts the same path again.
 * Service answers may come late, so callbacks hold a Ref and check it before touching a panel or
 * row.
 */
#include "client/ui/social/FriendsListPanel.hpp"

#include <string>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemPopups.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/SlidePanelTree.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

constexpr const char* NOT_LOGGED_IN = "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN";

// User() returns a reference, so a row without a configuration needs a null pointer that outlives
// the call.
const std::shared_ptr<QuorlinLogic::SafeUser> NO_USER;

void ShowButton(const Platform::Ref<Platform::Button>& button, bool shown)
{
    if (Platform::Button* b = button.Get())
        b->GetSceneObject()->SetActive(shown);
}

} // namespace

// ---- FriendsListPanelBehaviour

void FriendsListPanelBehaviour::Toggle()
{
    // Does nothing unless the kind is registered and its popup really is this class, since the
    // cast gives null for another type.
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups || !popups->IsRegistered(PopAbleType::FriendsListPanel))
        return;
    if (auto* panel
        = dynamic_cast<FriendsListPanelBehaviour*>(popups->GetRegisteredPopup(PopAbleType::FriendsListPanel)))
        panel->ShowHide();
}

// Closes the panel if it is open; otherwise opens it, logging in first when needed. The login
// branch returns before the panel is shown, and its callback does the showing.
void FriendsListPanelBehaviour::ShowHide()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    if (popups->IsOpened(ToShowAndHide)) {
        popups->Hide();
        return;
    }
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        popups->Show(ToShowAndHide, {}, 0);
        return;
    }
    QuorlinLogic::InputBlocker::Block();
    // The callback takes a copy of the kind and looks the popup manager up again, so it does not
    // depend on this panel still existing when the login answers.
    const PopAbleType kind = ToShowAndHide;
    backend.LogIn([kind](bool success) {
        // Unblocks before looking at the result, so a failed login releases the input too. This
        // pairs with the Block above and must stay ahead of the early return.
        QuorlinLogic::InputBlocker::Unblock();
        if (!success) {
            QuorlinLogic::AlertManager::Show(NOT_LOGGED_IN);
            return;
        }
        if (Velmora::PopupManager* manager = GameMaster::PopupManager())
            manager->Show(kind, {}, 0);
    });
}

void FriendsListPanelBehaviour::OnEnable()
{
    // Dropping the old subscription first keeps a repeated enable from adding a second one, which
    // would run Refresh twice per event.
    _friendsSubscription.Reset();
    _friendsSubscription.Add(GameManager::EventManager().OnFriendsRefresh, [this] { Refresh(); });
    SlideAbleObject::OnEnable();
}

void FriendsListPanelBehaviour::OnDisable()
{
    _friendsSubscription.Reset();
    SlideAbleObject::OnDisable();
}

void FriendsListPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    Refresh();
}

// Requests the whole list anew and shows the loading sign until the answer arrives. With no list
// in the answer, the rows and the notice stay as they were and an alert appears; an empty list is
// a valid answer and leads to the notice.
void FriendsListPanelBehaviour::Refresh()
{
    SetActive(_isLoading, true);
    Platform::Ref<FriendsListPanelBehaviour> self(this);
    GameManager::Backend().Friends().GetAllFriends([self](std::optional<std::vector<UserPtr>> friends) {
        FriendsListPanelBehaviour* panel = self.Get();
        if (!panel)
            return;
        SetActive(panel->_isLoading, false);
        if (!friends) {
            QuorlinLogic::AlertManager::Show(NOT_LOGGED_IN);
            return;
        }
        panel->_listOfFriends.assign(friends->begin(), friends->end());
        panel->ReloadList();
    });
}

void FriendsListPanelBehaviour::ReloadList()
{
    int rows = 0;
    if (Platform::RecyclingListView* list = _scrollList.Get()) {
        list->Data().clear();
        // The shared_ptr<const Config> type matters: ScrollCellIndex casts to exactly this type,
        // and any other would give an empty row.
        for (const UserPtr& user : _listOfFriends)
            list->Data().emplace_back(
                std::make_shared<const FriendsListSlotBehaviour::Config>(FriendsListSlotBehaviour::Config{user}));
        list->SetTotalCount(-1);
        list->RefillCells(0);
        // The count is read back from the list after the refill. Without a list view it stays 0
        // and the notice shows.
        rows = list->TotalCount();
    }
    SetActive(_youDontHaveAnyFriendsNotice, rows == 0);
}

void FriendsListPanelBehaviour::OnClickBlessAll()
{
    // A failed blessing leaves the rows alone; a success reloads them all, as the state of many
    // rows may have changed at once.
    Platform::Ref<FriendsListPanelBehaviour> self(this);
    GameManager::Backend().Friends().BlessAll([self](bool success) {
        if (FriendsListPanelBehaviour* panel = self.Get(); panel && success)
            panel->Refresh();
    });
}

// ---- FriendsListSlotBehaviour

void FriendsListSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the row
    // then has no user.
    const auto* config = std::any_cast<std::shared_ptr<const Config>>(&data.Data);
    _config = config ? *config : nullptr;
    Setup();
}

const std::shared_ptr<QuorlinLogic::SafeUser>& FriendsListSlotBehaviour::User() const
{
    return _config ? _config->User : NO_USER;
}

// Rows are recycled, so this must rewrite everything the previous friend left behind, including
// when there is no user: the name is emptied and the buttons, covers and bless icon are hidden.
void FriendsListSlotBehaviour::Setup()
{
    if (AvatarBehaviour* avatar = _avatarBehaviouir.Get())
        avatar->Setup(User());
    SetText(_userName, User() ? Social::Plain(User()->NickName()) : std::string());
    SetupLastActiveValues();
    SetupButtons();
    SetupBlessIcon();
}

void FriendsListSlotBehaviour::SetupLastActiveValues()
{
    Social::ShowLastActive(User().get(), _lastActive, _loggedInGreenLight, _loggedInYellowLight);
}

void FriendsListSlotBehaviour::SetupButtons()
{
    const auto& user = User();
    ShowButton(_delateFriendButton, static_cast<bool>(user));
    ShowButton(_sendGiftButton, static_cast<bool>(user));
    ShowButton(_sendBlessButton, static_cast<bool>(user));
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // A cover shows while its action is not yet possible for this friend. Blessings ask the
    // friends service and gifts the mailbox, so the two waits are independent.
    SetActive(_timeToNextBlessOverlay, user && !backend.Friends().IsAbleToBlessFriend(user->UserId()));
    SetActive(_timeToNextGiftOverlay, user && !backend.Mailbox().IsAbleToBeSent(user->UserId()));
}

void FriendsListSlotBehaviour::SetupBlessIcon()
{
    const auto& user = User();
    SetActive(_blessIcon, user && GameManager::Backend().Friends().IsReceivedBlessFromFriend(user->UserId()));
}

// Rewrites just the two countdown texts each frame; whether the covers show is decided in
// SetupButtons.
void FriendsListSlotBehaviour::Update()
{
    const auto& user = User();
    QuorlinLogic::Backend& backend = GameManager::Backend();
    SetText(_timeToNextGiftOverlayTimer,
        user ? QuorlinLogic::StringFormat::Stoper(backend.Mailbox().GetSecondsLeftTillNextGift(user->UserId()), false)
             : std::string(),
        true);
    SetText(_timeToNextBlessOverlayTimer,
        user ? QuorlinLogic::StringFormat::Stoper(backend.Friends().SecondsLeftToNextBless(user->UserId()), false)
             : std::string(),
        true);
}

void FriendsListSlotBehaviour::OnClickDelateFriend()
{
    const auto user = User();
    if (!user)
        return;
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    // The id is copied into the callback because the row may show another friend by the time the
    // player confirms. The friend removed is thus the one named in the question.
    const std::string id = user->UserId();
    popups->Show(PopAbleType::ConfirmPopup,
        ConfirmPopup::SetupConfig(
            [id](bool yes) {
                if (yes)
                    GameManager::Backend().Friends().RemoveFriend(id, nullptr);
            },
            "CONFIRM_ARE_YOU_SURE_ABOUT_REMOVEING_FRIEND", {user->NickName()}),
        0);
}

void FriendsListSlotBehaviour::OnClickSendBless()
{
    const auto& user = User();
    if (!user || user->UserId().empty())
        return;
    // The answer redraws the row through Setup, which reads the current user. If the row was
    // recycled meanwhile, it simply draws its new friend again.
    Platform::Ref<FriendsListSlotBehaviour> self(this);
    GameManager::Backend().Friends().BlessFriend(user->UserId(), [self] {
        if (FriendsListSlotBehaviour* row = self.Get())
            row->Setup();
    });
}

void FriendsListSlotBehaviour::OnClickSendGift()
{
    // Takes a shared pointer copy rather than the reference, since the user is handed on to the
    // item popup.
    const auto user = User();
    if (!user)
        return;
    ItemsListPopupBehaviour::SetupConfig config;
    config.User = user;
    config.HeaderTag = "SELECT_GIFT";
    // Null entries and items of other types are skipped. Without a player the popup still opens,
    // with an empty list.
    if (const auto& player = GameManager::Player())
        for (const auto& item : player->GetInventory().GetItems())
            if (item && item->Type() == QuorlinLogic::ItemType::Gift)
                config.ListOfItems.push_back(item);
    Platform::Ref<FriendsListSlotBehaviour> self(this);
    // The recipient comes back as an argument instead of being read from the row, so scrolling
    // while the popup is open does not redirect the gift. If the row object itself is gone,
    // nothing is sent.
    config.SelectedItem = [self](const std::shared_ptr<QuorlinLogic::Item>& item,
                              const std::shared_ptr<QuorlinLogic::SafeUser>& chosen) {
        if (FriendsListSlotBehaviour* row = self.Get())
            row->SendGift(item, chosen);
    };
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::ItemListPopup, std::move(config), 0);
}

void FriendsListSlotBehaviour::SendGift(
    const std::shared_ptr<QuorlinLogic::Item>& selectedItem, const std::shared_ptr<QuorlinLogic::SafeUser>& user)
{
    if (!selectedItem) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "selected item is null");
        return;
    }
    if (!user)
        return;
    Platform::Ref<FriendsListSlotBehaviour> self(this);
    // The success flag is ignored: the row is redrawn either way and takes its cover from the
    // mailbox's state.
    GameManager::Backend().Mailbox().SendGift(selectedItem, user->UserId(), [self](bool) {
        if (FriendsListSlotBehaviour* row = self.Get())
            row->Setup();
    });
}

// ---- The builder

namespace {

// Below the top bar, which stays over the panel.
constexpr float PANEL_HEIGHT = 1340.0f;
// Shared by the list and the layout of a cell: the offsets in BuildFriendCell are chosen for this
// height, so change them together.
constexpr float ROW_HEIGHT = 232.0f;
constexpr float AVATAR = 168.0f;

void BuildFriendCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<FriendsListSlotBehaviour>();
    // The texts start to the right of the avatar, with a row gap's width on both of its sides.
    const float left = Theme::RowGap * 2.0f + AVATAR;
    row->_avatarBehaviouir = Social::AvatarSlot(cell, AVATAR);
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    row->_userName = Kit::Label(*Kit::Anchored("Name", cell, {0.0f, 1.0f}, {left, -16.0f}, {560.0f, 56.0f}), name);
    const Social::Lights lights = Social::MakeLights(cell, {left, -84.0f});
    row->_loggedInGreenLight = lights.Green;
    row->_loggedInYellowLight = lights.Yellow;
    Kit::LabelStyle small = Kit::Small;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    small.Wrap = false;
    // Starts 44 to the right of the lights, which leaves them room before the text.
    row->_lastActive
        = Kit::Label(*Kit::Anchored("LastActive", cell, {0.0f, 1.0f}, {left + 44.0f, -76.0f}, {400.0f, 44.0f}), small);
    Platform::SceneObject* bless = Kit::Anchored("BlessIcon", cell, {1.0f, 1.0f}, {-24.0f, -16.0f}, {72.0f, 72.0f});
    Kit::Label(*bless, Kit::Heading)->SetText("\xE2\x9C\xA8");
    bless->SetActive(false);
    row->_blessIcon = bless;

    // The three buttons stand 16 apart: 24 + 232 = 256, so the next starts at 272, and 272 + 232 =
    // 504, so the last starts at 520. A changed width means moving the ones after it.
    Platform::Button* blessButton = Social::RowButton("Bless", cell, 24.0f, 232.0f, Kit::ButtonKind::Primary, "BLESS");
    Platform::Button* gift = Social::RowButton("Gift", cell, 272.0f, 232.0f, Kit::ButtonKind::Primary, "SEND_GIFT");
    Platform::Button* remove
        = Social::RowButton("Remove", cell, 520.0f, 200.0f, Kit::ButtonKind::Secondary, "REMOVE_FRIEND");
    row->_sendBlessButton = blessButton;
    row->_sendGiftButton = gift;
    row->_delateFriendButton = remove;
    Bind(blessButton, row, &FriendsListSlotBehaviour::OnClickSendBless);
    Bind(gift, row, &FriendsListSlotBehaviour::OnClickSendGift);
    Bind(remove, row, &FriendsListSlotBehaviour::OnClickDelateFriend);
    // The covers are built on the buttons themselves, so a hidden button takes its cover along.
    const Social::Cover blessCover = Social::MakeCover("BlessCover", *blessButton);
    row->_timeToNextBlessOverlay = blessCover.Root;
    row->_timeToNextBlessOverlayTimer = blessCover.Timer;
    const Social::Cover giftCover = Social::MakeCover("GiftCover", *gift);
    row->_timeToNextGiftOverlay = giftCover.Root;
    row->_timeToNextGiftOverlayTimer = giftCover.Timer;
}

} // namespace

PopableObject* MakeFriendsListPanel(Platform::RectTransform& parent)
{
    const SlidePanelTree<FriendsListPanelBehaviour> tree
        = BuildSlidePanel<FriendsListPanelBehaviour>("FriendsListPanel", parent, "FRIENDS", PANEL_HEIGHT);
    FriendsListPanelBehaviour* panel = tree.Behaviour;
    // ShowHide uses this kind to test, open and log in for the panel, so it must be set before the
    // first toggle.
    panel->ToShowAndHide = PopAbleType::FriendsListPanel;
    Platform::SceneObject* body = tree.Panel;
    Platform::SceneObject* content = tree.Body;
    auto* contentRect = content->GetComponent<Platform::RectTransform>();
    // Raises the content's bottom edge by the padding, a button's height and a row gap, so that
    // the list ends above the bless-all button.
    contentRect->SetOffsetMin({Theme::PanelPadding, Theme::PanelPadding + Theme::ButtonHeight + Theme::RowGap});
    const Kit::ListParts list = Kit::MakeList("List", *content, ROW_HEIGHT, BuildFriendCell, "NO_FRIENDS_YET");
    // The list's own empty state is taken out and its label hidden, which leaves ReloadList alone
    // to decide about the notice. Otherwise two of them could show, with the same text.
    list.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    list.Empty->SetActive(false);
    panel->_scrollList = list.List;
    Platform::SceneObject* none = Kit::Centred("NoFriends", *content, {0.0f, 0.0f}, {800.0f, 160.0f});
    Kit::KeyLabel(*none, "NO_FRIENDS_YET", Kit::Small);
    none->SetActive(false);
    panel->_youDontHaveAnyFriendsNotice = none;
    Platform::SceneObject* loading = Kit::Centred("Loading", *content, {0.0f, 0.0f}, {800.0f, 120.0f});
    Kit::KeyLabel(*loading, "LOADING", Kit::Small);
    loading->SetActive(false);
    panel->_isLoading = loading;

    // Placed on the panel body and not in the content, whose bottom edge was raised to make space
    // for it.
    Platform::Button* blessAll = Kit::TextButton(
        "BlessAll", *body, {0.0f, 0.0f}, {480.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BLESS_ALL");
    PlaceAt(*blessAll->GetSceneObject(), {0.5f, 0.0f}, {0.0f, Theme::PanelPadding});
    Bind(blessAll, panel, &FriendsListPanelBehaviour::OnClickBlessAll);
    return panel;
}

} // namespace Velmora
