/*
 * Turns the JSON sources of the game data into the texts of the generated files, entirely in
 * memory. A fixed table gives each source its shape, member name and output; Builder walks it,
 * loading the shared parameters first and then expanding the records of the other files in a scope
 * laid over the shared one. The results wait in maps separated by output until the level
 * requirements have been checked, and are then moved into the final documents and printed. The
 * English dictionary is merged last, from the text table shared with the expander. The first
 * failure stops the run with one message, so a caller gets all texts or none.
 */
#include "tools/gamedata/Generator.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include <rapidjson/error/en.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "tools/gamedata/Template.hpp"

namespace Velmora::GameData {
namespace {

// Sources may hold comments, and decimals are read to the nearest double, so a value isn't off in
// its last digit when it is printed again. The English dictionary is read with the same flags.
constexpr unsigned PARSE_FLAGS = rapidjson::kParseCommentsFlag | rapidjson::kParseFullPrecisionFlag;

// Copies by length and not up to the first zero byte, as a JSON string may contain one.
std::string Name(const Json& text)
{
    return std::string(text.GetString(), text.GetStringLength());
}

// On a syntax error, fills the error with file, line and reason. The document copies its strings,
// so the text need not outlive the call.
bool Parse(const std::string& file, const std::string& text, rapidjson::Document& document, std::string& error)
{
    document.Parse<PARSE_FLAGS>(text.c_str(), text.size());
    if (!document.HasParseError())
        return true;
    const std::size_t offset = std::min(document.GetErrorOffset(), text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n');
    error = file + ": line " + std::to_string(line) + ": " + rapidjson::GetParseError_En(document.GetParseError());
    return false;
}

// Writes JSON with two-space indentation; lists of plain values stay on one line.
class PrettyText {
public:
    // Starts from an empty buffer and ends the text with one line break. The same value gives the
    // same text, which lets the writer of the files skip unchanged ones.
    std::string Write(const Json& value)
    {
        _text.clear();
        Value(value, 0);
        _text += '\n';
        return _text;
    }

private:
    std::string _text;

    // Leaves quoting, escaping and number format to rapidjson. Member names pass through here too,
    // since they need the same escaping as texts.
    void Scalar(const Json& value)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        _text += buffer.GetString();
    }

    void Indent(int depth) { _text.append(static_cast<std::size_t>(depth) * 2, ' '); }

    // The caller has already placed the cursor, so a value indents just its inner lines and its
    // closing bracket; depth is that of the line it starts on. For example {"A":[1,2],"B":[{}]}
    // gives "A": [1, 2] on one line at two spaces, while B opens a list with {} at four spaces and
    // closes it at two.
    void Value(const Json& value, int depth)
    {
        if (value.IsObject()) {
            if (value.MemberCount() == 0) {
                _text += "{}";
                return;
            }
            _text += "{\n";
            bool first = true;
            for (const auto& member : value.GetObject()) {
                if (!first)
                    _text += ",\n";
                first = false;
                Indent(depth + 1);
                Scalar(member.name);
                _text += ": ";
                Value(member.value, depth + 1);
            }
            _text += '\n';
            Indent(depth);
            _text += '}';
            return;
        }
        if (value.IsArray()) {
            // One object or list among the elements is enough to spread the list over several
            // lines. An empty list counts as flat and prints as [].
            const bool flat = std::none_of(value.Begin(), value.End(),
                [](const Json& element) { return element.IsObject() || element.IsArray(); });
            if (flat) {
                _text += '[';
                for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                    if (i)
                        _text += ", ";
                    Scalar(value[i]);
                }
                _text += ']';
                return;
            }
            _text += "[\n";
            for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
                if (i)
                    _text += ",\n";
                Indent(depth + 1);
                Value(value[i], depth + 1);
            }
            _text += '\n';
            Indent(depth);
            _text += ']';
            return;
        }
        Scalar(value);
    }
};

