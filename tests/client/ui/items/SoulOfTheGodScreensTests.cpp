// The soul of the god screens played through their controls: the enhance screen's slots, chance,
// enhance button and reset, the soul stone's views and the statistics table. The user is logged
// in by hand with three stones of big bang experience (302) and one of Jules income (305) on the
// server and two luck charms (311, a booster of 10 points) at home; requests go to a scripted
// network that the test answers.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/shell/SoulOfTheGodLocalConfig.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/SoulEnhancePopup.hpp"
#include "client/ui/items/SoulOfTheGodViews.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "engine/data/InventoryModel.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/Request.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/SoulOfTheGodConfigModel.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/SafeUserModel.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

constexpr int EXPERIENCE_STONE = 302; // effect 2
constexpr int INCOME_STONE = 305; // effect 5
constexpr int CHARM = 311; // a booster of 10 points
constexpr int CRYSTAL = 331; // no soul item

// Stands in for the network: each request is kept in the order it was sent and no answer comes by
// itself. A test answers by index, whenever it likes, and the shared pointer keeps the request
// alive until then, even with the popup closed.
class HeldNetwork : public QuorlinLogic::INetworkManager {
public:
    std::vector<std::shared_ptr<QuorlinLogic::Request>> Sent;
    void Send(std::shared_ptr<QuorlinLogic::Request> request) override { Sent.push_back(std::move(request)); }
    // The key and the delay are ignored, so a delayed request is in Sent at once and counts like a
    // direct one.
    void SendOnceDelayed(const std::string&, int, std::shared_ptr<QuorlinLogic::Request> request) override
    {
        Send(std::move(request));
    }
    void Loop() override { }
};

class SoulScreensTest : public Testing::ControlsTest {
protected:
    // Ends with a slash, so the helpers can append the path of a part directly.
    static constexpr const char* WINDOW = "Shell/Popups/SoulOfTheGodEnhancePanel/Window/";
    std::shared_ptr<HeldNetwork> Network = std::make_shared<HeldNetwork>();

