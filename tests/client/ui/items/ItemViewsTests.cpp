// Item icons and their labels, lists and rewards, dragging onto drop zones, the item popup with
// its buttons per kind, the item actions and their gates, and the two screen requests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/ItemPopups.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/shop/ShopScreenBehaviour.hpp"
#include "client/ui/social/UserListPopupBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::Item;
using QuorlinLogic::ItemModel;
using QuorlinLogic::ItemType;
using QuorlinLogic::TargetPlace;

constexpr int CHEST = 52; // a package
constexpr int MULTIPLIER = 80; // a Jules multiplier of 900 s
constexpr int POTION = 116; // a generic item without a target place

// An item of a template of its own, not in the catalogue.
std::shared_ptr<Item> MadeItem(ItemType type, double amount, double modifierSeconds = 0, double botSeconds = 0,
    TargetPlace target = TargetPlace::Unknown, int id = 9001)
{
    auto model = std::make_shared<ItemModel>();
    model->Id = id;
    model->Amount = amount;
    model->Type = type;
    model->Target = target;
    // Bots take their running time from here and multipliers from the modifier's D below, so a
    // case fills in one or the other. MadeItem(ItemType::Modyfier, 3, 600) is three multipliers of
    // ten minutes each.
    model->ValiditySeconds = botSeconds;
    // At zero the modifier stays null, so other kinds of items carry none at all and not one of
    // zero length.
    if (modifierSeconds > 0) {
        model->IncomeModyfier = std::make_shared<QuorlinLogic::IncomeModyfierModel>();
        model->IncomeModyfier->D = modifierSeconds;
    }
    return std::make_shared<Item>(model);
}

// Keeps the id of each dropped item in order, so a test can tell a missing drop from a double one.
// A null item is recorded as 0.
class DropZone : public ItemDropZoneBehaviour {
public:
    std::vector<int> Dropped;
    void OnGameItemDropped(const std::shared_ptr<Item>& item) override { Dropped.push_back(item ? item->Id() : 0); }
};

// Besides the built shell, the tests place bare lists, icons and drop zones on the canvas, so
// these can be checked without a panel around them. Alerts are recorded and compared by their
// keys.
class ItemViewsTest : public Testing::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        Shell = ShellScreen::Build();
        // The shell's toast would take the alerts: the test records them.
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }
    void TearDown() override
    {
        // The requested tab is static, so one left behind would decide which tab the next test's
        // shop opens on.
        ShopScreenBehaviour::TabToOpenOn.reset();
        QuorlinLogic::InputBlocker::Register(nullptr);
        ControlsTest::TearDown();
    }

    QuorlinLogic::Player& ThePlayer() { return *GameManager::Player(); }
    static QuorlinLogic::Items& Items() { return GameManager::Items(); }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }

    ItemListBehaviour* MakeList(const std::string& name)
    {
        Platform::SceneObject* parent = MakeElement(name, Canvas, {40, 1200, 1000, 240});
        auto* list = parent->AddComponent<ItemListBehaviour>();
        // The icons are created under the list's own rectangle. This has to be set before the
        // first SetItems, as the bare object has no other parent for them.
        list->_iconsParent = parent->GetComponent<Platform::RectTransform>();
        return list;
    }
    RewardBehaviour* MakeReward(const std::string& name)
    {
        Platform::SceneObject* parent = MakeElement(name, Canvas, {40, 900, 1000, 240});
        auto* list = parent->AddComponent<RewardBehaviour>();
        list->_iconsParent = parent->GetComponent<Platform::RectTransform>();
        return list;
    }
    // Counts the icons that are switched on, including those still fading in. IconCount would not
    // do, because the list keeps its surplus icons and only hides them.
    static int ActiveIcons(const ItemListBehaviour& list)
    {
        int active = 0;
        for (int i = 0; i < list.IconCount(); ++i)
            if (ItemIcon* icon = list.IconAt(i); icon && icon->GetSceneObject()->ActiveSelf())
                ++active;
        return active;
    }
    static std::string Extra(const ItemIcon& icon) { return icon._additionalTextLabel->GetText(); }
    // The fallback tells a missing label from an empty one, which is a valid text here.
    std::string Label(const std::string& path) const { return Driver->PlainText(path).value_or("<none>"); }

    Platform::SceneObject* Shell = nullptr;
};

