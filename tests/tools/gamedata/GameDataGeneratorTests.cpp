// The game-data generator: its expressions, the template expansion and the errors that stop the
// build, each naming the file and the record.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "tools/gamedata/Expression.hpp"
#include "tools/gamedata/Generator.hpp"
#include "tools/gamedata/Template.hpp"

namespace Velmora::GameData {
namespace {

// A scope with a few names and functions, as a "params" object defines them.
class ExpressionTest : public ::testing::Test {
protected:
    // Filled anew for each test by SetUp; the expressions under test look up their names and
    // functions here.
    Scope Names;

    void SetUp() override
    {
        // A text that starts with "=" is an expression, and a member name with parentheses defines
        // a function. With k = 3, "twice" becomes 6 and "table" a list of two lists. LOOP can be
        // defined although it has no end, because its body runs when it is called.
        rapidjson::Document params;
        params.Parse(R"j({
            "k": 3, "growth": 1.5, "names": ["Archeans", "Bacteria", "Animals"],
            "table": "=[[1, 2], [3, 4]]", "twice": "=2 * k",
            "ID(t, k)": "=1000 * t + k", "LOOP(n)": "=LOOP(n + 1)"
        })j");
        std::string error;
        // A fatal failure here makes GoogleTest skip the test body, so no case runs against a
        // half-filled scope.
        ASSERT_TRUE(DefineParameters(params, Names, error)) << error;
    }
};

TEST_F(ExpressionTest, EvaluatesTheGrammarAndTheBuiltIns)
{
    using List = Value::List;
    // Positions count from 1, so names[k] with k = 3 is "Animals" and table[2][1] is 3. The power
    // binds tighter than the minus sign, which makes -2 ^ 2 equal -4, and -7 % 3 is -7 + 9 = 2.
    // The case with "missing" passes because || stops at a true left side; evaluating the unknown
    // name would be an error.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * 3", 7.0},
        {"(1 + 2) * 3", 9.0},
        {"2 ^ 3 ^ 2", 512.0}, // right-associative
        {"-2 ^ 2", -4.0},
        {"10 - 4 - 3", 3.0},
        {"7 % 3", 1.0},
        {"-7 % 3", 2.0}, // floored
        {"round(15 * 11 ^ (k - 1))", 1815.0},
        {"round(2.5)", 3.0},
        {"floor(-1.5) + ceil(1.2)", 0.0},
        {"min(3, 1, 2) + max(1, 5)", 6.0},
        {"pow(growth, 2)", 2.25},
        {"twice", 6.0},
        {"names[k]", std::string("Animals")},
        {"table[2][1]", 3.0},
        {"pick(2, 'a', 'b', 'c')", std::string("b")},
        {"pick(k, 10, 20, 30)", 30.0},
        {"if(k > 2 && k != 4, 'big', 1 / 0)", std::string("big")}, // the other side is not evaluated
        {"k == 3 || missing", true},
        {"!(k <= 2)", true},
        {"'a' == \"a\"", true},
        {"len(names)", 3.0},
        {"[k, ID(2, k)]", List{3.0, 2003.0}},
        {"[]", List{}},
    };
    for (const auto& [text, expected] : cases) {
        std::string error;
        std::optional<Value> value = Evaluate(text, Names, error);
        // Fatal, because the next line dereferences the value.
        ASSERT_TRUE(value.has_value()) << text << ": " << error;
        EXPECT_EQ(*value, expected) << text;
    }
}

