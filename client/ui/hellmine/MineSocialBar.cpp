/*
 * Shows players of the mine ranking around the player's own floor, in three segments of four
 * avatars, and lists a tapped segment's players in a window. The bar downloads the ranking when it
 * is enabled and after each mine event, then hands the list to its segments. Each segment keeps
 * the users whose floor distance fits its range, sorted by floor, and LayoutMineSegment decides
 * who gets a place. A tap passes the whole selection, not just the avatars that fit, to the
 * window, which merges in the player and fills a recycling list.
 */
#include "client/ui/hellmine/MineSocialBar.hpp"

#include <algorithm>
#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "client/ui/social/SocialParts.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

constexpr float FADE_SECONDS = 0.3f;

int PlayerFloor()
{
    return GameManager::Backend().HellMine().Floor();
}

} // namespace

// The range is tested on the distance to the player, so a user on floor 12 counts as 2 when the
// player is on floor 10. Null entries are dropped here, which lets SetupSlots read the floors
// without a check.
std::vector<MineUserPtr> SelectMineSegmentUsers(
    const std::vector<MineUserPtr>& users, int playerFloor, const MineSegmentRange& range)
{
    std::vector<MineUserPtr> selected;
    for (const MineUserPtr& user : users)
        if (user && range.Holds(user->MineFloor() - playerFloor))
            selected.push_back(user);
    // The floors must ascend, as LayoutMineSegment and MineWindowRows look for the first deeper
    // user. The stable sort keeps the ranking's order among users on the same floor.
    std::stable_sort(selected.begin(), selected.end(),
        [](const MineUserPtr& a, const MineUserPtr& b) { return a->MineFloor() < b->MineFloor(); });
    return selected;
}

// Returns one entry per place: an index into userFloors or one of the two markers. The player goes
// before the first strictly deeper user and so after those on the same floor. Floors 9, 10, 11
// with the player on 10 and four places give 0, 1, player, 2.
std::vector<int> LayoutMineSegment(
    const std::vector<int>& userFloors, int playerFloor, bool showsPlayer, int placeCount)
{
    std::vector<int> places(static_cast<std::size_t>(std::max(0, placeCount)), MINE_PLACE_EMPTY);
    bool playerPlaced = false;
    for (int i = 0; i < static_cast<int>(userFloors.size()) && i < placeCount; ++i) {
        if (showsPlayer && !playerPlaced && playerFloor < userFloors[static_cast<std::size_t>(i)]) {
            places[static_cast<std::size_t>(i)] = MINE_PLACE_PLAYER;
            playerPlaced = true;
        }
        // Once the player has a place, the users after it move one to the right. The one pushed
        // past the last place is left out, so floors 9, 10, 10, 11 around a player on 10 lose the
        // 11.
        const int place = playerPlaced ? i + 1 : i;
        if (place >= placeCount)
            break;
        places[static_cast<std::size_t>(place)] = i;
    }
    // With no deeper user the player takes the last place, not the next free one: floor 9 alone
    // and a player on 10 give 0, empty, empty, player. In a full row the player replaces the user
    // in that place.
    if (showsPlayer && !playerPlaced && placeCount > 0)
        places.back() = MINE_PLACE_PLAYER;
    return places;
}

// Merges the player into the sorted users by the same rule as LayoutMineSegment, before the first
// deeper one, but without a limit on places, so nobody is dropped. A null player leaves the list
// as it is.
std::vector<MineUserPtr> MineWindowRows(const std::vector<MineUserPtr>& users, const MineUserPtr& player)
{
    if (!player)
        return users;
    std::vector<MineUserPtr> rows;
    bool placed = false;
    for (const MineUserPtr& user : users) {
        if (!placed && user && user->MineFloor() > player->MineFloor()) {
            rows.push_back(player);
            placed = true;
        }
        rows.push_back(user);
    }
    if (!placed)
        rows.push_back(player);
    return rows;
}

// Null while nobody is logged in; the window then lists only the other users.
MineUserPtr MinePlayerAsSafeUser()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user ? user->GetAsSafeUser() : nullptr;
}

