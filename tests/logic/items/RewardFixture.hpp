#pragma once
// A loaded game with a small item catalogue of every kind, the claimed items recorded, a recorded
// input blocker and a scripted transport that keeps the requests it is handed and answers them
// as the test says.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/Request.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/EconomyFixture.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/LootRandom.hpp"

namespace QuorlinLogic::Testing {

class RecordedInputBlocker : public IInputBlocker {
public:
    std::vector<bool> Plain; // every switch of the plain blocker, in order
    void SetPlainBlocking(bool blocking) override { Plain.push_back(blocking); }
    void SetCountedBlocking(bool) override { }
};

// Keeps every request; `Answer`, when set, completes a request as soon as it is sent.
class ScriptedNetwork : public INetworkManager {
public:
    std::vector<std::shared_ptr<Request>> Sent;
    std::function<void(Request&)> Answer;

    void Send(std::shared_ptr<Request> request) override
    {
        Sent.push_back(request);
        if (Answer)
            Answer(*request);
    }
    void SendOnceDelayed(const std::string&, int, std::shared_ptr<Request> request) override { Send(request); }
    void Loop() override { }
};

class RewardFixture : public EconomyFixture {
protected:
    enum Ids {
        JULES = 1,
        WATTS = 2,
        GEMS = 3,
        GENERIC = 7,
        TOKEN = 10, // a server item
        TROPHY = 20,
        AVATAR = 30,
        PACKAGE = 50, // opens loot table LOOT_ID
        BOOSTER = 60, // timed: 1800 s per item
        MULTIPLIER = 80, // an income multiplier of +50 % Jules for 60 s
        LOOT_ID = 500,
    };

    struct Claimed {
        int Id;
        double Amount;
        bool operator==(const Claimed&) const = default;
    };
    std::vector<Claimed> ClaimedItems;
    std::shared_ptr<RecordedInputBlocker> Blocker = std::make_shared<RecordedInputBlocker>();

    void SetUp() override
    {
        EconomyFixture::SetUp();
        auto templates = std::make_shared<ItemTemplates>();
        auto add = [&](int id, ItemType type) -> ItemModel& {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Type = type;
            model->Amount = 1;
            model->NameTag = "NAME_" + std::to_string(id);
            templates->Items.push_back(model);
            return *model;
        };
        add(JULES, ItemType::Generic);
        add(WATTS, ItemType::Generic);
        add(GEMS, ItemType::Generic);
        add(GENERIC, ItemType::Generic);
        add(TOKEN, ItemType::Generic).IsServerItem = true;
        add(TROPHY, ItemType::Trophy);
        add(AVATAR, ItemType::Avatar);
        add(PACKAGE, ItemType::Package).LootId = LOOT_ID;
        auto& booster = add(BOOSTER, ItemType::Generic);
        booster.IsTimeValid = true;
        booster.ValiditySeconds = 1800;
        add(MULTIPLIER, ItemType::Modyfier).IncomeModyfier
            = std::make_shared<IncomeModyfierModel>(IncomeModyfierModel{CurrencyType::Basic, 0.5f, 60, 0, MULTIPLIER});
        GameManager::Items().Refresh(templates);
        GameManager::Settings().SetIsAutoCollectIcomeModifierEnabled(false);
        InputBlocker::Register(Blocker);
        GameManager::EventManager().OnItemClaimed.Add(this, [this](const Item* item, double amount) {
            ClaimedItems.push_back({item->Id(), amount});
        });
    }

    void TearDown() override
    {
        GameManager::EventManager().OnItemClaimed.Remove(this);
        GameManager::RegisterNetworkManager(nullptr);
        InputBlocker::Register(nullptr);
        LootRandom::SetSource(nullptr);
        GameManager::Settings().SetIsAutoCollectIcomeModifierEnabled(false);
        GameManager::Items().Refresh(nullptr);
        EconomyFixture::TearDown();
    }

    // Registers a transport that completes every request with `response` (none: no answer).
    std::shared_ptr<ScriptedNetwork> UseNetwork(std::function<const RequestResponse*()> response)
    {
        auto network = std::make_shared<ScriptedNetwork>();
        network->Answer = [response = std::move(response)](Request& request) { request.CallOnFinished(response()); };
        GameManager::RegisterNetworkManager(network);
        return network;
    }

    // Each draw answers the next value of the list.
    void ScriptDraws(std::vector<std::int64_t> values)
    {
        auto index = std::make_shared<std::size_t>(0);
        LootRandom::SetSource([values = std::move(values), index](
                                  std::int64_t, std::int64_t) { return values[(*index)++ % values.size()]; });
    }

    double Owned(int id) { return ThePlayer().GetInventory().GetAmount(id); }
};

} // namespace QuorlinLogic::Testing
