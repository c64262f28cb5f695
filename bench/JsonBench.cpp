// JSON benchmarks: the engine serializer on a save-shaped record tree of about 300 KB, and the same
// text parsed, walked and written by RapidJSON, nlohmann-json and (parse only) simdjson.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#if VELMORA_HAVE_SIMDJSON
#include <simdjson.h>
#endif

#include "engine/core/JsonSerializer.hpp"
#include "platform/json/JsonDocument.hpp"

namespace BenchSave {

// Builds one deterministic game save, turns it into JSON text once, and times several ways of
// reading and writing that text. The records in BenchSave describe the save, MakeSave fills them
// from a fixed random seed, and SaveText serializes the result on first use and hands the same
// string to the benchmarks. The read comparisons parse the text and then visit the whole tree with
// a recursive walker per library, which adds into a WalkTotals so that the values are really read.
// The write comparisons parse once before timing and time only the output. Each benchmark ends
// with SetBytes, so the throughputs share one byte count, and changing a record or MakeSave shifts
// all the results together.
enum class CurrencyType { Unknown = 0, Basic = 2, Watts = 3, Premium = 4, Jules = 5 };
HARROWBY_JSON_ENUM(CurrencyType, Unknown, Basic, Watts, Premium, Jules);

// MakeSave casts id % 6 to this type, so the numbers 0 to 5 each need an enumerator.
enum class AgeType { Unknown = 0, Archean = 1, Stone = 2, Bronze = 3, Iron = 4, Modern = 5 };

// MakeSave fills this by position, as in {pick(400), unit(random) * 50, 1}. Exchanging ItemId and
// Type would still compile and would swap their values.
struct Reward {
    int ItemId = 0;
    double Amount = 0;
    int Type = 0;
    HARROWBY_JSON_FIELDS(ItemId, Amount, Type);
};

struct Cost {
    CurrencyType Currency = CurrencyType::Basic;
    double Amount = 0;
    HARROWBY_JSON_FIELDS(Currency, Amount);
};

struct IncomeObject {
    int Id = 0;
    int Level = 0;
    double BaseIncome = 0;
    double CycleSeconds = 1;
    double Progress = 0;
    bool IsUnlocked = false;
    int EnhanceStep = 0;
    std::string Name;
    std::vector<Cost> Costs;
    // Ordered by the enumerator's number, so Basic (2) comes before Watts (3) whatever the order
    // of insertion.
    std::map<CurrencyType, double> Multipliers;
    HARROWBY_JSON_FIELDS(
        Id, Level, BaseIncome, CycleSeconds, Progress, IsUnlocked, EnhanceStep, Name, Costs, Multipliers);
};

struct Age {
    int Id = 0;
    AgeType Type = AgeType::Unknown;
    bool IsUnlocked = false;
    double ResearchSeconds = 0;
    std::string Title;
    std::vector<int> IncomeObjectIds;
    HARROWBY_JSON_FIELDS(Id, Type, IsUnlocked, ResearchSeconds, Title, IncomeObjectIds);
};

// Filled by position in MakeSave: multiplier, end time, then source id. Exchanging the two doubles
// would compile and mix them up.
struct IncomeModyfierModel {
    double Multiplier = 1;
    double EndTime = 0;
    int SourceId = 0;
    HARROWBY_JSON_FIELDS(Multiplier, EndTime, SourceId);
};

struct ItemModel {
    int Id = 0;
    std::string Name;
    std::string Icon;
    int Rarity = 0;
    bool Stackable = true;
    double Price = 0;
    std::vector<Reward> Contains;
    HARROWBY_JSON_FIELDS(Id, Name, Icon, Rarity, Stackable, Price, Contains);
};

struct Quest {
    int Id = 0;
    int Progress = 0;
    int Goal = 0;
    bool Claimed = false;
    std::string Description;
    Reward Prize;
    HARROWBY_JSON_FIELDS(Id, Progress, Goal, Claimed, Description, Prize);
};

struct Research {
    int Id = 0;
    int Level = 0;
    double StartTime = 0;
    double Duration = 0;
    // Stays empty for odd ids in MakeSave, so the benchmarks cover both a present and an absent
    // optional.
    std::optional<int> NextId;
    std::vector<int> Requirements;
    HARROWBY_JSON_FIELDS(Id, Level, StartTime, Duration, NextId, Requirements);
};

struct Player {
    std::string Name;
    int Level = 1;
    // Needs 64 bits: the value MakeSave stores, 123456789012, is beyond the 32-bit range.
    std::uint64_t Experience = 0;
    double LastSeen = 0;
    std::map<CurrencyType, double> Wallets;
    std::map<int, int> Inventory;
    std::vector<int> Avatars;
    std::map<std::string, std::string> Flags;
    HARROWBY_JSON_FIELDS(Name, Level, Experience, LastSeen, Wallets, Inventory, Avatars, Flags);
};

struct Config {
    int Version = 0;
    float PiggyBankModifier = 1.0f;
    std::vector<std::uint64_t> LevelThresholds;
    // Starts with one element rather than empty. MakeSave leaves it alone, so a built save holds
    // just 118 here.
    std::vector<int> RemovedItemsIds{118};
    double MaxSecondsOffPassiveIncome = 3600;
    HARROWBY_JSON_FIELDS(Version, PiggyBankModifier, LevelThresholds, RemovedItemsIds, MaxSecondsOffPassiveIncome);
};

struct GameSave {
    int Version = 0;
    BenchSave::Player Player; // qualified: a member named like its type
    std::map<int, Age> Ages;
    std::map<int, IncomeObject> IncomeObjects;
    std::map<CurrencyType, std::vector<IncomeModyfierModel>> CurrModifiers;
    std::map<int, ItemModel> ItemTemplates;
    std::vector<Quest> Quests;
    std::vector<Research> Researches;
    BenchSave::Config Config;
    HARROWBY_JSON_FIELDS(
        Version, Player, Ages, IncomeObjects, CurrModifiers, ItemTemplates, Quests, Researches, Config);
};

// Fills the tree from a generator local to the call, so two calls in one program give equal saves.
// The draws come from one shared sequence: adding, removing or moving one changes the random
// values after it, and with them the text being measured.
GameSave MakeSave()
{
    std::mt19937_64 random(1234);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Gives a value from 0 up to 1e9, mostly with a long fraction, so the text carries many digits
    // for the number parsers and writers to work on.
    auto amount = [&] { return unit(random) * 1e9; };
    // Returns 0 to count - 1, so pick(4) is a valid index into the four currencies. The count must
    // be positive, since zero would divide by zero. The cast keeps the remainder unsigned, and the
    // result fits an int.
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<std::uint64_t>(count)); };
    // The enumerator numbers skip 1, so a random index goes through this table instead of being
    // cast to the enum.
    const CurrencyType currencies[]
        = {CurrencyType::Basic, CurrencyType::Watts, CurrencyType::Premium, CurrencyType::Jules};

    GameSave save;
    save.Version = 42;
    save.Player.Name = "Player One";
    save.Player.Level = 37;
    save.Player.Experience = 123456789012ull;
    save.Player.LastSeen = 1718000000.125;
    for (CurrencyType currency : currencies)
        save.Player.Wallets[currency] = amount();
    // Keys run from 1000 to 2197 in steps of 3, giving 400 distinct entries.
    for (int i = 0; i < 400; ++i)
        save.Player.Inventory[1000 + i * 3] = pick(500);
    for (int i = 0; i < 60; ++i)
        save.Player.Avatars.push_back(i * 2);
    // The map sorts its keys as text, so flag_10 comes before flag_2. Even numbers are "off" and
    // odd ones "on".
    for (int i = 0; i < 40; ++i)
        save.Player.Flags["flag_" + std::to_string(i)] = i % 2 ? "on" : "off";

    for (int id = 1; id <= 12; ++id) {
        Age& age = save.Ages[id];
        age.Id = id;
        // Ids 1 to 5 give Archean to Modern, 6 gives Unknown, and 7 to 12 repeat the cycle, so
        // each enumerator appears twice.
        age.Type = static_cast<AgeType>(id % 6);
        age.IsUnlocked = id < 6;
        age.ResearchSeconds = amount() / 1e3;
        age.Title = "Age number " + std::to_string(id);
        for (int i = 0; i < 15; ++i)
            age.IncomeObjectIds.push_back(id * 100 + i);
    }
    for (int id = 1; id <= 180; ++id) {
        IncomeObject& object = save.IncomeObjects[id];
        object.Id = id;
        object.Level = pick(300);
        object.BaseIncome = amount();
        object.CycleSeconds = 0.5 + unit(random) * 60;
        object.Progress = unit(random);
        object.IsUnlocked = id % 3 != 0;
        object.EnhanceStep = pick(10);
        object.Name = "Income object " + std::to_string(id);
        // The braces evaluate left to right, so the currency is drawn before the amount. A plain
        // function call would leave that order open. The same currency may come up more than once
        // in an object's costs.
        for (int i = 0; i < 3; ++i)
            object.Costs.push_back({currencies[pick(4)], amount()});
        object.Multipliers[CurrencyType::Basic] = 1 + unit(random);
        object.Multipliers[CurrencyType::Watts] = 1 + unit(random);
    }
    for (CurrencyType currency : currencies)
        for (int i = 0; i < 8; ++i)
            save.CurrModifiers[currency].push_back({1 + unit(random) * 4, 1718000000 + amount() / 1e3, pick(50)});
    for (int id = 1; id <= 420; ++id) {
        ItemModel& item = save.ItemTemplates[id];
        item.Id = id;
        item.Name = "Item template " + std::to_string(id);
        item.Icon = "icons/items/item_" + std::to_string(id) + ".png";
        item.Rarity = pick(5);
        item.Stackable = id % 4 != 0;
        item.Price = amount() / 1e4;
        for (int i = 0; i < 2; ++i)
            item.Contains.push_back({pick(400), unit(random) * 100, pick(3)});
    }
    for (int id = 1; id <= 300; ++id) {
        Quest quest;
        quest.Id = id;
        quest.Progress = pick(100);
        quest.Goal = 100;
        quest.Claimed = id % 5 == 0;
        quest.Description = "Reach level " + std::to_string(id) + " with any income object";
        quest.Prize = {pick(400), unit(random) * 50, 1};
        save.Quests.push_back(quest);
    }
    for (int id = 1; id <= 450; ++id) {
        Research research;
        research.Id = id;
        research.Level = pick(20);
        research.StartTime = 1718000000 + unit(random) * 1e5;
        research.Duration = unit(random) * 86400;
        // Half of the 450 records get a successor id: 2 points to 3, while 3 has none.
        if (id % 2 == 0)
            research.NextId = id + 1;
        for (int i = 0; i < 3; ++i)
            research.Requirements.push_back(pick(450));
        save.Researches.push_back(research);
    }
    save.Config.Version = 7;
    save.Config.PiggyBankModifier = 0.35f;
    // Thresholds grow with the square of i: 1000 for 0, 2000 for 1, 5000 for 2, up to 9802000 for
    // 99. The int product i * i + 1 reaches only 9802 before it is widened.
    for (int i = 0; i < 100; ++i)
        save.Config.LevelThresholds.push_back(static_cast<std::uint64_t>(1000) * static_cast<std::uint64_t>(i * i + 1));
    return save;
}

