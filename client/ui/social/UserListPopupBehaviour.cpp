/*
 * Shows a popup in which the player picks one friend or guild member, or all of them for a premium
 * price. Show makes sure of a login and opens the popup with a Config of callbacks; the popup
 * itself only lists users and reports choices. Each tab handler fills _listOfUsers, sets _mode and
 * then calls Setup with an empty parameter, which redraws everything from those two. Rows get
 * their own small Config whose closures lead back to the popup, and each row polls its cooldown
 * every frame.
 */
#include "client/ui/social/UserListPopupBehaviour.hpp"

#include <utility>

#include "client/services/RemoteConfig.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "engine/core/IConfigManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// Without a popup manager the request is dropped silently.
void Open(const UserListPopupBehaviour::Config& config)
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::UserListPopup, config, 0);
}

// False also when nobody is logged in, so callers need no separate check for that.
bool PlayerIsInGuild()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user && user->IsInGuild();
}

// The premium price as written on the button: a whole number, no separators.
std::string PriceText(const std::shared_ptr<QuorlinLogic::Item>& price)
{
    return price ? Amount(price->Amount()) : std::string();
}

} // namespace

// Logging in answers later, so the config moves into the callback to outlive this call. If the
// login fails nothing opens and none of the config's callbacks is run.
void UserListPopupBehaviour::Show(Config config)
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        Open(config);
        return;
    }
    backend.LogIn([config = std::move(config)](bool success) {
        if (success)
            Open(config);
    });
}

void UserListPopupBehaviour::Close()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
}

// Guild members come first for a player in a guild, friends for everyone else. The guild list is
// filled at once, the friends list only when the request answers.
void UserListPopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    if (PlayerIsInGuild())
        OnClickShowGuildMemebers();
    else
        OnClickShowFriendsButton();
}

// Runs both for a real opening and as the redraw after a tab change. An empty parameter keeps the
// stored config, which is how the callbacks survive switching tabs; a parameter holding some other
// type clears it, and then choosing does nothing and Select all is hidden.
void UserListPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    if (parameter.HasValue()) {
        const Config* config = parameter.Get<Config>();
        _config = config ? std::make_shared<Config>(*config) : nullptr;
    }
    SetText(_windowHeader, Translate(_mode == Mode::GuildList ? "GUILD_MEMBERS" : "FRIENDS"));
    // The tab being shown has its button disabled, so only the other one can be pressed.
    SetButtonEnabled(_showGuildMemebersButton, _mode != Mode::GuildList);
    SetButtonEnabled(_showFriendsButton, _mode != Mode::FriendList);
    ReloadList();
    SetupAllButton();
}

void UserListPopupBehaviour::OnClickShowGuildMemebers()
{
    if (!PlayerIsInGuild()) {
        QuorlinLogic::AlertManager::Show("ALERT_NOT_IN_GUILD");
        return;
    }
    SetActive(_loadingScreen, true);
    SetActive(_loadingScreen, false);
    const auto& guild = GameManager::Backend().Guilds().MyGuild();
    // The guild may not be loaded even though the user counts as a member; the list and mode then
    // stay as they were.
    if (!guild || guild->Members().empty())
        return;
    const std::string me = GameManager::Settings().UserId();
    _listOfUsers.clear();
    // The player is left out, so nobody can pick themselves. In a guild of one this leaves no
    // rows, and the popup still switches to the guild tab and shows the empty notice.
    for (const auto& member : guild->Members())
        if (member && member->UserId() != me)
            _listOfUsers.push_back(member);
    _mode = Mode::GuildList;
    Setup({});
}

void UserListPopupBehaviour::OnClickShowFriendsButton()
{
    SetActive(_loadingScreen, true);
    // The answer may arrive after the popup is destroyed, so the callback holds a Ref and looks
    // the popup up again instead of capturing this.
    Platform::Ref<UserListPopupBehaviour> self(this);
    GameManager::Backend().Friends().GetAllFriends([self](std::optional<std::vector<UserPtr>> friends) {
        UserListPopupBehaviour* popup = self.Get();
        if (!popup)
            return;
        // Hidden before the result is examined, so a failed request does not leave the loading
        // notice up. No value means failure and keeps the current list; an empty vector is a valid
        // answer and leads to the empty notice.
        SetActive(popup->_loadingScreen, false);
        if (!friends)
            return;
        popup->_listOfUsers.assign(friends->begin(), friends->end());
        popup->_mode = Mode::FriendList;
        popup->Setup({});
    });
}