// ---- MineSocialSlotBehaviour

void MineSocialSlotBehaviour::Setup(const std::vector<MineUserPtr>& users, MineMiniSocialWindowBehaviour* window)
{
    _mineMiniSocialWindowBehaviour = window;
    _listOfUsersOnThisSlot = SelectMineSegmentUsers(users, PlayerFloor(), _range);
    SetupSlots();
}

void MineSocialSlotBehaviour::Size(std::size_t place, float multiplier)
{
    // The views are built at the size of the players' rows, so that picture, frame and level badge
    // keep their proportions, and drawn scaled to the place's size.
    if (place >= _rects.size())
        return;
    if (Platform::RectTransform* rect = _rects[place].Get()) {
        rect->SetSizeDelta({VIEW_SIDE, VIEW_SIDE});
        // The multiplier sets the drawn side relative to BASE_SLOT_GRAPHICS_SIZE. Dividing by
        // VIEW_SIDE turns that side into a scale, as the rect itself keeps its full size.
        const float scale = BASE_SLOT_GRAPHICS_SIZE * multiplier / VIEW_SIDE;
        rect->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
}

// Undoes what ShowUser did to a place, including the player's larger size, so that the next set-up
// can give the place to someone else.
void MineSocialSlotBehaviour::ClearPlace(std::size_t place)
{
    Size(place, BASE_RECT_SIZE);
    if (place < _avatars.size())
        Kit::ShowObject(_avatars[place], false);
}

void MineSocialSlotBehaviour::ShowUser(std::size_t place, const MineUserPtr& user, int avatarId, bool player)
{
    if (place >= _avatars.size() || place >= _frames.size())
        return;
    // An avatar id without an item template leaves the place hidden, as ClearPlace left it, and
    // the rest of the segment is still drawn.
    if (!GameManager::Items().TryGetTemplateById(avatarId)) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Can't find avatar item template");
        return;
    }
    Kit::ShowObject(_avatars[place], true);
    // A user's avatar, frame and level; the player's own chosen avatar and frame.
    if (AvatarBehaviour* view = _frames[place].Get()) {
        // A null user stands for the player, whose call from SetupSlots passes no user.
        if (user)
            view->Setup(user);
        else
            view->Setup();
    }
    Size(place, player ? PLAYER_RECT_SIZE : BASE_RECT_SIZE);
    // The player's avatar draws over its neighbours.
    if (player && place < _rects.size())
        if (Platform::RectTransform* rect = _rects[place].Get())
            rect->GetSceneObject()->GetTransform().SetAsLastSibling();
}

void MineSocialSlotBehaviour::SetupSlots()
{
    // A place needs both an avatar object and a view, so the shorter list sets how many places are
    // laid out.
    const std::size_t count = std::min(_avatars.size(), _frames.size());
    for (std::size_t i = 0; i < _avatars.size(); ++i)
        ClearPlace(i);
    std::vector<int> floors;
    for (const MineUserPtr& user : _listOfUsersOnThisSlot)
        floors.push_back(user->MineFloor());
    const std::vector<int> places
        = LayoutMineSegment(floors, PlayerFloor(), _showMyAvatarHere, static_cast<int>(count));
    // Cleared on each set-up, so a segment that no longer shows the player does not keep an old
    // place.
    _playerPlace.reset();
    for (std::size_t place = 0; place < places.size(); ++place) {
        const int shown = places[place];
        // Entries from 0 up are indexes into _listOfUsersOnThisSlot; the markers for an empty
        // place and for the player have to stay negative for this test.
        if (shown >= 0) {
            const MineUserPtr& user = _listOfUsersOnThisSlot[static_cast<std::size_t>(shown)];
            ShowUser(place, user, user->Avatar(), false);
        }
    }
    for (std::size_t place = 0; place < places.size(); ++place)
        if (places[place] == MINE_PLACE_PLAYER) {
            ShowUser(place, nullptr, GameManager::Settings().CurrentAvatarId(), true);
            _playerPlace = static_cast<int>(place);
        }
}

