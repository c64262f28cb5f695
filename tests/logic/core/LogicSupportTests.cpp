// The logic's small building blocks: safe number helpers, owned event subscriptions, the alert
// seam, the typed local store and the settings' price of time.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "logic/core/OwnedSubscriptions.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/support/InMemoryLogicSettings.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;
using Testing::InMemoryLogicSettings;
using Testing::LogCapture;

// Pins down the edge cases of helpers that other logic builds on: rounding and conversion of
// numbers, subscriptions tied to an owner, alerts, typed loading and saving over raw texts, and
// the gem price of time. The tests use plain TEST without a fixture, so each one builds the small
// objects it needs. AlertManager is the exception with shared state, so its test registers null
// again at the end.
constexpr double INF = std::numeric_limits<double>::infinity();
const double NaN = std::nan("");

TEST(LogicSafeMath, RoundHalfToEven)
{
    // A tie goes to the even neighbour, so 2.5 gives 2 but 3.5 gives 4, and negative values mirror
    // this. Away from a tie the nearest number wins: 2.5001 gives 3. The result for -0.4 may be
    // negative zero, which compares equal to 0.
    const std::pair<double, double> cases[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4999, 2}, {2.5001, 3}, {-0.4, 0}, {7, 7},
        {4503599627370495.5, 4503599627370496}, // the largest double with a half
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(SafeMath::RoundHalfToEven(value), expected);
    }
    // NaN is unequal to itself, so EXPECT_EQ could not check it.
    EXPECT_TRUE(std::isnan(SafeMath::RoundHalfToEven(NaN)));
    EXPECT_EQ(SafeMath::RoundHalfToEven(INF), INF);
}

