// The tutorial overlay: elements shown from their step, the listener's scan and its reports, the
// markers' order within a step and their popup conditions, the replay of the last dialog, the end,
// and the first steps played by UI paths against the same steps played headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/ui/economy/EconomyScreensFixture.hpp"
#include "client/ui/economy/IncomeObjectsPanel.hpp"
#include "client/ui/economy/TutorialOverlay.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/social/ChooseNamePopup.hpp"
#include "engine/core/IAnalizer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/progression/SingleDialog.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using Platform::LogLevel;
using QuorlinLogic::GameManager;
using QuorlinLogic::TutorialMarkers;
using QuorlinLogic::TutorialStep;

// Keeps the names of sent events in call order and drops their values. Every SendEvent overload
// has to record, since a test counts names without knowing which overload was used; transactions,
// user properties and currency events are ignored.
class EventNames : public Harrowby::IAnalizer {
public:
    std::vector<std::string> Sent;
    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string& name, bool) override { Sent.push_back(name); }
    void SendEvent(const std::string& name, const std::map<std::string, Harrowby::AnalyticsValue>&) override
    {
        Sent.push_back(name);
    }
    void SendEvent(const std::string& name, const std::string&, double) override { Sent.push_back(name); }
    void SendEvent(const std::string& name, const std::string&, float) override { Sent.push_back(name); }
    void SendEvent(const std::string& name, const std::string&, const std::string&) override { Sent.push_back(name); }
    void SetUserProperty(const std::string&, const std::string&) override { }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

// Stands for the nickname popup: counts its set-ups and the parameter.
std::shared_ptr<TutorialStep> Step(int id, std::shared_ptr<QuorlinLogic::HelpersSetup> helpers, bool npc = false)
{
    auto step = std::make_shared<TutorialStep>();
    step->Id = id;
    // With a goal this high the steps change when a test calls GoToStep, not because the player
    // has earned enough.
    step->BasicCurrencyAmount = 1000000000; // never met by itself
    step->HasNpcBeforeStep = npc;
    // Step 0 gets character 10 and step 2 gets 12. The offset keeps the id of step 0 away from
    // zero, which the replay test uses for "nothing plays".
    step->NpcId = id + 10;
    if (npc)
        step->NpcDialogTags = {"LINE_OF_STEP_" + std::to_string(id)};
    // May be null, which makes a step without markers.
    step->HelpersSetup = std::move(helpers);
    return step;
}

// Loads a game without storing a save first and builds the screens, but leaves the overlay to each
// test, because probe objects, steps or a logged-in user have to be in place before it is built.
class TutorialOverlayTest : public Testing::EconomyScreensTest {
protected:
    void SetUp() override
    {
        EconomyScreensTest::SetUp();
        LoadGame();
        // The test keeps its own pointer to the recorder, so it can read and clear the names while
        // the game is sending to it.
        GameManager::RegisterAnalizer(Analytics);
        BuildScreens();
    }
    void TearDown() override
    {
        // These registrations are static and would outlast the test, so they are cleared before
        // the base fixture takes its part down.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        EconomyScreensTest::TearDown();
    }
    // Builds the overlay first and starts the tutorial half a second later, so that the listener
    // and the panel exist when the first step is told. UseSteps has to come before this call.
    void BuildOverlay()
    {
        TutorialOverlay::Build();
        Run(0.5);
        // As the start-up does: the tutorial starts and tells its step.
        GameManager::TutorialManager().TryStartTutorial();
        Run(0.3);
    }
    // Replaces the tutorial's steps by initializing the manager again from a save in which nothing
    // but the steps is filled in.
    void UseSteps(std::vector<std::shared_ptr<TutorialStep>> steps)
    {
        QuorlinLogic::GameSave save;
        save.TutorialSteps = std::move(steps);
        GameManager::TutorialManager().Initialize(save);
    }
    // Jumps to any step, backwards too, without meeting the goals between. The player's field is
    // written before the event, so a handler that reads the player sees the same step as the one
    // it is told.
    void GoToStep(int step)
    {
        GameManager::Player()->TutorialStep = step;
        GameManager::EventManager().OnTutorialStepChanged.Invoke(step);
        Run(0.05);
    }
    // Null when the panel is not there, before the overlay is built or after the end has destroyed
    // it, so callers check the result before using it.
    TutorialPanelBehaviour* Panel() const
    {
        Platform::SceneObject* panel = Driver->Find("Tutorial/Panel");
        return panel ? panel->GetComponent<TutorialPanelBehaviour>() : nullptr;
    }
    // The markers' objects are named by the number of their enum value, so the path follows the
    // enum if its values move.
    std::string Marker(TutorialMarkers marker) const
    {
        return "Tutorial/Panel/Marker[" + std::to_string(static_cast<int>(marker)) + "]";
    }

