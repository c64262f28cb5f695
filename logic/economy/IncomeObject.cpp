/*
 * Runs one kind of income object: its production cycle, its income, its price, its enhance steps
 * and its automatic creation. On the tick, Currency::Increment advances the cycle and pays
 * TotalAmountToGet for each whole one. A press of the buy button goes through NextPurchase, which
 * fixes count and price together, and then Buy, which moves the Jules, the Watts and the Amount.
 * Amount and EnhanceStep are the shared state behind nearly everything: Amount scales income and
 * price, while EnhanceStep shortens the cycle and lowers the price of further objects. Interested
 * code is told through the four callback lists.
 */
#include "logic/economy/IncomeObject.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "logic/backend/Backend.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"

namespace QuorlinLogic {
namespace {

constexpr float DEFAULT_MODIFIER_PER_ENHANCE_STEP = 0.05f;

// The player's level (Player::GetCurrentLevel; 0 without a player).
int PlayerLevel()
{
    const Player* player = GameManager::Player();
    return player ? player->GetCurrentLevel() : 0;
}

std::string FloatText(float value)
{
    return std::to_string(value);
}

} // namespace

// ---- Cycle ------------------------------------------------------------------------------------

float IncomeObject::BaseTimeForIncome() const
{
    // A record without a usable cycle time runs on the record's default of 1 s instead of dividing
    // by zero.
    if (!std::isfinite(TimeForIncome) || TimeForIncome <= 0)
        return 1.0f;
    return TimeForIncome;
}

float IncomeObject::GetEnhanceTimeModifier() const
{
    const Config* config = GameManager::Config();
    const float perStep = config ? config->ModifierPerEnhanceStep : DEFAULT_MODIFIER_PER_ENHANCE_STEP;
    // Added up once per step (in single precision, as the reduction is specified); the steps are
    // bounded by the enhance list, so a corrupt count cannot make this loop run away.
    const int steps = std::clamp(EnhanceStep, 0, EnhanceSteps ? static_cast<int>(EnhanceSteps->size()) : 0);
    float sum = 0;
    for (int i = 0; i < steps; ++i)
        sum += perStep;
    return sum;
}

float IncomeObject::GetTimeModifiers() const
{
    return IsEnhanceActive() ? GetEnhanceTimeModifier() : 0.0f;
}

int IncomeObject::GetEnhanceTimePercentOff() const
{
    return SafeMath::SaturatingCast<int>(static_cast<double>(GetEnhanceTimeModifier() * 100.0f));
}

// Enhancing and skills may only shorten the cycle. With a base of 10 s and three steps of 0.05 the
// reduction is 0.15, giving 8.5 s before skills. With a base of 0.3 s the 0.5 s minimum would
// lengthen the cycle, so the base is answered instead.
float IncomeObject::GetTimeForIncome() const
{
    const float base = BaseTimeForIncome();
    const float m = GetTimeModifiers();
    const float enhanced = std::max(0.5f, base - base * m);
    // The warnings are said once per object: the cycle time is read on every tick, and a line per
    // read would flood the log (and allocate on every tick).
    if (enhanced > base) {
        if (!_reportedLongerCycle) {
            _reportedLongerCycle = true;
            LogicLog::Warning("seconds are much bigger then time for income, after - TimeForIncome * " + FloatText(m)
                + "returning base time for income");
        }
        return base;
    }
    double withSkills = enhanced;
    GameManager::Skills().AddModifier(withSkills, SkillType::IncomeTimeModifier);
    const float afterSkills = static_cast<float>(withSkills);
    if (afterSkills > base) {
        if (!_reportedLongerCycle) {
            _reportedLongerCycle = true;
            LogicLog::Warning("seconds are much bigger then time for income, after adding skills modifier for "
                              "income time modifier, before and after : "
                + FloatText(enhanced) + " " + FloatText(afterSkills));
        }
        return base;
    }
    // Skills may go below the 0.5 s minimum of the enhance step, but not below 0.2 s.
    return std::max(0.2f, afterSkills);
}

// With a cycle of 4 s, 3 s already running and 7 s passed, progress is 10 / 4 = 2.5: the caller
// pays two cycles and 10 - 8 = 2 s stay for the next. The caller must pay the floor of the answer,
// because those cycles are gone from the running time afterwards.
float IncomeObject::IncrementAndReturnCurrentProgress(double diff)
{
    // Catches NaN as well as a clock that went backwards; either counts as no time passed.
    if (!(diff >= 0)) {
        LogicLog::Info("Difference is smaller than 0 , sts :  " + std::to_string(Timer::ServerTimestamp()) + " , "
            + std::to_string(Timer::Timestamp()));
        diff = 0;
    }
    _currentTime += diff;
    const double cycle = static_cast<double>(GetTimeForIncome());
    // Narrowing to float can round a value just under a whole number up to it. The subtraction
    // below would then go slightly under zero, hence its lower bound of 0.
    const float progress = static_cast<float>(_currentTime / cycle);
    // The whole cycles the caller pays (the floor of the answered value) leave the running time;
    // what is beyond them starts the next cycle. So a span of time pays the same whether it is
    // advanced in one step or in many (every frame of an open income screen, or every tick).
    if (progress >= 1.0f)
        _currentTime = std::max(0.0, _currentTime - std::floor(static_cast<double>(progress)) * cycle);
    return progress;
}

float IncomeObject::Progress() const
{
    // Can pass 1 when the cycle became shorter since the last advance: 9 s of a 10 s cycle read
    // about 1.06 once the cycle is 8.5 s. The next advance pays it.
    return static_cast<float>(_currentTime / static_cast<double>(GetTimeForIncome()));
}

int IncomeObject::SecondsLeft()
{
    const double time = GetTimeForIncome();
    double left = std::ceil(std::max(0.0, time - _currentTime));
    if (left > time) {
        LogicLog::Warning("The running cycle time went negative: " + std::to_string(_currentTime));
        _currentTime = 0;
        left = std::ceil(std::max(0.0, time - _currentTime));
    }
    return SafeMath::SaturatingCast<int>(left);
}

// ---- Income -----------------------------------------------------------------------------------

double IncomeObject::AmountToGet() const
{
    // Multiplied as integers with saturation, so a huge Amount stops at the largest value instead
    // of wrapping to a negative income.
    const std::int64_t perSecond = SafeMath::SaturatingMul<std::int64_t>(InitialAmountPerSecond, Amount);
    // 25 objects at 4 per second with a modifier of 1 and a cycle of 8.5 s give 850. A shorter
    // cycle pays less each time but more often, so shortening it leaves the base rate per second
    // unchanged.
    return SafeMath::RoundHalfToEven(
        CurrentIncomeModifier * static_cast<double>(perSecond) * static_cast<double>(GetTimeForIncome()));
}

double IncomeObject::TotalAmountToGet(
    bool withoutDynamicModifiers, const IncomeModyfierList* forcedIncomeModyfiers) const
{
    // The order matters because the currency's chain rounds at several steps: the trophy, soul and
    // experience bonuses come last and scale the already rounded result. The flag leaves out only
    // the timed multipliers; all other bonuses stay.
    double amount = AmountToGet();
    if (Currency* currency = GameManager::Pocket().GetCurrencyByType(IncomeCurrencyType))
        currency->AddModifiers(amount, forcedIncomeModyfiers, withoutDynamicModifiers);
    AddNonDynamicModifiers(amount);
    return amount;
}

void IncomeObject::AddNonDynamicModifiers(double& curr) const
{
    // The bonuses are summed first and applied once: 0.1 and 0.2 make 1.3 times the amount, not
    // 1.32. The result is not rounded.
    double bonus = 0;
    if (Player* player = GameManager::Player()) {
        Inventory& trophies = player->GetTrophies();
        bonus += trophies.GetIncomeModifier(CurrencyType::Basic, FamilyType());
        bonus += trophies.GetIncomeModifier(CurrencyType::Basic, Family::Unknown);
    }
    // The guild inventory's runes join this sum once the backend carries the guild's record.
    if (GameManager::Backend().IsLoggedIn()) {
        // Soul and experience bonuses count only while logged in, so the income can change with
        // the login state alone.
        bonus += GameManager::Backend().SoulOfTheGod().GetPlayersSoulEffectValue(SoulOfTheGodEnhanceType::EnergyIncome);
        if (const Player* player = GameManager::Player())
            bonus += player->GetExtraExperienceBoostValue();
    }
    curr += bonus * curr;
}

double IncomeObject::IncomePerSecond(bool withoutDynamicModifiers) const
{
    // Spreads one cycle's full income over the cycle: 850 over 8.5 s is 100. The floor hides rates
    // below 1, though such an object still pays on the tick.
    return std::floor(TotalAmountToGet(withoutDynamicModifiers, nullptr) / static_cast<double>(GetTimeForIncome()));
}

std::int64_t IncomeObject::TotalWatts() const
{
    return SafeMath::SaturatingMul<std::int64_t>(WattsPerObject, Amount);
}

// ---- Prices and buying ------------------------------------------------------------------------

double IncomeObject::GetSingleCost(int amount) const
{
    // Prices the object that follows `amount` owned ones. Each finished enhance step adds a fixed
    // surcharge and takes its size off the exponent. With an initial cost of 10, growth 2, one
    // finished step of 3 and 5 owned: 10 * 2^3 = 80, plus 10 * 2^2 = 40, makes 120; without the
    // step it would be 10 * 2^5 = 320.
    const double initial = static_cast<double>(InitialObjectCost);
    const double growth = CostModifierPerAmount;
    double surcharge = 0;
    long long n = amount;
    if (IsEnhanceActive()) {
        const auto& steps = *EnhanceSteps;
        // Bounded by the list, so a saved step count beyond its end cannot read past it.
        const int done = std::min(EnhanceStep, static_cast<int>(steps.size()));
        for (int i = 0; i < done; ++i) {
            surcharge += std::floor(initial * std::pow(growth, steps[static_cast<std::size_t>(i)]));
            n -= steps[static_cast<std::size_t>(i)];
        }
        if (n < 0)
            LogicLog::Error("Amount is smaller than 0 !!");
    }
    return surcharge + std::floor(initial * std::pow(growth, static_cast<double>(n)));
}

void IncomeObject::ModifyCost(double& cost) const
{
    if (Player* player = GameManager::Player()) {
        for (const auto& item : player->GetTrophies().GetItems()) {
            if (!item)
                continue;
            const auto* modifiers = item->GetAllModifiers();
            if (!modifiers)
                continue;
            for (const Modifier* modifier : *modifiers) {
                if (!modifier || !modifier->IsCostModifier)
                    continue;
                // A modifier aimed at Family::Unknown applies to every family.
                if (modifier->FamilyTarget == FamilyType() || modifier->FamilyTarget == Family::Unknown)
                    cost -= cost * static_cast<double>(modifier->Value);
            }
        }
    }
    // Discounts that add up to the whole price or more still leave a price of 1, so nothing is
    // free.
    if (cost <= 0) {
        LogicLog::Warning("Cost is smaller than 0!");
        cost = 1;
    }
}

// Answers count and undiscounted price together; the caller applies ModifyCost to the price. The
// count is at least 0 and at most MAX_MODE_CAP.
IncomeObject::MaxPurchase IncomeObject::GetMaxPurchase() const
{
    const double held = GameManager::Pocket().Jules().Amount();
    MaxPurchase purchase;
    const double first = GetSingleCost(Amount);
    if (!(held > first)) {
        // The Jules do not pass the undiscounted price of the next object: one object when its
        // discounted price is covered, else none.
        double discounted = first;
        ModifyCost(discounted);
        // With a price of 100, a discount of 0.1 and 95 Jules held, the discounted 90 is covered:
        // count 1 with cost 100, which ModifyCost later brings to 90. A price that is not finite
        // gives count 0.
        if (std::isfinite(first) && discounted <= held) {
            purchase.Count = 1;
            purchase.Cost = first;
        } else {
            // The price is filled in even with a count of 0, so the button can show what the next
            // object costs.
            purchase.Cost = first;
        }
        return purchase;
    }
    // Object 0 is taken; object k follows while the Jules left (object 0 not counted) cover the
    // prices of objects k and k + 1 together.
    purchase.Count = 1;
    purchase.Cost = first;
    // With prices 10, 20, 40 and 80 and 75 Jules: object 1 needs 20 + 40 = 60 and is taken,
    // leaving 55; object 2 needs 40 + 80 = 120 and stops the walk. The answer is 2 objects for 30.
    // As long as prices do not fall, the extra price asked for in each test is at least that of
    // object 0, so the total stays within the Jules held.
    double left = held;
    double next = GetSingleCost(SafeMath::SaturatingAdd(Amount, 1));
    for (int k = 1; k < MAX_MODE_CAP; ++k) {
        const double afterNext = GetSingleCost(SafeMath::SaturatingAdd(Amount, k + 1));
        if (!(left >= next + afterNext))
            break;
        purchase.Cost += next;
        ++purchase.Count;
        left -= next;
        if (left <= 0)
            break;
        // Carrying the price over saves computing each one twice.
        next = afterNext;
    }
    return purchase;
}

double IncomeObject::GetCostForMaximum() const
{
    return GetMaxPurchase().Cost;
}

int IncomeObject::GetAmountToBuyForMax() const
{
    return GetMaxPurchase().Count;
}

// The price on the button for the chosen mode, discounts included. The objects of a pack are
// priced one by one, each at its own place in the growth, and the discounts are applied once to
// the sum.
double IncomeObject::GetCurrentCost() const
{
    double cost = 0;
    switch (GameManager::Settings().CurrentBuyingMode()) {
    case BuyingMode::Ten:
    case BuyingMode::Hundred: {
        const int count = GameManager::Settings().CurrentBuyingMode() == BuyingMode::Ten ? 10 : 100;
        for (int i = 0; i < count; ++i)
            cost += GetSingleCost(SafeMath::SaturatingAdd(Amount, i));
        if (cost < 0) {
            LogicLog::Error("Cost is lower than 0!!!");
            cost = 0;
        }
        break;
    }
    case BuyingMode::Max:
        cost = GetCostForMaximum();
        break;
    case BuyingMode::Single:
    default:
        cost = GetSingleCost(Amount);
        break;
    }
    ModifyCost(cost);
    return cost;
}

int IncomeObject::GetAmountOfIncomeObjectsToBuy() const
{
    switch (GameManager::Settings().CurrentBuyingMode()) {
    case BuyingMode::Ten:
        return 10;
    case BuyingMode::Hundred:
        return 100;
    case BuyingMode::Max:
        // Can be 0 when not even one object is affordable; the other modes answer their fixed
        // count whatever the Jules held.
        return GetAmountToBuyForMax();
    case BuyingMode::Single:
        break;
    }
    return 1;
}

IncomeObject::MaxPurchase IncomeObject::NextPurchase() const
{
    if (GameManager::Settings().CurrentBuyingMode() == BuyingMode::Max) {
        // One walk gives both, so the purchase pays for exactly what it adds.
        MaxPurchase purchase = GetMaxPurchase();
        ModifyCost(purchase.Cost);
        return purchase;
    }
    // In these modes the count does not depend on the Jules held, so two separate calls cannot
    // disagree.
    return {GetAmountOfIncomeObjectsToBuy(), GetCurrentCost()};
}

Refused IncomeObject::PurchaseRefusal(const MaxPurchase& purchase)
{
    // The count check covers Max mode with nothing affordable, and the finite check a price beyond
    // the number range. The refusal is silent, so a press without enough Jules shows no alert.
    if (purchase.Count <= 0 || !std::isfinite(purchase.Cost) || !GameManager::Pocket().Jules().IsEnough(purchase.Cost))
        return Refusal::Silent();
    return std::nullopt;
}

Refused IncomeObject::BuyRefusal() const
{
    return PurchaseRefusal(NextPurchase());
}

bool IncomeObject::Buy()
{
    // Count and price are fixed before anything changes, because the price depends on Amount,
    // which grows a few lines below.
    const MaxPurchase purchase = NextPurchase();
    if (Refuse(PurchaseRefusal(purchase)))
        return false;
    Pocket& pocket = GameManager::Pocket();
    const double cost = purchase.Cost;
    const int count = purchase.Count;

    Amount = SafeMath::SaturatingAdd(Amount, count);
    pocket.Jules().Spend(cost);
    // Spend raises no event, so the OnCurrencyChanged from this AddSingle is the one that
    // announces the purchase; it comes when the Jules are already taken and Amount is already
    // raised.
    const double watts = pocket.Watts().AddSingle(TotalWattsToAdd(count), false, true);
    Player* player = GameManager::Player();
    if (player)
        player->IncomeObjectBought(count);
    GameManager::EventManager().OnIncomeStateChanged.Invoke();
    // Listeners get the Watts as AddSingle answered them, with the currency's modifiers included,
    // not the base amount.
    for (const auto& callback : _onWattsAdded)
        if (callback)
            callback(watts);
    if (player)
        player->IncrementTaskProgress(TaskType::CreateIncomeObject, count);
    return true;
}

double IncomeObject::TotalWattsToAdd(int boughtAmount)
{
    // The trophies' Watts values are collected once and reused while the flag is set, so a change
    // of trophies counts only after the flag is cleared.
    if (!_areWattsModifiersCached) {
        _wattsModifiers.clear();
        if (Player* player = GameManager::Player()) {
            for (const auto& item : player->GetTrophies().GetItems()) {
                if (!item)
                    continue;
                const auto* modifiers = item->GetAllModifiers();
                if (!modifiers) {
                    LogicLog::Error("mods are null " + item->GetName());
                    continue;
                }
                for (const Modifier* modifier : *modifiers) {
                    if (modifier && modifier->CurrencyType == CurrencyType::Watts
                        && (modifier->FamilyTarget == FamilyType() || modifier->FamilyTarget == Family::Unknown))
                        _wattsModifiers.push_back(modifier->Value);
                }
            }
        }
        _areWattsModifiersCached = true;
    }
    double watts = static_cast<double>(SafeMath::SaturatingMul<std::int64_t>(WattsPerObject, boughtAmount));
    // The values compound and only the end result is floored: 100 Watts with 0.5 and 0.25 go to
    // 150, then 187.5, answered as 187. The currency's own chain comes on top in Buy.
    for (float value : _wattsModifiers)
        watts += watts * static_cast<double>(value);
    if (GameManager::Backend().IsLoggedIn())
        watts += watts
            * GameManager::Backend().SoulOfTheGod().GetPlayersSoulEffectValue(SoulOfTheGodEnhanceType::PowderIncome);
    return std::floor(watts);
}

// ---- Enhance ----------------------------------------------------------------------------------

bool IncomeObject::IsEnhanceActive() const
{
    // Callers read *EnhanceSteps only after this answered true, so the check that the list exists
    // must stay part of it.
    return EnhanceSteps.has_value() && PlayerLevel() >= ENHANCE_MIN_LEVEL;
}

bool IncomeObject::IsMaxEnhanceLevelReached() const
{
    // Answers false while enhancing is not active, so callers test IsEnhanceActive separately.
    return IsEnhanceActive() && EnhanceStep >= static_cast<int>(EnhanceSteps->size());
}

int IncomeObject::GetEnhanceValue() const
{
    if (!IsEnhanceActive() || IsMaxEnhanceLevelReached())
        return 0;
    // Counts the objects owned beyond those used up by finished steps. With steps of 10 and 25,
    // one step finished and 22 owned, this is 12, and GetEnhanceProgress answers 12 / 25 = 0.48.
    // The maximum check above keeps the index inside the list.
    long long value = Amount;
    for (int i = 0; i < EnhanceStep; ++i)
        value -= (*EnhanceSteps)[static_cast<std::size_t>(i)];
    // The sum runs in a wider type, so it is clamped before it is narrowed back to int.
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::lowest(), std::numeric_limits<int>::max()));
}

