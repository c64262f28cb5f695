// The log sink's observers: what a removal promises while other threads keep writing, and an
// observer that logs or removes itself from inside its call.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace {

using Platform::LogLevel;
using Platform::LogSink;

class LogSinkTest : public ::testing::Test {
protected:
    LogSinkTest() { LogSink::SetEchoEnabled(false); }
    ~LogSinkTest() override { LogSink::SetEchoEnabled(true); }
};

TEST_F(LogSinkTest, ARemovedObserverIsNeitherRunningNorCalledAgainWhileOthersWrite)
{
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        while (!stop.load())
            LogSink::Write(LogLevel::Info, "from the worker");
    });
    // Each observer fills a buffer that dies as soon as it is removed: a call that outlived the
    // removal would write into freed memory (the sanitizer run sees it) and find its flag down.
    std::atomic<int> callsAfterRemoval{0};
    for (int round = 0; round < 300; ++round) {
        auto lines = std::make_unique<std::vector<std::string>>();
        auto alive = std::make_shared<std::atomic<bool>>(true);
        auto calls = std::make_shared<std::atomic<int>>(0);
        const int id = LogSink::AddObserver([&, raw = lines.get(), alive, calls](LogLevel, std::string_view text) {
            if (!alive->load())
                ++callsAfterRemoval;
            raw->emplace_back(text);
            ++*calls;
        });
        // Half the rounds remove it while calls are surely under way, half at once.
        while (round % 2 == 0 && calls->load() == 0)
            std::this_thread::yield();
        LogSink::RemoveObserver(id);
        alive->store(false);
        lines.reset();
    }
    stop = true;
    writer.join();
    EXPECT_EQ(callsAfterRemoval.load(), 0);
}

TEST_F(LogSinkTest, AnObserverMayLogAndRemoveItselfInsideItsCall)
{
    std::vector<std::string> seen;
    int id = 0;
    id = LogSink::AddObserver([&](LogLevel, std::string_view text) {
        seen.emplace_back(text);
        if (text == "first") {
            LogSink::Write(LogLevel::Info, "nested");
            LogSink::RemoveObserver(id);
        }
    });
    LogSink::Write(LogLevel::Info, "first");
    LogSink::Write(LogLevel::Info, "after");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "nested"}));
    LogSink::RemoveObserver(id); // a second removal is harmless
}

} // namespace