TEST_F(ExpressionTest, RefusesWhatIsNotMeantWithAMessage)
{
    // Each second text is a fragment that the error must contain, not the whole message. Comparing
    // a number with a text is refused rather than answered with false, and 10 ^ 400 is refused
    // because it exceeds the range of a double.
    const std::pair<const char*, const char*> cases[] = {
        {"k + unknown", "unknown name 'unknown'"},
        {"1 +", "unexpected end"},
        {"(1 + 2", "expected ')'"},
        {"1 2", "unexpected '2'"},
        {"k / (k - 3)", "division by zero"},
        {"names[4]", "position 4 is not a whole number from 1 to 3"},
        {"names[1.5]", "not a whole number"},
        {"pick(0, 1, 2)", "from 1 to 2"},
        {"names + 1", "'+' needs numbers"},
        {"k && true", "needs true or false"},
        {"k == 'three'", "compares"},
        {"if(k, 1, 2)", "needs true or false"},
        {"nothing(1)", "unknown function 'nothing'"},
        {"ID(1)", "ID() takes 2 arguments, got 1"},
        {"LOOP(1)", "calls itself too deeply"},
        {"10 ^ 400", "no finite number"},
        {"'open", "unterminated text"},
    };
    for (const auto& [text, message] : cases) {
        // Fresh for each case, so a message left by an earlier one cannot satisfy the search
        // below.
        std::string error;
        EXPECT_FALSE(Evaluate(text, Names, error).has_value()) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " gave: " << error;
    }
}

TEST_F(ExpressionTest, ANameMeansOneThing)
{
    std::string error;
    // A scope laid over the fixture's: it sees the outer names but may not redefine them, nor a
    // built-in such as round, nor take a name that starts with a digit.
    Scope inner(&Names);
    EXPECT_FALSE(inner.Define("k", Value(1.0), error));
    EXPECT_NE(error.find("'k' is already defined"), std::string::npos) << error;
    EXPECT_FALSE(inner.Define("round", Value(1.0), error));
    EXPECT_FALSE(inner.Define("2x", Value(1.0), error));
    EXPECT_TRUE(inner.Define("t", Value(2.0), error));
    // ID is found in the outer scope and t in the inner one: 1000 * 2 + 3 = 2003.
    EXPECT_EQ(*Evaluate("ID(t, k)", inner, error), Value(2003.0));
}

// Every source file, empty, with `changes` put over it.
std::map<std::string, std::string> Sources(const std::map<std::string, std::string>& changes = {})
{
    std::map<std::string, std::string> files;
    for (const SourceFile& file : SourceFiles()) {
        switch (file.Shape) {
        case SourceShape::Parameters:
            files[file.Name] = R"j({"params": {}})j";
            break;
        case SourceShape::Root:
            files[file.Name]
                = R"j({"record": {"Version": 1, "Player": {}, "CurrModifiers": {}, "IterationData": {}}})j";
            break;
        case SourceShape::Record:
            files[file.Name] = R"j({"record": {}})j";
            break;
        default:
            files[file.Name] = R"j({"records": []})j";
        }
    }
    for (const auto& [name, text] : changes)
        files[name] = text;
    return files;
}

// The source dictionary for every test here. Its one key shows that existing texts come first in
// the output, and it is the key that an item clashes with in the error cases.
constexpr const char* ENGLISH = R"j({"OK": "OK"})j";

// RapidJSON leaves the document null when the text does not parse, which is what the IsObject
// checks in the tests would catch.
rapidjson::Document Parsed(const std::string& text)
{
    rapidjson::Document document;
    document.Parse(text.c_str());
    return document;
}

// Parameters from this file are visible in the other sources: researches.json calls ID without
// defining it, and ID(2, 1) gives 21.
constexpr const char* COMMON = R"j({"params": {"ID(t, k)": "=10 * t + k"}})j";
// A "for" range includes both ends, and a later variable may depend on an earlier one: t = 1 gives
// k = 1, t = 2 gives k = 1 and 2, so the ids are 11, 21 and 22. "let" is computed per round,
// before "when" tests it. In a text, {…} is evaluated and doubled braces stand for single ones; a
// leading "==" gives a literal text that starts with "=" and keeps its braces as written.
constexpr const char* RESEARCHES = R"j(
// comments are allowed
{
  "params": {"NAMES": ["Algae", "Moss"]},
  "records": [
    {
      "for": {"t": [1, 2], "k": [1, "=t"]}, "let": {"id": "=ID(t, k)"}, "when": "=id != 22",
      "record": {
        "Id": "=id", "Name": {"key": "RESEARCH_{id}_NAME", "en": "{NAMES[t]} {k}"},
        "Cost": "=100 * 1.5 ^ (t - 1)", "Flag": "=k == 1", "Needs": {"{k}": "=5 * t"},
        "Literal": "==100 {{raw}}", "Braces": "{{0}} of {k}",
        "Ids": [{"for": {"j": [1, 2]}, "record": "=id + j"}]
      }
    }
  ]
})j";
// Listed out of order on purpose for the test: the output must put 101 first.
constexpr const char* AGES = R"j({"records": [{"Id": 102, "Type": 2}, {"Id": 101, "Type": 1}]})j";

