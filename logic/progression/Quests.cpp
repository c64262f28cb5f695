/*
 * Keeps the quests in a map by id and serves lists, checks and the joint claim from it. Initialize
 * fills the map from the save and UpdateModels later merges new definitions into the same objects.
 * The map holds shared pointers, so a claimed flag set through a returned list is also set in the
 * stored quest and in what GetSave returns.
 */
#include "logic/progression/Quests.hpp"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "engine/core/IConfigManager.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {

bool Quests::Initialize(const GameSave& save)
{
    if (!save.Quests)
        return false;
    std::vector<std::shared_ptr<Quest>> sorted;
    sorted.reserve(save.Quests->size());
    for (const auto& quest : *save.Quests)
        if (quest)
            sorted.push_back(quest);
    // The sort must be stable: records with the same id keep their save order, so the later one is
    // written to the map last and wins.
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    for (auto& quest : sorted) {
        // The claimed state lives in the reward: a quest without one gets an empty one, else it
        // could be claimed again and again.
        if (!quest->Reward)
            quest->Reward = std::make_shared<Reward>();
        _quests[quest->Id] = std::move(quest);
    }
    _isInitialized = true;
    return true;
}

void Quests::UpdateModels(const ModelList<Quest>& quests)
{
    if (!quests)
        return;
    // Ids are gathered first so that dropped quests can be erased before the merge. A list that is
    // present but empty yields no ids and so clears the map.
    std::set<int> ids;
    for (const auto& model : *quests)
        if (model)
            ids.insert(model->Id);
    std::erase_if(_quests, [&](const auto& entry) { return !ids.contains(entry.first); });
    for (const auto& model : *quests) {
        if (!model)
            continue;
        auto found = _quests.find(model->Id);
        // The stored object stays and takes over the new texts and requirements, so holders of its
        // pointer see the change.
        if (found != _quests.end() && found->second)
            found->second->Update(model.get());
        else {
            // A new quest needs a reward for the same reason as in Initialize: without one its
            // claimed state has nowhere to be kept.
            if (!model->Reward)
                model->Reward = std::make_shared<Reward>();
            _quests[model->Id] = model;
        }
    }
}

ModelList<Quest> Quests::GetSave() const
{
    return GetAll();
}

std::vector<std::shared_ptr<Quest>> Quests::GetAll() const
{
    std::vector<std::shared_ptr<Quest>> all;
    all.reserve(_quests.size());
    for (const auto& [id, quest] : _quests)
        all.push_back(quest);
    return all;
}

std::shared_ptr<Quest> Quests::GetById(int id) const
{
    auto found = _quests.find(id);
    return found != _quests.end() ? found->second : nullptr;
}

// An empty list of ids answers true.
bool Quests::AreDone(const std::vector<int>& ids) const
{
    for (int id : ids) {
        auto found = _quests.find(id);
        if (found == _quests.end() || !found->second || !found->second->IsDone())
            return false;
    }
    return true;
}

std::vector<std::shared_ptr<Quest>> Quests::GetQuests(bool /*eventQuestsOnly*/) const
{
    // The order of a listed quest is its id and picture (all listed quests are claimable).
    std::vector<std::shared_ptr<Quest>> listed;
    for (const auto& [id, quest] : _quests)
        if (quest && quest->IsAbleToBeDisplayed())
            listed.push_back(quest);
    // CompareTo is called on the pointers directly, which relies on the loop above having left out
    // null quests.
    std::stable_sort(
        listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    return listed;
}

bool Quests::AreAnyQuestsToClaim() const
{
    for (const auto& [id, quest] : _quests)
        if (quest && quest->IsAbleToBeDisplayed())
            return true;
    return false;
}

// The clamp runs on the 64-bit value before the cast, so -5 becomes 0 and a value above INT32_MAX
// becomes INT32_MAX instead of wrapping.
int Quests::ClaimAllPrice()
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    if (!remote)
        return DEFAULT_CLAIM_ALL_PRICE;
    // A negative price would pay the player for claiming; a huge one cannot be paid.
    return static_cast<int>(std::clamp<std::int64_t>(remote->GetLongValue(PRICE_FOR_QUESTS_CLAIM_ALL), 0, INT32_MAX));
}

Refused Quests::ClaimAllRefusal() const
{
    // The gems are tested first, so a player who is short of them gets that refusal even when no
    // quest is listed.
    if (Refused gems = GameManager::Pocket().Premium().ShortfallRefusal(ClaimAllPrice()))
        return gems;
    for (const auto& quest : GetQuests(false))
        if (quest->IsAbleToBeClaimed())
            return std::nullopt;
    return Refusal::Silent();
}

bool Quests::ClaimAll()
{
    if (Refuse(ClaimAllRefusal()))
        return false;
    const int price = ClaimAllPrice();
    Currency& premium = GameManager::Pocket().Premium();
    // The list is a snapshot with its own pointers, taken before the flags change; a quest that is
    // flagged as claimed would no longer be listed.
    std::vector<std::shared_ptr<Quest>> listed = GetQuests(false);
    QuorlinLogic::Player* player = GameManager::Player();
    Reward sum;
    bool any = false;
    for (const auto& quest : listed) {
        if (!quest->IsAbleToBeClaimed())
            continue;
        any = true;
        if (quest->Reward) {
            // The flag is set directly and the content added to the sum, so the grant happens
            // once, after the loop. With three listed quests and a price of 2, the player pays 2,
            // not 6. Quest::Claim is bypassed here, which is why the loop counts the finished
            // quests itself.
            quest->Reward->IsClaimed = true;
            sum.SumReward(*quest->Reward);
        }
        if (player)
            player->QuestFinished();
    }
    if (!any)
        return false;
    premium.Spend(price);
    sum.Claim(false, 1, false);
    // Raised once, after flags, payment and grant, so listeners read the final state.
    GameManager::EventManager().OnQuestsStateChanged.Invoke();
    return true;
}

} // namespace QuorlinLogic
