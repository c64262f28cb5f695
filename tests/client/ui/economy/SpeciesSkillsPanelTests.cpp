// The species screen (bonus rounding, locked and unlocked cells, the reveal once, the unlock
// banner's timeline, the detail view's bonus) and the skills screen (the row gate, the effect
// texts, choosing through the confirmation, both resets with their prices), driven through the
// screens' own paths over the mid-game save.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/FlashSaleSupport.hpp"
#include "client/ui/economy/EconomyScreensFixture.hpp"
#include "client/ui/economy/SkillsPanel.hpp"
#include "client/ui/economy/SpeciesPanel.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/economy/Specie.hpp"
#include "logic/economy/Species.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::SkillType;

constexpr const char* SPECIES = "Shell/Popups/Species";
constexpr const char* SKILLS = "Shell/Popups/Skills";
constexpr const char* YES = "Shell/Popups/ConfirmPopup/Window/Yes";
constexpr const char* NO = "Shell/Popups/ConfirmPopup/Window/No";

TEST(SpecieBonusTest, RoundsTheHundredfoldModifierHalfToEven)
{
    const struct {
        float Modifier;
        int Percent;
    } cases[] = {{0.005f, 0}, {0.015f, 2}, {0.025f, 2}, {0.035f, 4}, {0.05f, 5}, {0.0249f, 2}, {0.0, 0}, {1.0f, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Modifier);
        EXPECT_EQ(SpecieBonusPercent(c.Modifier), c.Percent);
    }
}

TEST(SkillTextsTest, EachTypeReadsItsEffect)
{
    EXPECT_EQ(SkillEffectText(SkillType::JulesModifier, 0.1f), "+10%");
    EXPECT_EQ(SkillEffectText(SkillType::IncomeTimeModifier, 0.03f), "-3%");
    EXPECT_EQ(SkillEffectText(SkillType::AeonProcessCostModifier, 0.04f), "-4%");
    EXPECT_EQ(SkillEffectText(SkillType::EnhanceBoost, 5.0f), "+5%");
    EXPECT_EQ(SkillEffectText(SkillType::CatalystDropModifier, 0.05f), "+0.05%");
    EXPECT_EQ(SkillEffectText(SkillType::ResearchTimeModifier, 5.0f).substr(0, 1), "-");
    EXPECT_EQ(SkillEffectText(SkillType::Unknown, 0.5f), "");
    // Every type the data uses has a title with an English text.
    for (SkillType type : {SkillType::JulesModifier, SkillType::WattsModifier, SkillType::ExperienceModifier,
             SkillType::ResearchTimeModifier, SkillType::IncomeTimeModifier,
             SkillType::PassiveIncomeMaxOfflineTimeModifier, SkillType::GiftsCooldownModifier,
             SkillType::AeonProcessCostModifier, SkillType::EnhanceBoost})
        EXPECT_FALSE(SkillTitleKey(type).empty());
}

TEST(SkillRowGateTest, ARowOpensAtItsLevelWithOneSkillOrMore)
{
    const struct {
        std::size_t Skills;
        int PlayerLevel, RowLevel;
        bool Open;
    } cases[] = {
        {2, 5, 5, true},
        {3, 9, 5, true},
        {2, 4, 5, false},
        {1, 5, 5, true}, // one skill is still the level's choice
        {1, 4, 5, false},
        {0, 9, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Skills) + " skills, level " + std::to_string(c.PlayerLevel));
        EXPECT_EQ(SkillRowOpen(c.Skills, c.PlayerLevel, c.RowLevel), c.Open);
    }
}

