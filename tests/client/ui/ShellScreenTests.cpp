// The shell's layer: the alert toast, the input blockers, the in-game banner, the popup bases,
// the consent popup and the back key.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/AdsManager.hpp"
#include "client/services/FakeRewardedAdProvider.hpp"
#include "client/services/PrivacyPolicyPopup.hpp"
#include "client/shell/Alerts.hpp"
#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/InGameNotificationsManager.hpp"
#include "client/shell/RootCanvasBehaviour.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::CameraCullingMode;
using QuorlinLogic::GameManager;

// Run counts time in these steps, so 0.1 s is ten frames and a check in the middle of a fade is at
// most about one frame away from its ideal value.
constexpr double FRAME = 1.0 / 100.0;

// A plain popup a test registers under any kind.
class TestPopup : public PopableObject {
public:
    // Counts the calls of Setup, so a test can tell that one Show sets the popup up once and not
    // again when its fade ends.
    int Setups = 0;
    void Setup(const Harrowby::PopupParameter&) override { ++Setups; }
};

// Loads the game and builds only the shell's layer over it, without the main screen. The cases
// reach the objects through Driver by path and let time pass through Run; nothing on the screen
// advances between two calls of Run.
class ShellScreenTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        // The base goes first: Game and Host, used from here on, are the base's.
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        // Ui works on Host and Driver on Ui, so they are made in this order and released in the
        // reverse one in TearDown.
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        Shell = ShellScreen::Build();
        Run(0.05);
    }
    void TearDown() override
    {
        // The logic keeps these two through static calls, not in the fixture. They are cleared
        // while the shell's objects still exist, so the logic doesn't go on using an alert manager
        // or a blocker that goes away with the host.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        // Driver refers to Ui and Ui to Host, so both have to be gone before the base's TearDown
        // takes the host down.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }

    // Frames of FRAME seconds for that much time.
    void Run(double seconds)
    {
        // The half rounds to the nearest frame, because a quotient just below a whole number would
        // otherwise lose a frame in the cast. 0.125 s gives 12.5 + 0.5, so 13 frames; 0.004 s
        // gives 0.9, so none at all.
        const int frames = static_cast<int>(seconds / FRAME + 0.5);
        RunFrames(frames, FRAME);
    }

    // Builds by hand a popup the manager can show: a scene object with a canvas, a canvas group
    // and a TestPopup, registered under the given kind. The scene object holds the popup; the
    // returned pointer is only for looking at it and ends with the shell.
    TestPopup* AddPopup(PopAbleType type)
    {
        // The parent is the shell's own popup layer, so the test's popup lies among the real ones
        // and its path is Shell/Popups/Test followed by the kind's name.
        Platform::SceneObject* object
            = Host->CreateObject("Test" + ToString(type), &Driver->Find("Shell/Popups")->GetTransform());
        // Inactive, transparent and deaf to input is the state before the first Show. The fade
        // test relies on it: it expects Show to activate the object and the alpha to climb from 0.
        object->SetActive(false);
        object->AddComponent<Platform::RectTransform>()->Stretch();
        object->AddComponent<Platform::Canvas>()->SetOverrideSorting(true);
        auto* group = object->AddComponent<Platform::CanvasGroup>();
        group->SetAlpha(0.0f);
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        auto* popup = object->AddComponent<TestPopup>();
        popup->SetCanvasGroup(group);
        popup->SetPopupType(type);
        // The group and the kind are set before this call and before the registration, so the
        // popup is complete by the time the manager can show it.
        popup->OnSpawned();
        GameMaster::PopupManager()->RegisterPopup(*popup, type);
        return popup;
    }

    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }

    // The object that takes a touch first (the front raycast target), empty for none.
    std::string TopTouchTarget() const
    {
        // The list runs from back to front, hence the walk from its end. Entries whose graphic is
        // gone are skipped, and so are those whose canvas groups let touches through; the first
        // one left is what a finger would hit.
        const auto& hits = Ui->HitTargets();
        for (auto it = hits.rbegin(); it != hits.rend(); ++it)
            if (Platform::Graphic* target = it->Target.Get())
                if (Platform::UiSystem::GroupsBlockRaycasts(target->GetSceneObject()))
                    return target->GetSceneObject()->Name();
        return {};
    }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
    // Not owned: the object belongs to the host's scene. After DestroyImmediate in the
    // untranslated alerts case this pointer must not be used again.
    Platform::SceneObject* Shell = nullptr;
};