    // The charms go into the player's own inventory and the stones come with the user record. A
    // test can therefore call LogIn again with other enhances and still have its two charms.
    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
        QuorlinLogic::AlertManager::Register(Alerts);
        GameManager::RegisterNetworkManager(Network);
        LogIn({});
        GameManager::Player()->GetInventory().AddItem(CHARM, 2);
        Frames(2);
    }
    // The game manager lets go of the network before the base fixture is torn down. The requests
    // in Sent live on until the fixture itself is destroyed.
    void TearDown() override
    {
        GameManager::RegisterNetworkManager(nullptr);
        ControlsTest::TearDown();
    }

    // The enhances list holds one effect id per enhancement gained, so its length is the level:
    // {2, 5, 5} is level 3, with effect 2 once and effect 5 twice.
    static std::shared_ptr<QuorlinLogic::UserModel> Record(const std::vector<int>& enhances)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "u1";
        model->Enhances = enhances;
        model->Inventory = std::make_shared<Harrowby::InventoryModel>();
        model->Inventory->ItemIdToAmount = {{EXPERIENCE_STONE, 3}, {INCOME_STONE, 1}};
        return model;
    }
    // Replaces the whole logged-in user. The settings and the record carry the same id, which
    // makes this user the local player. With the screen already open, a test still has to call
    // Refresh or raise an event for the change to show.
    static void LogIn(const std::vector<int>& enhances)
    {
        GameManager::Settings().SetUserId("u1");
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(Record(enhances)));
    }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    // Looks the panel up by path on each call and also finds it while it is closed, which the test
    // of the late answers relies on.
    SoulOfTheGodEnhancePopupBehaviour& Popup()
    {
        return *Driver->Find("Shell/Popups/SoulOfTheGodEnhancePanel")
                    ->GetComponent<SoulOfTheGodEnhancePopupBehaviour>();
    }
    // The name is "Stone" or "Booster", the two slots of the window.
    SoulCraftDropZoneBehaviour& Slot(const char* name)
    {
        return *Driver->Find(std::string(WINDOW) + "Content/Slots/" + name)->GetComponent<SoulCraftDropZoneBehaviour>();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. Half a second is run
    // so that the opening is over before the controls are used.
    void Open()
    {
        Popups().Show(PopAbleType::SoulOfTheGodEnhancePanel);
        Run(0.5);
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::SoulOfTheGodEnhancePanel));
    }
    void Close()
    {
        Popups().Hide();
        Run(0.5);
    }
    // Makes a fresh single item of whatever id is given, so it serves for charms and crystals too.
    // Nothing is taken from the list or the inventory to make it.
    static std::shared_ptr<QuorlinLogic::Item> Stone(int id) { return QuorlinLogic::Item::Create(1, id); }
    // The ids and amounts of the draggable list, in order.
    std::vector<std::pair<int, double>> Listed()
    {
        std::vector<std::pair<int, double>> listed;
        ItemListBehaviour* list = Popup()._itemListBehaviour.Get();
        // Inactive icons and icons without an item are passed over, so the result is what the
        // player sees, in the order shown.
        for (int i = 0; i < list->IconCount(); ++i)
            if (ItemIcon* icon = list->IconAt(i); icon && icon->GetSceneObject()->ActiveSelf() && icon->Item())
                listed.emplace_back(icon->Item()->Id(), icon->Item()->Amount());
        return listed;
    }
    // A part that is not there reads "?", so a test that expects an empty text cannot pass on a
    // wrong path.
    std::string Text(const char* part) { return Driver->PlainText(std::string(WINDOW) + part).value_or("?"); }
    // Null both when there is no request at the index and when the request there is of another
    // type, so one null check covers the two.
    QuorlinLogic::EnhanceSoulOfGodRequest* SentEnhance(std::size_t index)
    {
        return index < Network->Sent.size()
            ? dynamic_cast<QuorlinLogic::EnhanceSoulOfGodRequest*>(Network->Sent[index].get())
            : nullptr;
    }
    // Plays the server's part. The response belongs to this function and is gone when it returns,
    // and the request gets only a plain pointer to it. Text that cannot be parsed fails the helper
    // before the request is answered.
    static void Answer(QuorlinLogic::Request& request, const std::string& text)
    {
        auto response = QuorlinLogic::RequestResponse::Parse(text);
        ASSERT_TRUE(response) << text;
        request.CallOnFinished(response.get());
    }
    void Press(const char* button)
    {
        ASSERT_TRUE(Driver->Click(std::string(WINDOW) + button));
        Frames(1);
    }
};

