/*
 * Finds the records of a save that cannot be used and fills the gaps from the clean game data.
 * ForEachFamily is the single list of families: it pairs each section name with the matching
 * member of the save and of the clean record, and the three public methods run through it with
 * different visitors. Usable decides for both the search and the repair what counts as lost, so
 * the two cannot disagree.
 */
#include "logic/core/MissingModels.hpp"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>

#include "logic/core/GameSave.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Species.hpp"

namespace QuorlinLogic {
namespace {

// Whether the family's manager takes the record; a null record is never taken.
template <class Model> bool Usable(const std::shared_ptr<Model>& model)
{
    // This test must come first, because the branches below dereference the pointer.
    if (!model)
        return false;
    // Only income objects, researches and species have a further check; for the other families a
    // record that is not null is enough.
    if constexpr (std::is_same_v<Model, IncomeObject>)
        return IncomeObjects::CanTake(*model);
    else if constexpr (std::is_same_v<Model, Research>)
        return Researches::CanTake(*model);
    else if constexpr (std::is_same_v<Model, Specie>)
        return Species::CanTake(*model);
    else
        return true;
}

template <class Key, class Model> bool HasUnusable(const ModelMap<Key, Model>& family)
{
    // A family that is none holds no records, so it counts as having no unusable one.
    return family
        && std::any_of(family->begin(), family->end(), [](const auto& entry) { return !Usable(entry.second); });
}

template <class Model> bool HasUnusable(const ModelList<Model>& family)
{
    return family && std::any_of(family->begin(), family->end(), [](const auto& model) { return !Usable(model); });
}

void Warn(std::string_view noun, int id)
{
    LogicLog::Warning("The " + std::string(noun) + " " + std::to_string(id)
        + " was lost from the save; it starts again from the clean game data");
}

// A keyed family: every key of the clean data whose record the save lacks or cannot use.
template <class Key, class Model>
void Fill(ModelMap<Key, Model>& family, const ModelMap<Key, Model>& clean, std::string_view section,
    std::string_view noun, std::vector<MissingModels::Restored>& restored)
{
    if (!clean)
        return;
    // The family is made even when the save had none, so that the clean objects have somewhere to
    // go.
    if (!family)
        family.emplace();
    for (const auto& [key, model] : *clean) {
        if (!model)
            continue;
        auto found = family->find(key);
        // For example, with clean keys 1, 2 and 3 and a save holding a good 1 and a null 2, key 1
        // is kept, 2 is replaced and 3 is added.
        if (found != family->end() && Usable(found->second))
            continue;
        (*family)[key] = model;
        Warn(noun, static_cast<int>(key));
        restored.push_back({std::string(section), static_cast<int>(key)});
    }
}

// A listed family: every id of the clean data that no usable record of the save has. Unusable
// records stay where they are, for their manager to report.
template <class Model>
void Fill(ModelList<Model>& family, const ModelList<Model>& clean, std::string_view section, std::string_view noun,
    std::vector<MissingModels::Restored>& restored)
{
    if (!clean)
        return;
    if (!family)
        family.emplace();
    // The ids are gathered only from usable records, so an object whose sole record is unusable
    // counts as lacking and is added again.
    std::set<int> present;
    for (const auto& model : *family)
        if (Usable(model))
            present.insert(model->Id);
    for (const auto& model : *clean) {
        // The clean record is checked too, which also guards the read of its Id against null.
        if (!Usable(model) || present.contains(model->Id))
            continue;
        family->push_back(model);
        // Noting the id at once keeps a second clean record with the same id from being added.
        present.insert(model->Id);
        Warn(noun, model->Id);
        restored.push_back({std::string(section), model->Id});
    }
}

// Calls `visit(section, noun, member of save, member of clean)` for each family.
template <class Save, class Visit> void ForEachFamily(Save& save, const GameSave& clean, Visit&& visit)
{
    // This order is the order of Families and of the entries that Restore answers; a family left
    // out here is neither searched nor restored.
    visit("IncomeObjects", "income object", save.IncomeObjects, clean.IncomeObjects);
    visit("Ages", "age", save.Ages, clean.Ages);
    visit("Researches", "research", save.Researches, clean.Researches);
    visit("Species", "species", save.Species, clean.Species);
    visit("Skills", "skill", save.Skills, clean.Skills);
    visit("ItemTemplates", "item template", save.ItemTemplates, clean.ItemTemplates);
    visit("Quests", "quest", save.Quests, clean.Quests);
    visit("Achievements", "achievement", save.Achievements, clean.Achievements);
}

} // namespace

const std::vector<std::string>& MissingModels::Families()
{
    // The names come from a visit over an empty save, made once on the first call, so they need no
    // second list to keep in step.
    static const std::vector<std::string> families = [] {
        std::vector<std::string> names;
        const GameSave none;
        ForEachFamily(
            none, none, [&](std::string_view section, auto, auto&, const auto&) { names.emplace_back(section); });
        return names;
    }();
    return families;
}

std::vector<std::string> MissingModels::SectionsWithUnusableRecords(const GameSave& save)
{
    std::vector<std::string> sections;
    ForEachFamily(save, save, [&](std::string_view section, auto, const auto& family, const auto&) {
        if (HasUnusable(family))
            sections.emplace_back(section);
    });
    return sections;
}

std::vector<MissingModels::Restored> MissingModels::Restore(
    GameSave& save, const GameSave& clean, const std::vector<std::string>& sections)
{
    std::vector<Restored> restored;
    ForEachFamily(
        save, clean, [&](std::string_view section, std::string_view noun, auto& family, const auto& cleanFamily) {
            // Only the named sections are filled, so an object missing from any other family stays
            // missing without a warning.
            if (std::find(sections.begin(), sections.end(), section) != sections.end())
                Fill(family, cleanFamily, section, noun, restored);
        });
    return restored;
}

} // namespace QuorlinLogic
