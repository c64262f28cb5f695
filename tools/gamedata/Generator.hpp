#pragma once
// Builds the packaged game data from the reviewable sources.
//
// Sources (one JSON file per model kind, comments allowed):
//   common.json              "params" only: names every other file may use
//   game.json                "record": Version, Player, CurrModifiers, IterationData of the save
//   config.json              "record": the Config record
//   <kind>.json              "records": the list of one model kind (see SourceFiles())
// Every file may hold "params" (see DefineParameters) before its records. Records go through
// the template expansion of Template.hpp. A map kind is keyed by each record's Id; every kind
// refuses two records with the same Id.
//
// The results are the GameSave text (members in the record's order; records in source order, maps
// by ascending id), the client's item configuration (an ItemTemplates record: "Items", the same
// templates as the save's ItemTemplates, by ascending id), the events configuration and the English dictionary: the
// source dictionary's entries followed by the texts that the records name, in the order they first appear. A text that
// the source dictionary already holds with other words is an error.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Velmora::GameData {

enum class SourceShape { Parameters, Root, Record, List, Map };
// Which generated file a source fills.
// ConfigFile: a configuration file of its own (SourceFile::OutputPath), holding the record of a
// Record source, or {Member: [records]} of a List source.
enum class SourceOutput { GameData, EventsConfiguration, DailyLoginCalendar, ConfigFile, SoulConfiguration };

struct SourceFile {
    const char* Name; // file name in the sources folder
    // The member it fills (of the GameSave, or of the events configuration); empty for the shared
    // parameters and the root.
    const char* Member;
    SourceShape Shape;
    SourceOutput Output = SourceOutput::GameData;
    // The file's path under the resources folder, for SourceOutput::ConfigFile.
    const char* OutputPath = nullptr;
};

// Every source file: the GameSave's in the order of its members, then the events configuration's,
// then the daily login calendar, then the soul of the god configuration.
const std::vector<SourceFile>& SourceFiles();

struct GeneratedFiles {
    std::string GameData;
    std::string ItemConfiguration;
    // The client's events configuration (an EventsMainConfig record): "Events", the entries of
    // events.json in source order, and "Quests", the quest catalogue ({"Quests": [...]}) of
    // event_quests.json.
    std::string EventsConfiguration;
    // The daily login calendar (a DailyLoginCalendarConfig record) of daily_calendar.json.
    std::string DailyLoginCalendar;
    // The configuration files of their own sources: path under the resources folder to the text.
    std::map<std::string, std::string> ConfigFiles;
    // The packaged soul of the god configuration (a SoulOfTheGodConfigModel record) of
    // soul_config.json.
    std::string SoulConfiguration;
    std::string EnglishTexts;
};

// `sources` maps file names to their texts; every file of SourceFiles() must be there and no
// other. On failure answers none with one error naming the file and the record.
std::optional<GeneratedFiles> Generate(
    const std::map<std::string, std::string>& sources, std::string_view englishSource, std::string& error);

} // namespace Velmora::GameData