TEST_F(ShellScreenTest, AnAlertMovesOutThenFadesAndANewOneStartsAgainFromTheCentre)
{
    AlertManager* alerts = AlertManager::Instance();
    ASSERT_NE(alerts, nullptr);
    auto* rect = alerts->_toAnimate.Get();
    auto* group = alerts->_canvasGroupToAnimate.Get();
    EXPECT_EQ(group->Alpha(), 0.0f) << "hidden until the first alert";

    // The first alert has already moved for 0.1 s when the second replaces it. The checks after
    // the second Show run before another frame does, so the new text, the position 0 and the full
    // alpha must be set by Show itself and not by the next update.
    QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {"4"});
    Run(0.1);
    QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {"6"});
    EXPECT_EQ(alerts->CurrentText(), "You need to reach level 6 first.");
    EXPECT_EQ(rect->AnchoredPosition().Y, 0.0f);
    EXPECT_EQ(group->Alpha(), 1.0f);

    // The move: half-way after half of the move time; the fade waits for the move to end.
    struct Point {
        double At;
        float Y;
        float Alpha;
    };
    // The times and the distance are read from the component, so the table stays right when the
    // toast's settings change.
    const float move = alerts->_moveOutTime;
    const float fade = alerts->_fadeOutTime;
    const float distance = alerts->_toMove.Y;
    // Times count from the second alert. With a move of 1 s and a fade of 0.5 s the rows would
    // fall at 0.5, 1.25 and 1.55 s: half the way at full alpha, the whole way at half alpha, then
    // gone. The last row's extra 0.05 s covers the frame rounding.
    const Point points[] = {
        {move * 0.5, distance * 0.5f, 1.0f},
        {move + fade * 0.5, distance, 0.5f},
        {move + fade + 0.05, distance, 0.0f},
    };
    double elapsed = 0;
    for (const Point& point : points) {
        SCOPED_TRACE(point.At);
        // The table holds absolute times, so only the part since the previous point is run. Each
        // part is rounded to whole frames, which the tolerances below allow for.
        Run(point.At - elapsed);
        elapsed = point.At;
        EXPECT_NEAR(rect->AnchoredPosition().Y, point.Y, distance * 0.03f);
        EXPECT_NEAR(group->Alpha(), point.Alpha, 0.04f);
    }
    EXPECT_FALSE(group->BlocksRaycasts()) << "a toast never takes touches";
}

TEST_F(ShellScreenTest, TheMoveRunsInUnscaledTimeAndTheFadeInGameTime)
{
    AlertManager* alerts = AlertManager::Instance();
    Host->SetTimeScale(0.0);
    QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {"4"});
    // Longer than move and fade together, so a fade that ignored the time scale would have ended
    // by now and the alpha check would catch it.
    Run(alerts->_moveOutTime + alerts->_fadeOutTime + 0.2);
    EXPECT_NEAR(alerts->_toAnimate->AnchoredPosition().Y, alerts->_toMove.Y, 0.5f);
    EXPECT_EQ(alerts->_canvasGroupToAnimate->Alpha(), 1.0f) << "the game's time stands still";
    Host->SetTimeScale(1.0);
}

