// The income objects screen driven by its UI paths: the slots by list position, the buy button's
// rules in every buying mode, the money path of a purchase, the all-buttons' gates, the timers, the
// modifiers bar's 15 slots, the enhance texts, and the income while the panel is open.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/FlashSaleSupport.hpp"
#include "client/ui/economy/EconomyScreensFixture.hpp"
#include "client/ui/economy/IncomeObjectsPanel.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::BuyingMode;
using QuorlinLogic::GameManager;

constexpr const char* PANEL = "Shell/Popups/IncomeObjects";
// Ends with a slash, unlike PANEL, so a child's name is appended directly.
constexpr const char* WINDOW = "Shell/Popups/IncomeObjects/Window/";

// The key is the position in the list, from 0, not the object's id: the object with id 1 stands in
// slot 0, and the cases below use the two side by side.
std::string SlotPath(int key)
{
    return std::string(WINDOW) + "List/Content/Slot[" + std::to_string(key) + "]";
}

// Takes the place of the shell's toast and keeps what the logic wanted to say, as keys and not as
// translated text.
class RecordingAlerts : public QuorlinLogic::IAlerts {
public:
    std::vector<std::string> Shown;
    void Show(const std::string& key, const std::vector<std::string>& args) override
    {
        // Only the first argument is kept, after a colon: a key with the argument 5 is recorded as
        // the key followed by ":5". Further arguments are dropped, so a check can't see them.
        Shown.push_back(key + (args.empty() ? "" : ":" + args.front()));
    }
    void ShowUntranslated(const std::string& text) override { Shown.push_back("!" + text); }
};

// Remote values for the enhance-all gate.
class FixedRemoteConfig : public Harrowby::IConfigManager {
public:
    // Both can be changed after registration, since each query reads them anew.
    long long Level = 0;
    long long Cost = 0;
    void Initialize() override { }
    std::int64_t GetLongValue(const std::string& tag) override
    {
        // Any other tag gets 0, so logic that asks this config for another value works with 0 and
        // not with its built-in default.
        return tag == QuorlinLogic::IncomeObjects::ENHANCE_ALL_LEVEL_KEY ? Level
            : tag == QuorlinLogic::IncomeObjects::ENHANCE_ALL_COST_KEY   ? Cost
                                                                         : 0;
    }
    bool GetBoolValue(const std::string&) override { return false; }
    double GetNumber(const std::string&) override { return 0; }
    std::string GetStringValue(const std::string&) override { return {}; }
};

// The loaded game (the clean game data, or a stored save) with the main screen and the shell's
// popups on a 1080 by 1920 screen.
class IncomeObjectsPanelTest : public Testing::EconomyScreensTest {
protected:
    // Without a save the clean game is loaded. A save has to be in the store before LoadGame,
    // which reads it from there.
    void Start(const char* save = nullptr)
    {
        if (save)
            StoreSave(save);
        LoadGame();
        BuildScreens();
        // Building the shell registers its own alert manager, so the recorder comes after it; the
        // other way round it would be replaced and record nothing.
        QuorlinLogic::AlertManager::Register(Alerts);
        Run(0.1);
    }
    void SetUp() override
    {
        EconomyScreensTest::SetUp();
        // The settings cache their values for the whole process: what a case changes goes back.
        _notation = GameManager::Settings().GetCurrencyNotation();
        // Read before the case runs and written back in TearDown; otherwise a case that ends in
        // Max mode would change the prices the next one sees.
        _buyingMode = GameManager::Settings().GetCurrentBuyingMode();
    }
    void TearDown() override
    {
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        // The screens' drivers go before the settings are written back, so no driver is left to
        // look at the screen meanwhile. The base resets both pointers again, which does nothing on
        // empty ones.
        Driver.reset();
        Ui.reset();
        // Written only when the case changed it. This must happen before the base's TearDown,
        // while the game's settings are still there.
        if (GameManager::Settings().GetCurrencyNotation() != _notation)
            GameManager::Settings().SetCurrencyNotation(_notation);
        if (GameManager::Settings().GetCurrentBuyingMode() != _buyingMode)
            GameManager::Settings().SetCurrentBuyingMode(_buyingMode, false);
        EconomyScreensTest::TearDown();
    }
    void Open()
    {
        // A level reached may have brought a flash sale over the screen.
        Testing::CloseFlashSale(*Driver, [this](double seconds) { Run(seconds); });
        // The call is a toggle. Open on a panel that is already open closes it and then fails at
        // the check below, so cases that open it repeatedly close it in between.
        IncomeObjectsPanelBehaviour::ShowHide();
        Run(0.3);
        // Opening it may rotate a flash sale in over it.
        Testing::CloseFlashSale(*Driver, [this](double seconds) { Run(seconds); });
        // A failed assertion in a helper leaves only the helper; the case itself goes on with the
        // panel closed.
        ASSERT_TRUE(Driver->IsActive(PANEL));
    }
    IncomeObjectsPanelBehaviour* Panel() const
    {
        return Driver->Find(PANEL)->GetComponent<IncomeObjectsPanelBehaviour>();
    }
    std::string Text(const std::string& path) const { return Driver->PlainText(path).value_or("<none>"); }
    QuorlinLogic::Currency& Jules() { return GameManager::Pocket().Jules(); }
    std::shared_ptr<QuorlinLogic::IncomeObject> Object(int id) { return GameManager::IncomeObjects().GetById(id); }
    // Sets the experience straight to the sum of the thresholds below the level, which also works
    // downwards. Level 1 needs 0, level 3 the first two thresholds. Beyond the table's end the sum
    // stops growing, and the check at the end reports that the level wasn't reached.
    void ReachLevel(int level)
    {
        QuorlinLogic::Player* player = GameManager::Player();
        const auto& thresholds = *GameManager::Config()->LevelThresholds;
        double experience = 0;
        for (int i = 0; i + 1 < level && i < static_cast<int>(thresholds.size()); ++i)
            experience += static_cast<double>(thresholds[static_cast<std::size_t>(i)]);
        player->Experience = experience;
        ASSERT_EQ(player->GetCurrentLevel(), level);
    }

