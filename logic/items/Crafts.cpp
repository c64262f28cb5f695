/*
 * Groups the game data's recipes by tab, holds the batch size that every recipe reads when it
 * checks, prices and completes a craft, and clears the player's daily counts from the Loop. Until
 * Initialize has run with a craft list, lookups find nothing and no daily reset takes place.
 */
#include "logic/items/Crafts.hpp"

#include <algorithm>

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

void Crafts::Initialize(const GameSave& save)
{
    if (!save.Crafts) {
        LogicLog::Info("Skipping crafts initialization, there are no crafts");
        return;
    }
    _craftTabs.clear();
    for (const std::shared_ptr<CraftModel>& model : *save.Crafts) {
        auto craft = std::make_shared<Craft>(model);
        _craftTabs[craft->BelongTab()].push_back(std::move(craft));
    }
    auto& loop = GameManager::EventManager().Loop;
    // Removing first keeps a repeated Initialize at one Update per Loop. The callback holds a bare
    // this, so the catalogue must outlive its subscription.
    loop.Remove(this);
    loop.Add(this, [this] { Update(); });
}

std::vector<std::shared_ptr<Craft>> Crafts::GetCrafts(CraftTab tab) const
{
    auto found = _craftTabs.find(tab);
    return found == _craftTabs.end() ? std::vector<std::shared_ptr<Craft>>{} : found->second;
}

std::shared_ptr<Craft> Crafts::GetCraft(int id) const
{
    // Should an id occur twice, the lowest tab value wins, then list order.
    for (const auto& [tab, crafts] : _craftTabs)
        for (const std::shared_ptr<Craft>& craft : crafts)
            if (craft->Id() == id)
                return craft;
    return nullptr;
}

void Crafts::SetAmountToCraft(std::uint32_t value)
{
    _amountToCraft = std::clamp(value, MIN_AMOUNT_TO_CRAFT, MAX_AMOUNT_TO_CRAFT);
}

bool Crafts::IsMultipleCraftPriced() const
{
    if (_amountToCraft <= 1)
        return true;
    const Config* config = GameManager::Config();
    return config && config->GemsPricesForMultipleCraftsAmount && !config->GemsPricesForMultipleCraftsAmount->empty();
}

std::int32_t Crafts::GemsPrice() const
{
    if (_amountToCraft <= 1)
        return 0;
    if (!IsMultipleCraftPriced()) {
        LogicLog::Error("GemsPricesForMultipleCraftsAmount is missing or empty: crafting several at once is off");
        return 0;
    }
    const std::vector<int>& prices = *GameManager::Config()->GemsPricesForMultipleCraftsAmount;
    const auto last = static_cast<std::int64_t>(prices.size()) - 1;
    // Two crafts read index 0 and five read index 3; with only three prices, five crafts use the
    // last one, index 2.
    const auto index = std::clamp(static_cast<std::int64_t>(_amountToCraft) - 2, std::int64_t{0}, last);
    return prices[static_cast<std::size_t>(index)];
}

void Crafts::Update()
{
    Player* player = GameManager::Player();
    if (!player)
        return;
    const double day = Timer::DayTimestamp();
    if (day <= player->CraftsReset)
        return;
    if (player->CraftsToday)
        player->CraftsToday->clear();
    // The mark is set past the current day value, so later ticks reading that same value return at
    // the check above.
    player->CraftsReset = day + 1;
    GameManager::EventManager().OnCraftsReset.Invoke();
}

} // namespace QuorlinLogic