    ::Testing::LogCapture Log;
    std::shared_ptr<EventNames> Analytics = std::make_shared<EventNames>();
};

TEST_F(TutorialOverlayTest, ElementsShowFromTheirStepAndEveryStepIsReported)
{
    // Both probes exist before the overlay is built, because the listener collects its elements by
    // a scan and the count below expects to find exactly these two. The second keeps its default
    // step and so has to be visible from step 0.
    Platform::SceneObject* root = Host->CreateObject("Probe");
    auto* late = Host->CreateObject("FromStepFour", &root->GetTransform())->AddComponent<TutorialObjectBehaviour>();
    late->TutorialStep = 4;
    auto* always = Host->CreateObject("Always", &root->GetTransform())->AddComponent<TutorialObjectBehaviour>();
    BuildOverlay();
    EXPECT_TRUE(Log.Contains(LogLevel::Info, "Succesfuly registered all tutorial elements"));
    const auto* listener = Driver->Find("Tutorial/Listener")->GetComponent<TutorialListenerBehaviour>();
    EXPECT_EQ(listener->Elements().size(), 2u);

    for (int step = 0; step <= 5; ++step) {
        SCOPED_TRACE(step);
        // Cleared before each change, so the count of 1 belongs to this step alone and not to the
        // start-up or an earlier step.
        Analytics->Sent.clear();
        GoToStep(step);
        // Hidden for steps 0 to 3 and shown for 4 and 5: the element's own step is included.
        EXPECT_EQ(late->GetSceneObject()->ActiveSelf(), step >= 4);
        EXPECT_TRUE(always->GetSceneObject()->ActiveSelf());
        // Once per change, and again for a step already seen.
        EXPECT_EQ(
            std::count(Analytics->Sent.begin(), Analytics->Sent.end(), "TutorialStep_" + std::to_string(step)), 1);
    }
    // Going back from 5 to 2 hides the element again, so visibility follows the current step and
    // not the highest one reached.
    GoToStep(2);
    EXPECT_FALSE(late->GetSceneObject()->ActiveSelf());
}

TEST_F(TutorialOverlayTest, TheEndRevealsEveryElementForGoodAndTheOverlayGoes)
{
    Platform::SceneObject* root = Host->CreateObject("Probe");
    Platform::SceneObject* hidden = Host->CreateObject("FromStepNine", &root->GetTransform());
    hidden->AddComponent<TutorialObjectBehaviour>()->TutorialStep = 9;
    BuildOverlay();
    EXPECT_FALSE(hidden->ActiveSelf());
    // The end is told by the flag together with the ordinary step event. The step number sent is
    // the unchanged one, so the element of step 9 appears although that step was never reached.
    GameManager::Player()->IsTutorialFinished = true;
    GameManager::EventManager().OnTutorialStepChanged.Invoke(GameManager::Player()->TutorialStep);
    Run(0.1);
    EXPECT_TRUE(hidden->ActiveSelf()) << "shown at once";
    EXPECT_EQ(hidden->GetComponent<TutorialObjectBehaviour>(), nullptr) << "its tutorial part is gone";
    EXPECT_EQ(Driver->Find("Tutorial/Listener"), nullptr);
    Run(0.5);
    EXPECT_EQ(Driver->Find("Tutorial/Panel"), nullptr) << "the panel is destroyed 0.4 s after the end";
    // An element made after the end, hidden by its switch, shows itself for good when it wakes.
    Platform::SceneObject* later = Host->CreateObject("Later", &root->GetTransform());
    // Switched off before its components are added, so that it wakes at SetActive(true) below,
    // when its step and its switch are already set.
    later->SetActive(false);
    Platform::SceneObject* look = Host->CreateObject("Look", &later->GetTransform());
    auto* fade = later->AddComponent<Harrowby::SwitchBehaviour>();
    fade->TrueObject = look;
    fade->SetValue(false, false);
    auto* element = later->AddComponent<TutorialObjectBehaviour>();
    element->TutorialStep = 9;
    element->_switch = fade;
    later->SetActive(true);
    Run(0.05);
    // The object itself was just made active, so the check looks at the child, which the switch
    // had hidden.
    EXPECT_TRUE(look->ActiveSelf());
    EXPECT_EQ(later->GetComponent<TutorialObjectBehaviour>(), nullptr);
    EXPECT_EQ(later->GetComponent<Harrowby::SwitchBehaviour>(), nullptr);
}

