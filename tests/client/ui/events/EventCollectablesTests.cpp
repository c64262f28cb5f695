// World collectables logged in to the stateful backend with the packaged comet rain (event 4,
// collectable every 900 s) running: the spawn rule against the stored time, the free spawn points,
// and a tap that collects once (a locked collectable none).
#include <gtest/gtest.h>

#include <string>

#include "client/ui/events/EventCollectables.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/NewEvents.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The last time goes in by pointer, so null can mean "never placed" without clashing with a real
// stored time. The comparison is strict: with now at 10000 and a period of 900, a last time of
// 9100 gives exactly 900 elapsed and is not due, while 9099 gives 901 and is.
TEST(EventCollectableSpawnRule, AnEventPlacesAgainOnlyAfterMoreThanItsPeriod)
{
    const double now = 10000;
    const struct {
        const char* Name;
        bool HasLast;
        double Last;
        bool Due;
    } cases[] = {
        {"never placed", false, 0, true},
        {"placed just now", true, now, false},
        {"exactly one period ago", true, now - 900, false},
        {"a second more", true, now - 901, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EventCollectableElementController::IsDue(c.HasLast ? &c.Last : nullptr, now, 900), c.Due) << c.Name;
}

class EventCollectablesTest : public Testing::SocialScreensTest {
protected:
    void SetUp() override
    {
        // The calendar is in place before the base SetUp runs, so the event is already a minute
        // old when the fixture starts.
        const auto at = [](double s) { return std::to_string(static_cast<long long>(SERVER_NOW + s)); };
        Stateful.SetEventsCalendar(R"([{"Id":4,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(86400) + "}]");
        SocialScreensTest::SetUp();
        _world = Host->CreateObject("World");
        // Controllers are added under this inactive parent, so adding the component does not
        // enable it before its spawn points are filled in. ShowWorld does the enabling.
        _world->SetActive(false);
    }

    // A controller with that many spawn points, enabled once (as the world is shown).
    EventCollectableElementController* Controller(int points)
    {
        Platform::SceneObject* root = Host->CreateObject("Collectables", &_world->GetTransform());
        auto* controller = root->AddComponent<EventCollectableElementController>();
        for (int i = 0; i < points; ++i) {
            Platform::SceneObject* point = Host->CreateObject("Point", &root->GetTransform());
            controller->_spawnPoints.emplace_back(&point->GetTransform());
        }
        RegisterCollectableTemplates();
        return controller;
    }
    void ShowWorld()
    {
        // Switching off first makes the second call a real change even when the world is already
        // shown, so a test can ask for another placement by calling this again.
        _world->SetActive(false);
        _world->SetActive(true);
        Frames(3);
    }
    // Returns the backend's own map by reference, keyed by event id, so a test can set or clear
    // the stored times directly.
    static std::map<int, double>& Times() { return GameManager::Backend().NewEvents().WorlSpawnTimestamps; }
    static int Spawned(EventCollectableElementController& controller)
    {
        // Counts the children of the spawn points, which start without any, so the sum is the
        // number of collectables now standing.
        int count = 0;
        for (const auto& point : controller._spawnPoints)
            count += static_cast<int>(point->ChildCount());
        return count;
    }

    Platform::SceneObject* _world = nullptr;
};

TEST_F(EventCollectablesTest, TheStoredTimeDecidesAndIsStoredWhenPlacing)
{
    EventCollectableElementController* controller = Controller(3);
    const double now = QuorlinLogic::Timer::ServerTimestamp();
    Times()[4] = now - 900;
    ShowWorld();
    EXPECT_EQ(Spawned(*controller), 0) << "exactly one period is not enough";
    // An attempt that places nothing must leave the stored time alone; rewriting it would push the
    // next placement back at each showing of the world.
    EXPECT_EQ(Times()[4], now - 900);

    Times()[4] = now - 901;
    ShowWorld();
    EXPECT_EQ(Spawned(*controller), 1);
    EXPECT_GE(Times()[4], now);
}

TEST_F(EventCollectablesTest, WithEveryPointUsedNothingMoreIsPlaced)
{
    EventCollectableElementController* controller = Controller(1);
    Times().clear();
    ShowWorld();
    ASSERT_EQ(Spawned(*controller), 1);
    ::Testing::LogCapture log;
    // Called directly because the first placement has just stored its time: showing the world
    // again would stop at the period and never reach the search for a free point.
    controller->SpawnElement(GameManager::Backend().NewEvents().GetEventById(4, false));
    Frames(3);
    EXPECT_EQ(Spawned(*controller), 1);
    EXPECT_TRUE(log.Contains("Didn't found the parent for event collected item"));
}

TEST_F(EventCollectablesTest, ATapCollectsOnceAndALockedOneIgnoresTaps)
{
    EventCollectableElementController* controller = Controller(1);
    Times().clear();
    ShowWorld();
    ASSERT_EQ(Spawned(*controller), 1);
    Platform::SceneObject* object = controller->_spawnPoints[0]->GetChild(0)->GetSceneObject();
    auto* element = object->GetComponent<EventCollectableElementBehaviour>();
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->EventId(), 4);

    element->_isLocked = true;
    element->OnClick();
    EXPECT_FALSE(element->IsCollected());

    element->_isLocked = false;
    // Both taps come with no frame between them, while the element still exists. Its collected
    // flag is read before Settle, since the object is gone once the burst ends.
    element->OnClick();
    element->OnClick();
    EXPECT_TRUE(element->IsCollected());
    Settle(); // the rocket flies, bursts and goes
    Run(0.8); // and the burst fades
    EXPECT_EQ(Spawned(*controller), 0);
    EXPECT_EQ(Stateful.FindUser(PLAYER)->EventCollections[4], 1) << "one report for two taps";
}

} // namespace
} // namespace Velmora