TEST_F(ShellScreenTest, UntranslatedAlertsShowTheirTextExactlyAndNoManagerLosesThem)
{
    // The markup must reach the player as characters, not as a colour. The toast therefore holds
    // the escaped form, while PlainText gives back the text as it is read on the screen.
    QuorlinLogic::AlertManager::ShowUntranslated("<color=red>gift</color> & more");
    EXPECT_EQ(AlertManager::Instance()->CurrentText(), Platform::EscapeRichText("<color=red>gift</color> & more"));
    EXPECT_EQ(Driver->PlainText("Shell/Alert/Toast/Text").value_or(""), "<color=red>gift</color> & more");

    Shell->DestroyImmediate();
    ::Testing::LogCapture log;
    // With the shell destroyed there is no manager left. Both kinds of call must come back
    // normally and log one error each; the whole list is compared, so an additional error fails
    // too.
    QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {"4"});
    QuorlinLogic::AlertManager::ShowUntranslated("text");
    EXPECT_EQ(log.Lines(Platform::LogLevel::Error),
        (std::vector<std::string>{"Alert manager is null", "Alert manager is null"}));
}

TEST_F(ShellScreenTest, TheCountedLayerStaysWhileAnyHolderWantsItAndThePlainOneIsNotCounted)
{
    InputBlocker* blocker = InputBlocker::Instance();
    ASSERT_NE(blocker, nullptr);
    const int start = QuorlinLogic::InputBlocker::Count();
    // The table's expectations are absolute, so a count left over from elsewhere would shift every
    // row; the case stops here instead.
    ASSERT_EQ(start, 0);
    ::Testing::LogCapture log;
    struct Step {
        void (*Call)();
        bool Counted;
        bool Plain;
    };
    // The count goes 1, 2, 1, 0 and then -1 at the third StartUnblocking, which logs the warning
    // and is set back to 0. The plain layer is a mere switch: two calls of Block are undone by a
    // single Unblock.
    const Step steps[] = {
        {&InputBlocker::StartBlocking, true, false},
        {&InputBlocker::StartBlocking, true, false},
        {&InputBlocker::StartUnblocking, true, false},
        {&InputBlocker::StartUnblocking, false, false},
        {&InputBlocker::StartUnblocking, false, false},
        {&InputBlocker::Block, false, true},
        {&InputBlocker::Block, false, true},
        {&InputBlocker::Unblock, false, false},
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(index++);
        step.Call();
        EXPECT_EQ(blocker->IsCountedShown(), step.Counted);
        EXPECT_EQ(blocker->IsPlainShown(), step.Plain);
    }
    // Had the surplus StartUnblocking left -1 behind, the next StartBlocking would only reach 0
    // and block nothing.
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), 0);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Input Blockerv2: REF COUNTER is smaller than 0 ( -1"));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Info, "Input blockerv2: 2"));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Info, "Input blockerv2: Ended blocking"));
    // The layers take every touch above the popups.
    InputBlocker::Block();
    // Two frames, so that the list of hit targets is taken with the layer already showing.
    Run(0.02);
    EXPECT_EQ(TopTouchTarget(), "Plain");
    InputBlocker::Unblock();
}