    ::Testing::LogCapture Log;
    std::shared_ptr<RecordingAlerts> Alerts = std::make_shared<RecordingAlerts>();

private:
    int _notation = 0;
    int _buyingMode = 0;
};

TEST_F(IncomeObjectsPanelTest, TheBottomMenusCallOpensAndClosesThePanel)
{
    Start();
    Open();
    EXPECT_TRUE(GameMaster::PopupManager()->IsOpened(PopAbleType::IncomeObjects));
    IncomeObjectsPanelBehaviour::ShowHide();
    Run(0.3);
    EXPECT_FALSE(GameMaster::PopupManager()->IsOpened(PopAbleType::IncomeObjects));
    EXPECT_FALSE(Driver->IsActive(PANEL));
}

TEST_F(IncomeObjectsPanelTest, SlotsAreKeyedByPositionInTheListAndNoSlotShowsWhenNoneCanBe)
{
    Start();
    // The objects in this list are the game's own, so changing their requirements here changes
    // what the panel shows.
    const auto all = GameManager::IncomeObjects().GetAll();
    // Every object shown but the second: the later ones keep their own keys (positions).
    ASSERT_GE(all.size(), 3u);
    // An object without requirements has nothing that holds it back; the second one gets a level
    // far out of reach.
    for (const auto& object : all)
        object->Requirements = nullptr;
    all[1]->Requirements = std::make_shared<QuorlinLogic::Requirements>();
    all[1]->Requirements->Level = 1000;
    Open();
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(i);
        // The object is asked, as it may have reasons of its own not to be shown. The slot's
        // activity must agree with it at the same index; if slots were filled without gaps, the
        // third object would turn up under key 1.
        const bool shown = all[i]->GetIsAbleToBeDisplayed();
        EXPECT_EQ(Driver->IsActive(SlotPath(static_cast<int>(i))), shown);
        if (shown) {
            EXPECT_EQ(Panel()->Slot(static_cast<int>(i))->IncomeObject(), all[i].get());
        }
    }
    EXPECT_FALSE(Driver->IsActive(std::string(WINDOW) + "List/NoSlot"));

    // Nothing can be shown: no slot is bound and the empty line shows.
    for (const auto& object : all) {
        object->Requirements = std::make_shared<QuorlinLogic::Requirements>();
        object->Requirements->Level = 1000;
    }
    // The panel is already open and the requirements were changed behind its back, so the slots
    // are set anew by hand.
    Panel()->SetSlots();
    Run(0.1);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_FALSE(Driver->IsActive(SlotPath(static_cast<int>(i))));
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "List/NoSlot"));
    EXPECT_EQ(Text(std::string(WINDOW) + "List/NoSlot"), "Nothing can live here yet.");
}

