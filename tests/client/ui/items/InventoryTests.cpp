// The inventory panel (grid, lists, seen items and the badge), the trophies panel and the reward
// presentation's queue, tap gate and rays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/ui/items/Inventory.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::Item;
using QuorlinLogic::ItemModel;
using QuorlinLogic::ItemType;

constexpr int CHEST = 52;
constexpr int POTION = 116;
constexpr int TICKET = 88;
constexpr int TROPHY = 9100; // added by the test
constexpr int SLOW = 9101; // a generic item with a 0.3 s pause on the reward overlay
constexpr int QUICK = 9102; // the same with 0.25 s

// A popup of any kind that shows nothing (the offline-income popup has no screen yet).
class BlockingPopup : public PopableObject {
public:
    // There is nothing to fill in, as only the popup type given to this object matters to the
    // test.
    void Setup(const Harrowby::PopupParameter&) override { }
};

// Items enter through the game logic, by AddItem or by a claim, and the results are read from the
// panels, the badge count or the reward overlay. The catalogue holds three extra templates, so
// trophies and pauses do not depend on the packaged data.
class InventoryTest : public Testing::ControlsTest {
protected:
    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        // Done before the build, so that a panel reading the catalogue while it is made finds the
        // added templates too.
        AddTemplates();
        ShellScreen::Build();
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }
    // The blocker's registration and the audio flag are static and outlive the shell, so they are
    // reset by hand or the next test would inherit them.
    void TearDown() override
    {
        QuorlinLogic::InputBlocker::Register(nullptr);
        RewardPopupBehaviour::DontPlayAudioHack = false;
        ControlsTest::TearDown();
    }

    static void AddTemplates()
    {
        QuorlinLogic::Items& items = GameManager::Items();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>(*items.Data());
        // SLOW and QUICK differ only in their pause, which puts them on the two sides of the rays'
        // limit: 0.3 s is above 0.25 s, while exactly 0.25 s does not count as above.
        const struct {
            int Id;
            ItemType Type;
            double Pause;
        } added[] = {{TROPHY, ItemType::Trophy, 0}, {SLOW, ItemType::Generic, 0.3}, {QUICK, ItemType::Generic, 0.25}};
        for (const auto& a : added) {
            auto model = std::make_shared<ItemModel>();
            model->Id = a.Id;
            model->Amount = 1;
            model->Type = a.Type;
            // The reward overlay ignores taps until this many seconds have passed for the item
            // shown.
            model->RewardPopOffsetTime = a.Pause;
            templates->Items.push_back(model);
        }
        items.Refresh(templates);
    }

    QuorlinLogic::Inventory& Owned() { return GameManager::Player()->GetInventory(); }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    InventoryBehaviour& Panel() { return *Driver->Find("Shell/Popups/Inventory")->GetComponent<InventoryBehaviour>(); }
    RewardPopupBehaviour& Overlay() { return *RewardPopupBehaviour::Instance(); }
    // A claim only hands the item to the overlay's queue, so the tests run a frame before they
    // look at what is presented.
    static void Claim(int id, double amount) { QuorlinLogic::Reward::ClaimItem(Item::Create(amount, id)); }
    std::string Shown() const { return Driver->PlainText("Shell/Reward/Name").value_or(""); }
};

