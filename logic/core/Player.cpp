/*
 * Changes the player record: statistics, unlock sets, offer prices, skills, the piggy bank and the
 * saved gem count. Optional collections are made when first written, while the lookups treat none
 * as empty. Where a change is announced through the EventManager, the fields are set first, so
 * handlers read the new state. The gems themselves live in the Pocket; Save copies them into the
 * record before handing it to the settings.
 */
#include "logic/core/Player.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/IConfigManager.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Species.hpp"
#include "logic/shops/Shop.hpp"

namespace QuorlinLogic {
namespace {

bool Contains(const std::optional<std::set<int>>& set, int id)
{
    // Id 0 stands for no object, so it is never found, even if a save holds a 0 in the set.
    return id != 0 && set && set->contains(id);
}

// Adds the id, making the set first; answers false when it was there already.
bool Insert(std::optional<std::set<int>>& set, int id)
{
    if (!set)
        set.emplace();
    return set->insert(id).second;
}

template <class T> T& MakeIfNone(std::shared_ptr<T>& pointer)
{
    // The object made here stays in the record, so later calls give the same one and the reference
    // outlives this call.
    if (!pointer)
        pointer = std::make_shared<T>();
    return *pointer;
}

} // namespace

Inventory& Player::GetInventory()
{
    return MakeIfNone(SaveAbleInventory);
}

Inventory& Player::GetTrophies()
{
    return MakeIfNone(Trophies);
}

Inventory& Player::GetAvatars()
{
    return MakeIfNone(Avatars);
}

std::set<int>& Player::GetPinnedDailyTasks()
{
    if (!PinnedDailyTasks)
        PinnedDailyTasks.emplace();
    return *PinnedDailyTasks;
}

std::set<int>& Player::GetClaimedDailyMilestones()
{
    if (!ClaimedDailyMilestones)
        ClaimedDailyMilestones.emplace();
    return *ClaimedDailyMilestones;
}

bool Player::IsAchievementUnlocked(int id) const
{
    return Contains(UnlockedAchievements, id);
}

bool Player::IsAchievementClaimed(int id) const
{
    return Contains(ClaimedAchievements, id);
}

bool Player::IsSkillActive(int id) const
{
    return Contains(ActiveSkills, id);
}

bool Player::IsSkillChosenOnLevel(int level) const
{
    return Contains(SkillsLevel, level);
}

bool Player::HadSeenOffer(int id) const
{
    return Contains(DisplayedSpecialOffers, id);
}

void Player::IncomeObjectBought(int amount)
{
    // A negative amount cast to the unsigned type would become a huge count, so only amounts above
    // 0 are added.
    if (amount > 0)
        BoughtIncomeObjects = SafeMath::SaturatingAdd(BoughtIncomeObjects, static_cast<std::uint64_t>(amount));
}

void Player::QuestFinished()
{
    FinishedQuests = SafeMath::SaturatingAdd(FinishedQuests, 1u);
    IncrementDailyTaskProgress(TaskType::Quest, 1);
    GameManager::EventManager().OnQuestsStateChanged.Invoke();
}

void Player::IncrementSendedBlessStatiscitcsCount()
{
    NumberOfBlessingsGiven = SafeMath::SaturatingAdd(NumberOfBlessingsGiven, 1u);
}

void Player::IncrementClaimedGuildPartyMilestonesStatistics()
{
    NumberOfGuildPartyMilestonesClaimed = SafeMath::SaturatingAdd(NumberOfGuildPartyMilestonesClaimed, 1u);
}

void Player::IncrementGuildDonationStatisticsValue()
{
    NumberOfGuildDonations = SafeMath::SaturatingAdd(NumberOfGuildDonations, 1u);
}

void Player::IncrementSendGiftsStatisticsCount(std::uint32_t amount)
{
    NumberOfGiftsSended = SafeMath::SaturatingAdd(NumberOfGiftsSended, amount);
}

int Player::CountOfBoughtProducts(int id) const
{
    // Looking up with find rather than with the index operator keeps a mere question from adding
    // an entry to the save.
    if (!BoughtShopProducts)
        return 0;
    auto found = BoughtShopProducts->find(id);
    return found == BoughtShopProducts->end() ? 0 : found->second;
}

void Player::IncrementBoughtProducts(int id)
{
    if (!BoughtShopProducts)
        BoughtShopProducts.emplace();
    // The index operator starts a new product at 0, so the first purchase stores 1; the count
    // stays at the largest int instead of overflowing.
    int& count = (*BoughtShopProducts)[id];
    count = SafeMath::SaturatingAdd(count, 1);
}

bool Player::IsPayer() const
{
    // An entry alone is not enough: a product stored with a count of 0 does not make the player a
    // payer.
    return BoughtShopProducts
        && std::any_of(
            BoughtShopProducts->begin(), BoughtShopProducts->end(), [](const auto& entry) { return entry.second > 0; });
}

void Player::MarkSpecialOfferAsDisplayed(int id)
{
    Insert(DisplayedSpecialOffers, id);
}

void Player::IncrementDailyTaskProgress(TaskType type, double amount)
{
    const auto kind = std::to_string(static_cast<int>(type));
    // A NaN or an infinity added once would spoil the stored progress for good, so it is refused
    // before the entry is made.
    if (!std::isfinite(amount)) {
        LogicLog::Error("Refused a non-finite progress for the daily task kind " + kind);
        return;
    }
    if (!DailyTasksProgress)
        DailyTasksProgress.emplace();
    double& progress = (*DailyTasksProgress)[type];
    // Two finite numbers can still add up to infinity, so the sum is tested before it is stored.
    if (!std::isfinite(progress + amount)) {
        LogicLog::Error("The progress of the daily task kind " + kind + " would leave the number range; kept");
        return;
    }
    progress += amount;
    GameManager::EventManager().DailyTaskStateChanged.Invoke(type);
}

void Player::RegisterOfferBought(int id, int lastPriceIndex)
{
    if (!SpecialOfferIdToPurchasesData)
        SpecialOfferIdToPurchasesData.emplace();
    OfferPurchaseData& data = (*SpecialOfferIdToPurchasesData)[id];
    // The time is renewed on each purchase, even at the top of the ladder, so the wait for a lower
    // price starts again.
    data.PriceIndexChangedTimestamp = Timer::ServerTimestamp();
    // With a lastPriceIndex of 2, purchases move the index from 0 to 1, then to 2, where it stays.
    if (data.PriceIndex < lastPriceIndex)
        ++data.PriceIndex;
}

int Player::GetOfferPriceIndex(int id) const
{
    if (!SpecialOfferIdToPurchasesData)
        return 0;
    auto found = SpecialOfferIdToPurchasesData->find(id);
    return found == SpecialOfferIdToPurchasesData->end() ? 0 : found->second.PriceIndex;
}

void Player::RefreshOfferPurchaseDatas()
{
    if (!SpecialOfferIdToPurchasesData)
        SpecialOfferIdToPurchasesData.emplace();
    double decrementTime = DEFAULT_PRICE_INDEX_DECREMENT_TIME;
    // The remote value counts only when it is finite and above 0; a decrement time of 0 would
    // lower the price on each refresh.
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager()) {
        const double configured = remote->GetNumber("special_offer_price_index_decrement_time");
        if (std::isfinite(configured) && configured > 0)
            decrementTime = configured;
    }
    const double now = Timer::ServerTimestamp();
    for (auto& [id, data] : *SpecialOfferIdToPurchasesData) {
        // Each call takes an offer down by at most one step and restarts its wait from now. An
        // index of 3 after three full periods becomes 2, not 0. A last change that lies in the
        // future also counts as not yet due.
        if (now - data.PriceIndexChangedTimestamp < decrementTime)
            continue;
        data.PriceIndexChangedTimestamp = now;
        data.PriceIndex = std::max(0, data.PriceIndex - 1);
    }
}

