#pragma once
// The in-game shops of the client's shop configuration (InGameShopConfig): each sells items for
// items or currencies, for a rewarded video or for real money. A shop may offer only a drawn
// subset of its slots, drawn again whenever its timer runs out, and may be refreshed early for
// gems at a price that rises with each use during the day. What must survive a restart (when each
// shop was refreshed, which slots were drawn and bought, the gem refreshes used today) lives in
// the player record.
//
// Payment rules: Buy() sells slots priced in items or currencies; a money slot is bought with
// BuyForMoney (a store purchase of its ProductId through Shop::Buy) and a video slot with
// BuyForVideo (a rewarded video) or BuyForTicket (a video ticket); each grants only inside a true
// answer. A slot whose price or
// goods are server items is never offered: the server alone grants and spends those.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/items/LootRandom.hpp"
#include "logic/shops/GameShopConfigurations.hpp"
#include "logic/shops/GameShopType.hpp"

namespace QuorlinLogic {

class Item;
class GameShop;

class GameShopSlot : public Harrowby::Networking::DataObject<GameShopSlotModel>,
                     public std::enable_shared_from_this<GameShopSlot> {
public:
    // The rewarded-video placements of the slots: the AutoBot shop's and every other shop's.
    static constexpr const char* VIDEO_PLACEMENT = "shop_slot_buy";
    static constexpr const char* AUTOBOT_VIDEO_PLACEMENT = "auto_clicker";

    GameShopSlot(std::shared_ptr<GameShopSlotModel> model, GameShopType shopType, bool shopIsRandomized);

    int Id() const { return Data()->Id; }
    int Chance() const { return Data()->Chance; }
    bool IsForVideo() const { return Data()->IsForVideo; }
    bool IsForMoney() const { return Data()->IsForMoney; }
    bool IsUnlimited() const { return Data()->IsUnlimited; }
    const std::string& ProductId() const { return Data()->ProductId; }
    GameShopType ShopType() const { return _shopType; }

    // The item received; none when its template is unknown.
    const std::shared_ptr<Item>& ToBuy() const { return _toBuy; }
    // The price item; none without a price (a template id of 0 or less) or for an unknown template.
    const std::shared_ptr<Item>& Price() const { return _price; }
    // False when the price or the goods are server items (never offered).
    bool IsOffered() const { return _isOffered; }

    // Offered, and for a randomised shop among the slots drawn at the last refresh.
    bool IsAvailable() const;
    bool IsBought() const;
    bool IsSoldout() const;
    // Not sold out; a video or money slot needs no more; else the price is owned (the alert of
    // what is missing is shown when `showAlert`).
    bool IsAbleToBuy(bool showAlert = true) const;

    // Sells a slot priced in items or currencies: grants it and spends the price. False (nothing
    // changed) for a money or video slot, one sold out or not on offer, or an unaffordable price.
    bool Buy();
    // Why Buy would refuse: a money or video slot (an error line), one not on sale (silent), the
    // price not owned (the price's not-enough alert; silent without a price).
    Refused BuyRefusal() const;
    // Buys a money slot through the store; `result` hears whether it was bought (and granted).
    void BuyForMoney(std::function<void(bool)> result);
    // Plays the rewarded video of a video slot; a watched video grants it. A video watched for a
    // slot that went off sale meanwhile grants nothing, with an error line saying so.
    void BuyForVideo(std::function<void(bool)> result);
    // Pays a video slot with one video ticket instead of a video: only a video slot on sale, and
    // only when the ticket is owned; the ticket is spent and the slot granted together. False
    // (nothing spent) otherwise.
    bool BuyForTicket(const std::shared_ptr<Item>& ticket);

    // Order for slot lists: not sold out first, money, video, higher price template id, higher id;
    // 1 when there is no other slot, else -1, 0 or 1.
    int CompareTo(const GameShopSlot* other) const;

private:
    // Marks it bought and grants the goods, spending the price when `spendPrice`.
    void Grant(bool spendPrice);
    // Not sold out and on offer: the common test of the three ways to pay.
    bool IsOnSale() const;

    GameShopType _shopType;
    bool _shopIsRandomized;
    bool _isOffered = true;
    std::shared_ptr<Item> _price;
    std::shared_ptr<Item> _toBuy;
};

class GameShop : public Harrowby::Networking::DataObject<GameShopConfigurationModel> {
public:
    explicit GameShop(std::shared_ptr<GameShopConfigurationModel> model);