void MineSocialSlotBehaviour::OnClick()
{
    MineMiniSocialWindowBehaviour* window = _mineMiniSocialWindowBehaviour.Get();
    if (!window) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Mini social window reference is null");
        return;
    }
    // An empty segment opens the window only where the player belongs, with the player as its
    // single row. On the other segments the tap does nothing.
    if (_listOfUsersOnThisSlot.empty()) {
        if (_showMyAvatarHere)
            window->ShowUsers({}, MinePlayerAsSafeUser());
        return;
    }
    window->ShowUsers(_listOfUsersOnThisSlot, _showMyAvatarHere ? MinePlayerAsSafeUser() : nullptr);
}

// ---- MineSocialBarBeahviour

void MineSocialBarBeahviour::OnEnable()
{
    // Dropping old subscriptions first keeps a repeated enable from starting two downloads per
    // event.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnMineRefresh, [this] { Setup(); });
    _subscriptions.Add(events.OnMineStatRefresh, [this] { Setup(); });
    Setup();
}

void MineSocialBarBeahviour::OnDisable()
{
    _subscriptions.Reset();
}

void MineSocialBarBeahviour::Setup()
{
    // The answer may come after the bar is gone, so the callback holds a reference it can test
    // instead of this.
    Platform::Ref<MineSocialBarBeahviour> self(this);
    GameManager::Backend().HellMine().DownloadMiniSocialRanking([self](QuorlinLogic::HellMine::SafeUserList list) {
        // The list belongs to the callback and the pointer is good only during this call; the
        // segments copy the entries they keep.
        if (MineSocialBarBeahviour* bar = self.Get())
            bar->SetupRakings(&list);
    });
}

void MineSocialBarBeahviour::SetupRakings(const std::vector<MineUserPtr>* list)
{
    if (!list) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "given ranking list is null, skiping ranking setup");
        return;
    }
    for (const Platform::Ref<MineSocialSlotBehaviour>& slot : _socialSlots)
        if (MineSocialSlotBehaviour* segment = slot.Get())
            segment->Setup(*list, _mineMiniSocialWindowBehaviour.Get());
}

// ---- MineMiniSocialWindowBehaviour

void MineMiniSocialWindowBehaviour::Fade(float from, float to)
{
    // A fade still running is stopped first, or two tweens would write the same alpha. The new one
    // starts from the given value, not the current alpha, so reopening during a fade-out begins
    // again at 0.
    if (_tween) {
        _tween->StopAndDestroy(true);
        _tween.reset();
    }
    if (Platform::CanvasGroup* group = _canvasGrup.Get())
        _tween = Harrowby::TweensExtension::TweenAlpha(group, this, from, to, FADE_SECONDS);
}

void MineMiniSocialWindowBehaviour::Show()
{
    _shown = true;
    if (Platform::CanvasGroup* group = _canvasGrup.Get()) {
        // Taps are accepted from the start of the fade, not from its end.
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    // Moves the window to the end of its siblings, so it draws over the rest of the mine screen.
    GetSceneObject()->GetTransform().SetAsLastSibling();
    Fade(0.0f, 1.0f);
}

void MineMiniSocialWindowBehaviour::Hide()
{
    _shown = false;
    if (Platform::CanvasGroup* group = _canvasGrup.Get()) {
        // The object stays active at alpha 0 and covers the whole mine window, so it has to stop
        // catching taps, and does so before the fade has ended.
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
    }
    Fade(1.0f, 0.0f);
}

void MineMiniSocialWindowBehaviour::ShowUsers(const std::vector<MineUserPtr>& users, const MineUserPtr& player)
{
    Show();
    Platform::RecyclingListView* list = _scrollList.Get();
    if (!list)
        return;
    const std::vector<MineUserPtr> rows = MineWindowRows(users, player);
    // The rows are replaced before the count is set and the cells are refilled from the top,
    // because the cells read their user from this data.
    list->Data().clear();
    for (const MineUserPtr& user : rows)
        list->Data().emplace_back(MineListSlotBehaviour::Config{user});
    list->SetTotalCount(static_cast<int>(rows.size()));
    list->RefillCells(0);
}

// ---- MineListSlotBehaviour

void MineListSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null for data of another type instead of throwing; the
    // row then has no config and is drawn blank.
    const auto* config = std::any_cast<Config>(&data.Data);
    _config = config ? std::optional<Config>(*config) : std::nullopt;
    Setup();
}

