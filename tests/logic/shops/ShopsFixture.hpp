#pragma once
// A loaded game with the small item catalogue of RewardFixture, a scripted store behind the shop's
// buy operation (it keeps each purchase until the test answers it), a scripted rewarded video and
// the saves recorded.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/shops/Shop.hpp"

namespace QuorlinLogic::Testing {

class ScriptedVideo : public IRewardedVideo {
public:
    std::vector<std::string> Placements;
    std::vector<std::function<void(bool)>> Pending;
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement) override
    {
        Placements.push_back(placement);
        Pending.push_back(std::move(result));
    }
    void Answer(bool watched)
    {
        auto result = std::move(Pending.front());
        Pending.erase(Pending.begin());
        result(watched);
    }
};

class ShopsFixture : public RewardFixture {
protected:
    struct Purchase {
        std::string ProductId;
        std::string Payload;
        Shop::PurchaseCallback Result;
    };
    std::vector<Purchase> Purchases;
    std::vector<std::string> Saved;
    std::shared_ptr<ScriptedVideo> Video = std::make_shared<ScriptedVideo>();
    int NextTransaction = 1;

    void SetUp() override
    {
        RewardFixture::SetUp();
        GameManager::Shop().RegisterBuyDelegate(
            [this](const std::string& id, Shop::PurchaseCallback result, const std::string& payload) {
                Purchases.push_back({id, payload, std::move(result)});
            });
        GameManager::RegisterSaveDelegate([this](const std::string& text) { Saved.push_back(text); });
        RewardedVideo::Register(Video);
    }

    void TearDown() override
    {
        RewardedVideo::Register(nullptr);
        GameManager::RegisterSaveDelegate(nullptr);
        GameManager::Shop().RegisterBuyDelegate(nullptr);
        GameManager::Shop().Initialize(GameSave{});
        GameManager::Shop().AddRemoteData(nullptr);
        RewardFixture::TearDown();
    }

    // Answers the oldest purchase that waits; a success carries a new transaction id.
    void AnswerPurchase(bool bought)
    {
        Purchase purchase = std::move(Purchases.front());
        Purchases.erase(Purchases.begin());
        purchase.Result(bought, bought ? "tx-" + std::to_string(NextTransaction++) : std::string());
    }

    double Gems() { return GameManager::Pocket().Premium().Amount(); }
};

} // namespace QuorlinLogic::Testing