TEST(GameDataGenerator, ExpandsBlocksTextsAndNamesIntoTheSaveAndTheDictionary)
{
    std::string error;
    const auto files = Generate(
        Sources({{"common.json", COMMON}, {"researches.json", RESEARCHES}, {"ages.json", AGES}}), ENGLISH, error);
    ASSERT_TRUE(files.has_value()) << error;

    rapidjson::Document data = Parsed(files->GameData);
    ASSERT_TRUE(data.IsObject());
    const auto& researches = data["Researches"];
    ASSERT_EQ(researches.Size(), 2u) << "t=1 gives k=1; t=2 gives k=1 and k=2, which 'when' leaves out";
    // The round with t = 2 and k = 1: Cost is 100 * 1.5 ^ 1 = 150, Needs maps "1" to 5 * 2 = 10,
    // and the nested block gives the Ids 21 + 1 and 21 + 2.
    const auto& second = researches[1];
    EXPECT_EQ(second["Id"].GetInt(), 21);
    // The save keeps just the key of a {"key", "en"} pair; the English text goes to the dictionary
    // checked below.
    EXPECT_STREQ(second["Name"].GetString(), "RESEARCH_21_NAME");
    EXPECT_TRUE(second["Cost"].IsInt()) << "whole numbers are written as integers";
    EXPECT_EQ(second["Cost"].GetInt(), 150);
    EXPECT_TRUE(second["Flag"].GetBool());
    EXPECT_EQ(second["Needs"]["1"].GetInt(), 10);
    EXPECT_STREQ(second["Literal"].GetString(), "=100 {{raw}}");
    EXPECT_STREQ(second["Braces"].GetString(), "{0} of 1");
    ASSERT_EQ(second["Ids"].Size(), 2u);
    EXPECT_EQ(second["Ids"][1].GetInt(), 23);

    // Members in the save's order; a map is keyed and sorted by id.
    EXPECT_STREQ(data.MemberBegin()->name.GetString(), "Version");
    EXPECT_STREQ(data["Ages"].MemberBegin()->name.GetString(), "101");

    rapidjson::Document english = Parsed(files->EnglishTexts);
    EXPECT_STREQ(english.MemberBegin()->name.GetString(), "OK") << "the source dictionary comes first";
    // NAMES counts from 1 as well, so t = 1 picks "Algae" and t = 2 picks "Moss".
    EXPECT_STREQ(english["RESEARCH_11_NAME"].GetString(), "Algae 1");
    EXPECT_STREQ(english["RESEARCH_21_NAME"].GetString(), "Moss 1");

    // The client's item configuration lists the save's item templates by ascending id.
    const auto withItems = Generate(
        Sources({{"items.json", R"j({"records": [{"Id": 3, "Type": 0}, {"Id": 1, "Type": 0}]})j"}}), ENGLISH, error);
    ASSERT_TRUE(withItems.has_value()) << error;
    rapidjson::Document items = Parsed(withItems->ItemConfiguration);
    ASSERT_TRUE(items.IsObject() && items["Items"].IsArray());
    ASSERT_EQ(items["Items"].Size(), 2u);
    EXPECT_EQ(items["Items"][0]["Id"].GetInt(), 1);
    EXPECT_EQ(items["Items"][1]["Id"].GetInt(), 3);

    // The events configuration holds the events and the quest catalogue; the save holds neither.
    const auto withEvents = Generate(Sources({{"events.json", R"j({"records": [{"Id": 2, "EventConfig": {}}]})j"},
                                         {"event_quests.json", R"j({"records": [{"Id": 201}]})j"},
                                         {"quests.json", R"j({"records": [{"Id": 7}]})j"}}),
        ENGLISH, error);
    ASSERT_TRUE(withEvents.has_value()) << error;
    rapidjson::Document events = Parsed(withEvents->EventsConfiguration);
    ASSERT_TRUE(events.IsObject() && events["Events"].IsArray() && events["Quests"]["Quests"].IsArray());
    EXPECT_EQ(events["Events"][0]["Id"].GetInt(), 2);
    EXPECT_EQ(events["Quests"]["Quests"][0]["Id"].GetInt(), 201);
    rapidjson::Document save = Parsed(withEvents->GameData);
    EXPECT_FALSE(save.HasMember("Events"));
    // Exactly one quest: the one from event_quests.json must not slip into the save.
    ASSERT_EQ(save["Quests"].Size(), 1u);
    EXPECT_EQ(save["Quests"][0]["Id"].GetInt(), 7);

    // The shops, offers, VIP and store configurations are files of their own, outside the save.
    const auto withConfigs = Generate(Sources({{"game_shops.json", R"j({"records": [{"Type": 2}]})j"},
                                          {"vip.json", R"j({"record": {"Validity": 10}})j"}}),
        ENGLISH, error);
    ASSERT_TRUE(withConfigs.has_value()) << error;
    // The map's at() throws when the path is absent, so a configuration that was not generated
    // fails the test here.
    rapidjson::Document shops = Parsed(withConfigs->ConfigFiles.at("player/shop_conf.json"));
    ASSERT_TRUE(shops.IsObject() && shops["GameShops"].IsArray());
    EXPECT_EQ(shops["GameShops"][0]["Type"].GetInt(), 2);
    rapidjson::Document vip = Parsed(withConfigs->ConfigFiles.at("config/vip_config.json"));
    ASSERT_TRUE(vip.IsObject());
    EXPECT_EQ(vip["Validity"].GetInt(), 10);
    // No offers were supplied, yet the file is still written, with an array for its records.
    EXPECT_TRUE(Parsed(withConfigs->ConfigFiles.at("player/iaoff.json"))["SpecialOffers"].IsArray());
    EXPECT_FALSE(Parsed(withConfigs->GameData).HasMember("GameShops"));

    std::string again;
    // Compares the raw text of two runs, so member order and number formatting must match as well
    // as the values.
    EXPECT_EQ(Generate(Sources({{"ages.json", R"j({"records": [{"Id": 1}]})j"}}), ENGLISH, again)->GameData,
        Generate(Sources({{"ages.json", R"j({"records": [{"Id": 1}]})j"}}), ENGLISH, again)->GameData)
        << "the output is the same every time";
}

