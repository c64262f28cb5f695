/*
 * Checks the rules of the callbacks that EventManager holds as members. Handlers are stored under
 * an owner pointer, called in the order of subscription with the arguments given to Invoke, and
 * found again by that pointer when they are replaced or removed. Each test makes its own
 * EventManager and lets the handlers write into a local list, which is then compared as a whole,
 * so both order and number of calls are covered.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"

namespace QuorlinLogic {
namespace {

// A listener in the style of the logic managers: its initialisation removes its handler before
// adding it, so initialising again never subscribes twice.
struct Listener {
    // Not owned: the test's list must outlive the listener and every Invoke.
    std::vector<std::string>* Calls;
    std::string Name;

    void Initialize(EventManager& hub)
    {
        // Removing an owner that was never added is harmless, so the first initialisation can run
        // the same lines as a later one.
        hub.Loop.Remove(this);
        // The handler captures this, so the listener must stay at its address for as long as it is
        // subscribed.
        hub.Loop.Add(this, [this] { Calls->push_back(Name); });
        hub.OnSpecieUnlocked.Remove(this);
        hub.OnSpecieUnlocked.Add(this, [this](int id) { Calls->push_back(Name + ":" + std::to_string(id)); });
    }
};

TEST(LogicEventManager, StartsEmptyAndRaisingWithoutHandlersDoesNothing)
{
    EventManager hub;
    EXPECT_FALSE(hub.Loop.HasSubscribers());
    EXPECT_FALSE(hub.OnItemClaimed.HasSubscribers());
    EXPECT_FALSE(hub.OnCloudSettingsChanged.HasSubscribers());
    hub.Loop.Invoke();
    // Arguments may be null. With no handler present nothing looks at them, and invoking leaves no
    // subscription behind.
    hub.OnItemClaimed.Invoke(nullptr, 3.0);
    hub.OnSoulOfTheGodUpgradeResult.Invoke(nullptr);
    hub.OnShowGuildAutoInvite.Invoke(nullptr);
    EXPECT_FALSE(hub.Loop.HasSubscribers());
}

TEST(LogicEventManager, HandlersRunInSubscriptionOrderWithTheirArguments)
{
    EventManager hub;
    std::vector<std::string> calls;
    Listener first{&calls, "first"};
    Listener second{&calls, "second"};
    first.Initialize(hub);
    second.Initialize(hub);

    // Two separate events are raised, so all Loop entries come before the ones that carry the id
    // 7.
    hub.Loop.Invoke();
    hub.OnSpecieUnlocked.Invoke(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "first:7", "second:7"}));
}

TEST(LogicEventManager, TypedArgumentsReachTheHandler)
{
    EventManager hub;
    // Only the address is used, as the owner key. One owner may subscribe to several callbacks,
    // since each callback keeps its own handlers.
    int owner = 0;
    std::vector<std::string> seen;
    hub.DailyTaskStateChanged.Add(
        &owner, [&](TaskType kind) { seen.push_back("task " + std::to_string(static_cast<int>(kind))); });
    hub.OnCameraCullingModeSwitched.Add(
        &owner, [&](CameraCullingMode mode) { seen.push_back("camera " + std::to_string(static_cast<int>(mode))); });
    hub.OnEnergyAnimationLaunched.Add(&owner,
        [&](Platform::Vector3 point) { seen.push_back("point " + std::to_string(point.X + point.Y + point.Z)); });
    // The item is passed as a plain pointer and may be null, so a handler has to test it before
    // use.
    hub.OnItemClaimed.Add(&owner, [&](const Item* item, double amount) {
        seen.push_back(std::string(item ? "item" : "none") + " " + std::to_string(amount));
    });
    hub.OnAddToQueueNotificationPopup.Add(&owner, [&](const std::string& text) { seen.push_back(text); });

    hub.DailyTaskStateChanged.Invoke(TaskType::MineDrops);
    hub.OnCameraCullingModeSwitched.Invoke(CameraCullingMode::Nothing);
    hub.OnEnergyAnimationLaunched.Invoke(Platform::Vector3{1.0f, 2.0f, 3.5f});
    hub.OnItemClaimed.Invoke(nullptr, 6.0);
    hub.OnAddToQueueNotificationPopup.Invoke("research done");
    // The point is 1 + 2 + 3.5 = 6.5, printed with six decimals by std::to_string. The enum values
    // appear as numbers: MineDrops is 13 and Nothing is 0.
    EXPECT_EQ(
        seen, (std::vector<std::string>{"task 13", "camera 0", "point 6.500000", "none 6.000000", "research done"}));
}

TEST(LogicEventManager, InitialisingTwiceReceivesEachEventOnce)
{
    EventManager hub;
    std::vector<std::string> calls;
    Listener manager{&calls, "manager"};
    manager.Initialize(hub);
    manager.Initialize(hub); // a reload

    hub.Loop.Invoke();
    hub.OnSpecieUnlocked.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"manager", "manager:2"}));
}

TEST(LogicEventManager, SubscribingAgainReplacesTheOwnersHandlerInPlace)
{
    EventManager hub;
    std::vector<std::string> calls;
    int a = 0;
    int b = 0;
    hub.OnGuildRefreshed.Add(&a, [&] { calls.push_back("a-old"); });
    hub.OnGuildRefreshed.Add(&b, [&] { calls.push_back("b"); });
    // The same owner again: the new handler takes the old one's place, so it still runs before b
    // instead of moving to the end.
    hub.OnGuildRefreshed.Add(&a, [&] { calls.push_back("a-new"); });

    hub.OnGuildRefreshed.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"a-new", "b"}));
}

TEST(LogicEventManager, RemovingLeavesTheOthersAndUnknownOwnersChangeNothing)
{
    EventManager hub;
    std::vector<int> calls;
    int a = 0;
    int b = 0;
    int c = 0;
    int stranger = 0;
    // Each result holds both the argument and the handler: id 4 through the second handler would
    // give 42.
    hub.OnSlotRefreshed.Add(&a, [&](int id) { calls.push_back(id * 10 + 1); });
    hub.OnSlotRefreshed.Add(&b, [&](int id) { calls.push_back(id * 10 + 2); });
    hub.OnSlotRefreshed.Add(&c, [&](int id) { calls.push_back(id * 10 + 3); });

    // An unknown owner is ignored, so the count stays at 3.
    hub.OnSlotRefreshed.Remove(&stranger);
    EXPECT_EQ(hub.OnSlotRefreshed.Count(), 3u);
    hub.OnSlotRefreshed.Remove(&b);
    hub.OnSlotRefreshed.Invoke(4);
    // Without b, the remaining two give 41 and 43, still in their original order.
    EXPECT_EQ(calls, (std::vector<int>{41, 43}));

    hub.OnSlotRefreshed.Remove(&a);
    hub.OnSlotRefreshed.Remove(&c);
    // Clears the earlier results, so that an empty list proves the last Invoke reached nobody.
    calls.clear();
    hub.OnSlotRefreshed.Invoke(5);
    EXPECT_TRUE(calls.empty());
}

TEST(LogicEventManager, ReplacingACallbackAsAWholeDropsEveryEarlierHandler)
{
    EventManager hub;
    std::vector<std::string> calls;
    int screen = 0;
    int panel = 0;
    hub.OnEnergyAnimationLaunched.Add(&screen, [&](Platform::Vector3) { calls.push_back("screen"); });

    // Callback is a value type: it can be filled on its own and then assigned over the member.
    EventManager::Callback<Platform::Vector3> own;
    own.Add(&panel, [&](Platform::Vector3 p) { calls.push_back("panel " + std::to_string(static_cast<int>(p.Y))); });
    // Assignment replaces the whole list of handlers and does not merge, so the screen's
    // subscription is gone although nobody removed it.
    hub.OnEnergyAnimationLaunched = own;

    hub.OnEnergyAnimationLaunched.Invoke(Platform::Vector3{0.0f, 9.0f, 0.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"panel 9"}));
    EXPECT_FALSE(hub.OnEnergyAnimationLaunched.IsSubscribed(&screen));
}

} // namespace
} // namespace QuorlinLogic
