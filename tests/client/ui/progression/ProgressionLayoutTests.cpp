// Layout checks over the daily, quest and achievement screens of a fresh game after 600 taps
// (a task, a quest and an achievement to claim): no cut or spilling text, no raw key, no missing
// glyph, no pressable element outside the safe area or under another one.
#include <gtest/gtest.h>

#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/kit/LayoutCheck.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Pocket.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

class ProgressionLayoutTest : public Testing::ControlsTest { };

TEST_F(ProgressionLayoutTest, EveryProgressionScreenReadsWell)
{
    Resources::RegisterTemplates();
    MainScreen::RegisterSprites();
    GameManager::Player()->IsTutorialFinished = true;
    ShellScreen::Build();
    for (int i = 0; i < 600; ++i)
        GameManager::Pocket().Click(false);
    Frames(2);
    Velmora::PopupManager& popups = *GameMaster::PopupManager();
    for (PopAbleType kind :
        {PopAbleType::DailyCalendar, PopAbleType::DailyTasks, PopAbleType::Quests, PopAbleType::Achievements}) {
        SCOPED_TRACE(ToString(kind));
        popups.Show(kind, {}, 0);
        Run(0.5);
        ASSERT_TRUE(popups.IsOpened(kind));
        const std::vector<LayoutFault> faults = LayoutCheck::Run(*Ui);
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
        popups.HideAll(nullptr);
        Run(0.5);
    }
}

} // namespace
} // namespace Velmora