TEST_F(TutorialOverlayTest, TheEndAsksALoggedInPlayerWithoutANicknameForOneOnce)
{
    auto model = std::make_shared<QuorlinLogic::UserModel>();
    // An id and an empty nickname together make the case in which the player is asked; both are
    // set before the overlay is built.
    model->UserId = "player-1";
    GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    GameManager::Settings().SetCurrentNickname("");
    BuildOverlay();

    GameManager::Player()->IsTutorialFinished = true;
    // Two events in a row stand for the end being told twice. The third, sent after the popup has
    // been closed, shows that closing it does not bring the question back.
    for (int i = 0; i < 2; ++i)
        GameManager::EventManager().OnTutorialStepChanged.Invoke(GameManager::Player()->TutorialStep);
    Run(0.5);
    Velmora::PopupManager& popups = *GameMaster::PopupManager();
    ASSERT_TRUE(popups.IsOpened(PopAbleType::ChangeNickname));
    auto* asked = Driver->Find("Shell/Popups/ChangeNickname")->GetComponent<ChooseNamePopupBehaviour>();
    ASSERT_NE(asked, nullptr);
    EXPECT_FALSE(asked->CanBeClosed()) << "asked with the parameter false";
    popups.HideAll(nullptr);
    Run(0.5);
    GameManager::EventManager().OnTutorialStepChanged.Invoke(GameManager::Player()->TutorialStep);
    Run(0.5);
    EXPECT_FALSE(popups.IsOpened(PopAbleType::ChangeNickname)) << "asked once";
    // The backend is reached through the static GameManager, so the user is logged out here to
    // keep the login from reaching later tests.
    GameManager::Backend().SetLoggedInUser(nullptr);
}

// Walks one panel through a table of actions. Each row starts from the state the row before it
// left, including whether the popup is open, so the rows cannot be reordered or run alone.
TEST_F(TutorialOverlayTest, TheFirstMarkerFollowsItsPopupConditionUntilPressedThenTheSecondShows)
{
    auto withSecond = std::make_shared<QuorlinLogic::HelpersSetup>();
    withSecond->IsFirstArrowActive = true;
    withSecond->FirstMarkerPosition = TutorialMarkers::WorldArrow;
    withSecond->FirstMarkerConditions
        = {{static_cast<std::int32_t>(PopAbleType::IncomeObjects), false, true, true}}; // while it is open
    withSecond->IsSecondMarkerActive = true;
    withSecond->SecondMarkerPosition = TutorialMarkers::WorldLightUp;
    // A copy of the whole setup, so the changes below leave the first one as it was. This one has
    // no second marker and no conditions, and shows its first marker whatever is open.
    auto withoutSecond = std::make_shared<QuorlinLogic::HelpersSetup>(*withSecond);
    withoutSecond->IsSecondMarkerActive = false;
    withoutSecond->FirstMarkerConditions = {};
    auto closedOnly = std::make_shared<QuorlinLogic::HelpersSetup>(*withoutSecond);
    // The two middle flags are swapped against the first setup: false, true shows the marker while
    // the popup is open, and true, false while it is closed.
    closedOnly->FirstMarkerConditions = {{static_cast<std::int32_t>(PopAbleType::IncomeObjects), true, false, true}};
    UseSteps({Step(0, withSecond), Step(1, withoutSecond), Step(2, closedOnly), Step(3, nullptr)});
    BuildOverlay();
    TutorialPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);

    // Act is run first, then Shown is compared with the panel's marker; -1 means that no marker is
    // shown.
    struct Case {
        const char* Name;
        std::function<void()> Act;
        int Shown;
    };
    const int world = static_cast<int>(TutorialMarkers::WorldArrow);
    const int lightUp = static_cast<int>(TutorialMarkers::WorldLightUp);
    const Case cases[] = {
        {"step 0, the popup closed", [] {}, -1},
        {"the popup opens",
            [this] {
                IncomeObjectsPanelBehaviour::ShowHide();
                Run(0.3);
            },
            world},
        {"the matching button pressed", [] { TutorialPanelBehaviour::RegisterHelpMarkerStepProgressed(); }, lightUp},
        {"the popup closes: the second marker stays",
            [this] {
                IncomeObjectsPanelBehaviour::ShowHide();
                Run(0.3);
            },
            lightUp},
        {"step 1 starts in the first state", [this] { GoToStep(1); }, world},
        {"pressed without a second marker", [] { TutorialPanelBehaviour::RegisterHelpMarkerStepProgressed(); }, -1},
        {"step 2, only while closed", [this] { GoToStep(2); }, world},
        {"opened",
            [this] {
                IncomeObjectsPanelBehaviour::ShowHide();
                Run(0.3);
            },
            -1},
        {"a step without helpers", [this] { GoToStep(3); }, -1},
    };
    // The popup is opened in the second row and closed in the fourth, so step 1 shows its arrow
    // with the popup closed. Step 2 then starts closed with its arrow shown, and opening the popup
    // takes it away.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Act();
        Run(0.05);
        EXPECT_EQ(panel->ShownMarker(), c.Shown);
    }
}