int IncomeObject::GetEnhanceMilestone() const
{
    // A negative step count would index before the start of the list.
    if (!IsEnhanceActive() || IsMaxEnhanceLevelReached() || EnhanceStep < 0)
        return 0;
    return (*EnhanceSteps)[static_cast<std::size_t>(EnhanceStep)];
}

float IncomeObject::GetEnhanceProgress() const
{
    if (!IsEnhanceActive())
        return 0;
    if (IsMaxEnhanceLevelReached())
        return 1;
    const int milestone = GetEnhanceMilestone();
    // A milestone of 0 is reached at once.
    if (milestone <= 0)
        return 1;
    return static_cast<float>(GetEnhanceValue()) / static_cast<float>(milestone);
}

bool IncomeObject::IsAbleToBeEnhanced() const
{
    return IsEnhanceActive() && !IsMaxEnhanceLevelReached() && GetEnhanceProgress() >= 1.0f;
}

// Takes no Jules and no objects: reaching the milestone is the whole condition. Afterwards the
// cycle is shorter and the next objects are cheaper, as both are computed from EnhanceStep on each
// read.
void IncomeObject::Enhance()
{
    if (!IsAbleToBeEnhanced())
        return;
    if (Player* player = GameManager::Player()) {
        // Stops at the largest value instead of wrapping to 0.
        if (player->NumberOfEnhances < std::numeric_limits<std::uint32_t>::max())
            ++player->NumberOfEnhances;
    }
    ++EnhanceStep;
    for (const auto& callback : _onEnhanceChanged)
        if (callback)
            callback();
}

