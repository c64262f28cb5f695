#include "logic/progression/Quest.hpp"

#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"

namespace QuorlinLogic {
namespace {

std::string Translate(const std::string& key)
{
    ILanguage* language = GameManager::Language();
    return language ? language->Get(key) : key;
}

int Compare(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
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
    if (Reward && model->Reward)
        Reward->UpdateModel(*model->Reward);
    else if (!Reward && model->Reward)
        Reward = std::make_shared<QuorlinLogic::Reward>(*model->Reward);
}

int Quest::CompareTo(const Quest* other) const
{
    if (other == this)
        return 0;
    if (!other)
        return 1;
    const bool mine = IsAbleToBeClaimed();
    const bool theirs = other->IsAbleToBeClaimed();
    if (mine != theirs)
        return mine ? -1 : 1;
    if (int byId = Compare(Id, other->Id))
        return byId;
    return Compare(GraphicId, other->GraphicId);
}

} // namespace QuorlinLogic
