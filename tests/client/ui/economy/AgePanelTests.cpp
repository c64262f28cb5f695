// The age screen's start button for each state, and the new-age presentation: shown on an age
// change, its reward granted once when it closes, silently without it while automatic research
// runs, and granted exactly once at the next start after a stop while it was up.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/ui/economy/AgePanel.hpp"
#include "client/ui/economy/EconomyScreensFixture.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISettings.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Reward.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

constexpr const char* AGE = "Shell/Popups/Age";
constexpr const char* PRESENTATION = "Shell/Popups/NewAgePresentation";

TEST(AgeStartButtonTest, EachStateOfTheNextAge)
{
    struct Case {
        const char* Name;
        bool HasNext, Running, CanStart, IsLast;
        bool Shown, Enabled;
        std::string Key;
        bool Price;
    };
    const Case cases[] = {
        {"no next age", false, false, false, false, true, false, "BUTTON_AGE_PROCEES", false},
        {"can start", true, false, true, false, true, true, "BUTTON_AGE_PROCEES", true},
        {"cannot start", true, false, false, false, true, false, "BUTTON_AGE_PROCEES", true},
        {"running", true, true, false, false, false, false, "BUTTON_AGE_PROCEES", true},
        {"last age", true, false, true, true, true, false, "COMMING_SOON", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const AgeStartState s = AgeStartButton(c.HasNext, c.Running, c.CanStart, c.IsLast);
        EXPECT_EQ(s.Shown, c.Shown);
        EXPECT_EQ(s.Enabled, c.Enabled);
        EXPECT_EQ(s.TextKey, c.Key);
        EXPECT_EQ(s.Price, c.Price);
    }
}

class AgePanelTest : public Testing::EconomyScreensTest {
protected:
    void Start(bool fromStore = false)
    {
        if (!fromStore)
            StoreSave("mid_game.json");
        LoadGame();
        BuildScreens();
        Run(0.1);
    }
    // A stop: the game saved as the pause does, then everything torn down but the device store.
    void Stop()
    {
        GameManager::TrySaveGame(true);
        Driver.reset();
        Ui.reset();
        Host.reset();
        Harrowby::GameMaster::Shutdown();
        GameManager::ResetState();
        ClientLoadTest::SetUp();
    }
    // Finishes the next age at once (as its gem button does) and lets the presentation come.
    std::shared_ptr<QuorlinLogic::Age> AdvanceAge()
    {
        std::shared_ptr<QuorlinLogic::Age> next = GameManager::Ages().GetNextAge();
        if (!next)
            return nullptr;
        next->Requirements = QuorlinLogic::Requirements();
        GameManager::Pocket().Jules().Initialize(1e15);
        GameManager::Pocket().Premium().Initialize(1e6);
        for (const auto& age : GameManager::Ages().GetAll())
            if (age->IsInProgress())
                age->CancelResearch();
        if (!next->Start() || !next->Accelerate())
            return nullptr;
        Run(0.5);
        return next;
    }
    double Gems() const { return GameManager::Pocket().Premium().Amount(); }

    ::Testing::LogCapture Log;
};

TEST_F(AgePanelTest, TheScreenShowsTheNextAgeAndStartsIt)
{
    Start();
    GameManager::Player()->IsTutorialFinished = true;
    std::shared_ptr<QuorlinLogic::Age> next = GameManager::Ages().GetNextAge();
    ASSERT_TRUE(next);
    next->Requirements = QuorlinLogic::Requirements();
    GameManager::Pocket().Jules().Initialize(1e15);
    for (const auto& age : GameManager::Ages().GetAll())
        if (age->IsInProgress())
            age->CancelResearch();
    AgePanelBehaviour::ShowHide();
    Run(0.4);
    ASSERT_TRUE(Driver->IsActive(AGE));
    // The current age's picture is its symbol from the table, which names an age by its record's
    // id: looked up by the age's type it was the unknown symbol for every age.
    const auto* picture = Driver->Find(std::string(AGE) + "/Window/Current/Image")->GetComponent<Platform::Image>();
    ASSERT_NE(picture, nullptr);
    EXPECT_NE(picture->Sprite(), ThingPictures::SymbolSprite(ThingPictures::UNKNOWN_SYMBOL));
    EXPECT_EQ(Driver->PlainText(std::string(AGE) + "/Window/Next").value_or(""), next->GetName());
    EXPECT_TRUE(Driver->IsInteractable(std::string(AGE) + "/Window/Start"));
    EXPECT_FALSE(Driver->IsActive(std::string(AGE) + "/Window/Accelerate"));
    ASSERT_TRUE(Driver->Click(std::string(AGE) + "/Window/Start"));
    Run(0.1);
    EXPECT_TRUE(next->IsInProgress());
    EXPECT_FALSE(Driver->IsActive(std::string(AGE) + "/Window/Start"));
    EXPECT_TRUE(Driver->IsActive(std::string(AGE) + "/Window/Accelerate"));
}

TEST_F(AgePanelTest, ThePresentationGrantsTheRewardOnceWhenItCloses)
{
    Start();
    GameManager::Player()->IsTutorialFinished = true;
    std::shared_ptr<QuorlinLogic::Age> next = AdvanceAge();
    ASSERT_TRUE(next);
    ASSERT_TRUE(next->Reward);
    ASSERT_EQ(GameManager::Ages().CurrentAge(), next->Type);
    Run(0.5);
    ASSERT_TRUE(Driver->IsActive(PRESENTATION));
    EXPECT_EQ(Driver->PlainText(std::string(PRESENTATION) + "/Window/Name").value_or(""), next->GetName());
    EXPECT_FALSE(next->Reward->IsClaimed);
    ASSERT_TRUE(Driver->Click(std::string(PRESENTATION) + "/Window/Continue"));
    Run(0.5);
    EXPECT_FALSE(Driver->IsActive(PRESENTATION));
    EXPECT_TRUE(next->Reward->IsClaimed);
    // The pending mark went with the claim: a restart grants nothing more.
    EXPECT_FALSE(GameManager::Ages().ClaimPendingAgeReward());
}

TEST_F(AgePanelTest, AStopWhileThePresentationIsUpGrantsTheRewardOnceAtTheNextStart)
{
    Start();
    GameManager::Player()->IsTutorialFinished = true;
    std::shared_ptr<QuorlinLogic::Age> next = AdvanceAge();
    ASSERT_TRUE(next);
    const QuorlinLogic::AgeType type = next->Type;
    Run(0.5);
    ASSERT_TRUE(Driver->IsActive(PRESENTATION));
    ASSERT_FALSE(next->Reward->IsClaimed);

    Stop();
    Start(true);
    std::shared_ptr<QuorlinLogic::Age> again = GameManager::Ages().GetByType(type);
    ASSERT_TRUE(again && again->Reward);
    EXPECT_EQ(GameManager::Ages().CurrentAge(), type);
    EXPECT_FALSE(again->Reward->IsClaimed);
    // The start-up's claim (LoadingPanelBehaviour) grants it; a second start grants nothing.
    EXPECT_TRUE(GameManager::Ages().ClaimPendingAgeReward());
    EXPECT_TRUE(again->Reward->IsClaimed);
    EXPECT_FALSE(GameManager::Ages().ClaimPendingAgeReward());
    // The age was presented before the stop: it is not presented again.
    Run(0.5);
    EXPECT_FALSE(Driver->IsActive(PRESENTATION));
}

} // namespace
} // namespace Velmora
