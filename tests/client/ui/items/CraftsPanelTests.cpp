// The crafts screen played through its controls against the packaged recipes: 1 (ten stardust to
// a star crystal, Materials), 2 (five crystals to a luck charm, an hour's cooldown, Exchange) and 3
// (three crystals and twenty stardust to five gems, half an hour's cooldown, Exchange), plus a
// recipe that uses a trophy, added by the test.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/items/CraftsPanel.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

constexpr int STARDUST = 7;
constexpr int CRYSTAL = 331;
constexpr int TROPHY = 9200; // a trophy template added by the test
constexpr int TROPHY_CRAFT = 90; // ten stardust and the trophy to a crystal, on Materials

// Each test gets a freshly built shell and drives it by scene path, so clicks, labels and list
// rows are checked as a player meets them. Stock, gems and cooldowns are set straight in the game
// logic instead, and frames are run before the labels are read.
class CraftsPanelTest : public Testing::ControlsTest {
protected:
    // The panel's paths are made by appending to this prefix, hence the trailing slash.
    static constexpr const char* WINDOW = "Shell/Popups/Crafts/Window/";

    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        // Set before the build, so that the shell comes up for a player who is past the tutorial.
        GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
        // Registered after the build, because the shell brings its own toast, which would take the
        // alerts and leave Alerts->Shown empty.
        QuorlinLogic::AlertManager::Register(Alerts);
        // The catalogue outlives a test: its amount and flag start as a new game's.
        GameManager::Crafts().SetAmountToCraft(1);
        GameManager::Crafts().IsCraftAttemptInProgress = false;
        Frames(2);
    }

    static QuorlinLogic::Inventory& Owned() { return GameManager::Player()->GetInventory(); }
    static double Has(int id) { return Owned().GetAmount(id); }
    // Sets an exact amount by spending all that is held and then adding the new amount: with 10
    // held, SetOwned(STARDUST, 5) spends 10 and adds 5. Zero simply clears the item, and an item
    // that is not held is not spent.
    static void SetOwned(int id, double amount)
    {
        if (const double held = Has(id); held > 0)
            Owned().Spend(id, held);
        if (amount > 0)
            Owned().AddItem(id, amount);
    }
    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    CraftsPanel& Panel() { return *Driver->Find("Shell/Popups/Crafts")->GetComponent<CraftsPanel>(); }
    // The assertion sits in a void helper, so a failure leaves Open but not the calling test,
    // which carries on with its next line.
    void Open()
    {
        Popups().Show(PopAbleType::Crafts);
        Run(0.5);
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::Crafts));
    }
    void Close()
    {
        Popups().Hide();
        Run(0.5);
    }
    // Cell(0, "Craft") gives Shell/Popups/Crafts/Window/Content/Area/List/Content/Cell[0]/Craft.
    // Rows count from zero in the listed order, so the recipe behind a row depends on the tab and
    // on which recipes are hidden.
    static std::string Cell(int row, const char* part)
    {
        return std::string(WINDOW) + "Content/Area/List/Content/Cell[" + std::to_string(row) + "]/" + part;
    }
    // An empty part leaves a path ending in a slash. The slash is cut off to reach the row object
    // itself, which carries the CraftSlotBehaviour.
    CraftSlotBehaviour& CellAt(int row)
    {
        return *Driver->Find(Cell(row, "").substr(0, Cell(row, "").size() - 1))->GetComponent<CraftSlotBehaviour>();
    }
    // A missing label reads as "?", which matches none of the expected texts, so a lost row fails
    // its comparison.
    std::string ButtonText(int row) { return Driver->PlainText(Cell(row, "Craft/Label")).value_or("?"); }
    // A switch of tab builds the list again, so row numbers used before it may stand for other
    // recipes afterwards.
    void Tab(const char* name)
    {
        ASSERT_TRUE(Driver->Click(std::string(WINDOW) + "Content/Tabs/" + name));
        Frames(2);
    }
    // A recipe cooling down for `left` more seconds.
    static void CoolDown(int craftId, double cooldown, double left)
    {
        // The map is taken by reference, so the emplace below creates it in the player itself.
        // CoolDown(2, 3600, 90) stores a time 3510 seconds ago, which leaves 90 seconds of an
        // hour. The cooldown passed in has to equal the recipe's own, or the time left will differ
        // from `left`.
        auto& cooldowns = GameManager::Player()->CraftsCooldowns;
        if (!cooldowns)
            cooldowns.emplace();
        // A recipe cools down after a craft, which starts the day's counts too.
        if (!GameManager::Player()->CraftsToday)
            GameManager::Player()->CraftsToday.emplace();
        (*cooldowns)[craftId] = QuorlinLogic::Timer::Timestamp() - cooldown + left;
    }
    // The template goes in before the recipe that names it. Call this before Open, since the list
    // is built from the recipes known at that time.
    static void AddTrophyCraft()
    {
        QuorlinLogic::Items& items = GameManager::Items();
        // Refresh takes a whole set of templates, so the trophy is appended to a copy of the
        // current one and the packaged ids stay known.
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>(*items.Data());
        auto model = std::make_shared<QuorlinLogic::ItemModel>();
        model->Id = TROPHY;
        model->Amount = 1;
        model->Type = QuorlinLogic::ItemType::Trophy;
        templates->Items.push_back(model);
        items.Refresh(templates);
        // Initialize takes a whole save, so the recipe is appended to the packaged ones. Materials
        // then lists two: recipe 1 in row 0 and this one in row 1.
        QuorlinLogic::GameSave save = *GameManager::CurrentSave();
        auto craft = std::make_shared<QuorlinLogic::CraftModel>();
        craft->Id = TROPHY_CRAFT;
        craft->BelongTab = QuorlinLogic::CraftTab::Materials;
        // The trophy slot is what makes IsUsingTrophies true and brings up the question before the
        // craft.
        craft->Slots = {{STARDUST, 10}, {TROPHY, 1}};
        craft->Reward = std::make_shared<QuorlinLogic::Reward>();
        craft->Reward->ItemIdsAmount = std::map<int, double>{{CRYSTAL, 1}};
        save.Crafts->push_back(craft);
        GameManager::Crafts().Initialize(save);
        // Two are given while the recipe takes one, so a single craft leaves 1 and a double one
        // would leave none.
        GameManager::Player()->GetTrophies().AddItem(TROPHY, 2);
    }
};