TEST_F(ShellScreenTest, TheBannerJoinsTheQueuedTextsAndShowsFor2Point1Seconds)
{
    auto* banner = Driver->Find("Shell/Banner/Panel")->GetComponent<NotificationPopupBehaviour>();
    auto& events = GameManager::EventManager();
    for (const char* text : {"first", "second", "third"})
        events.OnAddToQueueNotificationPopup.Invoke(text);
    // Queued texts wait until this event. It takes all three at once, joined by line breaks into
    // one banner, and leaves the queue empty.
    events.OnShowNotifications.Invoke();
    EXPECT_TRUE(banner->IsVisible());
    EXPECT_EQ(banner->CurrentText(), "first\r\nsecond\r\nthird");
    EXPECT_EQ(banner->QueuedCount(), 0u);

    events.OnAddToQueueNotificationPopup.Invoke("later");
    events.OnShowNotifications.Invoke();
    EXPECT_EQ(banner->QueuedCount(), 1u) << "a request while visible leaves the queue alone";
    auto* rect = banner->Transform.Get();
    // The checks lie at 0.35, 1.85 and 2.2 s after the request: slid in, still visible, gone. The
    // 2.1 s of the banner's life end between the last two.
    Run(0.35);
    EXPECT_NEAR(rect->AnchoredPosition().Y, banner->_shownPosition.Y, 0.5f);
    Run(1.5);
    EXPECT_TRUE(banner->IsVisible());
    Run(0.35);
    EXPECT_FALSE(banner->IsVisible());
    EXPECT_EQ(banner->CurrentText(), "");
    EXPECT_NEAR(rect->AnchoredPosition().Y, banner->_hiddenPosition.Y, 0.5f);

    // Switched off: new texts are dropped; what was queued stays.
    GameMaster::InGameNotificationsManger()->SetNotifications(false);
    // The switch works where texts enter the queue, so this one is lost at once. The text queued
    // earlier is still there, and the next request shows it although notifications are off.
    events.OnAddToQueueNotificationPopup.Invoke("dropped");
    EXPECT_EQ(banner->QueuedCount(), 1u);
    events.OnShowNotifications.Invoke();
    EXPECT_EQ(banner->CurrentText(), "later");
}

// A kind the start-up builds no popup for, so the test's own popup is the only one of its kind
// (read from the table: the kinds without a screen shrink as screens arrive).
PopAbleType KindWithoutScreen()
{
    // The first row without a Build function wins. Registering a test popup under a kind that has
    // a screen would put two popups under one kind.
    for (const PopupKind& row : PopupKinds())
        if (!row.Build)
            return row.Kind;
    // A recorded failure doesn't leave the function, so a kind still has to be returned.
    ADD_FAILURE() << "every kind has a screen: the test needs another way to find a free kind";
    return PopAbleType::Skills;
}

TEST_F(ShellScreenTest, APopupFadesInAndOutAndANewFadeDropsTheOldFinish)
{
    const PopAbleType kind = KindWithoutScreen();
    TestPopup* popup = AddPopup(kind);
    popup->CameraCullingMode = CameraCullingMode::Nothing;
    std::vector<CameraCullingMode> culling;
    // The handler writes to a local vector and is registered under the fixture's address; it has
    // to be removed before the vector goes out of scope.
    GameManager::EventManager().OnCameraCullingModeSwitched.Add(
        this, [&](CameraCullingMode m) { culling.push_back(m); });
    auto* group = popup->CanvasGroup();

    Popups().Show(kind);
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(popup->Setups, 1);
    // Half the alpha after 0.1 s means a fade of about 0.2 s. One frame is worth 0.05 of alpha,
    // which the tolerance of 0.06 just covers; the next 0.15 s take the fade past its end.
    Run(0.1);
    EXPECT_NEAR(group->Alpha(), 0.5f, 0.06f);
    EXPECT_FALSE(group->Interactable()) << "not before the fade ended";
    EXPECT_TRUE(culling.empty()) << "the world disappears only when the fade ends";
    Run(0.15);
    EXPECT_EQ(group->Alpha(), 1.0f);
    EXPECT_TRUE(group->Interactable());
    EXPECT_EQ(culling, std::vector<CameraCullingMode>{CameraCullingMode::Nothing});

    Popups().Hide(kind, nullptr);
    EXPECT_FALSE(group->Interactable()) << "input goes at once";
    EXPECT_EQ(culling.back(), CameraCullingMode::Normal) << "the world comes back as the fade-out starts";
    Run(0.3);
    EXPECT_FALSE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(popup->IsVisible());
    GameManager::EventManager().OnCameraCullingModeSwitched.Remove(this);

    // Shown again while it fades out: the fade-out's finish never runs, and the fade-in starts
    // from the alpha reached.
    int hidden = 0;
    // From here the fades are started on the popup directly, past the manager, so that a callback
    // can be handed in and its call counted.
    popup->AnimateShow(nullptr);
    Run(0.3);
    popup->AnimateHide([&] { ++hidden; });
    Run(0.1);
    const float reached = group->Alpha();
    // The bounds make sure the fade-out is really under way; at 0 or 1 the check that the next
    // fade continues from there would prove nothing.
    EXPECT_GT(reached, 0.2f);
    EXPECT_LT(reached, 0.8f);
    popup->AnimateShow(nullptr);
    EXPECT_NEAR(group->Alpha(), reached, 0.02f);
    // Time enough for the dropped fade-out to have ended as well. Had its finish survived, hidden
    // would be 1 and the object switched off under a popup that is being shown.
    Run(0.3);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(popup->GetSceneObject()->ActiveSelf());
    EXPECT_EQ(group->Alpha(), 1.0f);

    // TestPopup doesn't override the exit click, and the base has no answer of its own: it throws.
    EXPECT_THROW(popup->OnClickExit(), std::logic_error);
}