TEST_F(IncomeObjectsPanelTest, TheBuyButtonIsRedrawnOnlyOnANotationAffordabilityOrPriceChange)
{
    using State = IncomeObjectSlotBehaviour::BuyButtonState;
    struct Case {
        const char* Name;
        State Now;
        bool Redrawn;
    };
    // 0.5 and the prices around it are exact enough that 0.005 apart reads as 0.005.
    const State drawn{0.5, 0, true};
    // The limit of 0.005 belongs to a redraw: 0.504 against 0.5 is left alone, 0.505 is drawn. The
    // last row matters because each ordinary comparison with a value that is not a number is
    // false; a plain "difference at least 0.005" would keep the old price on the button.
    const Case cases[] = {
        {"nothing changed", {0.5, 0, true}, false},
        {"price up 0.004", {0.504, 0, true}, false},
        {"price down 0.004", {0.496, 0, true}, false},
        {"price up 0.005", {0.505, 0, true}, true},
        {"price down 0.005", {0.495, 0, true}, true},
        {"notation changed", {0.5, 1, true}, true},
        {"no longer affordable", {0.5, 0, false}, true},
        {"a price that is not a number", {std::nan(""), 0, true}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(IncomeObjectSlotBehaviour::IsRedrawNeeded(drawn, c.Now), c.Redrawn);
    }

    // On the screen: quiet frames draw nothing; the notation and the affordability draw once each.
    Start();
    // Enough for the first object at 15, so the button starts out affordable and the drop to 1
    // further down is a real change.
    Jules().Initialize(100);
    Open();
    IncomeObjectSlotBehaviour* slot = Panel()->Slot(0);
    // Counted from here, since building and opening the panel draw the button as well.
    const int draws = slot->BuyButtonDraws();
    Run(0.5);
    EXPECT_EQ(slot->BuyButtonDraws(), draws);
    GameManager::Settings().SetCurrencyNotation(1);
    // Several frames pass after the one change, so the exact count below shows that the new state
    // is remembered after drawing and not drawn again each frame.
    Run(0.1);
    EXPECT_EQ(slot->BuyButtonDraws(), draws + 1);
    Jules().Initialize(1);
    Run(0.1);
    EXPECT_EQ(slot->BuyButtonDraws(), draws + 2);
    EXPECT_FALSE(Driver->IsInteractable(SlotPath(0) + "/Buy"));
}

TEST_F(IncomeObjectsPanelTest, TheBuyButtonInEachModeIsEnabledExactlyWhenAffordableAndNamesTheCount)
{
    Start();
    Open();
    const std::string buy = SlotPath(0) + "/Buy";
    auto object = Object(1);
    struct Case {
        const char* Name;
        BuyingMode Mode;
        double Jules;
        bool Enabled;
        const char* Label;
    };
    // The first object: 15 Jules, each next one 7 % dearer (rounded down).
    const Case cases[] = {
        {"single, short", BuyingMode::Single, 14, false, "Create"},
        {"single, enough", BuyingMode::Single, 15, true, "Create"},
        {"ten, short", BuyingMode::Ten, 100, false, "Create x10"},
        {"ten, enough", BuyingMode::Ten, 1e6, true, "Create x10"},
        {"hundred, short", BuyingMode::Hundred, 1000, false, "Create x100"},
        {"hundred, enough", BuyingMode::Hundred, 1e12, true, "Create x100"},
        // Max with too few Jules for one: the price of one, no count, disabled.
        {"max, short of one", BuyingMode::Max, 5, false, "Create"},
        {"max, several", BuyingMode::Max, 1000, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Mode and purse are both set before the frames run, so the button is judged on the pair
        // and not on a mixture with the previous row.
        GameManager::Settings().SetCurrentBuyingMode(c.Mode);
        Jules().Initialize(c.Jules);
        Run(0.05);
        EXPECT_EQ(Driver->IsInteractable(buy), c.Enabled);
        const int count = object->GetAmountOfIncomeObjectsToBuy();
        EXPECT_EQ(Text(buy + "/Label"), c.Label ? c.Label : "Create x" + std::to_string(count));
        // With at least two the label must carry a count; a maximum of one would leave the row
        // without anything to show.
        if (!c.Label) {
            EXPECT_GE(count, 2);
        }
        EXPECT_EQ(Text(buy + "/Price"), QuorlinLogic::StringFormat::FormatJulesCurrency(object->BuyCost()));
        // When not even one can be paid, the button must name the price of one, 15, and not the
        // price of none.
        if (c.Mode == BuyingMode::Max && !c.Enabled) {
            EXPECT_EQ(Text(buy + "/Price"), "15");
        }
    }
}

TEST_F(IncomeObjectsPanelTest, APurchasePaysExactlyForTheObjectsItAddsOrChangesNothing)
{
    Start();
    Open();
    const std::string buy = SlotPath(0) + "/Buy";
    auto object = Object(1);
    struct Case {
        const char* Name;
        BuyingMode Mode;
        double Jules;
        int Added;
    };
    // An Added of -1 means as many as the object itself says it can buy for the purse. The rows
    // build on each other: what one buys is owned, and makes the price higher, in the next.
    const Case cases[] = {
        {"single, short", BuyingMode::Single, 14, 0},
        {"single", BuyingMode::Single, 100, 1},
        {"ten, short", BuyingMode::Ten, 100, 0},
        {"ten", BuyingMode::Ten, 1e5, 10},
        {"max", BuyingMode::Max, 500, -1},
        {"max, short of one", BuyingMode::Max, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The tutorial's character speaks over the screen after a purchase: tapped through first.
        for (int tap = 0; tap < 20 && Driver->IsActive("Canvas/Npc/Panel"); ++tap) {
            // The limit of 20 taps ends the loop even when the dialogue doesn't go away.
            Driver->Click("Canvas/Npc/Panel");
            Run(0.3);
        }
        GameManager::Settings().SetCurrentBuyingMode(c.Mode);
        Jules().Initialize(c.Jules);
        Run(0.05);
        // Amount, price and count are read before the click, since a purchase changes all three.
        // In the second row, with none owned yet, one object costs 15 and 100 Jules must become
        // 85.
        const int before = object->Amount;
        const double cost = object->BuyCost();
        const int expected = c.Added >= 0 ? c.Added : object->GetAmountOfIncomeObjectsToBuy();
        // The click has to succeed in the short rows too: it says that the button was there to be
        // tapped, not that something was bought.
        ASSERT_TRUE(Driver->Click(buy));
        Run(0.05);
        EXPECT_EQ(object->Amount - before, expected);
        // No cycle pays within the two frames: the purse moved by the price or not at all.
        EXPECT_DOUBLE_EQ(Jules().Amount(), expected > 0 ? c.Jules - cost : c.Jules);
        EXPECT_EQ(Text(SlotPath(0) + "/Owned"), "x" + std::to_string(object->Amount));
    }
}

TEST_F(IncomeObjectsPanelTest, TheAllButtonsFollowTheirLevelsAndPricesWithAndWithoutRemoteValues)
{
    Start();
    struct Case {
        const char* Name;
        std::shared_ptr<FixedRemoteConfig> Remote;
        int Level;
        bool MaxAllOpen;
        bool EnhanceAllOpen;
        std::string EnhancePrice;
    };
    auto remote = std::make_shared<FixedRemoteConfig>();
    remote->Level = 3;
    remote->Cost = 7;
    // Level and price of the max-all button come from the game's config, and the remote values
    // don't touch them. They are read here, so the table follows the config.
    const int maxAllLevel = GameManager::Config()->MaxAllButtonMinLevel;
    const std::string maxAllPrice = std::to_string(GameManager::Config()->MaxAllButtonCost);
    // The enhance-all button opens at level 10 for 10 gems unless remote values say otherwise;
    // with them it opens at 3 for 7. So level 2 is still closed, and level 3 is open although the
    // built-in limit would refuse it.
    const Case cases[] = {
        {"built-in defaults, level 1", nullptr, 1, false, false, "10"},
        {"built-in defaults, at the max-all level", nullptr, maxAllLevel, true, maxAllLevel >= 10, "10"},
        {"built-in defaults, level 10", nullptr, 10, true, true, "10"},
        {"remote values, level 2", remote, 2, false, false, "7"},
        {"remote values, level 3", remote, 3, 3 >= maxAllLevel, true, "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty Remote leaves the registration alone and doesn't undo it. The rows on the
        // built-in defaults therefore have to come before the first remote one.
        if (c.Remote)
            GameManager::RegisterConfigManager(c.Remote);
        ReachLevel(c.Level);
        Open();
        EXPECT_EQ(Driver->IsActive(std::string(WINDOW) + "MaxAll/Button"), c.MaxAllOpen);
        EXPECT_EQ(Driver->IsActive(std::string(WINDOW) + "MaxAll/Locked"), !c.MaxAllOpen);
        EXPECT_EQ(Driver->IsActive(std::string(WINDOW) + "EnhanceAll/Button"), c.EnhanceAllOpen);
        EXPECT_EQ(Text(std::string(WINDOW) + "MaxAll/Button/Amount"), maxAllPrice);
        EXPECT_EQ(Text(std::string(WINDOW) + "EnhanceAll/Button/Amount"), c.EnhancePrice);
        EXPECT_EQ(Text(std::string(WINDOW) + "MaxAll/Button/Label"), "Max all");
        EXPECT_EQ(Text(std::string(WINDOW) + "EnhanceAll/Button/Label"), "Enhance all");
        // Closes the panel again, so that the next row's Open opens it and builds its view from
        // the new level.
        IncomeObjectsPanelBehaviour::ShowHide();
        Run(0.3);
    }
    // A locked button tapped tells the level; an open one without gems is the logic's refusal.
    ReachLevel(1);
    Open();
    ASSERT_TRUE(Driver->Click(std::string(WINDOW) + "MaxAll/Locked"));
    Run(0.05);
    // An assertion and not an expectation, because reading the last element of an empty list is
    // undefined.
    ASSERT_FALSE(Alerts->Shown.empty());
    EXPECT_EQ(Alerts->Shown.back(), "REQUAIRED_LEVEL:" + std::to_string(maxAllLevel));
}

TEST_F(IncomeObjectsPanelTest, MaxAllSpendsItsGemsOnceAndRefreshesTheSlotsOneAFrame)
{
    Start();
    // The lowest level at which the button is there instead of its locked form.
    ReachLevel(GameManager::Config()->MaxAllButtonMinLevel);
    GameManager::Pocket().Premium().Initialize(100);
    Jules().Initialize(1000);
    Open();
    const BuyingMode mode = GameManager::Settings().CurrentBuyingMode();
    // The difference is checked against the config's cost, so paying once for each object instead
    // of once for all would fail.
    const double gems = GameManager::Pocket().Premium().Amount();
    ASSERT_TRUE(Driver->Click(std::string(WINDOW) + "MaxAll/Button"));
    // The slots are refreshed one a frame and the first is checked after six frames; a slot far
    // down the list would need a longer run.
    Run(0.1);
    EXPECT_GT(Object(1)->Amount, 1);
    EXPECT_DOUBLE_EQ(GameManager::Pocket().Premium().Amount(), gems - GameManager::Config()->MaxAllButtonCost);
    EXPECT_EQ(Text(SlotPath(0) + "/Owned"), "x" + std::to_string(Object(1)->Amount));
    EXPECT_EQ(GameManager::Settings().CurrentBuyingMode(), mode) << "the mode comes back";
}

TEST_F(IncomeObjectsPanelTest, TheCycleTimerIsEmptyWithoutObjectsAndTheItemTimerSwitchesFormAtADay)
{
    Start();
    Open();
    EXPECT_EQ(Text(SlotPath(0) + "/Cycle/Value"), "");
    // Set directly, without a purchase, so no price is paid; the slot has to notice the amount in
    // its next frames.
    Object(1)->Amount = 1;
    Run(0.1);
    EXPECT_EQ(Text(SlotPath(0) + "/Cycle/Value").find(':') != std::string::npos, true);

    struct Case {
        int Seconds;
        const char* Text;
    };
    // Exactly one day still belongs to the clock form, as 24:00:00. One second more, 86401,
    // switches to the form with day symbols, so the limit is "more than 86400" and not "at least".
    const Case cases[] = {{59, "00:00:59"}, {3600, "01:00:00"}, {86400, "24:00:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seconds);
        EXPECT_EQ(AutobotClickerTimerBehaviour::TimerText(c.Seconds), c.Text);
    }
    const std::string dayForm = AutobotClickerTimerBehaviour::TimerText(86401);
    EXPECT_EQ(dayForm, Harrowby::StringFormatter::TimeWithSymbols(86401));
    EXPECT_NE(dayForm.find('d'), std::string::npos) << dayForm;
    // Without the auto-click item the timer is off.
    EXPECT_FALSE(Driver->IsActive(std::string(WINDOW) + "Clicker/Running"));
}

TEST_F(IncomeObjectsPanelTest, FifteenModifiersShowAndTheSixteenthWaitsForAFreeSlot)
{
    Start();
    Open();
    auto& modifiers = GameManager::IncomeModyfiers();
    const double now = QuorlinLogic::Timer::Timestamp();
    // All boosts share the id 7, the currency and the time of claim. Only the size differs, 0.1
    // for the first up to 1.6 for the sixteenth, and that is what keeps them apart.
    auto add = [&](int id, double seconds) {
        QuorlinLogic::IncomeModyfierModel boost;
        boost.CurrType = QuorlinLogic::CurrencyType::Basic;
        boost.Mul = 0.1f * static_cast<float>(id);
        boost.D = seconds;
        boost.ClaimTs = now;
        boost.Id = 7;
        modifiers.ModifierClaimed(&boost, 7, 1);
    };
    // Sixteen different boosts (different sizes do not lengthen each other); the first ends soon.
    add(1, 2);
    for (int id = 2; id <= 16; ++id)
        add(id, 3600);
    // Sent by hand after all sixteen are claimed, so the bar has to deal with the complete set.
    GameManager::EventManager().OnIncomeModifiersChanged.Invoke();
    Run(0.5);
    const std::string slots = std::string(WINDOW) + "Modifiers/Slots/";
    int shown = 0;
    for (int i = 0; i < IncomeModifiersBarBehaviour::SLOT_COUNT; ++i)
        if (Driver->IsActive(slots + "Modifier[" + std::to_string(i) + "]"))
            ++shown;
    // One more than the bar can hold: the surplus boost is reported in the log and gets no slot,
    // and the summary shows all the same.
    EXPECT_EQ(shown, 15);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Not enough available slots for Income Modifiers"));
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "Modifiers/Summary"));
    EXPECT_NE(Text(std::string(WINDOW) + "Modifiers/Summary/Text").find("income x"), std::string::npos);

    // The first ends: its slot fades out; the next change of the modifiers shows the waiting one.
    Run(3.0);
    // By now the boost of 2 s has run out. Taking it off leaves fifteen of the sixteen, just
    // enough for each to have a slot, so the count stays at 15 with the waiting one among them.
    modifiers.UnregisterOldModyfiers(true);
    Run(0.5);
    const auto* bar = Driver->Find(std::string(WINDOW) + "Modifiers")->GetComponent<IncomeModifiersBarBehaviour>();
    EXPECT_EQ(bar->ShownCount(), 15u);
    shown = 0;
    for (int i = 0; i < IncomeModifiersBarBehaviour::SLOT_COUNT; ++i)
        if (Driver->IsActive(slots + "Modifier[" + std::to_string(i) + "]"))
            ++shown;
    EXPECT_EQ(shown, 15);
}

TEST_F(IncomeObjectsPanelTest, TheEnhanceViewsFollowTheSteps)
{
    Start();
    // Below this level enhancing isn't available yet, whatever the amount.
    ReachLevel(QuorlinLogic::IncomeObject::ENHANCE_MIN_LEVEL);
    auto object = Object(1);
    ASSERT_TRUE(object->EnhanceSteps && !object->EnhanceSteps->empty());
    // The amount that the first step asks for; the table is built from it and doesn't depend on
    // the game data's numbers.
    const int first = (*object->EnhanceSteps)[0];
    struct Case {
        const char* Name;
        int Amount;
        int Step;
        const char* Progress;
        bool Enabled;
    };
    const std::string firstStep = std::to_string(first);
    // Whole-number division, as for the amount in the table: a first step of 25 would read 12/25.
    // The string is named because the table keeps only a pointer to its characters.
    const std::string half = std::to_string(first / 2) + "/" + firstStep;
    // The step counts those already taken, so a step equal to the list's size means none is left.
    // The amount of 10000 then no longer enables the button.
    const Case cases[] = {
        {"on the way", first / 2, 0, half.c_str(), false},
        {"ready", first, 0, "Ready to enhance", true},
        {"every step taken", 10000, static_cast<int>(object->EnhanceSteps->size()), "Fully enhanced", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Changed while the panel is closed; opening it must bring the new state into the views.
        object->Amount = c.Amount;
        object->EnhanceStep = c.Step;
        Open();
        EXPECT_EQ(Text(SlotPath(0) + "/Enhance/Bar/Value"), c.Progress);
        EXPECT_EQ(Driver->IsInteractable(SlotPath(0) + "/Enhance/Button"), c.Enabled);
        IncomeObjectsPanelBehaviour::ShowHide();
        Run(0.3);
    }
    object->Amount = first;
    object->EnhanceStep = 0;
    Open();
    // The level shown is one more than the steps taken: step 0 reads "Level 1", and the enhance
    // makes it step 1 and "Level 2".
    EXPECT_EQ(Text(SlotPath(0) + "/Enhance/Level"), "Level 1");
    ASSERT_TRUE(Driver->Click(SlotPath(0) + "/Enhance/Button"));
    Run(0.1);
    EXPECT_EQ(object->EnhanceStep, 1);
    EXPECT_EQ(Text(SlotPath(0) + "/Enhance/Level"), "Level 2");
    EXPECT_NE(Text(SlotPath(0) + "/Enhance/Time").find("% time"), std::string::npos);
}

TEST_F(IncomeObjectsPanelTest, APaidCycleFloatsItsIncome)
{
    Start();
    Object(1)->Amount = 3;
    Open();
    // A little longer than the first object's cycle of 4 s, so a payment falls into this run and
    // its text is still fading when it is checked. A much longer wait could miss it.
    Run(4.5);
    EXPECT_FALSE(Text(SlotPath(0) + "/IncomeAnimation/Text").empty());
    EXPECT_GT(Driver->EffectiveAlpha(SlotPath(0) + "/IncomeAnimation"), 0.0f);
}

// The income over ten minutes of game time with the panel closed and then open, at 60 and at 20
// frames a second: the open panel advances the pocket every frame, the tick every 0.1 s, and the
// same time is paid once.
class IncomeLedgerTest : public IncomeObjectsPanelTest, public ::testing::WithParamInterface<double> { };

// Guards against time being paid twice or lost when two callers advance the same purse. At 60
// frames a second six frames make one tick of 0.1 s, at 20 frames only two, so both ways of
// sharing the time are tried.
TEST_P(IncomeLedgerTest, IncomeWithThePanelOpenEqualsIncomeWithItClosed)
{
    Start();
    // Five Archeans: a cycle of 4 s, and ten minutes hold a whole number of them.
    Object(1)->Amount = 5;
    const double frame = GetParam();
    // Lets the loaded game settle before the purse is read for the first time.
    Run(0.5, frame);
    const double start = Jules().Amount();
    Run(600.0, frame);
    const double closed = Jules().Amount() - start;
    // Called directly and not through Open, which runs its frames at the fixture's default length
    // and may spend extra time on closing a sale.
    IncomeObjectsPanelBehaviour::ShowHide();
    Run(0.3, frame);
    ASSERT_TRUE(Driver->IsActive(PANEL));
    // Both spans start at the same place of the cycle.
    const double opened = Jules().Amount();
    // The 0.3 s of opening move the start within the cycle, but a span of 600 s holds 150 cycles
    // of 4 s wherever it begins.
    Run(600.0, frame);
    // Compared exactly, with no tolerance: one payment more or less, or a fraction of one, is the
    // fault this case looks for.
    EXPECT_EQ(Jules().Amount() - opened, closed);
    EXPECT_EQ(closed, 150.0 * Object(1)->TotalAmountToGet(false, nullptr));
}

// A test's name may hold only letters, digits and underscores, so the frame length itself won't
// do. 1 / (1 / 60) is rounded because a result just below 60 would be cut to 59; the names end in
// 60fps and 20fps.
INSTANTIATE_TEST_SUITE_P(FrameRates, IncomeLedgerTest, ::testing::Values(1.0 / 60.0, 1.0 / 20.0),
    [](const ::testing::TestParamInfo<double>& info) {
        return std::to_string(static_cast<int>(std::lround(1.0 / info.param))) + "fps";
    });

} // namespace
} // namespace Velmora