TEST_F(CraftsPanelTest, TheSliderRoundsHalvesToEvenAndTheLogicKeepsTheAmountWithinOneToTen)
{
    // Rounded is the result of RoundSliderAmount, and Stored is what the logic keeps of it: 10.6
    // rounds to 11 and is stored as 10, 0.4 rounds to 0 and is stored as 1. Negative values and
    // NaN are expected to give 0, as converting them directly to an unsigned integer would be
    // undefined.
    const struct {
        float Value;
        std::uint32_t Rounded;
        std::uint32_t Stored;
    } cases[] = {{2.5f, 2, 2}, {3.5f, 4, 4}, {2.49f, 2, 2}, {2.51f, 3, 3}, {1.0f, 1, 1}, {0.4f, 0, 1}, {-3.0f, 0, 1},
        {10.6f, 11, 10}, {std::numeric_limits<float>::quiet_NaN(), 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(RoundSliderAmount(c.Value), c.Rounded);
    }
    Open();
    // The cases are picked by index, so a reordered table would play different ones. 2.5 and 3.5
    // show a tie going down and going up, and 10.6 meets the upper limit. That one has to come
    // last, because the reopening below expects the 10 it leaves behind.
    for (const auto& c : {cases[0], cases[1], cases[7]}) {
        SCOPED_TRACE(c.Value);
        Panel()._slider->SetValue(c.Value);
        Frames(1);
        EXPECT_EQ(GameManager::Crafts().AmountToCraft(), c.Stored);
        EXPECT_EQ(Driver->PlainText(std::string(WINDOW) + "Content/Amount/Value"), "x" + std::to_string(c.Stored));
    }
    // The amount lives in the logic: the next opening shows it again.
    Close();
    Open();
    EXPECT_FLOAT_EQ(Panel()._slider->Value(), 10.0f);
    EXPECT_EQ(Driver->PlainText(std::string(WINDOW) + "Content/Amount/Value"), "x10");
}

TEST_F(CraftsPanelTest, TheCraftButtonShowsItsFourStates)
{
    GameManager::Pocket().Premium().Initialize(100);
    // Craft 0 hands a null recipe to CraftButtonState::Of, which has to answer with the disabled
    // "not available" state.
    const struct {
        const char* Name;
        int Craft; // 0: none
        double Stardust;
        double CooldownLeft;
        CraftButtonState::Kind Kind;
        const char* Label;
        bool Enabled;
        bool HasPrice;
    } cases[] = {
        {"no craft", 0, 0, 0, CraftButtonState::Kind::NoCraft, "BUTTON_NOT_AVAILABLE", false, false},
        {"able", 1, 10, 0, CraftButtonState::Kind::Ready, "CRAFT_BUTTON", true, false},
        {"missing ingredients", 1, 9, 0, CraftButtonState::Kind::Ready, "CRAFT_BUTTON", false, false},
        {"cooldown", 2, 0, 90, CraftButtonState::Kind::Cooldown, "RESET_COOLDOWN", true, true},
    };
    // The rows share one player and their order matters. The last one leaves no stardust and
    // recipe 2 cooling down, and this is the state the cells are checked against after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOwned(STARDUST, c.Stardust);
        if (c.CooldownLeft > 0)
            CoolDown(c.Craft, 3600, c.CooldownLeft);
        const auto craft = c.Craft ? GameManager::Crafts().GetCraft(c.Craft) : nullptr;
        const CraftButtonState state = CraftButtonState::Of(craft.get());
        EXPECT_EQ(state.State, c.Kind);
        EXPECT_STREQ(state.Label, c.Label);
        EXPECT_EQ(state.Enabled, c.Enabled);
        EXPECT_EQ(state.HasPrice, c.HasPrice);
        if (c.HasPrice) {
            EXPECT_EQ(state.Price, 10) << "a recipe not crafted today skips for ten gems";
            EXPECT_EQ(state.Color, ButtonColor::Green);
            EXPECT_EQ(state.Icon, TextIcon::Premium);
        }
    }
    // The cells show the same: Materials lists recipe 1 (short of stardust now), Exchange recipe 2
    // cooling down with its price on the button.
    Open();
    // Missing ingredients leave the label as it is; only the button's interactable state tells the
    // difference.
    EXPECT_EQ(ButtonText(0), "Craft");
    EXPECT_FALSE(Driver->Find(Cell(0, "Craft"))->GetComponent<Platform::Button>()->IsInteractable());
    Tab("Exchange");
    EXPECT_EQ(Panel().ListedCount(), 2);
    // The price and the word share one label, so each is searched for instead of comparing the
    // whole text.
    EXPECT_NE(ButtonText(0).find("10"), std::string::npos) << ButtonText(0);
    EXPECT_NE(ButtonText(0).find("Skip"), std::string::npos) << ButtonText(0);
}

