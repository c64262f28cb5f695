#pragma once
// The soul of the god: a permanent, server-held upgrade of the player. The enhances belong to the
// logged-in user's record (User::Enhances, one entry per enhance, the effect's id), the effect
// table to the soul configuration (Backend::SoulOfTheGodConfig); this object only computes the
// totals from them (cached per effect until an enhance answer arrives or the user record is
// refreshed) and sends the soul's requests: the enhance attempt, the stone craft and the reset.
// The backend facade owns the one instance (GameManager::Backend().SoulOfTheGod()).
//
// Readers: the big bang (ExperienceBoost), the income objects (EnergyIncome, PowderIncome), the
// extra-level boost (ExtraExperienceBoost) and the hell mine (StaminaAddition, StaminaTimeCut), each
// through GetPlayersSoulEffectValue, which answers 0 while nobody is logged in.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/items/SoulOfTheGodEnhanceType.hpp"

namespace QuorlinLogic {

class Item;
struct Reward;

class SoulOfTheGod {
public:
    // The cap of an effect without one.
    static constexpr std::int32_t NO_CAP = 2147483647;

    // Lives as long as the backend facade (the process): the subscription it makes is never removed.
    SoulOfTheGod() = default;
    SoulOfTheGod(const SoulOfTheGod&) = delete;
    SoulOfTheGod& operator=(const SoulOfTheGod&) = delete;

    // The player's level reached NetworkConfig::SoulOfTheGodRequiredLevel.
    bool IsSoulOfTheGodUnlocked() const;

    // One enhance attempt with a stone, an optional booster (0 for none) and the whole part of the
    // skill tree's EnhanceBoost. On the answer the totals are dropped; an Ok answer with data spends
    // the booster from the local inventory; OnSoulOfTheGodUpgradeResult is raised with the result
    // (none when the answer was not Ok, had no data or was dropped by a server alert). A booster the
    // local inventory does not hold shows "NOT_ENOUGH_ITEM_ALERT" and sends nothing.
    void UpgradeSoulOfTheGod(int stoneId, int boosterId, int enhanceSkillBooster);
    // Why UpgradeSoulOfTheGod would send nothing: a booster of no known template
    // ("NOT_ENOUGH_ITEM_ALERT" with its id and "1") or one not held (the item's not-enough alert).
    static Refused UpgradeRefusal(int boosterId);
    // Crafts `amount` stones of the template on the server, input blocked until the answer. `result`
    // gets whether the craft was made (true only for an Ok answer whose Result is set); it runs once
    // for every answer, also one dropped by a server alert or a failed exchange. An Ok answer shows
    // its AlertTag (localised) and AlertMessage (literal) when not empty; any other answer reports
    // false and then shows "CONNECTION_PROBLEMS" (not after a server alert, which was shown).
    void CraftEnhanceStone(int stoneId, int amount, std::function<void(bool)> result);
    // Resets the soul on the server; `onFinish` runs once whatever the answer (may be none).
    void ResetSoulOfTheGod(std::function<void()> onFinish);
    // What a reset grants: catalysts, essences and activity boxes, each the number of enhances
    // times its per-level amount (an empty reward without a user, enhances or configuration). The
    // items are the reward's AddedItems, in that order (GetItems() lists them so).
    std::shared_ptr<Reward> GetRewardForReset() const;

    // The player's total of one effect: its level times the effect's Value; 0 for Unknown, while
    // logged out, without enhances, or without an effect configuration of that type.
    double GetPlayersSoulEffectValue(SoulOfTheGodEnhanceType type) const;
    // How many of the logged-in user's enhances name the type (0 while logged out).
    std::int32_t GetSoulEffectTypeLevel(SoulOfTheGodEnhanceType type) const;
    // The first effect of the type, or none (an error without a configuration or effects, a warning
    // when no effect has the type).
    const SoulEffectConfigModel* GetSoulEffectOfType(SoulOfTheGodEnhanceType type) const;
    bool IsCapReached(int enhanceId) const;
    // The effect's Cap when 1 or more; NO_CAP for a smaller cap or a missing effect.
    std::int32_t GetCapOfEffectType(int enhanceId) const;

    // The EnhanceId of every configured effect, in configuration order; the stone of every effect;
    // the item of every booster.
    std::vector<int> GetAllEffects() const;
    std::vector<int> GetEnahancePowderIds() const;
    std::vector<int> GetBoostPowderIds() const;
    // What the enhance screen offers: each server item once per effect whose stone it is (server
    // inventory order), then each local item once per entry of Config::EnhantBoostersItemIds.
    std::vector<std::shared_ptr<Item>> GetAllEnhanceItems() const;
    // The first effect whose stone is that item; otherwise a configuration with all fields 0.
    SoulEffectConfigModel GetEnhanceStoneConfigByItemId(int itemId) const;
    // The BoostValue of the first booster of the item's id; 1 when it is no booster (or none).
    std::int32_t GetBoosterChanceUpgradeValue(const Item* item) const;
    // The stone template of the effect; 0 without such an effect.
    int GetEnhanceStoneByEnhanceId(int enhanceId) const;
    // An item of that stone with the template's amount; none (with an error) without one.
    std::shared_ptr<Item> GetEnhanceStoneItem(int enhanceId) const;

    // Texts of effect values: "+{v}" for StaminaAddition, "-" and a stopwatch for StaminaTimeCut,
    // "+{v:0.###}%" for CatalystDropChance, "+{floor(v x 100)}%" for the others of 1..9, empty else.
    static std::string GetEffectValueFormatted(SoulOfTheGodEnhanceType type, double value);
    // The player's total, one level, and `quantity` levels of an effect, as texts.
    std::string GetPlayersSoulEffectValueDescrption(int enhanceId) const;
    std::string GetPlayersSingleValueOfEffect(int enhanceId) const;
    std::string GetFormattedValueOfEffectId(int effectId, int quantity) const;

    // Drops the computed totals.
    void ClearCache() { _cachedModifiers.fill(std::nullopt); }

private:
    const std::vector<int>* Enhances() const;
    void SubscribeCacheReset() const;

    // The computed totals by effect value (index 0 unused).
    mutable std::array<std::optional<double>, SOUL_EFFECT_COUNT + 1> _cachedModifiers{};
    mutable bool _subscribed = false;
};

} // namespace QuorlinLogic
