#pragma once
// The hell mine's social bar: segments that each cover a range of floors relative to the player's
// and show the small avatars of the friends and guild mates on those floors (the player's own avatar
// enlarged in the segment that holds the player); a tap on a segment opens the players' window, a
// fading list of rows (avatar, name, level, last activity, floor) whose row opens that player's
// statistics. The friends and mates come from HellMine::DownloadMiniSocialRanking.
//
//   Content/SocialBar/Segment[n]   Place[i] (Avatar), the segment takes the tap
//   Window/Players                 Panel: Title, List/Content/Cell[n] (Avatar, Name, Level, Lights,
//                                  LastActive, Floor), Exit
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class TweenCanvasGroup;
}

namespace QuorlinLogic {
class SafeUser;
}

namespace Velmora {

class AvatarBehaviour;
class MineMiniSocialWindowBehaviour;

using MineUserPtr = std::shared_ptr<QuorlinLogic::SafeUser>;

// A segment's range of floors relative to the player's: a user belongs when the relative floor is at
// most Down (or that side is infinite) and at least Up (or that side is infinite).
struct MineSegmentRange {
    int Up = 0;
    bool UpIsInfinite = false;
    int Down = 0;
    bool DownIsInfinite = false;

    bool Holds(int relativeFloor) const
    {
        return (DownIsInfinite || relativeFloor <= Down) && (UpIsInfinite || relativeFloor >= Up);
    }
};

// The users of a segment ordered by floor, lowest first; equal floors keep the answer's order.
std::vector<MineUserPtr> SelectMineSegmentUsers(
    const std::vector<MineUserPtr>& users, int playerFloor, const MineSegmentRange& range);

// What each place of a segment shows: a user's index in the ordered list, the player, or nothing.
inline constexpr int MINE_PLACE_EMPTY = -1;
inline constexpr int MINE_PLACE_PLAYER = -2;
// The users walked in floor order; the player goes before the first user strictly deeper, users
// after the player move one place on; a player not placed so takes the last place, over any user.
std::vector<int> LayoutMineSegment(
    const std::vector<int>& userFloors, int playerFloor, bool showsPlayer, int placeCount);

// The window's rows: the users in order, the player (when given) before the first user strictly
// deeper, or last.
std::vector<MineUserPtr> MineWindowRows(const std::vector<MineUserPtr>& users, const MineUserPtr& player);

// The player as another player's views show them, from the logged-in user (none when logged out).
MineUserPtr MinePlayerAsSafeUser();

class MineSocialSlotBehaviour : public Platform::Component {
public:
    static constexpr int DEPTH_GAP = 1;
    static constexpr float BASE_SLOT_GRAPHICS_SIZE = 75.0f;
    static constexpr float BASE_RECT_SIZE = 0.75f;
    static constexpr float PLAYER_RECT_SIZE = 1.25f;
    // The side the places' avatar views are built at (the players' rows'), scaled down to
    // BASE_SLOT_GRAPHICS_SIZE times the place's multiplier.
    static constexpr float VIEW_SIDE = 144.0f;

    // Template settings: the places, one object, view and rectangle each.
    std::vector<Platform::Ref<Platform::SceneObject>> _avatars;
    std::vector<Platform::Ref<AvatarBehaviour>> _frames;
    std::vector<Platform::Ref<Platform::RectTransform>> _rects;
    MineSegmentRange _range;
    bool _showMyAvatarHere = false;

    void Setup(const std::vector<MineUserPtr>& users, MineMiniSocialWindowBehaviour* window);
    void OnClick();

    const std::vector<MineUserPtr>& Users() const { return _listOfUsersOnThisSlot; }
    // The place the player was drawn at (none when the segment does not show the player).
    std::optional<int> PlayerPlace() const { return _playerPlace; }

private:
    void SetupSlots();
    void ClearPlace(std::size_t place);
    void Size(std::size_t place, float multiplier);
    void ShowUser(std::size_t place, const MineUserPtr& user, int avatarId, bool player);

    Platform::Ref<MineMiniSocialWindowBehaviour> _mineMiniSocialWindowBehaviour;
    std::vector<MineUserPtr> _listOfUsersOnThisSlot;
    std::optional<int> _playerPlace;
};

class MineSocialBarBeahviour : public Platform::Component {
public:
    // Template settings.
    std::vector<Platform::Ref<MineSocialSlotBehaviour>> _socialSlots;
    Platform::Ref<MineMiniSocialWindowBehaviour> _mineMiniSocialWindowBehaviour;

    void Setup();
    void SetupRakings(const std::vector<MineUserPtr>* list);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class MineMiniSocialWindowBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Platform::CanvasGroup> _canvasGrup;

    void ShowUsers(const std::vector<MineUserPtr>& users, const MineUserPtr& player);
    void Show();
    void Hide();
    void OnClickExit() { Hide(); }
    bool IsShown() const { return _shown; }

private:
    void Fade(float from, float to);

    bool _shown = false;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _tween;
};

class MineListSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    struct Config {
        MineUserPtr User;
    };

    // Template settings.
    Platform::Ref<AvatarBehaviour> _avatarBehaviour;
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::Text> _level;
    Platform::Ref<Platform::Text> _lastActive;
    Platform::Ref<Platform::Text> _floorText;
    Platform::Ref<Platform::SceneObject> _loggedInGreenLight;
    Platform::Ref<Platform::SceneObject> _loggedInYellowLight;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    void OnClick();

private:
    std::optional<Config> _config;
};

// Builds the bar's segments across `bar` and the players' window over `window`.
MineSocialBarBeahviour* BuildMineSocialBar(Platform::SceneObject& bar, Platform::SceneObject& window);

} // namespace Velmora