TEST_F(CraftsPanelTest, ADoubleTapCraftsOnceAndTheRewardArrivesSilently)
{
    // Enough for three crafts, so if the double tap crafted twice, 10 would be left and not 20.
    SetOwned(STARDUST, 30);
    Open();
    const double crystals = Has(CRYSTAL);
    ASSERT_TRUE(Driver->Click(Cell(0, "Craft")));
    // No frame runs between the two taps. The result of this click is left unasserted, as the
    // amounts below decide whether it crafted.
    Driver->Click(Cell(0, "Craft"));
    Frames(2);
    EXPECT_EQ(Has(STARDUST), 20);
    EXPECT_EQ(Has(CRYSTAL), crystals + 1);
    EXPECT_FALSE(GameManager::Crafts().IsCraftAttemptInProgress);
    // The cast keeps std::to_string from printing the double with six decimals, which would not
    // match the label.
    EXPECT_EQ(Driver->PlainText(Cell(0, "Owned")), "Owned: " + std::to_string(static_cast<int>(crystals + 1)));
    // The craft's reward is presented over the panel: tapped away, a later tap is a second craft.
    Frames(5);
    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    Frames(5);
    ASSERT_TRUE(Driver->Click(Cell(0, "Craft")));
    Frames(2);
    EXPECT_EQ(Has(STARDUST), 10);
    // Short of stardust: the alert, nothing spent.
    SetOwned(STARDUST, 5);
    Frames(5);
    // The second craft has put its own reward over the panel, and it has to be tapped away before
    // the cell can be reached.
    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    Frames(5);
    Alerts->Shown.clear();
    Driver->Click(Cell(0, "Craft"));
    Frames(2);
    EXPECT_EQ(Has(STARDUST), 5);
    // The disabled button does not pass the tap to its handler, so not even the alert appears.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{});
    CellAt(0).OnClick(); // the button is disabled; its handler still refuses on its own
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"CRAFT_NOT_ENOUGH_MATERIALS_ALERT"});
}

