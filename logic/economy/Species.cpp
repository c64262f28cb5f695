/*
 * Keeps two indexes over shared species objects, one by id and one by age, and derives currency
 * bonus sums and unlock progress. Initialize rebuilds both indexes from the save, and UpdateModels
 * merges fresh game data into them. Both reset the bonus sums, which are computed again on the
 * next read. A change made elsewhere, such as a new unlock, shows in the sums only after
 * ClearCachedMod.
 */
#include "logic/economy/Species.hpp"

#include <set>
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"

namespace QuorlinLogic {

namespace {

// Unknown passes this check, so Initialize reports just the values outside the four named here. A
// new currency has to be added here too, or its species are logged at load.
bool IsKnownCurrencyType(CurrencyType type)
{
    return type == CurrencyType::Unknown || type == CurrencyType::Basic || type == CurrencyType::Watts
        || type == CurrencyType::Premium;
}

} // namespace

void Species::Describe(const Specie& specie, const std::string& reason) const
{
    LogicLog::Error("Specie ID: " + std::to_string(specie.Id) + reason
        + std::to_string(static_cast<int>(specie.CurrencyTypeModifier)) + " Specie name: " + specie.GetName()
        + " specie Name Tag: " + specie.Name);
}

bool Species::Initialize(const GameSave& save)
{
    _species.clear();
    _speciesByAgeType.clear();
    _cachedModifier.reset();
    // Gives each age from Archean up to, but not including, Count an empty list. A key missing
    // from the map then means an age outside that range, which is how the later lookups detect a
    // species without a usable age.
    for (int type = static_cast<int>(AgeType::Archean); type < static_cast<int>(AgeType::Count); ++type)
        _speciesByAgeType[static_cast<AgeType>(type)];
    if (!save.Species) {
        LogicLog::Error("Species could not be loaded: the save has no species list");
        return false;
    }
    for (const auto& specie : *save.Species) {
        if (!specie)
            continue;
        if (!CanTake(*specie)) {
            Describe(*specie, "Is Destroyed there shouldnt be id 0: ");
            GameManager::RefuseSaveSection("Species");
            continue;
        }
        _species[specie->Id] = specie;
        // A species without an age is reported and stays in the catalogue (its bonus and unlock
        // still count) without joining an age list; one bad record must not drop the others.
        auto list = _speciesByAgeType.find(specie->BelongAge);
        if (list == _speciesByAgeType.end())
            LogicLog::Error("Specie ID: " + std::to_string(specie->Id) + " have not set BELONG AGE");
        else
            list->second.push_back(specie);
        if (!IsKnownCurrencyType(specie->CurrencyTypeModifier))
            Describe(*specie, " have some kind of different currency modifier: ");
    }
    _isInitialized = true;
    _cachedModifier.reset();
    return true;
}

std::shared_ptr<Specie> Species::GetById(int id) const
{
    auto found = _species.find(id);
    return found == _species.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Specie>> Species::GetSpeciesFromAge(AgeType age) const
{
    auto found = _speciesByAgeType.find(age);
    return found == _speciesByAgeType.end() ? std::vector<std::shared_ptr<Specie>>{} : found->second;
}

ModelList<Specie> Species::GetSave() const
{
    std::vector<std::shared_ptr<Specie>> list;
    for (const auto& [id, specie] : _species)
        list.push_back(specie);
    return list;
}

float Species::GetSumOfModifiersForCurrencyType(CurrencyType type) const
{
    if (!_cachedModifier) {
        // The map is created before the scan, so a catalogue with nothing unlocked still counts as
        // cached. Two unlocked Basic species with modifiers 0.5 and 0.25 give 0.75 for Basic.
        _cachedModifier.emplace();
        for (const auto& [id, specie] : _species) {
            // Unknown is left out of the sums, so asking for it gives 0.
            if (specie->CurrencyTypeModifier != CurrencyType::Unknown && specie->IsUnlocked())
                (*_cachedModifier)[specie->CurrencyTypeModifier] += specie->Modifier;
        }
    }
    auto found = _cachedModifier->find(type);
    return found == _cachedModifier->end() ? 0.0f : found->second;
}

// Counts the player's own unlock list, not the catalogue; 0 without a player or a list.
std::int32_t Species::GetCurrentlyUnlocked() const
{
    const Player* player = GameManager::Player();
    return player && player->UnlockedSpecies ? static_cast<std::int32_t>(player->UnlockedSpecies->size()) : 0;
}

float Species::GetCurrentUnlockProgress() const
{
    const std::int32_t total = GetTotalSpeciesCount();
    // The casts keep the fraction: 3 unlocked of 12 gives 0.25, where integer division would give
    // 0.
    return total == 0 ? 0.0f : static_cast<float>(GetCurrentlyUnlocked()) / static_cast<float>(total);
}

void Species::UpdateModels(const ModelList<Specie>& models)
{
    // A missing list changes nothing, while a present but empty one reaches the erase at the end
    // and empties the catalogue.
    if (!models)
        return;
    std::set<int> modelIds;
    for (const auto& model : *models) {
        if (!model)
            continue;
        if (model->Id <= 0) {
            Describe(*model, " is smaller than 0 cant add it to the game");
            continue;
        }
        modelIds.insert(model->Id);
        auto found = _species.find(model->Id);
        if (found != _species.end()) {
            // A known species is refreshed in place, so pointers already handed out still refer to
            // the catalogue's object.
            found->second->UpdateModel(*model);
            continue;
        }
        auto specie = std::make_shared<Specie>(*model);
        _species[specie->Id] = specie;
        auto list = _speciesByAgeType.find(specie->BelongAge);
        if (list != _speciesByAgeType.end())
            list->second.push_back(specie);
        else
            LogicLog::Error("Specie ID: " + std::to_string(specie->Id) + " have not set BELONG AGE");
    }
    std::erase_if(_species, [&modelIds](const auto& entry) { return !modelIds.contains(entry.first); });
    _cachedModifier.reset();
}

} // namespace QuorlinLogic