// The level picks the entry, a level beyond the list takes the last one and an empty list counts
// as 0. Booster and skill are then added and the sum is held within 0 and 100. With {40}, level 3,
// booster 25 and skill 2.2 this is 40 + 25 + 2 = 67.
TEST(EnhanceChanceTest, TheChanceIsTheLevelsEntryPlusBoosterAndWholeSkillWithinZeroAndHundred)
{
    const std::vector<int> chances = {100, 90, 80};
    const struct {
        const char* Name;
        std::vector<int> Chances;
        int Level;
        int Booster;
        double Skill;
        int Chance;
    } cases[] = {
        {"level 0 uses the first", chances, 0, 0, 0, 100},
        {"level 1", chances, 1, 0, 0, 90},
        {"beyond the list the last", chances, 7, 0, 0, 80},
        {"95 and a booster of 10", {95}, 0, 10, 0, 100},
        {"a negative sum", {5}, 0, 0, -20.5, 0},
        {"skill 7.9 adds 7", {50}, 0, 0, 7.9, 57},
        {"skill -7.9 takes 7", {50}, 0, 0, -7.9, 43},
        {"booster and skill", {40}, 3, 25, 2.2, 67},
        {"no list", {}, 4, 10, 0, 10},
        {"a skill that is no number", {50}, 0, 0, std::numeric_limits<double>::quiet_NaN(), 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The negative skills show that the fraction is cut toward zero: -7.9 takes 7 and leaves
        // 43, where rounding down would take 8 and leave 42. For 5 and -20.5 the sum is 5 - 20 =
        // -15, which is raised to 0.
        EXPECT_EQ(EnhanceChance(c.Chances, c.Level, c.Booster, c.Skill), c.Chance);
    }
}

// The kind of the item chooses the slot, not the slot it was dropped on.
TEST_F(SoulScreensTest, DropsLandInTheSlotOfTheirKindAndTheListLosesWhatIsSlotted)
{
    Open();
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "Content/Next/Hint"));
    // Without a stone there is no chance to show: the text is there but empty, and the hint takes
    // its place.
    EXPECT_EQ(Text("Content/Next/Chance"), "");
    // The stones from the server and the charms kept at home come together in one list, and the
    // comparison checks their order as well.
    const std::vector<std::pair<int, double>> all = {{EXPERIENCE_STONE, 3}, {INCOME_STONE, 1}, {CHARM, 2}};
    EXPECT_EQ(Listed(), all);

    const struct {
        const char* Name;
        const char* DroppedOn;
        int Item;
        const char* Alert; // none: lands
        const char* LandsIn;
    } cases[] = {
        {"a stone on the booster slot", "Booster", EXPERIENCE_STONE, nullptr, "Stone"},
        {"a booster on the stone slot", "Stone", CHARM, nullptr, "Booster"},
        {"no soul item", "Stone", CRYSTAL, "ENHANCE_WRONG_INGREDIENT", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Only the alerts are cleared between the rows. The slots keep what landed in them, and
        // the checks after the loop need both the stone and the booster in place.
        Alerts->Shown.clear();
        Slot(c.DroppedOn).OnGameItemDropped(Stone(c.Item));
        Frames(1);
        if (c.Alert) {
            EXPECT_EQ(Alerts->Shown, std::vector<std::string>{c.Alert});
            // A refused item has no slot to land in, LandsIn is null here, so the slot checks
            // below must be skipped.
            continue;
        }
        EXPECT_TRUE(Alerts->Shown.empty());
        ASSERT_TRUE(Slot(c.LandsIn).InsertedIngredient);
        EXPECT_EQ(Slot(c.LandsIn).InsertedIngredient->Id(), c.Item);
        EXPECT_EQ(Slot(c.LandsIn).InsertedIngredient->Amount(), 1);
    }
    // Three stones owned and one slotted show two; the one charm of two slotted shows one.
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, double>>{{EXPERIENCE_STONE, 2}, {INCOME_STONE, 1}, {CHARM, 1}}));
    EXPECT_FALSE(Driver->IsActive(std::string(WINDOW) + "Content/Next/Hint"));
    EXPECT_EQ(Text("Content/Next/Chance"), "Chance: 100%") << "100 at level 0, and a booster cannot pass 100";
    EXPECT_EQ(Text("Content/Next/Type"), "Effect: Big bang experience");
    EXPECT_EQ(Text("Content/Next/Value"), "Value: +5%");
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "Content/Holder/Inserted"));
    // A second stone replaces the first, which shows again with all it owns; the single income
    // stone leaves the list.
    Slot("Stone").OnGameItemDropped(Stone(INCOME_STONE));
    Frames(1);
    EXPECT_EQ(Slot("Stone").InsertedIngredient->Id(), INCOME_STONE);
    // The charm still shows one, since a new stone leaves the booster slot as it was.
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, double>>{{EXPERIENCE_STONE, 3}, {CHARM, 1}}));
}