// Rebuilds the rows from _listOfUsers and scrolls back to the top. With no list view in place the
// count stays 0 and the empty notice shows.
void UserListPopupBehaviour::ReloadList()
{
    Platform::RecyclingListView* list = _scrollList.Get();
    int rows = 0;
    if (list) {
        list->Data().clear();
        Platform::Ref<UserListPopupBehaviour> self(this);
        for (const UserPtr& user : _listOfUsers) {
            UserListSlotBehaviour::Config row;
            row.User = user;
            // Each closure keeps its own copy of the user pointer, so a row stays valid when
            // _listOfUsers is replaced, and a Ref to the popup, so a late click or cooldown poll
            // finds nothing rather than a dead object.
            row.OnClick = [self, user] {
                if (UserListPopupBehaviour* popup = self.Get())
                    popup->OnUserChosen(user);
            };
            row.GetCooldown = [self, user] {
                UserListPopupBehaviour* popup = self.Get();
                return popup ? popup->CooldownOf(user) : 0;
            };
            // ScrollCellIndex casts to exactly this type, a shared pointer to a const Config.
            // Storing any other type, even a non-const one, would make the rows come up empty.
            list->Data().emplace_back(std::make_shared<const UserListSlotBehaviour::Config>(std::move(row)));
        }
        rows = static_cast<int>(list->Data().size());
        // The data must be complete and the count set before the refill, because refilling binds
        // cells to these entries.
        list->SetTotalCount(rows);
        list->RefillCells(0);
    }
    SetActive(_thisListIsEmptyNotice, rows == 0);
}

// Select all is offered only when the config can handle it; otherwise the button is hidden and no
// price is created.
void UserListPopupBehaviour::SetupAllButton()
{
    Platform::Button* button = _selectAllButton.Get();
    if (!button)
        return;
    const bool shown = _config && _config->OnAllSelected;
    button->GetSceneObject()->SetActive(shown);
    if (!shown)
        return;
    SetText(_selectAllPriceText, PriceText(SelectAllPrice()), true);
}

// Created on first use and then kept, so the amount on the button and the amount charged come from
// the same item. A later change of the remote value does not reach a popup that already has its
// price. Without a config manager the price is 25.
const std::shared_ptr<QuorlinLogic::Item>& UserListPopupBehaviour::SelectAllPrice()
{
    if (!_selectAllPrice) {
        Harrowby::IConfigManager* remote = GameManager::ConfigManager();
        const double amount
            = remote ? static_cast<double>(remote->GetLongValue(RemoteConfig::SELECT_ALL_BTN_PRICE)) : 25;
        _selectAllPrice = QuorlinLogic::Item::Create(
            amount, GameManager::Items().GetCurrencyTemplateId(QuorlinLogic::CurrencyType::Premium));
    }
    return _selectAllPrice;
}

// Zero means the user can be chosen now, and is also the answer when the config sets no cooldown
// rule.
int UserListPopupBehaviour::CooldownOf(const UserPtr& user) const
{
    return _config && _config->GetCooldown ? _config->GetCooldown(user) : 0;
}

void UserListPopupBehaviour::OnUserChosen(const UserPtr& user)
{
    if (_config && _config->OnUserSelected && user)
        _config->OnUserSelected(user);
}

// Returns whether the price was really spent. For a price of 25, a purse of 40 at the press and 20
// at the answer, nothing is taken and the result is false.
bool UserListPopupBehaviour::SpendIfStillAffordable(const std::shared_ptr<QuorlinLogic::Item>& price, bool success)
{
    // The caller answers after its requests came back: the purse may have changed since the
    // button was pressed, so it is asked again rather than spent into the red.
    if (!success || !price || !price->IsEnough(true))
        return false;
    price->Spend();
    return true;
}

