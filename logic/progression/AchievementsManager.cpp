/*
 * Holds the achievements in a map by id for lookup and in a list that fixes their order, both
 * pointing to the same objects. Initialize fills the map from the save and UpdateModels merges
 * newer definitions into it; each then derives the list through RebuildList. Update walks that
 * list and records newly met goals in the player record, while GetSorted builds a separate,
 * ordered copy for display.
 */
#include "logic/progression/AchievementsManager.hpp"

#include <algorithm>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"

namespace QuorlinLogic {

void AchievementsManager::Initialize(const GameSave& save)
{
    try {
        _achievements.clear();
        _achievementsList.clear();
        if (!save.Achievements)
            return;
        std::vector<int> order;
        order.reserve(save.Achievements->size());
        for (const auto& achievement : *save.Achievements) {
            if (!achievement) {
                LogicLog::Warning("Achievement is null");
                continue;
            }
            // For a duplicate id the later record replaces the earlier one in the map. The id is
            // then in the order twice, but RebuildList lists it once, at its first position.
            _achievements[achievement->Id] = achievement;
            order.push_back(achievement->Id);
        }
        RebuildList(order);
    } catch (const std::exception& failure) {
        LogicLog::Error(std::string("ACHIEVEMENTS MANAGER INITIALIZATION:") + failure.what());
    }
}

void AchievementsManager::UpdateModels(const ModelList<Achievement>& achievements)
{
    if (!achievements)
        return;
    try {
        std::vector<int> order;
        // The present order is noted before the list is cleared, so known achievements keep their
        // places and new ones follow them.
        for (const auto& existing : _achievementsList)
            order.push_back(existing->Id);
        _achievementsList.clear();
        std::set<int> ids;
        for (const auto& model : *achievements) {
            if (!model)
                continue;
            ids.insert(model->Id);
            auto found = _achievements.find(model->Id);
            if (found != _achievements.end() && found->second) {
                // The existing object is changed in place, so pointers handed out earlier show the
                // new definition too.
                found->second->Update(model.get());
            } else {
                // The model object itself is stored, not a copy, so it stays shared with the list
                // passed in.
                _achievements[model->Id] = model;
                order.push_back(model->Id);
            }
        }
        // Dropped ids may stay in the order, since RebuildList skips what the map lacks. With 1,
        // 2, 3 stored and models 3 and 4, the order is 1, 2, 3, 4 and the list becomes 3, 4.
        std::erase_if(_achievements, [&](const auto& entry) { return !ids.contains(entry.first); });
        RebuildList(order);
    } catch (const std::exception& failure) {
        LogicLog::Error(std::string("ACHIEVEMENTS MANAGER MODELS UPDATE:") + failure.what());
    }
}

void AchievementsManager::RebuildList(const std::vector<int>& order)
{
    _achievementsList.clear();
    _achievementsList.reserve(_achievements.size());
    std::set<int> listed;
    for (int id : order) {
        auto found = _achievements.find(id);
        // Entries without an object are left out here, which lets the loops over the list
        // dereference each entry without a test.
        if (found != _achievements.end() && found->second && listed.insert(id).second)
            _achievementsList.push_back(found->second);
    }
}

void AchievementsManager::Update()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    // The unlocked test comes first: it is a set lookup, and most achievements stay unlocked once
    // they are, so the goals of the locked ones are all that is checked each step.
    for (const auto& achievement : _achievementsList)
        if (!player->IsAchievementUnlocked(achievement->Id) && achievement->IsDone())
            player->UnlockAchievement(achievement->Id);
}

ModelList<Achievement> AchievementsManager::GetSave() const
{
    return _achievementsList;
}

std::vector<std::shared_ptr<Achievement>> AchievementsManager::GetSorted() const
{
    // Each achievement's claimable state and progress are read once, then ordered by them.
    struct Entry {
        bool Claimable;
        float Progress;
        std::shared_ptr<QuorlinLogic::Achievement> Item;
    };
    std::vector<Entry> entries;
    for (const auto& achievement : _achievementsList)
        if (achievement->IsAbleToBeDisplayed())
            entries.push_back(
                {achievement->IsAbleToBeClaimed(), achievement->QuestRequirement.Progress(), achievement});
    // A claimable entry at progress 0.5 comes before an unclaimable one at 0.9; within the same
    // claimable state the higher progress leads. The stable sort leaves equal entries in list
    // order, so they do not swap places between calls.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.Claimable != b.Claimable)
            return a.Claimable;
        return a.Progress > b.Progress;
    });
    std::vector<std::shared_ptr<Achievement>> sorted;
    sorted.reserve(entries.size());
    for (Entry& entry : entries)
        sorted.push_back(std::move(entry.Item));
    return sorted;
}

std::shared_ptr<Achievement> AchievementsManager::GetById(int id) const
{
    auto found = _achievements.find(id);
    if (found != _achievements.end() && found->second)
        return found->second;
    LogicLog::Error("Can't get achievement by id");
    return nullptr;
}

bool AchievementsManager::AreDone(const std::vector<int>& ids) const
{
    for (int id : ids) {
        auto achievement = GetById(id);
        if (achievement && !achievement->IsDone())
            return false;
    }
    // An empty list of ids also ends here and counts as done.
    return true;
}

} // namespace QuorlinLogic
