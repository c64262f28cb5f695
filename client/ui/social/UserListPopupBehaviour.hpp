#pragma once
// The user picker (kind UserListPopup): lists the player's guild mates (the player left out) or
// friends, each with presence lights, level and the caller's cooldown, and hands the chosen user,
// or everybody listed for the select-all price in gems, to the caller's callbacks. Opening logs
// in first when needed and opens nothing when that fails; it blocks no input and shows no alert
// of its own. The select-all price is only taken when the caller reports success, and is checked
// again at that moment: a purse that went short in between is refused with its not-enough alert
// and nothing is spent.
//
//   UserListPopup   Dim, Window: Title, Close, Content/Tabs (Guild, Friends),
//                   Content/List/Content/Cell[n] (Avatar/View, Name, Level, LastActive, Lights/Green,
//                   Lights/Yellow, Choose, Cooldown/Timer), Content/Empty, Content/Loading,
//                   SelectAll (Icon, Amount, Caption)
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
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

class UserListPopupBehaviour : public PopableObject {
public:
    using UserPtr = std::shared_ptr<QuorlinLogic::SafeUser>;
    // Whole seconds of cooldown left for a user; 0 or less means none.
    using GetCooldown = std::function<int(const UserPtr&)>;

    struct Config {
        std::function<void(const UserPtr&)> OnUserSelected;
        // The listed users and a completion taking whether the gifts were sent; without it the
        // picker hides its select-all button.
        std::function<void(const std::vector<UserPtr>&, std::function<void(bool)>)> OnAllSelected;
        UserListPopupBehaviour::GetCooldown GetCooldown;
        // Callbacks do not compare: every request is a new one.
        friend bool operator==(const Config&, const Config&) { return false; }
    };

    enum class Mode { GuildList = 0, FriendList = 1 };

    // Template settings.
    Platform::Ref<Platform::Button> _showGuildMemebersButton;
    Platform::Ref<Platform::Button> _showFriendsButton;
    Platform::Ref<Platform::Button> _selectAllButton;
    Platform::Ref<Platform::Text> _selectAllPriceText;
    Platform::Ref<Platform::RecyclingListView> _scrollList;
    Platform::Ref<Platform::SceneObject> _loadingScreen;
    Platform::Ref<Platform::Text> _windowHeader;
    Platform::Ref<Platform::SceneObject> _thisListIsEmptyNotice;

    static void Show(Config config);
    // Closes the popup on top (the request's way out; a popup's own Hide is its base's).
    static void Close();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickShowGuildMemebers();
    void OnClickShowFriendsButton();
    void ReloadList();
    void SetupAllButton();
    void OnClickAll();
    // The premium price of choosing everybody: the remote "select_all_button_price" (25 by
    // default), read once per popup.
    const std::shared_ptr<QuorlinLogic::Item>& SelectAllPrice();
    int CooldownOf(const UserPtr& user) const;
    void OnUserChosen(const UserPtr& user);
    // The completion handed to OnAllSelected: spends the price when the caller succeeded and the
    // purse still holds it; false when nothing was spent.
    static bool SpendIfStillAffordable(const std::shared_ptr<QuorlinLogic::Item>& price, bool success);

    Mode CurrentMode() const { return _mode; }
    const std::vector<UserPtr>& Users() const { return _listOfUsers; }

protected:
    void OnEnable() override;

private:
    std::shared_ptr<QuorlinLogic::Item> _selectAllPrice;
    std::vector<UserPtr> _listOfUsers;
    std::shared_ptr<Config> _config;
    Mode _mode = Mode::GuildList;
};

class UserListSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    struct Config {
        std::shared_ptr<QuorlinLogic::SafeUser> User;
        std::function<void()> OnClick;
        std::function<int()> GetCooldown;
    };

    // Template settings.
    Platform::Ref<AvatarBehaviour> _avatarBehaviour;
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::Text> _level;
    Platform::Ref<Platform::Text> _lastActive;
    Platform::Ref<Platform::SceneObject> _loggedInGreenLight;
    Platform::Ref<Platform::SceneObject> _loggedInYellowLight;
    Platform::Ref<Platform::Button> chooseButton;
    Platform::Ref<Platform::SceneObject> _cooldownGo;
    Platform::Ref<Platform::Text> _cooldownTimer;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup();
    void OnClickChoose();
    const Config* RowConfig() const { return _config.get(); }

protected:
    // The cooldown cover and its timer, written when the second changes; the row is set up again
    // only when a shown cooldown ends.
    void Update() override;

private:
    double _lastCooldown = 0;
    std::shared_ptr<const Config> _config;
};

} // namespace Velmora