// Only checks the purse and hands over the whole list, users on cooldown included; the charge
// waits for the caller's answer. Every answer of true charges again, so the caller must give it
// once.
void UserListPopupBehaviour::OnClickAll()
{
    const std::shared_ptr<QuorlinLogic::Item> price = SelectAllPrice();
    if (!price || !price->IsEnough(true))
        return;
    if (!_config || !_config->OnAllSelected)
        return;
    // The callback holds the price itself and not the popup, so the charge still works when the
    // popup has closed in the meantime.
    _config->OnAllSelected(_listOfUsers, [price](bool success) { SpendIfStillAffordable(price, success); });
}

// ---- UserListSlotBehaviour

void UserListSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, and the cell
    // then shows as a row without a user.
    const auto* config = std::any_cast<std::shared_ptr<const Config>>(&data.Data);
    _config = config ? *config : nullptr;
    // A newly bound user writes its own cooldown, whatever the previous one showed.
    _lastCooldown = 0;
    Setup();
}

// Also handles a row with no user: the texts are emptied, the lights go off and the choose button
// is hidden, so nothing of the previous user remains in a recycled cell.
void UserListSlotBehaviour::Setup()
{
    const auto user = _config ? _config->User : nullptr;
    if (AvatarBehaviour* avatar = _avatarBehaviour.Get())
        avatar->Setup(user);
    Social::ShowPlayerLine(user.get(), _name, _level, _lastActive, _loggedInGreenLight, _loggedInYellowLight);
    if (Platform::Button* choose = chooseButton.Get())
        choose->GetSceneObject()->SetActive(static_cast<bool>(user));
}

// The cooldown is not tested here; the cover that Update lays over the button is what keeps a
// waiting user from being chosen.
void UserListSlotBehaviour::OnClickChoose()
{
    Setup();
    if (_config && _config->OnClick)
        _config->OnClick();
}

// Follows the cooldown each frame. Going 2, 2, 1, 0 writes the label on the first 2 and on the 1,
// skips the repeated 2, and at 0 sets the row up once and lifts the cover; later frames at 0 only
// keep the cover off.
void UserListSlotBehaviour::Update()
{
    Platform::SceneObject* cover = _cooldownGo.Get();
    if (!cover)
        return;
    // A row without a user stays covered with a blank timer.
    if (!_config || !_config->User) {
        cover->SetActive(true);
        SetText(_cooldownTimer, std::string(), true);
        return;
    }
    const int cooldown = _config->GetCooldown ? _config->GetCooldown() : 0;
    if (cooldown <= 0) {
        // The row was set up when its user was bound; only a cooldown that has just ended sets it
        // up again (the avatar and the line are not rebuilt every frame).
        if (_lastCooldown > 0) {
            _lastCooldown = 0;
            Setup();
        }
        cover->SetActive(false);
        return;
    }
    cover->SetActive(true);
    // Formatting and label changes happen only when the number changes, not every frame.
    // ScrollCellIndex resets the remembered value to 0, so a new user's positive cooldown always
    // differs on the first frame.
    if (static_cast<double>(cooldown) != _lastCooldown) {
        _lastCooldown = cooldown;
        SetText(_cooldownTimer, QuorlinLogic::StringFormat::Stoper(cooldown, false));
    }
}

// ---- The builder

namespace {

constexpr float ROW_HEIGHT = 200.0f;
// In a row of 200 this leaves 24 units above and below the vertically centred avatar.
constexpr float AVATAR = 152.0f;

void BuildUserCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* row = cell.AddComponent<UserListSlotBehaviour>();
    Social::AttachPlayerLine(*row, Social::MakePlayerLine(cell, AVATAR, 420.0f));
    Platform::Button* choose = Kit::TextButton(
        "Choose", cell, {0.0f, 0.0f}, {232.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "CHOOSE");
    // Must come before MakeCover below, which copies the button's rectangle as it stands at that
    // moment.
    PlaceAt(*choose->GetSceneObject(), {1.0f, 0.5f}, {-24.0f, 0.0f});
    row->chooseButton = choose;
    Bind(choose, row, &UserListSlotBehaviour::OnClickChoose);
    const Social::Cover cover = Social::MakeCover("Cooldown", *choose);
    row->_cooldownGo = cover.Root;
    row->_cooldownTimer = cover.Timer;
}

} // namespace

