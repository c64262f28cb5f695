/*
 * Turns a save's text into a running game, or reports that none could be started. LoadStored and
 * LoadGiven both end in LoadText, whose `stored` flag decides whether a bad text is repaired or
 * refused. SaveText::Read judges the text and collects what did not fit; LoadText then fills the
 * gaps from the player's separate copy and the clean data, starts GameManager from the record and,
 * if something was lost, has the original text kept aside. The order matters: the managers must
 * start from the repaired record, and the copy must exist before a later save replaces the text.
 */
#include "client/shell/SaveLoader.hpp"

#include <algorithm>
#include <optional>

#include "client/shell/ClientSettings.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/MissingModels.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonMapping.hpp"
#include "platform/json/JsonReadReport.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

void Write(Platform::LogLevel level, const std::string& text)
{
    Platform::LogSink::Write(level, text);
}

// Builds a log list from names that may be fewer than the total, since a read report keeps a
// limited number of paths: names A and B with a total of 5 give "A, B and 3 more".
std::string Joined(const std::vector<std::string>& names, std::size_t total)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    if (total > names.size())
        text += " and " + std::to_string(total - names.size()) + " more";
    return text;
}

// The player's separate copy: a failed read, none (missing or unreadable), or the record.
struct PlayerCopy {
    bool Failed = false;
    std::string Error;
    std::shared_ptr<QuorlinLogic::Player> Player;
};

// Keeps a failed read apart from an absent copy, because callers stop on the first and go on
// without a player on the second. Text that was read but does not deserialize counts as absent.
PlayerCopy ReadPlayerCopy()
{
    PlayerCopy copy;
    Platform::StoreRead read = Settings::ReadPatiently(QuorlinLogic::Settings::PLAYER_SAVE_KEY);
    if (read.HasFailed()) {
        copy.Failed = true;
        copy.Error = std::string(Platform::OutcomeName(read.Result)) + ": " + read.Error;
        return copy;
    }
    if (!read.IsFound() || read.Value.empty())
        return copy;
    auto player = std::make_shared<QuorlinLogic::Player>();
    if (!Harrowby::JsonSerializer().TryDeserialize(read.Value, *player)) {
        Write(Platform::LogLevel::Warning, "The separate copy of the player cannot be read either");
        return copy;
    }
    copy.Player = std::move(player);
    return copy;
}

bool StopForUnreadablePlayerCopy(const PlayerCopy& copy)
{
    Write(Platform::LogLevel::Error,
        "The separate copy of the player cannot be read from the device store (" + copy.Error
            + "); the game stops and writes nothing");
    return false;
}

// A stored text that is not a save, kept aside: the game starts from the clean data with the player
// from its separate copy when that one reads.
bool LoadCleanDataForUnreadableSave(const std::string& text, const std::string& problem)
{
    // Read before anything is kept aside or initialised: if the store fails here, the load ends
    // with nothing changed.
    PlayerCopy copy = ReadPlayerCopy();
    if (copy.Failed)
        return StopForUnreadablePlayerCopy(copy);
    if (!Settings::KeepCorruptSave(text, QuorlinLogic::Timer::Timestamp(), "cannot be read (" + problem + ")"))
        return false;
    std::optional<std::string> clean = Settings::LoadClearGameConfig();
    SaveText cleanSave = clean ? SaveText::Read(*clean) : SaveText{};
    if (!cleanSave.IsCompleteSave()) {
        Write(Platform::LogLevel::Error, "The clean game data cannot be loaded either");
        return false;
    }
    // The clean record brings a player of its own, so the copy goes in after the managers have
    // started from that record.
    GameManager::ReInitialize(cleanSave.Save);
    if (copy.Player) {
        Write(Platform::LogLevel::Info, "Restoring the player from its separate copy");
        GameManager::OverridePlayer(copy.Player, false, true);
    } else {
        Write(Platform::LogLevel::Warning, "There is no readable copy of the player; a new game starts");
    }
    return true;
}

void AddSections(std::vector<std::string>& sections, const std::vector<std::string>& more)
{
    for (const std::string& section : more)
        if (std::find(sections.begin(), sections.end(), section) == sections.end())
            sections.push_back(section);
}

// Fills the families of game objects named in `sections` with the clean data's objects the save
// lacks; the loaded text, kept aside, still holds what was lost.
void RestoreFromCleanData(QuorlinLogic::GameSave& save, const std::vector<std::string>& sections)
{
    const std::vector<std::string>& families = QuorlinLogic::MissingModels::Families();
    // Loading the clean data is skipped when no lost section is a family of game objects, for
    // example when the lost part is a field of the player.
    if (std::none_of(sections.begin(), sections.end(), [&](const std::string& section) {
            return std::find(families.begin(), families.end(), section) != families.end();
        }))
        return;
    std::optional<std::string> clean = Settings::LoadClearGameConfig();
    SaveText cleanSave = clean ? SaveText::Read(*clean) : SaveText{};
    // A record is enough here, even one without a player, since just the object families are taken
    // from it. Without a record the load goes on with the gaps left as they are.
    if (!cleanSave.Save) {
        Write(Platform::LogLevel::Error,
            "The clean game data cannot be read; what the save lost cannot be restored from it");
        return;
    }
    QuorlinLogic::MissingModels::Restore(save, *cleanSave.Save, sections);
}