TEST_F(CraftsPanelTest, ACooldownCountsDownBySecondsReturnsToCraftAndIsSkippedForGems)
{
    SetOwned(CRYSTAL, 20);
    CoolDown(2, 3600, 90);
    Open();
    Tab("Exchange");
    Frames(2);
    const std::string first = Driver->PlainText(Cell(0, "Progress/Value")).value_or("");
    EXPECT_NE(first.find("Wait"), std::string::npos) << first;
    Run(0.5);
    // Half a second stays within the shown second and the full second after it has to move the
    // text on, so the countdown is seen to step by seconds.
    EXPECT_EQ(Driver->PlainText(Cell(0, "Progress/Value")), first) << "the same second";
    Run(1.0);
    EXPECT_NE(Driver->PlainText(Cell(0, "Progress/Value")), first) << "the next second";
    // Together with the 1.5 seconds already run this passes the 90 that were left, with no tab
    // switch or reopening to refresh the cell.
    Run(90.0);
    EXPECT_EQ(ButtonText(0), "Craft") << "back to the craft by itself";

    // Cooling down again: too few gems alerts, enough skips it for the price.
    CoolDown(2, 3600, 600);
    Frames(2);
    ASSERT_NE(ButtonText(0).find("Skip"), std::string::npos);
    // Initialize sets the balance and does not add to it. With a price of ten, 5 gems fall short,
    // while the 25 set later leave 15.
    GameManager::Pocket().Premium().Initialize(5);
    Alerts->Shown.clear();
    ASSERT_TRUE(Driver->Click(Cell(0, "Craft")));
    Frames(5);
    // The number after the colon is the full price, not the five gems that are missing.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"NOT_ENOUGH_GEMS_ALERT:10"});
    EXPECT_TRUE(GameManager::Crafts().GetCraft(2)->HaveCooldown());
    GameManager::Pocket().Premium().Initialize(25);
    ASSERT_TRUE(Driver->Click(Cell(0, "Craft")));
    Frames(2);
    EXPECT_EQ(Gems(), 15);
    EXPECT_FALSE(GameManager::Crafts().GetCraft(2)->HaveCooldown());
    EXPECT_EQ(ButtonText(0), "Craft");
}