TEST_F(TutorialOverlayTest, AMarkerPointsAtItsTargetByPathAndStaysPutWithoutIt)
{
    auto helpers = std::make_shared<QuorlinLogic::HelpersSetup>();
    helpers->IsFirstArrowActive = true;
    helpers->FirstMarkerPosition = TutorialMarkers::WorldArrow;
    UseSteps({Step(0, helpers)});
    // BuildOverlay is not used here, because the target has to be replaced after the panel exists
    // but before the tutorial starts and shows the arrow.
    TutorialOverlay::Build();
    TutorialPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    panel->SetMarkerTarget(TutorialMarkers::WorldArrow, "Canvas/NoSuchButton");
    Run(0.5);
    GameManager::TutorialManager().TryStartTutorial();
    Run(0.3);
    const std::string marker = Marker(TutorialMarkers::WorldArrow);
    ASSERT_TRUE(Driver->IsActive(marker));
    // A target that is not built: the arrow keeps its own place.
    const Platform::Rect ownPlace = Driver->ScreenRect(marker).value();
    EXPECT_GT(ownPlace.Y, 0.0f);

    // Each arrow stands above its target, centred on it: another element, then its own button.
    for (const char* path : {"Canvas/Bar/Gems", TutorialPanelBehaviour::MarkerTargets()[0]}) {
        SCOPED_TRACE(path);
        // The target is changed while the arrow is already shown, so the arrow has to follow a new
        // path without a change of step.
        panel->SetMarkerTarget(TutorialMarkers::WorldArrow, path);
        Run(0.1);
        const std::optional<Platform::Rect> target = Driver->ScreenRect(path);
        ASSERT_TRUE(target) << "the target is built";
        const Platform::Rect arrow = Driver->ScreenRect(marker).value();
        // Centres are compared because the widths may differ: a target at 100 with width 40 has
        // its centre at 120, so an arrow of width 20 belongs at 110.
        EXPECT_NEAR(arrow.X + arrow.Width * 0.5f, target->X + target->Width * 0.5f, 1.0f);
        // Y grows upwards: for a target at 50 with height 30, the arrow's lower edge belongs at
        // 80.
        EXPECT_NEAR(arrow.Y, target->Y + target->Height, 1.0f);
    }
}

