#pragma once
// A craft recipe as the crafts screens see it: the normal crafts of the game data (Craft) and the
// crafts of craft events (EventCraft) both implement it, so one screen lists either kind.
#include <cstdint>
#include <functional>
#include <memory>

#include "logic/core/Refusal.hpp"

namespace QuorlinLogic {

struct Reward;

class ICraft {
public:
    virtual ~ICraft() = default;

    virtual std::int32_t Id() const = 0;
    // Only a guild leader may make it.
    virtual bool IsLeaderCraft() const = 0;
    // False for both kinds (an event craft's guild target is its model's flag).
    virtual bool IsToGuildInventory() const = 0;
    // The remaining share of the cooldown: 1 just after crafting, 0 when ready.
    virtual float CooldownProgress() const = 0;
    virtual std::int32_t SecondsOfCooldownLeft() const = 0;
    virtual bool HaveCooldown() const = 0;
    virtual bool IsAbleToBeCrafted() const = 0;
    // Why MakeCraft would make nothing now, with the alert it shows; none when it would craft.
    virtual Refused CraftRefusal() const = 0;
    // Gems to skip the cooldown.
    virtual std::int32_t GetResetCooldownPrice() const = 0;
    // 0..1: how much of the ingredients the player owns.
    virtual float Progress() const = 0;
    // What the next craft consumes and grants, for display.
    virtual std::shared_ptr<Reward> GetRequiredItems() = 0;
    virtual std::shared_ptr<Reward> GetReward() = 0;
    virtual std::int32_t GetMainRewardItemId() const = 0;
    // An ingredient is a trophy the player holds: the screens ask before crafting.
    virtual bool IsUsingTrophies() const = 0;
    // How many times it may be crafted, and how many times it was.
    virtual std::int32_t GetLimit() const = 0;
    virtual std::int32_t GetCraftCount() const = 0;
    // The event it belongs to; 0 for none.
    virtual std::int32_t GetEventId() const = 0;
    virtual bool ResetCooldown() = 0;
    // Makes the craft; `onFinish` (may be none) runs once when it is done or refused.
    virtual void MakeCraft(std::function<void()> onFinish) = 0;
};

} // namespace QuorlinLogic
