/*
 * Checks how actions and tasks queued from different threads are run on the main thread. Entries
 * go into one static queue, through a dispatcher's Enqueue or the static Dispatch, and the
 * registered dispatcher drains it in its Update. Since the queue belongs to no instance, entries
 * can outlast the dispatcher that was meant to run them, and the fixture empties it around each
 * test. Stamps such as "first@1:update" show the frame and phase in which an entry ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

using Names = std::vector<std::string>;

class DispatcherTest : public Testing::HostFixture {
protected:
    // Cleared on both sides so that a test neither inherits entries nor leaves behind callbacks
    // that point at a destroyed fixture.
    DispatcherTest() { MainThreadDispatcher::ClearQueue(); }
    ~DispatcherTest() override { MainThreadDispatcher::ClearQueue(); }

    MainThreadDispatcher* AddDispatcher(const std::string& name)
    {
        return Host.CreateObject(name)->AddComponent<MainThreadDispatcher>();
    }
};

TEST_F(DispatcherTest, DrainsInEnqueueOrderIncludingEntriesQueuedDuringTheDrain)
{
    auto* dispatcher = AddDispatcher("dispatcher");
    dispatcher->Enqueue([this, dispatcher] {
        Mark("first");
        // The drain goes on until the queue is empty, so this entry still runs in frame 1, but
        // behind "second", which was queued earlier.
        dispatcher->Enqueue([this] { Mark("queued-during-drain"); });
    });
    dispatcher->Enqueue([this] { Mark("second"); });
    EXPECT_TRUE(Events.empty()); // nothing runs before the drain
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 2u);

    Frame();
    EXPECT_EQ(Take(), (Names{"first@1:update", "second@1:update", "queued-during-drain@1:update"}));
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
}

// The action is wrapped in a task that waits one frame after running it. The dispatcher therefore
// counts one running task after frame 1 and none after frame 2.
TEST_F(DispatcherTest, AnActionRunsInAOneStepTaskThatEndsAFrameLater)
{
    auto* dispatcher = AddDispatcher("dispatcher");
    dispatcher->Enqueue([this] { Mark("action"); });
    Frame();
    EXPECT_EQ(Take(), Names{"action@1:update"});
    EXPECT_EQ(dispatcher->RunningTaskCount(), 1u);
    Frame();
    EXPECT_EQ(dispatcher->RunningTaskCount(), 0u);
}

// The function is passed by value so that the coroutine keeps its own copy across the wait.
Platform::Task Stepped(std::function<void(const std::string&)> mark)
{
    mark("task-1");
    co_await Platform::NextFrame();
    mark("task-2");
}

TEST_F(DispatcherTest, AQueuedTaskStartsOnTheDispatcher)
{
    auto* dispatcher = AddDispatcher("dispatcher");
    // Queueing does not run the first step. It runs in the drain of frame 1, and the second is
    // resumed in the tasks phase of frame 2.
    dispatcher->Enqueue(Stepped([this](const std::string& label) { Mark(label); }));
    Frame(2);
    EXPECT_EQ(Take(), (Names{"task-1@1:update", "task-2@2:tasks"}));
}

TEST_F(DispatcherTest, AWorkerEnqueueDuringTheDrainWaitsForTheNextFrame)
{
    auto* dispatcher = AddDispatcher("dispatcher");
    // Declared outside the action because the thread outlives it and is joined after the frame.
    std::thread worker;
    std::atomic<bool> workerRan{false};
    dispatcher->Enqueue([&] {
        Mark("main");
        worker = std::thread([&] {
            MainThreadDispatcher::Dispatch([&] {
                workerRan = true;
                Mark("worker");
            });
        });
        // Give the worker time to reach the lock while the drain still holds it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    });
    Frame();
    // Joining before the next frame guarantees that the worker's entry is queued by then. If the
    // worker is slow and misses the drain altogether, the result is the same: its entry runs in
    // frame 2.
    worker.join();
    EXPECT_FALSE(workerRan);
    Frame();
    EXPECT_EQ(Take(), (Names{"main@1:update", "worker@2:update"}));
}

TEST_F(DispatcherTest, ManyThreadsEnqueueAndEachThreadsOrderIsKept)
{
    AddDispatcher("dispatcher");
    constexpr int THREADS = 4;
    constexpr int PER_THREAD = 200;
    // The drain alone appends to these lists, on the main thread, so they need no lock although
    // four threads queue the appends.
    std::vector<std::vector<int>> seen(THREADS);
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t) {
        threads.emplace_back([t, &seen] {
            // Both numbers are captured by value because the entry runs after the loops have
            // ended. A single frame then drains all 800 entries. The order between threads is left
            // open.
            for (int i = 0; i < PER_THREAD; ++i)
                MainThreadDispatcher::Dispatch([t, i, &seen] { seen[t].push_back(i); });
        });
    }
    for (auto& thread : threads)
        thread.join();
    Frame();
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<std::size_t>(PER_THREAD));
        for (int i = 0; i < PER_THREAD; ++i)
            ASSERT_EQ(seen[t][i], i);
    }
}

// Exceptions are caught per entry and logged, so the entry behind the failing one runs in the same
// drain.
TEST_F(DispatcherTest, AThrowingEntryDoesNotStopTheDrain)
{
    auto* dispatcher = AddDispatcher("dispatcher");
    dispatcher->Enqueue([] { throw std::runtime_error("entry broke"); });
    dispatcher->Enqueue([this] { Mark("after"); });
    Frame();
    EXPECT_EQ(Take(), Names{"after@1:update"});
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Exception, "entry broke"));
}

TEST_F(DispatcherTest, WithoutADispatcherInstanceLogsAndDispatchDrops)
{
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "has to be placed in the scene"));

    EXPECT_FALSE(MainThreadDispatcher::Dispatch([this] { Mark("dropped"); }));
    EXPECT_FALSE(MainThreadDispatcher::Dispatch(Stepped([this](const std::string& l) { Mark(l); })));
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 0u);
    // One error comes from Instance and one from each Dispatch. Exists asks quietly and adds none.
    EXPECT_EQ(Capture.Lines(Platform::LogLevel::Error).size(), 3u);

    AddDispatcher("late"); // a dispatcher created later finds nothing left over
    Frame();
    EXPECT_TRUE(Events.empty());
}

// Registration goes to the first dispatcher, which also makes its object survive scene changes. A
// later one does not take over, but once the registered one is destroyed the place is free and the
// third gets it.
TEST_F(DispatcherTest, TheFirstDispatcherRegistersAndOnlyItsDestructionClearsTheRegistration)
{
    auto* first = AddDispatcher("first");
    auto* second = AddDispatcher("second");
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    EXPECT_EQ(MainThreadDispatcher::Instance(), first);
    EXPECT_TRUE(first->GetSceneObject()->SurvivesSceneChange());
    EXPECT_FALSE(second->GetSceneObject()->SurvivesSceneChange());

    second->GetSceneObject()->Destroy();
    Frame();
    EXPECT_EQ(MainThreadDispatcher::Instance(), first); // the unregistered one going changes nothing

    first->Destroy();
    Frame();
    EXPECT_FALSE(MainThreadDispatcher::Exists());

    auto* third = AddDispatcher("third");
    EXPECT_EQ(MainThreadDispatcher::Instance(), third);
}

TEST_F(DispatcherTest, EntriesLeftWhenADispatcherIsDestroyedMidDrainWaitForTheNext)
{
    auto* dispatcher = AddDispatcher("dispatcher");
    // The drain stops once its dispatcher is destroyed. The second entry stays in the static queue
    // and is run in frame 2 by the next dispatcher.
    dispatcher->Enqueue([dispatcher] { dispatcher->GetSceneObject()->Destroy(); });
    dispatcher->Enqueue([this] { Mark("kept"); });
    Frame();
    EXPECT_TRUE(Events.empty());
    EXPECT_EQ(MainThreadDispatcher::QueuedCount(), 1u);
    AddDispatcher("next");
    Frame();
    EXPECT_EQ(Take(), Names{"kept@2:update"});
}

} // namespace
} // namespace Harrowby
