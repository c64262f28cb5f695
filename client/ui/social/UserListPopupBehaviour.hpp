#pragma once
// The request that opens the user picker (kind UserListPopup) with the caller's callbacks: one
// user chosen, optionally all listed users at once, and each user's cooldown. Opening logs in
// first when needed and opens nothing when that fails; it blocks no input and shows no alert of
// its own.
#include <functional>
#include <memory>
#include <vector>

namespace QuorlinLogic {
class SafeUser;
}

namespace Velmora {

class UserListPopupBehaviour {
public:
    using UserPtr = std::shared_ptr<QuorlinLogic::SafeUser>;
    // Whole seconds of cooldown left for a user; 0 or less means none.
    using GetCooldown = std::function<int(const UserPtr&)>;

    struct Config {
        std::function<void(const UserPtr&)> OnUserSelected;
        // The listed users and a completion taking whether the gifts were spent; without it the
        // picker hides its select-all button.
        std::function<void(const std::vector<UserPtr>&, std::function<void(bool)>)> OnAllSelected;
        UserListPopupBehaviour::GetCooldown GetCooldown;
        // Callbacks do not compare: every request is a new one.
        friend bool operator==(const Config&, const Config&) { return false; }
    };

    static void Show(Config config);
    // Closes the popup on top.
    static void Hide();
};

} // namespace Velmora
