/*
 * Turns two records it does not own, the user's enhance list and the configured effect table, into
 * levels, totals, item lists and texts. A level is the number of times an effect's id occurs in
 * the list, and a total is that level times the effect's Value. Totals are computed on first
 * demand and kept until a refreshed user record or an enhance answer clears them. The requests
 * report back through callbacks; an enhance attempt checks its booster before sending and spends
 * it only once the answer is in.
 */
#include "logic/items/SoulOfTheGod.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/SettledSend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"

namespace QuorlinLogic {
namespace {

// The pointer is borrowed and may be none, so callers fetch it for each use and test it instead of
// keeping it.
const SoulOfTheGodConfigModel* Configuration()
{
    return GameManager::Backend().SoulOfTheGodConfig().get();
}

// The first effect with that id, without any log line.
const SoulEffectConfigModel* FindEffect(int enhanceId)
{
    const SoulOfTheGodConfigModel* config = Configuration();
    if (!config)
        return nullptr;
    // The result points into the configuration's own Effects list, so it must not outlive that
    // configuration. With duplicate ids the earlier entry wins.
    for (const SoulEffectConfigModel& effect : config->Effects)
        if (effect.EnhanceId == enhanceId)
            return &effect;
    return nullptr;
}

// The shortest text that reads back as the same number ("2", "0.5", "-1.25").
std::string PlainNumber(double value)
{
    char buffer[64];
    // std::to_chars writes no terminating zero, so the text has to be built from the range up to
    // result.ptr. The shortest form of a double fits well within the 64 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// At most three decimals, trailing zeros dropped ("0.123", "2").
std::string UpToThreeDecimals(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    // Zeros are dropped only behind a decimal point, otherwise a text like "100" would shrink to
    // "1". "2.500" becomes "2.5", and "2.000" becomes "2." and then "2".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    // A tiny negative such as -0.0001 prints as "-0.000" and is trimmed to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace

std::string_view SoulOfTheGodEnhanceTypeName(SoulOfTheGodEnhanceType type)
{
    switch (type) {
    case SoulOfTheGodEnhanceType::Unknown:
        return "Unknown";
    case SoulOfTheGodEnhanceType::GuildDonateExpBoost:
        return "GuildDonateExpBoost";
    case SoulOfTheGodEnhanceType::ExperienceBoost:
        return "ExperienceBoost";
    case SoulOfTheGodEnhanceType::StaminaAddition:
        return "StaminaAddition";
    case SoulOfTheGodEnhanceType::StaminaTimeCut:
        return "StaminaTimeCut";
    case SoulOfTheGodEnhanceType::EnergyIncome:
        return "EnergyIncome";
    case SoulOfTheGodEnhanceType::PowderIncome:
        return "PowderIncome";
    case SoulOfTheGodEnhanceType::CatalystDropChance:
        return "CatalystDropChance";
    case SoulOfTheGodEnhanceType::ExtraExperience:
        return "ExtraExperience";
    case SoulOfTheGodEnhanceType::ExtraExperienceBoost:
        return "ExtraExperienceBoost";
    }
    return {};
}

bool SoulOfTheGod::IsSoulOfTheGodUnlocked() const
{
    const Player* player = GameManager::Player();
    // Without a player the soul counts as locked. A level equal to the required one is enough.
    return player
        && player->GetCurrentLevel() >= GameManager::Backend().NetworkConfiguration()->SoulOfTheGodRequiredLevel;
}

const std::vector<int>* SoulOfTheGod::Enhances() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    // None covers a logged-out user, a record without data and a record without a list. A list
    // that exists but is empty is still returned, so callers handle both cases.
    if (!user || !user->Data() || !user->Enhances())
        return nullptr;
    return &*user->Enhances();
}

void SoulOfTheGod::SubscribeCacheReset() const
{
    // A refreshed user record may carry other enhances (a reset, an enhance made elsewhere).
    auto& refreshed = GameManager::EventManager().OnUserRefreshed;
    // This runs on every cache fill, and the check keeps it at one handler per object. The cast is
    // needed because the totals are filled from const methods while ClearCache is not const.
    if (!refreshed.IsSubscribed(this))
        refreshed.Add(this, [this] { const_cast<SoulOfTheGod*>(this)->ClearCache(); });
}

double SoulOfTheGod::GetPlayersSoulEffectValue(SoulOfTheGodEnhanceType type) const
{
    const int index = static_cast<int>(type);
    // Ids are cast to the type unchecked, so this test also guards the array below: an id of 12
    // would index past its ten slots.
    if (index <= 0 || index > SOUL_EFFECT_COUNT)
        return 0;
    const std::vector<int>* enhances = Enhances();
    // This 0 is not cached, so a total asked for before login is computed properly once the
    // enhances are there.
    if (!enhances || enhances->empty())
        return 0;
    std::optional<double>& cached = _cachedModifiers[static_cast<std::size_t>(index)];
    if (cached)
        return *cached;
    // A type without an effect is cached as 0 too, so that its warning is written once per refresh
    // rather than on every income computation.
    double total = 0;
    // Three enhances naming an effect with a Value of 0.25 give 3 x 0.25 = 0.75.
    if (const SoulEffectConfigModel* effect = GetSoulEffectOfType(type)) {
        const auto level = std::count(enhances->begin(), enhances->end(), effect->EnhanceId);
        total = static_cast<double>(level) * effect->Value;
    }
    // Subscribing comes before storing, so a kept total has a handler that will drop it.
    SubscribeCacheReset();
    cached = total;
    return total;
}

std::int32_t SoulOfTheGod::GetSoulEffectTypeLevel(SoulOfTheGodEnhanceType type) const
{
    const std::vector<int>* enhances = Enhances();
    if (!enhances)
        return 0;
    // This counts afresh on each call and needs no configuration, unlike the total above.
    return static_cast<std::int32_t>(std::count(enhances->begin(), enhances->end(), static_cast<int>(type)));
}

const SoulEffectConfigModel* SoulOfTheGod::GetSoulEffectOfType(SoulOfTheGodEnhanceType type) const
{
    const SoulOfTheGodConfigModel* config = Configuration();
    if (!config || config->Effects.empty()) {
        Harrowby::Log::Error("Soul of the god config is null or is wrongly defined");
        return nullptr;
    }
    if (const SoulEffectConfigModel* effect = FindEffect(static_cast<int>(type)))
        return effect;
    Harrowby::Log::Warning("Didn't found soul effect by type: " + std::string(SoulOfTheGodEnhanceTypeName(type)));
    return nullptr;
}

std::int32_t SoulOfTheGod::GetCapOfEffectType(int enhanceId) const
{
    const SoulEffectConfigModel* effect = FindEffect(enhanceId);
    return effect && effect->Cap >= 1 ? effect->Cap : NO_CAP;
}

bool SoulOfTheGod::IsCapReached(int enhanceId) const
{
    // With a Cap of 5 this turns true at the fifth enhance. An effect without a cap is compared
    // with NO_CAP, the largest 32-bit value, so ordinary levels stay below it.
    return GetSoulEffectTypeLevel(SoulEffectConfigModelExtension::GetEnhanceType(enhanceId))
        >= GetCapOfEffectType(enhanceId);
}

std::vector<int> SoulOfTheGod::GetAllEffects() const
{
    std::vector<int> ids;
    if (const SoulOfTheGodConfigModel* config = Configuration())
        for (const SoulEffectConfigModel& effect : config->Effects)
            ids.push_back(effect.EnhanceId);
    return ids;
}

std::vector<int> SoulOfTheGod::GetEnahancePowderIds() const
{
    // The order is that of GetAllEffects, so equal positions in the two lists belong to the same
    // effect. A stone shared by several effects appears repeatedly.
    std::vector<int> ids;
    if (const SoulOfTheGodConfigModel* config = Configuration())
        for (const SoulEffectConfigModel& effect : config->Effects)
            ids.push_back(effect.EnhanceStoneItemId);
    return ids;
}

std::vector<int> SoulOfTheGod::GetBoostPowderIds() const
{
    std::vector<int> ids;
    if (const SoulOfTheGodConfigModel* config = Configuration())
        for (const SoulEnhanceBoosterItemConfigModel& booster : config->Boosters)
            ids.push_back(booster.ItemId);
    return ids;
}

std::vector<std::shared_ptr<Item>> SoulOfTheGod::GetAllEnhanceItems() const
{
    std::vector<std::shared_ptr<Item>> items;
    const SoulOfTheGodConfigModel* config = Configuration();
    if (config) {
        for (const std::shared_ptr<Item>& item : GameManager::Backend().GetServerItems()) {
            if (!item)
                continue;
            // The loop goes on after a match, so a stone that serves two effects is listed twice.
            for (const SoulEffectConfigModel& effect : config->Effects)
                if (effect.EnhanceStoneItemId == item->Id())
                    items.push_back(item);
        }
    }
    // Local boosters depend on the game configuration and the player, not on the soul
    // configuration, so they are listed even when the latter is none.
    const Config* gameConfig = GameManager::Config();
    Player* player = GameManager::Player();
    if (gameConfig && gameConfig->EnhantBoostersItemIds && player) {
        for (const std::shared_ptr<Item>& item : player->GetInventory().GetItems()) {
            if (!item)
                continue;
            for (int id : *gameConfig->EnhantBoostersItemIds)
                if (id == item->Id())
                    items.push_back(item);
        }
    }
    return items;
}

SoulEffectConfigModel SoulOfTheGod::GetEnhanceStoneConfigByItemId(int itemId) const
{
    if (const SoulOfTheGodConfigModel* config = Configuration())
        for (const SoulEffectConfigModel& effect : config->Effects)
            if (effect.EnhanceStoneItemId == itemId)
                return effect;
    // A match is returned as a copy, which stays usable after the configuration changes. Here an
    // EnhanceId of 0, the Unknown type, tells the caller that nothing matched.
    return SoulEffectConfigModel{};
}

std::int32_t SoulOfTheGod::GetBoosterChanceUpgradeValue(const Item* item) const
{
    const SoulOfTheGodConfigModel* config = Configuration();
    if (item && config)
        for (const SoulEnhanceBoosterItemConfigModel& booster : config->Boosters)
            if (booster.ItemId == item->Id())
                return booster.BoostValue;
    return 1;
}

int SoulOfTheGod::GetEnhanceStoneByEnhanceId(int enhanceId) const
{
    const SoulEffectConfigModel* effect = FindEffect(enhanceId);
    return effect ? effect->EnhanceStoneItemId : 0;
}

std::shared_ptr<Item> SoulOfTheGod::GetEnhanceStoneItem(int enhanceId) const
{
    const int stoneId = GetEnhanceStoneByEnhanceId(enhanceId);
    // Zero or less covers both an unknown effect and an effect configured without a stone. The
    // second error below means that the configuration names a stone the item templates lack.
    if (stoneId <= 0) {
        Harrowby::Log::Error("Can't get enhance stone by enhance id: " + std::to_string(enhanceId));
        return nullptr;
    }
    std::shared_ptr<ItemModel> model = GameManager::Items().TryGetTemplateById(stoneId);
    if (!model) {
        Harrowby::Log::Error("Can't find enhance stone item by stone id " + std::to_string(stoneId));
        return nullptr;
    }
    return std::make_shared<Item>(model);
}

std::shared_ptr<Reward> SoulOfTheGod::GetRewardForReset() const
{
    auto reward = std::make_shared<Reward>();
    const std::vector<int>* enhances = Enhances();
    const SoulOfTheGodConfigModel* config = Configuration();
    // The level here is the length of the whole list, across different effects. With 12 enhances
    // and 0.5 essences per level the reward holds 6 essences.
    const double level = enhances ? static_cast<double>(enhances->size()) : 0.0;
    if (!config || level <= 0)
        return reward;
    // The reset screen lists the items in this order; the id-keyed map would sort them by id.
    const std::pair<double, int> items[] = {
        {config->CatalystPerLevelReset, config->CatalystId},
        {config->EssencePerLevelReset, config->EssenceId},
        {config->ActivityBoxesPerLevelReset, config->ActivityBoxId},
    };
    for (const auto& [perLevel, id] : items) {
        // An entry for which no item can be created is left out and later ones move up, so readers
        // should go by item id, not by position.
        if (std::shared_ptr<Item> item = Item::Create(level * perLevel, id))
            reward->AddedItems.push_back(std::move(item));
    }
    return reward;
}

Refused SoulOfTheGod::UpgradeRefusal(int boosterId)
{
    // Id 0 means an attempt without a booster, which has nothing to check.
    if (boosterId == 0)
        return std::nullopt;
    // Boosters are local items: one the inventory lacks could not be spent on success.
    std::shared_ptr<Item> booster = Item::Create(1, boosterId);
    // There is no item to take a name from, so the alert carries the bare id.
    if (!booster)
        return Refusal::Alert("NOT_ENOUGH_ITEM_ALERT", {std::to_string(boosterId), "1"});
    // The item was created with amount 1, the same amount that is spent after the answer.
    return booster->ShortfallRefusal();
}

void SoulOfTheGod::UpgradeSoulOfTheGod(int stoneId, int boosterId, int enhanceSkillBooster)
{
    // A refused attempt ends here without raising OnSoulOfTheGodUpgradeResult, so a caller must
    // not wait for that event.
    if (Refuse(UpgradeRefusal(boosterId)))
        return;
    SendSettled<EnhanceSoulOfGodRequest>(
        [this, boosterId](const RequestResponse* response, bool /*droppedByAlert*/) {
            // The totals go first, whatever the answer, so that listeners of the event below do
            // not read values kept from before the attempt.
            ClearCache();
            std::optional<SoulOfTheGodEnhanceResultModel> result;
            if (response && response->IsOk()) {
                result = response->GetData<SoulOfTheGodEnhanceResultModel>();
                if (!result)
                    Harrowby::Log::Warning("Soul of the god enhance result is null after receiving correct response");
                else if (boosterId != 0) {
                    // Result is not looked at here, so a failed roll uses up the booster too. The
                    // player is looked up anew because the answer arrives later than the request.
                    if (Player* player = GameManager::Player())
                        player->GetInventory().Spend(boosterId, 1);
                }
            }
            // The pointer refers to a local of this callback, so a listener that needs the result
            // later must copy it.
            GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Invoke(result ? &*result : nullptr);
        },
        stoneId, boosterId, enhanceSkillBooster);
}

void SoulOfTheGod::CraftEnhanceStone(int stoneId, int amount, std::function<void(bool)> result)
{
    // Blocking comes before the send, so the Unblock in the callback always has a Block to match.
    InputBlocker::Block();
    SendSettled<CraftEnhanceStoneRequest>(
        [result = std::move(result)](const RequestResponse* response, bool droppedByAlert) {
            // Input is released before anything else, so it is free again on both paths before an
            // alert or the caller's callback runs.
            InputBlocker::Unblock();
            if (response && response->IsOk()) {
                std::optional<SoulOfTheGodCraftResultModel> data = response->GetData<SoulOfTheGodCraftResultModel>();
                if (data) {
                    if (!data->AlertTag.empty())
                        AlertManager::Show(data->AlertTag);
                    if (!data->AlertMessage.empty())
                        AlertManager::ShowUntranslated(data->AlertMessage);
                }
                // An Ok answer without data counts as not crafted and shows no alert.
                if (result)
                    result(data && data->Result);
                return;
            }
            if (result)
                result(false);
            // A server alert was shown already; one alert per answer.
            if (!droppedByAlert)
                AlertManager::Show("CONNECTION_PROBLEMS");
        },
        stoneId, amount);
}

void SoulOfTheGod::ResetSoulOfTheGod(std::function<void()> onFinish)
{
    // The answer is not inspected, so onFinish does not tell whether the reset succeeded. Kept
    // totals are not dropped here; that happens when the user record is refreshed.
    SendSettled<SoulOfTheGodResetRequest>([onFinish = std::move(onFinish)](const RequestResponse*, bool) {
        if (onFinish)
            onFinish();
    });
}

std::string SoulOfTheGod::GetEffectValueFormatted(SoulOfTheGodEnhanceType type, double value)
{
    // Without this test an id outside 1 to 9 would reach the default case and read as a
    // percentage.
    const int index = static_cast<int>(type);
    if (index < 1 || index > SOUL_EFFECT_COUNT)
        return {};
    switch (type) {
    case SoulOfTheGodEnhanceType::StaminaAddition:
        // Stamina is added in points, so a value of 2 reads "+2".
        return "+" + PlainNumber(value);
    case SoulOfTheGodEnhanceType::StaminaTimeCut:
        // The value is in seconds and the cast cuts the fraction, so 90.7 is shown as 90 seconds.
        return "-" + Harrowby::StringFormatter::Stopper(static_cast<int>(value));
    case SoulOfTheGodEnhanceType::CatalystDropChance:
        // This value is already in percent: 0.5 reads "+0.5%". The default case takes a fraction
        // instead, so there 0.25 reads "+25%".
        return "+" + UpToThreeDecimals(value) + "%";
    default:
        // The small lift keeps products like 0.29 x 100 = 28.999... at their whole percent.
        return "+" + PlainNumber(std::floor(value * 100 + 1e-9)) + "%";
    }
}

std::string SoulOfTheGod::GetPlayersSoulEffectValueDescrption(int enhanceId) const
{
    const SoulOfTheGodEnhanceType type = SoulEffectConfigModelExtension::GetEnhanceType(enhanceId);
    // This goes through the cached total, so an effect missing from the configuration can write a
    // log line, which the two methods below avoid by using FindEffect.
    return GetEffectValueFormatted(type, GetPlayersSoulEffectValue(type));
}

std::string SoulOfTheGod::GetPlayersSingleValueOfEffect(int enhanceId) const
{
    const SoulEffectConfigModel* effect = FindEffect(enhanceId);
    // A valid id without a configured effect still gives a text, such as "+0%"; only an id outside
    // the range gives an empty one.
    return GetEffectValueFormatted(
        SoulEffectConfigModelExtension::GetEnhanceType(enhanceId), effect ? effect->Value : 0);
}

std::string SoulOfTheGod::GetFormattedValueOfEffectId(int effectId, int quantity) const
{
    const SoulEffectConfigModel* effect = FindEffect(effectId);
    // The quantity is the caller's and is not held to the cap or the player's level: 3 levels of
    // 0.25 read "+75%" for a percentage effect.
    return GetEffectValueFormatted(
        SoulEffectConfigModelExtension::GetEnhanceType(effectId), effect ? effect->Value * quantity : 0);
}

} // namespace QuorlinLogic