// The static is built by the first caller and lives until the program ends, so the returned
// reference can be kept. Callers take it outside their timed loops. Otherwise the first iteration
// would also pay for building and serializing the save.
const std::string& SaveText()
{
    static const std::string text = Harrowby::JsonSerializer().Serialize(MakeSave());
    return text;
}

} // namespace BenchSave

namespace {

using BenchSave::GameSave;
using BenchSave::SaveText;

// Call this after the timed loop, when the iteration count is final. The bytes are iterations
// times the size of the shared text, also for the writers, whose own output may differ in length
// because libraries format numbers differently. Ten iterations over 300000 bytes report 3000000
// bytes.
void SetBytes(benchmark::State& state)
{
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(SaveText().size()));
    state.counters["text_bytes"] = static_cast<double>(SaveText().size());
}

// ---- The engine serializer (the mapping over the platform's RapidJSON implementation) ----

void BM_SerializeSave(benchmark::State& state)
{
    Harrowby::JsonSerializer serializer;
    // Built before the loop, so only serialization and the release of its string are timed. It
    // equals the save behind SaveText, which makes the size used by SetBytes fit.
    const GameSave save = BenchSave::MakeSave();
    for (auto _ : state) {
        std::string text = serializer.Serialize(save);
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_SerializeSave);

void BM_ParseSave(benchmark::State& state)
{
    Harrowby::JsonSerializer serializer;
    const std::string& text = SaveText();
    for (auto _ : state) {
        // A new record tree for each iteration, so nothing is left over from the previous read.
        // Its construction, allocations and destruction are part of the measured time.
        GameSave save;
        bool read = serializer.TryDeserialize(text, save);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(save.Quests.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseSave);

// The parse alone, without mapping into records: the rest of BM_ParseSave is the mapping's walk.
void BM_ParseSaveDocumentOnly(benchmark::State& state)
{
    const std::string& text = SaveText();
    for (auto _ : state) {
        // The document is destroyed at the end of each iteration, so freeing the tree is timed
        // along with building it.
        Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
        benchmark::DoNotOptimize(document.IsValid());
    }
    SetBytes(state);
}
BENCHMARK(BM_ParseSaveDocumentOnly);

// ---- Library comparison on the same text: parse and visit every value, or write a parsed tree ----

struct WalkTotals {
    double Numbers = 0;
    std::size_t StringBytes = 0;
    std::size_t Values = 0;
};

// Counts the value itself, then descends into containers. Keys add to StringBytes but not to
// Values. For {"a":[1,"bc"]} the totals are Values 4 (object, array, number, string), StringBytes
// 3 and Numbers 1. The other walkers count in the same way, and must keep doing so for the
// comparison to hold.
void WalkRapidJson(const rapidjson::Value& value, WalkTotals& totals)
{
    ++totals.Values;
    switch (value.GetType()) {
    case rapidjson::kObjectType:
        for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member) {
            totals.StringBytes += member->name.GetStringLength();
            WalkRapidJson(member->value, totals);
        }
        break;
    case rapidjson::kArrayType:
        for (const auto& element : value.GetArray())
            WalkRapidJson(element, totals);
        break;
    case rapidjson::kStringType:
        totals.StringBytes += value.GetStringLength();
        break;
    case rapidjson::kNumberType:
        // GetDouble also converts values stored as integers, so one case serves each number kind.
        totals.Numbers += value.GetDouble();
        break;
    // Booleans and null have nothing to add beyond the count in Values.
    default:
        break;
    }
}

// The flags are a template parameter because RapidJSON's Parse takes them at compile time.
// Document and totals are new in each iteration, so the allocation and release of the tree are
// timed with the parse and the walk.
template <unsigned Flags> void RapidJsonParseWalk(benchmark::State& state)
{
    const std::string& text = SaveText();
    for (auto _ : state) {
        rapidjson::Document document;
        document.Parse<Flags>(text.data(), text.size());
        WalkTotals totals;
        WalkRapidJson(document, totals);
        benchmark::DoNotOptimize(totals);
    }
    SetBytes(state);
}

void BM_RapidJson_ParseWalk_FullPrecision(benchmark::State& state)
{
    // Full precision rounds decimals correctly at some cost in speed, and the iterative flag keeps
    // the parser's nesting state off the call stack. The default variant below does neither.
    RapidJsonParseWalk<rapidjson::kParseFullPrecisionFlag | rapidjson::kParseIterativeFlag>(state);
}
BENCHMARK(BM_RapidJson_ParseWalk_FullPrecision);

void BM_RapidJson_ParseWalk_Default(benchmark::State& state)
{
    RapidJsonParseWalk<rapidjson::kParseDefaultFlags>(state);
}
BENCHMARK(BM_RapidJson_ParseWalk_Default);

void BM_RapidJson_Write(benchmark::State& state)
{
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(SaveText().data(), SaveText().size());
    for (auto _ : state) {
        rapidjson::StringBuffer buffer;
        // A Writer produces one root value, so each iteration makes a new one along with its
        // buffer.
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        document.Accept(writer);
        // Copying into a std::string makes the result the same kind as that of the engine
        // serializer and of nlohmann's dump, and the copy is timed.
        std::string text(buffer.GetString(), buffer.GetSize());
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_RapidJson_Write);

void WalkNlohmann(const nlohmann::json& value, WalkTotals& totals)
{
    ++totals.Values;
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        for (const auto& [name, member] : value.items()) {
            totals.StringBytes += name.size();
            WalkNlohmann(member, totals);
        }
        break;
    case nlohmann::json::value_t::array:
        for (const auto& element : value)
            WalkNlohmann(element, totals);
        break;
    case nlohmann::json::value_t::string:
        // get_ref reads the stored string in place, while get would copy it and add an allocation
        // to the walk.
        totals.StringBytes += value.get_ref<const std::string&>().size();
        break;
    // nlohmann keeps signed, unsigned and floating numbers as separate types, so all three labels
    // are needed to match RapidJSON's single number case.
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
        totals.Numbers += value.get<double>();
        break;
    default:
        break;
    }
}

void BM_Nlohmann_ParseWalk(benchmark::State& state)
{
    const std::string& text = SaveText();
    for (auto _ : state) {
        // The last argument turns exceptions off: bad input would give a discarded value, which
        // the walk counts as a single value through its default case.
        nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
        WalkTotals totals;
        WalkNlohmann(document, totals);
        benchmark::DoNotOptimize(totals);
    }
    SetBytes(state);
}
BENCHMARK(BM_Nlohmann_ParseWalk);

void BM_Nlohmann_Write(benchmark::State& state)
{
    const nlohmann::json document = nlohmann::json::parse(SaveText(), nullptr, false);
    for (auto _ : state) {
        std::string text = document.dump();
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state);
}
BENCHMARK(BM_Nlohmann_Write);

#if VELMORA_HAVE_SIMDJSON
void WalkSimdjson(simdjson::dom::element value, WalkTotals& totals)
{
    ++totals.Values;
    switch (value.type()) {
    case simdjson::dom::element_type::OBJECT:
        for (auto field : simdjson::dom::object(value)) {
            totals.StringBytes += field.key.size();
            WalkSimdjson(field.value, totals);
        }
        break;
    case simdjson::dom::element_type::ARRAY:
        for (auto element : simdjson::dom::array(value))
            WalkSimdjson(element, totals);
        break;
    case simdjson::dom::element_type::STRING:
        totals.StringBytes += std::string_view(value).size();
        break;
    // simdjson reports an integer as INT64 whenever it fits and as UINT64 only above that range,
    // so the player's Experience arrives here.
    case simdjson::dom::element_type::INT64:
        totals.Numbers += static_cast<double>(int64_t(value));
        break;
    case simdjson::dom::element_type::UINT64:
        totals.Numbers += static_cast<double>(uint64_t(value));
        break;
    case simdjson::dom::element_type::DOUBLE:
        totals.Numbers += double(value);
        break;
    default:
        break;
    }
}

void BM_Simdjson_ParseWalk(benchmark::State& state)
{
    // simdjson may read past the end of its input, so the text is copied once into a padded
    // buffer. The copy is made before the loop and is not timed.
    const simdjson::padded_string text(SaveText());
    // The parser owns the memory that the parsed elements point into and reuses it for the next
    // parse. A document is therefore valid only until then, and each one is walked within its own
    // iteration. Unlike the other libraries here, this one does not build up and free a tree every
    // time.
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element document;
        if (parser.parse(text).get(document) != simdjson::SUCCESS) {
            state.SkipWithError("simdjson could not parse the save");
            // SkipWithError only marks the run as failed, so the loop has to be left explicitly,
            // before the walk touches an element that was never set.
            break;
        }
        WalkTotals totals;
        WalkSimdjson(document, totals);
        benchmark::DoNotOptimize(totals);
    }
    SetBytes(state);
}
BENCHMARK(BM_Simdjson_ParseWalk);
#endif

} // namespace
