// The two mini-game screens played by UI paths while logged in to the stateful backend with the
// packaged flight event (9) running: a round started from the start button, its result claimed
// doubled only after a rewarded video, a retry bought once, the flight's coins counted only in a
// round, and a closed screen leaving no scene behind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/minigames/FlappyScreen.hpp"
#include "client/ui/minigames/RunnerScreen.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Velmora::Testing {
namespace {

// The same id goes into the backend's calendar, into Show as the popup's argument and into
// Progress, so a round's price and its reports meet in one event record.
constexpr int EVENT = 9;
constexpr int TICKET = 209; // the event's token and try price
// SetUp grants none of these, so a doubled claim goes to the video unless a test adds one to the
// inventory.
constexpr int VIDEO_TICKET = 151;

// Keeps the callback instead of answering it, so a test can click, close or reopen screens while
// the video is still playing and then choose the outcome with Answer.
class FakeVideo : public QuorlinLogic::IRewardedVideo {
public:
    std::vector<std::string> Placements;
    std::function<void(bool)> Pending;
    bool IsRewardedVideoReady() override { return true; }
    void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement) override
    {
        Placements.push_back(placement);
        // One callback is held at a time: a second video shown before the answer would replace the
        // first, whose result would then never arrive.
        Pending = std::move(result);
    }
    void Answer(bool rewarded)
    {
        // Taken out and cleared before the call, so a callback that shows another video stores its
        // own without losing it. The explicit null is needed because a moved-from std::function
        // has no specified content.
        auto pending = std::move(Pending);
        Pending = nullptr;
        if (pending)
            pending(rewarded);
    }
};

class MiniGameScreensTest : public SocialScreensTest {
protected:
    static constexpr const char* RUNNER = "Shell/Popups/RunnerMiniGame/Window/Content/";
    static constexpr const char* FLAPPY = "Shell/Popups/FlappyMiniGame/Window/Content/";
    std::shared_ptr<FakeVideo> Video = std::make_shared<FakeVideo>();

    void SetUp() override
    {
        // Whole seconds relative to the server's clock, as text for the JSON below: the event
        // began a minute ago and ends in a day, so it is running throughout a test.
        const auto at = [](double seconds) { return std::to_string(static_cast<long long>(SERVER_NOW + seconds)); };
        Stateful.SetEventsCalendar(
            R"([{"Id":)" + std::to_string(EVENT) + R"(,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(86400) + "}]");
        ::Testing::StatefulBackend::EventGame flight;
        flight.PriceItem = TICKET;
        flight.PointsLimit = 5000;
        Stateful.SetEventGame(EVENT, flight);
        Stateful.SetStartingServerItems({{TICKET, 3}});
        // The calendar, the game and the tickets are set before the base set-up, so whatever that
        // loads from the backend already includes them.
        SocialScreensTest::SetUp();
        QuorlinLogic::RewardedVideo::Register(Video);
    }
    void TearDown() override
    {
        // The registration is not tied to the fixture, so without this the fake would stay
        // registered after the test that made it.
        QuorlinLogic::RewardedVideo::Register(nullptr);
        SocialScreensTest::TearDown();
    }

    void Click(const std::string& path)
    {
        // A failed assert here leaves only this helper, not the calling test, which goes on with
        // its next line. The path in the message tells which click was missed.
        ASSERT_TRUE(Driver->IsActive(path)) << path;
        Driver->Click(path);
        Frames(2);
    }
    ::Testing::StatefulBackend::UserRecord::GameProgress Progress() const
    {
        // This is a copy taken at the moment of the call, so the tests ask again after each step
        // instead of keeping an earlier one.
        return Stateful.FindUser(PLAYER)->Games[EVENT];
    }
    MiniGameContentBehaviour& Runner()
    {
        auto* popup = dynamic_cast<RunnerMiniGamePopup*>(Popups().GetRegisteredPopup(PopAbleType::RunnerMiniGame));
        return *popup->Content.Get();
    }
    FlappyEventContent& Flappy()
    {
        auto* popup = dynamic_cast<FlappyMiniGamePopup*>(Popups().GetRegisteredPopup(PopAbleType::FlappyMiniGame));
        return *popup->Content.Get();
    }
    // A runner round started from its button and ended with that score.
    MiniGameInfiniteRunnerBehaviour& PlayRunnerRound(int score)
    {
        // The items are scored by direct calls, without stepping the runner through its tiles, so
        // the result is exactly the score asked for. The returned runner belongs to the popup's
        // current scene; a test that closes the screen fetches it again.
        Popups().Show(PopAbleType::RunnerMiniGame, EVENT);
        Run(0.5);
        EXPECT_TRUE(QuorlinLogic::GameManager::IsMiniGameShown());
        Click(std::string(RUNNER) + "StartHolder/Start");
        MiniGameInfiniteRunnerBehaviour& game = Runner().Scene()->Runner();
        EXPECT_TRUE(game.IsGameStarted());
        for (int i = 0; i < score; ++i)
            game.Scored();
        game.GameFinished();
        Frames(2);
        return game;
    }
};