TEST_F(InventoryTest, OpeningMarksEveryItemSeenAndTheBadgeFollowsNewItems)
{
    Owned().AddItem(CHEST, 3);
    Owned().AddItem(POTION, 1);
    // The badge counts kinds of items and not pieces: three chests and one potion make 2.
    EXPECT_EQ(BadgeActions::NotSeenItems(), 2);
    // The same call opens and closes the panel, so its effect depends on the state the test has
    // reached.
    InventoryBehaviour::ShowHideInventory();
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Inventory));
    EXPECT_EQ(Panel().ShownIcons(), 2);
    EXPECT_EQ(Panel().IconAt(0)->Item()->Id(), CHEST);
    EXPECT_EQ(Driver->PlainText("Shell/Popups/Inventory/Window/Panel/Body/Area/Grid/Content/Item[0]/Amount"), "x3");
    EXPECT_EQ(BadgeActions::NotSeenItems(), 0);
    // The text searched for is CHEST's id. The store is read while the panel is still open, so the
    // save cannot come from closing it.
    EXPECT_NE(Store->Get("inventory_seen_items").value_or("").find("52"), std::string::npos) << "saved at once";
    EXPECT_TRUE(Driver->IsActive("Shell/Popups/Inventory/Window/Panel/Body/Tabs/Items/Overlay"));
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/Inventory/Window/Panel/Body/Tabs/Server/Overlay"));

    // While open, a new item joins the grid and is seen at once.
    Owned().AddItem(TICKET, 2);
    Frames(2);
    EXPECT_EQ(Panel().ShownIcons(), 3);
    EXPECT_EQ(BadgeActions::NotSeenItems(), 0);

    // Closed, a new item raises the count to 1.
    InventoryBehaviour::ShowHideInventory();
    Run(0.5);
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::Inventory));
    EXPECT_EQ(Panel().ShownIcons(), 0) << "the grid empties once the panel slid out";
    // An id that was not owned before. Ten pieces of it still raise the badge by one.
    Owned().AddItem(7, 10);
    EXPECT_EQ(BadgeActions::NotSeenItems(), 1);

    // A tap on an icon opens its popup as from the inventory.
    InventoryBehaviour::ShowHideInventory();
    Run(0.5);
    ASSERT_TRUE(Driver->Click("Shell/Popups/Inventory/Window/Panel/Body/Area/Grid/Content/Item[0]"));
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::ItemPopup));
    EXPECT_TRUE(Driver->IsActive("Shell/Popups/ItemPopup/Window/Buttons")) << "the player's own item";
}

TEST_F(InventoryTest, ServerItemsNeedALogInAndAFailedOneKeepsTheLocalList)
{
    Owned().AddItem(CHEST, 1);
    InventoryBehaviour::ShowHideInventory();
    Run(0.5);
    ASSERT_TRUE(Driver->Click("Shell/Popups/Inventory/Window/Panel/Body/Tabs/Server"));
    Run(1.0);
    EXPECT_FALSE(Panel().IsShowingServerItems());
    // The failed request leaves the panel on the player's own items, here the single chest.
    EXPECT_EQ(Panel().ShownIcons(), 1);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"});
    // The blocker stays registered for later requests; only its cover has to leave the screen.
    EXPECT_EQ(QuorlinLogic::InputBlocker::Registered() != nullptr, true);
    EXPECT_FALSE(Driver->IsActive("Shell/Blocker/Plain")) << "the blocker is gone with the answer";
}

TEST_F(InventoryTest, TrophiesAreTintedByTheirLockAndALockedOneAlerts)
{
    // The potion gives the badge something to clear. It is no trophy, so it does not add an icon
    // to the panel below.
    Owned().AddItem(POTION, 1);
    auto* trophies = Driver->Find("Shell/Popups/Trophies")->GetComponent<TrophiesPanelBehaviour>();
    Popups().Show(PopAbleType::Trophies, {}, 0);
    Run(0.5);
    EXPECT_EQ(BadgeActions::NotSeenItems(), 0) << "the trophies panel marks the inventory seen too";
    // The player owns no trophy yet, but one icon shows: the panel lists the trophy templates,
    // here the one from AddTemplates, and not only what is owned.
    ASSERT_EQ(trophies->ShownIcons(), 1);
    ItemIcon* icon = trophies->IconAt(0);
    EXPECT_EQ(icon->_icon->Color(), trophies->_lockedColor);
    ASSERT_TRUE(Driver->Click("Shell/Popups/Trophies/Window/Panel/Body/Area/Grid/Content/Item[0]"));
    Frames(2);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"TROPHY_NOT_UNLOCKED_ALERT"});
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ItemPopup));

    GameManager::Player()->GetTrophies().AddItem(TROPHY, 1);
    // The panel is already open, so its set-up is called by hand to read the new trophy. It reuses
    // its icons, which is why the pointer taken earlier shows the new colour.
    trophies->Setup({});
    EXPECT_EQ(icon->_icon->Color(), trophies->_unlockedColor);
    ASSERT_TRUE(Driver->Click("Shell/Popups/Trophies/Window/Panel/Body/Area/Grid/Content/Item[0]"));
    Run(0.5);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::ItemPopup));
}