PopableObject* MakeUserListPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("UserListPopup", parent, "FRIENDS", {1000.0f, 1560.0f});
    auto* popup = frame.Root->AddComponent<UserListPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    popup->_windowHeader = frame.Title;
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* tabs = Kit::TopBand("Tabs", *content, Theme::ButtonHeight, 0.0f, 0.0f);
    // At 400 wide and centred 216 to either side, the two tabs leave 32 units between them.
    Platform::Button* guild = Kit::TextButton(
        "Guild", *tabs, {-216.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "GUILD_MEMBERS");
    Platform::Button* friends = Kit::TextButton(
        "Friends", *tabs, {216.0f, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "FRIENDS");
    popup->_showGuildMemebersButton = guild;
    popup->_showFriendsButton = friends;
    Bind(guild, popup, &UserListPopupBehaviour::OnClickShowGuildMemebers);
    Bind(friends, popup, &UserListPopupBehaviour::OnClickShowFriendsButton);
    Platform::SceneObject* area = Kit::Stretched("Area", *content);
    // Lowers the top of the list area by the tab band and a gap, so rows do not scroll beneath the
    // tabs.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(Theme::ButtonHeight + Theme::RowGap)});
    const Kit::ListParts list = Kit::MakeList("List", *area, ROW_HEIGHT, BuildUserCell, "THIS_LIST_IS_EMPTY");
    // The list brings its own handling of the empty state. It is removed and its notice hidden
    // because ReloadList drives the popup's own notice, created below; keeping both could show the
    // text twice.
    list.Root->GetComponent<Kit::ListEmptyState>()->Destroy();
    list.Empty->SetActive(false);
    popup->_scrollList = list.List;
    Platform::SceneObject* empty = Kit::Centred("Empty", *area, {0.0f, 0.0f}, {800.0f, 160.0f});
    Kit::KeyLabel(*empty, "THIS_LIST_IS_EMPTY", Kit::Small);
    empty->SetActive(false);
    popup->_thisListIsEmptyNotice = empty;
    Platform::SceneObject* loading = Kit::Centred("Loading", *area, {0.0f, 0.0f}, {800.0f, 120.0f});
    Kit::KeyLabel(*loading, "LOADING", Kit::Small);
    loading->SetActive(false);
    popup->_loadingScreen = loading;

    // Select all: the caption, the gem and its price.
    Platform::SceneObject* footer = Kit::Anchored(
        "SelectAllRow", *frame.Window, {0.5f, 0.0f}, {0.0f, Theme::PanelPadding}, {720.0f, Theme::ButtonHeight});
    // With the pivot on the lower edge, PanelPadding is the distance from the window's bottom to
    // the row's bottom, whatever the row's height.
    footer->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 0.0f});
    const Kit::PriceButton selectAll = Kit::MakePriceButton(
        "SelectAll", *footer, {0.0f, 0.0f}, {720.0f, Theme::ButtonHeight}, Platform::SpriteRef("gems"));
    Kit::LabelStyle caption = Kit::Amount;
    caption.Size = Theme::BodySize;
    caption.Alignment = Platform::TextAnchor::MiddleLeft;
    Kit::KeyLabel(
        *Kit::Anchored("Caption", *selectAll.Button->GetSceneObject(), {0.0f, 0.5f}, {32.0f, 0.0f}, {360.0f, 72.0f}),
        "SELECT_ALL", caption);
    popup->_selectAllButton = selectAll.Button;
    popup->_selectAllPriceText = selectAll.Amount;
    Bind(selectAll.Button, popup, &UserListPopupBehaviour::OnClickAll);
    return popup;
}

// Sets only OnUserSelected, with an empty handler: rows can be pressed without effect, no row has
// a cooldown, and Select all stays hidden because OnAllSelected is unset.
Harrowby::PopupParameter UserListPopupExample()
{
    UserListPopupBehaviour::Config config;
    config.OnUserSelected = [](const UserListPopupBehaviour::UserPtr&) {};
    return Harrowby::PopupParameter(std::move(config));
}

} // namespace Velmora
