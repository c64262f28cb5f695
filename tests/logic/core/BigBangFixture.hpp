/*
 * Puts a complete game in memory for tests that load a run and restart it. SetUp registers the
 * serializer, settings, save delegate and clean-data source with the global GameManager, and
 * TearDown takes back what points into the fixture. A test builds a save text with RunSave, hands
 * it to LoadAndPlay, acts on the GameManager's player, and reads the outcome from global state and
 * from Saved, BigBangsDone and Log.
 */
#pragma once
// A loaded game with level thresholds [100, 200], two experience per Watt and clean game data to
// start a new run from; saves are collected, the clock is controlled.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicClockFixture.hpp"
#include "logic/core/Settings.hpp"
#include "logic/support/InMemoryLogicSettings.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {

// The Config equals the one in RunSave, so rate and thresholds are the same before and after a
// restart. There is no SaveTimeStamp here, which the offline income test relies on.
inline constexpr const char* RUN_CLEAN_DATA = R"({"Version":3,"Player":{},
    "Config":{"Version":2,"MaxSecondsOffPassiveIncome":1800,"ExperiencePerWatt":2,"LevelThresholds":[100,200],
        "ExpBoostPotionItemId":116},
    "IterationData":{"JulesNew":0,"WattsNew":0,"CurrentAgeType":1}})";

class BigBangFixture : public LogicClockFixture {
protected:
    std::shared_ptr<InMemoryLogicSettings> Store = std::make_shared<InMemoryLogicSettings>();
    std::vector<std::string> Saved;
    int BigBangsDone = 0;
    LogCapture Log;

    void SetUp() override
    {
        LogicClockFixture::SetUp();
        GameManager::ResetState();
        GameManager::RegisterConfigManager(nullptr); // the client's defaults
        GameManager::RegisterSerializer(std::make_shared<Harrowby::JsonSerializer>());
        GameManager::RegisterSettings(Store);
        GameManager::Settings().SetPlayerSave(nullptr);
        // The lambda holds this, so TearDown has to replace the delegate before the fixture object
        // is destroyed.
        GameManager::RegisterSaveDelegate([this](const std::string& text) { Saved.push_back(text); });
        GameManager::RegisterLoadConfigFunc([] { return std::optional<std::string>(RUN_CLEAN_DATA); });
        GameManager::EventManager().OnBigBangDone.Add(this, [this] { ++BigBangsDone; });
    }

    void TearDown() override
    {
        // Handlers are keyed by their owner. Left in place, this one would count into a destroyed
        // fixture.
        GameManager::EventManager().OnBigBangDone.Remove(this);
        GameManager::ResetState();
        GameManager::RegisterSaveDelegate(nullptr);
        GameManager::RegisterLoadConfigFunc(nullptr);
        GameManager::RegisterSettings(nullptr);
        LogicClockFixture::TearDown();
    }

    // A run saved `secondsAgo` before now with the given Watts and player experience.
    std::string RunSave(double watts, double experience, double secondsAgo = 0) const
    {
        // std::to_string prints six decimals, so 150.7 is written as 150.700000. Jules, gems,
        // clicks and species are non-zero so that a test can tell what a big bang resets from what
        // it keeps.
        return std::string(R"({"Version":3,"Player":{"Experience":)") + std::to_string(experience)
            + R"(,"Premium":7,"UnlockedSpecies":[3],"NumberOfClicks":55,"IsTutorialFinished":true},
            "Config":{"Version":2,"MaxSecondsOffPassiveIncome":1800,"ExperiencePerWatt":2,"LevelThresholds":[100,200],
                "ExpBoostPotionItemId":116},
            "IterationData":{"JulesNew":500,"WattsNew":)"
            + std::to_string(watts) + R"(,"CurrentAgeType":1,"SaveTimeStamp":)" + std::to_string(Now - secondsAgo)
            + "}}";
    }

    void LoadAndPlay(const std::string& text)
    {
        // ASSERT_TRUE returns from this helper only, so the helper must be void, and a failed load
        // skips EnableUpdate.
        ASSERT_TRUE(GameManager::Initialize(text));
        GameManager::EnableUpdate();
    }
};

} // namespace QuorlinLogic::Testing