TEST_F(TutorialOverlayTest, ReplayPlaysTheLatestEarlierDialogDownToStepOne)
{
    // Only steps 0 and 2 have a dialog. From step 4 the search passes 4 and 3 and stops at 2,
    // while step 0 plays its own.
    UseSteps({Step(0, nullptr, true), Step(1, nullptr), Step(2, nullptr, true), Step(3, nullptr), Step(4, nullptr)});
    BuildOverlay();
    std::vector<int> played;
    // The handler writes to a local vector by reference, so it has to be removed before the test
    // returns.
    GameManager::EventManager().OnDialogReceived.Add(
        this, [&played](const QuorlinLogic::SingleDialog& dialog) { played.push_back(dialog.NpcId); });
    struct Case {
        int Step;
        int Npc; // 0: nothing plays
    };
    // Step 1 searches 1 only: step 0's dialog is never replayed.
    const Case cases[] = {{0, 10}, {1, 0}, {2, 12}, {3, 12}, {4, 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Step);
        GoToStep(c.Step);
        // Cleared after the step change, because entering a step with a dialog may play it by
        // itself; what is compared comes from the replay button.
        played.clear();
        ASSERT_TRUE(Driver->Click("Tutorial/Panel/Replay"));
        Run(0.05);
        EXPECT_EQ(played, c.Npc == 0 ? std::vector<int>{} : std::vector<int>{c.Npc});
    }
    GameManager::EventManager().OnDialogReceived.Remove(this);
}