void MineListSlotBehaviour::Setup()
{
    const MineUserPtr user = _config ? _config->User : nullptr;
    if (AvatarBehaviour* avatar = _avatarBehaviour.Get()) {
        if (user)
            avatar->Setup(user);
        // Cells are reused, so the avatar has to be hidden for a row without a user and shown
        // again when the cell gets one.
        avatar->GetSceneObject()->SetActive(static_cast<bool>(user));
    }
    Social::ShowPlayerLine(user.get(), _name, _level, _lastActive, _loggedInGreenLight, _loggedInYellowLight);
    // The number follows the translation directly, so any space between them has to come from the
    // translated text.
    SetText(_floorText, user ? Translate("FLOOR") + std::to_string(user->MineFloor()) : std::string(), true);
}

void MineListSlotBehaviour::OnClick()
{
    if (_config && _config->User)
        ShowOrArrivesLater(PopAbleType::Statistics, Harrowby::PopupParameter(_config->User));
}

// ---- The builder

namespace {

constexpr int SEGMENTS = 3;
constexpr int PLACES = 4;
constexpr float ROW_HEIGHT = 184.0f;
constexpr float AVATAR = 144.0f;

// Shallower players, the neighbours within a floor (with the player), the deeper ones.
constexpr MineSegmentRange RANGES[SEGMENTS] = {{0, true, -2, false}, {-1, false, 1, false}, {2, false, 0, true}};
// Read by the same index as RANGES. Just one segment is true, so the player appears once in the
// bar.
constexpr bool SHOWS_PLAYER[SEGMENTS] = {false, true, false};

// Handed to MakeList as the builder of a cell. It only creates and wires the parts; the user
// arrives later through ScrollCellIndex.
void BuildRow(Platform::SceneObject& cell)
{
    Kit::Card(cell, true);
    auto* row = cell.AddComponent<MineListSlotBehaviour>();
    Social::AttachPlayerLine(*row, Social::MakePlayerLine(cell, AVATAR, 400.0f));
    Kit::LabelStyle floor = Kit::Amount;
    floor.Size = Theme::BodySize;
    floor.Alignment = Platform::TextAnchor::MiddleRight;
    floor.Color = Theme::Jules;
    row->_floorText = Kit::Label(*Kit::Anchored("Floor", cell, {1.0f, 0.5f}, {-24.0f, 0.0f}, {220.0f, 64.0f}), floor);
    auto* button = cell.AddComponent<Platform::Button>();
    Bind(button, row, &MineListSlotBehaviour::OnClick);
}

MineMiniSocialWindowBehaviour* BuildWindow(Platform::SceneObject& window)
{
    Platform::SceneObject* root = Kit::Stretched("Players", window);
    Kit::Fill(*root, Theme::Dim, true);
    auto* behaviour = root->AddComponent<MineMiniSocialWindowBehaviour>();
    auto* group = root->AddComponent<Platform::CanvasGroup>();
    // Starts in the state Hide ends in. Without it the dimmed root would cover the mine screen and
    // take its taps before the first Show.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    behaviour->_canvasGrup = group;
    Platform::SceneObject* panel = Kit::Centred("Panel", *root, {0.0f, 0.0f}, {880.0f, 1200.0f});
    Kit::Panel(*panel, Theme::Panel, true);
    Kit::KeyLabel(*Kit::TopBand("Title", *panel, 96.0f, Theme::PanelPadding, Theme::PanelPadding), "HELL_MINE_PLAYERS",
        Kit::Heading);
    Platform::SceneObject* area = Kit::Stretched("Area", *panel, Theme::PanelPadding);
    auto* rect = area->GetComponent<Platform::RectTransform>();
    // The list area stops below the title, 96 high, and above the close button, with one row gap
    // to each.
    rect->SetOffsetMax({-Theme::PanelPadding, -(Theme::PanelPadding + 96.0f + Theme::RowGap)});
    rect->SetOffsetMin({Theme::PanelPadding, Theme::PanelPadding + Theme::ButtonHeight + Theme::RowGap});
    const Kit::ListParts list = Kit::MakeList("List", *area, ROW_HEIGHT, BuildRow, "THIS_LIST_IS_EMPTY");
    behaviour->_scrollList = list.List;
    Platform::Button* exit = Kit::TextButton(
        "Exit", *panel, {0.0f, 0.0f}, {360.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "CLOSE");
    PlaceAt(*exit->GetSceneObject(), {0.5f, 0.0f}, {0.0f, Theme::PanelPadding});
    Bind(exit, behaviour, &MineMiniSocialWindowBehaviour::OnClickExit);
    return behaviour;
}

} // namespace

MineSocialBarBeahviour* BuildMineSocialBar(Platform::SceneObject& bar, Platform::SceneObject& window)
{
    auto* behaviour = bar.AddComponent<MineSocialBarBeahviour>();
    MineMiniSocialWindowBehaviour* players = BuildWindow(window);
    behaviour->_mineMiniSocialWindowBehaviour = players;
    const float gap = Theme::Step;
    const float width = 296.0f;
    // Places are spaced by the player's enlarged size, so that the larger avatar stays inside the
    // segment wherever it lands.
    const float side = MineSocialSlotBehaviour::BASE_SLOT_GRAPHICS_SIZE * MineSocialSlotBehaviour::PLAYER_RECT_SIZE;
    for (int s = 0; s < SEGMENTS; ++s) {
        const std::string name = "Segment[" + std::to_string(s) + "]";
        Platform::SceneObject* segment
            = Kit::Centred(name.c_str(), bar, {(s - 1) * (width + gap * 2.0f), 0.0f}, {width, 112.0f});
        Kit::Card(*segment);
        auto* slot = segment->AddComponent<MineSocialSlotBehaviour>();
        slot->_range = RANGES[s];
        slot->_showMyAvatarHere = SHOWS_PLAYER[s];
        Platform::SceneObject* places = Kit::Stretched("Places", *segment);
        for (int p = 0; p < PLACES; ++p) {
            const std::string placeName = "Place[" + std::to_string(p) + "]";
            // Spreads the places evenly between margins of 16. The step is (264 - side) / 3, so
            // neighbours overlap once side is above 66, which is why the player's avatar is moved
            // to the front.
            const float x = -width * 0.5f + 16.0f + side * 0.5f + p * (width - 32.0f - side) / (PLACES - 1);
            Platform::SceneObject* place = Kit::Centred(placeName.c_str(), *places, {x, 0.0f},
                {MineSocialSlotBehaviour::VIEW_SIDE, MineSocialSlotBehaviour::VIEW_SIDE});
            AvatarBehaviour* view = Social::AvatarIn(*place, MineSocialSlotBehaviour::VIEW_SIDE);
            place->SetActive(false);
            // The three lists grow together, since one place number is used to index them all.
            slot->_avatars.push_back(place);
            slot->_frames.push_back(view);
            slot->_rects.push_back(place->GetComponent<Platform::RectTransform>());
        }
        // The segment's tap lies over its avatars.
        Platform::SceneObject* tap = Kit::Stretched("Tap", *segment);
        // Draws nothing visible but catches the taps, so a touch anywhere on the segment, even on
        // an empty place, reaches OnClick.
        Kit::Fill(*tap, Theme::Invisible, true);
        auto* button = tap->AddComponent<Platform::Button>();
        Bind(button, slot, &MineSocialSlotBehaviour::OnClick);
        behaviour->_socialSlots.push_back(slot);
    }
    return behaviour;
}

} // namespace Velmora
