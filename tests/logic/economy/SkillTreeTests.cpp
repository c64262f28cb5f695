// The skill tree: how each effect type applies the sum of the chosen skills, choosing one skill a
// level, a skill in the income chain, and resetting for gems or the reset item.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "logic/core/Config.hpp"
#include "logic/economy/ResearchFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Registers skills, objects and species through the fixture, calls Load, then reads the results
// from the skill tree, the Jules wallet, the pocket and the player. GetModifier sums the chosen
// skills of a type and AddModifier applies that sum to a value in place. Skills added without the
// last argument start out chosen, and those added with false wait for Choose. Choose and the two
// resets change which skills count, and the sums, the prices and the pocket's cached figures must
// follow.
class SkillTreeTest : public ResearchFixture { };

struct EffectCase {
    SkillType Type;
    double Expected; // 100 with chosen skills of 0.25 and 0.25 of the type
};

class SkillEffect : public SkillTreeTest, public ::testing::WithParamInterface<EffectCase> { };

} // namespace

TEST_P(SkillEffect, AppliesTheSumOfTheChosenSkillsAsItsTypeSays)
{
    // 0.25 is exact in binary, so the sum is exactly 0.5 and the result can be compared in double.
    AddSkill(1, GetParam().Type, 0.25f, 1);
    AddSkill(2, GetParam().Type, 0.25f, 2);
    // If this one were counted, the sum would be 10.5 and a raising type would give 1150.
    AddSkill(3, GetParam().Type, 10.0f, 3, false); // not chosen
    Load();
    EXPECT_FLOAT_EQ(GameManager::Skills().GetModifier(GetParam().Type), 0.5f);
    double value = 100;
    GameManager::Skills().AddModifier(value, GetParam().Type);
    EXPECT_DOUBLE_EQ(value, GetParam().Expected);
}

// The sum of 0.5 acts on 100 in three ways: raising types give 100 * (1 + 0.5) = 150, reducing
// ones give 100 * (1 - 0.5) = 50, and the research time loses the sum itself, 100 - 0.5 = 99.5.
INSTANTIATE_TEST_SUITE_P(Types, SkillEffect,
    ::testing::Values(EffectCase{SkillType::JulesModifier, 150}, EffectCase{SkillType::WattsModifier, 150},
        EffectCase{SkillType::ExperienceModifier, 150}, EffectCase{SkillType::ResearchTimeModifier, 99.5},
        EffectCase{SkillType::IncomeTimeModifier, 50}, EffectCase{SkillType::PassiveIncomeMaxOfflineTimeModifier, 150},
        EffectCase{SkillType::GuildDonateXpModifier, 150}, EffectCase{SkillType::GuildDonateCooldownModifier, 50},
        EffectCase{SkillType::GiftsCooldownModifier, 50}, EffectCase{SkillType::AeonProcessCostModifier, 50},
        EffectCase{SkillType::ExtraExpModifier, 150}, EffectCase{SkillType::ExtraExpBooster, 150},
        EffectCase{SkillType::CatalystDropModifier, 150}, EffectCase{SkillType::EnhanceBoost, 150}));

TEST_F(SkillTreeTest, OtherWidthsComputeInDoubleAndIntegersKeepTheFloor)
{
    AddSkill(1, SkillType::JulesModifier, 0.5f);
    // The two time skills sit on different levels because one level allows a single choice.
    AddSkill(2, SkillType::IncomeTimeModifier, 0.1f, 2);
    AddSkill(3, SkillType::IncomeTimeModifier, 0.15f, 3);
    Load();
    // 7 * 1.5 is 10.5, stored as 10.
    std::int32_t small = 7;
    GameManager::Skills().AddModifier(small, SkillType::JulesModifier);
    EXPECT_EQ(small, 10);
    // -7 * 1.5 is -10.5. The floor gives -11 where a plain cast would give -10, so the negative
    // value tells the two apart.
    std::int64_t wide = -7;
    GameManager::Skills().AddModifier(wide, SkillType::JulesModifier);
    EXPECT_EQ(wide, -11);
    // 0.1 + 0.15 takes a quarter off: 2 * 0.75 = 1.5. Neither float is exact, hence the tolerant
    // comparison.
    float cycle = 2.0f;
    GameManager::Skills().AddModifier(cycle, SkillType::IncomeTimeModifier);
    EXPECT_FLOAT_EQ(cycle, 1.5f);
}