TEST_F(ShellScreenTest, AConfirmQuestionAskedTwiceIsShownOnceAndAnswersEachWay)
{
    std::vector<std::string> answers;
    auto ask = [&](const char* who) {
        // The answer comes frames later, when ask has long returned, so who is captured by value;
        // answers lives as long as the case and is captured by reference.
        QuorlinLogic::ConfirmPopup::SetupConfig(
            [&answers, who](bool yes) { answers.push_back(std::string(who) + (yes ? " yes" : " no")); },
            "CONFIRM_QUIT");
    };
    // Both questions arrive before a frame runs. The second is dropped along with its callback,
    // which is why one tap on No yields just "first no".
    ask("first");
    ask("second");
    Run(0.3);
    EXPECT_EQ(
        Driver->PlainText("Shell/Popups/ConfirmPopup/Window/Text").value_or(""), "Do you want to leave the game?");
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/No"));
    Run(0.3);
    EXPECT_EQ(answers, std::vector<std::string>{"first no"});
    EXPECT_FALSE(Popups().IsAnythingOpened());

    // Once the popup is closed a new question is taken again, so the dropping above lasts only
    // while one is open.
    ask("third");
    Run(0.3);
    ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
    Run(0.3);
    EXPECT_EQ(answers, (std::vector<std::string>{"first no", "third yes"}));

    // Without a parameter the popup closes itself.
    ::Testing::LogCapture log;
    Popups().Show(PopAbleType::ConfirmPopup);
    Run(0.3);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "confirm popup parameters are null;"));
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::ConfirmPopup));
}

TEST_F(ShellScreenTest, TheTransitionPanelRunsNoCallbackWhenAlreadyInThatState)
{
    TransitionPanel* panel = TransitionPanel::Instance();
    ASSERT_NE(panel, nullptr);
    int shown = 0;
    int hidden = 0;
    // The panel starts hidden, so this Hide changes nothing and its callback is dropped, not
    // called at once. Code that waits for such a callback would wait forever.
    panel->Hide([&] { ++hidden; });
    panel->Show([&] { ++shown; });
    // The second Show comes while the first one's fade still runs. It already counts as shown, so
    // only the first callback runs.
    panel->Show([&] { ++shown; });
    Run(panel->TransitionTime + 0.05);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(TopTouchTarget(), "Transition") << "the fade takes the touches while it shows";
    panel->Hide([&] { ++hidden; });
    panel->Hide([&] { ++hidden; });
    Run(panel->TransitionTime + 0.05);
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(panel->IsVisible());
}

