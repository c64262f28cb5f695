#pragma once
// A logic facade with a fresh in-memory local store, the engine's serializer, a loaded save with
// a default configuration, nobody logged in, recorded alerts and a controllable clock. The facade
// is a process singleton: what a test changes on its managers it sets up itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicClockFixture.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/support/InMemoryLogicSettings.hpp"

namespace QuorlinLogic::Testing {

class RecordedAlerts : public IAlerts {
public:
    std::vector<std::string> Shown; // "KEY" or "KEY:first argument"
    void Show(const std::string& key, const std::vector<std::string>& args) override
    {
        Shown.push_back(args.empty() ? key : key + ":" + args.front());
    }
    void ShowUntranslated(const std::string& text) override { Shown.push_back("!" + text); }
};

class LogicFacadeFixture : public LogicClockFixture {
protected:
    std::shared_ptr<InMemoryLogicSettings> Store = std::make_shared<InMemoryLogicSettings>();
    std::shared_ptr<RecordedAlerts> Alerts = std::make_shared<RecordedAlerts>();
    std::shared_ptr<GameSave> Save = std::make_shared<GameSave>();

    void SetUp() override
    {
        LogicClockFixture::SetUp();
        GameManager::RegisterSerializer(std::make_shared<Harrowby::JsonSerializer>());
        GameManager::RegisterSettings(Store);
        AlertManager::Register(Alerts);
        GameManager::Backend().SetLoggedInUser(nullptr);
        GameManager::Settings().SetPlayerSave(nullptr); // forget the copy of an earlier test
        Save->Config = std::make_shared<Config>();
        Save->IterationData = std::make_shared<IterationData>();
        GameManager::ReInitialize(Save);
    }

    void TearDown() override
    {
        GameManager::Backend().SetLoggedInUser(nullptr);
        GameManager::Settings().SetPlayerSave(nullptr);
        AlertManager::Register(nullptr);
        GameManager::RegisterSettings(nullptr);
        LogicClockFixture::TearDown();
    }

    Player& ThePlayer() { return *Save->Player; }
    Config& TheConfig() { return *Save->Config; }

    // Logs a user in whose VIP status ends `secondsLeft` from now on the server clock.
    void LogInWithVip(double secondsLeft)
    {
        auto model = std::make_shared<UserModel>();
        model->UserId = "user-1";
        model->VipValidity = Timer::ServerTimestamp() + secondsLeft;
        GameManager::Backend().SetLoggedInUser(std::make_shared<User>(model));
    }
};

} // namespace QuorlinLogic::Testing
