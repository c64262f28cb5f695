#pragma once
// What the player can do with an item, and the two questions every screen asks of one: how much
// of it the player owns and whether that is enough.
//
// The main action (ItemAction) closes the popup on top first, then acts by kind: a package opens,
// a gift goes to the user picker, a timed multiplier is used, a party booster asks first; any other
// kind leads to its target place (the skills, the crafts from their unlock level, the shop on the
// tab of the place, the soul enhancement and the mine crafts after a log-in when needed).
#include <functional>
#include <memory>
#include <vector>

namespace QuorlinLogic {
class Item;
class SafeUser;
} // namespace QuorlinLogic

namespace Velmora {

class ItemExtensions {
public:
    using ItemPtr = std::shared_ptr<QuorlinLogic::Item>;
    using UserPtr = std::shared_ptr<QuorlinLogic::SafeUser>;

    // Opens the item popup (nothing for none, or while it is open already).
    static void ShowPopup(const ItemPtr& item, bool fromInventory = false);
    static void ItemAction(const ItemPtr& item);
    // Uses a whole number of a timed income multiplier, when owned.
    static void UseModifier(const ItemPtr& item, long long amount);
    // Asks to confirm, then boosts the guild party with the booster.
    static void UseBooster(const ItemPtr& item);
    static void OpenSendGiftPopup(const ItemPtr& item);
    static void OpenUserPanelToSendGift(const ItemPtr& item);
    static int GetGiftCooldownForUser(const UserPtr& user);
    static void SendGift(const UserPtr& user, const ItemPtr& item);
    static void SendGiftsToAll(const std::vector<UserPtr>& users, std::function<void(bool)> spend, const ItemPtr& item);
    static void OpenMultiplePackages(const ItemPtr& item);
    static bool IsEnough(const QuorlinLogic::Item* item, double amount, bool showAlert);
    static bool IsEnough(const ItemPtr& item, double amount, bool showAlert)
    {
        return IsEnough(item.get(), amount, showAlert);
    }
    static double OwnedAmount(const QuorlinLogic::Item* item);
    static double OwnedAmount(const ItemPtr& item) { return OwnedAmount(item.get()); }
};

} // namespace Velmora