TEST(LogicSafeMath, ConversionsSaturateInsteadOfOverflowing)
{
    // In C++ converting a floating value that does not fit the integer type is undefined
    // behaviour, so the range has to be checked before the cast.
    EXPECT_EQ(SafeMath::SaturatingCast<int>(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(SafeMath::SaturatingCast<int>(-INF), std::numeric_limits<int>::min());
    EXPECT_EQ(SafeMath::SaturatingCast<int>(NaN), 0);
    EXPECT_EQ(SafeMath::SaturatingCast<int>(2147483647.0), std::numeric_limits<int>::max());
    // A value in range is cut towards zero, not rounded down to -8.
    EXPECT_EQ(SafeMath::SaturatingCast<int>(-7.9), -7);
    EXPECT_EQ(SafeMath::SaturatingCast<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
    // This is 2^63 - 1024, the largest double below 2^63. It still fits and must come through
    // exactly. The int64 maximum has no double of its own and rounds up to 2^63, so a range check
    // against it needs care at this edge.
    EXPECT_EQ(SafeMath::SaturatingCast<std::int64_t>(9223372036854774784.0), 9223372036854774784LL);
    EXPECT_EQ(SafeMath::SaturatingCast<std::uint64_t>(-1.0), 0u);

    // Plain 32-bit addition would wrap round to 4 here.
    EXPECT_EQ(SafeMath::SaturatingAdd<std::uint32_t>(4294967290u, 10u), 4294967295u);
    EXPECT_EQ(SafeMath::SaturatingAdd(std::numeric_limits<int>::max(), 1), std::numeric_limits<int>::max());
    EXPECT_EQ(SafeMath::SaturatingAdd(std::numeric_limits<int>::min(), -1), std::numeric_limits<int>::min());
    EXPECT_EQ(SafeMath::SaturatingAdd(5, -7), -2);
}

TEST(LogicOwnedSubscriptions, EndWithTheOwnerAndAreNeitherDoubledNorCopied)
{
    Harrowby::Multicast<> loop;
    int calls = 0;
    {
        struct Owner {
            OwnedSubscriptions Subscriptions;
        };
        // Held by pointer so that the owner can be destroyed in the middle of the test.
        auto owner = std::make_unique<Owner>();
        owner->Subscriptions.Subscribe(loop, owner.get(), [&calls] { ++calls; });
        owner->Subscriptions.Subscribe(loop, owner.get(), [&calls] { ++calls; }); // again: replaces
        loop.Invoke();
        EXPECT_EQ(calls, 1);

        // The handler is registered under the original's address. If the copy took it over, it
        // would outlive the original or be removed twice.
        Owner copy = *owner; // the copy holds no subscription of its own
        EXPECT_TRUE(copy.Subscriptions.IsEmpty());
        owner.reset(); // the original goes: its handler must not be called again
        EXPECT_FALSE(loop.HasSubscribers());
    }
    loop.Invoke();
    EXPECT_EQ(calls, 1);
}

class RecordingAlerts : public IAlerts {
public:
    std::vector<std::string> Shown;
    void Show(const std::string& key, const std::vector<std::string>& args) override
    {
        // Only the first argument is kept, as "key:argument", and untranslated texts get a leading
        // "!", so one list shows both kinds in call order.
        Shown.push_back(key + (args.empty() ? "" : ":" + args.front()));
    }
    void ShowUntranslated(const std::string& text) override { Shown.push_back("!" + text); }
};

TEST(LogicAlertManager, ForwardsToTheRegisteredAlertsOrLogsThatThereIsNone)
{
    {
        LogCapture log;
        AlertManager::Register(nullptr);
        AlertManager::Show("VIP_SIGNED_INFORMATION");
        AlertManager::ShowUntranslated("Server says hi");
        // One error for each call: without registered alerts a message is logged and not kept for
        // later.
        EXPECT_EQ(log.Count(LogLevel::Error), 2);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Alert manager is null"));
    }
    auto alerts = std::make_shared<RecordingAlerts>();
    AlertManager::Register(alerts);
    AlertManager::Show("NOT_ENOUGH_GEMS_ALERT", {"10"});
    AlertManager::ShowUntranslated("Server says hi");
    // The manager is shared by all tests, so the recorder must not stay registered. The local
    // pointer keeps it alive for the check below.
    AlertManager::Register(nullptr);
    EXPECT_EQ(alerts->Shown, (std::vector<std::string>{"NOT_ENOUGH_GEMS_ALERT:10", "!Server says hi"}));
}

TEST(LogicTypedStore, MissingEmptyAndUnreadableTextsGiveTheDefault)
{
    InMemoryLogicSettings store;
    ISettings& settings = store;
    EXPECT_EQ(settings.Load<int>("missing", 5), 5);
    store.Texts["empty"] = "";
    // An empty text counts as missing and gives the default.
    EXPECT_EQ(settings.Load<int>("empty", 5), 5);
    store.Texts["seven"] = "7";
    EXPECT_EQ(settings.Load<int>("seven", 5), 7);

    LogCapture log;
    store.Texts["broken"] = "{not json";
    EXPECT_EQ(settings.Load<int>("broken", 5), 5);
    // This is valid JSON, but of the wrong type, so it fails at the conversion and not at the
    // parsing.
    store.Texts["wrong type"] = "\"text\"";
    EXPECT_EQ(settings.Load<int>("wrong type", 5), 5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "cannot be read; using the default"));
    EXPECT_EQ(store.Writes, 0); // reading never writes
}

TEST(LogicTypedStore, NoneIsNeverSavedAndValuesAreTheirJsonText)
{
    InMemoryLogicSettings store;
    ISettings& settings = store;
    store.Texts["record"] = "old";
    // A null pointer and an empty optional leave the earlier text untouched; saving none does not
    // clear a key.
    settings.Save(std::shared_ptr<Inventory>(), "record");
    settings.Save(std::optional<int>(), "record");
    EXPECT_EQ(store.Texts["record"], "old");
    EXPECT_EQ(store.Writes, 0);

    settings.Save(BuyingMode::Hundred, "mode");
    // An empty string is a value, unlike none, and is written as two quotes.
    settings.Save(std::string(), "text");
    settings.Save(std::vector<int>{3, 1}, "list");
    settings.Save(true, "flag");
    EXPECT_EQ(store.Texts["mode"], "2");
    EXPECT_EQ(store.Texts["text"], "\"\"");
    EXPECT_EQ(store.Texts["list"], "[3,1]");
    EXPECT_EQ(store.Texts["flag"], "true");
    EXPECT_EQ(settings.Load<BuyingMode>("mode", BuyingMode::Max), BuyingMode::Hundred);
    EXPECT_EQ(settings.Load<std::vector<int>>("list", {}), (std::vector<int>{3, 1}));

    auto inventory = std::make_shared<Inventory>();
    inventory->ItemIdToAmount = std::map<int, double>{{7, 1.5}};
    settings.Save(inventory, "record");
    auto read = settings.Load<std::shared_ptr<Inventory>>("record", nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ItemIdToAmount, (std::map<int, double>{{7, 1.5}}));
}

TEST(LogicSettingsPrices, CostForTimeFollowsTheThreeBands)
{
    // Up to 1800 seconds a gem buys 60 seconds, up to 3600 it buys 120, and beyond that 180. So
    // 7200 costs 30 + 1800 / 120 + 3600 / 180 = 30 + 15 + 20 = 65. A started step is not charged:
    // 1801 still costs 30. The price does not fall below 1, even for negative time.
    const std::pair<int, int> cases[] = {
        {-60, 1},
        {0, 1},
        {59, 1},
        {120, 2},
        {600, 10},
        {1800, 30},
        {1801, 30},
        {3600, 45},
        {3601, 45},
        {7200, 65},
    };
    for (const auto& [seconds, gems] : cases) {
        SCOPED_TRACE(seconds);
        EXPECT_EQ(Settings::GetCostForTime(seconds), gems);
    }
    // The key lookup answers null for an unknown task, so callers must check before making a
    // string of it.
    EXPECT_EQ(Settings::TaskNameKey(TaskType::Unknown), nullptr);
    EXPECT_STREQ(Settings::TaskDescriptionKey(TaskType::SendGift), "DAILY_TASK_DESCRIPTION_SEND_GIFT");
}

} // namespace
} // namespace QuorlinLogic
