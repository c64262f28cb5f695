// Badges: the markers' precedence, fades only when the shown state changes, events that refresh
// once a frame through self-removing subscriptions, the shared questions and the main badges.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/Badges.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/MainBadges.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/SkillTree.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// A badge whose questions a test sets; it counts how often each was asked.
class TestBadge : public BadgeBehaviour {
public:
    // These flags decide which questions GetDelegates hands out. The tests clear them in
    // MakeBadge's callback, before the badge is enabled, so that the badge starts out without
    // them.
    bool HasCounter = true;
    bool HasChecker = true;
    bool HasExclamation = true;
    // The answers are read by the lambdas at the moment of asking, so a test may change them on a
    // live badge. The badge shows the new answer only after its next refresh.
    int CountValue = 0;
    bool CheckValue = false;
    bool ExclamationValue = false;
    // Counts how often each question ran. Tests compare these numbers to tell a refresh from a
    // mere mark, and to show that a question without its marker stays unasked.
    int CountAsked = 0;
    int CheckAsked = 0;
    int ExclamationAsked = 0;
    int Refreshes = 0;
    // Null leaves the badge without a subscription. Set it before the object is activated, because
    // listening starts with enabling. The badge does not own the event.
    QuorlinLogic::EventManager::Callback<>* Event = nullptr;

protected:
    // Each lambda captures this, so the returned values must not be called after the badge is
    // gone. The comma expression raises the counter first and then yields the answer, which lets
    // one expression do both.
    DelegateValues GetDelegates() override
    {
        DelegateValues values;
        if (HasCounter)
            values.Counter = [this] { return ++CountAsked, CountValue; };
        if (HasChecker)
            values.Checker = [this] { return ++CheckAsked, CheckValue; };
        if (HasExclamation)
            values.Exclamation = [this] { return ++ExclamationAsked, ExclamationValue; };
        return values;
    }
    void ListenEvents() override
    {
        // The event is tied to the refresh mark and not to a refresh. Five events in one frame
        // therefore set the same mark five times, and the questions are asked once when the frame
        // runs.
        if (Event)
            Subscriptions().MarkOn(*Event, RefreshMark());
    }
};

// Builds badges on the loaded client's canvas and reads back what they show. Badges are compared
// through their canvas groups' alpha, so a test has to let the fade end before it calls Shown.
class BadgesTest : public Testing::ControlsTest {
protected:
    // Every marker is present by default. The tests fill this by position in the order check,
    // count, exclamation, so {false, true, false} means a count marker alone; reordering the
    // fields would silently change those cases.
    struct Markers {
        bool Check = true;
        bool Count = true;
        bool Exclamation = true;
    };

    // A badge with the markers asked for, set up on an inactive object and then enabled.
    template <class T = TestBadge>
    T* MakeBadge(
        const std::string& name, Markers markers = {}, std::type_identity_t<std::function<void(T&)>> before = {})
    {
        // T is not deduced from the callback, because std::type_identity_t shields that parameter.
        // A plain lambda therefore converts to the std::function, and T is TestBadge unless the
        // caller names another badge.
        Platform::SceneObject* object = MakeElement(name, Canvas, {0, 0, 60, 60});
        // The object must be inactive before the component is added. Otherwise the badge would be
        // enabled at once, before its markers, its questions and its event are in place.
        object->SetActive(false);
        T* badge = object->AddComponent<T>();
        AddMarkers(*badge, markers);
        if (before)
            before(*badge);
        // Activation enables the badge with everything wired. This is the point where it begins to
        // listen and starts its first fade, so the callback above is the last chance to prepare
        // it.
        object->SetActive(true);
        return badge;
    }

