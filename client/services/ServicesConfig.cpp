/*
 * Turns the JSON text of a services file into a settings record and holds the one record the
 * process shares. Parse works on a copy of the defaults: ReadInto walks the document and
 * overwrites the members that are present, and the first problem discards the whole copy. A
 * problem travels upward as an optional text, gaining a prefix at each level, and ends in one
 * error line. Paths are tied to the data folder once the reading has succeeded. Parse does not
 * publish its result; a caller hands it to SetCurrent for Current to show it.
 */
#include "client/services/ServicesConfig.hpp"

#include <filesystem>
#include <utility>

#include "platform/json/JsonDocument.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

// The record is a static inside the function, so it is built on the first call and is ready even
// for code that runs during static initialisation.
ServicesConfig& CurrentConfig()
{
    static ServicesConfig config;
    return config;
}

// Ties a relative path to the folder and tidies it by text alone, without touching the disk:
// "saves" and "logs/../db.sqlite" give "saves/db.sqlite". An empty path stays empty, because
// emptiness has a meaning of its own for some members, and ":memory:" must not become a file name.
std::string InFolder(const std::string& directory, const std::string& path)
{
    if (path.empty() || path == ":memory:" || directory.empty() || std::filesystem::path(path).is_absolute())
        return path;
    return (std::filesystem::path(directory) / path).lexically_normal().string();
}

// Reads one member; answers the problem, else none.
struct Reader {
    // Held by reference, so the node must outlive the reader.
    const Platform::JsonNode& Object;

    // A missing member is no problem and leaves the target alone, which is how a default survives.
    // A member of the wrong kind also leaves the target as it was and answers a message that
    // starts with the member's name. Text and Number keep the same contract.
    std::optional<std::string> Bool(std::string_view name, bool& target) const
    {
        auto node = Object.Find(name);
        if (!node)
            return std::nullopt;
        if (!node->AsBool())
            return std::string(name) + " must be true or false";
        target = *node->AsBool();
        return std::nullopt;
    }
    std::optional<std::string> Text(std::string_view name, std::string& target) const
    {
        auto node = Object.Find(name);
        if (!node)
            return std::nullopt;
        if (!node->AsString())
            return std::string(name) + " must be a text";
        target = std::string(*node->AsString());
        return std::nullopt;
    }
    // Both ends of the range are accepted: 0 and 1e9 pass, -1 is refused.
    std::optional<std::string> Number(std::string_view name, double& target) const
    {
        auto node = Object.Find(name);
        if (!node)
            return std::nullopt;
        if (!node->AsDouble() || *node->AsDouble() < 0 || *node->AsDouble() > 1e9)
            return std::string(name) + " must be a number from 0 to 1e9";
        target = *node->AsDouble();
        return std::nullopt;
    }
    template <class E>
    std::optional<std::string> Choice(
        std::string_view name, std::initializer_list<std::pair<const char*, E>> choices, E& target) const
    {
        std::string text;
        // Text answers none both for a missing member and for one it has read. Without this check
        // a missing member would go on as an empty text and be refused as an unknown word.
        if (!Object.Find(name))
            return std::nullopt;
        if (auto problem = Text(name, text))
            return problem;
        for (const auto& [word, value] : choices) {
            // Compares the characters, case included: "Reward" does not match "reward".
            if (text == word) {
                target = value;
                return std::nullopt;
            }
        }
        // Builds the list for the message, as in "Outcome must be one of reward, close, fail".
        std::string allowed;
        for (const auto& [word, value] : choices)
            allowed += (allowed.empty() ? "" : ", ") + std::string(word);
        return std::string(name) + " must be one of " + allowed;
    }
};

// Members the node lacks keep what `show` already holds, so the caller decides the fallback by
// what it passes in.
std::optional<std::string> ReadShow(const Platform::JsonNode& node, AdsScript::Show& show)
{
    if (!node.IsObject())
        return std::string("must be an object with Outcome and At");
    using Outcome = AdsScript::ShowOutcome;
    Reader read{node};
    std::optional<std::string> problem;
    // Each step assigns `problem` and tests it; || stops at the first one that holds a text, so
    // later members are not read after a failure.
    if ((problem = read.Choice<Outcome>("Outcome",
             {{"reward", Outcome::RewardThenClose}, {"close", Outcome::Close}, {"fail", Outcome::FailToShow}},
             show.Outcome))
        || (problem = read.Number("At", show.At)))
        return problem;
    return std::nullopt;
}

