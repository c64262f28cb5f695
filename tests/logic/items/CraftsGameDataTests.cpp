// The data check of the packaged craft recipes: ids are unique, every item a recipe names has a
// template, every recipe consumes and grants something, a recipe that makes a server item (made by
// the backend) consumes only local items, and the gem ladder of multiple crafts never goes down.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/items/CraftModel.hpp"
#include "logic/items/Reward.hpp"
#include "logic/support/PackagedGameData.hpp"

namespace QuorlinLogic::Testing {
namespace {

// SetUp reads the packaged game data into a GameSave, and the tests then walk its recipes and its
// gem prices as plain data, without running any game logic. Template links the two halves by
// resolving the item ids that recipes mention. A failure here points to the data, not to the
// crafting code.
class CraftsGameDataCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(ReadPackagedGameData(), Game))
            << "no readable game data in " << PackagedResources() << "; build the velmora_resources target";
        // The tests dereference these without checking. A fatal failure in SetUp keeps the test
        // body from running, so a missing part is reported instead of crashing.
        ASSERT_TRUE(Game.Crafts && Game.ItemTemplates && Game.Config);
    }

    // Answers null for an id without a template. The pointer is owned by Game and is valid as long
    // as the fixture.
    const ItemModel* Template(int id) const
    {
        auto found = Game.ItemTemplates->find(id);
        return found == Game.ItemTemplates->end() ? nullptr : found->second.get();
    }

    GameSave Game;
};

TEST_F(CraftsGameDataCheck, RecipesAreUniqueResolveAndConsumeAndGrantSomething)
{
    std::set<int> ids;
    std::set<CraftTab> tabs;
    for (const auto& recipe : *Game.Crafts) {
        ASSERT_TRUE(recipe);
        SCOPED_TRACE("recipe " + std::to_string(recipe->Id));
        // The insertion fails when the id is already in the set, which is how a duplicate shows.
        EXPECT_TRUE(ids.insert(recipe->Id).second) << "the id is used twice";
        tabs.insert(recipe->BelongTab);
        EXPECT_GE(recipe->Cooldown, 0);
        ASSERT_TRUE(recipe->Reward);
        EXPECT_FALSE(recipe->Reward->ItemIdsAmount.empty()) << "grants nothing";
        EXPECT_FALSE(recipe->Slots.empty()) << "consumes nothing";
        for (const auto& [id, amount] : recipe->Reward->ItemIdsAmount) {
            EXPECT_TRUE(Template(id)) << "grants item " << id << ", which has no template";
            // A grant has to be at least 1, while an ingredient below only has to be above 0, so
            // fractional ingredients pass.
            EXPECT_GE(amount, 1);
        }
        const ItemModel* result = Template(recipe->Reward->ItemIdsAmount.begin()->first);
        for (const auto& [id, amount] : recipe->Slots) {
            const ItemModel* used = Template(id);
            ASSERT_TRUE(used) << "consumes item " << id << ", which has no template";
            EXPECT_GT(amount, 0);
            // A result without a template skips this rule, since the loop above has already
            // reported it.
            if (result && result->IsServerItem) {
                EXPECT_FALSE(used->IsServerItem) << "a server-made recipe consumes server item " << id;
            }
        }
    }
    EXPECT_GE(tabs.size(), 2u) << "the recipes fill several tabs";
}

TEST_F(CraftsGameDataCheck, TheMultipleCraftGemLadderNeverGoesDown)
{
    ASSERT_TRUE(Game.Config->GemsPricesForMultipleCraftsAmount);
    const std::vector<int>& prices = *Game.Config->GemsPricesForMultipleCraftsAmount;
    ASSERT_FALSE(prices.empty());
    // Together with the loop below this makes every price positive, as none may be lower than the
    // one before it. Equal neighbours are allowed.
    EXPECT_GT(prices.front(), 0);
    for (std::size_t i = 1; i < prices.size(); ++i)
        EXPECT_GE(prices[i], prices[i - 1]) << "entry " << i;
}

} // namespace
} // namespace QuorlinLogic::Testing