class SpeciesSkillsTest : public Testing::EconomyScreensTest {
protected:
    void Start()
    {
        StoreSave("mid_game.json");
        LoadGame();
        GameManager::Player()->IsTutorialFinished = true;
        BuildScreens();
        Run(0.1);
    }
    std::string Text(const std::string& path) const { return Driver->PlainText(path).value_or(""); }
    // The first species of the first age, as the first row's first cell shows it.
    std::shared_ptr<QuorlinLogic::Specie> FirstSpecie() const
    {
        auto species = GameManager::Species().GetSpeciesFromAge(QuorlinLogic::AgeType::Archean);
        return species.empty() ? nullptr : species.front();
    }
    // Puts every reached level's skills back to unchosen and the player at that level.
    void ReachLevel(int level)
    {
        QuorlinLogic::Player* player = GameManager::Player();
        player->ActiveSkills = std::set<int>();
        player->SkillsLevel = std::set<int>();
        player->SkillsChanged();
        // The least experience that reaches the level.
        double low = 0, high = 1e15;
        for (int i = 0; i < 200; ++i) {
            const double middle = (low + high) / 2;
            player->Experience = middle;
            (player->GetCurrentLevel() >= level ? high : low) = middle;
        }
        player->Experience = high;
        ASSERT_EQ(player->GetCurrentLevel(), level);
    }

    ::Testing::LogCapture Log;
};

TEST_F(SpeciesSkillsTest, TheSpeciesScreenShowsLockedAndUnlockedCellsAndRevealsOnce)
{
    Start();
    std::shared_ptr<QuorlinLogic::Specie> first = FirstSpecie();
    ASSERT_TRUE(first);
    QuorlinLogic::Player* player = GameManager::Player();
    player->UnlockedSpecies = std::set<int>{first->Id};
    GameMaster::Settings()->SetDisplayedSpecies({});
    SpeciesPanelBehaviour::ShowHide();
    Run(0.4);
    ASSERT_TRUE(Driver->IsActive(SPECIES));
    const std::string row = std::string(SPECIES) + "/Window/Content/Area/List/Content/Cell[0]";
    const std::string cell = row + "/Slots/Specie[0]";
    EXPECT_EQ(Text(row + "/Name"), GameManager::Ages().GetAll().front()->GetName());
    // The currency's icon (a sprite tag, not plain text) and the rounded percent.
    EXPECT_EQ(Driver->Find(cell + "/Content/Bonus")->GetComponent<Platform::Text>()->GetText(),
        IconStringGetter::GetCurrencyIcon(first->CurrencyTypeModifier) + " +"
            + std::to_string(SpecieBonusPercent(first->Modifier)) + "%");
    EXPECT_FALSE(Driver->IsActive(cell + "/Locked"));
    // The reveal played and the species is remembered: the next opening shows it at once.
    EXPECT_TRUE(GameMaster::Settings()->DisplayedSpecies().contains(first->Id));
    // The second species is locked: no picture, no bonus, the level of its research.
    const std::string locked = row + "/Slots/Specie[1]";
    EXPECT_TRUE(Driver->IsActive(locked + "/Locked"));
    EXPECT_EQ(Text(locked + "/Content/Bonus"), "");
    EXPECT_EQ(Text(std::string(SPECIES) + "/Window/Content/Progress/Value"),
        "1/" + std::to_string(GameManager::Species().GetTotalSpeciesCount()) + " species");
}

TEST_F(SpeciesSkillsTest, TheUnlockBannerGrowsHoldsAndShrinks)
{
    Start();
    std::shared_ptr<QuorlinLogic::Specie> first = FirstSpecie();
    ASSERT_TRUE(first);
    SpeciesUnlockPanel* banner = Driver->Find("Shell/SpecieUnlock")
        ? Driver->Find("Shell/SpecieUnlock")->GetComponent<SpeciesUnlockPanel>()
        : nullptr;
    ASSERT_TRUE(banner);
    EXPECT_FALSE(Driver->IsActive("Shell/SpecieUnlock/Panel"));
    GameManager::EventManager().OnSpecieUnlocked.Invoke(first->Id);
    EXPECT_TRUE(Driver->IsActive("Shell/SpecieUnlock/Panel"));
    EXPECT_EQ(Text("Shell/SpecieUnlock/Panel/Specie/Content/Name"), first->GetName());
    Run(0.4); // still in the first half second
    EXPECT_FLOAT_EQ(banner->Scale(), 0.0f);
    Run(0.8); // grown
    EXPECT_FLOAT_EQ(banner->Scale(), 1.0f);
    Run(1.5); // held
    EXPECT_FLOAT_EQ(banner->Scale(), 1.0f);
    Run(1.5); // shrunk and put away
    EXPECT_FALSE(banner->IsPlaying());
    EXPECT_FALSE(Driver->IsActive("Shell/SpecieUnlock/Panel"));
    // An id without a species plays nothing.
    GameManager::EventManager().OnSpecieUnlocked.Invoke(999999);
    EXPECT_FALSE(banner->IsPlaying());
}

