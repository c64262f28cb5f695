// The multicast callback's subscription handles: removal when the handle goes (also during a
// raise and after the hub), moves, copies of the hub, and the once-per-frame refresh mark.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Multicast.hpp"
#include "platform/core/Subscriptions.hpp"

namespace Platform {
namespace {

// A subscriber that records its calls into a shared log and listens while it lives.
struct Listener {
    Listener(Multicast<int>& hub, std::vector<std::string>& log, std::string name)
    {
        Handles.Add(hub, [&log, name, this](int value) {
            EXPECT_TRUE(Alive) << name << " called after it was destroyed";
            log.push_back(name + ":" + std::to_string(value));
        });
    }
    ~Listener() { Alive = false; }
    bool Alive = true;
    Subscriptions Handles;
};

TEST(PlatformMulticast, ADestroyedSubscriberIsNeverCalled)
{
    Multicast<int> hub;
    std::vector<std::string> log;
    auto first = std::make_unique<Listener>(hub, log, "a");
    auto second = std::make_unique<Listener>(hub, log, "b");
    hub.Invoke(1);
    second.reset();
    hub.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:1", "b:1", "a:2"}));
    EXPECT_EQ(hub.Count(), 1u);

    // An earlier handler destroys a later subscriber during the raise: the later one is skipped
    // at once, not only from the next raise.
    log.clear();
    std::unique_ptr<Listener> late;
    Subscription early = hub.Subscribe([&late](int) { late.reset(); });
    late = std::make_unique<Listener>(hub, log, "late");
    hub.Invoke(3);
    EXPECT_EQ(log, (std::vector<std::string>{"a:3"})) << "destroyed by an earlier handler of the same raise";
    EXPECT_EQ(hub.Count(), 2u);
}

TEST(PlatformMulticast, AHandleIsSafeAfterItsHubAndMovesItsHandler)
{
    int calls = 0;
    Subscription kept;
    {
        Multicast<> hub;
        Subscription handle = hub.Subscribe([&calls] { ++calls; });
        EXPECT_TRUE(handle.IsActive());
        kept = std::move(handle); // the move carries the handler: still subscribed
        EXPECT_FALSE(handle.IsActive());
        hub.Invoke();
        EXPECT_EQ(calls, 1);
        // Moving another handle over it removes the one it held.
        Subscription other = hub.Subscribe([&calls] { calls += 10; });
        kept = std::move(other);
        hub.Invoke();
        EXPECT_EQ(calls, 11);
        EXPECT_EQ(hub.Count(), 1u);
    } // the hub goes first
    kept.Reset();
    EXPECT_FALSE(kept.IsActive());
}

TEST(PlatformMulticast, RemovalDuringARaiseTakesEffectAtOnceAndAdditionsFromTheNextRaise)
{
    Multicast<> hub;
    std::vector<std::string> log;
    Subscription second;
    Subscription added;
    Subscription first = hub.Subscribe([&] {
        log.push_back("first");
        second.Reset(); // unsubscribes the next one during the raise
        first.Reset(); // and itself, while it runs
        if (!added.IsActive())
            added = hub.Subscribe([&log] { log.push_back("added"); });
    });
    second = hub.Subscribe([&log] { log.push_back("second"); });
    const int owner = 0;
    hub.Add(&owner, [&log] { log.push_back("owned"); });
    hub.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "owned"}));
    log.clear();
    hub.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"owned", "added"}));

    // An owner removing its handler during a raise is skipped at once as well.
    log.clear();
    Multicast<> again;
    Subscription a = again.Subscribe([&] { again.Remove(&owner); });
    again.Add(&owner, [&log] { log.push_back("owned late"); });
    again.Invoke();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(again.IsSubscribed(&owner));
}

TEST(PlatformMulticast, ACopyKeepsOwnedHandlersApartAndHandlesReachBoth)
{
    Multicast<> original;
    int owned = 0;
    int held = 0;
    const int owner = 0;
    original.Add(&owner, [&owned] { ++owned; });
    Subscription handle = original.Subscribe([&held] { ++held; });
    Multicast<> copy = original;
    original.Remove(&owner);
    copy.Invoke();
    EXPECT_EQ(owned, 1) << "removing the owner from the original leaves the copy's handler";
    EXPECT_EQ(held, 1);
    handle.Reset();
    copy.Invoke();
    original.Invoke();
    EXPECT_EQ(held, 1) << "the handle's handler is gone from the copy too";
    EXPECT_FALSE(original.HasSubscribers());
}

TEST(PlatformMulticast, ManyMarksRefreshOnceAtTheFlush)
{
    Multicast<> changed;
    Multicast<const std::string&> named;
    int refreshes = 0;
    RefreshOnce refresh([&refreshes] { ++refreshes; });
    {
        Subscriptions handles;
        handles.MarkOn(changed, refresh);
        handles.MarkOn(named, refresh);
        changed.Invoke();
        named.Invoke("x");
        changed.Invoke();
        EXPECT_EQ(refreshes, 0) << "events only mark";
        EXPECT_TRUE(refresh.Flush());
        EXPECT_FALSE(refresh.Flush()) << "one refresh for the whole frame";
        EXPECT_EQ(refreshes, 1);
        handles.Reset();
        changed.Invoke();
        EXPECT_FALSE(refresh.IsDirty());
        handles.AddIgnoringArguments(named, [&refreshes] { refreshes += 100; });
        named.Invoke("y");
        EXPECT_EQ(refreshes, 101);
    }
    named.Invoke("z");
    EXPECT_EQ(refreshes, 101) << "the set went with its handlers";
}

} // namespace
} // namespace Platform
