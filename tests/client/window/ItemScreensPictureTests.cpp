// The item screens with the real fonts and drawings in an offscreen window: nothing cut, no raw
// key, nothing pressable out of reach, in the states a player meets; and a picture of an icon
// dragged over a drop zone (kept as an artifact to look at).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/items/Inventory.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemPopups.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/LayoutCheck.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/window/PictureSupport.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// A drop target that does nothing but count, so the drag test can tell a single drop from a missed
// or a repeated one.
class Zone : public ItemDropZoneBehaviour {
public:
    int Drops = 0;
    void OnGameItemDropped(const std::shared_ptr<QuorlinLogic::Item>&) override { ++Drops; }
};

// Window and Driver are both built on *Ui, so Ui is made first and goes last. The shell's popups
// and the main screen are built once per test, on the loaded save.
class ItemScreensPictureTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        // A fatal failure here skips the test body but not TearDown, which then resets pointers
        // that are still null; that is harmless for a unique_ptr.
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Window = Platform::SdlWindow::Open({true, 1440, 2560, "test"}, *Ui);
        ASSERT_TRUE(Window);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        MainScreen::RegisterSprites();
        Resources::RegisterTemplates();
        MainScreen::Build();
        ShellScreen::Build();
        // Pairs of id and amount. Item::Create takes them the other way round: the pair {52, 12}
        // here is Create(12, 52) in the tests below, and the stacks shown in the item popups
        // repeat the amounts given here.
        for (const auto& [id, amount] : std::vector<std::pair<int, double>>{
                 {7, 780}, {50, 6}, {52, 12}, {53, 3}, {60, 4}, {80, 166}, {88, 25}, {116, 2}, {124, 2}})
            GameManager::Player()->GetInventory().AddItem(id, amount);
        Frames(3);
    }
    void TearDown() override
    {
        // These registrations are made through static calls, not held by the fixture, so they are
        // cleared by hand while Ui still exists.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        // The reverse of the order in SetUp: Driver and Window hold on to *Ui and must go before
        // it.
        Driver.reset();
        Window.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    // Steps of a sixtieth of a second: 15 frames pass 0.25 s of game time, 40 frames about 0.67 s.
    void Frames(int count) { RunFrames(count, 1.0 / 60.0); }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::SdlWindow> Window;
    std::unique_ptr<Platform::UiDriver> Driver;
};

TEST_F(ItemScreensPictureTest, EveryItemScreenFitsItsTextsAndReachesItsButtons)
{
    auto items = [](std::initializer_list<int> ids) {
        std::vector<std::shared_ptr<QuorlinLogic::Item>> list;
        for (int id : ids)
            list.push_back(GameManager::Items().GetItem(id));
        return list;
    };
    ItemsListPopupBehaviour::SetupConfig gifts;
    gifts.HeaderTag = "SELECT_GIFT";
    gifts.ListOfItems = items({52, 53, 116});
    // Kind and Parameter must match: the gift choice takes a config with its header and list, the
    // grid takes the bare list, and the inventory and trophies open without a parameter.
    const struct {
        const char* Name;
        PopAbleType Kind;
        Harrowby::PopupParameter Parameter;
    } screens[] = {
        {"the inventory", PopAbleType::Inventory, {}},
        {"the trophies", PopAbleType::Trophies, {}},
        {"a stack of chests", PopAbleType::ItemPopup,
            ItemPopupBehaviour::SetupConfig{QuorlinLogic::Item::Create(12, 52), true}},
        {"a stack of multipliers", PopAbleType::ItemPopup,
            ItemPopupBehaviour::SetupConfig{QuorlinLogic::Item::Create(166, 80), true}},
        {"the auto-clicker", PopAbleType::ItemPopup,
            ItemPopupBehaviour::SetupConfig{QuorlinLogic::Item::Create(6, 50), true}},
        {"the gift choice", PopAbleType::ItemListPopup, gifts},
        {"the grid of items", PopAbleType::ItemsGridPopup, items({7, 50, 52, 53, 60, 80, 88, 116, 124})},
    };
    // Each screen is checked alone: the last one is hidden and given 15 frames to go, so its
    // faults are not counted against the next. The trace names the row that failed.
    for (const auto& screen : screens) {
        SCOPED_TRACE(screen.Name);
        Popups().Show(screen.Kind, screen.Parameter, 0);
        Frames(15);
        // A popup that never opened would have no layout of its own to fault, and its row would
        // pass for nothing.
        ASSERT_TRUE(Popups().IsOpened(screen.Kind));
        const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
        Popups().HideAll(nullptr);
        Frames(15);
    }

    // The reward presentation over everything, with more waiting.
    QuorlinLogic::Reward::ClaimItem(QuorlinLogic::Item::Create(25, 53));
    // Claimed while the first reward has not been presented yet, so one is on show and the other
    // waits behind it.
    QuorlinLogic::Reward::ClaimItem(QuorlinLogic::Item::Create(3, 7));
    Frames(40);
    const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
    EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
    // The count is of rewards waiting, not of item amounts: two claims less the one on show leaves
    // 1, whatever the 25 and 3 are.
    EXPECT_EQ(Driver->PlainText("Shell/Reward/More"), "1 more to see");
}

