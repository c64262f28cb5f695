/*
 * Checks that Heaven's buttons stand on the screen where its figures are seen and disappear when
 * Heaven is destroyed. The fixture supplies only the shell. The test builds Heaven itself,
 * projects each figure through the main camera and compares the point with the centre of the
 * button's screen rectangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ConsoleAlerts.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/main/WorldView.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

constexpr double FRAME = 1.0 / 60.0;

// Heaven built on the loaded game's shell, offline, on a 1080 by 1920 screen.
class WorldButtonsTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        QuorlinLogic::GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        ShellScreen::Build(std::make_shared<ConsoleAlerts>(Alerts));
        RunFrames(2, FRAME);
    }
    void TearDown() override
    {
        // The driver refers to the UI system, so it is released first.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }

    // Declared before Ui and Driver, so it is destroyed after them. A string stream can't be
    // copied, so ConsoleAlerts writes into this one.
    std::ostringstream Alerts;
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
};

TEST_F(WorldButtonsTest, HeavensButtonsStandAtTheirFiguresAndGoWithHeaven)
{
    Platform::SceneObject* heaven = WorldView::Build(*Host, "Heaven", QuorlinLogic::AgeType::Unknown, true);
    ASSERT_NE(heaven, nullptr);
    // The buttons are laid out while frames run, so their rectangles are read only after a few.
    RunFrames(3, FRAME);
    Platform::Camera* camera = WorldView::MainCamera();
    ASSERT_NE(camera, nullptr);
    Platform::Transform* figures = heaven->GetTransform().Find("Figures");
    ASSERT_NE(figures, nullptr);

    // Where each object stands: its figure's projected point, moved down by its offset (the party's
    // place is kept on the figure and its button 300 px below it).
    struct Case {
        const char* Path;
        const char* Figure;
        float Drop;
    };
    // Three buttons share figure "2" and are told apart by their drop alone: 0, 300 and 560
    // pixels.
    const Case cases[] = {
        {"HeavenButtons/Crafts", "0", 0.0f},
        {"HeavenButtons/SoulOfTheGod", "1", 0.0f},
        {"HeavenButtons/HellMine", "2", 0.0f},
        {"GuildPartyButtons/GuildPartyPlace/GuildParty", "2", 300.0f},
        {"GuildHouseButton/Guilds", "2", 560.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const Platform::Vector3 screen = camera->WorldToScreenPoint(figures->Find(c.Figure)->Position());
        const std::optional<Platform::Rect> rect = Driver->ScreenRect(c.Path);
        // Stops the test here if the path gives no rectangle, because the next lines dereference
        // it.
        ASSERT_TRUE(rect.has_value());
        EXPECT_NEAR(rect->Center().X, screen.X, 1.0f);
        // Screen Y grows upwards, so moving down is a subtraction: a figure seen at Y 1000 has its
        // Guilds button at 440.
        EXPECT_NEAR(rect->Center().Y, screen.Y - c.Drop, 1.0f);
    }

    heaven->Destroy();
    RunFrames(2, FRAME);
    // These layers are looked up through the driver and not under Heaven's own transform, which no
    // longer exists at this point.
    for (const char* layer : {"HeavenButtons", "GuildPartyButtons", "GuildHouseButton"})
        EXPECT_EQ(Driver->Find(layer), nullptr) << layer << " goes with Heaven";
}

} // namespace
} // namespace Velmora