TEST_F(SpeciesSkillsTest, TheDetailViewReadsTheHundredfoldModifier)
{
    Start();
    std::shared_ptr<QuorlinLogic::Specie> first = FirstSpecie();
    ASSERT_TRUE(first);
    first->Modifier = 0.05f;
    GameManager::Player()->UnlockedSpecies = std::set<int>{first->Id};
    Platform::SceneObject* root = Driver->Find("Shell");
    ASSERT_TRUE(root);
    Platform::SceneObject* holder = Kit::Element("Detail", *root);
    auto* detail = holder->AddComponent<SpeciePopup>();
    detail->_modifierLabel = Kit::Label(*Kit::Element("Modifier", *holder), Kit::Body);
    detail->_nameLabel = Kit::Label(*Kit::Element("Name", *holder), Kit::Body);
    detail->Setup(first);
    EXPECT_EQ(
        detail->_modifierLabel->GetText(), IconStringGetter::GetCurrencyIcon(first->CurrencyTypeModifier) + " +5%");
    // A locked species shows nothing.
    GameManager::Player()->UnlockedSpecies = std::set<int>();
    detail->Setup(first);
    EXPECT_EQ(detail->_modifierLabel->GetText(), "");
    EXPECT_EQ(detail->_nameLabel->GetText(), "");
}