std::optional<std::string> ReadAds(const Platform::JsonNode& node, AdsScript& ads)
{
    if (!node.IsObject())
        return std::string("must be an object");
    Reader read{node};
    // Number writes to a double, so the int goes through a local that starts at the current value.
    // A missing member then writes the same count back.
    double frames = ads.LoadFrames;
    if (auto problem = read.Number("LoadFrames", frames))
        return problem;
    if (frames > 100000)
        return std::string("LoadFrames must be at most 100000");
    // The cast drops a fraction: 2.9 becomes 2.
    ads.LoadFrames = static_cast<int>(frames);
    if (auto loads = node.Find("Loads")) {
        if (!loads->IsArray())
            return std::string("Loads must be a list of \"ok\" and \"fail\"");
        // A list in the file replaces the list of the defaults instead of extending it, so an
        // empty list removes the scripted outcomes.
        ads.LoadFailures.clear();
        for (const Platform::JsonNode& entry : loads->Elements()) {
            auto text = entry.AsString();
            if (!text || (*text != "ok" && *text != "fail"))
                return std::string("Loads must be a list of \"ok\" and \"fail\"");
            // The flag means failure, not success: ["fail", "ok"] is stored as true, false.
            ads.LoadFailures.push_back(*text == "fail");
        }
    }
    if (auto shows = node.Find("Shows")) {
        if (!shows->IsArray())
            return std::string("Shows must be a list");
        ads.Shows.clear();
        for (const Platform::JsonNode& entry : shows->Elements()) {
            // A fresh record for each entry: an entry {"At": 5} gets the outcome of the struct's
            // initialiser, not the one under "Default" in the file.
            AdsScript::Show show;
            if (auto problem = ReadShow(entry, show))
                return "Shows: " + *problem;
            ads.Shows.push_back(show);
        }
    }
    if (auto fallback = node.Find("Default")) {
        // Read in place, so {"At": 5} changes the time and keeps the outcome that the defaults
        // had.
        if (auto problem = ReadShow(*fallback, ads.Default))
            return "Default: " + *problem;
    }
    return std::nullopt;
}

// May leave `config` half written when it answers a problem, so the caller must then drop it.
// Apart from the keys inside RemoteConfig, members are looked up by name, and a misspelled one is
// passed over without a message.
std::optional<std::string> ReadInto(const Platform::JsonNode& root, ServicesConfig& config)
{
    if (!root.IsObject())
        return "the file must hold one JSON object";
    Reader read{root};
    using Outcome = ServicesConfig::FetchOutcome;
    using Mode = ServicesConfig::TranslatorMode;
    std::optional<std::string> problem;
    if ((problem = read.Bool("CloudAvailable", config.CloudAvailable))
        || (problem = read.Choice<Outcome>("RemoteFetch",
                {{"success", Outcome::Success}, {"pending", Outcome::Pending}, {"throttled", Outcome::Throttled},
                    {"failed", Outcome::Failed}},
                config.RemoteFetch))
        || (problem = read.Text("DeferredLink", config.DeferredLink))
        || (problem = read.Choice<Mode>("Translator",
                {{"identity", Mode::Identity}, {"prefix", Mode::Prefix}, {"fail", Mode::Fail},
                    {"too-long", Mode::TooLong}},
                config.Translator))
        || (problem = read.Text("Database", config.Database))
        || (problem = read.Text("RecordDirectory", config.RecordDirectory))
        || (problem = read.Text("DevelopmentDatabase", config.DevelopmentDatabase))
        || (problem = read.Text("DatabaseServer", config.DatabaseServer))
        || (problem = read.Text("SupportContactAdress", config.SupportContactAdress))
        || (problem = read.Text("StoreIdPrefix", config.StoreIdPrefix)))
        return problem;

    if (auto remote = root.Find("RemoteConfig")) {
        if (!remote->IsObject())
            return "RemoteConfig must be an object of keys and values";
        for (const Platform::JsonMember& member : remote->Members()) {
            const Platform::JsonNode& value = member.Value;
            RemoteValue parsed;
            // The order decides the kind. The integer test comes before the double one, so 8 is
            // stored as Integer and keeps its exact value, while 8.5 falls through to Number. A
            // value that none of the four reads accepts, such as a list, fails the whole file.
            if (auto flag = value.AsBool())
                parsed = RemoteValue::FromBool(*flag);
            else if (auto integer = value.IsIntegral() ? value.AsInt64() : std::nullopt)
                parsed = RemoteValue::FromInteger(*integer);
            else if (auto number = value.AsDouble())
                parsed = RemoteValue::FromNumber(*number);
            else if (auto text = value.AsString())
                parsed = RemoteValue::FromText(std::string(*text));
            else
                return "RemoteConfig." + std::string(member.Name) + " must be a flag, a number or a text";
            // Merges by key: a key the defaults already have is replaced, and those the file does
            // not name stay.
            config.RemoteConfig[std::string(member.Name)] = std::move(parsed);
        }
    }
    if (auto signIn = root.Find("SignIn")) {
        if (!signIn->IsObject())
            return "SignIn must be an object";
        Reader inner{*signIn};
        // `problem` is still empty here, since the chain above returns otherwise. The prefix gives
        // messages such as "SignIn.DelaySeconds must be a number from 0 to 1e9".
        if ((problem = inner.Bool("Succeeds", config.SignIn.Succeeds)) || (problem = inner.Text("Id", config.SignIn.Id))
            || (problem = inner.Number("DelaySeconds", config.SignIn.DelaySeconds)))
            return "SignIn." + *problem;
    }
    if (auto ads = root.Find("Ads")) {
        // Prefixes add up through the levels: a bad time in the fallback show reads "Ads.Default:
        // At must be a number from 0 to 1e9".
        if ((problem = ReadAds(*ads, config.Ads)))
            return "Ads." + *problem;
    }
    return std::nullopt;
}

} // namespace