TEST_F(ShellScreenTest, ConsentIsSetOnlyByAccepting)
{
    Settings& settings = *GameMaster::Settings();
    // Without this the later checks could pass on a consent that was there from the start.
    ASSERT_FALSE(settings.IsGDPRAccepted());
    Popups().Show(PopAbleType::PrivacyPolicyPopup);
    Run(0.3);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::PrivacyPolicyPopup));
    EXPECT_FALSE(settings.IsGDPRAccepted()) << "showing the popup is no consent";
    ASSERT_TRUE(Driver->Click("Shell/Popups/PrivacyPolicyPopup/Window/Accept"));
    Run(0.3);
    EXPECT_TRUE(settings.IsGDPRAccepted());
    // The consent has to be in the device store too, not only in the settings object, or the next
    // start would ask again.
    EXPECT_TRUE(Store->Get(Settings::GDPR_ACCEPTED_KEY).has_value());
    EXPECT_TRUE(GameMaster::AdsProvider()->PartnerConsent(AdPartnerNetwork::First));
    EXPECT_TRUE(GameMaster::AdsProvider()->PartnerConsent(AdPartnerNetwork::Second));
    EXPECT_FALSE(Popups().IsAnythingOpened());
}

TEST_F(ShellScreenTest, TheBackKeyClosesPopupsElseAsksToQuitAndIgnoresTheOfflineIncomePopup)
{
    // The offline income popup is the game's own (shown here without an offer).
    AddPopup(PopAbleType::Statistics);
    int movedToBack = 0;
    // The handler is set through a static call and captures a local, so it is cleared at the end
    // of the case.
    Platform::Application::SetMoveToBackHandler([&] { ++movedToBack; });
    using Action = GameMaster::BackKeyAction;

    struct Case {
        std::vector<PopAbleType> Open;
        Action Expected;
        bool PopupsLeft;
    };
    // The offline income popup decides alone: with it open the key does nothing, even when another
    // popup is open as well. With nothing open the key itself opens the quit question, which is
    // why the last row expects a popup to be left.
    const Case cases[] = {
        {{PopAbleType::Statistics}, Action::ClosedPopups, false},
        {{PopAbleType::PassiveIncomePopup}, Action::Ignored, true},
        {{PopAbleType::PassiveIncomePopup, PopAbleType::Statistics}, Action::Ignored, true},
        {{}, Action::AskedToQuit, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Expected));
        for (PopAbleType type : c.Open) {
            auto* popup = dynamic_cast<PopableObject*>(Popups().GetRegisteredPopup(type));
            ASSERT_NE(popup, nullptr);
            popup->DontConceal = true;
            Popups().Show(type);
        }
        Run(0.3);
        // Pressed and held, then released: it acts once, on the release.
        Driver->KeyEvent(Platform::Key::Escape, true);
        Run(0.05);
        // While the key is only held, what is open must stay as it was: popups in the first three
        // rows, nothing in the last.
        EXPECT_EQ(Popups().IsAnythingOpened(), !c.Open.empty());
        Driver->KeyEvent(Platform::Key::Escape, false);
        Run(0.3);
        EXPECT_EQ(Popups().IsAnythingOpened(), c.PopupsLeft);
        if (c.Expected == Action::AskedToQuit) {
            EXPECT_TRUE(Popups().IsOpened(PopAbleType::ConfirmPopup));
            // Yes on the quit question calls the move-to-back handler; the game isn't ended.
            ASSERT_TRUE(Driver->Click("Shell/Popups/ConfirmPopup/Window/Yes"));
            Run(0.3);
            EXPECT_EQ(movedToBack, 1);
        }
        // The ignored rows leave their popups open, which would spoil the next row's start.
        Popups().HideAll(nullptr);
        Run(0.3);
    }
    // Checked once more after all rows: only the quit question's Yes may have called the handler.
    EXPECT_EQ(movedToBack, 1);
    Platform::Application::SetMoveToBackHandler({});
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

