// The spin wheel played through its view: which spin buttons show for what the player owns, spins
// for tokens, for gems and ten at once sent 0.8 s after the tap, the wheel stopping on the last
// result and the results claimed from the last to the first, failures, the exit refused during a
// spin, and the back key at each moment of a spin. Every paid spin is claimed exactly once and no
// blocker count is left behind.
#include <cmath>
#include <string>
#include <vector>

#include "client/ui/events/EventGamesScreenFixture.hpp"
#include "client/ui/events/SpinWheelContent.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::Testing {
namespace {

// The tests share one wheel, made in SetUp, and three records of what it does: Claims holds the
// granted rewards, Network->Sent the requests and Exits the calls of its exit action. A spin is
// played in steps: the tap, time passed with Run until the request goes, an answer given by hand,
// then more time until the wheel stops and claims. A test that loops over several spins clears the
// records between them.
class SpinWheelTest : public EventGamesScreenTest {
protected:
    SpinEventContent* Wheel = nullptr;
    // Counts calls of the exit action, so a refused exit leaves it unchanged.
    int Exits = 0;

    void SetUp() override
    {
        EventGamesScreenTest::SetUp();
        // 30 tokens cover a single spin at 2 as well as ten at once at 20, so tests that don't log
        // in anew spin for tokens and not for gems.
        LogInWith({{TOKEN, 30}});
        SetBoard(0);
        Wheel = Make();
    }
    // Builds a wheel that is ready to spin. The back key test calls it again for each moment, so
    // those wheels stand beside the one from SetUp.
    SpinEventContent* Make()
    {
        auto* wheel = MakeSpinWheelContent(*Canvas);
        // The choice of the finish is fixed at 2, so that the animator's "Finish" value can be
        // checked exactly.
        wheel->PickFinish = [](int) { return 2; };
        // Both hooks are set before Setup, because Setup can itself leave through the exit action
        // when the event has no rewards.
        wheel->OnExitAction = [this] { ++Exits; };
        wheel->GetSceneObject()->SetActive(true);
        wheel->Setup(SPIN);
        return wheel;
    }
    // A button counts as shown when its parents are active too; a null reference counts as hidden.
    static bool Shown(const Platform::Ref<Platform::Button>& button)
    {
        return button && button->GetSceneObject()->ActiveInHierarchy();
    }
    // The items claimed, by their amounts (the reward at index i gives 10 + i).
    std::vector<int> ClaimedIndexes() const
    {
        std::vector<int> indexes;
        // The order of the claims is kept, so the result also proves the order of granting:
        // amounts 13, 11 become 3, 1. Claims of other ids are skipped here, which is why tests
        // that expect no grant look at Claims itself.
        for (const auto& [id, amount] : Claims)
            if (id == STARDUST)
                indexes.push_back(static_cast<int>(amount) - 10);
        return indexes;
    }
};

TEST_F(SpinWheelTest, TheButtonsOfferWhatThePlayerCanPay)
{
    struct Case {
        const char* Name;
        double Tokens;
        int GemSpinsBought;
        bool Spin, Gems, X10;
        const char* Label; // of the button shown first
    };
    // A single spin costs 2 tokens and ten cost 20. With 1 token and one gem spin bought, the gem
    // button shows a price of 20, while a first gem spin costs 10. After two gem spins the token
    // button returns, even though the player can't pay it.
    const Case cases[] = {
        {"tokens for ten", 20, 0, true, false, true, "Spin 2 "},
        {"tokens for one, gem spins left", 2, 0, true, false, false, "Spin 2 "},
        {"no tokens, gem spins left", 1, 1, false, true, false, "Spin 20 "},
        {"no tokens, gem spins used up", 0, 2, true, false, false, "Spin 2 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LogInWith({{TOKEN, c.Tokens}});
        // The raw string opens four braces and the literal after the count closes them, so a count
        // of 1 gives "GemsBuyCount":1}}}}.
        SetProgress(R"({"Progress":{"1":{"EventId":1,"EventSpinProgress":{"GemsBuyCount":)"
            + std::to_string(c.GemSpinsBought) + "}}}}");
        // The wheel was set up with the tokens from SetUp, so it has to be refreshed before its
        // buttons can show this row's state.
        Wheel->Refresh();
        EXPECT_EQ(Shown(Wheel->_spinButtonForCollectable), c.Spin);
        EXPECT_EQ(Shown(Wheel->_spinButtonForGems), c.Gems);
        EXPECT_EQ(Wheel->_spinButtonX10Holder->ActiveSelf(), c.X10);
        // Each row shows exactly one of the two single-spin buttons, so Spin alone decides which
        // label to read.
        const auto& label = c.Spin ? Wheel->_spinButtonForCollectableLabel : Wheel->_spinButtonForGemsLabel;
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // of the prefix.
        EXPECT_EQ(std::string(label->GetText()).rfind(c.Label, 0), 0u) << label->GetText();
        // The price's icon follows it: the token's symbol, or the gems' text icon.
        const std::string icon = c.Spin ? ThingPictures::Find(ThingKind::Item, TOKEN)->Symbol
                                        : IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Premium);
        // The label ends in a space and the icon follows directly, so the whole text is compared
        // with nothing left over.
        EXPECT_EQ(std::string(label->GetText()), c.Label + icon);
    }
}

TEST_F(SpinWheelTest, ASpinIsSentAfterItsDelayAndItsResultsClaimedLastFirstWhenTheWheelStops)
{
    struct Case {
        const char* Name;
        bool Ten;
        double Gems; // gems left after the spin
        std::string Data;
        std::vector<int> Claimed;
    };
    // Claimed is the result list reversed. The ten results hold 1 and 3 twice, and both have to be
    // granted twice: a repeated index is a separate reward. Gems stay at 100 because these spins
    // are paid with tokens.
    const Case cases[] = {
        {"one for tokens", false, 100, R"({"ResultIndexes":[5]})", {5}},
        {"ten for tokens", true, 100, R"({"ResultIndexes":[0,1,2,3,4,5,6,7,1,3]})", {3, 1, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The same wheel plays both rows, so the first row's claims and request must not count for
        // the second.
        Claims.clear();
        Network->Sent.clear();
        if (c.Ten)
            Wheel->OnClickSpinx10();
        else
            Wheel->OnClickSpin();
        // Input is blocked from the tap on and not just from the request, which closes the 0.8 s
        // in between to further taps.
        EXPECT_TRUE(Wheel->IsBlocked());
        EXPECT_EQ(Wheel->_wheelAnimation->CurrentClip(), "Turning");
        // 0.7 s stays just under the delay of 0.8 s, and the next 0.2 s bring the total to 0.9 s,
        // just over it.
        Run(0.7);
        EXPECT_TRUE(Network->Sent.empty()) << "the wheel turns before the request goes";
        Run(0.2);
        // Asserted and not just expected, because the answer that follows needs a request to
        // belong to.
        ASSERT_EQ(Route(), "/users/newEvents/spin");
        Answer(true, c.Data);
        EXPECT_EQ(Wheel->_wheelAnimation->GetInteger("Finish"), 2);
        // The ring is turned to bring the last result under the pointer.
        const int last = c.Claimed.front();
        // Eight positions share the full turn, so each takes 45 degrees: index 5 stands at 225 and
        // index 3 at 135.
        EXPECT_FLOAT_EQ(Wheel->_iconsRect->GetTransform()->LocalEulerAngles().Z, 45.0f * static_cast<float>(last));
        EXPECT_TRUE(Claims.empty()) << "nothing is claimed before the wheel stops";
        Wheel->OnClickExit();
        EXPECT_EQ(Exits, 0) << "no exit during a spin";
        // Three seconds are enough for the wheel to stop, claim its results and release its block.
        Run(3.0);
        EXPECT_EQ(ClaimedIndexes(), c.Claimed);
        EXPECT_FALSE(Wheel->IsBlocked());
        EXPECT_EQ(Blocked(), 0);
        EXPECT_DOUBLE_EQ(QuorlinLogic::GameManager::Pocket().Premium().Amount(), c.Gems);
        // The same call that was refused during the spin has to work now, so the refusal ended
        // with the spin.
        Wheel->OnClickExit();
        EXPECT_EQ(Exits, 1);
        Exits = 0;
    }
}

// The centre of an element on the screen.
Platform::Vector2 ScreenCentre(const Platform::RectTransform& rect)
{
    // Corners 0 and 2 lie opposite each other, so their midpoint is the centre even when the
    // element is turned.
    Platform::Vector2 corners[4];
    rect.GetScreenCorners(corners);
    return {(corners[0].X + corners[2].X) / 2.0f, (corners[0].Y + corners[2].Y) / 2.0f};
}

TEST_F(SpinWheelTest, TheWheelStopsWithTheServersLastResultUnderThePointerAndItsIconsUpright)
{
    auto* disc = Wheel->GetSceneObject()->GetTransform().Find("Wheel");
    // A missing disc leaves the pointer null, and the assertion then ends the test before anything
    // is dereferenced.
    auto* pointer = disc ? disc->Find("Pointer") : nullptr;
    ASSERT_NE(pointer, nullptr);
    // For result 5 the server answers [1,5]. The first index lies half a ring away, so a wheel
    // that stopped on it would miss by the greatest distance. The wheel isn't made anew between
    // results, so each spin starts from the turn the one before left.
    for (int result : {0, 1, 3, 5, 7, 2}) {
        SCOPED_TRACE(result);
        Network->Sent.clear();
        Wheel->OnClickSpin();
        Run(1.0);
        // An earlier result first: only the last one decides where the wheel stops.
        Answer(true, R"({"ResultIndexes":[)" + std::to_string((result + 4) % 8) + "," + std::to_string(result) + "]}");
        Run(3.0);
        // Positions are measured only once the spin is over, when the ring has come to rest.
        ASSERT_FALSE(Wheel->IsBlocked());
        const Platform::Vector2 top = ScreenCentre(*pointer->GetSceneObject()->GetComponent<Platform::RectTransform>());
        // No position has the index -1, so an empty slot list fails the comparison at the end.
        int nearest = -1;
        float best = 1e9f;
        for (const WheelSlot& slot : Wheel->_wheelSlots) {
            // The distance is taken from the icon's parent, which the ring carries around, while
            // the icon itself is checked for its tilt.
            auto* holder = slot.ItemIcon->GetTransform()->Parent();
            const Platform::Vector2 at
                = ScreenCentre(*holder->GetSceneObject()->GetComponent<Platform::RectTransform>());
            const float distance = std::hypot(at.X - top.X, at.Y - top.Y);
            if (distance < best) {
                best = distance;
                nearest = slot.Index;
            }
            // Upright: the icon's corners stand level whatever the ring's turn.
            Platform::Vector2 corners[4];
            slot.ItemIcon->GetSceneObject()->GetComponent<Platform::RectTransform>()->GetScreenCorners(corners);
            EXPECT_NEAR(corners[0].Y, corners[3].Y, 0.5f) << "the icon of position " << slot.Index << " is tilted";
        }
        EXPECT_EQ(nearest, result);
    }
}

TEST_F(SpinWheelTest, AGemSpinIsPaidOnlyWithTheServersSuccess)
{
    // Without tokens the gem button takes over, and the same OnClickSpin then pays in gems.
    LogInWith({});
    Wheel->Refresh();
    ASSERT_TRUE(Shown(Wheel->_spinButtonForGems));
    Wheel->OnClickSpin();
    Run(1.0);
    ASSERT_EQ(Route(), "/users/newEvents/spin");
    // The request is already on its way here, yet the gems are untouched; the price of 10 goes
    // only with the successful answer, from 100 to 90.
    EXPECT_DOUBLE_EQ(QuorlinLogic::GameManager::Pocket().Premium().Amount(), 100);
    Answer(true, R"({"ResultIndexes":[4]})");
    EXPECT_DOUBLE_EQ(QuorlinLogic::GameManager::Pocket().Premium().Amount(), 90);
    Run(3.0);
    EXPECT_EQ(ClaimedIndexes(), std::vector<int>{4});
}

TEST_F(SpinWheelTest, AFailedSpinResetsTheWheelClaimsNothingAndReleasesInput)
{
    // Two ways to fail: the request itself is refused, or it succeeds with an empty result list,
    // which leaves no position to stop on. Both have to end alike.
    for (const char* data : {"", R"({"ResultIndexes":[]})"}) {
        SCOPED_TRACE(data);
        Network->Sent.clear();
        Alerts->Shown.clear();
        Wheel->OnClickSpin();
        Run(1.0);
        if (*data)
            Answer(true, data);
        else
            Answer(false);
        EXPECT_EQ(Wheel->_wheelAnimation->CurrentClip(), "Rest");
        EXPECT_EQ(Alerts->Shown.back(), "EVENT_PROBLEM_OCCURED_SCREEN");
        // The release also matters to the loop: the second row's tap is accepted only on a wheel
        // that is free again.
        EXPECT_FALSE(Wheel->IsBlocked());
        EXPECT_EQ(Blocked(), 0);
        // The extra time would bring out a claim that was merely delayed.
        Run(3.0);
        EXPECT_TRUE(Claims.empty());
    }
}

TEST_F(SpinWheelTest, TheBackKeyAtAnyMomentOfASpinGrantsItOnceAndLeavesInputAlive)
{
    // The moments follow the course of a spin. Before the request nothing has been paid, so the
    // spin may be dropped; from the request on it must be granted, whether or not the wheel is
    // still on the screen.
    enum class Moment { BeforeTheRequest, BeforeTheAnswer, WhileTheWheelStops, AfterTheWheelStopped };
    for (Moment moment :
        {Moment::BeforeTheRequest, Moment::BeforeTheAnswer, Moment::WhileTheWheelStops, Moment::AfterTheWheelStopped}) {
        SCOPED_TRACE(static_cast<int>(moment));
        Claims.clear();
        Network->Sent.clear();
        SpinEventContent* wheel = Make();
        wheel->OnClickSpinx10();
        if (moment != Moment::BeforeTheRequest) {
            // One second passes the 0.8 s delay, so the request is out but has no answer yet.
            Run(1.0);
            ASSERT_EQ(Network->Sent.size(), 1u);
        }
        const std::string result = R"({"ResultIndexes":[1,2,3,4,5,6,7,0,1,2]})";
        if (moment == Moment::WhileTheWheelStops || moment == Moment::AfterTheWheelStopped)
            Answer(true, result);
        // Half a second after the answer the wheel is still stopping, so hiding it has to grant
        // what it had not yet claimed.
        if (moment == Moment::WhileTheWheelStops)
            Run(0.5);
        if (moment == Moment::AfterTheWheelStopped)
            Run(3.0);
        wheel->GetSceneObject()->SetActive(false); // the back key hides the event screen
        // The shared count and the wheel's own must both be zero, since a block left by a hidden
        // wheel would hold back input on other screens.
        EXPECT_EQ(Blocked(), 0);
        EXPECT_EQ(wheel->HeldBlockCount(), 0);
        if (moment == Moment::BeforeTheAnswer)
            Answer(true, result); // the answer comes while the screen is away
        // For a spin that wasn't sent, this second outlasts the 0.8 s delay and would reveal a
        // request that survived the hiding.
        Run(1.0);
        if (moment == Moment::BeforeTheRequest) {
            EXPECT_TRUE(Network->Sent.empty()) << "a spin not sent is dropped: nothing was paid";
            EXPECT_TRUE(Claims.empty());
        } else {
            EXPECT_EQ(ClaimedIndexes(), (std::vector<int>{2, 1, 0, 7, 6, 5, 4, 3, 2, 1}));
        }
        // Opening again and spinning the wheel to rest grants nothing more.
        const std::size_t claimed = Claims.size();
        // Opening the screen again must not replay the results already granted, so the number of
        // claims is compared before and after.
        wheel->GetSceneObject()->SetActive(true);
        wheel->Setup(SPIN);
        Run(3.0);
        EXPECT_EQ(Claims.size(), claimed);
        EXPECT_FALSE(wheel->IsBlocked());
        EXPECT_EQ(Blocked(), 0);
        // The wheel is removed before the next moment makes its own.
        wheel->GetSceneObject()->Destroy();
        Frames(1);
    }
}

TEST_F(SpinWheelTest, ASecondAnswerOrATapDuringASpinPaysAndGrantsNothingMore)
{
    Wheel->OnClickSpin();
    // The second tap falls into the delay before the request, and the third, a second later,
    // between request and answer. Neither may send another request.
    Wheel->OnClickSpin();
    Run(1.0);
    Wheel->OnClickSpin();
    ASSERT_EQ(Network->Sent.size(), 1u);
    Answer(true, R"({"ResultIndexes":[6]})");
    Answer(true, R"({"ResultIndexes":[6]})");
    Run(3.0);
    EXPECT_EQ(ClaimedIndexes(), std::vector<int>{6});
    EXPECT_EQ(Blocked(), 0);
}

TEST_F(SpinWheelTest, AWheelWithoutRewardsAlertsAndLeaves)
{
    // The event is registered again with a default configuration, which holds no rewards, and
    // stays in the calendar, so the rewards are what the wheel lacks.
    Configuration->Events.clear();
    auto& spin = AddEvent(SPIN, QuorlinLogic::EventModelType::SpinEvent);
    spin.SpinConfig = std::make_shared<QuorlinLogic::SpinEventBackendConfig>();
    Register();
    SetCalendar({{SPIN, -10, 3600}});
    Alerts->Shown.clear();
    Wheel->Setup(SPIN);
    // The whole list is compared, so a second alert would fail as well. The exit comes from Setup,
    // without a tap.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"EVENT_PROBLEM_OCCURED_SCREEN"});
    EXPECT_EQ(Exits, 1);
}

TEST_F(SpinWheelTest, AnUnknownResultTurnsToTheFirstPositionAndClaimsNothing)
{
    Wheel->OnClickSpin();
    Run(1.0);
    // The positions run from 0 to 7, so 42 matches none. The ring falls back to angle 0, but the
    // reward of position 0 is not granted in its place.
    Answer(true, R"({"ResultIndexes":[42]})");
    EXPECT_FLOAT_EQ(Wheel->_iconsRect->GetTransform()->LocalEulerAngles().Z, 0.0f);
    EXPECT_TRUE(Log.Contains("Item Angle has not been found"));
    Run(3.0);
    EXPECT_TRUE(Claims.empty());
    EXPECT_EQ(Blocked(), 0);
}

} // namespace
} // namespace Velmora::Testing
