/*
 * Turns the shop configuration into slots with goods and prices, sells them, and renews timed
 * shops. The logic Loop event drives GameShops, which refreshes expired shops, while the ways to
 * pay for a slot all end in the shared Grant. Both sides meet in the player record: its maps,
 * keyed by shop type, hold refresh times, drawn ids, bought ids and gem refresh counts, so slots
 * and shops read that state back from there. Shop and slot objects belong to one configuration and
 * are rebuilt when it is refreshed. A redraw has to drop the cached active list before listeners
 * hear of it, which RefreshInternal takes care of.
 */
#include "logic/shops/GameShops.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"
#include "logic/shops/Shop.hpp"

namespace QuorlinLogic {
namespace {

const char* ShopTypeName(GameShopType type)
{
    switch (type) {
    case GameShopType::Unknown:
        return "Unknown";
    case GameShopType::BasicShop:
        return "BasicShop";
    case GameShopType::GemsShop:
        return "GemsShop";
    case GameShopType::Avatars:
        return "Avatars";
    case GameShopType::Guild:
        return "Guild";
    case GameShopType::AutoBot:
        return "AutoBot";
    case GameShopType::Tickets:
        return "Tickets";
    }
    return "Unknown";
}

// A missing map, a shop type without an entry and an absent id all answer false. A shop that was
// not drawn yet therefore has no chosen slots, and one without purchases has no bought ones.
bool Contains(const std::optional<std::map<GameShopType, std::vector<int>>>& lists, GameShopType type, int id)
{
    if (!lists)
        return false;
    auto found = lists->find(type);
    return found != lists->end() && std::find(found->second.begin(), found->second.end(), id) != found->second.end();
}

// The process generator as a source, made once.
const LootRandom::Source& ProcessRandom()
{
    static const LootRandom::Source source = &LootRandom::Next;
    return source;
}

// Starts as an empty function, which RefreshInternal takes as the sign to use the process
// generator. The one source is shared by the draws of every shop.
LootRandom::Source& ShopsRandom()
{
    static LootRandom::Source source;
    return source;
}

} // namespace

// Slots.

GameShopSlot::GameShopSlot(std::shared_ptr<GameShopSlotModel> model, GameShopType shopType, bool shopIsRandomized)
    : DataObject(std::move(model))
    , _shopType(shopType)
    , _shopIsRandomized(shopIsRandomized)
{
    // Without a record there is nothing to sell: both items stay null and the slot is withheld
    // from sale.
    if (!Data()) {
        _isOffered = false;
        return;
    }
    const GameShopSlotModel& record = *Data();
    _toBuy = Item::Create(record.ToBuy.Amount, record.ToBuy.TemplateId);
    if (record.PriceModel.TemplateId > 0)
        _price = Item::Create(record.PriceModel.Amount, record.PriceModel.TemplateId);
    if ((_toBuy && _toBuy->IsServerItem()) || (_price && _price->IsServerItem()))
        _isOffered = false;
}

bool GameShopSlot::IsAvailable() const
{
    if (!_isOffered)
        return false;
    // A fixed shop offers its whole list, so neither a draw nor a player is needed. A randomised
    // one without a player or a first draw offers nothing.
    if (!_shopIsRandomized)
        return true;
    Player* player = GameManager::Player();
    return player && Contains(player->ChosenShopSlots, _shopType, Id());
}

// Purchases are remembered by slot id for randomised shops alone, since Grant empties the list of
// the others. A fixed slot answers false here however often it was bought.
bool GameShopSlot::IsBought() const
{
    if (!_shopIsRandomized)
        return false;
    Player* player = GameManager::Player();
    return player && Contains(player->BoughtShopSlots, _shopType, Id());
}

// The two ownership tests come before the unlimited flag, so an owned bot or an unlocked avatar is
// sold out even in a slot marked unlimited.
bool GameShopSlot::IsSoldout() const
{
    if (_shopType == GameShopType::AutoBot && _toBuy && _toBuy->GetOwnedAmount() > 0)
        return true;
    if (_shopType == GameShopType::Avatars && _toBuy && _toBuy->IsAvatarUnlocked())
        return true;
    if (IsUnlimited())
        return false;
    return IsBought();
}

bool GameShopSlot::IsAbleToBuy(bool showAlert) const
{
    if (!_isOffered || IsSoldout())
        return false;
    // Answered before the price is looked at, so these slots never raise the not-enough alert.
    if (IsForVideo() || IsForMoney())
        return true;
    return _price && _price->IsEnough(showAlert);
}

Refused GameShopSlot::BuyRefusal() const
{
    // The kind of payment is judged before the sale state: a money slot that is already sold out
    // still gives the error line, not the silent refusal.
    if (IsForMoney() || IsForVideo())
        return Refusal::Error("The shop slot " + std::to_string(Id()) + " is paid by "
            + (IsForMoney() ? "a store purchase" : "a rewarded video") + "; it is not sold for items");
    if (!IsOnSale() || !_price)
        return Refusal::Silent();
    return _price->ShortfallRefusal();
}

bool GameShopSlot::IsOnSale() const
{
    return _isOffered && _toBuy && !IsSoldout() && IsAvailable();
}

bool GameShopSlot::Buy()
{
    if (Refuse(BuyRefusal()))
        return false;
    Grant(true);
    return true;
}

void GameShopSlot::BuyForMoney(std::function<void(bool)> result)
{
    if (!result) {
        LogicLog::Error("Given result action is null");
        return;
    }
    // Answers at once, without opening the store, when the slot cannot be sold this way.
    if (!IsForMoney() || !IsOnSale()) {
        result(false);
        return;
    }
    // The slot object may be dropped by a configuration refresh before the answer: it is held.
    auto self = shared_from_this();
    GameManager::Shop().Buy(
        ProductId(),
        [self, result = std::move(result)](bool bought) {
            // A true answer grants without testing the sale state again, unlike the video path.
            // The price item is left alone because the store took the payment, and the grant comes
            // before the answer so that the caller sees the goods in place.
            if (bought)
                self->Grant(false);
            result(bought);
        },
        Shop::Payload(Id()));
}

void GameShopSlot::BuyForVideo(std::function<void(bool)> result)
{
    if (!result) {
        LogicLog::Error("Given result action is null");
        return;
    }
    if (!IsForVideo() || !IsOnSale()) {
        result(false);
        return;
    }
    // The callback's copy keeps this slot alive until the video answers, even if its shop has been
    // rebuilt.
    auto self = shared_from_this();
    RewardedVideo::ShowRewardedVideo(
        [self, result = std::move(result)](bool watched) {
            // A refresh may have sold the slot out meanwhile: the video then grants nothing.
            const bool granted = watched && self->IsOnSale();
            if (granted)
                self->Grant(false);
            else if (watched)
                LogicLog::Error("The video for the shop slot " + std::to_string(self->Id())
                    + " was watched, but the slot is no longer on sale; nothing was granted");
            // Reports the grant, not the viewing: a video watched to the end for a slot that went
            // off sale answers false.
            result(granted);
        },
        _shopType == GameShopType::AutoBot ? AUTOBOT_VIDEO_PLACEMENT : VIDEO_PLACEMENT);
}

bool GameShopSlot::BuyForTicket(const std::shared_ptr<Item>& ticket)
{
    // The null test has to stand before the amount is read. Once this condition is passed there is
    // no early exit left, so the ticket is not spent without the grant being made.
    if (!IsForVideo() || !IsOnSale() || !ticket || ticket->GetOwnedAmount() < 1.0)
        return false;
    ticket->Spend(1.0);
    Grant(false);
    return true;
}

// Does not check anything itself: callers must have settled payment and sale state first. Without
// a player the goods are still claimed, but no purchase is recorded.
void GameShopSlot::Grant(bool spendPrice)
{
    Player* player = GameManager::Player();
    if (player && !player->BoughtShopSlots)
        player->BoughtShopSlots.emplace();
    if (player)
        (*player->BoughtShopSlots)[_shopType];
    Reward::ClaimItem(_toBuy, 1, false);
    if (spendPrice && _price)
        _price->Spend();
    if (player) {
        // Looked up again after the claim instead of keeping a reference across it; the lookup
        // makes the entry anew if it is gone.
        std::vector<int>& bought = (*player->BoughtShopSlots)[_shopType];
        // An unlimited slot with id 7 bought twice leaves {7, 7}, which is harmless because
        // Contains asks only for presence. A fixed shop keeps an empty list.
        if (_shopIsRandomized)
            bought.push_back(Id());
        else
            bought.clear();
    }
    // Raised last, so listeners find the goods, the price and the bought list already settled.
    GameManager::EventManager().OnGameShopSlotBought.Invoke();
}

int GameShopSlot::CompareTo(const GameShopSlot* other) const
{
    if (!other)
        return 1;
    // Gives -1 when only the first flag is set, placing that slot earlier, and 0 when both agree,
    // which passes the decision to the next criterion.
    auto order = [](bool first, bool second) { return first == second ? 0 : (first ? -1 : 1); };
    if (int c = order(!IsSoldout(), !other->IsSoldout()))
        return c;
    if (int c = order(IsForMoney(), other->IsForMoney()))
        return c;
    if (int c = order(IsForVideo(), other->IsForVideo()))
        return c;
    // A slot without a price item counts as id 0 and so follows those with a positive one. Price
    // ids 12 against 5 give -1: the slot priced with 12 comes first.
    const int price = _price ? _price->Id() : 0;
    const int otherPrice = other->_price ? other->_price->Id() : 0;
    if (price != otherPrice)
        return price > otherPrice ? -1 : 1;
    if (Id() != other->Id())
        return Id() > other->Id() ? -1 : 1;
    return 0;
}

// Shops.

GameShop::GameShop(std::shared_ptr<GameShopConfigurationModel> model)
    : DataObject(std::move(model))
{ }

// With no stored time the deadline in SecondsLeftToRefresh is the refresh time alone, for example
// 3600 instead of the stored time plus 3600.
double GameShop::CreationTimestamp() const
{
    Player* player = GameManager::Player();
    if (!player || !player->ShopCreationTimestamp)
        return 0;
    auto found = player->ShopCreationTimestamp->find(ShopType());
    return found == player->ShopCreationTimestamp->end() ? 0 : found->second;
}

int GameShop::SecondsLeftToRefresh() const
{
    // The 1 keeps a shop without a timer from looking expired to a test for 0 or less.
    if (!IsWithTimer())
        return 1;
    return Timer::GetSecondsLeft(CreationTimestamp() + RefreshTime(), true);
}

int GameShop::RefreshForGemsCount() const
{
    Player* player = GameManager::Player();
    if (!player || !player->ShopsGemsRefreshCount)
        return 0;
    auto found = player->ShopsGemsRefreshCount->find(ShopType());
    return found == player->ShopsGemsRefreshCount->end() ? 0 : found->second;
}

int GameShop::TotalChance()
{
    if (!AreSlotsRandomized())
        return 0;
    // Summed once per shop object; a configuration refresh replaces the object and the cached sum
    // with it.
    if (!_totalChance) {
        long long sum = 0;
        for (const auto& slot : Data()->Slots)
            sum += slot.Chance;
        // The sum is built in 64 bits and then limited, so it cannot overflow the int. Weights
        // adding up to 3000000000 give 2147483646, and a negative sum gives 0.
        _totalChance = static_cast<int>(std::clamp<long long>(sum, 0, 2147483646));
    }
    return *_totalChance;
}

const std::vector<std::shared_ptr<GameShopSlot>>& GameShop::Slots()
{
    if (!_slotsMade) {
        // A flag, not an emptiness test, marks the list as built, so a shop configured without
        // slots is not built again on each call. Each slot owns a copy of its record and stays
        // usable after the configuration is replaced.
        _slotsMade = true;
        for (const auto& record : Data()->Slots)
            _slots.push_back(std::make_shared<GameShopSlot>(
                std::make_shared<GameShopSlotModel>(record), ShopType(), AreSlotsRandomized()));
    }
    return _slots;
}

const std::vector<std::shared_ptr<GameShopSlot>>& GameShop::ActiveSlots()
{
    // A purchase does not clear this flag: a slot bought since the list was built stays in it, at
    // its old place, until RefreshInternal asks for a new list. The returned reference shows the
    // new content after that.
    if (!_activeSlotsMade) {
        _activeSlotsMade = true;
        _activeSlots.clear();
        for (const auto& slot : Slots())
            if (slot->IsAvailable())
                _activeSlots.push_back(slot);
        if (ShopType() == GameShopType::Avatars) {
            // With ids 3 (sold out), 5 and 9 the order becomes 9, 5, 3.
            std::stable_sort(_activeSlots.begin(), _activeSlots.end(), [](const auto& a, const auto& b) {
                const bool aSold = a->IsSoldout();
                const bool bSold = b->IsSoldout();
                if (aSold != bSold)
                    return !aSold;
                return a->Id() > b->Id();
            });
        }
    }
    return _activeSlots;
}

int GameShop::GetGemsRefreshPrice() const
{
    if (!IsWithTimer())
        return 0;
    const QuorlinLogic::Config* config = GameManager::Config();
    if (config && config->GameShopRefreshGemsCost && !config->GameShopRefreshGemsCost->empty()) {
        const std::vector<int>& prices = *config->GameShopRefreshGemsCost;
        // The list is known not to be empty here, so the upper bound is at least 0. With prices
        // {10, 20, 40}, a count of 0 gives 10, 2 gives 40 and 5 still gives 40.
        const int index = std::clamp(RefreshForGemsCount(), 0, static_cast<int>(prices.size()) - 1);
        return prices[static_cast<std::size_t>(index)];
    }
    Harrowby::Log::Warning("Returned default price of reset because config of shops refresh prices is null");
    return 50;
}

bool GameShop::Refresh(bool forGems)
{
    if (!IsWithTimer())
        return false;
    if (!forGems) {
        RefreshInternal();
        return true;
    }
    if (!IsAbleToBeRefreshedByGems())
        return false;
    // Read before the counter goes up, so this refresh is charged at the price the player was
    // shown for it.
    const int price = GetGemsRefreshPrice();
    Currency& gems = GameManager::Pocket().Premium();
    if (!gems.IsEnoughWithAlert(price))
        return false;
    gems.Spend(price);
    RefreshInternal();
    if (Player* player = GameManager::Player()) {
        if (!player->ShopsGemsRefreshCount)
            player->ShopsGemsRefreshCount.emplace();
        // A missing counter starts at 0, so the first gem refresh of a shop stores 1 and the next
        // one is priced from the second entry.
        ++(*player->ShopsGemsRefreshCount)[ShopType()];
    }
    return true;
}

void GameShop::RefreshInternal()
{
    Player* player = GameManager::Player();
    // Without a player there is nowhere to store a time or a draw; the cached list is still
    // dropped and the event still raised.
    if (player) {
        if (!player->ShopCreationTimestamp)
            player->ShopCreationTimestamp.emplace();
        (*player->ShopCreationTimestamp)[ShopType()] = Timer::ServerTimestamp();
        if (AreSlotsRandomized()) {
            if (!player->ChosenShopSlots)
                player->ChosenShopSlots.emplace();
            const LootRandom::Source& source = GameShops::RandomSource();
            DrawSlots(source ? source : ProcessRandom(), (*player->ChosenShopSlots)[ShopType()]);
        }
        // Forgetting the purchases makes a slot that is drawn again buyable again.
        if (player->BoughtShopSlots)
            player->BoughtShopSlots->erase(ShopType());
    }
    // Has to precede the event: a listener that asks for ActiveSlots would otherwise get the list
    // of the previous draw.
    _activeSlotsMade = false;
    GameManager::EventManager().OnGameShopRefreshed.Invoke();
}

// Weighted draw without replacement: each round picks a number, finds the slot whose range holds
// it, and takes that slot and its weight out of the later rounds.
void GameShop::DrawSlots(const LootRandom::Source& random, std::vector<int>& chosen)
{
    chosen.clear();
    // Drawn slots are erased from this copy, so the shop's own list keeps its content and order.
    _working.assign(Slots().begin(), Slots().end());
    long long total = TotalChance();
    // Ends early when the slots run out, so asking for 5 out of 3 slots gives at most 3 ids.
    for (int round = 0; round < NumberOfSlotsToChoose(); ++round) {
        if (_working.empty())
            break;
        // A whole number in 0..total, both ends included: the last slot of the list covers one
        // value more than its weight.
        const long long b = random ? random(0, total) : 0;
        long long sum = 0;
        // Walks from the end while adding up weights. With weights A=1, B=2, C=3 the total is 6: C
        // takes 0 to 3, B takes 4 and 5, A takes 6. For b = 4, C fails as 4 > 3, then B matches as
        // 3 <= 4 <= 5, and the next round draws from a total of 4.
        for (auto it = _working.end(); it != _working.begin();) {
            --it;
            const long long chance = (*it)->Chance();
            if (sum <= b && b <= sum + chance) {
                chosen.push_back((*it)->Id());
                total -= chance;
                _working.erase(it);
                break;
            }
            sum += chance;
        }
    }
    // Releases the shared slots while keeping the vector's storage for the next draw.
    _working.clear();
}

// The shops.

GameShops::GameShops()
    : DataObject(nullptr, true)
{ }

void GameShops::OnDataRefreshed()
{
    EventManager& events = GameManager::EventManager();
    // Removing first leaves a single subscription however many times the configuration arrives.
    events.Loop.Remove(this);
    events.Loop.Add(this, [this] { Loop(); });
    _shops.clear();
    _shopsMade = false;
    // These are raw pointers into the shops just destroyed, so they have to go together with them.
    _cachedShops.clear();
    // Slots of server items are never offered; the configuration is wrong to hold them.
    if (Data()) {
        for (const auto& shop : Shops())
            for (const auto& slot : shop->Slots())
                if (!slot->IsOffered())
                    LogicLog::Error("The slot " + std::to_string(slot->Id()) + " of the shop "
                        + ShopTypeName(shop->ShopType()) + " trades a server item; it is never offered");
    }
}

const std::vector<std::shared_ptr<GameShop>>& GameShops::Shops()
{
    if (!_shopsMade) {
        // Asked before a configuration exists, this settles on an empty list; OnDataRefreshed
        // clears the flag so that the real one is built.
        _shopsMade = true;
        if (Data())
            for (const auto& record : Data()->GameShops)
                _shops.push_back(std::make_shared<GameShop>(std::make_shared<GameShopConfigurationModel>(record)));
    }
    return _shops;
}

GameShop* GameShops::GetShopOfType(GameShopType type)
{
    if (auto found = _cachedShops.find(type); found != _cachedShops.end())
        return found->second;
    // If two shops share a type, the first in configuration order is returned. A failed search is
    // not cached, so each repeat logs the error again.
    for (const auto& shop : Shops()) {
        if (shop->ShopType() == type) {
            _cachedShops[type] = shop.get();
            return shop.get();
        }
    }
    Harrowby::Log::Error(std::string("Didn't found shop by type: ") + ShopTypeName(type));
    return nullptr;
}

void GameShops::Loop()
{
    if (!GameManager::IsPlaying())
        return;
    RefreshShopsIfNeeded();
    RefreshGemsRefreshBuyCount();
}

void GameShops::RefreshShopsIfNeeded()
{
    for (const auto& shop : Shops())
        if (shop->IsRefreshRequired())
            shop->RefreshInternal();
}

void GameShops::RefreshGemsRefreshBuyCount()
{
    Player* player = GameManager::Player();
    if (!player)
        return;
    const double today = Timer::DayTimestamp();
    if (player->LastShopsRefreshPriceReset >= today)
        return;
    player->ShopsGemsRefreshCount.reset();
    // Moves the mark past the current day value. If that value is 1000, the mark becomes 1001, and
    // later calls return early until the day value exceeds 1001.
    player->LastShopsRefreshPriceReset = today + 1;
    GameManager::EventManager().OnShopRefreshPricesReset.Invoke();
}

void GameShops::SetRandomSource(LootRandom::Source source)
{
    ShopsRandom() = std::move(source);
}

const LootRandom::Source& GameShops::RandomSource()
{
    return ShopsRandom();
}

} // namespace QuorlinLogic