TEST_F(MiniGameScreensTest, TheDoubledClaimIsReportedOnlyAfterTheVideoRewarded)
{
    MiniGameInfiniteRunnerBehaviour& game = PlayRunnerRound(3);
    const std::string result = std::string(RUNNER) + "Result/";
    ASSERT_TRUE(Driver->IsActive(result + "Score"));
    // The text may carry something after the number, set off by a space. Testing for "3 " instead
    // of "3" keeps a score such as 30 from passing.
    EXPECT_TRUE(Text(result + "Score") == "3" || Text(result + "Score").starts_with("3 ")) << Text(result + "Score");
    // The video closed early: nothing reported, the popup stays.
    const std::string doubled = result + "Double/Button";
    Click(doubled);
    // The runner's screen asks for its video under this placement name too, although the name
    // speaks of the other game.
    EXPECT_EQ(Video->Placements, std::vector<std::string>{"flappy_double_score"});
    Click(result + "Claim");
    EXPECT_TRUE(Progress().Scores.empty()) << "no claim while the video plays";
    Video->Answer(false);
    Settle();
    EXPECT_TRUE(Progress().Scores.empty());
    EXPECT_TRUE(Driver->IsActive(result + "Score"));
    // Watched: reported once, doubled; the next round can start.
    Click(doubled);
    Video->Answer(true);
    // The first answer emptied the fake's callback, so this one finds nothing to call.
    Video->Answer(true);
    Settle();
    // The score is reported as played, 3 and not 6; the doubling travels as a separate flag.
    EXPECT_EQ(Progress().Scores, std::vector<int>{3});
    EXPECT_EQ(Progress().DoubledScores, std::vector<bool>{true});
    EXPECT_FALSE(Driver->IsActive(result + "Score"));
    EXPECT_TRUE(Driver->IsActive(std::string(RUNNER) + "StartHolder/Start"));
    EXPECT_FALSE(game.IsGameStarted());
    EXPECT_EQ(game.GetScore(), 0);
    // The player began with three tickets. The video closed early must not have cost one either,
    // or only 1 would be left.
    EXPECT_EQ(Stateful.FindUser(PLAYER)->ServerItems[TICKET], 2) << "the report took the try price";
}

TEST_F(MiniGameScreensTest, AVideoAnsweredAfterTheScreenReopenedReportsItsScoreAndLeavesTheNewRoundRunning)
{
    PlayRunnerRound(3);
    Click(std::string(RUNNER) + "Result/Double/Button");
    ASSERT_EQ(Video->Placements.size(), 1u);
    // Closed by the back key while the video plays, opened again and a new round started.
    Popups().HideAll(nullptr);
    Run(0.5);
    Popups().Show(PopAbleType::RunnerMiniGame, EVENT);
    Run(0.5);
    Click(std::string(RUNNER) + "StartHolder/Start");
    MiniGameInfiniteRunnerBehaviour& game = Runner().Scene()->Runner();
    ASSERT_TRUE(game.IsGameStarted());
    // The fake still holds the callback from the first opening, so the score to report is that
    // round's 3, not the 0 of the round now running.
    Video->Answer(true);
    Settle();
    EXPECT_EQ(Progress().Scores, std::vector<int>{3}) << "the watched video is not lost";
    EXPECT_EQ(Progress().DoubledScores, std::vector<bool>{true});
    EXPECT_TRUE(game.IsGameStarted()) << "the earlier result does not reset the round that runs now";
    EXPECT_FALSE(Driver->IsActive(std::string(RUNNER) + "StartHolder/Start"));
}

TEST_F(MiniGameScreensTest, AHeldVideoTicketIsSpentForTheDoubledClaimInsteadOfAVideo)
{
    auto& inventory = QuorlinLogic::GameManager::Player()->GetInventory();
    inventory.AddItem(VIDEO_TICKET, 1);
    PlayRunnerRound(4);
    Click(std::string(RUNNER) + "Result/Double/Button");
    // Settling is enough here: no Answer is needed, since the ticket takes the video's place.
    Settle();
    EXPECT_TRUE(Video->Placements.empty()) << "no video with a ticket";
    EXPECT_EQ(inventory.GetAmount(VIDEO_TICKET), 0.0);
    EXPECT_EQ(Progress().Scores, std::vector<int>{4});
    EXPECT_EQ(Progress().DoubledScores, std::vector<bool>{true});
}