// The first level requirement within `value` (found at `path`) above `top`: a "Level" of a
// requirement (a member whose name holds "Requ", as Requirements, UnlockRequirement or the
// misspelt UnlockRequeirements) or a member ending in "MinLevel". Gives its path and value.
std::optional<std::pair<std::string, std::int64_t>> LevelAbove(
    const Json& value, std::int64_t top, const std::string& path, bool inRequirement)
{
    if (value.IsObject()) {
        for (const auto& member : value.GetObject()) {
            const std::string key = Name(member.name);
            const std::string at = path + "." + key;
            // "Level" counts just inside a requirement, while a name ending in "MinLevel" counts
            // anywhere. With a top of 100, Quests[Id 7].Requirements.Level of 101 is reported and
            // 100 passes.
            const bool level = (inRequirement && key == "Level") || key.ends_with("MinLevel");
            if (level && member.value.IsInt64() && member.value.GetInt64() > top)
                return std::make_pair(at, member.value.GetInt64());
            // The search goes depth first and stops at the first hit. The flag is worked out anew
            // from this member's name, so a plain Level elsewhere, such as a record's own, isn't
            // taken for a requirement.
            if (auto found = LevelAbove(member.value, top, at, key.find("Requ") != std::string::npos))
                return found;
        }
    } else if (value.IsArray()) {
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i) {
            const Json& element = value[i];
            // List elements are named by their whole-number Id where they have one, as that is
            // easier to find in a source than a position; others show their index, counted from 0.
            const bool hasId = element.IsObject() && element.HasMember("Id") && element["Id"].IsInt64();
            const std::string at
                = path + "[" + (hasId ? "Id " + std::to_string(element["Id"].GetInt64()) : std::to_string(i)) + "]";
            if (auto found = LevelAbove(element, top, at, false))
                return found;
        }
    }
    return std::nullopt;
}

// Holds the state of a single generation. Run moves the collected values out into the results, so
// a Builder serves for one call of Run. It keeps references to the sources and the error text,
// which must outlive it.
class Builder {
public:
    Builder(const std::map<std::string, std::string>& sources, std::string& error)
        : _sources(sources)
        , _error(error)
        , _expander(_output.GetAllocator(), _texts)
    {
        _output.SetObject();
    }

