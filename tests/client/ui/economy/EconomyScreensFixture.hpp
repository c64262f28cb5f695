#pragma once
// The set-up the economy screens' tests share: a stored save (or the clean game) loaded, then the
// main screen and the shell's popups built on a 1080 by 1920 screen. Each test's fixture puts its
// own steps (a finished tutorial, registered alerts) between the two.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/shell/ClientFixture.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora::Testing {

class EconomyScreensTest : public ClientLoadTest {
protected:
    static constexpr double FRAME = 1.0 / 60.0;

    // Stores a save of tests/data/saves as the device's game save.
    void StoreSave(const std::string& name)
    {
        const std::optional<std::string> text
            = Platform::Resources::ReadWholeFile(std::string(VELMORA_TEST_DATA_DIR) + "/saves/" + name);
        ASSERT_TRUE(text) << name;
        Store->Set(Settings::GAME_SAVE_KEY, *text);
    }
    // Loads the stored game (the clean game without one) and lets the logic run.
    void LoadGame()
    {
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
    }
    void BuildScreens()
    {
        Platform::Screen::SetSize(1080, 1920);
        Platform::Screen::SetSafeArea({0, 0, 1080, 1920});
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        MainScreen::RegisterSprites();
        MainScreen::Build();
        ShellScreen::Build();
    }
    void TearDown() override
    {
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    void Run(double seconds, double frame = FRAME) { RunFrames(static_cast<int>(seconds / frame + 0.5), frame); }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
};

} // namespace Velmora::Testing