TEST_F(MiniGameScreensTest, ARetryIsBoughtOnceAndReportsNothing)
{
    SetGems(1000);
    MiniGameInfiniteRunnerBehaviour& game = PlayRunnerRound(2);
    const std::string retry = std::string(RUNNER) + "Result/Retry";
    Click(retry);
    // Click insists on an active button, so the result must still be up two frames after the first
    // press. This second press comes before Settle and must not buy again.
    Click(retry);
    Settle();
    // One retry costs 50 of the 1000; paying twice at that price would leave 900.
    EXPECT_EQ(Gems(), 950);
    EXPECT_EQ(Progress().GemsRetryCount, 1);
    EXPECT_TRUE(Progress().Scores.empty()) << "the dropped score is not reported";
    EXPECT_TRUE(game.IsGameStarted()) << "the retry starts a new round";
    EXPECT_EQ(game.GetScore(), 0);
    EXPECT_FALSE(Driver->IsActive(std::string(RUNNER) + "Result/Score"));
}

TEST_F(MiniGameScreensTest, TheFlightCountsCoinsOnlyInItsRoundAndFinishesOnce)
{
    Popups().Show(PopAbleType::FlappyMiniGame, EVENT);
    Run(0.5);
    FlappyEventContent& content = Flappy();
    ASSERT_NE(content.Scene(), nullptr);
    // Set only after the popup is shown, because the manager belongs to the scene that the opening
    // creates. With a limit of 5, the loop's five single coins reach it exactly.
    content.Scene()->Manager()._gameplayLimit = 5;
    QuorlinLogic::EventManager& events = QuorlinLogic::GameManager::EventManager();
    events.OnFlappyScoreRegistered.Invoke(1);
    EXPECT_EQ(content.GameplayScore(), 0) << "no round runs";
    Click(std::string(FLAPPY) + "StartHolder/Start");
    ASSERT_TRUE(content.IsRunning());
    EXPECT_FALSE(Driver->IsActive(std::string(FLAPPY) + "StartHolder/Start"));
    for (int i = 0; i < 5; ++i)
        events.OnFlappyScoreRegistered.Invoke(1);
    Frames(2);
    EXPECT_FALSE(content.IsRunning()) << "the fifth coin ends the round";
    const std::string score = std::string(FLAPPY) + "Result/Score";
    ASSERT_TRUE(Driver->IsActive(score));
    EXPECT_TRUE(Text(score) == "5" || Text(score).starts_with("5 ")) << Text(score);
    // A coin and a finish after the end change nothing.
    events.OnFlappyScoreRegistered.Invoke(1);
    events.OnFlappyRoundFinished.Invoke();
    Frames(2);
    EXPECT_EQ(content.GameplayScore(), 5);
    Click(std::string(FLAPPY) + "Result/Claim");
    Settle();
    EXPECT_EQ(Progress().Scores, std::vector<int>{5});
    EXPECT_EQ(Progress().DoubledScores, std::vector<bool>{false});
    EXPECT_TRUE(Driver->IsActive(std::string(FLAPPY) + "StartHolder/Start"));
}

TEST_F(MiniGameScreensTest, AScreenClosedAnyWayLeavesNoSceneSoTheNextOpeningHasOneBird)
{
    const auto birds = [this] {
        // Counts the field's children by name rather than asking Scene(), which gives just one
        // scene and would not reveal a second left from an earlier opening.
        int count = 0;
        for (Platform::Transform* child : Flappy()._field->GetTransform().Children())
            count += child->GetSceneObject()->Name() == "Scene" ? 1 : 0;
        return count;
    };
    Popups().Show(PopAbleType::FlappyMiniGame, EVENT);
    Run(0.5);
    ASSERT_EQ(birds(), 1);
    // The back key hides every popup.
    Popups().HideAll(nullptr);
    Run(0.5);
    EXPECT_EQ(FlappyManager::Instance(), nullptr);
    EXPECT_FALSE(QuorlinLogic::GameManager::IsMiniGameShown()) << "the logic tick runs again";
    Popups().Show(PopAbleType::FlappyMiniGame, EVENT);
    Run(0.5);
    EXPECT_EQ(birds(), 1);
    ASSERT_NE(Flappy().Scene(), nullptr);
    // The shared instance must be the new scene's manager, not merely some manager that outlived
    // the first opening.
    EXPECT_EQ(FlappyManager::Instance(), &Flappy().Scene()->Manager());
}

} // namespace
} // namespace Velmora::Testing
