#pragma once
// A loaded game whose save carries the researches, ages, species and skills a test adds, with the
// wallets, the tutorial state and the tick under the test's control.
#include <memory>
#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/EconomyFixture.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/economy/Specie.hpp"
#include "logic/economy/Species.hpp"

namespace QuorlinLogic::Testing {

class ResearchFixture : public EconomyFixture {
protected:
    std::vector<std::string> Events; // the research, income and age events in the order raised

    void SetUp() override
    {
        EconomyFixture::SetUp();
        Save->Researches.emplace();
        Save->Ages.emplace();
        Save->Species.emplace();
        Save->Skills.emplace();
        auto& events = GameManager::EventManager();
        events.OnResearchesStateChanged.Add(this, [this] { Events.push_back("Researches"); });
        events.OnIncomeStateChanged.Add(this, [this] { Events.push_back("Income"); });
        events.OnAgeStateChanged.Add(this, [this] { Events.push_back("Age"); });
    }

    void TearDown() override
    {
        auto& events = GameManager::EventManager();
        events.OnResearchesStateChanged.Remove(this);
        events.OnIncomeStateChanged.Remove(this);
        events.OnAgeStateChanged.Remove(this);
        EconomyFixture::TearDown();
    }

    std::shared_ptr<Research> AddResearch(int id, double cost, double seconds, int target = 0, double multiplier = 0)
    {
        auto research = std::make_shared<Research>();
        research->Id = id;
        research->Name = "RESEARCH_" + std::to_string(id);
        research->InventionCost = cost;
        research->InventionTime = seconds;
        research->IncomeObjectTargetId = target;
        research->IncomeObjectMultiplier = multiplier;
        Save->Researches->push_back(research);
        return research;
    }

    std::shared_ptr<Age> AddAge(int id, AgeType type, double cost, double seconds)
    {
        auto age = std::make_shared<Age>();
        age->Id = id;
        age->Type = type;
        age->Name = "AGE_" + std::to_string(id);
        age->InventionCost = cost;
        age->InventionTime = seconds;
        (*Save->Ages)[id] = age;
        return age;
    }

    std::shared_ptr<Specie> AddSpecie(int id, CurrencyType currency, float modifier, AgeType age = AgeType::Archean)
    {
        auto specie = std::make_shared<Specie>();
        specie->Id = id;
        specie->Name = "SPECIE_" + std::to_string(id);
        specie->BelongAge = age;
        specie->CurrencyTypeModifier = currency;
        specie->Modifier = modifier;
        Save->Species->push_back(specie);
        return specie;
    }

    // A skill offered at `level`; `chosen` puts it among the player's active skills directly.
    std::shared_ptr<Skill> AddSkill(int id, SkillType type, float modifier, int level = 1, bool chosen = true)
    {
        auto skill = std::make_shared<Skill>();
        skill->Id = id;
        skill->Type = type;
        skill->Modifier = modifier;
        skill->UnlockRequirement = std::make_shared<Requirements>();
        skill->UnlockRequirement->Level = level;
        Save->Skills->push_back(skill);
        if (chosen) {
            if (!ThePlayer().ActiveSkills)
                ThePlayer().ActiveSkills.emplace();
            ThePlayer().ActiveSkills->insert(id);
            ThePlayer().SkillsChanged();
        }
        return skill;
    }

    void GiveItem(int id, double amount)
    {
        auto& inventory = ThePlayer().GetInventory();
        if (!inventory.ItemIdToAmount)
            inventory.ItemIdToAmount.emplace();
        (*inventory.ItemIdToAmount)[id] = amount;
    }

    void FinishTutorial(bool finished = true) { ThePlayer().IsTutorialFinished = finished; }

    // Moves the device clock and starts a new frame, as the host does.
    void Frame(double seconds)
    {
        Now += seconds;
        ++LogicClockFixture::Frame;
        GameManager::Update();
    }

    // Moves the device clock into a new frame without a tick (the logic clock reads once a frame).
    void Advance(double seconds)
    {
        Now += seconds;
        ++LogicClockFixture::Frame;
    }

    Currency& Gems() { return GameManager::Pocket().Premium(); }
    Researches& TheResearches() { return GameManager::Researches(); }
    Ages& TheAges() { return GameManager::Ages(); }
};

} // namespace QuorlinLogic::Testing
