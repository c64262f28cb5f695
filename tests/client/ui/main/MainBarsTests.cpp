/*
 * Drives the top bar, the bottom menu with its more panel, and the popups as a player would: a
 * test clicks an object by its path, runs some frames, then reads labels, alerts, popup state or
 * positions. The fixture loads the save and sets the screen size, then builds the shell and after
 * it the main screen. Slides, popups and scene switches take time, so the number of frames between
 * an action and its check matters. Alerts gather in one stream that is emptied as it is read. Game
 * state is reached through static managers, which the fixture and some tests put back at their
 * end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ConsoleAlerts.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/main/TapArea.hpp"
#include "client/ui/main/WorldView.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
// One frame at 60 per second: 6 frames are 0.1 s, 15 are 0.25 s and 30 are half a second.
constexpr double FRAME = 1.0 / 60.0;

// The loaded game with the shell's layer (its alerts written to `Alerts`) and the main screen on a
// 1080 by 1920 screen, offline (a log-in fails).
class MainBarsTest : public Testing::ClientLoadTest {
protected:
    // The order matters: the driver is built on the UI system, and the save is loaded and the
    // screen sized before any screen is built. A failed load ends the set-up with a fatal failure,
    // and the test body is then not run.
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        ShellScreen::Build(std::make_shared<ConsoleAlerts>(Alerts));
        MainScreen::RegisterSprites();
        MainScreen::Build();
        RunFrames(2, FRAME);
    }
    // The alert manager and the input blocker are registered statically and would outlast the
    // fixture, while the alerts write to its `Alerts` stream, so both are cleared first. The
    // driver goes before the UI system it was built on, and both go before the base class tears
    // down.
    void TearDown() override
    {
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    void Frames(int count) { RunFrames(count, FRAME); }
    // Gives null when no object stands at the path.
    Platform::Text* Label(const std::string& path) const
    {
        Platform::SceneObject* object = Driver->Find(path);
        return object ? object->GetComponent<Platform::Text>() : nullptr;
    }
    // Reads and empties the stream in one go, so the next call returns only what was raised in
    // between.
    std::string TakeAlerts()
    {
        std::string text = Alerts.str();
        Alerts.str({});
        return text;
    }
    // Registers a yes/no question under another kind: a built screen for that route.
    void BuildPopup(PopAbleType kind)
    {
        const PopupKind row{kind, "Test", &MakeConfirmPopup, nullptr};
        auto* root = Driver->Find("Shell/Popups")->GetComponent<Platform::RectTransform>();
        SpawnPopup(row, *root);
    }
    // Turns a row of the button table into the path the driver clicks: Shop in the top bar gives
    // "Canvas/Bar/Shop", Heaven in the more panel gives "Canvas/Menu/More/Heaven". A bar outside
    // the three cases gives an empty path.
    static std::string PathOf(const MainButton& button)
    {
        switch (button.Bar) {
        case MenuBar::Top:
            return std::string("Canvas/Bar/") + button.Name;
        case MenuBar::Bottom:
            return std::string("Canvas/Menu/Buttons/") + button.Name;
        case MenuBar::More:
            return std::string("Canvas/Menu/More/") + button.Name;
        }
        return {};
    }
    // Hands a user straight to the backend with no log-in request, which could not succeed
    // offline. A further call sets a new user in place of the last, as the extra level test does.
    void LogInUser(bool banned = false, double extraExperience = 0.0)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "u1";
        model->IsBanned = banned;
        model->ExtraExperience = extraExperience;
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }

    // Members are destroyed in reverse order, so even without TearDown the driver would go before
    // the UI system, and the stream the alerts write to would go last.
    std::ostringstream Alerts;
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
};

// Checks the rule first as a plain function, then its effect on the labels.
TEST_F(MainBarsTest, APurseIsRedrawnOnlyWhenItsAmountMovedByHalfACentOrMore)
{
    // The bound in doubles: a difference of exactly 0.005 redraws.
    struct Case {
        double Last;
        double Amount;
        bool Redrawn;
    };
    // The pairs around 1000 stay clear of the bound, where a difference of doubles is no longer
    // exact: 1000.004 is about 0.004 away and stays, 1000.01 is about 0.01 away and redraws. The
    // step down to 999.99 shows that a loss counts like a gain.
    const Case cases[] = {{0.0, 0.004, false}, {0.0, 0.005, true}, {0.0, 0.006, true}, {1000.0, 1000.004, false},
        {1000.0, 1000.01, true}, {1000.0, 999.99, true}, {5.0, 5.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Last) + " to " + std::to_string(c.Amount));
        EXPECT_EQ(TopBarBehaviour::IsRedrawNeeded(c.Last, c.Amount), c.Redrawn);
    }
    // On the screen: a purse that did not move is left alone, one that moved is rewritten.
    Platform::Text* jules = Label("Canvas/Bar/Jules/Label");
    // A text the bar would not write itself: as long as it stays, nothing has redrawn the label.
    jules->SetText("marker");
    Frames(3);
    EXPECT_EQ(jules->GetText(), "marker");
    // A gain of 1000 is far over the bound, so one frame is enough to replace the marker with the
    // shortened amount.
    GameManager::Pocket().Jules().AddSingle(1000, true, false);
    Frames(1);
    EXPECT_EQ(jules->GetText(), "1k");
    // A change of the notation redraws every purse at once, with no amount changed.
    for (const char* purse : {"Jules", "Watts", "Gems"})
        Label(std::string("Canvas/Bar/") + purse + "/Label")->SetText("marker");
    GameManager::EventManager().OnNotationTypeChanged.Invoke();
    Frames(1);
    for (const char* purse : {"Jules", "Watts", "Gems"})
        EXPECT_NE(Driver->PlainText(std::string("Canvas/Bar/") + purse + "/Label"), "marker") << purse;
}

// Changes the income behind the label's back and runs ten frames, in which the label must stay
// stale. Only after the event may the new income appear.
TEST_F(MainBarsTest, TheIncomeLabelIsRedrawnOnItsEventsOnly)
{
    auto object = GameManager::IncomeObjects().GetById(1);
    ASSERT_TRUE(object);
    object->Amount += 50; // no event
    Frames(10);
    EXPECT_EQ(Driver->PlainText("Canvas/Bar/Income"), "0 /s") << "the income is never polled";
    GameManager::EventManager().OnIncomeStateChanged.Invoke();
    Frames(1);
    EXPECT_NE(Driver->PlainText("Canvas/Bar/Income"), "0 /s");
}

// Walks the table twice on the same running game, logged out and then logged in, so each case
// starts from what the one before it left behind. That is why a case ends by draining the alerts,
// hiding all popups and letting them close.
TEST_F(MainBarsTest, EveryButtonOfTheTableLeadsSomewhereLoggedOutAndLoggedIn)
{
    // What each button does logged out (offline, so a log-in fails) and logged in: OPENS means its
    // popup opens where its screen is built and the "arrives later" alert shows where it is not.
    const std::string OPENS = "(opens)";
    // Opens and closes itself again when what it shows cannot be fetched (no server here).
    const std::string CLOSES = "(opens, closes)";
    const std::string offline = "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN";
    // An expected text other than the two markers is searched for within the alerts raised, and an
    // empty one demands that no alert was raised at all.
    struct Case {
        const char* Button;
        std::string LoggedOut;
        std::string LoggedIn;
    };
    const std::vector<Case> cases = {{"BigBang", OPENS, OPENS}, {"Shop", OPENS, OPENS}, {"Settings", OPENS, OPENS},
        {"Chat", offline, OPENS}, {"World", OPENS, OPENS}, {"Research", OPENS, OPENS}, {"Quests", OPENS, OPENS},
        {"Ages", OPENS, OPENS}, {"Species", OPENS, OPENS}, {"DailyTasks", OPENS, OPENS}, {"Statistics", offline, OPENS},
        {"Events", offline, OPENS}, {"Mailbox", offline, CLOSES}, {"Leaderboard", "", OPENS},
        {"Friends", offline, OPENS}, {"Heaven", offline, ""},
        // Logged out the player is below the level that opens guilds; logged in the Heaven button
        // before it has taken the game to Heaven, where the more panel's buttons are not shown.
        {"Guild", "REQUAIRED_LEVEL", ""}};
    // More opens the panel and not a popup, so it has no row. A button newly added to the table
    // fails here until it gets a case.
    ASSERT_EQ(cases.size() + 1, MainButtons().size()) << "every button but More has a case";
    auto* popups = GameMaster::PopupManager();
    for (bool loggedIn : {false, true}) {
        if (loggedIn)
            LogInUser();
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.Button) + (loggedIn ? " logged in" : " logged out"));
            const MainButton* button = FindMainButton(c.Button);
            ASSERT_NE(button, nullptr);
            // The More button toggles, so it is clicked only while the panel is shut; a click on
            // an open panel would hide the very button under test. Twenty frames outlast the slide
            // of 0.25 s.
            if (button->Bar == MenuBar::More && !BottomMenuBehaviour::Instance()->IsMoreRectVisible()) {
                Driver->Click("Canvas/Menu/Buttons/More");
                Frames(20);
            }
            ASSERT_TRUE(Driver->Click(PathOf(*button)));
            Frames(30);
            const std::string shown = TakeAlerts();
            const std::string& expected = loggedIn ? c.LoggedIn : c.LoggedOut;
            // OPENS is met in two ways. A route with a built screen must have its popup open; one
            // without falls through to the later branch that asks for the alert.
            if (expected == OPENS && IsBuilt(button->Opens)) {
                EXPECT_TRUE(popups->IsOpened(button->Opens));
                EXPECT_EQ(shown.find(ARRIVES_LATER_KEY), std::string::npos) << shown;
            } else if (expected == CLOSES) {
                EXPECT_FALSE(popups->IsOpened(button->Opens));
                EXPECT_EQ(shown.find(ARRIVES_LATER_KEY), std::string::npos) << shown;
            } else if (expected == OPENS) {
                EXPECT_NE(shown.find(ARRIVES_LATER_KEY), std::string::npos) << shown;
            } else if (expected.empty()) {
                EXPECT_EQ(shown, "");
            } else {
                EXPECT_NE(shown.find(expected), std::string::npos) << shown;
            }
            EXPECT_FALSE(Driver->IsInteractable("Shell/Blocker/Counted")) << "input is unblocked in every case";
            popups->HideAll(nullptr);
            Frames(30);
        }
    }
    // Logged in, the Heaven button took the game to Heaven.
    Frames(60);
    EXPECT_TRUE(SceneManager::Instance()->IsVisible(GameSceneType::Heaven));
}

// The user is logged in, so the alert comes from the ban and not from the failed log-in that a
// logged-out click on the chat gives.
TEST_F(MainBarsTest, ABannedUserGetsTheAlertInsteadOfTheChat)
{
    LogInUser(true);
    Driver->Click("Canvas/Bar/Chat");
    Frames(2);
    EXPECT_NE(TakeAlerts().find("YOU_ARE_BANNED"), std::string::npos);
}

// Both kinds are registered before the first click, so each route has a screen to open. The stack
// then grows to the income objects with the quests above them, and two calls of the same button
// take it down one popup at a time.
TEST_F(MainBarsTest, AButtonOfABuiltScreenTogglesItAndClosesOnlyThePopupOnTop)
{
    BuildPopup(PopAbleType::IncomeObjects);
    BuildPopup(PopAbleType::Quests);
    auto* popups = GameMaster::PopupManager();
    Driver->Click("Canvas/Menu/Buttons/World");
    Frames(30);
    EXPECT_TRUE(popups->IsOpened(PopAbleType::IncomeObjects));
    EXPECT_EQ(TakeAlerts(), "");
    popups->Show(PopAbleType::Quests);
    Frames(30);
    // The world button with the income objects under the quests closes the quests, on top.
    BottomMenuBehaviour::ShowWorld();
    Frames(30);
    EXPECT_FALSE(popups->IsOpened(PopAbleType::Quests));
    EXPECT_TRUE(popups->IsOpened(PopAbleType::IncomeObjects));
    // The income objects are now on top themselves, so the same call closes the button's own popup
    // and nothing is left open.
    BottomMenuBehaviour::ShowWorld();
    Frames(30);
    EXPECT_FALSE(popups->IsAnythingOpened());
}

// The panel moves along X: 0 is open, and its own width is closed, just outside its open place.
// The arrow is mirrored by a negative X scale while the panel is open.
TEST_F(MainBarsTest, TheMorePanelSlidesOpenAndClosedAndItsArrowPointsBack)
{
    BottomMenuBehaviour* menu = BottomMenuBehaviour::Instance();
    ASSERT_NE(menu, nullptr);
    auto* more = Driver->Find("Canvas/Menu/More")->GetComponent<Platform::RectTransform>();
    // Looks the scale up anew on each call, since it changes from step to step.
    auto arrow = [&] { return Driver->Find("Canvas/Menu/Buttons/More/Icon")->GetTransform().LocalScale().X; };
    const float width = more->GetRect().Width;
    struct Step {
        const char* What;
        bool Open;
        float X;
        float ArrowSign;
    };
    EXPECT_FLOAT_EQ(more->AnchoredPosition().X, width) << "closed as it wakes";
    EXPECT_FALSE(Driver->IsInteractable("Canvas/Menu/More/Heaven"));
    // Every click toggles, so the steps depend on their order, each starting where the last one
    // ended.
    const Step steps[]
        = {{"open", true, 0.0f, -1.0f}, {"close", false, width, 1.0f}, {"open again", true, 0.0f, -1.0f}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.What);
        Driver->Click("Canvas/Menu/Buttons/More");
        Frames(6); // 0.1 s: still sliding
        EXPECT_TRUE(menu->IsMoreSliding());
        EXPECT_GT(more->AnchoredPosition().X, 0.0f);
        EXPECT_LT(more->AnchoredPosition().X, width);
        // With the six frames before, 18 frames or 0.3 s have passed since the click, so the slide
        // is over and the panel rests at its end position.
        Frames(12); // past 0.25 s
        EXPECT_EQ(menu->IsMoreRectVisible(), step.Open);
        EXPECT_NEAR(more->AnchoredPosition().X, step.X, 0.01f);
        // Only the sign is compared, so the size of the scale is free to change.
        EXPECT_EQ(arrow() < 0.0f, step.ArrowSign < 0.0f);
        EXPECT_EQ(Driver->IsInteractable("Canvas/Menu/More/Heaven"), step.Open);
    }
    // A big bang hides both bars and snaps the panel shut; its end shows them again.
    GameManager::EventManager().OnBigBangStarted.Invoke();
    Frames(20);
    EXPECT_FALSE(menu->IsMoreRectVisible());
    EXPECT_NEAR(more->AnchoredPosition().X, width, 0.01f);
    EXPECT_NEAR(Driver->EffectiveAlpha("Canvas/Menu"), 0.0f, 0.01f);
    EXPECT_NEAR(Driver->EffectiveAlpha("Canvas/Bar"), 0.0f, 0.01f);
    // Being invisible is not enough: a bar at zero alpha must not take clicks either.
    EXPECT_FALSE(Driver->IsInteractable("Canvas/Bar/Shop"));
    GameManager::EventManager().OnBigBangDone.Invoke();
    Frames(20);
    EXPECT_GT(Driver->EffectiveAlpha("Canvas/Bar"), 0.9f);
    EXPECT_TRUE(Driver->IsInteractable("Canvas/Menu/Buttons/World"));
}

// Starts from Max so that the first press has to wrap round to x1; the fourth comes back to Max.
// The press number serves both as the value of the mode and as the index of its label, so 0 is
// "x1" and 3 is "MAX", and the order of the labels must follow the enum.
TEST_F(MainBarsTest, TheBuyingModeButtonCyclesThroughTheFourModesAndStoresThem)
{
    auto& settings = GameManager::Settings();
    settings.SetCurrentBuyingMode(QuorlinLogic::BuyingMode::Max);
    // The button is made here by the test, directly under the canvas, which gives it the path
    // clicked below.
    BuyModeButtonBehaviour::Make("BuyMode", *Driver->Find("Canvas"), {0.0f, 0.0f});
    Frames(1);
    const char* labels[] = {"x1", "x10", "x100", "MAX"};
    EXPECT_EQ(Driver->PlainText("Canvas/BuyMode/Label"), "MAX");
    for (int press = 0; press < 4; ++press) {
        SCOPED_TRACE(press);
        Driver->Click("Canvas/BuyMode");
        Frames(1);
        EXPECT_EQ(static_cast<int>(settings.CurrentBuyingMode()), press);
        EXPECT_EQ(Driver->PlainText("Canvas/BuyMode/Label"), labels[press]);
    }
}

// Goes through three states: no user, a user without extra experience, and one with plenty. Being
// logged in is not enough to show the line.
TEST_F(MainBarsTest, TheExtraLevelLineShowsOnlyWithAnExtraLevelAboveZero)
{
    EXPECT_FALSE(Driver->IsActive("Canvas/Menu/ExtraLevelBoost"));
    LogInUser(false, 0.0);
    Frames(1);
    EXPECT_FALSE(Driver->IsActive("Canvas/Menu/ExtraLevelBoost")) << "extra level 0";
    LogInUser(false, 1.0e12);
    Frames(1);
    EXPECT_TRUE(Driver->IsActive("Canvas/Menu/ExtraLevelBoost"));
    EXPECT_NE(Driver->PlainText("Canvas/Menu/ExtraLevelBoost/Text")->find("Extra level"), std::string::npos);
}

TEST_F(MainBarsTest, TheBackButtonShowsOverHeavenAndReturnsToTheWorld)
{
    EXPECT_FALSE(Driver->IsActive("Canvas/Back/Button"));
    LogInUser();
    Driver->Click("Canvas/Menu/Buttons/More");
    Frames(20);
    Driver->Click("Canvas/Menu/More/Heaven");
    // Ninety frames, 1.5 s, leave room for the scene switch to finish; the next line stops the
    // test if it has not.
    Frames(90);
    ASSERT_TRUE(SceneManager::Instance()->IsVisible(GameSceneType::Heaven));
    EXPECT_TRUE(Driver->IsActive("Canvas/Back/Button"));
    EXPECT_FALSE(ClickableAreaBehaviour::Instance()->IsAbleToDisplayAutobotClicks()) << "no taps in Heaven";
    // The Heaven button while Heaven is shown only clicks.
    BottomMenuBehaviour::OnClickShowHeaven();
    // Two frames are far fewer than the ninety given to a real switch, so a switch begun by the
    // call would be caught under way.
    Frames(2);
    EXPECT_FALSE(SceneManager::Instance()->IsSwitching());
    Driver->Click("Canvas/Back/Button");
    Frames(90);
    EXPECT_TRUE(SceneManager::Instance()->IsVisible(GameSceneType::Main));
    EXPECT_FALSE(Driver->IsActive("Canvas/Back/Button"));
    EXPECT_TRUE(ClickableAreaBehaviour::Instance()->IsAbleToDisplayAutobotClicks());
}

// Shows the same popup twice, once keeping the top bar visible and once not. Only the first may
// raise the bar's canvas, to the popups' target depth plus the sorting gap, and closing must bring
// it back to its base depth.
TEST_F(MainBarsTest, APopupThatKeepsTheBarVisibleLiftsThePursesAboveIt)
{
    BuildPopup(PopAbleType::IncomeObjects);
    auto* popups = GameMaster::PopupManager();
    auto* canvas = Driver->Find("Canvas/Bar")->GetComponent<Platform::Canvas>();
    const int base = TopBarBehaviour::Instance()->BaseCanvasDepth();
    struct Case {
        bool TopBarVisible;
        bool Lifted;
    };
    for (const Case& c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.TopBarVisible);
        // The manager's popup has to be a PopableObject for the flag to be reachable; the cast
        // gives null for any other type.
        auto* popup = dynamic_cast<PopableObject*>(popups->GetRegisteredPopup(PopAbleType::IncomeObjects));
        ASSERT_NE(popup, nullptr);
        // Set before Show, so the opening popup already carries the flag.
        popup->IsTopBarVisible = c.TopBarVisible;
        popups->Show(PopAbleType::IncomeObjects);
        Frames(20);
        EXPECT_EQ(canvas->SortingOrder(), c.Lifted ? popups->TargetDepth() + GameMaster::SortingOrderGap : base);
        // Both cases use the same registered popup, so it is closed before the next one shows it
        // again.
        popups->Hide();
        Frames(20);
        EXPECT_EQ(canvas->SortingOrder(), base) << "back as spawned once it closed";
    }
}

// Moves the notch adjustment and the safe area together and expects the bar and the popup layer to
// end on the same anchor. It then checks that a bar created later takes up the stored position by
// itself.
TEST_F(MainBarsTest, TheTopBarKeepsToThePopupsTopEdgeAsTheAdjustmentAndTheSafeAreaMove)
{
    auto* bar = Driver->Find("Canvas/Bar")->GetComponent<Platform::RectTransform>();
    auto* popups = Driver->Find("Shell/Popups")->GetComponent<Platform::RectTransform>();
    auto* position = Driver->Find("Canvas/Bar")->GetComponent<TopBarPositionBehaviour>();
    ASSERT_NE(position, nullptr);
    EXPECT_FLOAT_EQ(bar->AnchorMax().Y, 1.0f) << "a fresh game's bar is at the top";
    struct Case {
        Platform::Rect Area;
        float Adjustment;
        float Top;
    };
    // The expected anchor is the top of the safe area divided by the screen height less the
    // adjustment. In the fourth row the top is 100 + 1700 = 1800 and the height 1920 + 50 = 1970,
    // about 0.914. The last row brings back the full screen, which the new bar below is measured
    // against.
    const Case cases[] = {
        {{0, 0, 1080, 1920}, -100.0f, 1920.0f / 2020.0f},
        {{0, 0, 1080, 1920}, -37.5f, 1920.0f / 1957.5f},
        {{0, 0, 1080, 1800}, 0.0f, 1800.0f / 1920.0f},
        {{0, 100, 1080, 1700}, -50.0f, 1800.0f / 1970.0f},
        {{0, 0, 1080, 1920}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Adjustment);
        Platform::Screen::SetSafeArea(c.Area);
        GameManager::EventManager().OnNotchAdjusted.Invoke(c.Adjustment);
        Frames(2);
        EXPECT_NEAR(bar->AnchorMin().Y, c.Top, 1e-5f);
        EXPECT_NEAR(bar->AnchorMax().Y, c.Top, 1e-5f);
        EXPECT_NEAR(bar->AnchorMax().Y, popups->AnchorMax().Y, 1e-5f) << "the bar and the popups' top move together";
        EXPECT_FLOAT_EQ(position->Adjustment(), c.Adjustment);
    }
    // The stored position is the one a newly woken bar takes.
    GameMaster::Settings()->SetTopBarPosition(-100.0);
    Platform::SceneObject* other = Kit::TopBand("OtherBar", *Driver->Find("Canvas"), 100.0f, 0.0f, 0.0f);
    // The position was only stored, with no event raised and no frame run since, so the new bar
    // can have it only from the settings as the component is added.
    other->AddComponent<TopBarPositionBehaviour>();
    EXPECT_NEAR(other->GetComponent<Platform::RectTransform>()->AnchorMax().Y, 1920.0f / 2020.0f, 1e-5f);
    // Puts the stored position back to zero, so it does not linger in the settings.
    GameMaster::Settings()->SetTopBarPosition(0.0);
}

TEST_F(MainBarsTest, AButtonPinnedToAWorldObjectStandsOverIt)
{
    Platform::SceneObject* world = WorldView::Build(*Host, "WorldPinned", QuorlinLogic::AgeType::Kambr, false);
    Frames(2);
    Platform::SceneObject* sun = world->GetTransform().Find("Sun")->GetSceneObject();
    Platform::SceneObject* pin = Kit::Centred("Pin", *Driver->Find("Canvas"), {0.0f, 0.0f}, {120, 120});
    // Kept inactive while the three fields are filled in, so the component is switched on with its
    // rectangle, target and camera in place.
    pin->SetActive(false);
    auto* follow = pin->AddComponent<UIWorldPositionFollowableBehaviour>();
    follow->_myRectTransform = pin->GetComponent<Platform::RectTransform>();
    follow->_transformToFollow = &sun->GetTransform();
    follow->_camera = WorldView::MainCamera();
    pin->SetActive(true);
    Frames(2);
    // The expected place is worked out apart from the component by projecting the sun through the
    // same camera; the pin's centre may be off by one pixel.
    const Platform::Vector3 screen = WorldView::MainCamera()->WorldToScreenPoint(sun->GetTransform().Position());
    const Platform::Rect placed = Driver->ScreenRect("Canvas/Pin").value();
    EXPECT_NEAR(placed.Center().X, screen.X, 1.0f);
    EXPECT_NEAR(placed.Center().Y, screen.Y, 1.0f);
    // Without a camera it stays where it was and nothing throws.
    follow->_camera = nullptr;
    Frames(2);
    EXPECT_NEAR(Driver->ScreenRect("Canvas/Pin")->Center().X, placed.Center().X, 0.01f);
}

TEST_F(MainBarsTest, AButtonReportsTheTutorialMarkerItsCurrentStepPointsAt)
{
    const auto step = GameManager::TutorialManager().GetCurrentStep();
    // The step is tested for null before its helpers are read. The rest of the test writes through
    // both, so without them it is skipped and not failed.
    if (QuorlinLogic::TutorialManager::IsFinished() || !step || !step->HelpersSetup)
        GTEST_SKIP() << "the clean game starts with no tutorial step showing a marker";
    // Points the step at the World button whatever marker it had, so the result does not depend on
    // which step the game starts with.
    step->HelpersSetup->FirstMarkerPosition = QuorlinLogic::TutorialMarkers::WorldArrow;
    std::vector<QuorlinLogic::TutorialMarkers> reported;
    // The listener is filed under `this` and captures the local vector by reference, so it has to
    // be removed before the test returns.
    BottomMenuBehaviour::OnHelpMarkerStepProgressed().Add(
        this, [&](QuorlinLogic::TutorialMarkers marker) { reported.push_back(marker); });
    Driver->Click("Canvas/Menu/Buttons/Research");
    Frames(2);
    EXPECT_TRUE(reported.empty()) << "the step points at another button";
    Driver->Click("Canvas/Menu/Buttons/World");
    Frames(2);
    // Comparing the whole vector also catches a marker reported twice for one click.
    EXPECT_EQ(reported, (std::vector{QuorlinLogic::TutorialMarkers::WorldArrow}));
    BottomMenuBehaviour::OnHelpMarkerStepProgressed().Remove(this);
}

} // namespace
} // namespace Velmora
