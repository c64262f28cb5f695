// The player's levels, experience and the big bang.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/IConfigManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/ExtraLevelInformation.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayersMath.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/progression/AchievementsManager.hpp"

namespace QuorlinLogic {

namespace {

// Keeps NaN and infinity out of the boost sum; a finite number passes unchanged, zero and negative
// ones included.
double FiniteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

// The level is computed by PlayersMath on a miss and then cached together with the two inputs it
// came from. Other code writes Experience directly, so the stored copy is compared on each call
// instead of relying on a reset by the writer.
int Player::GetCurrentLevel() const
{
    const void* config = GameManager::Config();
    // The configuration is compared by address, so replacing it with another object drops the
    // cached level. Its contents are not compared.
    if (_cachedLevel && _cachedLevel->Experience == Experience && _cachedLevel->Config == config)
        return _cachedLevel->Level;
    const int level = PlayersMath::GetCurrentLevel(Experience);
    _cachedLevel = LevelCache{level, Experience, config};
    return level;
}

double Player::GetExpOnCurrentLevel() const
{
    return PlayersMath::GetExpOnCurrentLevel(Experience);
}

std::uint64_t Player::GetExpNeededForNextLevel() const
{
    return PlayersMath::GetExpNeededForNextLevel(Experience);
}

float Player::GetCurrentProgress() const
{
    return PlayersMath::GetCurrentProgress(Experience);
}

bool Player::IsMaxLevelReached() const
{
    return PlayersMath::IsMaxLevelReached(Experience);
}

int Player::GetMaximalLevel() const
{
    const Config* config = GameManager::Config();
    if (!config || !config->LevelThresholds)
        return 0;
    // The size is capped before the cast, so a count above the int range gives the largest int
    // instead of a wrapped number.
    return static_cast<int>(std::min<std::size_t>(
        config->LevelThresholds->size(), static_cast<std::size_t>(std::numeric_limits<int>::max())));
}

double Player::GetExtraExperienceBoostValue() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    if (!user)
        return 0;
    return GetExtraExperienceBoostValue(&user->GetExtraLevelInformation());
}

// The skill and soul bonuses are each taken from the base and then added, so they don't compound.
// With level 4 and 0.05 per level the base is 0.2; a skill modifier of 0.5 adds 0.1 and a soul
// effect of 0.1 adds 0.02, which makes 0.32.
double Player::GetExtraExperienceBoostValue(const ExtraLevelInformation* information)
{
    const int level = information ? information->Level : 0;
    if (level == 0)
        return 0; // every term is a multiple of the level (and the tunable's lookup is skipped)
    double perLevel = DEFAULT_BOOST_PER_EXTRA_LEVEL;
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        perLevel = FiniteOr(remote->GetNumber("boost_per_extra_level"), DEFAULT_BOOST_PER_EXTRA_LEVEL);
    const double a = level * perLevel;
    return a + a * GameManager::Skills().GetModifier(SkillType::ExtraExpBooster)
        + a
        * GameManager::Backend().SoulOfTheGod().GetPlayersSoulEffectValue(
            SoulOfTheGodEnhanceType::ExtraExperienceBoost);
}

void Player::AddExperience(double amount)
{
    // This test must stay ahead of the sign test: NaN < 0 is false, so NaN would pass the next
    // check and spoil Experience for good.
    if (!std::isfinite(amount)) {
        LogicLog::Warning("Experience to add is not a number");
        return;
    }
    if (amount < 0) {
        LogicLog::Warning("Experience to add is smaller than 0");
        return;
    }
    // Zero is an ordinary result, for example of a very small run, so it returns without a
    // warning.
    if (amount == 0)
        return;
    _cachedLevel.reset();
    Experience += amount;
    LogicLog::Info("ADDED EXPERIENCE : " + std::to_string(amount));
}

// The bonuses compound in this order: skill tree, soul effect, inventory. If the skill tree leaves
// 10, a soul effect of 0.2 makes it 12 and an inventory modifier of 0.5 makes it 18. Rounding down
// comes last, so fractions from the earlier steps still count.
double Player::GetExpToAddAfterBigBang() const
{
    const Config* config = GameManager::Config();
    const double perWatt = config ? static_cast<double>(config->ExperiencePerWatt) : 0.0;
    double value = GameManager::Pocket().Watts().Amount() * perWatt;
    GameManager::Skills().AddModifier(value, SkillType::ExperienceModifier);
    if (GameManager::Backend().IsLoggedIn())
        value += value
            * GameManager::Backend().SoulOfTheGod().GetPlayersSoulEffectValue(SoulOfTheGodEnhanceType::ExperienceBoost);
    // The member is read directly because GetInventory would create the inventory, which a const
    // calculation must not do.
    if (SaveAbleInventory)
        value += value * SaveAbleInventory->GetExperienceModifier();
    value = std::floor(value);
    // A missing configuration, a negative product, NaN and infinity all end as 0 here, so callers
    // get a finite, whole, non-negative amount.
    return std::isfinite(value) && value > 0 ? value : 0.0;
}

// With 50 percent, 101 becomes 101 + 50.5 = 151.5 and is rounded down to 151.
double Player::GetBoostedExtValue(double experience)
{
    double percent = DEFAULT_EXP_BOOST_PERCENT;
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        percent = static_cast<double>(remote->GetLongValue("exp_boost_multiplier_value"));
    const float factor = static_cast<float>(percent) / 100.0f;
    return std::floor(experience + experience * static_cast<double>(factor));
}

double Player::GetEventModifiedExp(double experience)
{
    return experience + experience * GameManager::Backend().NewEvents().GetAllExpBoostersFromAllEvents();
}

bool Player::IsAbleToMakeBigBang() const
{
    return GetExpToAddAfterBigBang() > 0;
}

// Fills the clean save with what outlives the run. It reads the live wallet, achievements and
// multipliers, so it has to run before OverrideSave replaces the current save.
void Player::PrepareNeededDataWhichHaveToStayBetweenPrestige(GameSave& save)
{
    const double premium = GameManager::Pocket().Premium().Amount();
    // Casting a double outside the 64-bit range is undefined; 9.0e18 lies just inside that range.
    if (std::isfinite(premium))
        Premium = static_cast<std::int64_t>(std::clamp(std::trunc(premium), -9.0e18, 9.0e18));
    else
        LogicLog::Error("The Premium wallet is not a number; the gems kept by the big bang are unchanged");
    save.Achievements = GameManager::Achievements().GetSave();
    save.CurrModifiers = GameManager::IncomeModyfiers().GetSave();
    // Unlike shared_from_this, this gives an empty pointer instead of throwing when no shared
    // pointer owns the record.
    std::shared_ptr<Player> self = weak_from_this().lock();
    if (!self) {
        // Not held by a shared pointer: the new record gets a copy (it shares the inventories).
        self = std::make_shared<Player>(*this);
    }
    save.Player = std::move(self);
}

// Both early returns come before the first change, so a refused big bang costs nothing. After them
// the steps depend on their order: experience is computed from the Watts, the Watts are spent, the
// lasting data moves into the clean save, and that save replaces the current one.
void Player::MakeBigBang()
{
    Currency& watts = GameManager::Pocket().Watts();
    if (!watts.IsEnough(1)) {
        LogicLog::Warning("Tried to make big bang without any watts");
        return;
    }
    std::shared_ptr<GameSave> clean = GameManager::GetCleanConfig();
    if (!clean) {
        LogicLog::Warning("Can't make big bang because clear config of the game is null");
        return;
    }
    // Keep ourselves alive through the save swap: the current save may be the last owner.
    std::shared_ptr<Player> keepAlive = weak_from_this().lock();

    // The later boosts build on this value in turn: a base of 100 becomes 150 with a 50 percent
    // potion and then 180 with event boosters of 0.2.
    double experience = GetExpToAddAfterBigBang();
    if (IsNextBigBangBoosted) {
        // The flag is cleared before the potion is looked for, so it is used up whether or not one
        // is owned.
        IsNextBigBangBoosted = false;
        const Config* config = GameManager::Config();
        const int potion = config ? config->ExpBoostPotionItemId : 0;
        // Only an owned potion boosts; a flag left without one makes a plain big bang.
        if (GetInventory().IsEnough(potion)) {
            GetInventory().Spend(potion);
            experience = GetBoostedExtValue(experience);
        } else {
            LogicLog::Warning("The next big bang was boosted without an experience potion; it is a plain one");
        }
    }
    // The running events' experience boosters count only while logged in.
    if (GameManager::Backend().IsLoggedIn() && GameManager::Backend().NewEvents().IsAnyExpBoostEventAvaiable())
        experience = GetEventModifiedExp(experience);
    AddExperience(experience);
    IncrementDailyTaskProgress(TaskType::CollectExperience, experience);
    // The spending waits until here because GetExpToAddAfterBigBang reads the same balance.
    watts.Spend(watts.Amount());

    PrepareNeededDataWhichHaveToStayBetweenPrestige(*clean);
    if (NumberOfDoneBigBangs < std::numeric_limits<std::uint32_t>::max())
        ++NumberOfDoneBigBangs;
    // Listeners of OnBigBangDone and the cloud upload run after this swap, so that they work with
    // the new run.
    GameManager::Instance().OverrideSave(clean);
    GameManager::EventManager().OnBigBangDone.Invoke();
    GameManager::Backend().UpdateCloudSave();
    GameManager::Ages().SaveCurrentAgeAsShown();
}

// Claimed at 1000 with 6 hours, the cooldown ends at 22600; at server time 4600 that leaves 18000
// seconds. Once it has passed, the result is zero or negative.
int Player::GetSecondsLeftOfExpBoostCooldown() const
{
    std::int64_t hours = DEFAULT_EXP_BOOST_VIDEO_COOLDOWN_HOURS;
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        hours = remote->GetLongValue("exp_boost_video_cooldown");
    const double left = LastExpBoosterCollectTs + static_cast<double>(hours) * 3600.0 - Timer::ServerTimestamp();
    if (!std::isfinite(left))
        return 0;
    // Rounding up keeps a remainder of 0.2 seconds at 1, so the booster can't be claimed early.
    // The clamp keeps the cast within the int range.
    return static_cast<int>(std::clamp(std::ceil(left), -2147483647.0, 2147483647.0));
}

} // namespace QuorlinLogic