TEST_F(SoulScreensTest, ADraggedIconLandsInItsSlotAndACappedEffectIsRefused)
{
    // Ten entries of effect 2 do two things at once: they fill that effect's cap and they make the
    // soul level 10.
    LogIn(std::vector<int>(10, 2)); // big bang experience at its cap of 10
    Open();
    // The chance of level 10 with the charm: 25 + 10.
    Driver->Drag(*Driver->PointOf(std::string(WINDOW) + "Content/Items/Icon[2]"),
        *Driver->PointOf(std::string(WINDOW) + "Content/Slots/Stone"));
    Frames(12);
    // Icon[2] is the charm, third in the list after the two kinds of stone. Dragged onto the stone
    // slot, it still goes to the booster slot.
    ASSERT_TRUE(Slot("Booster").InsertedIngredient);
    EXPECT_EQ(Slot("Booster").InsertedIngredient->Id(), CHARM);
    Alerts->Shown.clear();
    Slot("Stone").OnGameItemDropped(Stone(EXPERIENCE_STONE));
    Frames(1);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"EFFECT_CAP_HAS_BEEN_REACHED"});
    EXPECT_FALSE(Slot("Stone").InsertedIngredient);
    // The cap counts for each effect by itself: the income stone has effect 5, which has no
    // entries yet, so it is taken although effect 2 is full.
    Slot("Stone").OnGameItemDropped(Stone(INCOME_STONE));
    Frames(1);
    EXPECT_EQ(Popup().ShownChance(), 35);
    EXPECT_EQ(Text("Content/Next/Chance"), "Chance: 35%");
    EXPECT_EQ(Text("Content/Holder/Plate/Level"), "10");
}

TEST_F(SoulScreensTest, OneRequestForADoublePressAndTheTriggersFollowTheAnswers)
{
    GameManager::Player()->GetInventory().AddItem(CHARM, 10); // each answer with a result spends one
    Open();
    Alerts->Shown.clear();
    // With no stone slotted the press ends in an alert and nothing is sent.
    Press("Enhance");
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"YOU_MUST_PUT_ENHANCE_STONE_TO_PREFORM_ENHANCE"});
    EXPECT_TRUE(Network->Sent.empty());

    const struct {
        const char* Name;
        std::string Answer; // empty: dropped by a server alert
        const char* Trigger;
        bool SetUpAgain; // the slots emptied at once
    } cases[] = {
        {"a success", R"({"status":200,"data":{"Result":1,"AlertMessage":""}})", "Success", false},
        {"a failed roll", R"({"status":200,"data":{"Result":2}})", "Fail", false},
        {"no result", R"({"status":200,"data":{"Result":0}})", "Reset", true},
        {"refused", R"({"status":500})", "Reset", true},
        {"a server alert", "", "Reset", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Popup().Refresh();
        Slot("Stone").OnGameItemDropped(Stone(EXPERIENCE_STONE));
        Slot("Booster").OnGameItemDropped(Stone(CHARM));
        Frames(1);
        // Emptied for each row, so that index 0 is the request of this row.
        Network->Sent.clear();
        Press("Enhance");
        Frames(3);
        Press("Enhance");
        // The third attempt calls the action directly, past the button. The guard against a second
        // request therefore has to hold in the action itself, not just in the button's state.
        Popup().OnClickAttemptEnhanceAction();
        ASSERT_EQ(Network->Sent.size(), 1u) << "one request for every press before the answer";
        QuorlinLogic::EnhanceSoulOfGodRequest* sent = SentEnhance(0);
        ASSERT_NE(sent, nullptr);
        // The request carries the stone's id first and the booster's id second.
        EXPECT_EQ(sent->Value<0>(), EXPERIENCE_STONE);
        EXPECT_EQ(sent->Value<1>(), CHARM);
        // The waiting animation starts with the sending, before there is an answer.
        EXPECT_EQ(Popup().FiredTriggers().back(), "Animate");
        EXPECT_TRUE(Popup().IsEnhancing());
        // An empty answer stands for a request that ends without a response, so the popup must
        // recover through the drop callback alone.
        if (c.Answer.empty())
            sent->OnDroppedByAlert();
        else
            Answer(*sent, c.Answer);
        Frames(1);
        EXPECT_EQ(Popup().FiredTriggers().back(), c.Trigger);
        EXPECT_FALSE(Popup().IsEnhancing()) << "the button acts again";
        // After a success or a failed roll the stone stays in its slot while the result's clip
        // plays. The other outcomes empty the slots at once.
        EXPECT_EQ(Slot("Stone").InsertedIngredient == nullptr, c.SetUpAgain);
        // The clips of a success and a failure bear the names of their triggers, while a reset
        // goes straight to "Idle".
        EXPECT_EQ(Popup()._enhanceAnimation->CurrentClip(), c.SetUpAgain ? "Idle" : c.Trigger);
        if (!c.SetUpAgain) {
            // The result's clip ends by setting the popup up again.
            Run(2.2);
            EXPECT_EQ(Popup()._enhanceAnimation->CurrentClip(), "Idle");
            EXPECT_FALSE(Slot("Stone").InsertedIngredient);
        }
    }
}