TEST_F(SkillTreeTest, AChosenJulesSkillRaisesTheChainAndWattsSkillsLeaveIt)
{
    AddSkill(1, SkillType::JulesModifier, 0.5f, 1, false);
    // Chosen from the start. If its 1.0 were summed with the Jules skill, a bare 100 would go from
    // 200 to 250, a ratio of 1.25 instead of 1.5.
    AddSkill(2, SkillType::WattsModifier, 1.0f, 2);
    Load();
    double before = 100;
    Jules().AddModifiers(before, nullptr, true);
    GameManager::Skills().GetById(1)->Choose();
    // AddModifiers changes its argument, so the second run starts from a new 100 instead of
    // compounding the first.
    double after = 100;
    Jules().AddModifiers(after, nullptr, true);
    EXPECT_DOUBLE_EQ(after, before * 1.5);
}

TEST_F(SkillTreeTest, TheTicksIncomeFollowsTheChosenSkillsTypes)
{
    // The object earns 10 a second over a cycle of 2 s, so a full cycle pays 20 at its end.
    auto object = AddObject(1, 10, 2, 1);
    AddSkill(1, SkillType::JulesModifier, 0.5f, 1, false);
    AddSkill(2, SkillType::IncomeTimeModifier, 0.5f, 2, false);
    Load();
    // The second skill needs level 2. Without this its Choose would be refused and the cycle would
    // stay at 2 s.
    ReachLevel(2);
    Jules().Initialize(0);
    ThePocket().Update(2);
    EXPECT_DOUBLE_EQ(Jules().Amount(), 20); // one cycle of 2 s

    GameManager::Skills().GetById(1)->Choose(); // raises the income by half
    // A full cycle now pays 20 * 1.5 = 30 on top of the 20 held.
    ThePocket().Update(2);
    EXPECT_DOUBLE_EQ(Jules().Amount(), 50);

    ThePocket().Update(1);
    EXPECT_DOUBLE_EQ(Jules().Amount(), 50); // half a cycle pays nothing

    // Halving the cycle: the second already run and this one are two cycles of 1 s, each paying
    // 10 raised by half.
    GameManager::Skills().GetById(2)->Choose();
    // A cycle of 1 s pays 10 * 1.5 = 15. Two of them bring 50 to 80; losing the second carried
    // over from before would leave 65.
    ThePocket().Update(1);
    EXPECT_DOUBLE_EQ(Jules().Amount(), 80);
}

TEST_F(SkillTreeTest, OneSkillALevelIsChosenAndASecondIsRefusedWithAWarning)
{
    auto first = AddSkill(1, SkillType::JulesModifier, 0.1f, 1, false);
    auto second = AddSkill(2, SkillType::WattsModifier, 0.1f, 1, false);
    // Leaves level 2 without skills while the highest level with one is 5.
    auto higher = AddSkill(3, SkillType::WattsModifier, 0.1f, 5, false);
    Load();
    const SkillTree& tree = GameManager::Skills();
    // Asserted, because the next line dereferences the list.
    ASSERT_NE(tree.GetSkillsForLevel(1), nullptr);
    EXPECT_EQ(tree.GetSkillsForLevel(1)->size(), 2u);
    EXPECT_FALSE(tree.AreSkillsAvailableForLevel(2));
    EXPECT_EQ(tree.GetHighestLevelWhereSkillAvaiable(), 5);

    ASSERT_TRUE(first->IsAbleToChoose());
    first->Choose();
    EXPECT_TRUE(first->IsChosen());
    LogCapture log;
    // Shares level 1 with the skill just chosen. Choose returns nothing, so a refusal shows only
    // in the log and in the unchanged state.
    second->Choose();
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Cannot choose skill, it is not able to choose"));
    EXPECT_FALSE(second->IsChosen());
    EXPECT_FALSE(higher->IsAbleToChoose()); // level 5 not reached
    EXPECT_EQ(tree.GetById(99), nullptr);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Can't find skill by id: 99"));
}

TEST_F(SkillTreeTest, ASkillWithoutRequirementIsNeverOffered)
{
    // Built by hand instead of through AddSkill, so it has no unlock requirement. RequiredLevel
    // must then answer the sentinel and not follow the null.
    auto skill = std::make_shared<Skill>();
    skill->Id = 4;
    LogCapture log;
    EXPECT_EQ(skill->RequiredLevel(), Skill::UNREACHABLE_LEVEL);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Skill unlock requirement is null"));
}