    // The badge's own group sits on its object and fades the badge as a whole, while each marker
    // gets a group on a child. A marker that is not asked for leaves its pointer as it was, which
    // the badge takes as missing.
    void AddMarkers(BadgeBehaviour& badge, Markers markers)
    {
        Platform::SceneObject* object = badge.GetSceneObject();
        badge.Group = object->AddComponent<Platform::CanvasGroup>();
        if (markers.Check)
            badge.Check = MakeElement("Check", object, {0, 0, 60, 60})->AddComponent<Platform::CanvasGroup>();
        if (markers.Count) {
            badge.Count = MakeElement("Count", object, {0, 0, 60, 60})->AddComponent<Platform::CanvasGroup>();
            // The number is a child of the count marker, so the count's group governs its
            // visibility too.
            badge.CountText
                = MakeElement("Number", badge.Count->GetSceneObject(), {0, 0, 60, 60})->AddComponent<Platform::Text>();
        }
        if (markers.Exclamation)
            badge.Exclamation = MakeElement("Mark", object, {0, 0, 60, 60})->AddComponent<Platform::CanvasGroup>();
    }

    // Which marker shows: "check", "count N", "exclamation" or "hidden".
    static std::string Shown(const BadgeBehaviour& badge)
    {
        // The whole badge is tested first, because the markers keep their alpha under a faded
        // badge. A badge halfway through its fade, at 0.5 for example, also reads as hidden.
        if (badge.Group->Alpha() < 0.99f)
            return "hidden";
        // Markers are either fully on or not counted, so the comparison with 1.0 is exact. A
        // missing marker is skipped before its alpha is read.
        if (badge.Check && badge.Check->Alpha() == 1.0f)
            return "check";
        if (badge.Count && badge.Count->Alpha() == 1.0f)
            return "count " + badge.CountText->GetText();
        if (badge.Exclamation && badge.Exclamation->Alpha() == 1.0f)
            return "exclamation";
        // The badge is visible but no marker is on. No test expects this text, so such a state
        // makes the comparison fail and names itself in the output.
        return "none";
    }
};