TEST(GameDataGenerator, StopsWithAMessageNamingTheFileAndTheRecord)
{
    struct Case {
        const char* File;
        const char* Text;
        std::vector<const char*> Message; // parts of the message, in order
    };
    // Each case replaces one file in an otherwise valid set, so the error can come from that file
    // alone. In the duplicate case min(t, 2) gives the ids 1, 2, 2, and the message names both the
    // round that failed (t=3) and the one that had the id first (t=2). A parameter can use those
    // defined above it, so A = B fails while B comes later. Two level thresholds make 3 the top
    // level, which is why 4 is refused.
    const Case cases[] = {
        {"species.json", R"j({"records": [{"Id": 1}, {"Id": "=x + 1"}]})j",
            {"species.json record 2", "unknown name 'x'"}},
        {"species.json", R"j({"records": [{"for": {"t": [1, 3]}, "record": {"Id": "=min(t, 2)"}}]})j",
            {"species.json record 1 (t=3)", "duplicate Id 2", "record 1 (t=2)"}},
        {"skills.json", R"j({"records": [{"Id": "=2 *"}]})j", {"skills.json record 1", "Id", "unexpected end"}},
        {"items.json", R"j({"records": [{"Id": 1, "NameTag": {"key": "ITEM_A", "en": "A"}},
                                       {"Id": 2, "NameTag": {"key": "ITEM_A", "en": "B"}}]})j",
            {"ITEM_A has two English texts", "items.json record 1", "items.json record 2"}},
        {"items.json", R"j({"records": [{"Id": 1, "NameTag": {"key": "OK", "en": "Fine"}}]})j",
            {"language.json already has the key OK"}},
        {"items.json", R"j({"records": [{"Id": 1, "NameTag": {"key": "lower_case", "en": "A"}}]})j",
            {"items.json record 1", "not a translation key"}},
        {"items.json", R"j({"records": [{"Name": "x"}]})j", {"items.json record 1", "a record of a map needs an Id"}},
        {"items.json", R"j({"records": [{"Id": 1, "Name": "x {1.5} y"}]})j", {"items.json record 1", "whole number"}},
        {"loots.json", R"j({"records": [{"for": {"k": [1, 2]}, "recrod": {}}]})j",
            {"loots.json", "element 1", "no member \"recrod\""}},
        {"loots.json", R"j({"params": {"k": 1}, "records": [{"for": {"k": [1, 2]}, "record": {}}]})j",
            {"loots.json", "loop variable k", "already defined"}},
        {"loots.json", R"j({"params": {"A": "=B", "B": 1}, "records": []})j", {"loots.json", "parameter A", "'B'"}},
        {"loots.json", "{\"records\": [\n  {\"Id\": 1,}\n]}", {"loots.json: line 2"}},
        {"loots.json", R"j({"record": []})j", {"loots.json", "unexpected member \"record\""}},
        {"config.json", R"j({"record": {"Levels": [{"for": {"i": [1, 2]}, "record": "=i / 0"}]}})j",
            {"config.json record", "Levels", "element 1 (i=1)", "division by zero"}},
        {"config.json", R"j({"record": {"LevelThresholds": [100, 200], "MaxAllButtonMinLevel": 4}})j",
            {"config.json: Config.MaxAllButtonMinLevel is 4", "above the top level 3"}},
    };
    for (const Case& test : cases) {
        std::string error;
        EXPECT_FALSE(Generate(Sources({{test.File, test.Text}}), ENGLISH, error).has_value()) << test.Text;
        std::size_t at = 0;
        for (const char* part : test.Message) {
            // The search starts where the previous part was found, which enforces their order.
            // After a missing part the position stays, so the remaining parts are still checked
            // and reported.
            const std::size_t found = error.find(part, at);
            EXPECT_NE(found, std::string::npos) << "\"" << part << "\" missing from: " << error;
            at = found == std::string::npos ? at : found;
        }
    }

    // A requirement of a level above the top one (one more than the thresholds) stops the build; the
    // top level itself is reachable.
    std::string error;
    // Two thresholds give a top level of 2 + 1 = 3, so 3 passes and 4 fails. Level 4 must stay
    // last: the check after the loop reads the error that its run left behind.
    for (const int level : {3, 4}) {
        SCOPED_TRACE(level);
        const std::string skills
            = R"j({"records": [{"Id": 12, "UnlockRequirement": {"Level": )j" + std::to_string(level) + "}}]}";
        // The limit comes from config.json and the requirement from skills.json, so this covers a
        // check that spans two sources.
        const auto files = Generate(
            Sources({{"config.json", R"j({"record": {"LevelThresholds": [100, 200]}})j"}, {"skills.json", skills}}),
            ENGLISH, error);
        EXPECT_EQ(files.has_value(), level == 3) << error;
    }
    EXPECT_NE(
        error.find("skills.json: Skills[Id 12].UnlockRequirement.Level is 4, above the top level 3"), std::string::npos)
        << error;

    auto unknown = Sources();
    // All the expected files are present, and the misspelt extra one alone must stop the build
    // instead of being ignored.
    unknown["reseaches.json"] = R"j({"records": []})j";
    EXPECT_FALSE(Generate(unknown, ENGLISH, error).has_value());
    EXPECT_NE(error.find("reseaches.json: not a game-data source"), std::string::npos) << error;
    auto missing = Sources();
    // An absent source is an error, not the same as one with no records.
    missing.erase("skills.json");
    EXPECT_FALSE(Generate(missing, ENGLISH, error).has_value());
    EXPECT_NE(error.find("skills.json: missing"), std::string::npos) << error;
}

} // namespace
} // namespace Velmora::GameData
