/*
 * Drives small interface widgets through direct calls and simulated frames, then reads back what
 * they did to other components, to their listeners or to the log. The tests share a fixture that
 * supplies the canvas and a step which advances first the scene and then the tweens, because fades
 * and delayed drawing need time to show. Several objects are kept inactive while they are set up,
 * since their widgets act on being enabled and need their references by then.
 */
#include <gtest/gtest.h>

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/tweens/TweensManager.hpp"
#include "engine/widgets/AspectRatioAdjusters.hpp"
#include "engine/widgets/BadgeBehaviour.hpp"
#include "engine/widgets/SmallWidgets.hpp"
#include "engine/widgets/SpriteSwitchBehaviour.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "engine/widgets/TabMenu.hpp"
#include "engine/widgets/UIProgressBar.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Harrowby {
namespace {

using Platform::LogLevel;
using Platform::Rect;

// Adds a coroutine invoker and a canvas to the UI fixture, both in place before a test body
// creates its widgets.
class WidgetsTest : public Platform::Testing::UiFixture {
protected:
    WidgetsTest()
    {
        Host.CreateObject("invoker")->AddComponent<CoroutineInvoker>();
        Canvas = MakeCanvas();
    }
    // TweensManager is reached through static calls, so a fade still running could otherwise
    // outlast this fixture and the objects it changes.
    ~WidgetsTest() override { TweensManager::Clear(); }
    // Frames with the tweens advanced, as the engine's update does.
    void Step(int frames = 1)
    {
        // The scene runs first, so a tween started during a frame gets its first 0.05 s in the
        // same pass. Six steps make 0.3 s.
        for (int i = 0; i < frames; ++i) {
            Host.RunFrame(0.05);
            TweensManager::Update(0.05f, 0.05f);
        }
    }
    Platform::SceneObject* Canvas = nullptr;
};

TEST_F(WidgetsTest, ASwitchShowsOneOfItsObjectsAndAppliesTheFirstWriteAlways)
{
    auto* on = Host.CreateObject("on");
    auto* off = Host.CreateObject("off");
    auto* holder = Host.CreateObject("switch");
    holder->SetActive(false); // set up before it wakes, as the editor would
    auto* sw = holder->AddComponent<SwitchBehaviour>();
    sw->TrueObject = on;
    sw->FalseObject = off;
    holder->SetActive(true); // made: the default (false) state applies
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
    // Hiding the object by hand makes a write visible: it comes back only if the switch applies
    // its state again.
    off->SetActive(false);
    sw->SetValue(false); // the first write applies even when it equals the default
    EXPECT_TRUE(off->ActiveSelf());
    off->SetActive(false);
    sw->SetValue(false); // the second time it does nothing
    EXPECT_FALSE(off->ActiveSelf());
    sw->SetValue(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
}

TEST_F(WidgetsTest, AnAnimatedSwitchFadesItsGroupsAndSwitchesObjectsAtTheEnd)
{
    auto* on = MakeElement("on", Canvas, {0, 0, 10, 10});
    auto* off = MakeElement("off", Canvas, {0, 0, 10, 10});
    auto* onGroup = on->AddComponent<Platform::CanvasGroup>();
    auto* offGroup = off->AddComponent<Platform::CanvasGroup>();
    auto* sw = Host.CreateObject("switch")->AddComponent<SwitchBehaviour>();
    sw->TrueObject = on;
    sw->FalseObject = off;
    sw->TrueObjectCanvasGroup = onGroup;
    sw->FalseObjectCanvasGroup = offGroup;
    sw->SetValue(false);
    sw->SetValue(true, true);
    EXPECT_FALSE(offGroup->Interactable()) << "the fading-out group stops taking input at once";
    EXPECT_FALSE(on->ActiveSelf()) << "objects switch when the fades end";
    // After 0.1 s the fade is under way; the four further steps bring it to 0.3 s, by which time
    // it has ended.
    Step(2);
    EXPECT_GT(onGroup->Alpha(), 0.0f);
    EXPECT_LT(onGroup->Alpha(), 1.0f);
    Step(4);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    EXPECT_EQ(onGroup->Alpha(), 1.0f);
    EXPECT_EQ(offGroup->Alpha(), 0.0f);

    // Without any group the fade could never end: the state applies at once, with a warning.
    auto* bare = Host.CreateObject("bare")->AddComponent<SwitchBehaviour>();
    // The object is still active from the fade above, so finding it hidden afterwards shows that
    // the state was applied.
    bare->TrueObject = on;
    bare->SetValue(false, true);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(Log.Contains(LogLevel::Warning, "Switch on bare"));
}

TEST_F(WidgetsTest, AProgressBarClampsAndDrawsAtTheEndOfTheFrame)
{
    auto* bar = MakeElement("bar", Canvas, {0, 0, 400, 40});
    auto* mask = MakeElement("mask", bar, {0, 0, 1, 1})->GetComponent<Platform::RectTransform>();
    auto* progress = bar->AddComponent<UIProgressBar>();
    progress->Mask = mask;
    progress->MarginOfMask = 5;
    Step(3); // the start: the mask is stretched and inset
    // The value is clamped at once, while the mask follows only when a frame runs.
    progress->SetValue(-0.5f);
    EXPECT_EQ(progress->Value(), 0.0f);
    progress->SetValue(1.7f);
    EXPECT_EQ(progress->Value(), 1.0f);
    progress->SetValue(0.25f);
    Step(1);
    // The mask is stretched over the bar, so OffsetMax counts from the bar's right edge: -5 - 300
    // = -305. The fill then ends at 400 - 305 = 95, which is 100 less the margin.
    EXPECT_NEAR(mask->OffsetMax().X, -5 - 400 * 0.75f, 1e-3);
    EXPECT_NEAR(Driver.ScreenRect("mask")->XMax(), 400 * 0.25f - 5, 1e-3)
        << "the fill ends at value times W less the margin";
    EXPECT_NEAR(Driver.ScreenRect("mask")->X, 5, 1e-3);

    auto* lost = Host.CreateObject("no-rect")->AddComponent<UIProgressBar>();
    (void)lost;
    Step(1);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Cannot get myRectTransform in UIProgressBar"));
}

TEST_F(WidgetsTest, ATabRowDisablesTheCurrentTabsButton)
{
    auto* row = Host.CreateObject("tabs")->AddComponent<TabMenu>();
    std::vector<Platform::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        auto* button = MakeImage("tab" + std::to_string(i), Canvas, {static_cast<float>(i) * 200, 0, 150, 80})
                           ->GetSceneObject()
                           ->AddComponent<Platform::Button>();
        buttons.push_back(button);
        // Ids start at 1 and so differ from the index: buttons[1] has id 2.
        row->Settings.push_back({i + 1, button});
    }
    // An entry without a button is reported and passed over; the other tabs work as usual.
    row->Settings.push_back({9, nullptr});
    std::vector<int> changes;
    row->Setup([&](int id) { changes.push_back(id); }, 2);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Button is null in tab setting"));
    EXPECT_TRUE(buttons[0]->Interactable());
    EXPECT_FALSE(buttons[1]->Interactable());
    Step(1);
    Driver.Click("tab2");
    Step(1);
    // Only the click is in the list: Setup chose tab 2 without calling back, and SetCurrentId
    // below is just as silent.
    EXPECT_EQ(changes, std::vector<int>{3});
    EXPECT_EQ(row->GetId(), 3);
    EXPECT_FALSE(buttons[2]->Interactable());
    row->SetCurrentId(1);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(buttons[0]->Interactable());

    // A button that outlives its row does nothing when pressed.
    row->GetSceneObject()->Destroy();
    Step(1);
    // buttons[1] became pressable again when another tab was chosen, so it is not a disabled
    // button that stops this press. The buttons hang under the canvas, so destroying the row
    // leaves them alive with their handlers.
    buttons[1]->Click();
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(WidgetsTest, SpriteSwitchesQueueUntilTheFirstEnable)
{
    auto* object = MakeElement("icon", Canvas, {0, 0, 10, 10});
    object->SetActive(false);
    auto* image = object->AddComponent<Platform::Image>();
    auto* sprites = object->AddComponent<ImageSpriteSwitchBehaviour>();
    sprites->Sprites = {{"a"}, {"b"}};
    sprites->SwitchImage(1);
    sprites->SwitchImage(3);
    // Both calls came before the first enable, so nothing shows yet. On enabling, index 1 gives b,
    // and index 3, past the two sprites, logs an error and leaves b in place.
    EXPECT_TRUE(image->Sprite().Empty());
    object->SetActive(true);
    EXPECT_EQ(image->Sprite().Sheet, "b");
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Can't get sprite by index: 3 in ImageSpriteSwitchBehaviour"));
    auto* bare = Host.CreateObject("bare")->AddComponent<SpriteRendererSwitchBehaviour>();
    bare->SwitchImage(0);
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "Cannot get image in Image Sprite switch behaviour"));
}