TEST_F(ItemViewsTest, TheAmountAndDurationLabelsFollowTheKindAndTheExtraText)
{
    // The clock is part of the label's text, so it comes from the same getter and is not typed
    // into the cases.
    const std::string clock = IconStringGetter::GetIcon(QuorlinLogic::TextIcon::Clock);
    // A multiplier's time counts the whole stack: three of 600 s make 1800 s, shown as 30m. A bot
    // of 5400 s reads 1h without its half hour, while 3599 s still shows minutes and seconds. In
    // the last case a single space is enough as an extra text to hide the label, which is how a
    // reward hides its amounts.
    struct Case {
        const char* Name;
        std::shared_ptr<Item> Shown;
        std::string Extra;
        std::string Amount;
        std::string Duration;
    } cases[] = {
        {"one shows no amount", MadeItem(ItemType::Generic, 1), "", "", ""},
        {"two shows x2", MadeItem(ItemType::Generic, 2), "", "x2", ""},
        {"large amounts in the player's notation", MadeItem(ItemType::Generic, 12500), "", "x12.5k", ""},
        {"a multiplier shows its whole duration", MadeItem(ItemType::Modyfier, 3, 600), "", "", clock + "30m"},
        {"an hour of a bot", MadeItem(ItemType::AutoClickBot, 1, 0, 3600), "", "", clock + "1h"},
        {"an hour and a half", MadeItem(ItemType::AutoResearchBot, 1, 0, 5400), "", "", clock + "1h"},
        {"a second short of an hour", MadeItem(ItemType::AutoClickBot, 1, 0, 3599), "", "", clock + "59m 59s"},
        {"an extra text hides the amount", MadeItem(ItemType::Generic, 5), "3/5", "", ""},
        {"an extra text hides the duration", MadeItem(ItemType::Modyfier, 3, 600), " ", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(ItemIcon::AmountText(c.Shown.get(), true, c.Extra), c.Amount);
        EXPECT_EQ(ItemIcon::DurationText(c.Shown.get(), c.Extra), c.Duration);
    }
    EXPECT_EQ(ItemIcon::AmountText(MadeItem(ItemType::Generic, 5).get(), false, ""), "") << "amount flag off";

    // On a made icon the labels carry the same texts, and no item hides the whole icon.
    ItemIcon* icon = CreateItemIcon(*Canvas->GetComponent<Platform::RectTransform>(), false);
    ASSERT_NE(icon, nullptr);
    icon->SetItem(MadeItem(ItemType::Generic, 2));
    EXPECT_EQ(icon->_amount->GetText(), "x2");
    EXPECT_EQ(icon->_canvasGroup->Alpha(), 1.0f);
    // Without an item the icon is made transparent through its canvas group, so its object stays
    // in place for the next item.
    icon->SetItem(nullptr);
    EXPECT_EQ(icon->_canvasGroup->Alpha(), 0.0f);
}

TEST_F(ItemViewsTest, StaggeredIconsAppearOneAfterAnotherAndSurplusOnesStayHidden)
{
    ItemListBehaviour* list = MakeList("List");
    std::vector<std::shared_ptr<Item>> items;
    // The amounts run from 1 to 4, so none is at zero, which an instant refresh treats differently
    // further down.
    for (int i = 0; i < 4; ++i)
        items.push_back(MadeItem(ItemType::Generic, i + 1));
    list->SetItems(items);
    // Icon i shows 0.01 x (i+1)(i+2)/2 s after the start: 0.01, 0.03, 0.06, 0.10.
    const struct {
        // Each sample lies between two of those times, so a small timing error does not change the
        // count: 0.045 falls after 0.03 and before 0.06.
        double At;
        int Shown;
    } steps[] = {{0.005, 0}, {0.02, 1}, {0.045, 2}, {0.08, 3}, {0.12, 4}};
    double now = 0.0;
    for (const auto& step : steps) {
        // Turns the gap to the next sample into frames of 5 ms. From 0.005 to 0.02 this gives 3.
        // The added 0.5 rounds to the nearest count, as plain truncation could lose a frame to
        // floating-point error.
        RunFrames(static_cast<int>((step.At - now) / 0.005 + 0.5), 0.005);
        now = step.At;
        SCOPED_TRACE(step.At);
        EXPECT_EQ(ActiveIcons(*list), step.Shown);
    }
    // The fourth icon was due at 0.10 s, only 0.02 s ago, so its fade is still running.
    EXPECT_TRUE(list->IconAt(3)->IsFading()) << "each icon fades in";

    // An instant refresh hides an icon whose item is at 0; the staggered one shows such an item.
    items[1] = MadeItem(ItemType::Generic, 0);
    // The last argument makes the refresh instant, which is why the result is checked without
    // running a frame.
    list->SetItems(items, false, true);
    EXPECT_FALSE(list->IconAt(1)->GetSceneObject()->ActiveSelf());
    list->SetItems(items);
    // Longer than the 0.10 s that the stagger of four icons takes.
    Run(0.2);
    EXPECT_TRUE(list->IconAt(1)->GetSceneObject()->ActiveSelf());

    // Fewer items later: the surplus icons stay hidden, and destroying the list stops its set-up.
    list->SetItems({items[0], items[1]});
    Run(0.2);
    EXPECT_EQ(ActiveIcons(*list), 2);
    EXPECT_EQ(list->IconCount(), 4) << "icons are kept, never destroyed by the list";
    list->SetItems(items);
    Frames(2);
    // The list goes away soon after a set-up was started. A later step that still reached for it
    // would be logged as an exception, which the count below rules out.
    list->GetSceneObject()->Destroy();
    Run(0.2);
    EXPECT_EQ(Log.Count(Platform::LogLevel::Exception), 0);
}

TEST_F(ItemViewsTest, RequirementsReadOwnedOverNeededInGreenOrRed)
{
    RewardBehaviour* reward = MakeReward("Needs");
    auto needs = std::make_shared<QuorlinLogic::Reward>();
    // Five are needed, and the cases lie below, above and exactly on that. Owning just enough
    // counts as enough and reads green.
    needs->ItemIdsAmount[POTION] = 5;
    const struct {
        double Owned;
        std::string Text;
    } cases[] = {{3, "<color=red>3</color>/5"}, {7, "<color=green>7</color>/5"}, {5, "<color=green>5</color>/5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Owned);
        QuorlinLogic::Inventory& inventory = ThePlayer().GetInventory();
        // The stock is emptied first, so each case starts from its own amount and does not add to
        // the one before.
        inventory.Spend(POTION, inventory.GetAmount(POTION));
        inventory.AddItem(POTION, c.Owned);
        reward->SetupReward(needs, true);
        EXPECT_TRUE(reward->IsSettingUp());
        // Called in the middle of the set-up, when the icon is not up yet. The set-up fills in the
        // text itself, so the refresh has to leave it alone.
        reward->RefreshAmounts();
        EXPECT_EQ(ActiveIcons(*reward), 0) << "a refresh during the set-up does nothing";
        Run(0.1);
        ASSERT_NE(reward->IconAt(0), nullptr);
        EXPECT_EQ(Extra(*reward->IconAt(0)), c.Text);
    }
    // After the set-up a refresh re-colours at once.
    ThePlayer().GetInventory().Spend(POTION, 4);
    // The last case left five potions, so spending four leaves one. The text changes without a
    // frame being run.
    reward->RefreshAmounts();
    EXPECT_EQ(Extra(*reward->IconAt(0)), "<color=red>1</color>/5");

    // A three-item reward after a five-item one leaves the fourth and fifth hidden; a hidden amount
    // is a blank extra text.
    auto five = std::make_shared<QuorlinLogic::Reward>();
    // Each id is an entry of its own in the map, so five ids make five icons.
    for (int id : {CHEST, 53, MULTIPLIER, POTION, 88})
        five->ItemIdsAmount[id] = 2;
    reward->SetupReward(five);
    // By the stagger above, the fifth icon is due after 0.01 x 15 = 0.15 s, well within this run.
    Run(0.3);
    EXPECT_EQ(ActiveIcons(*reward), 5);
    auto three = std::make_shared<QuorlinLogic::Reward>();
    for (int id : {CHEST, 53, 88})
        three->ItemIdsAmount[id] = 2;
    // The last argument hides the amounts. Two of each would otherwise read x2, but the blank
    // extra text set on the icons suppresses that label.
    reward->SetupReward(three, false, true);
    Run(0.3);
    EXPECT_EQ(ActiveIcons(*reward), 3);
    EXPECT_EQ(Extra(*reward->IconAt(0)), " ");
    EXPECT_EQ(reward->IconAt(0)->_amount->GetText(), "");
}

TEST_F(ItemViewsTest, ADraggedIconGrowsOverAZoneAndDropsOnlyWhenReleasedInside)
{
    Platform::SceneObject* zoneObject = MakeElement("Zone", Canvas, {600, 600, 300, 300});
    Kit::Fill(*zoneObject, Theme::PanelRaised, true);
    auto* zone = zoneObject->AddComponent<DropZone>();
    Platform::SceneObject* home = MakeElement("Home", Canvas, {100, 600, 200, 200});
    ItemIcon* icon = CreateItemIcon(*home->GetComponent<Platform::RectTransform>(), false);
    ASSERT_NE(icon, nullptr);
    icon->SetItem(Items().GetItem(CHEST), {}, true);
    // The same set-up once more, to see whether it attaches a second DraggableItem. The loop below
    // counts them by type.
    icon->SetItem(Items().GetItem(CHEST), {}, true);
    int handles = 0;
    for (const auto& component : icon->GetSceneObject()->Components())
        handles += dynamic_cast<DraggableItem*>(component.get()) ? 1 : 0;
    EXPECT_EQ(handles, 1) << "a second draggable set-up keeps one handle";
    Frames(2);
    // The transform is held by reference and gives the current position at each read, while
    // `start` is a copy from before the first drag.
    Platform::Transform& transform = icon->GetSceneObject()->GetTransform();
    const Platform::Vector3 start = transform.LocalPosition();
    // The press lands in the middle of Home and `inZone` is the middle of the zone, which spans
    // 600 to 900 both ways. `outside` lies in neither.
    const Platform::Vector2 from{200, 700};
    const Platform::Vector2 inZone{750, 750};
    const Platform::Vector2 outside{400, 300};

    struct Case {
        const char* Name;
        std::vector<Platform::Vector2> Path; // after the press at `from`
        std::vector<int> Dropped;
    } cases[] = {
        {"into the zone and out again", {inZone, outside}, {}},
        {"released inside", {inZone}, {CHEST}},
        {"released outside every zone", {outside}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        zone->Dropped.clear();
        Driver->PointerDown(from);
        Frames(1);
        Platform::Vector2 at = from;
        for (const Platform::Vector2& point : c.Path) {
            // Each leg is split into four moves with a frame after each, so the drag passes along
            // the way and does not jump to its end. From 200, 700 towards 750, 750 the first stop
            // is 337.5, 712.5.
            for (int step = 1; step <= 4; ++step) {
                Driver->PointerMove({at.X + (point.X - at.X) * step / 4.0f, at.Y + (point.Y - at.Y) * step / 4.0f});
                Frames(1);
            }
            at = point;
            // The two targets differ in X, 750 against 400, so X alone tells whether the pointer
            // is over the zone. The icon has to shrink back when it leaves, not only when it is
            // released.
            const bool over = point.X == inZone.X;
            EXPECT_FLOAT_EQ(transform.LocalScale().X, over ? 1.25f : 1.0f);
            EXPECT_EQ(icon->_amount->GetSceneObject()->ActiveSelf(), false) << "labels hide while dragged";
        }
        EXPECT_NE(transform.LocalPosition().X, start.X) << "the icon follows the pointer";
        Driver->PointerUp(at);
        Frames(2);
        EXPECT_EQ(zone->Dropped, c.Dropped);
        // From here on the checks are the same for each case: dropped or not, the icon returns to
        // its place and size.
        EXPECT_FLOAT_EQ(transform.LocalScale().X, 1.0f);
        EXPECT_EQ(transform.LocalPosition().X, start.X);
        EXPECT_EQ(transform.LocalPosition().Y, start.Y);
        EXPECT_TRUE(icon->_amount->GetSceneObject()->ActiveSelf());
        // Raycasts have to be back on, or the next case could not press this same icon.
        EXPECT_TRUE(icon->_canvasGroup->BlocksRaycasts());
    }

    // An icon without an item neither moves nor hides its labels; a plain set-up drops the handle.
    icon->SetItem(nullptr, {}, true);
    // A null item makes the icon invisible, so it is made visible and touchable by hand. Otherwise
    // the pointer could miss it and the drag would prove nothing about an icon without an item.
    icon->_canvasGroup->SetAlpha(1.0f);
    icon->_canvasGroup->SetBlocksRaycasts(true);
    Driver->Drag(from, inZone, 6);
    Frames(8);
    EXPECT_EQ(transform.LocalPosition().X, start.X);
    // The last case was released outside and left this list empty, so an entry here could only
    // come from this drag.
    EXPECT_TRUE(zone->Dropped.empty());
    icon->SetItem(Items().GetItem(CHEST), {}, false);
    Frames(1);
    EXPECT_EQ(icon->Dragable(), nullptr);
}

TEST_F(ItemViewsTest, OwnedAndEnoughReadTheRightStore)
{
    // The two currencies get different balances, so reading the wrong one would give 0 and not
    // 150.
    GameManager::Pocket().Jules().Initialize(150);
    GameManager::Pocket().Watts().Initialize(0);
    // The item stands for a currency, so the owned amount comes from the pocket and follows the
    // balance set there.
    auto jules = Items().GetItem(Items().GetCurrencyTemplateId(QuorlinLogic::CurrencyType::Basic));
    EXPECT_TRUE(ItemExtensions::IsEnough(jules, 100, true));
    EXPECT_DOUBLE_EQ(ItemExtensions::OwnedAmount(jules), 150);
    GameManager::Pocket().Jules().Initialize(50);
    // The last argument decides whether a shortage alerts. The answer is the same either way.
    EXPECT_FALSE(ItemExtensions::IsEnough(jules, 100, false));
    EXPECT_TRUE(Alerts->Shown.empty()) << "no alert unless asked";
    EXPECT_FALSE(ItemExtensions::IsEnough(jules, 100, true));
    // The number is the amount asked for, not the 50 that are missing.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"NOT_ENOUGH_ENERGY_ALERT:100"});

    auto avatar = Items().GetItem(37);
    // Avatars are kept in a store of their own, so one is added there and not to the inventory.
    ThePlayer().GetAvatars().AddItem(37, 1);
    EXPECT_TRUE(ItemExtensions::IsEnough(avatar, 20, true)) << "one avatar is enough whatever is asked";

    auto server = Items().GetItem(202);
    // Stops the test if this id is no server item, because the checks below would then say nothing
    // about server items.
    ASSERT_TRUE(server && server->IsServerItem());
    Alerts->Shown.clear();
    EXPECT_DOUBLE_EQ(ItemExtensions::OwnedAmount(server), 0);
    EXPECT_FALSE(ItemExtensions::IsEnough(server, 1, true));
    EXPECT_TRUE(Alerts->Shown.empty()) << "server items never alert";
    // A null item is answered with false even when an alert is asked for.
    EXPECT_FALSE(ItemExtensions::IsEnough(nullptr, 1, true));
}

TEST_F(ItemViewsTest, TheItemPopupShowsTheButtonsOfTheItemKind)
{
    // A null action means that the button has to be hidden. The multiplier stack offers 00:15:00,
    // one piece of 900 s, because the slider starts at one. The item leading to the crafts is made
    // by hand, as POTION's own template has no target, but it uses POTION's id, which the
    // catalogue knows.
    struct Case {
        const char* Name;
        std::shared_ptr<Item> Shown;
        const char* Action; // none: hidden
        const char* Action2;
        bool Slider;
    } cases[] = {
        {"a package of one", Item::Create(1, CHEST), "Open", nullptr, false},
        {"a package of three", Item::Create(3, CHEST), "Open", "Open x3", false},
        {"a multiplier stack", Item::Create(10, MULTIPLIER), "Use", "Use 00:15:00", true},
        {"a multiplier alone", Item::Create(1, MULTIPLIER), "Use", nullptr, false},
        {"a generic item without a place", Item::Create(1, POTION), nullptr, nullptr, false},
        {"a generic item leading to the crafts", MadeItem(ItemType::Generic, 1, 0, 0, TargetPlace::Craft, POTION),
            "Go to Crafts", nullptr, false},
        {"a bot", Item::Create(1, 50), nullptr, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The stock piles up over the cases: by the second one at least four chests are owned, yet
        // the button reads "Open x3". The label follows the item shown and not the inventory.
        ThePlayer().GetInventory().AddItem(c.Shown->Id(), c.Shown->Amount());
        ItemExtensions::ShowPopup(c.Shown, true);
        Run(0.3);
        ASSERT_TRUE(Popups().IsOpened(PopAbleType::ItemPopup));
        const std::string window = "Shell/Popups/ItemPopup/Window/";
        EXPECT_EQ(Label(window + "Name"), c.Shown->GetName());
        EXPECT_EQ(Driver->IsActive(window + "Buttons/Action"), c.Action != nullptr);
        if (c.Action) {
            EXPECT_EQ(Label(window + "Buttons/Action/Label"), c.Action);
        }
        EXPECT_EQ(Driver->IsActive(window + "Buttons/Action2"), c.Action2 != nullptr);
        if (c.Action2) {
            EXPECT_EQ(Label(window + "Buttons/Action2/Label"), c.Action2);
        }
        EXPECT_EQ(Driver->IsActive(window + "Slider"), c.Slider);
        // The popup has to be closed before the next case, since an open one ignores a further
        // ShowPopup, as the end of this test shows.
        Popups().Hide();
        Run(0.3);
    }

    // Not the player's item (not from the inventory): no buttons at all; a second open is ignored.
    ItemExtensions::ShowPopup(Item::Create(1, CHEST));
    Run(0.3);
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/ItemPopup/Window/Buttons"));
    auto* popup = Driver->Find("Shell/Popups/ItemPopup")->GetComponent<ItemPopupBehaviour>();
    // Asks for a stack of three while the popup for a single chest is open, so the amount tells
    // which of the two it holds.
    ItemExtensions::ShowPopup(Item::Create(3, CHEST), true);
    EXPECT_EQ(popup->Config().Item->Amount(), 1) << "the open popup keeps its item";
}

TEST_F(ItemViewsTest, TheSliderChoosesHowManyMultipliersToUse)
{
    ThePlayer().GetInventory().AddItem(MULTIPLIER, 10);
    ItemExtensions::ShowPopup(Item::Create(10, MULTIPLIER), true);
    Run(0.3);
    auto* popup = Driver->Find("Shell/Popups/ItemPopup")->GetComponent<ItemPopupBehaviour>();
    // The slider yields whole pieces and at least one, so 0.04 still gives 1, and 0.55 of ten
    // gives 5 and not 6. Each piece lasts 900 s: five read 01:15:00 and ten 02:30:00.
    const struct {
        float Share;
        long long Amount;
        const char* Label;
    } cases[] = {
        {0.0f, 1, "Use 00:15:00"}, {0.04f, 1, "Use 00:15:00"}, {0.55f, 5, "Use 01:15:00"}, {1.0f, 10, "Use 02:30:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Share);
        popup->_slider->SetNormalizedValue(c.Share);
        // No frame runs after the slider moves, so the amount and the label have to follow at
        // once.
        EXPECT_EQ(popup->GetAmountAdjustedBySlider(), c.Amount);
        EXPECT_EQ(Label("Shell/Popups/ItemPopup/Window/Buttons/Action2/Label"), c.Label);
    }
    // The loop ended at the full ten, so the slider is moved back first. The click then uses five
    // and leaves five of ten.
    popup->_slider->SetNormalizedValue(0.55f);
    ASSERT_TRUE(Driver->Click("Shell/Popups/ItemPopup/Window/Buttons/Action2"));
    Run(0.3);
    EXPECT_DOUBLE_EQ(ThePlayer().GetInventory().GetAmount(MULTIPLIER), 5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ItemPopup));
}

TEST_F(ItemViewsTest, ItemActionsRouteByKindAndTargetWithTheirGates)
{
    // The player's level stays below the crafts' unlock level of the built-in network settings.
    const int unlock = GameManager::Backend().NetworkConfiguration()->CraftsUnlockLevel;
    // The crafts case depends on this: a player at the unlock level or above would pass the gate
    // and get no such alert.
    ASSERT_LT(ThePlayer().GetCurrentLevel(), unlock);
    // Alerts holds the exact alerts expected, and an empty Tab means that the shop has to stay
    // closed. The test never logs in, so the targets that need an account end in their alert.
    struct Case {
        const char* Name;
        TargetPlace Place;
        std::vector<std::string> Alerts;
        std::optional<ShopScreenBehaviour::Tab> Tab;
    } cases[] = {
        {"nowhere", TargetPlace::Unknown, {}, std::nullopt},
        {"the crafts below their level", TargetPlace::Craft, {"REQUAIRED_LEVEL:" + std::to_string(unlock)},
            std::nullopt},
        {"the store products", TargetPlace::GameShop, {}, ShopScreenBehaviour::Tab::InAppPayments},
        {"the basic shop", TargetPlace::GameShopBasic, {}, ShopScreenBehaviour::Tab::Basic},
        {"the avatar shop", TargetPlace::GameShopAvatars, {}, ShopScreenBehaviour::Tab::Avatars},
        {"the soul enhancement, offline", TargetPlace::EnhancePanel, {"YOU_HAVE_TO_BE_LOGGED_IN"}, std::nullopt},
        {"the mine crafts, offline", TargetPlace::MineCrafts, {"YOU_HAVE_TO_BE_LOGGED_IN"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both are cleared so that a case cannot pass on what the one before it left behind.
        Alerts->Shown.clear();
        ShopScreenBehaviour::TabToOpenOn.reset();
        ItemExtensions::ShowPopup(MadeItem(ItemType::Generic, 1, 0, 0, c.Place), true);
        Run(0.3);
        ItemExtensions::ItemAction(MadeItem(ItemType::Generic, 1, 0, 0, c.Place));
        // Time for the item popup to close and for the shop, where one is expected, to open.
        Run(0.5);
        EXPECT_FALSE(Popups().IsOpened(PopAbleType::ItemPopup)) << "the popup on top closes first";
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        // A shop target opens the shop, whose set-up takes the requested tab (and forgets it).
        EXPECT_EQ(Popups().IsOpened(PopAbleType::Shop), c.Tab.has_value());
        if (c.Tab) {
            auto* shop = Driver->Find("Shell/Popups/Shop")->GetComponent<ShopScreenBehaviour>();
            EXPECT_EQ(shop->CurrentTab(), *c.Tab);
            // The shop is closed before the next case, which would otherwise find it open and take
            // it for its own result.
            Popups().Hide(PopAbleType::Shop, nullptr);
            Run(0.5);
        }
        // Checked for each case: a target that opens no shop has to leave no request behind
        // either.
        EXPECT_FALSE(ShopScreenBehaviour::TabToOpenOn.has_value());
    }

    // A multiplier is used: activated and spent.
    ThePlayer().GetInventory().AddItem(MULTIPLIER, 2);
    // The amount used is that of the item passed in, so one of the two owned is spent.
    ItemExtensions::ItemAction(Item::Create(1, MULTIPLIER));
    EXPECT_DOUBLE_EQ(ThePlayer().GetInventory().GetAmount(MULTIPLIER), 1);
    // Without one owned nothing is used, and the shortage alerts.
    Alerts->Shown.clear();
    // Spends the last multiplier, so that the call below meets an empty stock.
    ThePlayer().GetInventory().Spend(MULTIPLIER, 1);
    ItemExtensions::UseModifier(Item::Create(1, MULTIPLIER), 1);
    ASSERT_EQ(Alerts->Shown.size(), 1u);
    // rfind starting at 0 tests for a prefix. What follows the key is left out of the comparison.
    EXPECT_EQ(Alerts->Shown[0].rfind("NOT_ENOUGH_ITEM_ALERT", 0), 0u);

    // A party booster while the party needs a refresh: nothing beyond closing the popup.
    ItemExtensions::ItemAction(MadeItem(ItemType::GuildPartyBooster, 1));
    Run(0.3);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmPopup));
}

TEST_F(ItemViewsTest, ScreenRequestsActOnceAndThePickerOpensOnlyAfterALogIn)
{
    // The argument is the tab to stay on, and it comes back unchanged when no request is stored.
    EXPECT_EQ(
        ShopScreenBehaviour::TakeTabToOpenOn(ShopScreenBehaviour::Tab::Avatars), ShopScreenBehaviour::Tab::Avatars)
        << "nothing asked: the current tab";
    ShopScreenBehaviour::TabToOpenOn = ShopScreenBehaviour::Tab::Basic;
    // A second passes to show that the request does not lapse with time.
    Run(1.0);
    EXPECT_EQ(
        ShopScreenBehaviour::TakeTabToOpenOn(ShopScreenBehaviour::Tab::InAppPayments), ShopScreenBehaviour::Tab::Basic)
        << "a request waits for the next opening";
    // The call before this one emptied the request, so the argument decides again.
    EXPECT_EQ(ShopScreenBehaviour::TakeTabToOpenOn(ShopScreenBehaviour::Tab::InAppPayments),
        ShopScreenBehaviour::Tab::InAppPayments)
        << "and acts once";

    // Offline the log-in fails: nothing opens and the request shows no alert of its own.
    int chosen = 0;
    // The picker asks for a log-in before it opens. Only the first callback is given here, and it
    // counts the users chosen.
    UserListPopupBehaviour::Show({[&](const auto&) { ++chosen; }, nullptr, nullptr});
    Run(0.5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::UserListPopup));
    EXPECT_TRUE(Alerts->Shown.empty());
}

} // namespace
} // namespace Velmora