void Player::UnlockSpecie(int id)
{
    // An id already in the set ends here, so the event is raised only for the first unlock.
    if (id == 0 || !Insert(UnlockedSpecies, id))
        return;
    GameManager::EventManager().OnSpecieUnlocked.Invoke(id);
    GameManager::Species().ClearCachedMod();
}

void Player::UnlockAchievement(int id)
{
    if (id == 0 || !Insert(UnlockedAchievements, id))
        return;
    GameManager::EventManager().OnAchievementUnlocked.Invoke(id);
}

void Player::ClaimAchievement(int id)
{
    if (id != 0)
        Insert(ClaimedAchievements, id);
}

void Player::ActivateSkill(int id, int level)
{
    // A level allows one skill: once any skill is chosen on level 3, another for level 3 is
    // ignored until a reset.
    if (id == 0 || level == 0 || IsSkillActive(id) || IsSkillChosenOnLevel(level))
        return;
    // ActiveSkills and SkillsLevel are filled together and dropped together in DropActiveSkills; a
    // level without its skill would block that level.
    Insert(ActiveSkills, id);
    Insert(SkillsLevel, level);
    // The version moves on before the event, so handlers that compare it already see the change.
    SkillsChanged();
    GameManager::EventManager().OnSkillsStateChanged.Invoke();
}