// A given text is refused if it is not a complete save; a stored one goes through the repairs
// below. Records left out of an otherwise complete save are handled alike for both.
bool LoadText(const std::string& text, bool stored)
{
    SaveText read = SaveText::Read(text);
    if (!read.Save) {
        if (!stored) {
            Write(
                Platform::LogLevel::Error, "The given save cannot be read (" + read.Problem + "); nothing was loaded");
            return false;
        }
        return LoadCleanDataForUnreadableSave(text, read.Problem);
    }
    if (read.PlayerMissing) {
        if (!stored) {
            Write(
                Platform::LogLevel::Error, "The given save cannot be read (" + read.Problem + "); nothing was loaded");
            return false;
        }
        PlayerCopy copy = ReadPlayerCopy();
        if (copy.Failed)
            return StopForUnreadablePlayerCopy(copy);
        if (copy.Player) {
            Write(Platform::LogLevel::Warning,
                "The stored save " + read.Problem + "; the player comes back from its separate copy");
            read.Save->Player = copy.Player;
        } else {
            if (!Settings::KeepCorruptSave(text, QuorlinLogic::Timer::Timestamp(), read.Problem))
                return false;
            Write(Platform::LogLevel::Warning, "There is no readable copy of the player; a new player starts");
            read.Save->Player = std::make_shared<QuorlinLogic::Player>();
        }
    }

    // What was left out, or cannot be taken, comes back from the clean data before the managers
    // start from the record.
    std::vector<std::string> sections = read.UnreadSections();
    AddSections(sections, QuorlinLogic::MissingModels::SectionsWithUnusableRecords(*read.Save));
    RestoreFromCleanData(*read.Save, sections);

    GameManager::ReInitialize(read.Save);

    // What was left out would be gone at the first save: the loaded text is kept aside before that.
    AddSections(sections, GameManager::RefusedSaveSections());
    if (!sections.empty()) {
        // Sections can be listed with nothing unread, when records were readable but unusable or
        // refused; the text is still kept aside then, without this log line.
        if (read.UnreadCount > 0)
            Write(Platform::LogLevel::Error,
                "Parts of the save cannot be read and are left out: " + Joined(read.UnreadParts, read.UnreadCount));
        if (!Settings::KeepCorruptSave(text, QuorlinLogic::Timer::Timestamp(),
                "can be read only in part (" + Joined(sections, sections.size()) + ")")) {
            // Without the copy the first save would drop what was left out: nothing may be saved.
            GameManager::ResetState();
            return false;
        }
    }
    return true;
}

} // namespace

// An early return leaves Save null and Problem set. A missing player does not end the reading: it
// gives a record with PlayerMissing set, which LoadText may still complete.
SaveText SaveText::Read(const std::string& text)
{
    SaveText result;
    if (text.empty()) {
        result.Problem = "the text is empty";
        return result;
    }
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    if (!document.IsValid()) {
        result.Problem
            = "it is not JSON: " + document.Error().Message + " at offset " + std::to_string(document.Error().Offset);
        return result;
    }
    Platform::JsonNode root = document.Root();
    if (!root.IsObject()) {
        result.Problem = "it is not a JSON object";
        return result;
    }
    struct Required {
        const char* Name;
        bool Number;
    };
    // Player is left out of this list because its absence can be repaired, while a text without
    // one of these three is not taken as a save at all.
    for (const Required& required :
        {Required{"Version", true}, Required{"IterationData", false}, Required{"IncomeObjects", false}}) {
        std::optional<Platform::JsonNode> member = root.Find(required.Name);
        if (!member || (required.Number ? !member->IsNumber() : !member->IsObject())) {
            result.Problem = std::string("it has no ") + required.Name + (required.Number ? " number" : " object");
            return result;
        }
    }
    std::optional<Platform::JsonNode> player = root.Find("Player");
    result.PlayerMissing = !player || !player->IsObject();

    auto save = std::make_shared<QuorlinLogic::GameSave>();
    {
        // Read is not handed the report, so the report has to be alive around the call to collect
        // what does not fit; SkipThem lets the rest of the record load.
        Platform::Json::ReadReport report(Platform::Json::ReadReport::UnfitElements::SkipThem);
        Platform::Json::Read(root, *save);
        // The count can exceed the number of listed paths. Taking the player off both keeps Joined
        // from announcing "and 1 more" for it.
        result.UnreadCount = report.UnfitCount();
        for (const std::string& path : report.Unfit()) {
            // A player that is not an object is the missing player, handled on its own.
            if (result.PlayerMissing && path == "Player")
                --result.UnreadCount;
            else
                result.UnreadParts.push_back(path);
        }
    }
    if (result.PlayerMissing) {
        result.Problem = !player ? "has no player" : player->IsNull() ? "has a null player" : "has no player object";
        // Clears whatever the reading left in the field, so that PlayerMissing and a null Player
        // go together.
        save->Player.reset();
    }
    result.Save = std::move(save);
    return result;
}

std::vector<std::string> SaveText::UnreadSections() const
{
    std::vector<std::string> sections;
    for (const std::string& path : UnreadParts) {
        // For "IncomeObjects.7" this is "IncomeObjects"; a path without a dot is taken whole, as
        // substr then runs to the end.
        std::string section = path.substr(0, path.find('.'));
        if (std::find(sections.begin(), sections.end(), section) == sections.end())
            sections.push_back(section);
    }
    return sections;
}

bool SaveLoader::LoadStored()
{
    Platform::StoreRead stored = Settings::ReadGameSave();
    if (stored.HasFailed()) {
        Write(Platform::LogLevel::Error,
            "The stored save cannot be read from the device store (" + std::string(Platform::OutcomeName(stored.Result))
                + ": " + stored.Error + "); the game stops and writes nothing");
        return false;
    }
    if (!stored.IsFound()) {
        Write(Platform::LogLevel::Error, "There is neither a stored save nor clean game data to start from");
        return false;
    }
    // An empty value reported as found would get here too: SaveText::Read rejects it as empty
    // text, and LoadText then turns to the clean data.
    return LoadText(stored.Value, true);
}

bool SaveLoader::LoadGiven(const std::string& text)
{
    return LoadText(text, false);
}

} // namespace Velmora
