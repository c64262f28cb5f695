/*
 * Decides from the two requirements and the reward's claimed flag what state a quest is in, and
 * pays it out. Claim and Update both work on the same reward object, because the claimed flag
 * lives there. CompareTo gives the order in which quest lists are sorted.
 */
#include "logic/progression/Quest.hpp"

#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/progression/DisplayOrder.hpp"

namespace QuorlinLogic {
namespace {

std::string Translate(const std::string& key)
{
    ILanguage* language = GameManager::Language();
    return language ? language->Get(key) : key;
}

} // namespace

bool Quest::IsAbleToBeClaimed() const
{
    return !IsClaimed() && QuestRequirement.IsUnlocked();
}

bool Quest::IsAbleToBeDisplayed() const
{
    return IsAbleToBeClaimed() && UnlockInfo.IsUnlocked();
}

bool Quest::IsDone() const
{
    return IsClaimed() || QuestRequirement.IsUnlocked();
}

std::string Quest::GetTranslatedName() const
{
    return Translate(Name);
}

std::string Quest::GetTranslatedDescription() const
{
    return Translate(Description);
}

bool Quest::Claim()
{
    // The reward's own claim comes last because it is the step that acts; if it answers false, the
    // finished quest is not counted.
    if (!IsAbleToBeClaimed() || !Reward || !Reward->Claim(false, 1, false))
        return false;
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->QuestFinished();
    return true;
}

void Quest::Update(const Quest* model)
{
    if (!model) {
        LogicLog::Error("Given Quest model to update is null");
        return;
    }
    if (model->Id != Id)
        return;
    Name = model->Name;
    Description = model->Description;
    QuestRequirement = model->QuestRequirement;
    UnlockInfo = model->UnlockInfo;
    GraphicId = model->GraphicId;
    // An existing reward is updated in place, since replacing the object would lose its claimed
    // flag. A model without a reward leaves the present one alone.
    if (Reward && model->Reward)
        Reward->UpdateModel(*model->Reward);
    else if (!Reward && model->Reward)
        Reward = std::make_shared<QuorlinLogic::Reward>(*model->Reward);
}

int Quest::CompareTo(const Quest* other) const
{
    return DisplayOrder::ClaimableFirst(*this, other, [this](const Quest& theirs) {
        // For two claimable quests with ids 3 and 7 this gives -1, so 3 comes first; the picture
        // decides only between equal ids.
        if (int byId = DisplayOrder::Ascending(Id, theirs.Id))
            return byId;
        return DisplayOrder::Ascending(GraphicId, theirs.GraphicId);
    });
}

} // namespace QuorlinLogic