TEST_F(SoulScreensTest, ThePopupClosedBeforeTheAnswersLeavesNoButtonDead)
{
    // The level must be above 0 here, since a reset at level 0 is refused and would send no second
    // request.
    LogIn({2, 2});
    Open();
    Slot("Stone").OnGameItemDropped(Stone(EXPERIENCE_STONE));
    Press("Enhance");
    ASSERT_EQ(Network->Sent.size(), 1u);
    // The reset confirmed, then the popup closed with both answers still out.
    Press("ResetToggle");
    Run(0.5);
    Press("Reset/Panel/Confirm");
    Run(0.5);
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Run(0.5);
    ASSERT_EQ(Network->Sent.size(), 2u);
    EXPECT_TRUE(Popup()._reset->IsRequestSent()) << "the question's round trip keeps it";
    Press("Reset/Panel/Back");
    Run(0.5);
    Close();
    // Both answers arrive while the popup is closed: the attempt's is not heard, the reset's is.
    Answer(*Network->Sent[0], R"({"status":200,"data":{"Result":1}})");
    // Sent[0] is the attempt and Sent[1] the reset, in the order they were pressed. The reset has
    // to hear its answer even while closed: its sent flag would otherwise stay set, and a set flag
    // blocks every later reset.
    Answer(*Network->Sent[1], R"({"status":200,"data":"true"})");
    EXPECT_FALSE(Popup()._reset->IsRequestSent());
    Open();
    EXPECT_FALSE(Popup().IsEnhancing());
    Slot("Stone").OnGameItemDropped(Stone(EXPERIENCE_STONE));
    Press("Enhance");
    // The attempt, the reset and this new attempt make three. A popup that still took itself to be
    // enhancing would have left the count at two.
    EXPECT_EQ(Network->Sent.size(), 3u) << "the enhance button sends again";
}

TEST_F(SoulScreensTest, TheResetIsConfirmedBeforeItIsSentAndSentOnce)
{
    Open();
    Press("ResetToggle");
    Run(0.5);
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "Reset/Panel/NoEnhance"));
    EXPECT_FALSE(Driver->IsInteractable(std::string(WINDOW) + "Reset/Panel/Confirm"));
    // Called directly, past the disabled button, to show that the method refuses level 0 by
    // itself.
    Popup()._reset->ResetEnhance();
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_SOUL_LEVEL_0"});
    Press("Reset/Panel/Back");
    Run(0.5);

    LogIn({2, 5, 5});
    // The window was open during the login, so it is set up again to take over the new level.
    Popup().Refresh();
    Press("ResetToggle");
    Run(0.5);
    EXPECT_FALSE(Driver->IsActive(std::string(WINDOW) + "Reset/Panel/NoEnhance"));
    // The level counts entries, not different effects: two effects, three entries.
    EXPECT_EQ(Popup()._reset->EnhanceLevel(), 3);
    Press("Reset/Panel/Confirm");
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::ConfirmPopup));
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/No"));
    Run(0.5);
    EXPECT_TRUE(Network->Sent.empty()) << "declined: nothing sent";
    // After the "No" the reset panel is still there, so the question can be asked again without
    // another press on the toggle.
    Press("Reset/Panel/Confirm");
    Run(0.5);
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Run(0.5);
    ASSERT_EQ(Network->Sent.size(), 1u);
    EXPECT_NE(dynamic_cast<QuorlinLogic::SoulOfTheGodResetRequest*>(Network->Sent[0].get()), nullptr);
    Popup()._reset->ResetEnhance();
    Run(0.5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmPopup)) << "a reset under way asks nothing more";
    // The emptied user is put in before the answer, whose data is only "true". The level 0 checked
    // below must therefore be read from the user once the answer is in.
    LogIn({});
    Answer(*Network->Sent[0], R"({"status":200,"data":"true"})");
    Frames(1);
    EXPECT_FALSE(Popup()._reset->IsRequestSent());
    EXPECT_EQ(Popup()._reset->EnhanceLevel(), 0);
}