    // Checks the set of files, loads them, checks levels, then assembles the outputs. The order
    // matters: assembling moves values out of the maps that loading filled and the level check
    // reads.
    std::optional<GeneratedFiles> Run(std::string_view englishSource)
    {
        // Unknown names are refused before missing ones are looked for, so a misspelt file name is
        // reported as itself and not as the absence of the right one.
        std::set<std::string> known;
        for (const SourceFile& file : SourceFiles())
            known.insert(file.Name);
        for (const auto& [name, text] : _sources) {
            if (!known.contains(name))
                return Fail(name + ": not a game-data source (the known files are listed in tools/gamedata)");
        }
        for (const SourceFile& file : SourceFiles()) {
            if (!_sources.contains(file.Name))
                return Fail(std::string(file.Name) + ": missing");
        }
        // The shared parameters first, then the files in member order.
        if (!Load(SourceFiles().front()))
            return std::nullopt;
        // Parameter files are passed over because the first table entry has just been loaded. The
        // shared parameters must therefore stay in that first entry.
        for (const SourceFile& file : SourceFiles()) {
            if (file.Shape != SourceShape::Parameters && !Load(file))
                return std::nullopt;
        }
        // Must come before anything is moved out below, as a moved-from value is null and would
        // pass the check unseen.
        if (!CheckLevelRequirements())
            return std::nullopt;
        // The client's item configuration: the templates of the save's map, as a list.
        Json items(rapidjson::kArrayType);
        if (auto templates = _members.find("ItemTemplates");
            templates != _members.end() && templates->second.IsObject()) {
            // Deep copies, because the same templates are moved into the save's root further down.
            // They come in ascending Id order, the order LoadRecords gave the map.
            for (auto& member : templates->second.GetObject())
                items.PushBack(Json(member.value, _output.GetAllocator()), _output.GetAllocator());
        }
        Json itemConfiguration(rapidjson::kObjectType);
        itemConfiguration.AddMember("Items", std::move(items), _output.GetAllocator());

        Json eventsConfiguration(rapidjson::kObjectType);
        Json questCatalogue(rapidjson::kObjectType);
        // The event quests get an object of their own, so the result reads {"Events": [...],
        // "Quests": {"Quests": [...]}}. Both members exist by now, since loading their sources
        // succeeded.
        questCatalogue.AddMember("Quests", std::move(_eventsMembers.at("Quests")), _output.GetAllocator());
        eventsConfiguration.AddMember("Events", std::move(_eventsMembers.at("Events")), _output.GetAllocator());
        eventsConfiguration.AddMember("Quests", std::move(questCatalogue), _output.GetAllocator());

        Json root(rapidjson::kObjectType);
        // This list fixes both the content and the member order of the save. A new source that
        // lands in _members must be named here as well, or its content won't reach the output.
        for (const char* member :
            {"Version", "Player", "Ages", "IncomeObjects", "CurrModifiers", "ItemTemplates", "Quests", "Achievements",
                "Researches", "Species", "SpecialOffers", "GiftTemplates", "TutorialSteps", "ShopProducts", "Config",
                "IterationData", "Skills", "Modifiers", "Crafts", "Loots", "DailyTasks", "DailyMilestones"}) {
            auto it = _members.find(member);
            if (it == _members.end())
                return Fail(std::string("no source fills the member ") + member);
            // Moving leaves a null behind in _members; nothing reads that map afterwards.
            root.AddMember(Json(member, _output.GetAllocator()), std::move(it->second), _output.GetAllocator());
        }
        GeneratedFiles files;
        files.GameData = PrettyText().Write(root);
        files.ItemConfiguration = PrettyText().Write(itemConfiguration);
        files.EventsConfiguration = PrettyText().Write(eventsConfiguration);
        files.DailyLoginCalendar = PrettyText().Write(_calendarMembers.at("Calendar"));
        for (const SourceFile& file : SourceFiles()) {
            if (file.Output != SourceOutput::ConfigFile)
                continue;
            // Both lookups succeed because each file of this kind was loaded above, which stored
            // its member under the source's name.
            Json& content = _ownFiles.at(file.Name).at(file.Member);
            // A record is already an object and is written as it is. A list is wrapped under its
            // member name, so game_shops.json becomes {"GameShops": [...]}.
            if (file.Shape == SourceShape::Record) {
                files.ConfigFiles[file.OutputPath] = PrettyText().Write(content);
                continue;
            }
            Json wrapped(rapidjson::kObjectType);
            wrapped.AddMember(Json(file.Member, _output.GetAllocator()), std::move(content), _output.GetAllocator());
            files.ConfigFiles[file.OutputPath] = PrettyText().Write(wrapped);
        }
        files.SoulConfiguration = PrettyText().Write(_soulMembers.at("SoulConfig"));
        // Comes after all sources have been expanded, when the text table is complete.
        std::optional<std::string> english = English(englishSource);
        if (!english)
            return std::nullopt;
        files.EnglishTexts = std::move(*english);
        return files;
    }

private:
    const std::map<std::string, std::string>& _sources;
    std::string& _error;
    // Serves for its allocator: the values in the maps below and those built in Run take their
    // memory from it. It is declared ahead of them so that it is destroyed after them.
    rapidjson::Document _output;
    TextTable _texts;
    // Built from the allocator and the text table, so it must stay declared after both.
    Expander _expander;
    // The parameters of the first source; the scopes of the other files have it as parent.
    Scope _common;
    // Content of the save, by member name, including the members the root record brings.
    std::map<std::string, Json> _members;
    std::map<std::string, Json> _eventsMembers; // the events configuration's
    std::map<std::string, Json> _calendarMembers; // the daily login calendar's
    std::map<std::string, Json> _soulMembers; // the soul of the god configuration's

    // The content of each configuration file of its own, by source name.
    std::map<std::string, std::map<std::string, Json>> _ownFiles;

    // Separate maps keep equal member names apart: both quests.json and event_quests.json fill
    // "Quests", and two sources fill "SpecialOffers". In one map, emplace would keep the first and
    // drop the second. A file's own map is created on first use.
    std::map<std::string, Json>& Members(const SourceFile& file)
    {
        switch (file.Output) {
        case SourceOutput::ConfigFile:
            return _ownFiles[file.Name];
        case SourceOutput::EventsConfiguration:
            return _eventsMembers;
        case SourceOutput::DailyLoginCalendar:
            return _calendarMembers;
        case SourceOutput::SoulConfiguration:
            return _soulMembers;
        default:
            return _members;
        }
    }

