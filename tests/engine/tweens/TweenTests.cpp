/*
 * Checks the tweens, the static TweensManager that advances them and the components that run them
 * in loops. Tests start a tween with a creator, a length and a finish callback, then move time by
 * hand and compare the value written with the one worked out for that moment. Play hands a tween
 * to the manager, which drops it when it finishes, is stopped, throws or loses its creator. Since
 * the manager is shared by the whole program, the fixture clears it before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/tweens/Easing.hpp"
#include "engine/tweens/Graphic.hpp"
#include "engine/tweens/SpriteRenderer.hpp"
#include "engine/tweens/Tween.hpp"
#include "engine/tweens/TweenCycleColorComponent.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweenRotationComponent.hpp"
#include "engine/tweens/TweenTransformPosition.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/tweens/TweensManager.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/UIRect.hpp"

namespace Harrowby {
namespace {

class TweenTest : public Testing::HostFixture {
protected:
    Platform::SceneObject* Object = nullptr;
    Platform::Component* Owner = nullptr;

    TweenTest()
    {
        // Tweens left over from an earlier test would otherwise be advanced by this one's steps.
        TweensManager::Clear();
        Object = Host.CreateObject("owner");
        // Used as the creator of most tweens, and being a UIRect it is also the thing some of them
        // move.
        Owner = Object->AddComponent<Platform::UIRect>();
    }
    // Runs before the base fixture takes the scene down, so no tween stays registered with a
    // creator that is gone.
    ~TweenTest() override { TweensManager::Clear(); }

    // Passes the same length as scaled and unscaled time, so it does not matter which of them a
    // tween follows.
    static void Step(float seconds) { TweensManager::Update(seconds, seconds); }

    template <class T> std::shared_ptr<T> Start(std::shared_ptr<T> tween, float time, int* finished)
    {
        // The creator has to be set before Play, since a tween played without one is logged and
        // dropped. The counter behind finished must outlive the tween.
        tween->SetCreator(Owner);
        tween->SetTime(time);
        tween->SetOnFinished([finished] { ++*finished; });
        tween->Play();
        return tween;
    }
};

// One row per kind: makes the tween over the fixture's object and reads the value it drives as a
// single number (the first component for vectors and colours).
struct KindCase {
    const char* Name;
    std::function<std::shared_ptr<Tween>(Platform::SceneObject&)> Make;
    std::function<float(Platform::SceneObject&)> Read;
};

std::vector<KindCase> KindCases()
{
    using Platform::Vector2;
    using Platform::Vector3;
    // Static because the functions in the table are used after KindCases has returned.
    static float floatValue = -1.0f;
    return {
        {"alpha",
            [](Platform::SceneObject& o) {
                return std::make_shared<TweenCanvasGroup>(o.AddComponent<Platform::CanvasGroup>(), 0.0f, 1.0f);
            },
            [](Platform::SceneObject& o) { return o.GetComponent<Platform::CanvasGroup>()->Alpha(); }},
        {"colour",
            [](Platform::SceneObject& o) {
                return std::make_shared<TweenColor>(o.AddComponent<Graphic>(), Color(0, 0, 0, 0), Color(1, 1, 1, 1));
            },
            [](Platform::SceneObject& o) { return o.GetComponent<Graphic>()->Color().R; }},
        {"value",
            [](Platform::SceneObject&) {
                return std::make_shared<TweenFloat>([](float v) { floatValue = v; }, 0.0f, 1.0f);
            },
            [](Platform::SceneObject&) { return floatValue; }},
        {"local position",
            [](Platform::SceneObject& o) {
                return std::make_shared<TweenPosition>(&o.GetTransform(), Vector3(), Vector3(1, 0, 0), true);
            },
            [](Platform::SceneObject& o) { return o.GetTransform().LocalPosition().X; }},
        {"anchored position",
            [](Platform::SceneObject& o) {
                return std::make_shared<TweenRectTransformPosition>(
                    Vector2(), Vector2(1, 0), o.GetComponent<Platform::UIRect>());
            },
            [](Platform::SceneObject& o) { return o.GetComponent<Platform::UIRect>()->AnchoredPosition().X; }},
        {"curve controlled",
            [](Platform::SceneObject& o) {
                auto tween = std::make_shared<TweenPositionCurveControlled>(
                    o.GetComponent<Platform::UIRect>(), Vector2(), Vector2(1, 1));
                // Linear curves and a random share of 0 leave a straight path, so a quarter of the
                // time gives an X of 0.25 as for the other kinds.
                tween->XCurve = Easing::Linear;
                tween->YCurve = Easing::Linear;
                tween->RandomizerWetDry = [](float) { return 0.0f; };
                return tween;
            },
            [](Platform::SceneObject& o) { return o.GetComponent<Platform::UIRect>()->AnchoredPosition().X; }},
        {"renderer colour",
            [](Platform::SceneObject& o) {
                auto* renderer = o.AddComponent<SpriteRenderer>();
                // No start colour is passed: the tween begins at the colour the renderer has, so
                // black is set first to make the first reading 0.
                renderer->SetColor(Color(0, 0, 0, 1));
                return std::make_shared<TweenRendererColor>(renderer, Color(1, 1, 1, 1));
            },
            [](Platform::SceneObject& o) { return o.GetComponent<SpriteRenderer>()->Color().G; }},
        {"rotation",
            [](Platform::SceneObject& o) {
                return std::make_shared<TweenRotation>(Vector3(), Vector3(0, 0, 90), &o.GetTransform());
            },
            [](Platform::SceneObject& o) { return o.GetTransform().EulerAngles().Z / 90.0f; }},
        {"scale",
            [](Platform::SceneObject& o) {
                return std::make_shared<TweenScale>(&o.GetTransform(), Vector3(), Vector3(1, 1, 1));
            },
            [](Platform::SceneObject& o) { return o.GetTransform().LocalScale().Y; }},
    };
}

TEST_F(TweenTest, EveryKindWritesStartMiddleAndEndAndCallsBackOnce)
{
    for (const auto& kind : KindCases()) {
        SCOPED_TRACE(kind.Name);
        // A fresh object for each kind, so that the components of one case are not found by
        // another.
        auto* object = Host.CreateObject(kind.Name);
        object->AddComponent<Platform::UIRect>();
        int finished = 0;
        auto tween = Start(kind.Make(*object), 1.0f, &finished);
        // Set after Play but before the first step, which is early enough to count. The movement
        // then runs from 0.5 to 1.5 seconds.
        tween->SetDelay(0.5f);

        Step(0.25f); // inside the delay: the start value
        EXPECT_NEAR(kind.Read(*object), 0.0f, 1e-4f);
        Step(0.5f); // a quarter of the movement
        EXPECT_NEAR(kind.Read(*object), 0.25f, 1e-4f);
        Step(0.25f);
        EXPECT_NEAR(kind.Read(*object), 0.5f, 1e-4f);
        EXPECT_EQ(finished, 0);
        // The total is now 1.6 seconds, so 1.1 of movement is cut to the length of 1.
        Step(0.6f); // passes the end: clamped to the end value, called back in the same step
        EXPECT_NEAR(kind.Read(*object), 1.0f, 1e-4f);
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(tween->IsFinished());
        EXPECT_FALSE(TweensManager::IsRegistered(tween.get()));
        // A finished tween is no longer registered, so more time brings no second callback.
        Step(1.0f);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(TweenTest, EasingScaledAndUnscaledTime)
{
    auto* group = Object->AddComponent<Platform::CanvasGroup>();
    int finished = 0;
    auto eased = Start(std::make_shared<TweenCanvasGroup>(group, 0.0f, 1.0f), 1.0f, &finished);
    eased->SetAnimationCurve(Easing::InQuad);
    // Only scaled time passes. Half of the length eased by InQuad is 0.5 * 0.5 = 0.25, which is
    // the calculated value, while Progress stays at the uneased 0.5.
    TweensManager::Update(0.5f, 0.0f);
    EXPECT_NEAR(group->Alpha(), 0.25f, 1e-5f);
    EXPECT_NEAR(eased->CalculatedValue(), 0.25f, 1e-5f);
    EXPECT_NEAR(eased->Progress(), 0.5f, 1e-5f);

    auto* other = Host.CreateObject("other")->AddComponent<Platform::CanvasGroup>();
    auto unscaled = Start(std::make_shared<TweenCanvasGroup>(other, 0.0f, 1.0f), 1.0f, &finished);
    unscaled->SetUnscaledTime(true);
    TweensManager::Update(0.0f, 0.5f); // e.g. the game is paused with a time scale of 0
    EXPECT_NEAR(other->Alpha(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, ManagerReadsTheFrameHostsTimes)
{
    auto* scaledGroup = Object->AddComponent<Platform::CanvasGroup>();
    auto* unscaledGroup = Host.CreateObject("u")->AddComponent<Platform::CanvasGroup>();
    int finished = 0;
    Start(std::make_shared<TweenCanvasGroup>(scaledGroup, 0.0f, 1.0f), 1.0f, &finished);
    Start(std::make_shared<TweenCanvasGroup>(unscaledGroup, 0.0f, 1.0f), 1.0f, &finished)->SetUnscaledTime(true);
    // A frame of 0.5 seconds at this scale gives 0.25 seconds of scaled time, so the first group
    // reaches 0.25 and the second 0.5.
    Host.SetTimeScale(0.5);
    // The form without arguments takes both times from the frame host, so it is called from inside
    // the frame.
    Host.SetRenderHook([](Platform::FrameHost&) { TweensManager::Update(); });
    Host.RunFrame(0.5);
    EXPECT_NEAR(scaledGroup->Alpha(), 0.25f, 1e-5f);
    EXPECT_NEAR(unscaledGroup->Alpha(), 0.5f, 1e-5f);
}

TEST_F(TweenTest, ADestroyedCreatorDropsItsTweensWithoutCallbacks)
{
    auto* creatorObject = Host.CreateObject("screen");
    // The creator sits on another object than the group, so the group outlives it and can show
    // that its value stopped at 0.5.
    auto* creator = creatorObject->AddComponent<Platform::UIRect>();
    auto* group = Object->AddComponent<Platform::CanvasGroup>();
    int finished = 0;
    auto tween = TweensExtension::TweenAlpha(group, creator, 0.0f, 1.0f, 1.0f, [&] { ++finished; });
    Step(0.5f);
    creatorObject->Destroy();
    Step(1.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_NEAR(group->Alpha(), 0.5f, 1e-5f);
    EXPECT_EQ(TweensManager::Count(), 0u);
}

TEST_F(TweenTest, StoppedTweensAreDroppedWithoutCallbacksAndNeverReplayed)
{
    auto* rect = Object->GetComponent<Platform::UIRect>();
    int finished = 0;
    auto tween = TweensExtension::TweenPosition(
        rect, Owner, Platform::Vector2(), Platform::Vector2(10, 0), 1.0f, [&] { ++finished; });
    Step(0.5f);
    // The rect stays where it was, at 5 of 10. It neither jumps to the end nor calls back.
    tween->StopAndDestroy(false);
    Step(1.0f);
    EXPECT_EQ(finished, 0);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().X, 5.0f);
    tween->Play(); // a dropped tween stays dropped
    Step(1.0f);
    EXPECT_EQ(TweensManager::Count(), 0u);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().X, 5.0f);
}

TEST_F(TweenTest, PauseHoldsTimeUntilPlay)
{
    float value = 0.0f;
    int finished = 0;
    auto tween = Start(std::make_shared<TweenFloat>([&](float v) { value = v; }, 0.0f, 1.0f), 1.0f, &finished);
    Step(0.25f);
    tween->Pause();
    // Five seconds would finish the tween several times over, but while it is paused they are not
    // counted. It stays registered, so Play goes on from 0.25 and the last 0.75 completes it.
    Step(5.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_TRUE(TweensManager::IsRegistered(tween.get()));
    tween->Play();
    Step(0.75f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ZeroAndNegativeLengthsJumpToTheEndAfterTheDelay)
{
    for (float length : {0.0f, -1.0f}) {
        SCOPED_TRACE(length);
        float value = -1.0f;
        int finished = 0;
        auto tween = Start(std::make_shared<TweenFloat>([&](float v) { value = v; }, 2.0f, 4.0f), length, &finished);
        tween->SetDelay(0.5f);
        // The delay counts even for a tween without length: at 0.25 it shows the start value 2,
        // and at 0.5 it goes straight to 4 and finishes.
        Step(0.25f);
        EXPECT_FLOAT_EQ(value, 2.0f);
        EXPECT_EQ(finished, 0);
        Step(0.25f);
        EXPECT_FLOAT_EQ(value, 4.0f);
        EXPECT_EQ(finished, 1);
        Step(0.25f);
        EXPECT_EQ(finished, 1);
    }
    float value = -1.0f;
    int finished = 0;
    Start(std::make_shared<TweenFloat>([&](float v) { value = v; }, 2.0f, 4.0f), 0.0f, &finished);
    Step(0.0f); // no delay: the first step ends it, even in a frame that took no time
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(TweenTest, ATweenStartedByAFinishCallbackFirstMovesInTheNextStep)
{
    float second = -1.0f;
    int finished = 0;
    std::shared_ptr<Tween> next;
    auto first = Start(std::make_shared<TweenFloat>([](float) {}, 0.0f, 1.0f), 0.5f, &finished);
    // Replaces the callback that Start installed, so the first tween's end is not counted in
    // finished.
    first->SetOnFinished(
        [&] { next = Start(std::make_shared<TweenFloat>([&](float v) { second = v; }, 0.0f, 1.0f), 1.0f, &finished); });
    Step(0.5f);
    ASSERT_TRUE(next);
    // Not even the start value 0 has been written, because the new tween takes no part in the step
    // that created it. The next half second brings it to 0.5.
    EXPECT_FLOAT_EQ(second, -1.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

// A tween whose callback throws is logged and dropped; the other tweens of the step and of every
// later step go on.
TEST_F(TweenTest, AThrowingCallbackIsLoggedAndDroppedWhileTheOthersGoOn)
{
    int finished = 0;
    float value = -1.0f;
    auto throwsAtTheEnd = Start(std::make_shared<TweenFloat>([](float) {}, 0.0f, 1.0f), 0.5f, &finished);
    // This takes the place of the counting callback, so the tween adds nothing to finished.
    throwsAtTheEnd->SetOnFinished([] { throw std::runtime_error("finish failed"); });
    auto throwsOnAWrite = Start(std::make_shared<TweenFloat>(
                                    [](float v) {
                                        // Lets a start value of 0 through and throws once the
                                        // tween has moved.
                                        if (v > 0.0f)
                                            throw std::runtime_error("write failed");
                                    },
                                    0.0f, 1.0f),
        1.0f, &finished);
    // Started after both throwing tweens. Its value of 0.5 shows that the step went on past them.
    Start(std::make_shared<TweenFloat>([&](float v) { value = v; }, 0.0f, 1.0f), 1.0f, &finished);

    EXPECT_NO_THROW(Step(0.5f));
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Exception, "finish failed"));
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Exception, "write failed"));
    EXPECT_FALSE(TweensManager::IsRegistered(throwsAtTheEnd.get()));
    EXPECT_FALSE(TweensManager::IsRegistered(throwsOnAWrite.get()));

    EXPECT_NO_THROW(Step(0.5f));
    EXPECT_FLOAT_EQ(value, 1.0f);
    // Only the third tween is counted: the first had its counter replaced and the second was
    // dropped before its end.
    EXPECT_EQ(finished, 1);

    // The manager must still accept and advance new tweens after the failures.
    float later = -1.0f;
    Start(std::make_shared<TweenFloat>([&](float v) { later = v; }, 0.0f, 1.0f), 1.0f, &finished);
    Step(0.25f);
    EXPECT_FLOAT_EQ(later, 0.25f);
}

TEST_F(TweenTest, PlayWithoutACreatorIsLoggedAndDropped)
{
    float value = -1.0f;
    auto tween = std::make_shared<TweenFloat>([&](float v) { value = v; }, 0.0f, 1.0f);
    tween->SetTime(1.0f);
    tween->Play();
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Creator is null"));
    Step(0.5f);
    // The setter was not called at all, so the value keeps its initial -1.
    EXPECT_FLOAT_EQ(value, -1.0f);
    EXPECT_EQ(TweensManager::Count(), 0u);
}

TEST_F(TweenTest, TransformPositionComponentLoopsBackAndForth)
{
    auto* mover = Object->AddComponent<TweenTransformPosition>();
    mover->ToMoveTransform = &Object->GetTransform();
    mover->From = Platform::Vector3(0, 0, 0);
    mover->To = Platform::Vector3(10, 0, 0);
    mover->Time = 1.0f;
    mover->Loop = true;
    mover->LoopBackAndForth = true;
    int passes = 0;
    mover->Play(false, [&] { ++passes; });
    // Finishes the pass from 0 to 10. With both loop flags set, the next pass runs from 10 back to
    // 0.
    Step(1.0f);
    EXPECT_FLOAT_EQ(Object->GetTransform().LocalPosition().X, 10.0f);
    Step(0.5f); // the return pass
    EXPECT_FLOAT_EQ(Object->GetTransform().LocalPosition().X, 5.0f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(Object->GetTransform().LocalPosition().X, 0.0f);
    EXPECT_EQ(passes, 1); // the callback belongs to the first pass only

    mover->SetEnabled(false); // stops the running pass
    // At this moment the return pass is over, so a new forward pass would reach 5 here if
    // disabling had not stopped it.
    Step(0.5f);
    EXPECT_FLOAT_EQ(Object->GetTransform().LocalPosition().X, 0.0f);
    EXPECT_EQ(mover->CurrentTween(), nullptr);
}

TEST_F(TweenTest, CycleColorAndRotationComponents)
{
    auto* graphic = Object->AddComponent<Graphic>();
    auto* cycle = Object->AddComponent<TweenCycleColorComponent>();
    cycle->ToChange = graphic;
    cycle->From = Color(0, 0, 0, 1);
    cycle->To = Color(1, 1, 1, 1);
    cycle->Time = 1.0f;
    cycle->Loop = true;
    cycle->Play(true, nullptr);

    auto* rotator = Object->AddComponent<TweenRotationComponent>();
    // From is left at its default and Loop is not set, yet the rotation repeats by itself after
    // each turn.
    rotator->ToRotate = &Object->GetTransform();
    rotator->To = Platform::Vector3(0, 0, 90);
    rotator->Time = 1.0f;
    int rotations = 0;
    rotator->Play([&] { ++rotations; });

    Step(1.0f);
    EXPECT_FLOAT_EQ(graphic->Color().R, 1.0f);
    EXPECT_EQ(rotations, 1);
    Step(0.5f); // colour fades back; rotation starts over from From
    EXPECT_FLOAT_EQ(graphic->Color().R, 0.5f);
    // The second turn starts again at 0, so half of it gives 45 degrees and not 135.
    EXPECT_NEAR(Object->GetTransform().EulerAngles().Z, 45.0f, 1e-3f);

    cycle->SetEnabled(false);
    // The colour holds at 0.5 because disabling the cycle stops its fade. The rotator is not
    // affected.
    Step(0.5f);
    EXPECT_FLOAT_EQ(graphic->Color().R, 0.5f);
    EXPECT_NE(rotator->CurrentTween(), nullptr); // a rotation goes on while its component exists
}

} // namespace
} // namespace Harrowby
