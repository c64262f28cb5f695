// velmora_gamedata <sources folder> <English dictionary> <resources folder>
//
// Reads every .json file of the sources folder and the source English dictionary, and writes
// <resources>/player/default_game_data.json, the client's item configuration
// <resources>/config/item_templates.json, its events configuration <resources>/config/events.json,
// the daily login calendar <resources>/player/dlcal.json
// the soul of the god configuration <resources>/player/soul_config.json
// and <resources>/translations/EN/language.json. A file
// is written only when its content changed, so what depends on it is not rebuilt for nothing.
// Errors go to the standard error output and the exit code is 1.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>

#include "tools/gamedata/Generator.hpp"

namespace fs = std::filesystem;

namespace {

// Gives none when the file can't be opened, which callers tell apart from an empty file, read as
// an empty string. Binary mode keeps line ends as they are, so the comparison in WriteIfChanged is
// byte for byte.
std::optional<std::string> ReadText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Answers true when the file holds the text afterwards, written or not. A file that doesn't exist
// reads as none, which equals no text, not even an empty one, so it gets created.
bool WriteIfChanged(const fs::path& path, const std::string& text)
{
    if (ReadText(path) == text)
        return true;
    // The result isn't looked at here: without the folder the stream below fails to open and the
    // flush check answers false. The rename then sets the variable afresh.
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    // The text goes to a neighbour in the same folder first, so the rename replaces the target in
    // one step and a failed write leaves the old content in place.
    const fs::path temporary = path.string() + ".tmp";
    {
        // The inner block closes the stream before the rename; Windows may refuse to rename a file
        // that is still open.
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        file << text;
        // Flushing pushes buffered bytes out now, so a full disk shows up here and not unnoticed
        // in the destructor.
        if (!file.flush())
            return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

int Fail(const std::string& message)
{
    std::cerr << "velmora_gamedata: error: " << message << '\n';
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4)
        return Fail("usage: velmora_gamedata <sources folder> <English dictionary> <resources folder>");
    const fs::path sourcesFolder = argv[1];
    const fs::path englishPath = argv[2];
    const fs::path resources = argv[3];

    // Keyed by bare file name, the form Generate compares with its table. Subfolders aren't
    // entered.
    std::map<std::string, std::string> sources;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(sourcesFolder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".json")
            continue;
        std::optional<std::string> text = ReadText(entry.path());
        if (!text)
            return Fail("cannot read " + entry.path().string());
        sources.emplace(entry.path().filename().string(), std::move(*text));
    }
    // A folder that can't be opened gives an empty loop, so the error is looked at after it.
    if (error)
        return Fail("cannot list " + sourcesFolder.string() + ": " + error.message());
    std::optional<std::string> english = ReadText(englishPath);
    if (!english)
        return Fail("cannot read " + englishPath.string());

    std::string message;
    // All texts are made before the first write: bad sources leave the resources untouched.
    std::optional<Velmora::GameData::GeneratedFiles> files = Velmora::GameData::Generate(sources, *english, message);
    if (!files)
        return Fail(message);
    const fs::path gameData = resources / "player" / "default_game_data.json";
    const fs::path itemConfiguration = resources / "config" / "item_templates.json";
    const fs::path eventsConfiguration = resources / "config" / "events.json";
    const fs::path calendar = resources / "player" / "dlcal.json";
    const fs::path soulConfiguration = resources / "player" / "soul_config.json";
    const fs::path dictionary = resources / "translations" / "EN" / "language.json";
    // The first failed write ends the run; files written before it keep their new content.
    if (!WriteIfChanged(gameData, files->GameData))
        return Fail("cannot write " + gameData.string());
    if (!WriteIfChanged(itemConfiguration, files->ItemConfiguration))
        return Fail("cannot write " + itemConfiguration.string());
    if (!WriteIfChanged(eventsConfiguration, files->EventsConfiguration))
        return Fail("cannot write " + eventsConfiguration.string());
    if (!WriteIfChanged(calendar, files->DailyLoginCalendar))
        return Fail("cannot write " + calendar.string());
    // These paths come from the source table and are relative to the resources folder.
    for (const auto& [path, text] : files->ConfigFiles) {
        const fs::path configuration = resources / path;
        if (!WriteIfChanged(configuration, text))
            return Fail("cannot write " + configuration.string());
    }
    if (!WriteIfChanged(soulConfiguration, files->SoulConfiguration))
        return Fail("cannot write " + soulConfiguration.string());
    if (!WriteIfChanged(dictionary, files->EnglishTexts))
        return Fail("cannot write " + dictionary.string());
    return 0;
}
