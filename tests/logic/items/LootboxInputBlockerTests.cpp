// The input blocker seam the loot boxes and coupons hold input with: the plain blocker's log lines
// and the counted blocker's count.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

class Recorded : public IInputBlocker {
public:
    std::vector<bool> Plain;
    std::vector<bool> Counted;
    void SetPlainBlocking(bool blocking) override { Plain.push_back(blocking); }
    void SetCountedBlocking(bool blocking) override { Counted.push_back(blocking); }
};

TEST(LootboxInputBlocker, PlainBlockingLogsAndCountedBlockingHidesAtZero)
{
    auto blocker = std::make_shared<Recorded>();
    {
        Testing::LogCapture log;
        InputBlocker::Block(); // nobody registered: the lines are logged, nothing is shown
        InputBlocker::Unblock();
        EXPECT_EQ(log.Lines(LogLevel::Info),
            (std::vector<std::string>{"Input blocker: Started blocking", "Input blocker: Ended blocking"}));
    }
    InputBlocker::Register(blocker);
    Testing::LogCapture log;
    InputBlocker::Block();
    InputBlocker::Block();
    InputBlocker::Unblock(); // not counted: one ends both
    EXPECT_EQ(blocker->Plain, (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Input blocker: Started blocking"));
    EXPECT_TRUE(log.Has(LogLevel::Info, "Input blocker: Ended blocking"));

    const int start = InputBlocker::Count();
    InputBlocker::StartBlocking();
    InputBlocker::StartBlocking();
    InputBlocker::StartUnblocking();
    EXPECT_EQ(InputBlocker::Count(), start + 1);
    while (InputBlocker::Count() > 0)
        InputBlocker::StartUnblocking();
    EXPECT_EQ(blocker->Counted.back(), false);
    InputBlocker::StartUnblocking(); // below zero: a warning, and back to 0
    EXPECT_EQ(InputBlocker::Count(), 0);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Input Blockerv2: REF COUNTER is smaller than 0 ( -1"));
    InputBlocker::Register(nullptr);
}

} // namespace
} // namespace QuorlinLogic
