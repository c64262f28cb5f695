#pragma once
// An income object: one kind of life the player creates, with its count, its production cycle, its
// prices in every buying mode, the Watts paid by each purchase, the enhance steps and the automatic
// creation. The public fields are its record in the save ("IncomeObjects", keyed by id); the
// running cycle is not saved, so every load starts it at 0.
//
// Amounts are doubles throughout; integer products saturate instead of overflowing, and a price or
// income that leaves the number range is refused by the wallets rather than entering them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeModyfier.hpp"
#include "logic/items/Requirements.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class IncomeObject {
public:
    // An income object's id is also its family; modifiers aim at one family or, with Unknown, at all.
    enum class Family : std::int32_t {
        Unknown = 0,
        Archeans = 1,
        Bacteria = 2,
        Animals = 3,
        Plants = 4,
        Fungus = 5,
        Protist = 6,
    };

    // Equality and hash of family keys (the hash is the number plus 391).
    struct FamilytEqualityComparer {
        bool operator()(Family a, Family b) const { return a == b; }
        std::size_t operator()(Family family) const { return static_cast<std::size_t>(static_cast<int>(family) + 391); }
    };

    // The most objects one Max-mode purchase takes: the count and the price come from one walk
    // with this one cap, so a purchase always pays for exactly what it adds.
    static constexpr int MAX_MODE_CAP = 200;
    // The player level from which objects can be enhanced.
    static constexpr int ENHANCE_MIN_LEVEL = 4;

    int Id = 0;
    CurrencyType IncomeCurrencyType = CurrencyType::Unknown;
    std::int64_t InitialAmountPerSecond = 0;
    std::int64_t InitialObjectCost = 0; // Jules
    float CostModifierPerAmount = 0;
    std::int64_t WattsPerObject = 0;
    float TimeForIncome = 1; // base cycle time in seconds
    double CurrentIncomeModifier = 1; // research multiplier of the income
    bool IsAutomaticalyCreated = false;
    double LastCreationTimestamp = 0;
    float SecondsBetweenOneCreation = 0;
    std::optional<std::vector<int>> EnhanceSteps; // none for an object that cannot be enhanced
    int EnhanceStep = 0;
    int Amount = 0;
    // What must be met before the object is shown and can be bought; none counts as met.
    std::shared_ptr<QuorlinLogic::Requirements> Requirements = std::make_shared<QuorlinLogic::Requirements>();

    Family FamilyType() const { return static_cast<Family>(Id); }

    HARROWBY_JSON_FIELDS(Id, IncomeCurrencyType, InitialAmountPerSecond, InitialObjectCost, CostModifierPerAmount,
        WattsPerObject, TimeForIncome, CurrentIncomeModifier, IsAutomaticalyCreated, LastCreationTimestamp,
        SecondsBetweenOneCreation, EnhanceSteps, EnhanceStep, Amount, Requirements);
    // FamilyType is written after the fields and ignored on reading.
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        HarrowbyJsonFields(self, visitor);
        visitor.ReadOnly("FamilyType", [&] { return self.FamilyType(); });
    }

    // The count and the undiscounted price of one Max-mode purchase, from one walk.
    struct MaxPurchase {
        int Count = 0;
        double Cost = 0;
    };

    // Cycle.
    // Advances the running cycle by `diff` seconds (a negative one counts as 0) and answers the
    // elapsed share of the cycle; at 1 or more the caller pays the whole cycles passed and the time
    // beyond them runs on in the next cycle (none of the time is lost, however it is stepped).
    float IncrementAndReturnCurrentProgress(double diff);
    float Progress() const;
    // Whole seconds to the end of the running cycle, rounded up.
    int SecondsLeft();
    // The cycle time: the base time shortened by the enhance steps (not below 0.5 s) and by the
    // income-time skills, never below 0.2 s; the base time unchanged when a reduction would lengthen
    // it.
    float GetTimeForIncome() const;
    // The enhance reduction when enhancing is active, else 0.
    float GetTimeModifiers() const;
    // The configured reduction per step, added up once per step done.
    float GetEnhanceTimeModifier() const;
    int GetEnhanceTimePercentOff() const;

    // Income.
    // The base income of one cycle: research multiplier × (rate × count) × cycle time, rounded
    // half to even.
    double AmountToGet() const;
    // The income of one cycle through the currency's modifier chain and then the lasting item
    // bonuses. `forcedIncomeModyfiers` replaces the running timed multipliers when given.
    double TotalAmountToGet(bool withoutDynamicModifiers, const IncomeModyfierList* forcedIncomeModyfiers) const;
    // Adds the trophies', the guild inventory's, the soul's and the extra-level bonuses on Jules
    // incomes as one sum: curr += sum × curr.
    void AddNonDynamicModifiers(double& curr) const;
    double IncomePerSecond(bool withoutDynamicModifiers) const;
    // The Watts value of the objects owned.
    std::int64_t TotalWatts() const;

    // Prices and buying.
    // The undiscounted price of the object with index `amount` (the next one is GetSingleCost(Amount)).
    double GetSingleCost(int amount) const;
    // The trophies' discounts on this family, one after the other; a price that falls to 0 or below
    // becomes 1.
    void ModifyCost(double& cost) const;
    // What the next purchase costs in the current buying mode, discounts included.
    double GetCurrentCost() const;
    double BuyCost() const { return GetCurrentCost(); }
    // The undiscounted price of the objects one Max-mode purchase takes.
    double GetCostForMaximum() const;
    // How many objects the next purchase adds in the current buying mode.
    int GetAmountOfIncomeObjectsToBuy() const;
    // How many objects one Max-mode purchase takes: the walk's count, or 1 when the Jules held do not
    // pass the next object's undiscounted price but do pay its discounted one.
    int GetAmountToBuyForMax() const;
    // The Max-mode walk over the Jules held now.
    MaxPurchase GetMaxPurchase() const;
    // Buys in the current mode when the Jules cover the price; nothing changes otherwise, and
    // nothing is spent when nothing would be added.
    bool Buy();
    // Why Buy would change nothing now (nothing to add, a price that is not a number, the Jules
    // short); Buy's refusals show no alert.
    Refused BuyRefusal() const;
    // The next purchase in the current buying mode: how many objects and their discounted price.
    MaxPurchase NextPurchase() const;
    static Refused PurchaseRefusal(const MaxPurchase& purchase);
    // The Watts paid for `boughtAmount` objects, with the trophies' Watts bonuses, rounded down.
    double TotalWattsToAdd(int boughtAmount);

    // Enhance.
    bool IsEnhanceActive() const;
    int GetCurrentEnhanceStep() const { return EnhanceStep; }
    int GetEnhanceValue() const;
    int GetEnhanceMilestone() const;
    float GetEnhanceProgress() const;
    bool IsMaxEnhanceLevelReached() const;
    bool IsAbleToBeEnhanced() const;
    void Enhance();

    // Automatic creation.
    float GetCreationProgress() const;
    float GetSecondsForOneCreation() const { return SecondsBetweenOneCreation; }
    int GetSecondsLeftToNextCreation() const;
    void TickAutomaticCreation();

    // Display.
    bool GetIsAbleToBeDisplayed() const;
    int GetCurrentGraphicId() const;
    std::string GetCurrentName() const;
    std::string GetCurrentDescription() const;

    // Sorts by income per cycle without the timed multipliers, largest first; a null entry sorts
    // before any object. Negative when this sorts first.
    int CompareTo(const IncomeObject* other) const;

    // Takes the newer model's data; the player's progress stays.
    void Update(const IncomeObject* model);

    // Callbacks of the world view.
    // Each Add appends a callback; RemoveListenerOnIncomeObjectCreated drops the creation callbacks
    // and RemoveListeners all four kinds.
    void AddListener(std::function<void(double)> callback);
    void AddListenerOnWattsAdded(std::function<void(double)> callback);
    void AddListenerOnIncomeObjectCreated(std::function<void()> callback);
    void RemoveListenerOnIncomeObjectCreated() { _onIncomeObjectCreated.clear(); }
    void AddListenerOnEnhanceChanged(std::function<void()> callback);
    void RemoveListeners();
    void NotifyListeners(double toAdd) const;

    // Drops the cached trophy Watts modifiers.
    void ResetCached() { _areWattsModifiersCached = false; }

private:
    float BaseTimeForIncome() const;

    double _currentTime = 0;
    // Whether the warning about a reduction that would lengthen the cycle was logged.
    mutable bool _reportedLongerCycle = false;
    // The values of the trophies' Watts modifiers, in order (values, not records, so that a
    // catalogue replaced by a load leaves nothing dangling).
    std::vector<float> _wattsModifiers;
    bool _areWattsModifiersCached = false;
    std::vector<std::function<void(double)>> _onCurrencyAdded;
    std::vector<std::function<void()>> _onIncomeObjectCreated;
    std::vector<std::function<void()>> _onEnhanceChanged;
    std::vector<std::function<void(double)>> _onWattsAdded;
};

} // namespace QuorlinLogic