    // No requirement may ask for a level above the top one: the configuration's LevelThresholds are
    // the experience from one level to the next, so there is one level more than thresholds.
    // Without thresholds (a partial set of sources) there is no top level to hold them to.
    bool CheckLevelRequirements()
    {
        const auto config = _members.find("Config");
        if (config == _members.end() || !config->second.IsObject() || !config->second.HasMember("LevelThresholds")
            || !config->second["LevelThresholds"].IsArray())
            return true;
        // With 99 thresholds the top level is 100.
        const auto top = static_cast<std::int64_t>(config->second["LevelThresholds"].Size()) + 1;
        for (const SourceFile& file : SourceFiles()) {
            // Shared parameters produce no content, and the root record is spread over several
            // members instead of sitting under one, so neither is searched.
            if (file.Shape == SourceShape::Parameters || file.Shape == SourceShape::Root)
                continue;
            const auto& members = Members(file);
            const auto content = members.find(file.Member);
            if (content == members.end())
                continue;
            if (const auto found = LevelAbove(content->second, top, file.Member, false)) {
                _error = std::string(file.Name) + ": " + found->first + " is " + std::to_string(found->second)
                    + ", above the top level " + std::to_string(top) + " (one more than the LevelThresholds of "
                    + "config.json)";
                return false;
            }
        }
        return true;
    }

    // Returns nullopt itself so that a caller with an optional result can set the error and leave
    // in one statement.
    std::nullopt_t Fail(std::string message)
    {
        _error = std::move(message);
        return std::nullopt;
    }

    // Reads one source: parse, check the member names, define its parameters, then expand its
    // body. Parameters come before the body because the records are expanded in the scope they
    // fill.
    bool Load(const SourceFile& file)
    {
        const std::string name = file.Name;
        rapidjson::Document document;
        if (!Parse(name, _sources.at(name), document, _error))
            return false;
        if (!document.IsObject()) {
            _error = name + ": the file must hold one object";
            return false;
        }
        // The one member allowed beside "params": a list under "records", a single object under
        // "record", or none for a parameter file.
        const char* body = file.Shape == SourceShape::Parameters                ? nullptr
            : file.Shape == SourceShape::List || file.Shape == SourceShape::Map ? "records"
                                                                                : "record";
        // Strict on purpose of the format: with "record" written where "records" belongs, the file
        // is refused by name instead of losing its content.
        for (const auto& member : document.GetObject()) {
            const std::string key = Name(member.name);
            if (key != "params" && (!body || key != body)) {
                _error = name + ": unexpected member \"" + key + "\" (expected \"params\""
                    + (body ? std::string(" and \"") + body + "\"" : std::string()) + ")";
                return false;
            }
        }
        // Names not found in the file's own scope are looked up in the shared one. This scope ends
        // with the call, so parameters of one file are unknown to the next, while those of the
        // parameter file go straight into the shared scope and stay.
        Scope own(&_common);
        Scope& scope = file.Shape == SourceShape::Parameters ? _common : own;
        if (document.HasMember("params") && !DefineParameters(document["params"], scope, _error)) {
            _error = name + ": " + _error;
            return false;
        }
        if (!body)
            return true;
        if (!document.HasMember(body)) {
            _error = name + ": missing \"" + body + "\"";
            return false;
        }
        const Json& records = document[body];
        if (file.Shape == SourceShape::Root || file.Shape == SourceShape::Record)
            return LoadRecord(file, records, scope);
        if (!records.IsArray()) {
            _error = name + ": \"records\" must be a list";
            return false;
        }
        return LoadRecords(file, records, scope);
    }

    // Expands a single object. A Record is stored whole under the file's member; a Root is split,
    // each of its members becoming a member of the save.
    bool LoadRecord(const SourceFile& file, const Json& source, const Scope& scope)
    {
        const std::string place = std::string(file.Name) + " record";
        // Set before expanding, so that the expander knows which record it is working on.
        _expander.SetPlace(place);
        std::optional<Json> record = source.IsObject() ? _expander.Expand(source, scope, _error) : std::nullopt;
        if (!record) {
            _error = place + ": " + (source.IsObject() ? _error : std::string("must be an object"));
            return false;
        }
        if (file.Shape == SourceShape::Record) {
            Members(file).emplace(file.Member, std::move(*record));
            return true;
        }
        // The names are closed in both directions: a name outside the set is refused here, and one
        // that is absent is refused after the loop. The error text below repeats them and must be
        // kept in step.
        static const std::set<std::string> rootMembers = {"Version", "Player", "CurrModifiers", "IterationData"};
        for (auto& member : record->GetObject()) {
            const std::string key = Name(member.name);
            if (!rootMembers.contains(key)) {
                _error = place + ": \"" + key + "\" is not one of Version, Player, CurrModifiers, IterationData";
                return false;
            }
            _members.emplace(key, std::move(member.value));
        }
        for (const std::string& key : rootMembers) {
            if (!_members.contains(key)) {
                _error = place + ": missing \"" + key + "\"";
                return false;
            }
        }
        return true;
    }

