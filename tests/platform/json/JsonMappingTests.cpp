/*
 * Checks the mapping between C++ records and JSON text in both directions. The Fixture types state
 * their fields through the macros; ToJson and FromJson then run the writer or the parser together
 * with Json::Write or Json::Read. Two outcomes of a read must be kept apart: a member that does
 * not fit keeps its value and the read still succeeds, while a top-level value that does not fit
 * returns false and leaves the target as it was. Defaults are chosen to differ from zero or empty
 * in many places, so that "left alone" and "reset" look different. Json::ReadReport is not passed
 * to the read: it takes effect by being alive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonMapping.hpp"
#include "platform/json/JsonWriter.hpp"

#include "JsonLogCapture.hpp"

namespace Fixture {

// The value 1 is left out; the name tests use it as a number without a name.
enum class CurrencyType { Unknown = 0, Basic = 2, Watts = 3, Premium = 4 };
// The names serve as map keys when writing, and reading also accepts them in place of a value.
// Values themselves are written as numbers.
HARROWBY_JSON_ENUM(CurrencyType, Unknown, Basic, Watts, Premium);

// No names: values and keys are decimal.
enum class AgeType : std::uint8_t { Unknown = 0, Archean = 1, Modern = 9 };

// Unscoped, signed, with an alias: the first name is written, both are read.
enum LegacyKind : std::int16_t { LegacyNone = -1, LegacyOld = 3, LegacyAncient = 3 };
HARROWBY_JSON_ENUM(LegacyKind, LegacyNone, LegacyOld, LegacyAncient);

// Amount starts at 1, not 0, so a record whose Amount was missing or did not fit can be told from
// one that was cleared.
struct Reward {
    int ItemId = 0;
    double Amount = 1;
    bool operator==(const Reward&) const = default;
    HARROWBY_JSON_FIELDS(ItemId, Amount);
};

// RemovedItemsIds starts with one entry on purpose: a reader that appended would leave a second
// 118, and one that cleared the list for a missing member would leave none.
struct Config {
    int Version = 0;
    float PiggyBankModifier = 1.0f;
    std::vector<int> RemovedItemsIds{118};
    CurrencyType Currency = CurrencyType::Unknown;
    std::map<CurrencyType, double> Wallets;
    std::map<int, Reward> RewardsById;
    std::optional<Reward> DailyReward;
    bool operator==(const Config&) const = default;
    // The order given here is the order in the written text, which the tests compare literally.
    HARROWBY_JSON_FIELDS(Version, PiggyBankModifier, RemovedItemsIds, Currency, Wallets, RewardsById, DailyReward);
};

struct Item {
    int Id = 0;
    std::string Name = "unnamed";
    bool operator==(const Item&) const = default;
    HARROWBY_JSON_FIELDS(Id, Name);
};

struct RareItem : Item {
    double Chance = 0.5;
    bool operator==(const RareItem&) const = default;
    // Writes the fields of Item before its own, and reads them all from one flat object.
    HARROWBY_JSON_FIELDS_WITH_BASE(Item, Chance);
};

// One member for each shape the mapping supports. A new member belongs in three places: here, in
// the macro's list and in FilledEverything. If it is filled but not listed, the round trip fails;
// if it is listed but not filled, the test passes without having checked anything but the default.
struct Everything {
    bool Flag = false;
    std::int8_t Int8 = 0;
    std::uint8_t Uint8 = 0;
    std::int16_t Int16 = 0;
    std::uint16_t Uint16 = 0;
    std::int32_t Int32 = 0;
    std::uint32_t Uint32 = 0;
    std::int64_t Int64 = 0;
    std::uint64_t Uint64 = 0;
    float Single = 0;
    std::vector<float> Singles;
    double Number = 0;
    std::string Text;
    CurrencyType Currency = CurrencyType::Unknown;
    AgeType Age = AgeType::Unknown;
    LegacyKind Legacy = LegacyNone;
    std::vector<int> Ints;
    std::list<std::string> Names;
    std::deque<double> Doubles;
    std::set<std::int64_t> Ordered;
    std::unordered_set<std::string> Tags;
    // Its elements are proxy objects and not real bool references, so code that reads each element
    // through a reference cannot treat it like the other vectors.
    std::vector<bool> Bits;
    std::map<int, Reward> RewardsById;
    std::unordered_map<std::uint32_t, int> Counts;
    std::map<CurrencyType, std::vector<Reward>> ByCurrency;
    std::map<AgeType, int> ByAge;
    std::map<LegacyKind, int> ByLegacy;
    std::unordered_map<std::string, std::string> Texts;
    std::optional<int> MaybeInt;
    std::optional<std::string> MaybeText;
    std::optional<Reward> MaybeReward;
    std::vector<std::optional<int>> Holes;
    std::vector<std::vector<int>> Grid;
    std::map<std::int64_t, std::map<std::string, std::list<Reward>>> Deep;
    RareItem Rare;
    std::vector<RareItem> RareItems;
    Config Settings;
    bool operator==(const Everything&) const = default;
    HARROWBY_JSON_FIELDS(Flag, Int8, Uint8, Int16, Uint16, Int32, Uint32, Int64, Uint64, Single, Singles, Number, Text,
        Currency, Age, Legacy, Ints, Names, Doubles, Ordered, Tags, Bits, RewardsById, Counts, ByCurrency, ByAge,
        ByLegacy, Texts, MaybeInt, MaybeText, MaybeReward, Holes, Grid, Deep, Rare, RareItems, Settings);
};

// Has no operator==: a defaulted one would compare addresses, so the test compares what the
// pointers point to. The unique pointers also make the record impossible to copy.
struct Pointers {
    std::shared_ptr<Reward> Shared;
    std::unique_ptr<Reward> Unique;
    std::vector<std::shared_ptr<Reward>> SharedList;
    std::map<int, std::unique_ptr<Item>> Owned;
    HARROWBY_JSON_FIELDS(Shared, Unique, SharedList, Owned);
};

struct Stats {
    // Shared by all Stats objects and raised on each call, so a test sets it back to zero before
    // it counts.
    inline static int AverageCalls = 0;
    int Count = 0;
    double Sum = 0;
    double Average() const
    {
        ++AverageCalls;
        // An empty record answers 0 instead of dividing by zero.
        return Count == 0 ? 0 : Sum / Count;
    }
    HARROWBY_JSON_FIELDS(Count, Sum);
    // Describes the record by hand: the listed fields first, then the properties that are only
    // written.
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        HarrowbyJsonFields(self, visitor);
        // Passed as a function, so the average is worked out when the writer asks for it. A read
        // has no reason to call it, and AverageCalls proves that none does.
        visitor.ReadOnly("Average", [&] { return self.Average(); });
        visitor.ReadOnly("Label", std::string_view("stats"));
    }
};

struct Empty {
    HARROWBY_JSON_FIELDS();
};

// The same list declares the members and names them to the mapping, so the two cannot drift apart.
#define BIG_RECORD_FIELDS                                                                                              \
    F001, F002, F003, F004, F005, F006, F007, F008, F009, F010, F011, F012, F013, F014, F015, F016, F017, F018, F019,  \
        F020, F021, F022, F023, F024, F025, F026, F027, F028, F029, F030, F031, F032, F033, F034, F035, F036, F037,    \
        F038, F039, F040, F041, F042, F043, F044, F045, F046, F047, F048, F049, F050, F051, F052, F053, F054, F055,    \
        F056, F057, F058, F059, F060, F061, F062, F063, F064, F065, F066, F067, F068, F069, F070, F071, F072, F073,    \
        F074, F075, F076, F077, F078, F079, F080, F081, F082, F083, F084, F085, F086, F087, F088, F089, F090, F091,    \
        F092, F093, F094, F095, F096, F097, F098, F099, F100, F101, F102, F103, F104, F105, F106, F107, F108, F109,    \
        F110, F111, F112, F113, F114, F115, F116, F117, F118, F119, F120, F121, F122, F123, F124, F125, F126, F127,    \
        F128, F129, F130

// The members have no initializers, so tests create it with braces to start from zeros.
struct BigRecord {
    int BIG_RECORD_FIELDS;
    HARROWBY_JSON_FIELDS(BIG_RECORD_FIELDS);
};

} // namespace Fixture

namespace Platform {
namespace {

using namespace Fixture;
using Testing::JsonLogCapture;

template <class T> std::string ToJson(const T& value, bool indented = false)
{
    JsonWriter writer(indented);
    Json::Write(writer, value);
    // A writer that refused a value or was left with something open is not complete; without this
    // check the text would be compared as if it were whole.
    EXPECT_TRUE(writer.IsComplete());
    return writer.TakeText();
}

template <class T> bool FromJson(std::string_view text, T& value)
{
    JsonDocument document = JsonDocument::Parse(text);
    // Malformed text is a mistake in the test itself. A false result from here therefore means
    // valid JSON that does not fit the target.
    EXPECT_TRUE(document.IsValid()) << text;
    return Json::Read(document.Root(), value);
}

// Fills the record with values that are easy to lose: both ends of the integer ranges, numbers
// that need their shortest exact spelling, empty containers inside full ones, and keys without a
// name.
Everything FilledEverything()
{
    Everything value;
    value.Flag = true;
    value.Int8 = -128;
    value.Uint8 = 255;
    value.Int16 = -32768;
    value.Uint16 = 65535;
    value.Int32 = std::numeric_limits<std::int32_t>::min();
    value.Uint32 = std::numeric_limits<std::uint32_t>::max();
    value.Int64 = std::numeric_limits<std::int64_t>::min();
    value.Uint64 = std::numeric_limits<std::uint64_t>::max();
    // 0.05 has no exact binary form, so the text must be precise enough to give back the same
    // float.
    value.Single = 0.05f;
    value.Singles = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(), 7.038531e-26f,
        std::numeric_limits<float>::denorm_min()};
    value.Number = 0.1;
    value.Text = "line\n\"quoted\" \xc3\xa9";
    // Appended separately, since a NUL inside the literal would end the string there.
    value.Text.push_back('\0');
    value.Currency = CurrencyType::Premium;
    value.Age = AgeType::Modern;
    value.Legacy = LegacyOld;
    value.Ints = {3, -1, 3};
    value.Names = {"b", "a"};
    value.Doubles = {1e308, -0.0, 5e-324};
    value.Ordered = {9, -4, 12};
    value.Tags = {"x", "y"};
    value.Bits = {true, false, true};
    value.RewardsById = {{12, {5, 2.5}}, {-3, {7, 1}}};
    value.Counts = {{4000000000u, 1}, {0, -2}};
    // 9 is no named currency: the key has to be written in decimal and read back from it.
    value.ByCurrency = {{CurrencyType::Basic, {{1, 1}, {2, 2}}}, {static_cast<CurrencyType>(9), {}}};
    value.ByAge = {{AgeType::Archean, 1}, {AgeType::Modern, 2}};
    value.ByLegacy = {{LegacyNone, 1}, {LegacyOld, 2}};
    value.Texts = {{"", "empty key"}, {"k", "v"}};
    // A present zero beside an optional without a value; the two must not turn into each other.
    value.MaybeInt = 0;
    value.MaybeText = std::nullopt;
    value.MaybeReward = Reward{8, 0.25};
    value.Holes = {1, std::nullopt, 3};
    value.Grid = {{1, 2}, {}, {3}};
    value.Deep[7]["first"] = {{1, 1.5}, {2, 2.5}};
    value.Deep[-7]["second"] = {};
    value.Rare.Id = 44;
    value.Rare.Name = "gem";
    value.Rare.Chance = 0.125;
    value.RareItems = {value.Rare, RareItem{}};
    value.Settings.Version = 5;
    // The default is {118}, so the empty list must be written as [] and read as empty, not treated
    // as missing.
    value.Settings.RemovedItemsIds = {};
    value.Settings.Wallets = {{CurrencyType::Watts, 3}};
    return value;
}

TEST(JsonMapping, WritesTheDocumentedForm)
{
    Config config;
    config.Version = 3;
    config.PiggyBankModifier = 0.5f;
    config.Currency = CurrencyType::Basic;
    config.Wallets = {{CurrencyType::Basic, 1.5}, {CurrencyType::Premium, 2}};
    config.RewardsById = {{12, {5, 1}}};
    // An enumeration shows both of its forms here: the value Basic is the number 2, but as a key
    // it is "Basic". Whole doubles keep a decimal part, as in 2.0, and an optional without a value
    // is written as null instead of being left out.
    EXPECT_EQ(ToJson(config),
        R"({"Version":3,"PiggyBankModifier":0.5,"RemovedItemsIds":[118],"Currency":2,)"
        R"("Wallets":{"Basic":1.5,"Premium":2.0},"RewardsById":{"12":{"ItemId":5,"Amount":1.0}},)"
        R"("DailyReward":null})");

    EXPECT_EQ(ToJson(Reward{1, 2}, true), "{\n  \"ItemId\": 1,\n  \"Amount\": 2.0\n}");
    EXPECT_EQ(ToJson(Empty{}), "{}");

    // Enumeration keys without a name, values always as numbers.
    Everything value;
    value.ByAge = {{AgeType::Modern, 1}};
    value.ByCurrency = {{static_cast<CurrencyType>(9), {}}};
    // LegacyAncient and LegacyOld are the same value 3, so the key comes out under the first name
    // listed.
    value.ByLegacy = {{LegacyNone, 4}, {LegacyAncient, 5}};
    value.Legacy = LegacyOld;
    value.Age = AgeType::Archean;
    std::string text = ToJson(value);
    EXPECT_NE(text.find(R"("ByAge":{"9":1})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ByCurrency":{"9":[]})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("ByLegacy":{"LegacyNone":4,"LegacyOld":5})"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Age":1,"Legacy":3,)"), std::string::npos) << text;
}

TEST(JsonMapping, EveryShapeRoundTrips)
{
    Everything original = FilledEverything();
    std::string text = ToJson(original);
    Everything read;
    ASSERT_TRUE(FromJson(text, read));
    // The target began with the defaults, so a member lost on the way out or on the way in shows
    // up as a difference.
    EXPECT_EQ(read, original) << text;
    // The comparison above takes -0.0 and 0.0 for equal; only the sign bit tells them apart.
    EXPECT_TRUE(std::signbit(read.Doubles[1]));

    // Indentation may change the text but not what is read from it.
    std::string indented = ToJson(original, true);
    Everything fromIndented;
    ASSERT_TRUE(FromJson(indented, fromIndented));
    EXPECT_EQ(fromIndented, original);
}

TEST(JsonMapping, MissingMembersKeepTheDefaultsAndUnknownMembersAreIgnored)
{
    Config config;
    ASSERT_TRUE(FromJson("{}", config));
    EXPECT_EQ(config, Config{});
    EXPECT_EQ(config.RemovedItemsIds, std::vector<int>{118});

    Config partial;
    // "version" differs in case and so counts as unknown: the 9 does not replace the 7. The
    // unknown member with nested content has to be stepped over whole.
    ASSERT_TRUE(FromJson(R"({"Unknown":{"deep":[1,{"x":null}]},"Version":7,"version":9,"Other":"x"})", partial));
    Config expected;
    expected.Version = 7;
    EXPECT_EQ(partial, expected);

    // Nested records read into the existing object: its other members stay.
    RareItem rare;
    // Set to something other than the default "unnamed", so a reader that built a fresh record
    // first would be caught.
    rare.Name = "kept";
    ASSERT_TRUE(FromJson(R"({"Chance":0.75,"Id":3})", rare));
    EXPECT_EQ(rare.Id, 3);
    EXPECT_EQ(rare.Name, "kept");
    EXPECT_EQ(rare.Chance, 0.75);
}

TEST(JsonMapping, ContainersAreReplacedNotAppended)
{
    Config config;
    config.Wallets = {{CurrencyType::Basic, 1}};
    config.RewardsById = {{1, {}}};
    // Appending would turn {118} into 118, 118, 119, and merging would keep Basic beside Watts. An
    // empty object empties the map, which a missing member would not do.
    ASSERT_TRUE(FromJson(R"({"RemovedItemsIds":[118,119],"Wallets":{"Watts":4},"RewardsById":{}})", config));
    EXPECT_EQ(config.RemovedItemsIds, (std::vector<int>{118, 119}));
    EXPECT_EQ(config.Wallets, (std::map<CurrencyType, double>{{CurrencyType::Watts, 4}}));
    EXPECT_TRUE(config.RewardsById.empty());

    ASSERT_TRUE(FromJson(R"({"RemovedItemsIds":[]})", config));
    EXPECT_TRUE(config.RemovedItemsIds.empty());
}

TEST(JsonMapping, MembersThatDoNotFitKeepTheirValue)
{
    // Each text has one member that does not fit, and the read succeeds all the same. A container
    // counts as a whole: [1,"2"] must not leave {1} behind. Integer keys are strict, so " 1" with
    // its space is no key and 99999999999 is beyond int. The currency 2147483648, one above the
    // largest int, is refused and not saturated as a plain number would be.
    const char* cases[] = {
        R"({"Version":"7"})",
        R"({"Version":null})",
        R"({"Version":7.5})",
        R"({"Version":true})",
        R"({"PiggyBankModifier":"1"})",
        R"({"RemovedItemsIds":[1,"2"]})",
        R"({"RemovedItemsIds":[1,null]})",
        R"({"RemovedItemsIds":{"0":1}})",
        R"({"Currency":"Gold"})",
        R"({"Currency":2147483648})",
        R"({"Wallets":{"Gold":1}})",
        R"({"Wallets":{"Basic":"1"}})",
        R"({"RewardsById":{"x":{}}})",
        R"({"RewardsById":{" 1":{}}})",
        R"({"RewardsById":{"1":[]}})",
        R"({"RewardsById":{"99999999999":{}}})",
        R"({"DailyReward":5})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        Config config;
        // Values unlike the defaults, so that falling back to a default is noticed as well as
        // taking over a wrong value.
        config.Version = 1;
        config.Wallets = {{CurrencyType::Basic, 1}};
        config.RewardsById = {{4, {}}};
        Config before = config;
        ASSERT_TRUE(FromJson(text, config));
        EXPECT_EQ(config, before);
    }
}

TEST(JsonMapping, NumbersReadAcrossKindsWhereTheValueFits)
{
    Everything value;
    // Kinds may be crossed when nothing is lost: 5.0 goes into an integer, 3 into a double, a name
    // or a number into an enumeration. Keys work the same way, so "2" and "Premium" in one map
    // become Basic and Premium, and "-1" finds LegacyNone.
    ASSERT_TRUE(
        FromJson(R"({"Int8":5.0,"Uint64":1e19,"Number":3,"Single":2,"Currency":"Watts","Legacy":"LegacyAncient",)"
                 R"("Age":9,"ByCurrency":{"2":[],"Premium":[]},"ByLegacy":{"-1":1,"LegacyAncient":2}})",
            value));
    EXPECT_EQ(value.Int8, 5);
    EXPECT_EQ(value.Uint64, 10000000000000000000u);
    EXPECT_EQ(value.Number, 3.0);
    EXPECT_EQ(value.Single, 2.0f);
    EXPECT_EQ(value.Currency, CurrencyType::Watts);
    EXPECT_EQ(value.Legacy, LegacyOld);
    EXPECT_EQ(value.Age, AgeType::Modern);
    EXPECT_EQ(value.ByCurrency.size(), 2u);
    EXPECT_TRUE(value.ByCurrency.contains(CurrencyType::Basic));
    EXPECT_TRUE(value.ByCurrency.contains(CurrencyType::Premium));
    EXPECT_EQ(value.ByLegacy, (std::map<LegacyKind, int>{{LegacyNone, 1}, {LegacyOld, 2}}));
}

// A number beyond its field's range reads as the nearest value the field holds, with a warning:
// never as 0 or as the value the field held. Enumerations keep their range check.
TEST(JsonMapping, NumbersBeyondTheirFieldSaturateWithAWarning)
{
    struct Case {
        const char* Text;
        bool Fits;
        bool Warns;
    };
    // The target comes in by value, so each call reads into its own copy. When Fits is false the
    // expected argument is not used: the copy has to equal what it held before, and the last
    // argument of such rows is only a filler of the right type.
    auto check = [](auto target, const Case& test, auto expected) {
        SCOPED_TRACE(test.Text);
        // A new capture for each call, so the warning count belongs to this single read.
        JsonLogCapture log;
        auto before = target;
        bool fits = FromJson(test.Text, target);
        EXPECT_EQ(fits, test.Fits);
        EXPECT_EQ(target, fits ? expected : before);
        EXPECT_EQ(log.Count(LogLevel::Warning), test.Warns ? 1 : 0);
    };
    using I8 = std::int8_t;
    check(I8{1}, {"-128", true, false}, I8{-128});
    check(I8{1}, {"127", true, false}, I8{127});
    // One past the edge gives the edge: 128 becomes 127 with one warning, where a plain cast would
    // typically wrap to -128.
    check(I8{1}, {"128", true, true}, I8{127});
    check(I8{1}, {"-129", true, true}, I8{-128});
    check(I8{1}, {"1e300", true, true}, I8{127});
    using U8 = std::uint8_t;
    check(U8{1}, {"255", true, false}, U8{255});
    check(U8{1}, {"256", true, true}, U8{255});
    check(U8{1}, {"-1", true, true}, U8{0});
    // A fraction does not fit an integer at all. 300.5 is also beyond the range, yet it is refused
    // like 0.5 and not saturated to 255.
    check(U8{1}, {"0.5", false, false}, U8{0});
    check(U8{1}, {"300.5", false, false}, U8{0});
    check(std::int64_t{1}, {"9223372036854775807", true, false}, INT64_MAX);
    check(std::int64_t{1}, {"9223372036854775808", true, true}, INT64_MAX);
    check(std::int64_t{1}, {"-1e19", true, true}, INT64_MIN);
    check(std::uint64_t{1}, {"18446744073709551615", true, false}, UINT64_MAX);
    check(std::uint64_t{1}, {"18446744073709551616", true, true}, UINT64_MAX);
    // Negative zero is simply zero, so an unsigned field takes it without a warning.
    check(std::uint64_t{1}, {"-0", true, false}, std::uint64_t{0});
    // The largest float is about 3.40282347e38. This text rounds to it and passes silently;
    // -3.4028236e38 further down lies beyond the range and is held at the lowest float instead of
    // becoming infinite.
    check(1.0f, {"3.4028234e38", true, false}, std::numeric_limits<float>::max());
    check(1.0f, {"1e300", true, true}, std::numeric_limits<float>::max());
    check(1.0f, {"-3.4028236e38", true, true}, std::numeric_limits<float>::lowest());
    // 4 has no name but fits the underlying 16-bit type, so it is accepted. 65535 does not fit and
    // is refused; a plain cast would make it -1, which is LegacyNone.
    check(LegacyOld, {"4", true, false}, static_cast<LegacyKind>(4));
    check(LegacyOld, {"65535", false, false}, LegacyOld);
    check(LegacyOld, {"-32769", false, false}, LegacyOld);
}

// Inside a report every member left unchanged and every saturated number is noted with its path;
// with SkipThem a bad element costs only itself, where without it the container does not fit.
TEST(JsonMapping, AReportNamesWhatWasNotReadAndMaySkipBadElements)
{
    // One text with both kinds of trouble: 3000000000 is above the int maximum of 2147483647 and
    // saturates, while the other bad entries cannot be read at all.
    const char* text = R"({"Version":3000000000,"PiggyBankModifier":"x","RemovedItemsIds":[1,"two",3],
        "Wallets":{"Basic":1,"Gold":2},"RewardsById":{"1":{"ItemId":4,"Amount":"lots"},"2":[],"x":{}}})";

    Config plain;
    ASSERT_TRUE(FromJson(text, plain));
    EXPECT_EQ(plain.RemovedItemsIds, (std::vector<int>{118})) << "without a report the whole list does not fit";
    EXPECT_TRUE(plain.Wallets.empty());

    Config config;
    {
        JsonLogCapture log;
        // Takes effect for the reads made while it lives; FromJson is called exactly as before.
        // The surrounding block ends its effect before the checks on the values.
        Json::ReadReport report(Json::ReadReport::UnfitElements::SkipThem);
        ASSERT_TRUE(FromJson(text, config));
        EXPECT_FALSE(report.IsClean());
        // A path joins field names, list positions and map keys with dots. In RemovedItemsIds.1
        // the 1 is the zero-based position in the text, in RewardsById.1.Amount it is the key. The
        // order is the order of reading.
        EXPECT_EQ(report.Unfit(),
            (std::vector<std::string>{"PiggyBankModifier", "RemovedItemsIds.1", "Wallets.Gold", "RewardsById.1.Amount",
                "RewardsById.2", "RewardsById.x"}));
        EXPECT_EQ(report.UnfitCount(), 6u);
        // A saturated number was read, so it is listed here and not counted among the six unfit
        // ones.
        EXPECT_EQ(report.Saturated(), (std::vector<std::string>{"Version"}));
        EXPECT_TRUE(log.Contains("Version")) << "the saturation warning names the member";
    }
    EXPECT_EQ(config.Version, std::numeric_limits<int>::max());
    EXPECT_EQ(config.PiggyBankModifier, 1.0f);
    // The bad element is dropped and the rest close up: no gap or zero marks its place.
    EXPECT_EQ(config.RemovedItemsIds, (std::vector<int>{1, 3}));
    EXPECT_EQ(config.Wallets, (std::map<CurrencyType, double>{{CurrencyType::Basic, 1}}));
    // Entry 1 survives with its default Amount of 1, because only that member was bad. Entry 2 is
    // an array and "x" is no integer key, so those two are skipped entirely.
    EXPECT_EQ(config.RewardsById, (std::map<int, Reward>{{1, Reward{4, 1}}}));

    // Outside the report nothing is noted any more.
    Json::ReadReport outer;
    {
        // While two reports are alive, the inner one takes the notes and nothing is passed on to
        // the outer one.
        Json::ReadReport inner;
        Config again;
        ASSERT_TRUE(FromJson(R"({"Version":"x"})", again));
        EXPECT_EQ(inner.UnfitCount(), 1u);
    }
    EXPECT_TRUE(outer.IsClean()) << "the innermost report notes";
}

TEST(JsonMapping, NoneIsNullAndNullGivesNone)
{
    Pointers empty;
    EXPECT_EQ(ToJson(empty), R"({"Shared":null,"Unique":null,"SharedList":[],"Owned":{}})");

    Pointers filled;
    filled.Shared = std::make_shared<Reward>(Reward{1, 2});
    filled.Unique = std::make_unique<Reward>(Reward{3, 4});
    // A null inside a list or map is an entry of its own: it must come back as a null pointer in
    // its place, not vanish and shift the others.
    filled.SharedList = {nullptr, std::make_shared<Reward>()};
    filled.Owned[5] = std::make_unique<Item>(Item{6, "six"});
    filled.Owned[6] = nullptr;
    std::string text = ToJson(filled);

    Pointers read;
    ASSERT_TRUE(FromJson(text, read));
    // Stops the test here if a pointer is missing, before the lines below follow it.
    ASSERT_TRUE(read.Shared && read.Unique);
    EXPECT_EQ(*read.Shared, (Reward{1, 2}));
    EXPECT_EQ(*read.Unique, (Reward{3, 4}));
    ASSERT_EQ(read.SharedList.size(), 2u);
    EXPECT_EQ(read.SharedList[0], nullptr);
    EXPECT_EQ(*read.SharedList[1], Reward{});
    ASSERT_EQ(read.Owned.size(), 2u);
    EXPECT_EQ(*read.Owned[5], (Item{6, "six"}));
    EXPECT_EQ(read.Owned[6], nullptr);

    // For a pointer or an optional, null is a proper value and clears what was there. A plain
    // field such as Version treats null as not fitting and keeps its value.
    ASSERT_TRUE(FromJson(R"({"Shared":null,"Unique":null})", read));
    EXPECT_EQ(read.Shared, nullptr);
    EXPECT_EQ(read.Unique, nullptr);

    Config config;
    config.DailyReward = Reward{};
    ASSERT_TRUE(FromJson(R"({"DailyReward":null})", config));
    EXPECT_FALSE(config.DailyReward.has_value());
    // The optional was empty, so its record starts from the defaults and Amount is 1.
    ASSERT_TRUE(FromJson(R"({"DailyReward":{"ItemId":9}})", config));
    EXPECT_EQ(config.DailyReward, (Reward{9, 1}));
}

// Inherits the raw-value behaviour: the JSON is kept as text, and its content is not mapped to
// fields.
struct OpaqueConfig : Platform::Json::RawJson { };
struct Carrier {
    int Id = 0;
    OpaqueConfig Opaque;
    std::shared_ptr<OpaqueConfig> Maybe;
    HARROWBY_JSON_FIELDS(Id, Opaque, Maybe);
};

TEST(JsonMapping, ARawValueKeepsItsTextAndIsWrittenBackAsItCame)
{
    Carrier read;
    ASSERT_TRUE(FromJson(R"({"Id":1,"Opaque":{ "a" : [1, 2.5, "x"], "b":{"c":null} },"Maybe":7})", read));
    // The spaces between the parts are gone, but the members, their order and the values are those
    // that came in.
    EXPECT_EQ(read.Opaque.Text, R"({"a":[1,2.5,"x"],"b":{"c":null}})");
    ASSERT_TRUE(read.Maybe);
    // A raw value may be of any kind, here a bare number, also behind a pointer.
    EXPECT_EQ(read.Maybe->Text, "7");
    EXPECT_EQ(ToJson(read), R"({"Id":1,"Opaque":{"a":[1,2.5,"x"],"b":{"c":null}},"Maybe":7})");
    // The raw text goes into indented output as it stands, on one line; only the fields around it
    // are laid out.
    EXPECT_EQ(ToJson(read, true),
        "{\n  \"Id\": 1,\n  \"Opaque\": {\"a\":[1,2.5,\"x\"],\"b\":{\"c\":null}},\n  \"Maybe\": 7\n}");

    ASSERT_TRUE(FromJson(R"({"Opaque":null,"Maybe":null})", read));
    EXPECT_EQ(read.Opaque.Text, "");
    EXPECT_FALSE(read.Maybe);
    EXPECT_EQ(ToJson(read), R"({"Id":1,"Opaque":null,"Maybe":null})");

    // A text that is not one value is refused by the writer, never written half.
    Testing::JsonLogCapture log;
    read.Opaque.Text = "{\"a\":";
    // A writer of its own instead of ToJson, because ToJson expects the output to be complete and
    // this one must not be.
    Platform::JsonWriter writer;
    Platform::Json::Write(writer, read);
    EXPECT_FALSE(writer.IsComplete());
    EXPECT_TRUE(log.Contains("refused a raw text that is not one JSON value"));
}

TEST(JsonMapping, APointerReadsIntoANewObjectAndLeavesTheSharedOneAlone)
{
    // This second owner shows whether the read wrote through the pointer or replaced it. A nested
    // record held directly is read in place, but an object behind a shared pointer may be in use
    // elsewhere.
    auto shared = std::make_shared<Reward>(Reward{1, 7});
    Pointers value;
    value.Shared = shared;
    ASSERT_TRUE(FromJson(R"({"Shared":{"ItemId":2}})", value));
    EXPECT_EQ(*shared, (Reward{1, 7}));
    ASSERT_NE(value.Shared, shared);
    EXPECT_EQ(*value.Shared, (Reward{2, 1})); // Amount is the constructor's default, not the old object's
}

TEST(JsonMapping, TopLevelMismatchAnswersFalseAndLeavesTheTargetUnchanged)
{
    Config config;
    config.Version = 4;
    const Config before = config;
    // Includes null and a string that merely contains braces; only a real object fits a record.
    for (const char* text : {"[]", "null", "3", "\"{}\""}) {
        EXPECT_FALSE(FromJson(text, config)) << text;
        EXPECT_EQ(config, before);
    }

    std::map<int, int> map{{1, 1}};
    // The entry "2" is good, but the bad key after it makes the whole map unfit. Nothing of it may
    // show in the target, which still holds only its old pair.
    EXPECT_FALSE(FromJson(R"({"2":2,"x":3})", map));
    EXPECT_EQ(map, (std::map<int, int>{{1, 1}}));

    std::vector<Reward> list{{1, 1}};
    EXPECT_FALSE(FromJson(R"([{"ItemId":2},7])", list));
    EXPECT_EQ(list, (std::vector<Reward>{{1, 1}}));

    std::optional<int> maybe = 3;
    // An optional takes its own kind or null. A string is neither, so the 3 stays and is not
    // cleared.
    EXPECT_FALSE(FromJson("\"x\"", maybe));
    EXPECT_EQ(maybe, 3);

    std::string text = "kept";
    EXPECT_FALSE(FromJson("null", text));
    EXPECT_EQ(text, "kept");

    std::map<std::string, std::string> dictionary;
    // A container can be the top level as well as a record.
    EXPECT_TRUE(FromJson(R"({"HELLO":"Hi {0}","EMPTY":""})", dictionary));
    EXPECT_EQ(dictionary, (std::map<std::string, std::string>{{"HELLO", "Hi {0}"}, {"EMPTY", ""}}));
}

TEST(JsonMapping, ARepeatedNameReadsTheFirstMember)
{
    Config config;
    // "Basic" and "2" are two spellings of one key. The rule that the first wins therefore applies
    // after the key is converted, not only to equal texts, and leaves the single entry Basic with
    // 1.
    ASSERT_TRUE(FromJson(R"({"Version":1,"Version":2,"Wallets":{"Basic":1,"Basic":2,"2":3}})", config));
    EXPECT_EQ(config.Version, 1);
    EXPECT_EQ(config.Wallets, (std::map<CurrencyType, double>{{CurrencyType::Basic, 1}}));

    // Out of order first, so the lookup leaves its fast path.
    Config shuffled;
    ASSERT_TRUE(FromJson(R"({"Currency":3,"Version":1,"Currency":4,"Version":2})", shuffled));
    EXPECT_EQ(shuffled.Version, 1);
    EXPECT_EQ(shuffled.Currency, CurrencyType::Watts);
}

TEST(JsonMapping, AnOrderedMapKeepsTheTextsMemberOrder)
{
    // Keeps the order of arrival where std::map would sort to 10, 20, 30. The second "30" is
    // dropped and neither replaces "a" nor moves the entry.
    Json::OrderedMap<int, std::string> ordered;
    ASSERT_TRUE(FromJson(R"({"30":"a","10":"b","30":"c","20":"d"})", ordered));
    EXPECT_EQ(ordered, (Json::OrderedMap<int, std::string>{{30, "a"}, {10, "b"}, {20, "d"}}));
    EXPECT_EQ(ToJson(ordered), R"({"30":"a","10":"b","20":"d"})");
    EXPECT_FALSE(FromJson(R"({"x":"a"})", ordered)); // a key that is no integer does not fit
    // The refused text did not touch the three entries from before.
    EXPECT_EQ(ordered.size(), 3u);
}

TEST(JsonMapping, DerivedRecordsWriteTheBaseFieldsFirst)
{
    RareItem rare;
    rare.Id = 2;
    rare.Chance = 0.25;
    EXPECT_EQ(ToJson(rare), R"({"Id":2,"Name":"unnamed","Chance":0.25})");
    RareItem read;
    // The members come in reverse order, with the derived one first; reading does not depend on
    // the order of writing.
    ASSERT_TRUE(FromJson(R"({"Chance":0.5,"Name":"n","Id":9})", read));
    EXPECT_EQ(read.Id, 9);
    EXPECT_EQ(read.Name, "n");
}

TEST(JsonMapping, ReadOnlyPropertiesAreWrittenAfterTheFieldsAndNeverRead)
{
    Stats stats;
    stats.Count = 4;
    stats.Sum = 10;
    // The average is 10 / 4 = 2.5. It stands after the fields, though it is not stored anywhere.
    EXPECT_EQ(ToJson(stats), R"({"Count":4,"Sum":10.0,"Average":2.5,"Label":"stats"})");

    // The write above has already called Average, so the count starts again here.
    Stats::AverageCalls = 0;
    Stats read;
    // The text holds an average of 100 and another label; both are ignored like unknown members.
    ASSERT_TRUE(FromJson(R"({"Count":2,"Sum":3,"Average":100,"Label":"other"})", read));
    EXPECT_EQ(read.Count, 2);
    EXPECT_EQ(read.Sum, 3.0);
    EXPECT_EQ(Stats::AverageCalls, 0);
}

TEST(JsonMapping, ARecordWithMoreThanAHundredFieldsMapsThemAll)
{
    BigRecord big{};
    big.F001 = 1;
    big.F130 = 130;
    std::string text = ToJson(big);
    JsonDocument document = JsonDocument::Parse(text);
    ASSERT_TRUE(document.IsValid());
    EXPECT_EQ(document.Root().Size(), 130u);
    // Positions count from zero, so 129 is the last of the 130 fields.
    EXPECT_EQ(document.Root().MemberAt(129).Name, "F130");

    BigRecord read{};
    // Two fields far apart and in the wrong order; the rest must keep their zeros.
    ASSERT_TRUE(FromJson(R"({"F130":5,"F065":6})", read));
    EXPECT_EQ(read.F130, 5);
    EXPECT_EQ(read.F065, 6);
    EXPECT_EQ(read.F001, 0);
}

TEST(JsonMapping, NonFiniteFieldsAreWrittenAsNullAndReadBackAsTheDefault)
{
    JsonLogCapture log;
    // JSON has no way to write infinity, so the writer puts null and logs one warning.
    Reward reward{1, std::numeric_limits<double>::infinity()};
    std::string text = ToJson(reward);
    EXPECT_EQ(text, R"({"ItemId":1,"Amount":null})");
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1u);

    Reward read;
    ASSERT_TRUE(FromJson(text, read));
    // Null does not fit a double, so the field keeps its default of 1: the infinity is not
    // restored by the round trip.
    EXPECT_EQ(read, (Reward{1, 1}));
}

TEST(JsonMapping, EnumerationNamesConvertBothWays)
{
    EXPECT_EQ(Json::NameOf(CurrencyType::Basic), "Basic");
    // 1 lies in the gap between Unknown and Basic. AgeType in the next line has no name list at
    // all, and both give no name instead of an error.
    EXPECT_EQ(Json::NameOf(static_cast<CurrencyType>(1)), std::nullopt);
    EXPECT_EQ(Json::NameOf(AgeType::Archean), std::nullopt);
    EXPECT_EQ(Json::EnumFromName<CurrencyType>("Premium"), CurrencyType::Premium);
    EXPECT_EQ(Json::EnumFromName<CurrencyType>("premium"), std::nullopt);
    EXPECT_EQ(Json::EnumFromName<LegacyKind>("LegacyAncient"), LegacyOld);
    // Checked by the compiler, so NameOf has to stay usable in constant expressions.
    static_assert(Json::NameOf(CurrencyType::Watts) == std::string_view("Watts"));
}

} // namespace
} // namespace Platform