    GameShopType ShopType() const { return Data()->Type; }
    double RefreshTime() const { return Data()->RefreshTime; }
    bool AreSlotsRandomized() const { return Data()->AreSlotsRandomized; }
    int NumberOfSlotsToChoose() const { return Data()->NumberOfSlotsToChoose; }
    bool IsAbleToBeRefreshedByGems() const { return Data()->IsAbleToBeRefreshedByGems; }
    bool IsWithTimer() const { return RefreshTime() > 0.001; }

    // Server time of the last refresh; 0 when never refreshed.
    double CreationTimestamp() const;
    // With a timer the whole seconds to the next refresh on the server clock (never below 0);
    // without one, 1.
    int SecondsLeftToRefresh() const;
    bool IsRefreshRequired() const { return IsWithTimer() && SecondsLeftToRefresh() <= 0; }
    int RefreshForGemsCount() const;
    // 0 for a shop that is not randomised, else the sum of every slot's weight.
    int TotalChance();

    // Every slot, in configuration order.
    const std::vector<std::shared_ptr<GameShopSlot>>& Slots();
    // The available slots in configuration order (the Avatars shop: not sold out first, then
    // by id descending); kept until the next refresh.
    const std::vector<std::shared_ptr<GameShopSlot>>& ActiveSlots();

    // 0 without a timer; else the configuration's price of the next gem refresh (the last one
    // repeats), 50 with a warning when the configuration has no price list.
    int GetGemsRefreshPrice() const;
    // Nothing without a timer. Not for gems: refreshes at once. For gems: only when allowed and
    // affordable (else the alert of the gems): spends the price, refreshes, counts the use.
    // Answers whether it refreshed.
    bool Refresh(bool forGems);
    void RefreshInternal();

    // The draw of a randomised shop: replaces `chosen` with the slot ids in the order drawn
    // (reusing its storage). `random(min, max)` answers a whole number in [min, max].
    void DrawSlots(const LootRandom::Source& random, std::vector<int>& chosen);

private:
    std::optional<int> _totalChance;
    std::vector<std::shared_ptr<GameShopSlot>> _slots;
    bool _slotsMade = false;
    std::vector<std::shared_ptr<GameShopSlot>> _activeSlots;
    bool _activeSlotsMade = false;
    std::vector<std::shared_ptr<GameShopSlot>> _working;
};

class GameShops : public Harrowby::Networking::DataObject<GameShopConfigurations> {
public:
    GameShops();

    // One shop per configuration, in order.
    const std::vector<std::shared_ptr<GameShop>>& Shops();
    // The shop of the type; none with an error line when no shop has it.
    GameShop* GetShopOfType(GameShopType type);

    // Refreshes the expired timed shops, then resets the gem refresh counts once a day; only while
    // the game is played. Subscribed to the logic event Loop by the first configuration.
    void Loop();
    void RefreshShopsIfNeeded();
    void RefreshGemsRefreshBuyCount();

    // Replaces the random source of the draws; none restores the process generator.
    static void SetRandomSource(LootRandom::Source source);
    static const LootRandom::Source& RandomSource();

protected:
    void OnDataRefreshed() override;

private:
    std::vector<std::shared_ptr<GameShop>> _shops;
    bool _shopsMade = false;
    std::map<GameShopType, GameShop*> _cachedShops;
};

} // namespace QuorlinLogic