// ---- Automatic creation -----------------------------------------------------------------------

float IncomeObject::GetCreationProgress() const
{
    // An interval of 0 or less, or one that is not finite, means no progress, which also keeps
    // TickAutomaticCreation from creating anything.
    if (!std::isfinite(SecondsBetweenOneCreation) || SecondsBetweenOneCreation <= 0)
        return 0;
    // Time away counts only up to the passive income limit, so a long absence cannot create an
    // unbounded number of objects.
    const double elapsed
        = std::min(Timer::Timestamp() - LastCreationTimestamp, PassiveIncomeInformation::MaxSecondsOfPassiveIncome());
    return static_cast<float>(elapsed / static_cast<double>(SecondsBetweenOneCreation));
}

int IncomeObject::GetSecondsLeftToNextCreation() const
{
    const double left = static_cast<double>(SecondsBetweenOneCreation) - (Timer::Timestamp() - LastCreationTimestamp);
    return left > 0 ? SafeMath::SaturatingCast<int>(left) : 0;
}

void IncomeObject::TickAutomaticCreation()
{
    if (!IsAutomaticalyCreated)
        return;
    const float progress = GetCreationProgress();
    if (!(progress >= 1.0f))
        return;
    // Progress is measured from this timestamp, so it must be read first and the timestamp moved
    // after. Moving it before the events keeps a listener that reads the progress from seeing the
    // old value.
    LastCreationTimestamp = Timer::Timestamp();
    Amount = SafeMath::SaturatingAdd(Amount, SafeMath::SaturatingCast<int>(static_cast<double>(progress)));
    GameManager::Pocket().Watts().AddSingle(static_cast<double>(WattsPerObject), false, false);
    GameManager::EventManager().OnIncomeStateChanged.Invoke();
    for (const auto& callback : _onIncomeObjectCreated)
        if (callback)
            callback();
}