void Player::ResetActiveSkills()
{
    const Config* config = GameManager::Config();
    const int resetItemId = config ? config->IdOfitemThatResetsSkillTree : 0;
    Inventory& inventory = GetInventory();
    // The check comes before anything changes, so a player without the item keeps both the skills
    // and the inventory as they were.
    if (!inventory.IsEnough(resetItemId, 1)) {
        LogicLog::Warning("Not enough skill tree reset item");
        return;
    }
    inventory.Spend(resetItemId, 1);
    DropActiveSkills();
    GameManager::EventManager().OnSkillsStateChanged.Invoke();
}

int Player::GemsSkillTreeResetCost() const
{
    const Config* config = GameManager::Config();
    if (!config || !config->SkillTreeResetGemsCost || config->SkillTreeResetGemsCost->empty()) {
        LogicLog::Warning("Skill Tree reset gems cost array is not specified");
        return DEFAULT_SKILL_TREE_RESET_GEMS_COST;
    }
    const auto& costs = *config->SkillTreeResetGemsCost;
    // A count below 0 (from an edited save) counts as no reset made.
    const auto done = static_cast<std::size_t>(std::max(NumberOfDoneSkillResetsByGems, 0));
    // Past the end of the list the last cost repeats: with costs 10, 20 and 30, the first reset
    // costs 10, the third 30 and the sixth 30 as well.
    return costs[std::min(done, costs.size() - 1)];
}

void Player::ResetActiveSkillsByGems()
{
    // The cost is read before the reset counter goes up, so this reset is paid at the price for
    // the resets done so far.
    const int cost = GemsSkillTreeResetCost();
    Currency& premium = GameManager::Pocket().Premium();
    if (!premium.IsEnoughWithAlert(cost))
        return;
    premium.Spend(cost);
    DropActiveSkills();
    NumberOfDoneSkillResetsByGems = SafeMath::SaturatingAdd(NumberOfDoneSkillResetsByGems, 1);
    GameManager::EventManager().OnSkillsStateChanged.Invoke();
}

void Player::AddToPiggyBank(std::int64_t spentGems, bool dontChangeAmount)
{
    const Config* config = GameManager::Config();
    const float modifier = config ? config->PiggyBankModifier : 1.0f;
    // With a modifier of 0.5, 100 spent gems add 50, or the full 100 when dontChangeAmount is set.
    // Without a config the modifier is 1.
    const float added = dontChangeAmount ? static_cast<float>(spentGems) : static_cast<float>(spentGems) * modifier;
    const float updated = PiggyBank + added;
    if (!std::isfinite(updated)) {
        LogicLog::Error("The piggy bank would not be finite after adding " + std::to_string(spentGems)
            + " spent gems; it keeps its value");
        return;
    }
    PiggyBank = updated;
}

int Player::GetPiggyBankValue() const
{
    // Only whole gems count, so 12.9 gives 12; a value beyond the int range is clamped to its
    // limit.
    return SafeMath::SaturatingCast<int>(std::floor(PiggyBank));
}

void Player::BreakPiggyBank(std::function<void(bool)> onFinish)
{
    std::shared_ptr<ShopProduct> product = GameManager::Shop().GetPiggyBankProduct();
    if (!product) {
        LogicLog::Error("Can't break piggy bank because");
        if (onFinish)
            onFinish(false);
        return;
    }
    // The purchase answers later; by then this record may have been replaced by a cloud override.
    // The record is held by a shared pointer (the save holds it so), and the answer only touches
    // it while it still exists.
    std::weak_ptr<Player> weakSelf = weak_from_this();
    product->Buy([weakSelf, onFinish = std::move(onFinish)](bool bought) {
        // The caller hears the outcome before the payout, and even when the record is gone; inside
        // onFinish the bank still holds its old value.
        if (onFinish)
            onFinish(bought);
        if (!bought)
            return;
        std::shared_ptr<Player> self = weakSelf.lock();
        if (!self) {
            LogicLog::Warning("The player record is gone; the piggy bank purchase cannot be paid out");
            return;
        }
        // The payout must come before the field is cleared, since GetPiggyBankValue reads it. A
        // bank of 12.9 pays 12 and is then emptied, fraction included.
        GameManager::Pocket().Premium().AddSingle(self->GetPiggyBankValue(), true, false);
        self->PiggyBank = 0;
        GameManager::EventManager().OnPiggyBankBroken.Invoke();
    });
}

