#pragma once
// Loading a save into the logic by the client's rules, so that no failed read, foreign file or
// damaged record costs the player's game:
// - a stored save that cannot be read from the store stops the load, and nothing is written;
// - a text is a save only when it has the members every save has (SaveText); a stored text that is
//   not one is kept aside and the game starts from the clean data, with the player from its copy;
// - a save whose player alone is missing takes the player from its separate copy (or, when that
//   does not read, is kept aside before a new player starts);
// - records that cannot be read are left out, and the loaded text is kept aside (once) before the
//   first save that would drop them; a family of game objects that lost one (income objects, ages,
//   researches, species, skills, item templates, quests, achievements) takes every object it lacks
//   from the clean data, whose progress starts again (QuorlinLogic::MissingModels).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace QuorlinLogic {
struct GameSave;
}

namespace Velmora {

// A text read as a save. It is one when it is a JSON object with the members every save has —
// "Version" (a number), "Player", "IterationData" and "IncomeObjects" (objects) — and reads as a
// GameSave. Elements and members that do not fit their fields are left out and named.
struct SaveText {
    static SaveText Read(const std::string& text);

    // The record; none when the text is not a save.
    std::shared_ptr<QuorlinLogic::GameSave> Save;
    // A save in every other respect whose Player is missing, null or not an object; its record has
    // no Player then.
    bool PlayerMissing = false;
    // Why the text is not a save, or has no player (for the log; never quotes the text).
    std::string Problem;
    // Paths of what was left out while reading ("IncomeObjects.7", "Player.Experience"), at most
    // Platform::Json::ReadReport::MAX_PATHS of them, and how many there were.
    std::vector<std::string> UnreadParts;
    std::size_t UnreadCount = 0;

    bool IsCompleteSave() const { return Save && !PlayerMissing; }
    // The first names of UnreadParts (the save's members), each once.
    std::vector<std::string> UnreadSections() const;
};

class SaveLoader {
public:
    // Loads the stored save (the clean game data on a first start). Answers false, after logging
    // why, when nothing could be loaded safely; the logic then holds no save, so nothing is saved.
    static bool LoadStored();
    // Loads the given text as if it were the stored save: only a complete save loads.
    static bool LoadGiven(const std::string& text);
};

} // namespace Velmora