TEST_F(ShellScreenTest, TheRootCanvasFollowsTheSafeAreaAndTheTopBarAdjustment)
{
    RootCanvasBehaviour* root = Driver->Find("Shell/Popups")->GetComponent<RootCanvasBehaviour>();
    ASSERT_NE(root, nullptr);
    Platform::Screen::SetSize(1000, 2000);
    struct Case {
        Platform::Rect Area;
        float Adjustment;
        Platform::Vector2 Min;
        Platform::Vector2 Max;
    };
    // An anchor is the safe area's edge divided by the screen's size: 80 / 2000 = 0.04 and (80 +
    // 1840) / 2000 = 0.96. A negative adjustment lowers the top by enlarging the divisor: -100
    // gives 2000 / 2100. The last row joins both, with 50 / 1000 at the left and 950 / 1000 at the
    // right.
    const Case cases[] = {
        {{0, 0, 1000, 2000}, 0, {0, 0}, {1, 1}},
        {{0, 80, 1000, 1840}, 0, {0, 0.04f}, {1, 0.96f}},
        {{0, 0, 1000, 2000}, -100, {0, 0}, {1, 2000.0f / 2100.0f}},
        {{50, 0, 900, 2000}, -50, {0.05f, 0}, {0.95f, 2000.0f / 2050.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Adjustment);
        Platform::Screen::SetSafeArea(c.Area);
        GameManager::EventManager().OnNotchAdjusted.Invoke(c.Adjustment);
        Run(0.02);
        const auto* rect = root->RectTransform();
        EXPECT_NEAR(rect->AnchorMin().X, c.Min.X, 1e-5f);
        EXPECT_NEAR(rect->AnchorMin().Y, c.Min.Y, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().X, c.Max.X, 1e-5f);
        EXPECT_NEAR(rect->AnchorMax().Y, c.Max.Y, 1e-5f);
    }
    // The same safe area again: nothing is applied, nothing logged.
    ::Testing::LogCapture log;
    Run(0.05);
    EXPECT_FALSE(log.Contains("New safe area applied"));
    // Ten pixels less in height make it a different area, so it is applied and logged once more,
    // with the object's name and the full size.
    Platform::Screen::SetSafeArea({0, 0, 1000, 1990});
    Run(0.02);
    EXPECT_TRUE(
        log.Contains("New safe area applied to Popups: x=0, y=0, w=1000, h=1990 on full extents w=1000, h=2000"));
    // Size and safe area are set through static calls and outlast the case. The fixture's SetUp
    // sets only the size, so a changed safe area would reach the cases that follow.
    Platform::Screen::SetSize(1080, 1920);
    Platform::Screen::SetSafeArea({0, 0, 1080, 1920});
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

TEST_F(ShellScreenTest, TheTestVideoOverlayCountsDownAndItsCloseButtonClosesTheVideo)
{
    for (int i = 0; i < 10; ++i)
        Run(0.02);
    AdsManager* ads = GameMaster::AdsManager();
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    std::vector<bool> results;
    ads->ShowRewardedVideo([&](bool rewarded) { results.push_back(rewarded); }, "test");
    // The countdown rounds up: at 0.05 s there are 14.95 s left, shown as 15. After two more
    // seconds 12.95 s are left, shown as 13.
    Run(0.05);
    EXPECT_TRUE(Driver->IsActive("Shell/TestVideo/Screen"));
    EXPECT_EQ(Driver->PlainText("Shell/TestVideo/Screen/Countdown").value_or(""), "Test video: 15 s");
    EXPECT_EQ(TopTouchTarget(), "Close") << "above the counted blocker the video raised";
    Run(2.0);
    EXPECT_EQ(Driver->PlainText("Shell/TestVideo/Screen/Countdown").value_or(""), "Test video: 13 s");
    ASSERT_TRUE(Driver->Click("Shell/TestVideo/Screen/Close"));
    // The result isn't expected within the click itself; ten frames pass before it is read. The
    // list must then hold exactly one false, so a second answer fails too.
    for (int i = 0; i < 5; ++i)
        Run(0.02);
    EXPECT_EQ(results, std::vector<bool>{false}) << "closed after 2 s: no reward";
    EXPECT_FALSE(Driver->IsActive("Shell/TestVideo/Screen"));
    // The video raised the counted blocker; a count left above 0 would keep the whole game from
    // taking touches.
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), 0);
}

} // namespace
} // namespace Velmora