TEST_F(BadgesTest, TheCheckWinsThenACountThenTheExclamationElseTheBadgeFadesOut)
{
    struct Case {
        const char* Name;
        Markers Present;
        bool Check;
        int Count;
        bool Exclamation;
        std::string Expected;
    };
    // The columns are the present markers, the check, count and exclamation answers, and the
    // expected text. In "a check without its marker" the check answers true but has nothing to
    // show it, so the count of 2 wins; with the marker present the same answers would show the
    // check.
    const Case cases[] = {
        {"check over a count", {}, true, 5, true, "check"},
        {"count", {}, false, 5, true, "count 5"},
        {"no number limit or grouping", {}, false, 123456, false, "count 123456"},
        {"zero: the exclamation", {}, false, 0, true, "exclamation"},
        {"zero and nothing else", {}, false, 0, false, "hidden"},
        {"a check without its marker", {false, true, true}, true, 2, false, "count 2"},
        {"a count without its marker", {true, false, true}, false, 2, true, "exclamation"},
        {"an exclamation without its marker", {true, true, false}, false, 0, true, "hidden"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The callback may capture the case by reference, because MakeBadge runs it before it
        // returns and does not keep it. The running index gives each badge an object name of its
        // own.
        TestBadge* badge = MakeBadge("Badge" + std::to_string(index++), c.Present, [&c](TestBadge& b) {
            b.CheckValue = c.Check;
            b.CountValue = c.Count;
            b.ExclamationValue = c.Exclamation;
        });
        // 0.3 seconds are 30 frames of 10 ms, enough for a fade of about 0.2 seconds to finish
        // before the badge is read.
        Run(0.3);
        EXPECT_EQ(Shown(*badge), c.Expected);
        // A question is asked only when its marker exists.
        if (!c.Present.Count) {
            EXPECT_EQ(badge->CountAsked, 0);
        }
        if (!c.Present.Check) {
            EXPECT_EQ(badge->CheckAsked, 0);
        }
        if (!c.Present.Exclamation) {
            EXPECT_EQ(badge->ExclamationAsked, 0);
        }
    }

    // A badge without any question stays hidden.
    TestBadge* silent
        = MakeBadge("Silent", {}, [](TestBadge& b) { b.HasCounter = b.HasChecker = b.HasExclamation = false; });
    // With no question to ask there is nothing to show, so the badge stays at the zero alpha it
    // gets when enabled.
    Run(0.3);
    EXPECT_EQ(Shown(*silent), "hidden");
}

TEST_F(BadgesTest, AShownBadgeStartsNoFadeAndAnEnabledOneFadesInFromNothing)
{
    // The check's answer is set before enabling, so the first refresh already wants the badge
    // visible and the fade begins straight away.
    TestBadge* badge = MakeBadge("Badge", {}, [](TestBadge& b) { b.CheckValue = true; });
    EXPECT_EQ(badge->Group->Alpha(), 0.0f) << "hidden at once when enabled";
    EXPECT_TRUE(badge->IsFading());
    EXPECT_TRUE(badge->Group->Interactable()) << "interactable as the fade starts";
    Run(0.1);
    // Half the alpha after 0.1 seconds puts the whole fade at about 0.2 seconds. The tolerance of
    // 0.1 allows for a frame or two of offset.
    EXPECT_NEAR(badge->Group->Alpha(), 0.5f, 0.1f);
    // This brings the total to 0.25 seconds, past the end of the fade, so the alpha must be
    // exactly 1.
    Run(0.15);
    EXPECT_EQ(badge->Group->Alpha(), 1.0f);
    badge->Refresh();
    // Both ways of refreshing reach the same answer as before, and a fade starts only when the
    // shown state changes.
    badge->RefreshManually();
    EXPECT_FALSE(badge->IsFading()) << "already shown: no tween";

    badge->CheckValue = false;
    badge->Refresh();
    // Input is switched off when the fade-out starts, not when it ends, so a vanishing badge takes
    // no more clicks.
    EXPECT_FALSE(badge->Group->Interactable());
    Run(0.3);
    EXPECT_EQ(Shown(*badge), "hidden");
    EXPECT_EQ(badge->Check->Alpha(), 1.0f) << "the markers keep their state under the faded badge";

    badge->GetSceneObject()->SetActive(false);
    badge->CheckValue = true;
    badge->GetSceneObject()->SetActive(true);
    // Enabling starts from zero alpha even though the check now answers true. An alpha left from
    // an earlier showing is not reused.
    EXPECT_EQ(badge->Group->Alpha(), 0.0f);
    // A fade that ends after the badge went does nothing.
    badge->GetSceneObject()->Destroy();
    Run(0.3);
}

TEST_F(BadgesTest, ManyEventsInAFrameRefreshOnceAndAGoneBadgeIsNeverAsked)
{
    auto& event = GameManager::EventManager().OnAgeStateChanged;
    // The loaded game may already have handlers on this event, so the test compares with this
    // baseline instead of with zero.
    const std::size_t others = event.Count();
    TestBadge* badge = MakeBadge("Badge", {}, [&event](TestBadge& b) {
        b.Event = &event;
        b.CountValue = 1;
    });
    Frames(1);
    // Taken after the first frame, so that questions asked while the badge was being enabled do
    // not count. The checks below look only at the growth from here.
    const int asked = badge->CountAsked;
    for (int i = 0; i < 5; ++i)
        event.Invoke();
    // Invoke returns with the counter unchanged, because the handler only sets the mark. The
    // question is asked in the frame that follows.
    EXPECT_EQ(badge->CountAsked, asked) << "events only mark the badge";
    Frames(1);
    EXPECT_EQ(badge->CountAsked, asked + 1) << "one refresh for the frame";
    Frames(2);
    EXPECT_EQ(badge->CountAsked, asked + 1) << "nothing marked: no refresh";

    badge->GetSceneObject()->SetActive(false);
    event.Invoke();
    Frames(1);
    EXPECT_EQ(badge->CountAsked, asked + 1) << "a disabled badge does not listen";

    badge->GetSceneObject()->SetActive(true);
    // One handler more than the baseline after disabling and enabling again: the old subscription
    // was dropped and not doubled.
    EXPECT_EQ(event.Count(), others + 1);
    // The removal has to be immediate here. The event is raised on the next line, before any frame
    // could carry out a deferred destruction.
    badge->GetSceneObject()->DestroyImmediate();
    event.Invoke();
    Frames(2);
    EXPECT_EQ(event.Count(), others) << "the handle went with the badge";
}

// Logs a user in (mail waiting or not) without the backend.
void LogIn(bool mailWaiting)
{
    // The user is built around this model, and the mail question follows its IsMailReceived flag.
    // Setting the user replaces an earlier one, so a test can call this again to change the
    // answer.
    auto model = std::make_shared<QuorlinLogic::UserModel>();
    model->UserId = "player-1";
    model->IsMailReceived = mailWaiting;
    GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
}

TEST_F(BadgesTest, TheSharedQuestionsReadTheGameAtTheMomentOfTheCall)
{
    QuorlinLogic::Player* player = GameManager::Player();
    ASSERT_NE(player, nullptr);
    Settings* settings = GameMaster::Settings();
    ASSERT_NE(settings, nullptr);
    // Entry i of the thresholds takes level i + 1 to level i + 2.
    const auto& thresholds = GameManager::Config()->LevelThresholds;
    ASSERT_TRUE(thresholds && thresholds->size() >= 5);
    // Experience is a running total, so reaching level 5 takes the sum of the first four entries.
    // With thresholds of 10, 20, 30 and 40, for example, the total would be 100.
    double toLevelFive = 0;
    for (std::size_t i = 0; i < 4; ++i)
        toLevelFive += static_cast<double>((*thresholds)[i]);
    // The expected number of choices comes from the loaded skill data instead of a constant, so
    // the test holds if the data gains or loses skill levels.
    int levelsWithSkills = 0; // of the levels 1 to 5
    for (int level = 1; level <= 5; ++level)
        levelsWithSkills += GameManager::Skills().AreSkillsAvailableForLevel(level) ? 1 : 0;
    const auto* jules = GameManager::IncomeObjects().GetIncomeObjectsForCurrencyType(QuorlinLogic::CurrencyType::Basic);
    ASSERT_TRUE(jules && !jules->empty());
    const auto& researches = GameManager::Researches().GetAll();
    ASSERT_FALSE(researches.empty());

    struct Case {
        const char* Name;
        std::function<void()> Arrange;
        std::function<int()> Ask;
        int Expected;
    };
    // The cases run in order on one game and are not reset between them: the user, the experience
    // and the running research stay for later rows. The expected values are computed while this
    // array is built, before the first Arrange runs, so they describe the game as loaded. Keep
    // both in mind when you move or add a row.
    const Case cases[] = {
        {"offline: no event quests", [] {}, &BadgeActions::EventsQuestToClaim, 0},
        {"offline: no mail", [] {}, [] { return int(BadgeActions::IsMailToDownload()); }, 0},
        {"offline: the quests are the normal ones", [] {},
            [] { return BadgeActions::QuestsToClaim() - BadgeActions::NormalQuestsToClaim(); }, 0},
        {"no party opened: nothing of the party", [] {},
            [] {
                // The four answers are added as 0 or 1, so the sum is 0 only if each of them is
                // false.
                return int(BadgeActions::IsAnyGuildPartyMilestoneToClaim()) + int(BadgeActions::HeavenBadgeChecker())
                    + int(BadgeActions::HeavenBadgeExclamation()) + int(BadgeActions::MenuMoreBadgeExclamation());
            },
            0},
        {"logged in without mail", [] { LogIn(false); }, [] { return int(BadgeActions::MenuMoreBadgeChecker()); }, 0},
        {"mail waits", [] { LogIn(true); }, [] { return int(BadgeActions::MenuMoreBadgeChecker()); }, 1},
        {"daily tasks never viewed", [] {}, [] { return int(BadgeActions::AreDailyTasksNotSeen()); }, 1},
        {"daily tasks viewed yesterday",
            [settings] { settings->SetDailyTaskViewTimestamp(QuorlinLogic::Timer::DayTimestamp() - 1); },
            [] { return int(BadgeActions::AreDailyTasksNotSeen()); }, 1},
        {"daily tasks viewed today",
            [settings] { settings->SetDailyTaskViewTimestamp(QuorlinLogic::Timer::DayTimestamp()); },
            [] { return int(BadgeActions::AreDailyTasksNotSeen()); }, 0},
        {"level 5, no skill chosen",
            [player, toLevelFive] {
                // The experience stays for the next case too. An empty set of chosen levels means
                // that each level up to 5 with skills still waits for a choice.
                player->Experience = toLevelFive;
                player->SkillsLevel = std::set<int>{};
            },
            &BadgeActions::SkillsToChoose, levelsWithSkills},
        {"level 5, skills chosen on levels 2 and 4",
            [player] {
                // Two choices made take two from the count, which presumes that levels 2 and 4
                // both offer skills in the loaded data.
                player->SkillsLevel = std::set<int>{2, 4};
            },
            &BadgeActions::SkillsToChoose, levelsWithSkills - 2},
        {"every Jules object bought",
            [jules] {
                // With one of each owned, nothing is left for the badge to point at. The next case
                // takes the first object back to zero and expects the badge only if that object
                // can be displayed.
                for (const auto& object : *jules)
                    object->Amount = 1;
            },
            [] { return int(BadgeActions::IncomeObjectsBadge()); }, 0},
        {"the first one not bought", [jules] { jules->front()->Amount = 0; },
            [] { return int(BadgeActions::IncomeObjectsBadge()); }, int(jules->front()->GetIsAbleToBeDisplayed())},
        {"a research running",
            [&researches] {
                // Starting now with a length of 3600 keeps the research running while the
                // remaining cases are asked.
                researches.front()->InventionStartTimestamp = QuorlinLogic::Timer::Timestamp();
                researches.front()->CalculatedInventionTime = 3600;
            },
            &BadgeActions::ResearchesToStart, 0},
        {"the next age while a research runs", [] {}, [] { return int(BadgeActions::EonBadge()); },
            int(GameManager::Ages().GetNextAge() && GameManager::Ages().GetNextAge()->IsAbleToBeResearched()
                && !GameManager::Ages().GetNextAge()->IsInProgress())},
        {"an empty inventory has nothing unseen", [] {}, &BadgeActions::NotSeenItems,
            static_cast<int>(player->GetInventory().GetItems().size())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        EXPECT_EQ(c.Ask(), c.Expected);
    }
    // Confirms that the summed thresholds really led to level 5. Otherwise the skill cases would
    // have counted over a different range of levels.
    ASSERT_EQ(player->GetCurrentLevel(), 5);
}

TEST_F(BadgesTest, InHeavenTheMoreBadgeDropsThePartyButStillShowsWaitingMail)
{
    SceneLoader::Reset();
    ShellScreen::Build();
    auto* more = MakeBadge<MenuMoreBadgeBehaviour>("More");
    auto* heaven = MakeBadge<HeavenBadgeBehaviour>("Heaven");
    Run(0.3);
    // Nobody is logged in yet, so there is no mail to show.
    EXPECT_EQ(Shown(*more), "hidden");
    LogIn(true); // raises OnUserRefreshed
    Run(0.3);
    EXPECT_EQ(Shown(*more), "check");

    GameMaster::SceneManager()->ShowGameScene(GameSceneType::Heaven);
    // 30 frames of 0.05 seconds give the scene 1.5 seconds to load. The assertion after it stops
    // the test if no scene is current, since the answers below would then say nothing about
    // heaven.
    RunFrames(30, 0.05);
    ASSERT_NE(GameMaster::SceneManager()->GetCurrentGameScene(), nullptr);
    EXPECT_FALSE(BadgeActions::HeavenBadgeChecker());
    EXPECT_FALSE(BadgeActions::HeavenBadgeExclamation());
    EXPECT_EQ(Shown(*more), "check") << "the mail still waits";
    EXPECT_EQ(Shown(*heaven), "hidden");

    // This model leaves the mail flag at its default. Replacing the user raises the same refresh
    // as the login did, and the badge hides without a direct call to Refresh.
    auto model = std::make_shared<QuorlinLogic::UserModel>();
    GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    Run(0.3);
    EXPECT_EQ(Shown(*more), "hidden") << "refreshed by the user's refresh";
    SceneLoader::Reset();
}

TEST_F(BadgesTest, TheMainBadgesFollowTheirEvents)
{
    // Each badge gets only the markers listed, in the order check, count, exclamation: the first
    // two show a number, while the income and eon badges show only a check.
    auto* researches = MakeBadge<ResearchesBadgeBehaviour>("Researches", {false, true, false});
    auto* skills = MakeBadge<SkillsBadgeBehaviour>("Skills", {false, true, false});
    auto* income = MakeBadge<IncomeObjectsBadgeBehaviour>("Income", {true, false, false});
    auto* more = MakeBadge<MenuMoreBadgeBehaviour>("More");
    auto* heaven = MakeBadge<HeavenBadgeBehaviour>("Heaven");
    auto* eon = MakeBadge<EonBadgeBehaviour>("Eon", {true, false, false});
    Run(0.3);
    auto& events = GameManager::EventManager();
    struct Subscribed {
        const char* Event;
        std::size_t Count;
        std::size_t Expected;
    };
    // The expected numbers are lower bounds, one for each badge that listens to the event. The
    // counts are read here, while all six badges are enabled.
    const Subscribed subscribed[] = {
        {"OnCurrencyChanged", events.OnCurrencyChanged.Count(), 1}, // researches
        {"OnBigBangDone", events.OnBigBangDone.Count(), 3}, // eon, researches, skills
        {"OnResearchesStateChanged", events.OnResearchesStateChanged.Count(), 3}, // eon, researches, income
        {"OnIncomeStateChanged", events.OnIncomeStateChanged.Count(), 2}, // eon, income
        {"OnSkillsStateChanged", events.OnSkillsStateChanged.Count(), 1},
        {"OnQuestsStateChanged", events.OnQuestsStateChanged.Count(), 1},
        {"OnUserRefreshed", events.OnUserRefreshed.Count(), 1},
        {"OnGuildRefreshed", events.OnGuildRefreshed.Count(), 1},
        {"OnGuildPartyRefreshed", events.OnGuildPartyRefreshed.Count(), 1},
    };
    // Other parts of the loaded game listen too: each badge adds its own handler.
    for (const Subscribed& s : subscribed) {
        SCOPED_TRACE(s.Event);
        EXPECT_GE(s.Count, s.Expected);
    }
    // The difference before and after disabling one badge is exact, whatever else listens to the
    // event.
    const std::size_t before = events.OnCurrencyChanged.Count();
    researches->GetSceneObject()->SetActive(false);
    EXPECT_EQ(events.OnCurrencyChanged.Count(), before - 1) << "removed when disabled";

    // The income objects badge follows the income's state.
    const auto* objects
        = GameManager::IncomeObjects().GetIncomeObjectsForCurrencyType(QuorlinLogic::CurrencyType::Basic);
    for (const auto& object : *objects)
        object->Amount = 1;
    // The test raises the event itself after changing the amounts. The run then covers the frame
    // that refreshes the marked badge and the fade that follows.
    events.OnIncomeStateChanged.Invoke();
    Run(0.3);
    EXPECT_EQ(Shown(*income), "hidden");
    objects->front()->Amount = 0;
    events.OnIncomeStateChanged.Invoke();
    Run(0.3);
    // Whether the object can be displayed is asked after its amount went back to zero, so the
    // expectation matches the state the badge has just read.
    EXPECT_EQ(Shown(*income), objects->front()->GetIsAbleToBeDisplayed() ? "check" : "hidden");
    (void)skills;
    (void)more;
    (void)heaven;
    (void)eon;
}

} // namespace
} // namespace Velmora