// ---- Display ----------------------------------------------------------------------------------

bool IncomeObject::GetIsAbleToBeDisplayed() const
{
    // An object without requirements can always be displayed.
    return !Requirements || Requirements->IsUnlocked();
}

// The look follows the last research finished for this object in the current run; before any
// (or where that research leaves a text empty) the object shows the defaults.
int IncomeObject::GetCurrentGraphicId() const
{
    auto research = GameManager::Researches().GetLastResearchForIncomeObject(Id);
    // Graphic 0 stands for the look before any research.
    return research ? research->GraphicId : 0;
}

std::string IncomeObject::GetCurrentName() const
{
    auto research = GameManager::Researches().GetLastResearchForIncomeObject(Id);
    ILanguage* language = GameManager::Language();
    // The missing text goes through the language as well; without a language the raw key is shown.
    if (!research || research->IncomeObjectName.empty())
        return language ? language->Get("UNKNOWN") : std::string("UNKNOWN");
    return language ? language->Get(research->IncomeObjectName) : research->IncomeObjectName;
}

std::string IncomeObject::GetCurrentDescription() const
{
    auto research = GameManager::Researches().GetLastResearchForIncomeObject(Id);
    if (!research || research->IncomeObjectDescription.empty())
        return "...";
    ILanguage* language = GameManager::Language();
    return language ? language->Get(research->IncomeObjectDescription) : research->IncomeObjectDescription;
}

