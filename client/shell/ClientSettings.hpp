#pragma once
// The client's persistent settings: the saved game text and the keys of the shell.
#include <optional>
#include <string>

namespace Velmora {

class Settings {
public:
    static constexpr const char* GAME_SAVE_KEY = "player_game_save";
    static constexpr const char* CORRUPT_SAVE_KEY_PREFIX = "player_game_save_corrupt_";
    static constexpr const char* CLEAN_GAME_DATA_RESOURCE = "player/default_game_data";
    // The client's item configuration: every item template (an ItemTemplates record).
    static constexpr const char* ITEM_CONFIGURATION_RESOURCE = "config/item_templates";

    // The stored save text; when nothing is stored, the clean game data is stored and returned, so
    // the first load starts from it. None when neither exists.
    static std::optional<std::string> GameSave();
    static void SaveGame(const std::string& text);

    // The clean game data: the text set by SetCleanGameData, else the one packaged with the
    // client; none when neither exists. Fresh games and the big bang both start from it.
    static std::optional<std::string> LoadClearGameConfig();
    // Replaces the packaged clean game data for this process (none goes back to the packaged one).
    static void SetCleanGameData(std::optional<std::string> text);

    // Keeps a save text that could not be read under a new key (the unix time after the prefix)
    // and answers that key; the text under GAME_SAVE_KEY is then free to be replaced.
    static std::string KeepCorruptSave(const std::string& text, double unixTime);
};

} // namespace Velmora