TEST_F(SkillTreeTest, AResetByGemsChargesTheLadderAndDropsTheChoices)
{
    AddSkill(1, SkillType::JulesModifier, 0.5f);
    Load();
    TheConfig().SkillTreeResetGemsCost = std::vector<int>{50, 100};
    Gems().Initialize(400);

    // The price climbs one step per reset and stays on the last entry of the list: 400 falls to
    // 350, 250 and 150.
    const int expected[] = {50, 100, 100};
    double left = 400;
    for (int cost : expected) {
        // From the second pass on this is needed because the reset before it dropped the choice.
        GameManager::Skills().GetById(1)->Choose();
        // Without an active skill here the checks after the reset would pass even if the reset did
        // nothing.
        ASSERT_TRUE(ThePlayer().IsSkillActive(1));
        EXPECT_EQ(ThePlayer().GemsSkillTreeResetCost(), cost);
        ThePlayer().ResetActiveSkillsByGems();
        left -= cost;
        EXPECT_DOUBLE_EQ(Gems().Amount(), left);
        EXPECT_FALSE(ThePlayer().IsSkillActive(1));
        // The tree's sum must fall together with the player's record of active skills.
        EXPECT_FLOAT_EQ(GameManager::Skills().GetModifier(SkillType::JulesModifier), 0);
    }

    GameManager::Skills().GetById(1)->Choose();
    // One gem short of the 100 now asked, so the reset must leave both the choice and the gems
    // alone.
    Gems().Initialize(99);
    ThePlayer().ResetActiveSkillsByGems();
    EXPECT_TRUE(ThePlayer().IsSkillActive(1));
    EXPECT_DOUBLE_EQ(Gems().Amount(), 99);
}

TEST_F(SkillTreeTest, AResetItemDropsTheChoicesWithoutGems)
{
    AddSkill(1, SkillType::JulesModifier, 0.5f);
    Load();
    TheConfig().IdOfitemThatResetsSkillTree = 61;
    Gems().Initialize(10);
    ThePlayer().ResetActiveSkills();
    EXPECT_TRUE(ThePlayer().IsSkillActive(1)); // no item

    GiveItem(61, 1);
    ThePlayer().ResetActiveSkills();
    EXPECT_FALSE(ThePlayer().IsSkillActive(1));
    // The single item was used up by the reset.
    EXPECT_FALSE(ThePlayer().GetInventory().IsEnough(61, 1));
    EXPECT_DOUBLE_EQ(Gems().Amount(), 10);
}

// The pocket's cached income per second and tap value are what a fresh computation gives after
// every change of the chosen skills or the unlocked species.
TEST_F(SkillTreeTest, TheCachedIncomeAndTapValueFollowSkillAndSpeciesChanges)
{
    // An income of 1000 puts the 2% tap value at 20, well above its minimum of 1. Below 50 a
    // second the minimum would hide the changes.
    AddObject(1, 1000, 1, 1);
    AddSkill(1, SkillType::JulesModifier, 0.5f, 1, false);
    AddSpecie(3, CurrencyType::Basic, 0.5f);
    Load();
    TheConfig().SkillTreeResetGemsCost = std::vector<int>{10};
    Gems().Initialize(100);

    struct Step {
        const char* Name;
        std::function<void()> Change;
    };
    // The order matters: the reset needs the skill chosen in the first step, and its 10 gems come
    // from the 100 held.
    const Step steps[] = {
        {"choose a skill", [] { GameManager::Skills().GetById(1)->Choose(); }},
        {"unlock a species", [this] { ThePlayer().UnlockSpecie(3); }},
        {"reset the skills", [this] { ThePlayer().ResetActiveSkillsByGems(); }},
    };
    // This read and the next fill the caches before the first change, so that a value not
    // refreshed would show up as stale.
    double shown = ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false);
    ThePocket().JulesPerClickIncome();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        const double fresh = Jules().GetIncomePerSecond(false);
        // Proves that the step really moved the income. Otherwise a stale cache would match as
        // well.
        EXPECT_NE(fresh, shown);
        EXPECT_DOUBLE_EQ(ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false), fresh);
        EXPECT_DOUBLE_EQ(
            ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, true), Jules().GetIncomePerSecond(true));
        EXPECT_DOUBLE_EQ(ThePocket().JulesPerClickIncome(), std::max(1.0, fresh * 0.02));
        shown = fresh;
    }
}

} // namespace QuorlinLogic::Testing