// Sorts the larger income first by answering -1 for it. Timed multipliers are left out, so a
// running boost does not reorder the objects. Incomes that do not differ answer 0.
int IncomeObject::CompareTo(const IncomeObject* other) const
{
    if (other == this)
        return 0;
    if (!other)
        return 1;
    const double mine = TotalAmountToGet(true, nullptr);
    const double theirs = other->TotalAmountToGet(true, nullptr);
    if (mine > theirs)
        return -1;
    if (mine < theirs)
        return 1;
    return 0;
}

// Takes new balance values from another object with the same Id. The player's own state, such as
// Amount, EnhanceStep and the running cycle time, stays. A different Id is ignored without a log
// line.
void IncomeObject::Update(const IncomeObject* model)
{
    if (!model) {
        LogicLog::Error("Model to update is null in income object");
        return;
    }
    if (model->Id != Id)
        return;
    IncomeCurrencyType = model->IncomeCurrencyType;
    CostModifierPerAmount = model->CostModifierPerAmount;
    InitialObjectCost = model->InitialObjectCost;
    InitialAmountPerSecond = model->InitialAmountPerSecond;
    WattsPerObject = model->WattsPerObject;
    TimeForIncome = model->TimeForIncome;
    Requirements = model->Requirements;
    SecondsBetweenOneCreation = model->SecondsBetweenOneCreation;
}