    // Expands a list of records and stores it as a list in source order or, for a Map, as an
    // object keyed by Id. Records are gathered first and stored at the end, so a failure stores
    // nothing.
    bool LoadRecords(const SourceFile& file, const Json& records, const Scope& scope)
    {
        const std::string name = file.Name;
        std::map<std::int64_t, std::string> ids; // id to the record that has it
        std::map<std::string, std::string> textIds; // the same for the text ids of a list (store products)
        std::vector<std::pair<std::int64_t, Json>> expanded;
        std::string failure;
        // The callback runs for each element the expander yields and stops the walk by answering
        // false with the reason in failure. The scope it receives, not the file's, is the one to
        // expand with.
        const bool done = _expander.ForEachElement(
            records, scope,
            [&](const Json& element, const Scope& inner, const std::string& label) {
                const std::string place = name + " record " + label;
                _expander.SetPlace(place);
                if (!element.IsObject()) {
                    failure = place + ": a record must be an object";
                    return false;
                }
                std::optional<Json> record = _expander.Expand(element, inner, failure);
                if (!record) {
                    failure = place + ": " + failure;
                    return false;
                }
                // Stays 0 for a list record without an Id. That is harmless, as lists neither sort
                // by it nor print it.
                std::int64_t id = 0;
                if (record->HasMember("Id")) {
                    const Json& value = (*record)["Id"];
                    // Text ids are for lists alone; in a map they fall through to the whole-number
                    // check and are refused. Numbers and texts are tracked apart, so 5 and "5"
                    // don't count as duplicates.
                    if (value.IsString() && file.Shape == SourceShape::List) {
                        auto [it, added] = textIds.emplace(value.GetString(), place);
                        if (!added) {
                            failure = place + ": duplicate Id " + it->first + " (also " + it->second + ")";
                            return false;
                        }
                        expanded.emplace_back(0, std::move(*record));
                        return true;
                    }
                    if (!value.IsInt64()) {
                        failure = place + ": Id must be a whole number";
                        return false;
                    }
                    id = value.GetInt64();
                    // When the Id is taken, emplace leaves the first entry alone, so the message
                    // can name both records.
                    auto [it, added] = ids.emplace(id, place);
                    if (!added) {
                        failure = place + ": duplicate Id " + std::to_string(id) + " (also " + it->second + ")";
                        return false;
                    }
                } else if (file.Shape == SourceShape::Map) {
                    failure = place + ": a record of a map needs an Id";
                    return false;
                }
                expanded.emplace_back(id, std::move(*record));
                return true;
            },
            failure);
        if (!done) {
            // Messages from the callback already begin with the file name through their place;
            // those from the walk itself may not, and get it here.
            _error = failure.starts_with(name) ? failure : name + ": " + failure;
            return false;
        }
        auto& allocator = _output.GetAllocator();
        if (file.Shape == SourceShape::List) {
            Json list(rapidjson::kArrayType);
            for (auto& [id, record] : expanded)
                list.PushBack(std::move(record), allocator);
            Members(file).emplace(file.Member, std::move(list));
            return true;
        }
        // Sorts by number, so Ids 10, 2, 1 come out as "1", "2", "10" and not in text order.
        // Moving a record within its source leaves the output unchanged.
        std::stable_sort(
            expanded.begin(), expanded.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Json map(rapidjson::kObjectType);
        for (auto& [id, record] : expanded) {
            const std::string key = std::to_string(id);
            // The key is copied into the allocator, because the local string ends with each pass.
            map.AddMember(Json(key.c_str(), allocator), std::move(record), allocator);
        }
        Members(file).emplace(file.Member, std::move(map));
        return true;
    }

    // Adds the collected texts to the source dictionary. Its entries keep their places and new
    // keys follow at the end. A key already there is accepted when its text is the same, and
    // refused otherwise, so neither text silently wins.
    std::optional<std::string> English(std::string_view source)
    {
        rapidjson::Document document;
        if (!Parse("language.json", std::string(source), document, _error))
            return std::nullopt;
        if (!document.IsObject()) {
            _error = "language.json: the dictionary must be one object";
            return std::nullopt;
        }
        auto& allocator = document.GetAllocator();
        for (const auto& [key, text] : _texts.Entries()) {
            // Looked up afresh for each key, since adding a member may move the others in memory.
            auto it = document.FindMember(key.c_str());
            if (it == document.MemberEnd()) {
                document.AddMember(Json(key.c_str(), allocator), Json(text.c_str(), allocator), allocator);
            } else if (!it->value.IsString() || Name(it->value) != text) {
                _error = "language.json already has the key " + key + " with another text than the game data's \""
                    + text + "\"";
                return std::nullopt;
            }
        }
        return PrettyText().Write(document);
    }
};

} // namespace

