// The data check of the packaged soul of the god configuration (generated from
// client/gamedata/soul_config.json): it reads without loss, effects 1 to 9 each appear once with a
// stone that is a server item, the boosters are local items the game configuration lists, the
// reset items resolve, and no cap, value or reset amount is negative.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/items/SoulOfTheGodEnhanceType.hpp"
#include "logic/support/JsonContainment.hpp"
#include "logic/support/PackagedGameData.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Reads the soul configuration, the item templates and the default game data from the packaged
// resources before each test, then checks the soul's ids against the other two. Templates maps an
// item id to its model so the tests can look up stones, boosters and reset items. A fatal failure
// in SetUp keeps the test body from running, so the tests can rely on all three files having been
// read.
class SoulGameDataCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        Text = ReadPackagedFile("player/soul_config.json");
        ASSERT_TRUE(!Text.empty() && Harrowby::JsonSerializer().TryDeserialize(Text, Soul))
            << "no readable soul configuration in " << PackagedResources() << "; build the velmora_resources target";
        ItemTemplates items;
        ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(ReadPackagedFile("config/item_templates.json"), items));
        // Null entries are skipped, so a lookup that succeeds yields a model that can be
        // dereferenced. If an id occurs twice, emplace keeps the first model.
        for (const auto& item : items.Items)
            if (item)
                Templates.emplace(item->Id, item);
        ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(ReadPackagedFile("player/default_game_data.json"), Game));
        // The booster test dereferences Config, so its presence is required here.
        ASSERT_TRUE(Game.Config);
    }

    // The raw text is kept beside the parsed Soul because the loss check needs both.
    std::string Text;
    SoulOfTheGodConfigModel Soul;
    std::map<int, std::shared_ptr<ItemModel>> Templates;
    GameSave Game;
};

TEST_F(SoulGameDataCheck, ThePackagedFileReadsWithoutLoss)
{
    ExpectReadWithoutLoss(Text, Soul, "SoulOfTheGodConfigModel");
}

TEST_F(SoulGameDataCheck, EffectsOneToNineOnceEachWithServerStones)
{
    std::set<int> ids;
    for (const SoulEffectConfigModel& effect : Soul.Effects) {
        SCOPED_TRACE(effect.EnhanceId);
        // insert reports false for an id already in the set. Unique ids, the range from 1 to
        // SOUL_EFFECT_COUNT and the final set size together prove that no effect is missing or
        // repeated.
        EXPECT_TRUE(ids.insert(effect.EnhanceId).second) << "effect listed twice";
        EXPECT_GE(effect.EnhanceId, 1);
        EXPECT_LE(effect.EnhanceId, SOUL_EFFECT_COUNT);
        EXPECT_GE(effect.Value, 0);
        EXPECT_GE(effect.Cap, 0);
        auto stone = Templates.find(effect.EnhanceStoneItemId);
        // This check has to be fatal, since the next line dereferences the iterator.
        ASSERT_NE(stone, Templates.end()) << "stone " << effect.EnhanceStoneItemId << " has no template";
        EXPECT_TRUE(stone->second->IsServerItem) << "stones are crafted and spent by the server";
    }
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(SOUL_EFFECT_COUNT));
    // An empty list would pass the loop below without checking anything.
    EXPECT_FALSE(Soul.Chances.empty());
    for (int chance : Soul.Chances) {
        EXPECT_GE(chance, 0);
        EXPECT_LE(chance, 100);
    }
}

TEST_F(SoulGameDataCheck, BoostersAreLocalItemsTheGameConfigurationLists)
{
    // The list is optional and is dereferenced on the next line.
    ASSERT_TRUE(Game.Config->EnhantBoostersItemIds);
    const std::set<int> listed(Game.Config->EnhantBoostersItemIds->begin(), Game.Config->EnhantBoostersItemIds->end());
    std::set<int> boosters;
    for (const SoulEnhanceBoosterItemConfigModel& booster : Soul.Boosters) {
        SCOPED_TRACE(booster.ItemId);
        boosters.insert(booster.ItemId);
        auto item = Templates.find(booster.ItemId);
        ASSERT_NE(item, Templates.end());
        EXPECT_FALSE(item->second->IsServerItem) << "boosters are spent from the local inventory";
        EXPECT_GT(booster.BoostValue, 0);
    }
    // Comparing whole sets works in both directions: a booster missing from the soul configuration
    // fails just like one missing from the game configuration. Order and repeated ids make no
    // difference.
    EXPECT_EQ(boosters, listed);
}

TEST_F(SoulGameDataCheck, ResetItemsResolveAndAmountsAreNotNegative)
{
    for (int id : {Soul.CatalystId, Soul.EssenceId, Soul.ActivityBoxId})
        EXPECT_TRUE(Templates.contains(id)) << "item " << id << " has no template";
    // Zero is accepted for the amounts: a reset may give none of an item, but its id must still
    // resolve above.
    EXPECT_GE(Soul.CatalystPerLevelReset, 0);
    EXPECT_GE(Soul.EssencePerLevelReset, 0);
    EXPECT_GE(Soul.ActivityBoxesPerLevelReset, 0);
}

} // namespace
} // namespace QuorlinLogic::Testing
