#pragma once
// A craft recipe of the game data: ingredients (slots) in, a reward out, a cooldown, and a gem
// price for skipping the cooldown that grows with the recipe's crafts of the day. Its lasting
// state lives in the player record (CraftsCooldowns, CraftsToday, NumberOfCrafts). A recipe whose
// main result is a server item (an enhance stone) is made by the server through the soul of the
// god; every other recipe is made at once, locally.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "logic/items/AbstractCraft.hpp"
#include "logic/items/CraftModel.hpp"
#include "logic/items/ICraft.hpp"

namespace QuorlinLogic {

class Craft : public AbstractCraft<CraftModel>, public ICraft, public std::enable_shared_from_this<Craft> {
public:
    // The gem price of skipping the cooldown above the table's last count.
    static constexpr std::int32_t MAX_RESET_PRICE = 100;
    // The price of a recipe not crafted today.
    static constexpr std::int32_t FIRST_RESET_PRICE = 10;

    explicit Craft(std::shared_ptr<CraftModel> model);

    // The model's fields (none or zero without a model).
    const std::shared_ptr<QuorlinLogic::Reward>& Reward() const;
    const std::map<int, double>& Slots() const;
    double Cooldown() const;
    CraftTab BelongTab() const;

    const std::map<int, double>& GetSlots() const override { return Slots(); }

    std::int32_t Id() const override;
    bool IsLeaderCraft() const override { return false; }
    bool IsToGuildInventory() const override { return false; }
    float CooldownProgress() const override;
    // max(0, last craft + Cooldown - now), rounded half to even; 0 without a cooldown map.
    std::int32_t SecondsOfCooldownLeft() const override;
    bool HaveCooldown() const override { return SecondsOfCooldownLeft() > 0; }
    // Not while cooling down; every ingredient owned for AmountToCraft crafts; the gem price held;
    // never for several crafts at once while the game configuration has no multi-craft prices.
    bool IsAbleToBeCrafted() const override;
    // Silent: a normal craft refuses without an alert.
    Refused CraftRefusal() const override;
    // 0 without a daily-count map, 10 for a recipe not crafted today, else the table's price for
    // today's count (100 above it).
    std::int32_t GetResetCooldownPrice() const override;
    float Progress() const override { return AbstractCraft::Progress(); }
    // The slots times AmountToCraft (when above 1), plus the gems of a multiple craft.
    std::shared_ptr<QuorlinLogic::Reward> GetRequiredItems() override;
    // What the claim grants: each reward item's amount rounded half to even, times AmountToCraft.
    std::shared_ptr<QuorlinLogic::Reward> GetReward() override;
    // The first item of the model's reward; 0 (with an error) without a reward or items.
    std::int32_t GetMainRewardItemId() const override;
    bool IsUsingTrophies() const override { return AbstractCraft::IsUsingTrophies(); }
    std::int32_t GetLimit() const override { return 2147483647; }
    std::int32_t GetCraftCount() const override { return 0; }
    std::int32_t GetEventId() const override { return 0; }
    // Spends the reset price from the gems and ends the cooldown; false (nothing changed) when the
    // gems do not cover it. Today's count stays.
    bool ResetCooldown() override;
    // Not craftable, or no template for the main result: `onFinish` at once, nothing else. A server
    // result: the soul of the god's stone craft, then the local completion only when the server made
    // it, then `onFinish`. Otherwise the local completion at once, then `onFinish`.
    void MakeCraft(std::function<void()> onFinish) override;

    // The local completion: today's count, the lifetime count and the daily task, the ingredients
    // and gems spent, the cooldown started, the reward claimed AmountToCraft times (not silently),
    // then the client's RefreshCraftsPanel and OnCraftDone.
    void OnCraftFinished();
    // Hands a server-made craft to the soul of the god.
    void SendRequestToCraft(int itemId, std::function<void()> onFinish);

private:
    std::map<std::int32_t, std::int32_t> _resetCooldownPrices;
};

} // namespace QuorlinLogic
