// The packaged game data's gifts: a loaded game offers a gift once its interval has passed and the
// gates hold. (That every item they name exists is checked by tests/logic/core/GameDataCheckTests.cpp.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Loots.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "logic/support/PackagedGameData.hpp"

namespace QuorlinLogic {
namespace {

// Loads the packaged game data into a save and takes one gift from offer to claim. SetUp
// deserializes the text into Save, rebuilds the item catalogue from its templates, fills absent
// sections and re-initialises the game. The test then moves the clock by one interval, steps a
// manager and claims the gift that the display event delivered. The last gift's timestamp, the
// catalogue and the pocket are reached through statics, so TearDown puts them back for the next
// test.
class GiftAndLootGameData : public Testing::LogicFacadeFixture {
protected:
    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        const std::string text = Testing::ReadPackagedGameData();
        ASSERT_FALSE(text.empty());
        ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(text, *Save));
        ASSERT_TRUE(Save->ItemTemplates && Save->GiftTemplates && Save->Loots);
        auto templates = std::make_shared<ItemTemplates>();
        // The save keys its templates by id while the catalogue takes a flat list; the list shares
        // the same models, it does not copy them.
        for (const auto& [id, model] : *Save->ItemTemplates)
            templates->Items.push_back(model);
        GameManager::Items().Refresh(templates);
        if (!Save->Config)
            Save->Config = std::make_shared<Config>();
        if (!Save->IterationData)
            Save->IterationData = std::make_shared<IterationData>();
        GameManager::ReInitialize(Save);
        // Without this the manager's Initialize would keep an earlier timestamp instead of
        // starting the interval at the test's own time.
        GiftsManager::ResetLastGiftTimestamp();
    }

    void TearDown() override
    {
        GiftsManager::ResetLastGiftTimestamp();
        GameManager::Items().Refresh(nullptr);
        GameManager::Pocket().Jules().Initialize(0);
        GameManager::Pocket().Watts().Initialize(0);
        GameManager::Pocket().Premium().Initialize(0);
        LogicFacadeFixture::TearDown();
    }
};

TEST_F(GiftAndLootGameData, ALoadedGameOffersAGiftAfterItsTimeAndItsClaimGrants)
{
    ASSERT_GT(TheConfig().TimeBetweenGifts, 0);
    std::vector<Gift*> displayed;
    GameManager::EventManager().OnDisplayGift.Add(this, [&](Gift* gift) { displayed.push_back(gift); });
    GiftsManager manager;
    manager.Initialize(*Save);
    ThePlayer().IsTutorialFinished = true;
    std::shared_ptr<IncomeObject> first = GameManager::IncomeObjects().GetById(1);
    ASSERT_NE(first, nullptr);
    first->Amount = 100;

    Now += TheConfig().TimeBetweenGifts;
    ++Frame;
    manager.Update();
    // Removed ahead of the ASSERTs below, which leave the test early: the handler holds the local
    // vector by reference.
    GameManager::EventManager().OnDisplayGift.Remove(this);
    ASSERT_EQ(displayed.size(), 1u);
    std::shared_ptr<Reward> prepared = displayed.front()->GetPreparedItems();
    ASSERT_FALSE(prepared->GetItems().empty());
    displayed.front()->Claim();
    EXPECT_TRUE(manager.IsGiftClaimed());
}

} // namespace
} // namespace QuorlinLogic
