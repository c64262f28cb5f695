/*
 * Drives the main screen's tap area with a simulated pointer and checks what follows a tap:
 * currency in the pocket, labels and icons taken from pools, the purse's landings and a short lock
 * on the menus. The fixture loads a save, then builds the shell and the main screen over one UI
 * system. Tests act through the driver, through game events or straight on the tap area, and
 * pointer input is followed by at least one frame before its effect is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/main/TapArea.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using Platform::Vector2;
using QuorlinLogic::GameManager;
constexpr double FRAME = 1.0 / 60.0;
constexpr Vector2 WORLD_POINT{540.0f, 900.0f}; // over the tap area, under no bar

class TapAreaTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because Game and Host, used below, come from it.
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        ShellScreen::Build();
        MainScreen::RegisterSprites();
        MainScreen::Build();
        RunFrames(2, FRAME);
        Area = ClickableAreaBehaviour::Instance();
        ASSERT_NE(Area, nullptr);
    }
    void TearDown() override
    {
        // Both registrations are static, so what the shell put there would outlast this fixture
        // and reach the next test. They are cleared while the UI still exists.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        // The driver was built on the UI system and the UI system on the host, so they go in the
        // reverse order, before the base fixture's own tear-down.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    void Frames(int count) { RunFrames(count, FRAME); }
    double Jules() const { return GameManager::Pocket().Jules().Amount(); }
    Platform::CanvasGroup* Root() const { return Driver->Find("Canvas")->GetComponent<Platform::CanvasGroup>(); }
    // Asks the icon's own animation component, while the labels are checked by their object's
    // active flag.
    bool Shown(const std::string& icon) const
    {
        return Driver->Find(icon)->GetComponent<ClickAnimationBehaviour>()->IsShown();
    }
    // Press and release go in with no frame between them, and the single frame after them handles
    // both. Thirty calls therefore take only 30 / 60 = 0.5 s of game time, which the pool tests
    // rely on.
    void Tap(Vector2 at = WORLD_POINT)
    {
        Driver->PointerDown(at);
        Driver->PointerUp(at);
        Frames(1);
    }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
    // Not owned: it points at the tap area's instance, which belongs to the built screen.
    ClickableAreaBehaviour* Area = nullptr;
};

TEST_F(TapAreaTest, OnePressAndOneReleaseMakeOneTap)
{
    struct Case {
        const char* What;
        std::vector<std::pair<bool, Vector2>> Events; // down (true) or up, where
        double Taps;
    };
    const Vector2 bar{540.0f, 1800.0f}; // on the top bar
    const std::vector<Case> cases = {
        {"one finger", {{true, WORLD_POINT}, {false, WORLD_POINT}}, 1},
        {"two fingers lifted one after the other",
            {{true, WORLD_POINT}, {true, {300, 800}}, {false, WORLD_POINT}, {false, {300, 800}}}, 1},
        {"a press without a release", {{true, WORLD_POINT}}, 0},
        {"pressed on the bar, released on the world", {{true, bar}, {false, WORLD_POINT}}, 0},
        {"a release alone", {{false, WORLD_POINT}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        const double before = Jules();
        // Each event gets a frame number of its own, counting up from the next frame, so a list of
        // four plays over four consecutive frames instead of collapsing into one.
        std::uint64_t frame = Driver->NextFrame();
        for (const auto& [down, at] : c.Events) {
            if (down)
                Driver->PointerDown(at, frame++);
            else
                Driver->PointerUp(at, frame++);
        }
        // One frame for each event and one more, so the last event has been dealt with before the
        // pocket is read.
        Frames(static_cast<int>(c.Events.size()) + 1);
        // The pocket keeps what earlier cases earned, so only the difference counts.
        EXPECT_EQ(Jules() - before, c.Taps);
        // Lift anything still pressed before the next case.
        Driver->PointerUp(WORLD_POINT);
        // After the case that only presses, this release may complete a tap. The frame run here
        // settles it before the next case reads its starting amount.
        Frames(1);
    }
}

TEST_F(TapAreaTest, LabelsAndIconsComeFromTheirPoolsInTurnAndThe31stReusesTheFirst)
{
    // The first tap lands away from WORLD_POINT, so slot 0 can later be told apart by its
    // position.
    Tap({200.0f, 700.0f});
    auto* first = Driver->Find("Canvas/TapArea/Labels/Slot[0]")->GetComponent<Platform::RectTransform>();
    const Vector2 firstPoint = first->AnchoredPosition();
    EXPECT_TRUE(Driver->IsActive("Canvas/TapArea/Labels/Slot[0]/Text"));
    EXPECT_EQ(Driver->PlainText("Canvas/TapArea/Labels/Slot[0]/Text"), "1");
    EXPECT_TRUE(Shown("Canvas/Flights/Jules/Icon[0]"));
    for (int i = 1; i < 30; ++i)
        Tap();
    // The counter doesn't wrap at the pool's size. Only the slot taken from it does: the 31st tap
    // finds 30 there, and 30 % 30 = 0 is the first label again.
    EXPECT_EQ(Area->CurrentSlot(), 30);
    Tap({800.0f, 500.0f}); // the 31st
    EXPECT_EQ(Area->CurrentSlot(), 31);
    EXPECT_NE(first->AnchoredPosition().X, firstPoint.X) << "the first label starts again from the new point";
    EXPECT_NEAR(first->AnchoredPosition().X, 800.0f, 1.0f);
    EXPECT_EQ(Driver->Find("Canvas/TapArea/Labels")->GetTransform().ChildCount(), 30u) << "no label was made";
}

TEST_F(TapAreaTest, WithoutALabelATapIsLoggedAndStillEarns)
{
    ::Testing::LogCapture log;
    // A pool size of zero leaves no slot to hand out, although the label objects already built
    // stay in the scene.
    Area->_maximumNumbersOfSlots = 0;
    Tap();
    EXPECT_EQ(Jules(), 1.0) << "the currency was added first";
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Cannot get slot for displaying Info"));
}

TEST_F(TapAreaTest, EveryLandingIconPulsesThePurseOnce)
{
    for (int i = 0; i < 5; ++i)
        Tap();
    // 90 frames are 1.5 s, long enough for the last of the five flights to end and its icon to
    // hide.
    Frames(90); // the flights land
    EXPECT_EQ(EnergyCurrencySlotBehaviour::Instance()->Landings(), 5);
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(Shown("Canvas/Flights/Jules/Icon[" + std::to_string(i) + "]")) << i;
    // A reused icon's earlier flight never lands.
    for (int i = 0; i < 31; ++i)
        Tap();
    // Icons are taken in turn and five are already used, so these taps start at Icon[5], and the
    // 31st comes back to it half a second later while it is still flying. That relaunch replaces
    // the first flight, so 31 taps give 30 landings.
    Frames(90);
    EXPECT_EQ(EnergyCurrencySlotBehaviour::Instance()->Landings(), 5 + 30);
}

TEST_F(TapAreaTest, TheMenusLockForHalfASecondAfterATapOnTheMonotonicClockOnly)
{
    Tap();
    EXPECT_FALSE(Root()->Interactable());
    EXPECT_FLOAT_EQ(Root()->Alpha(), 0.6f);
    // The tap area stays interactable although the group on the Canvas above it is locked.
    EXPECT_TRUE(Driver->IsInteractable("Canvas/TapArea")) << "tapping goes on";
    // The device clock stepped back an hour does not stretch the lock.
    Clock->Advance(-3600.0);
    Frames(20); // 0.33 s
    EXPECT_FALSE(Root()->Interactable());
    Frames(12); // 0.53 s
    EXPECT_TRUE(Root()->Interactable());
    EXPECT_FLOAT_EQ(Root()->Alpha(), 1.0f);

    // With a popup open nothing locks; closing it within the half second locks until it passed.
    auto* popups = GameMaster::PopupManager();
    popups->Show(PopAbleType::ConfirmPopup, ConfirmPopup::SetupConfig(nullptr, "CONFIRM_QUIT"));
    Frames(15);
    // Called directly, so the click reaches the tap area whatever the popup covers.
    Area->OnClick();
    Frames(2);
    EXPECT_TRUE(Root()->Interactable());
    popups->Hide();
    Frames(1);
    EXPECT_FALSE(Root()->Interactable());
    // With the 2 and 1 frames before, 33 frames have passed since the click: 0.55 s, just over the
    // half second.
    Frames(30);
    EXPECT_TRUE(Root()->Interactable());
}

TEST_F(TapAreaTest, AutoClickerTapsShowAt10PercentFromTheEdgesInTheMainWorldOnly)
{
    // The point differs from call to call, so the limits are tried many times. They are 10% and
    // 90% of 1080 by 1920: 108 to 972 across and 192 to 1728 up, with the upper ends themselves
    // left out, hence 971 and 1727.
    for (int i = 0; i < 300; ++i) {
        Area->OnAutoBotClicked(1.0);
        const Vector2 point = Area->LastAutobotPoint();
        ASSERT_GE(point.X, 108.0f);
        ASSERT_LE(point.X, 971.0f);
        ASSERT_GE(point.Y, 192.0f);
        ASSERT_LE(point.Y, 1727.0f);
    }
    EXPECT_EQ(Area->CurrentSlot(), 300);
    // Outside the main world nothing shows (the auto-clicker's currency was added by itself).
    GameScene heaven;
    // A scene passed to Refresh() means the player is away from the main world, and null means
    // back in it.
    Area->Refresh(&heaven);
    Area->OnAutoBotClicked(1.0);
    EXPECT_EQ(Area->CurrentSlot(), 300);
    EXPECT_FALSE(Driver->IsInteractable("Canvas/TapArea"));
    Area->Refresh(nullptr);
    EXPECT_TRUE(Driver->IsInteractable("Canvas/TapArea"));
}

TEST_F(TapAreaTest, WattsFlyFromThePointerAboveTheIncomePanel)
{
    // The pointer only moves, with no press. The frame after it lets the new position be read
    // before the event asks for it.
    Driver->PointerMove({300.0f, 600.0f});
    Frames(1);
    GameManager::EventManager().OnWattsAnimationLaunched.Invoke(5.0);
    EXPECT_TRUE(Shown("Canvas/Flights/Watts/Icon[0]"));
    auto* icon = Driver->Find("Canvas/Flights/Watts/Icon[0]")->GetComponent<Platform::RectTransform>();
    EXPECT_NEAR(icon->AnchoredPosition().X, 300.0f, 1.0f);
    GameManager::EventManager().OnIncomePanelOpened.Invoke();
    auto* canvas = Driver->Find("Canvas/Flights/Watts")->GetComponent<Platform::Canvas>();
    EXPECT_TRUE(canvas->OverrideSorting());
    // The flights must be drawn above the panel that has just opened, so their canvas sorts 10
    // above the popups' depth. The flight already under way goes on and still lands.
    EXPECT_EQ(canvas->SortingOrder(), GameMaster::PopupManager()->TargetDepth() + 10);
    Frames(90);
    EXPECT_EQ(PowderCurrencySlotBehaviour::Instance()->Landings(), 1);
}

TEST_F(TapAreaTest, TheTrailTurnsToPointBackAlongTheFlight)
{
    struct Case {
        Vector2 To;
        float Angle; // between the backward motion and up, unsigned
    };
    // All flights start at (100, 100). Going to (600, 100) is motion to the right, so back is
    // left, 90 degrees from up. Going to (100, 600) is straight up, so back is down, 180. Going to
    // (0, 0) is down and left, so back is up and right, 45.
    const Case cases[] = {{{600, 100}, 90.0f}, {{100, 600}, 180.0f}, {{100, 0}, 0.0f}, {{0, 0}, 45.0f}};
    auto* icon = Driver->Find("Canvas/Flights/Jules/Icon[29]")->GetComponent<ClickAnimationBehaviour>();
    // Without the curves and the randomizer the path is a straight line, so the angle follows from
    // the two end points alone.
    icon->_xCurve = nullptr;
    icon->_yCurve = nullptr;
    icon->_randomizerWetDry = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.To.X) + "," + std::to_string(c.To.Y));
        icon->LaunchAnimation({100.0f, 100.0f}, c.To, nullptr);
        // The direction comes from the icon's motion, so it has to have moved before the angle is
        // read.
        Frames(2);
        EXPECT_NEAR(icon->TrailAngle(), c.Angle, 0.5f);
        icon->Reset();
    }
}

} // namespace
} // namespace Velmora
