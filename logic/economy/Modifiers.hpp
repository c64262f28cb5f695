#pragma once
// The modifiers of the game data by id (the effects trophies and guild runes list).
#include <memory>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Modifier.hpp"

namespace QuorlinLogic {

class Modifiers {
public:
    // Takes the record's modifiers (none leaves the catalogue empty).
    void Set(const GameSave& save)
    {
        _modifiers.reset();
        if (save.Modifiers)
            _modifiers = save.Modifiers;
    }
    // The modifier of that id, or none.
    const Modifier* TryGet(int id) const
    {
        if (!_modifiers)
            return nullptr;
        auto found = _modifiers->find(id);
        return found == _modifiers->end() ? nullptr : found->second.get();
    }
    // The same as a yes/no answer with the record.
    bool TryGet(int id, std::shared_ptr<Modifier>& mod) const
    {
        mod.reset();
        if (!_modifiers)
            return false;
        auto found = _modifiers->find(id);
        if (found == _modifiers->end() || !found->second)
            return false;
        mod = found->second;
        return true;
    }

private:
    ModelMap<int, Modifier> _modifiers;
};

} // namespace QuorlinLogic