int Player::GetVipValiditySecondsLeft() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    // Without a logged-in user there is no validity time to read, so the answer is the same as for
    // an expired VIP.
    if (!user)
        return 0;
    return Timer::GetSecondsLeft(user->VipValidity(), true);
}

std::uint64_t Player::NextSkillsVersion()
{
    // The counter is shared by all player records, so a record that replaces another draws a
    // different version even if its skills are the same.
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

void Player::SkillsChanged()
{
    _skillsVersion = NextSkillsVersion();
}

void Player::Initialize()
{
    // The record may have been filled from a save after it was made.
    SkillsChanged();
    // The getters make any inventory the save lacked, so all three exist after this.
    GetInventory().Initialize();
    GetTrophies().Initialize();
    GetAvatars().Initialize();
}

void Player::RegisterEvents()
{
    EventManager& events = GameManager::EventManager();
    // Subscribing again replaces the earlier handler of the same owner, so a repeated call does
    // not double the work. The handlers capture this, which ties them to the address of this
    // record.
    _subscriptions.Subscribe(events.OnIncomeModifiersChanged, this, [this] { OnIncomeChanged(); });
    _subscriptions.Subscribe(events.OnIncomeStateChanged, this, [this] { OnIncomeChanged(); });
    GetInventory().RegisterEvents();
}

void Player::OnIncomeChanged()
{
    const double income = GameManager::Pocket().Jules().GetIncomePerSecond(false);
    // The record only rises. An infinite income is kept out because no later income could ever
    // beat it.
    if (std::isfinite(income) && income > BiggestIncomePerSecond)
        BiggestIncomePerSecond = income;
}

void Player::UpdateCurrencies()
{
    const double gems = GameManager::Pocket().Premium().Amount();
    if (!std::isfinite(gems)) {
        LogicLog::Error("The Premium wallet is not finite; the player keeps " + std::to_string(Premium) + " gems");
        return;
    }
    // Halves go to the even neighbour, so 2.5 gems are saved as 2 and 3.5 as 4.
    Premium = SafeMath::SaturatingCast<std::int64_t>(SafeMath::RoundHalfToEven(gems));
}

void Player::Save()
{
    // The gems and the time must be set before SetPlayerSave, which is handed this very record.
    UpdateCurrencies();
    Timestamp = Timer::Timestamp();
    GameManager::Settings().SetPlayerSave(this);
}

std::string Player::SaveAndGet()
{
    Save();
    Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    // The record has already gone to the settings by now; without a serializer only the returned
    // text is empty.
    if (!serializer) {
        LogicLog::Error("Cannot write the player record without a serializer");
        return {};
    }
    return serializer->Serialize(*this, false);
}

void Player::UpdatePlayerSave(const std::string& text)
{
    if (text.empty())
        return;
    Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    if (!serializer) {
        Harrowby::Log::Warning("something went wrong with storing player save! no serializer is registered");
        return;
    }
    // The text is read into a separate record, so one that fails to parse changes neither the
    // stored save nor this object. On success this object still keeps its own values.
    Player parsed;
    if (!serializer->TryDeserialize(text, parsed)) {
        Harrowby::Log::Warning("something went wrong with storing player save! the text is not a player record");
        return;
    }
    GameManager::Settings().SetPlayerSave(&parsed);
}

void Player::DeleteInventory()
{
    // Avatars are left alone. The next call of GetInventory or GetTrophies makes a fresh object,
    // so references taken earlier must not be used after this.
    SaveAbleInventory.reset();
    Trophies.reset();
    GameManager::IncomeObjects().ResetCached();
}

void Player::DropActiveSkills()
{
    // Both sets go back to none, which frees every level for a new choice. The event is left to
    // the callers, which raise it once their own changes are done.
    ActiveSkills.reset();
    SkillsLevel.reset();
    SkillsChanged();
}

} // namespace QuorlinLogic
