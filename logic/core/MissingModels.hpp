#pragma once
// What a damaged save lost, brought back from the clean game data. The load leaves out a record
// that does not read, and a manager skips one it cannot take; either way the object would be gone
// from the game and from every later save. For each family of game objects in which that happened,
// every object the clean data has and the save lacks is added from the clean data: its progress
// starts again, with one warning naming it. The caller keeps the loaded text aside, which still
// holds what was lost.
#include <string>
#include <vector>

namespace QuorlinLogic {

struct GameSave;

class MissingModels {
public:
    struct Restored {
        // The family, named as in the save ("IncomeObjects").
        std::string Section;
        int Id = 0;
    };

    // The families restored from the clean data, named as in the save.
    static const std::vector<std::string>& Families();

    // The families of `save` holding a record that its manager cannot take: none (a null record),
    // an income object of an unknown currency, a research or a species without an id.
    static std::vector<std::string> SectionsWithUnusableRecords(const GameSave& save);

    // Adds to each family of `save` named in `sections` the objects of `clean` it lacks (an object
    // whose record is unusable is lacking too: a record in a keyed family is replaced), logging one
    // warning per object. Sections that are not families are left as they are. Answers what was
    // added, in the order of the families and of the ids. The objects added are the very ones of
    // `clean` (shared), so `clean` is a record made for this call.
    static std::vector<Restored> Restore(
        GameSave& save, const GameSave& clean, const std::vector<std::string>& sections);
};

} // namespace QuorlinLogic