// Feeds the badge from plain fields. The delegates read a field at the moment they are called, so
// a test changes the field and then refreshes the badge.
class TestBadge : public BadgeBehaviour {
public:
    int CountValue = 0;
    bool CheckValue = false;
    bool ExclamationValue = false;
    bool Started = true;

protected:
    DelegateValues GetDelegates() override
    {
        // The values are positional: count, then check, then exclamation.
        return {[this] { return CountValue; }, [this] { return CheckValue; }, [this] { return ExclamationValue; }};
    }
    bool IsGameStarted() override { return Started; }
};

TEST_F(WidgetsTest, ABadgeShowsTheFirstSignThatAppliesAndFades)
{
    auto* object = MakeElement("badge", Canvas, {0, 0, 50, 50});
    object->SetActive(false);
    auto* badge = object->AddComponent<TestBadge>();
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    auto* check = MakeElement("check", object, {0, 0, 10, 10})->AddComponent<Platform::CanvasGroup>();
    auto* count = MakeElement("count", object, {0, 0, 10, 10})->AddComponent<Platform::CanvasGroup>();
    auto* label = MakeElement("label", count->GetSceneObject(), {0, 0, 10, 10})->AddComponent<Platform::Text>();
    badge->CanvasGroup = group;
    badge->Check = check;
    badge->Count = count;
    badge->CountText = label;
    badge->CountValue = 3;
    badge->CheckValue = true;
    object->SetActive(true);
    EXPECT_TRUE(object->GetComponent<Platform::Canvas>()) << "a badge draws on a canvas of its own";
    EXPECT_EQ(check->Alpha(), 1.0f) << "the check wins over any count";
    EXPECT_EQ(count->Alpha(), 0.0f);
    Step(6);
    EXPECT_EQ(group->Alpha(), 1.0f);

    badge->CheckValue = false;
    badge->RefreshManually();
    EXPECT_EQ(label->GetText(), "3");
    // The signs swap without a fade: the count is at full alpha before any step has run, whereas
    // the group of the whole badge needs steps to fade.
    EXPECT_EQ(count->Alpha(), 1.0f);

    badge->CountValue = 0;
    badge->RefreshManually();
    Step(6);
    EXPECT_EQ(group->Alpha(), 0.0f) << "nothing applies: it fades out";
    EXPECT_FALSE(group->Interactable());
}

