#pragma once
// A loaded game whose save carries the income objects a test adds, with the buying mode, the
// timed multipliers and the wallets under the test's control.
#include <memory>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SocialIncomeBonuses.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic::Testing {

class EconomyFixture : public LogicFacadeFixture {
protected:
    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        _blessings = SocialIncomeBonuses::GetBlessingsSource();
        _guildSkill = SocialIncomeBonuses::GetGuildSkillSource();
        Save->IncomeObjects.emplace();
        Save->CurrModifiers.reset();
        SetMode(BuyingMode::Single);
    }

    void TearDown() override
    {
        // The sources the process had before (the backend's own ones).
        SocialIncomeBonuses::SetBlessingsSource(std::move(_blessings));
        SocialIncomeBonuses::SetGuildSkillSource(std::move(_guildSkill));
        GameManager::Pocket().Jules().Initialize(0);
        GameManager::Pocket().Watts().Initialize(0);
        GameManager::Pocket().Premium().Initialize(0);
        LogicFacadeFixture::TearDown();
    }

    // An object paying Jules: `perSecond` per object, cycles of `cycle` seconds, price C × r^n.
    std::shared_ptr<IncomeObject> AddObject(int id, std::int64_t perSecond, float cycle, int amount,
        std::int64_t cost = 10, float growth = 1.1f, std::int64_t watts = 0)
    {
        auto object = std::make_shared<IncomeObject>();
        object->Id = id;
        object->IncomeCurrencyType = CurrencyType::Basic;
        object->InitialAmountPerSecond = perSecond;
        object->TimeForIncome = cycle;
        object->Amount = amount;
        object->InitialObjectCost = cost;
        object->CostModifierPerAmount = growth;
        object->WattsPerObject = watts;
        (*Save->IncomeObjects)[id] = object;
        return object;
    }

    // Loads the save with its objects (the offline income of the load pays nothing: the tutorial
    // is not finished yet).
    void Load() { GameManager::ReInitialize(Save); }

    void SetMode(BuyingMode mode) { GameManager::Settings().SetCurrentBuyingMode(static_cast<int>(mode), false); }

    // Claims a Jules multiplier now.
    void ClaimMultiplier(int itemId, float mul, double seconds, CurrencyType type = CurrencyType::Basic)
    {
        IncomeModyfierModel boost;
        boost.CurrType = type;
        boost.Mul = mul;
        boost.D = seconds;
        boost.Id = itemId;
        GameManager::IncomeModyfiers().ModifierClaimed(&boost, itemId, 1);
    }

    Pocket& ThePocket() { return GameManager::Pocket(); }
    Currency& Jules() { return GameManager::Pocket().Jules(); }

    // Enough experience for the given level with thresholds of 10 per level.
    void ReachLevel(int level)
    {
        TheConfig().LevelThresholds = std::vector<std::uint64_t>(20, 10);
        ThePlayer().Experience = 10.0 * (level - 1);
    }

private:
    SocialIncomeBonuses::BlessingsSource _blessings;
    SocialIncomeBonuses::GuildSkillSource _guildSkill;
};

} // namespace QuorlinLogic::Testing