TEST_F(SoulScreensTest, TheStatisticsRowsAreSortedByCountThenIdAndExtraEntriesAreLeftOut)
{
    using Stat = SoulEnhanceStatisticTable::SortedEnhanceStat;
    // The higher count comes first, and between equal counts the higher id: 2 has two, 5 has one,
    // then 4, 3 and 1 follow with none.
    EXPECT_EQ(SoulEnhanceStatisticTable::Sort({2, 2, 5}, {1, 2, 3, 4, 5}),
        (std::vector<Stat>{{2, 2}, {5, 1}, {4, 0}, {3, 0}, {1, 0}}));
    EXPECT_EQ(SoulEnhanceStatisticTable::Sort({12}, {1}), (std::vector<Stat>{{12, 1}, {1, 0}}))
        << "an id the configuration lacks keeps its count";
    // The enhance screen's table has four rows for nine effects: the first four of the order.
    LogIn({2, 2, 5});
    Open();
    const std::string rows = std::string(WINDOW) + "Content/Stats/";
    EXPECT_EQ(Text("Content/Stats/Row[0]/Type"), "Big bang experience");
    EXPECT_EQ(Text("Content/Stats/Row[0]/Count"), "2");
    EXPECT_EQ(Text("Content/Stats/Row[1]/Type"), "Jules income");
    // Effect 9 is third with no count at all, because the highest id leads among the effects that
    // have none.
    EXPECT_EQ(Text("Content/Stats/Row[2]/Type"), "Extra-level boost");
    EXPECT_EQ(Text("Content/Stats/Row[3]/Count"), "0");
    EXPECT_EQ(Text("Content/Stats/Titles/Count"), "Level");
    // Another player's soul in the statistics popup.
    auto other = std::make_shared<QuorlinLogic::SafeUserModel>();
    other->UserId = "u2";
    other->Enhances = std::vector<int>{9};
    Popups().Show(
        PopAbleType::SoulOfTheGodStatistics, Harrowby::PopupParameter(std::make_shared<QuorlinLogic::SafeUser>(other)));
    Run(0.5);
    // The local player would give "Big bang experience" and level 3, so effect 9 and level 1 show
    // that the table and the plate both use the user passed to the popup.
    EXPECT_EQ(
        Driver->PlainText("Shell/Popups/SoulOfTheGodStatistics/Window/Content/Stats/Row[0]/Type"), "Extra-level boost");
    EXPECT_EQ(Driver->PlainText("Shell/Popups/SoulOfTheGodStatistics/Window/Content/Holder/Plate/Level"), "1");
}