TEST_F(ItemScreensPictureTest, AnIconDraggedOverADropZoneGrowsAndIsPictured)
{
    Platform::SceneObject* canvas = Kit::RootCanvas("Bench", 50);
    Kit::Fill(*Kit::Stretched("Back", *canvas), Theme::Background, false);
    // The centres lie 700 apart, at 300 and -400. Less the half heights, 180 and 120, that leaves
    // a gap of 400, so the icon starts well clear of the zone.
    Platform::SceneObject* zoneObject = Kit::Centred("Zone", *canvas, {0.0f, 300.0f}, {360.0f, 360.0f});
    Kit::Panel(*zoneObject, Theme::PanelRaised, true);
    auto* zone = zoneObject->AddComponent<Zone>();
    Platform::SceneObject* home = Kit::Centred("Home", *canvas, {0.0f, -400.0f}, {240.0f, 240.0f});
    ItemIcon* icon = CreateItemIcon(*home->GetComponent<Platform::RectTransform>(), false);
    ASSERT_NE(icon, nullptr);
    icon->SetItem(GameManager::Items().GetItem(52), {}, true);
    icon->SetItem(QuorlinLogic::Item::Create(12, 52), {}, true);
    Frames(3);
    // Read after the frames above, so the layout has settled, and before the press, so the drag's
    // path is fixed while the icon itself moves.
    const Platform::Rect iconBox = icon->IconRect->ScreenBounds();
    const Platform::Rect zoneBox = zoneObject->GetComponent<Platform::RectTransform>()->ScreenBounds();
    const std::optional<Platform::Vector2> from
        = Platform::Vector2{iconBox.X + iconBox.Width / 2, iconBox.Y + iconBox.Height / 2};
    const std::optional<Platform::Vector2> to
        = Platform::Vector2{zoneBox.X + zoneBox.Width / 2, zoneBox.Y + zoneBox.Height / 2};
    Driver->PointerDown(*from);
    Frames(1);
    // Each step covers an eighth of the way and gets its own frame: step 4 is halfway, step 8
    // lands on the zone's centre.
    for (int step = 1; step <= 8; ++step) {
        Driver->PointerMove({from->X + (to->X - from->X) * step / 8.0f, from->Y + (to->Y - from->Y) * step / 8.0f});
        Frames(1);
    }
    Frames(2);
    // Checked with the pointer still down; the larger scale lasts only while the icon hangs over
    // the zone.
    EXPECT_FLOAT_EQ(icon->GetSceneObject()->GetTransform().LocalScale().X, 1.25f);
    // Taken before the release, or the picture would show the icon back at rest.
    EXPECT_TRUE(Window->Renderer().Screenshot(Testing::ArtifactPath("item-drag-over-zone.png")));
    // Released where the last move ended, so the drop falls on the zone.
    Driver->PointerUp(*to);
    Frames(2);
    EXPECT_EQ(zone->Drops, 1);
    EXPECT_FLOAT_EQ(icon->GetSceneObject()->GetTransform().LocalScale().X, 1.0f);
}

} // namespace
} // namespace Velmora