// ---- Callbacks --------------------------------------------------------------------------------

void IncomeObject::AddListener(std::function<void(double)> callback)
{
    _onCurrencyAdded.push_back(std::move(callback));
}

void IncomeObject::AddListenerOnWattsAdded(std::function<void(double)> callback)
{
    _onWattsAdded.push_back(std::move(callback));
}

void IncomeObject::AddListenerOnIncomeObjectCreated(std::function<void()> callback)
{
    _onIncomeObjectCreated.push_back(std::move(callback));
}

void IncomeObject::AddListenerOnEnhanceChanged(std::function<void()> callback)
{
    _onEnhanceChanged.push_back(std::move(callback));
}

// Must not be called from inside one of this object's callbacks: the loops walk these lists
// directly, and clearing or growing a list during its loop would invalidate the iteration.
void IncomeObject::RemoveListeners()
{
    _onCurrencyAdded.clear();
    _onIncomeObjectCreated.clear();
    _onEnhanceChanged.clear();
    _onWattsAdded.clear();
}

// Called by Currency::Increment once the wallet holds the amount. Callbacks run in the order they
// were added; empty ones are skipped because calling an empty std::function throws.
void IncomeObject::NotifyListeners(double toAdd) const
{
    for (const auto& callback : _onCurrencyAdded)
        if (callback)
            callback(toAdd);
}

} // namespace QuorlinLogic