// The table that drives the whole run: a source is known by being listed here. It is built on
// first use and handed out by reference.
const std::vector<SourceFile>& SourceFiles()
{
    // The shared parameters must come first. A row without an output adds to the save; a
    // ConfigFile row also needs a path, relative to the resources folder.
    static const std::vector<SourceFile> files = {
        {"common.json", "", SourceShape::Parameters},
        {"game.json", "", SourceShape::Root},
        {"ages.json", "Ages", SourceShape::Map},
        {"income_objects.json", "IncomeObjects", SourceShape::Map},
        {"items.json", "ItemTemplates", SourceShape::Map},
        {"quests.json", "Quests", SourceShape::List},
        {"achievements.json", "Achievements", SourceShape::List},
        {"researches.json", "Researches", SourceShape::List},
        {"species.json", "Species", SourceShape::List},
        {"special_offers.json", "SpecialOffers", SourceShape::List},
        {"gifts.json", "GiftTemplates", SourceShape::List},
        {"tutorial_steps.json", "TutorialSteps", SourceShape::List},
        {"shop_products.json", "ShopProducts", SourceShape::List},
        {"config.json", "Config", SourceShape::Record},
        {"skills.json", "Skills", SourceShape::List},
        {"modifiers.json", "Modifiers", SourceShape::Map},
        {"crafts.json", "Crafts", SourceShape::List},
        {"loots.json", "Loots", SourceShape::List},
        {"daily_tasks.json", "DailyTasks", SourceShape::List},
        {"daily_milestones.json", "DailyMilestones", SourceShape::List},
        {"events.json", "Events", SourceShape::List, SourceOutput::EventsConfiguration},
        {"event_quests.json", "Quests", SourceShape::List, SourceOutput::EventsConfiguration},
        {"daily_calendar.json", "Calendar", SourceShape::Record, SourceOutput::DailyLoginCalendar},
        // The shops, offers, VIP and store configurations the client loads at start-up.
        {"game_shops.json", "GameShops", SourceShape::List, SourceOutput::ConfigFile, "player/shop_conf.json"},
        {"in_apps.json", "SpecialOffers", SourceShape::List, SourceOutput::ConfigFile, "player/iaoff.json"},
        {"vip.json", "VipConfig", SourceShape::Record, SourceOutput::ConfigFile, "config/vip_config.json"},
        {"store_products.json", "Products", SourceShape::List, SourceOutput::ConfigFile, "config/store_products.json"},
        {"soul_config.json", "SoulConfig", SourceShape::Record, SourceOutput::SoulConfiguration},
        // The pictures of things on the screens: a symbol and a frame tier for every id.
        {"thing_pictures.json", "ThingPictures", SourceShape::Record, SourceOutput::ConfigFile,
            "config/thing_pictures.json"},
    };
    return files;
}

// A fresh Builder for each call, so nothing carries over between runs. On failure the answer is
// none and the error says why.
std::optional<GeneratedFiles> Generate(
    const std::map<std::string, std::string>& sources, std::string_view englishSource, std::string& error)
{
    return Builder(sources, error).Run(englishSource);
}

} // namespace Velmora::GameData