TEST_F(SpeciesSkillsTest, ChoosingASkillGreysItsLevelAndBothResetsFreeItAgain)
{
    Start();
    ReachLevel(3);
    QuorlinLogic::Player* player = GameManager::Player();
    const QuorlinLogic::Config* config = GameManager::Config();
    ASSERT_TRUE(config);
    player->GetInventory().AddItem(config->IdOfitemThatResetsSkillTree, 1);
    GameManager::Pocket().Premium().Initialize(1000);
    player->NumberOfDoneSkillResetsByGems = 0;
    SkillsPanelBehaviour::ShowHide();
    Run(0.4);
    // The level reached rotates a flash sale in over the screen.
    Testing::CloseFlashSale(*Driver, [this](double seconds) { Run(seconds); });
    ASSERT_TRUE(Driver->IsActive(SKILLS));
    // Level 2 is the first row; level 3's row follows; level 4 is still locked.
    const std::string list = std::string(SKILLS) + "/Window/Content/List/Content/";
    const std::string level2 = list + "Cell[0]/Open/Skills/";
    EXPECT_TRUE(Driver->IsActive(list + "Cell[0]/Open"));
    EXPECT_TRUE(Driver->IsActive(list + "Cell[1]/Open"));
    EXPECT_FALSE(Driver->IsActive(list + "Cell[2]/Open"));
    EXPECT_TRUE(Driver->IsActive(list + "Cell[2]/Locked"));
    EXPECT_TRUE(Driver->IsActive(level2 + "Skill[0]/TapToChoose"));
    const QuorlinLogic::SkillTree::SkillList* skills = GameManager::Skills().GetSkillsForLevel(2);
    ASSERT_TRUE(skills && skills->size() >= 2);

    // A "no" changes nothing; a "yes" chooses.
    ASSERT_TRUE(Driver->Click(level2 + "Skill[0]"));
    Run(0.4);
    ASSERT_TRUE(Driver->Click(NO));
    Run(0.4);
    EXPECT_FALSE((*skills)[0]->IsChosen());
    ASSERT_TRUE(Driver->Click(level2 + "Skill[0]"));
    Run(0.4);
    ASSERT_TRUE(Driver->Click(YES));
    Run(0.4);
    EXPECT_TRUE((*skills)[0]->IsChosen());
    EXPECT_FALSE(Driver->IsActive(level2 + "Skill[1]/TapToChoose"));
    auto alpha
        = [&](const std::string& path) { return Driver->Find(path)->GetComponent<Platform::CanvasGroup>()->Alpha(); };
    EXPECT_FLOAT_EQ(alpha(level2 + "Skill[0]"), 1.0f);
    EXPECT_FLOAT_EQ(alpha(level2 + "Skill[1]"), 0.6f);

    // The reset by item spends the item and frees the level.
    ASSERT_TRUE(Driver->Click(std::string(SKILLS) + "/Window/Reset"));
    Run(0.4);
    ASSERT_TRUE(Driver->Click(YES));
    Run(0.4);
    EXPECT_FALSE((*skills)[0]->IsChosen());
    EXPECT_EQ(player->GetInventory().GetAmount(config->IdOfitemThatResetsSkillTree), 0.0);
    EXPECT_TRUE(Driver->IsActive(level2 + "Skill[1]/TapToChoose"));

    // The reset for gems: the price rises with each reset and stays at the last one.
    const std::vector<int> prices = *config->SkillTreeResetGemsCost;
    ASSERT_FALSE(prices.empty());
    for (std::size_t n = 0; n <= prices.size(); ++n) {
        const int price = prices[std::min(n, prices.size() - 1)];
        SCOPED_TRACE(n);
        EXPECT_NE(
            Text(std::string(SKILLS) + "/Window/ResetForGems/Label").find(std::to_string(price)), std::string::npos);
        (*skills)[1]->Choose();
        GameManager::Pocket().Premium().Initialize(price);
        ASSERT_TRUE(Driver->Click(std::string(SKILLS) + "/Window/ResetForGems"));
        Run(0.4);
        ASSERT_TRUE(Driver->Click(YES));
        Run(0.4);
        EXPECT_FALSE((*skills)[1]->IsChosen());
        EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 0.0);
    }
    // Without the gems the reset asks nothing and changes nothing.
    (*skills)[1]->Choose();
    ASSERT_TRUE(Driver->Click(std::string(SKILLS) + "/Window/ResetForGems"));
    Run(0.4);
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/ConfirmPopup"));
    EXPECT_TRUE((*skills)[1]->IsChosen());
}

TEST_F(SpeciesSkillsTest, ALevelWithOneSkillCanBeChosen)
{
    Start();
    ReachLevel(3);
    // Level 3 is made to offer a single skill, as a data change could.
    QuorlinLogic::SkillTree::SkillList* level3
        = const_cast<QuorlinLogic::SkillTree::SkillList*>(GameManager::Skills().GetSkillsForLevel(3));
    ASSERT_TRUE(level3 && !level3->empty());
    level3->resize(1);
    SkillsPanelBehaviour::ShowHide();
    Run(0.4);
    // The level reached rotates a flash sale in over the screen.
    Testing::CloseFlashSale(*Driver, [this](double seconds) { Run(seconds); });
    const std::string row = std::string(SKILLS) + "/Window/Content/List/Content/Cell[1]/Open/Skills/";
    EXPECT_TRUE(Driver->IsActive(row + "Skill[0]/TapToChoose"));
    EXPECT_FALSE(Driver->IsActive(row + "Skill[1]"));
    ASSERT_TRUE(Driver->Click(row + "Skill[0]"));
    Run(0.4);
    ASSERT_TRUE(Driver->Click(YES));
    Run(0.4);
    EXPECT_TRUE((*level3)[0]->IsChosen());
}

} // namespace
} // namespace Velmora