TEST_F(CraftsPanelTest, ATrophyCraftAsksFirstAndNoLeavesTheFlagClear)
{
    AddTrophyCraft();
    SetOwned(STARDUST, 30);
    Open();
    ASSERT_EQ(Panel().ListedCount(), 2);
    ASSERT_TRUE(CellAt(1).Craft()->IsUsingTrophies());
    const double crystals = Has(CRYSTAL);
    ASSERT_TRUE(Driver->Click(Cell(1, "Craft")));
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::ConfirmPopup));
    // The flag is up while the question waits for its answer, so both No and Yes have to bring it
    // down again.
    EXPECT_TRUE(GameManager::Crafts().IsCraftAttemptInProgress);
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/No"));
    Run(0.5);
    EXPECT_FALSE(GameManager::Crafts().IsCraftAttemptInProgress);
    EXPECT_EQ(Has(CRYSTAL), crystals);
    Frames(5);
    // This second attempt also shows that the refusal left nothing blocked.
    ASSERT_TRUE(Driver->Click(Cell(1, "Craft")));
    Run(0.5);
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Run(0.5);
    EXPECT_EQ(Has(CRYSTAL), crystals + 1) << "crafted exactly once";
    EXPECT_EQ(GameManager::Player()->GetTrophies().GetAmount(TROPHY), 1);
    EXPECT_FALSE(GameManager::Crafts().IsCraftAttemptInProgress);
}

TEST_F(CraftsPanelTest, AFlagLeftSetWhileThePanelWasClosedIsClearedByTheNextOpening)
{
    // Stardust for exactly one craft: 10 means that nothing ran, and 0 that the craft went through
    // once.
    SetOwned(STARDUST, 10);
    Open();
    // An answer that never came back (the panel closed during a server craft).
    GameManager::Crafts().IsCraftAttemptInProgress = true;
    // The tap lands on the button, and the unchanged stardust shows that it was turned away.
    ASSERT_TRUE(Driver->Click(Cell(0, "Craft")));
    Frames(2);
    EXPECT_EQ(Has(STARDUST), 10) << "nothing while a craft runs";
    Close();
    Open();
    EXPECT_FALSE(GameManager::Crafts().IsCraftAttemptInProgress);
    Frames(5);
    ASSERT_TRUE(Driver->Click(Cell(0, "Craft")));
    Frames(2);
    EXPECT_EQ(Has(STARDUST), 0);
}

TEST_F(CraftsPanelTest, AHiddenCraftStaysUntilTheListIsBuiltAgainAndReopeningStartsOnMaterials)
{
    Open();
    Tab("Exchange");
    ASSERT_EQ(Panel().ListedCount(), 2);
    ASSERT_TRUE(Driver->Click(Cell(0, "Hide")));
    Frames(2);
    // The choice reaches the settings at once under the recipe's id, while the list still shows
    // the row with its mark.
    EXPECT_TRUE(GameMaster::Settings()->HiddenCrafts().contains(2));
    EXPECT_TRUE(Driver->IsActive(Cell(0, "Hide/Check")));
    EXPECT_EQ(Panel().ListedCount(), 2) << "kept until the list is built again";
    // Leaving the tab and coming back builds the list again. Recipe 2 drops out and recipe 3 moves
    // up to row 0.
    Tab("Materials");
    Tab("Exchange");
    EXPECT_EQ(Panel().ListedCount(), 1);
    EXPECT_EQ(CellAt(0).Craft()->Id(), 3);
    // This switch rebuilds the list without a change of tab. Recipe 2 is back in row 0 and still
    // carries its mark.
    ASSERT_TRUE(Driver->Click(std::string(WINDOW) + "Content/Amount/ShowHidden"));
    Frames(2);
    EXPECT_EQ(Panel().ListedCount(), 2);
    EXPECT_TRUE(Driver->IsActive(Cell(0, "Hide/Check")));
    // Shown again from its cell: the set forgets it.
    ASSERT_TRUE(Driver->Click(Cell(0, "Hide")));
    Frames(2);
    EXPECT_FALSE(GameMaster::Settings()->HiddenCrafts().contains(2));

    Tab("Trophies");
    EXPECT_EQ(Panel().ListedCount(), 0);
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "Content/Area/List/Empty"));
    Close();
    Open();
    // The panel was closed on Trophies, so landing on Materials shows that the last tab is not
    // remembered.
    EXPECT_EQ(Panel().CurrentTabId(), 1);
    EXPECT_EQ(Panel().GetCurrentTab(), QuorlinLogic::CraftTab::Materials);
}

} // namespace
} // namespace Velmora
