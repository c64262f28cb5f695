// The card board played through its views: the board's animation at opening by the state of the
// board, reveals that are paid, refused or short, the last card's reshuffle, the reset and its
// question, and the back key at each moment of a reveal. Every paid reveal is claimed exactly once
// and no blocker count is left behind.
#include <algorithm>
#include <string>
#include <vector>

#include "client/ui/events/CardBoardContent.hpp"
#include "client/ui/events/EventGamesScreenFixture.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "logic/events/CardGame.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Text.hpp"
#include "support/LogCapture.hpp"

namespace Velmora::Testing {
namespace {

using Triggers = std::vector<std::string>;

class CardBoardTest : public EventGamesScreenTest {
protected:
    CardGameEventContent* Board = nullptr;

    void SetUp() override
    {
        EventGamesScreenTest::SetUp();
        LogInWith({{ACTION, 5}, {RESET, 10}});
        Board = MakeCardBoardContent(*Canvas);
    }
    void Open()
    {
        Board->GetSceneObject()->SetActive(true);
        Board->Setup(CARDS);
    }
    CardBehaviour& Card(int index) { return *Board->_cards[static_cast<std::size_t>(index)].Get(); }
    std::string BoardClip() { return Board->_boardAnimator->CurrentClip(); }
};

TEST_F(CardBoardTest, OpeningPlaysTheBoardByItsStateAndAsksForABoardOnlyWithoutOne)
{
    struct Case {
        const char* Name;
        int Discovered;
        bool Dealt;
        Triggers Fired;
        int OpenAfterShuffle;
        bool Requests;
    };
    const Case cases[] = {
        {"some revealed", 3, true, {"Reset", "OpenBoard"}, 0, false},
        {"none revealed", 0, true, {"Reset", "Shuffle"}, 1, false},
        {"no board", 0, false, {"Reset", "Shuffle"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Network->Sent.clear();
        SetBoard(c.Discovered, c.Dealt);
        // Built as the event screen builds it: on an active root (the part is enabled before its
        // settings are filled in) and set up at once.
        Platform::SceneObject* root = Kit::Stretched("EventContent", *Canvas);
        BuildCardBoardEventContent(*root);
        auto* board = root->GetComponent<CardGameEventContent>();
        ASSERT_NE(board, nullptr);
        board->Setup(CARDS);
        EXPECT_EQ(board->FiredTriggers(), c.Fired);
        EXPECT_EQ(board->_boardAnimator->GetInteger("OpenAfterShuffle"), c.OpenAfterShuffle);
        EXPECT_EQ(Route(), c.Requests ? "/users/newEvents/resetBoard" : "");
        EXPECT_EQ(Blocked(), 1) << "the board holds input until it is open";
        if (c.Requests)
            Answer(true);
        Run(2.0);
        EXPECT_EQ(Blocked(), 0);
        EXPECT_EQ(board->_boardAnimator->CurrentClip(), "Opened");
        // The revealed cards lie face up, the others face down.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(board->_cards[i]->IsShown(), i < c.Discovered && c.Dealt) << i;
        board->GetSceneObject()->Destroy();
        Frames(1);
    }
}

TEST_F(CardBoardTest, AFailedFirstBoardReleasesInputAndClosesTheBoard)
{
    SetBoard(0, false);
    Open();
    Answer(false);
    EXPECT_EQ(Board->FiredTriggers(), (Triggers{"Reset", "Shuffle", "Reset"}));
    EXPECT_EQ(Blocked(), 0);
    Run(1.0);
    EXPECT_EQ(BoardClip(), "Closed");
    EXPECT_NE(std::find(Alerts->Shown.begin(), Alerts->Shown.end(), "ALERT_COULDNT_REFRESH_CARD"), Alerts->Shown.end());
}

TEST_F(CardBoardTest, ARevealIsClaimedOnceWhenItsCardHasTurnedWhateverTheAnswer)
{
    struct Case {
        const char* Name;
        double Owned; // action items
        int Answer; // 1: 200, 0: 500, -1: nothing sent
        Triggers Fired;
        int Claimed;
    };
    const Case cases[] = {
        {"paid", 5, 1, {"Focus", "Show"}, 1},
        {"refused by the server", 5, 0, {"Focus", "Idle"}, 0},
        {"short of the action item", 0, -1, {"Focus", "Idle"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Claims.clear();
        Network->Sent.clear();
        LogInWith({{ACTION, c.Owned}});
        SetBoard(1);
        auto* board = MakeCardBoardContent(*Canvas);
        board->GetSceneObject()->SetActive(true);
        board->Setup(CARDS);
        Run(1.0);
        CardBehaviour& card = *board->_cards[4].Get();
        const std::size_t before = card.FiredTriggers().size();
        card.OnClickOnCard();
        if (c.Answer >= 0) {
            ASSERT_EQ(Route(), "/users/newEvents/openCard");
            Answer(c.Answer == 1);
        } else {
            EXPECT_TRUE(Network->Sent.empty());
        }
        EXPECT_EQ(
            Triggers(card.FiredTriggers().begin() + static_cast<long>(before), card.FiredTriggers().end()), c.Fired);
        // Nothing is claimed before the card has turned.
        EXPECT_EQ(ClaimsOf(STARDUST), 0);
        Run(1.0);
        EXPECT_EQ(ClaimsOf(STARDUST), c.Claimed);
        if (c.Claimed) {
            EXPECT_EQ(Claims.back(), (std::pair<int, double>{STARDUST, 105}));
        }
        EXPECT_EQ(Blocked(), 0);
        board->GetSceneObject()->Destroy();
        Frames(1);
    }
}

TEST_F(CardBoardTest, TheBackKeyAtAnyMomentOfARevealGrantsItOnceAndLeavesInputAlive)
{
    enum class Moment { BeforeTheAnswer, WhileTheCardTurns, AfterTheCardTurned };
    for (Moment moment : {Moment::BeforeTheAnswer, Moment::WhileTheCardTurns, Moment::AfterTheCardTurned}) {
        SCOPED_TRACE(static_cast<int>(moment));
        Claims.clear();
        Network->Sent.clear();
        SetBoard(1);
        auto* board = MakeCardBoardContent(*Canvas);
        board->GetSceneObject()->SetActive(true);
        board->Setup(CARDS);
        Run(1.0);
        CardBehaviour& card = *board->_cards[2].Get();
        card.OnClickOnCard();
        if (moment != Moment::BeforeTheAnswer)
            Answer(true);
        if (moment == Moment::WhileTheCardTurns)
            Frames(5);
        if (moment == Moment::AfterTheCardTurned)
            Run(1.0);
        board->GetSceneObject()->SetActive(false); // the back key hides the event screen
        if (moment == Moment::BeforeTheAnswer) {
            EXPECT_EQ(ClaimsOf(STARDUST), 0);
            Answer(true); // the answer comes while the screen is away
        }
        EXPECT_EQ(ClaimsOf(STARDUST), 1);
        EXPECT_EQ(Blocked(), 0);
        EXPECT_EQ(board->HeldBlockCount(), 0);
        // Opening again and playing every animation grants nothing more.
        SetBoard(1);
        board->GetSceneObject()->SetActive(true);
        board->Setup(CARDS);
        Run(2.0);
        EXPECT_EQ(ClaimsOf(STARDUST), 1);
        EXPECT_EQ(Blocked(), 0);
        board->GetSceneObject()->Destroy();
        Frames(1);
    }
}

TEST_F(CardBoardTest, ASecondAnswerOrASecondTapGrantsNothingMore)
{
    SetBoard(1);
    Open();
    Run(1.0);
    Card(3).OnClickOnCard();
    Card(3).OnClickOnCard(); // waits for the first answer: nothing more is sent
    ASSERT_EQ(Network->Sent.size(), 1u);
    Answer(true);
    EXPECT_GT(Blocked(), 0) << "the turning card holds input";
    Answer(true);
    Run(1.0);
    EXPECT_EQ(ClaimsOf(STARDUST), 1);
    EXPECT_EQ(Blocked(), 0);
}

TEST_F(CardBoardTest, TheLastCardIsClaimedThenTheBoardTurnsDownAndShufflesOpen)
{
    SetBoard(8);
    Open();
    Run(1.0);
    Card(8).OnClickOnCard();
    ASSERT_TRUE(Board->CardGameLogic()->ShuffleAfterLastCardRecived);
    SetBoard(9);
    Answer(true);
    Run(0.45); // the show animation ends: the claim, then the reshuffle
    EXPECT_EQ(ClaimsOf(STARDUST), 1);
    EXPECT_FALSE(Board->CardGameLogic()->ShuffleAfterLastCardRecived);
    EXPECT_EQ(Board->FiredTriggers().back(), "Shuffle");
    EXPECT_EQ(Board->_boardAnimator->GetInteger("OpenAfterShuffle"), 1);
    EXPECT_EQ(Card(0).FiredTriggers().back(), "Hide");
    Run(2.0);
    EXPECT_EQ(BoardClip(), "Opened");
    EXPECT_EQ(Blocked(), 0);
    EXPECT_FALSE(Card(0).IsShown());
}

TEST_F(CardBoardTest, APaidResetAsksFirstAndAnsweringTwiceResetsOnce)
{
    SetBoard(2);
    Open();
    Run(1.0);
    Network->Sent.clear();
    Board->OnClickReset();
    EXPECT_EQ(Question->Asked, std::vector<std::string>{"CONFIRM_CARD_BOARD_RESET:3"});
    EXPECT_TRUE(Network->Sent.empty());
    auto answer = Question->Answer;
    answer(true);
    answer(true);
    ASSERT_EQ(Network->Sent.size(), 1u);
    EXPECT_EQ(Route(), "/users/newEvents/resetBoard");
    SetBoard(0);
    Answer(true);
    EXPECT_EQ(Board->FiredTriggers().back(), "Shuffle");
    Run(2.0);
    EXPECT_EQ(BoardClip(), "Opened");
    EXPECT_EQ(Blocked(), 0);

    // Declined, or answered after the screen closed: nothing is sent.
    Network->Sent.clear();
    SetBoard(2);
    Board->OnClickReset();
    Question->Answer(false);
    Board->OnClickReset();
    Board->GetSceneObject()->SetActive(false);
    Question->Answer(true);
    EXPECT_TRUE(Network->Sent.empty());
}

TEST_F(CardBoardTest, ThePriceShowsTheNextRevealAndItsShortage)
{
    SetBoard(1);
    Open();
    EXPECT_EQ(std::string(Board->_carfDicoverPrice->GetText()), "Next card: <color=green>1 </color>");
    // The reset item has no text icon: its picture's symbol stands beside the price.
    const auto resetSymbol = ThingPictures::Find(ThingKind::Item, RESET);
    ASSERT_TRUE(resetSymbol);
    EXPECT_EQ(std::string(Board->_resetPrice->GetText()), "New board: 3 " + resetSymbol->Symbol);
    LogInWith({});
    QuorlinLogic::GameManager::EventManager().OnEventsProgressesRefreshed.Invoke();
    EXPECT_EQ(std::string(Board->_carfDicoverPrice->GetText()), "Next card: <color=red>1 </color>");
}

TEST_F(CardBoardTest, BuildingAndOpeningTheBoardLogsNoTranslationError)
{
    // The reset label needs its price: a button that translated its key alone would fail to format.
    ::Testing::LogCapture log;
    Board = MakeCardBoardContent(*Canvas);
    SetBoard(1);
    Open();
    for (const auto& [level, text] : log.All()) {
        EXPECT_EQ(text.find("cannot be formatted"), std::string::npos) << text;
        EXPECT_EQ(text.find("doesn't contains key"), std::string::npos) << text;
    }
    EXPECT_EQ(std::string(Board->_resetPrice->GetText()).rfind("New board: 3 ", 0), 0u);
}

TEST_F(CardBoardTest, AFinishedEventShowsItsTimerAndRevealsNothing)
{
    SetBoard(1);
    SetCalendar({{CARDS, -3600, -10}});
    Open();
    ASSERT_FALSE(Alerts->Shown.empty());
    EXPECT_EQ(Alerts->Shown.front()[0], '!');
    EXPECT_TRUE(Board->FiredTriggers().empty());
    Card(1).OnClickOnCard();
    EXPECT_TRUE(Network->Sent.empty());
    EXPECT_EQ(Blocked(), 0);
}

} // namespace
} // namespace Velmora::Testing