TEST_F(WidgetsTest, AspectAdjustersMatchTheScreenShape)
{
    auto* object = Host.CreateObject("adjusted");
    object->SetActive(false);
    auto* mover = object->AddComponent<AspectRatioPositionChanger>();
    mover->InitialPosition = {10, 0, 0};
    mover->Aspect16per9Move = {0, 5, 0};
    auto* scaler = object->AddComponent<AspectRatioScaler>();
    scaler->Aspect16per9Scale = {2, 2, 2};
    object->SetActive(true);
    // The move is added to InitialPosition: (10, 0, 0) + (0, 5, 0). It also shows that the
    // fixture's screen counts as 16 by 9.
    EXPECT_EQ(object->GetTransform().LocalPosition(), Platform::Vector3(10, 5, 0));
    EXPECT_EQ(object->GetTransform().LocalScale(), Platform::Vector3(2, 2, 2));
    object->GetTransform().SetLocalPosition({});
    // 3120 / 1440 is about 2.17, against 1.78 for 16 by 9. With the position cleared first, any
    // move made by the second enable would show.
    Platform::Screen::SetSize(1440, 3120);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_EQ(object->GetTransform().LocalPosition(), Platform::Vector3(0, 0, 0)) << "no shape matches";
}

TEST_F(WidgetsTest, TheOrientationPollerRaisesOnlyForAChangeAtMostOncePerPeriod)
{
    // The event manager is reached through GameMaster, so this has to come before the listener is
    // added.
    Harrowby::GameMaster::Initialize(std::make_shared<JsonSerializer>());
    std::vector<ScreenOrientation> seen;
    GameMaster::EventManager()->OnDeviceOrientationChanged.Add(this, [&](ScreenOrientation o) { seen.push_back(o); });
    auto* poller = Host.CreateObject("poller")->AddComponent<DeviceOrientationNotifierBehaviour>();
    Step(10);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(poller->GetCurrentOrientation(), ScreenOrientation::Portrait);
    Platform::Screen::SetOrientation(4);
    Step(6); // the check runs once per 0.25 s: within 0.3 s it has seen the change
    EXPECT_EQ(seen, std::vector<ScreenOrientation>{ScreenOrientation::LandscapeRight});
    Step(20);
    EXPECT_EQ(seen.size(), 1u) << "an unchanged orientation is not raised again";
    poller->SetLandscapeLeft();
    EXPECT_EQ(seen.back(), ScreenOrientation::LandscapeLeft);
    // SetLandscapeLeft raises the event but leaves the polled orientation as it was.
    EXPECT_EQ(poller->GetCurrentOrientation(), ScreenOrientation::LandscapeRight);
    Platform::Screen::SetOrientation(0);
    // The listener captures the local list by reference, so it must be removed before the test
    // returns. EXPECT_ checks do not leave the test early, so this runs even after one has failed.
    GameMaster::EventManager()->OnDeviceOrientationChanged.Remove(this);
    Harrowby::GameMaster::Shutdown();
}

} // namespace
} // namespace Harrowby
