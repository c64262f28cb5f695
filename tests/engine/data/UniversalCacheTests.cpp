/*
 * Exercises a cache of bounded size that fetches objects by id through a loader, either returning
 * the object or passing it to a callback. The synchronous tests count loads per id to tell hits
 * from misses. The asynchronous ones use a loader that only stores its completions, so the test
 * decides when, how often and with what result each request ends, even after the cache itself has
 * been destroyed.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "DataTestSupport.hpp"
#include "engine/data/UniversalCache.hpp"

namespace {

using Cache = Harrowby::UniversalCache<int>;

class UniversalCacheTest : public ::testing::Test {
protected:
    // The echo switch is static and outlives the test, so TearDown has to turn it on again for the
    // tests that follow.
    void SetUp() override { Platform::LogSink::SetEchoEnabled(false); }
    void TearDown() override { Platform::LogSink::SetEchoEnabled(true); }

    // Loads id -> object holding id; ids in _failing load nothing. Counts loads per id.
    std::shared_ptr<int> Loader(int id)
    {
        // Counted before the failure check, so that failed attempts are included.
        ++_loads[id];
        if (_failing.contains(id))
            return nullptr;
        return std::make_shared<int>(id);
    }

    std::map<int, int> _loads;
    std::set<int> _failing;
    DataTest::LogCapture _log;
};

TEST_F(UniversalCacheTest, EvictsTheLeastRecentlyRequested)
{
    Cache cache(
        2, [this](int id) { return Loader(id); }, "icons");
    // With room for two, the second request for 1 leaves 2 as the least recently requested, so
    // loading 3 evicts 2. Eviction by order of insertion would have removed 1.
    for (int id : {1, 2, 1, 3}) {
        auto loaded = cache.Load(id);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(*loaded, id);
    }
    EXPECT_TRUE(cache.Contains(1));
    EXPECT_TRUE(cache.Contains(3));
    EXPECT_FALSE(cache.Contains(2));
    EXPECT_EQ(cache.Count(), 2u);
    // Four requests but three loads: the repeated 1 was a hit.
    EXPECT_EQ(_loads, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));

    // 1 was requested before 3, so loading 2 again now evicts 1.
    cache.Load(3);
    cache.Load(2);
    EXPECT_TRUE(cache.Contains(2));
    EXPECT_TRUE(cache.Contains(3));
    EXPECT_FALSE(cache.Contains(1));
    // The evicted 2 had to be loaded again, while the repeated request for 3 only renewed its
    // place.
    EXPECT_EQ(_loads[2], 2);
    EXPECT_EQ(_loads[3], 1);
}

TEST_F(UniversalCacheTest, FailedLoadsAreLoggedAndNotRemembered)
{
    _failing = {9};
    Cache cache(
        2, [this](int id) { return Loader(id); }, "icons");
    cache.Load(1);
    EXPECT_EQ(cache.Load(9), nullptr);
    // A failure leaves nothing behind, so this request runs the loader and logs a second time.
    EXPECT_EQ(cache.Load(9), nullptr);
    EXPECT_EQ(_loads[9], 2);
    EXPECT_EQ(_log.CountContaining("Cannot load by id: 9 from cache name: icons"), 2);
    EXPECT_FALSE(cache.Contains(9));
    EXPECT_TRUE(cache.Contains(1));
}

// An asynchronous loader that completes later, when the test says so.
struct DeferredLoader {
    // Entries stay here after they are completed, so the size is the number of requests that ever
    // reached the loader, and an index always means the same request.
    std::vector<std::pair<int, Cache::LoadCallback>> Pending;
    std::vector<const void*> Requesters;

    Cache::LoadDelegateAsync Delegate()
    {
        // Captures this, so a DeferredLoader must outlive the use of its delegate; the tests
        // declare it before the cache.
        return [this](int id, Cache::LoadCallback done, const void* requester) {
            Pending.emplace_back(id, std::move(done));
            Requesters.push_back(requester);
        };
    }
};

TEST_F(UniversalCacheTest, AsynchronousHitCallsBackInsideTheCall)
{
    DeferredLoader loader;
    Cache cache(2, loader.Delegate(), "banners");
    const int requester = 0;

    std::vector<std::shared_ptr<int>> results;
    cache.Load(
        4, [&](std::shared_ptr<int> loaded) { results.push_back(loaded); }, &requester);
    ASSERT_EQ(loader.Pending.size(), 1u);
    EXPECT_EQ(loader.Requesters[0], &requester);
    EXPECT_TRUE(results.empty());

    loader.Pending[0].second(std::make_shared<int>(4));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(*results[0], 4);

    // Set by the callback and checked right after Load returns. The pending count stays at 1, so
    // the hit did not go to the loader.
    bool calledInside = false;
    cache.Load(
        4, [&](std::shared_ptr<int> loaded) { calledInside = loaded && *loaded == 4; }, &requester);
    EXPECT_TRUE(calledInside);
    EXPECT_EQ(loader.Pending.size(), 1u);
}

TEST_F(UniversalCacheTest, AsynchronousFailureReachesTheCallerOnceAndIsNotCached)
{
    DeferredLoader loader;
    Cache cache(2, loader.Delegate(), "banners");
    int calls = 0;
    // Starts non-null, so finding null later proves that the callback delivered it.
    std::shared_ptr<int> last = std::make_shared<int>(-1);
    cache.Load(
        5,
        [&](std::shared_ptr<int> loaded) {
            ++calls;
            last = loaded;
        },
        nullptr);
    loader.Pending[0].second(nullptr);
    loader.Pending[0].second(std::make_shared<int>(5)); // a faulty loader completing twice
    // The first completion settles the request: the later object neither reaches the caller nor
    // enters the cache.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, nullptr);
    EXPECT_FALSE(cache.Contains(5));
    EXPECT_EQ(_log.CountContaining("Cannot load by id: 5 from cache name: banners"), 1);

    cache.Load(
        5, [&](std::shared_ptr<int>) { ++calls; }, nullptr);
    // The failed id is requested from the loader again.
    EXPECT_EQ(loader.Pending.size(), 2u);
}

TEST_F(UniversalCacheTest, CompletionAfterTheCacheIsGoneStillReachesTheCaller)
{
    DeferredLoader loader;
    std::shared_ptr<int> received;
    {
        // The inner scope destroys the cache while its request is still pending. The completion
        // must then work without the cache, and the variable it fills is declared outside the
        // scope.
        Cache cache(2, loader.Delegate(), "banners");
        cache.Load(
            6, [&](std::shared_ptr<int> loaded) { received = loaded; }, nullptr);
    }
    loader.Pending[0].second(std::make_shared<int>(6));
    ASSERT_NE(received, nullptr);
    EXPECT_EQ(*received, 6);
}

} // namespace