// The views share one renderer, which counts its holders and draws as long as there is at least
// one. A view that counted twice, or did not give its count back, would keep it drawing for good.
TEST_F(SoulScreensTest, EachViewHoldsOneCountAndTheDrawingStopsWithTheLastView)
{
    SoulOfTheGodRendererBehaviour* renderer = SoulOfTheGodRendererBehaviour::Instance();
    ASSERT_NE(renderer, nullptr);
    EXPECT_FALSE(renderer->IsRendering());
    Open();
    EXPECT_EQ(renderer->Holders(), 1) << "set up twice (the popup and its holder), held once";
    Popup().Refresh();
    Popup().Refresh();
    EXPECT_EQ(renderer->Holders(), 1);
    // The statistics over it hide the enhance screen: its view gives its count back.
    Popups().Show(PopAbleType::SoulOfTheGodStatistics, SoulOfTheGodStatisticsExample());
    Run(0.5);
    // One count is given back and one is taken by the statistics' own view. Were the covered view
    // still holding, this would be 2.
    EXPECT_EQ(renderer->Holders(), 1);
    Popups().Hide();
    Run(1.0);
    EXPECT_EQ(renderer->Holders(), 1);
    Close();
    EXPECT_EQ(renderer->Holders(), 0);
    EXPECT_FALSE(renderer->IsRendering());
    // Two views at once: the drawing goes on until the second one goes.
    auto* first = MakeElement("First", Canvas, {0, 0, 100, 100})->AddComponent<SoulOfTheGodBehaviour>();
    auto* second = MakeElement("Second", Canvas, {0, 0, 100, 100})->AddComponent<SoulOfTheGodBehaviour>();
    first->Setup(nullptr);
    // Only the first view was set up, yet both count: a view holds from the moment it is active,
    // and Setup adds no second count.
    EXPECT_EQ(renderer->Holders(), 2);
    first->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(renderer->IsRendering());
    second->GetSceneObject()->SetActive(false);
    EXPECT_FALSE(renderer->IsRendering());
}

TEST_F(SoulScreensTest, TheStoneLooksByLevelAndRedrawsOnlyForTheLocalPlayersResult)
{
    SoulOfTheGodLocalConfig config;
    for (int level : {0, 5, 10}) {
        EnhanceStoneVisualSettings look;
        look.MinLevel = level;
        config._enhanceStoneStettings.push_back(look);
    }
    const struct {
        int Level;
        int Entry;
    } cases[] = {{4, 0}, {7, 1}, {10, 2}, {100, 2}, {-1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Level);
        // The entry with the highest MinLevel not above the level wins: 7 gets the one from 5, and
        // -1, below them all, gets the first. Addresses are compared, since the result points into
        // the config's own list and is valid only until that list changes.
        EXPECT_EQ(config.GetStoneVisualSetting(c.Level), &config._enhanceStoneStettings[c.Entry]);
    }
    config._enhanceStoneStettings.erase(config._enhanceStoneStettings.begin());
    config._enhanceStoneStettings[0].MinLevel = 1;
    EXPECT_EQ(config.GetStoneVisualSetting(0), &config._enhanceStoneStettings[0]) << "below all: the first";
    // With no looks configured the result is null, which a caller has to expect.
    EXPECT_EQ(SoulOfTheGodLocalConfig().GetStoneVisualSetting(3), nullptr);

    // The built-in looks: a level-0 stone has no glow, a level-2 one does.
    Open();
    Run(0.2);
    EXPECT_FALSE(Driver->IsActive(std::string(WINDOW) + "Content/Holder/Soul/Glow"));
    SoulStoneBehaviour* stone = SoulOfTheGodRendererBehaviour::Instance()->_soulStone.Get();
    const int version = stone->Version();
    QuorlinLogic::SoulOfTheGodEnhanceResultModel success;
    success.Result = 1;
    // The event below is given nothing but Result 1, so level 2 has to come from the user. That is
    // why the login must come before the event is raised.
    LogIn({2, 2});
    GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Invoke(&success);
    Frames(2);
    EXPECT_GT(stone->Version(), version) << "the player's own success redraws";
    EXPECT_EQ(stone->Look().Level, 2);
    EXPECT_TRUE(Driver->IsActive(std::string(WINDOW) + "Content/Holder/Soul/Glow"));
    // A stone that shows another player stays as it is.
    auto other = std::make_shared<QuorlinLogic::SafeUserModel>();
    other->UserId = "u2";
    stone->Setup(std::make_shared<QuorlinLogic::SafeUser>(other));
    // Read after Setup, so that a redraw made by Setup itself is not taken for one caused by the
    // event.
    const int shown = stone->Version();
    GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Invoke(&success);
    EXPECT_EQ(stone->Version(), shown);
}

} // namespace
} // namespace Velmora