// Sets the tag and the one field that belongs to it; the other fields keep their zero or empty
// values. Check Type before reading a field, because a 0 in Integer may just mean that the value
// is of another kind. The other factories work the same way.
RemoteValue RemoteValue::FromBool(bool value)
{
    RemoteValue v;
    v.Type = Kind::Bool;
    v.Bool = value;
    return v;
}

RemoteValue RemoteValue::FromInteger(std::int64_t value)
{
    RemoteValue v;
    v.Type = Kind::Integer;
    v.Integer = value;
    return v;
}

RemoteValue RemoteValue::FromNumber(double value)
{
    RemoteValue v;
    v.Type = Kind::Number;
    v.Number = value;
    return v;
}

RemoteValue RemoteValue::FromText(std::string value)
{
    RemoteValue v;
    v.Type = Kind::Text;
    v.Text = std::move(value);
    return v;
}

// For "/data" the database is "/data/realtime-database.sqlite" and the recorders write to "/data".
// With an empty directory the database is the bare file name, and the record directory is empty
// too.
ServicesConfig ServicesConfig::ForDataDirectory(const std::string& directory)
{
    ServicesConfig config;
    config.Database = InFolder(directory, DEFAULT_DATABASE_FILE);
    config.RecordDirectory = directory;
    return config;
}

ServicesConfig ServicesConfig::Parse(
    std::string_view text, const ServicesConfig& defaults, const std::string& dataDirectory)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    std::optional<std::string> problem;
    // Work on a copy, so that a file is taken whole or not at all: a valid "CloudAvailable"
    // followed by an unknown "Translator" word changes neither.
    ServicesConfig config = defaults;
    if (!document.IsValid())
        problem = "it is not JSON (at offset " + std::to_string(document.Error().Offset) + ")";
    else
        problem = ReadInto(document.Root(), config);
    if (problem) {
        Platform::LogSink::Write(Platform::LogLevel::Error,
            "The services file is not used (" + *problem + "); the services run with their defaults");
        return defaults;
    }
    // Empty values pass through unchanged, so an unset development database stays unset and
    // recorders meant for memory do not end up in the data folder.
    config.Database = InFolder(dataDirectory, config.Database);
    config.RecordDirectory = InFolder(dataDirectory, config.RecordDirectory);
    config.DevelopmentDatabase = InFolder(dataDirectory, config.DevelopmentDatabase);
    return config;
}

// The reference is to the shared record itself, so its holder sees what a later SetCurrent brings.
// Take a copy where the values must stay fixed.
const ServicesConfig& ServicesConfig::Current()
{
    return CurrentConfig();
}

// Assigns into the existing object, so references from Current stay valid; references or views
// into its strings and containers may not.
void ServicesConfig::SetCurrent(ServicesConfig config)
{
    CurrentConfig() = std::move(config);
}

} // namespace Velmora