TEST_F(InventoryTest, ClaimedItemsArePresentedInOrderAndEarlyTapsAreIgnored)
{
    Claim(SLOW, 1);
    Claim(CHEST, 25);
    Claim(QUICK, 1);
    Frames(1);
    EXPECT_EQ(Shown(), Item::Create(1, SLOW)->GetName());
    // The item on screen no longer counts as queued, so three claims leave two waiting.
    EXPECT_EQ(Overlay().Queued(), 2u);
    EXPECT_TRUE(Driver->IsActive("Shell/Reward/Sunrays")) << "a pause above 0.25 s shows the rays";
    EXPECT_EQ(Driver->PlainText("Shell/Reward/Amount"), "") << "one shows no amount";

    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    Frames(1);
    EXPECT_EQ(Shown(), Item::Create(1, SLOW)->GetName()) << "a tap within the item's pause is ignored";
    // Longer than SLOW's 0.3 s, so the next tap is accepted.
    Run(0.35);
    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    Frames(1);
    EXPECT_EQ(Shown(), Item::Create(1, CHEST)->GetName());
    EXPECT_EQ(Driver->PlainText("Shell/Reward/Amount"), "x25");
    // The pause belongs to the item and not to the overlay: the chest can be dismissed after one
    // frame, while QUICK below needs its 0.25 s.
    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    Frames(1);
    EXPECT_EQ(Shown(), Item::Create(1, QUICK)->GetName());
    EXPECT_FALSE(Driver->IsActive("Shell/Reward/Sunrays")) << "0.25 s is no more than the limit";
    Run(0.3);
    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    // One tap empties the queue, and the half second gives the overlay time to disappear.
    Run(0.5);
    EXPECT_EQ(Overlay().Current(), nullptr);
    EXPECT_FALSE(Overlay().IsVisible());
    EXPECT_FALSE(Overlay()._canvasGroup->BlocksRaycasts()) << "the hidden overlay lets touches through";
}

TEST_F(InventoryTest, AnItemClaimedBehindTheOfflineIncomePopupWaitsForTheNextClaim)
{
    // The popup is put together by hand, with its canvas group and type set before it is
    // registered, so that Show can open it by type like the shell's own popups.
    Platform::SceneObject* object = MakeElement("Offline", Canvas, {0, 0, 1080, 1920});
    object->SetActive(false);
    object->AddComponent<Platform::Canvas>()->SetOverrideSorting(true);
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    auto* popup = object->AddComponent<BlockingPopup>();
    popup->SetCanvasGroup(group);
    popup->SetPopupType(PopAbleType::PassiveIncomePopup);
    popup->OnSpawned();
    Popups().RegisterPopup(*popup, PopAbleType::PassiveIncomePopup);
    Popups().Show(PopAbleType::PassiveIncomePopup, {}, 0);
    Run(0.3);

    Claim(CHEST, 1);
    Frames(1);
    EXPECT_EQ(Overlay().Current(), nullptr);
    // The claim is held and not lost while a popup of this type is open.
    EXPECT_EQ(Overlay().Queued(), 1u);
    Popups().Hide();
    Run(0.3);
    EXPECT_EQ(Overlay().Current(), nullptr) << "closing the popup presents nothing by itself";
    // A new claim is what starts the presentation again. The queue keeps its order, so the chest
    // is shown and the potion waits behind it.
    Claim(POTION, 1);
    Frames(1);
    EXPECT_EQ(Shown(), Item::Create(1, CHEST)->GetName()) << "the waiting item comes first";

    // A silent presentation clears the flag for the next one.
    RewardPopupBehaviour::DontPlayAudioHack = true;
    // The flag was set after the chest had appeared. Once the chest's pause is over, the tap
    // brings up the potion, and that presentation uses up the flag.
    Run(0.1);
    ASSERT_TRUE(Driver->Click("Shell/Reward/Dim"));
    Frames(1);
    EXPECT_FALSE(RewardPopupBehaviour::DontPlayAudioHack);
}

} // namespace
} // namespace Velmora