// A fresh game played to the tutorial's end by UI paths only: the world is tapped, every arrow's
// target is pressed as it shows, and inside a screen the button the tutorial lights up is pressed
// once it can be (the world tapped meanwhile). Then the same steps headless (logic calls) on a new
// game: the state after both is the same.
TEST_F(TutorialOverlayTest, AFreshGameFollowsTheArrowsByUiPathsToTheEndLikeTheSameStepsHeadless)
{
    BuildOverlay();
    TutorialPanelBehaviour* panel = Panel();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(QuorlinLogic::TutorialManager::CurrentStep(), 0);
    EXPECT_TRUE(Driver->IsActive("Tutorial/Panel/TapTap")) << "step 0 shows the tapping hint";
    const std::string slot = "Shell/Popups/IncomeObjects/Window/List/Content/Slot[0]";
    const std::string cell = "Shell/Popups/Researches/Window/List/Content/Cell[0]";
    // The light-ups of the screens and the buttons they surround, in the order tried.
    const std::vector<std::pair<std::string, std::vector<std::string>>> lit = {
        {slot + "/LightUp", {slot + "/Buy"}},
        {cell + "/LightUp", {cell + "/Invent", cell + "/Accelerate"}},
    };
    std::vector<int> arrowsFollowed;
    // The clock's time when the invent button was pressed, used after the loop to tell how the
    // research was finished.
    double invented = 0.0;
    std::vector<int> steps{0};
    // Each turn makes one attempt and then starts again from what is on screen: dialog lines
    // first, then an arrow, then a lit button or the tap area. The limit ends a tutorial that is
    // stuck, which the assertion after the loop then reports.
    for (int action = 0; action < 2000 && !QuorlinLogic::TutorialManager::IsFinished(); ++action) {
        // A character's lines before a step lie over the screen: tapped through as a player does.
        if (Driver->IsActive("Canvas/Npc/Panel")) {
            Driver->Click("Canvas/Npc/Panel");
            Run(0.3);
            continue;
        }
        const int shown = panel->ShownMarker();
        // Markers that are light-ups are not followed here. They fall through to the search below,
        // which presses a button inside the screen they belong to.
        if (shown >= 0 && !panel->TutorialStepToArrowTransformPosition[static_cast<std::size_t>(shown)].IsLightUp) {
            const std::string& target
                = panel->TutorialStepToArrowTransformPosition[static_cast<std::size_t>(shown)].TargetPath;
            ASSERT_NE(Driver->Find(target), nullptr) << "marker " << shown << " points at " << target;
            // Waiting takes up one turn and presses nothing, so half a second of locked bars costs
            // about ten turns.
            if (!Driver->IsInteractable(target)) { // a tap locks the bars for half a second
                Run(0.05);
                continue;
            }
            ASSERT_TRUE(Driver->Click(target));
            // Recorded after a successful click, so the list holds the arrows that were pressed
            // and not each turn in which one was visible.
            arrowsFollowed.push_back(shown);
            Run(0.3);
            EXPECT_NE(panel->ShownMarker(), shown) << "the press swaps the arrow away";
            continue;
        }
        // The tap area is the fallback, and it also marks that nothing has been chosen yet: once a
        // button replaces it, the later ones are skipped. Buy therefore goes before Invent, and
        // Invent before Accelerate, which gets its turn when Invent can no longer be pressed.
        std::string press = "Canvas/TapArea";
        for (const auto& [light, buttons] : lit)
            if (Driver->IsActive(light))
                for (const std::string& button : buttons)
                    if (press == "Canvas/TapArea" && Driver->IsActive(button) && Driver->IsInteractable(button))
                        press = button;
        ASSERT_TRUE(Driver->Click(press)) << press;
        if (press == cell + "/Invent")
            invented = Clock->Now();
        Run(0.05);
        // A step is added when it differs from the last one, so many taps within a step give one
        // entry. The last action of the tutorial adds none, since the finished flag is tested
        // first.
        if (!QuorlinLogic::TutorialManager::IsFinished()
            && QuorlinLogic::TutorialManager::CurrentStep() != steps.back())
            steps.push_back(QuorlinLogic::TutorialManager::CurrentStep());
    }
    ASSERT_TRUE(QuorlinLogic::TutorialManager::IsFinished());
    // The time is taken at the press of the invent button, so waiting for the research to run out
    // would give at least 30 here.
    EXPECT_LT(Clock->Now() - invented, 5.0) << "the research was finished by its button, not by its 30 s";
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(arrowsFollowed,
        (std::vector<int>{
            static_cast<int>(TutorialMarkers::WorldArrow), static_cast<int>(TutorialMarkers::ReserachArrow)}));
    // The end: the listener goes at once, the panel 0.4 s later.
    EXPECT_EQ(Driver->Find("Tutorial/Listener"), nullptr);
    Run(0.5);
    EXPECT_EQ(Driver->Find("Tutorial/Panel"), nullptr);
    // The results are copied into plain values before the player is replaced below. This reference
    // belongs to the first game and is not read after that.
    const QuorlinLogic::Player& ui = *GameManager::Player();
    const int uiAmount = GameManager::IncomeObjects().GetById(1)->Amount;
    const bool uiResearch = GameManager::Researches().GetById(1)->IsInvented();
    const double uiGems = GameManager::Pocket().Premium().Amount();
    const int uiStep = ui.TutorialStep;

    // The same steps headless, on a new game: taps, five Archeans, the first research started and
    // finished (free in the tutorial).
    GameManager::OverridePlayer(std::make_shared<QuorlinLogic::Player>(), true, false);
    // The new game starts its tutorial in the same way as the overlay's, so both runs begin at
    // step 0.
    GameManager::TutorialManager().TryStartTutorial();
    ASSERT_EQ(QuorlinLogic::TutorialManager::CurrentStep(), 0);
    // Fetched after the player was replaced, so that these are the objects of the new game.
    auto headless = GameManager::IncomeObjects().GetById(1);
    auto research = GameManager::Researches().GetById(1);
    for (int action = 0; action < 2000 && !QuorlinLogic::TutorialManager::IsFinished(); ++action) {
        // Steps 0 to 2 try to buy. From step 3 on, the first successful turn starts the research
        // and a later one finishes it, as the research is then in progress.
        const bool done = QuorlinLogic::TutorialManager::CurrentStep() < 3 ? headless->Buy()
            : research->IsInProgress()                                     ? research->Accelerate()
                                                                           : research->Start();
        // A refused action, such as a purchase the pocket cannot pay for, turns into one tap, so
        // the money grows until the next try succeeds.
        if (!done)
            GameManager::Pocket().Click(false);
        Run(0.05);
    }
    EXPECT_TRUE(QuorlinLogic::TutorialManager::IsFinished());
    // What the steps lead to is compared, not the way there: the number of taps and the ordinary
    // money left may differ between the runs.
    EXPECT_EQ(headless->Amount, uiAmount);
    EXPECT_EQ(research->IsInvented(), uiResearch);
    // Two researches that were both left unfinished would also be equal, so the result itself is
    // checked too.
    EXPECT_TRUE(uiResearch);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), uiGems) << "the finish was free both ways";
    EXPECT_EQ(GameManager::Player()->TutorialStep, uiStep);
}

} // namespace
} // namespace Velmora
