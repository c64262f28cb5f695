#include "logic/social/GuildViews.hpp"

#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {
namespace {

const std::string EMPTY_TEXT;

} // namespace

const std::string& GuildDonate::MemberId() const
{
    return Data() ? Data()->MemberId : EMPTY_TEXT;
}

std::string GuildDonate::GetNameFromGuildMembers(const std::vector<std::shared_ptr<SafeUser>>& members) const
{
    for (const std::shared_ptr<SafeUser>& member : members)
        if (member && member->UserId() == MemberId())
            return member->NickName();
    ILanguage* language = GameManager::Language();
    return language ? language->Get("MISSING_USER") : std::string("MISSING_USER");
}

std::string GuildDonate::GetTimeFromDonation() const
{
    return StringFormat::TimeTillNowShort(DonationTimestamp());
}

int GuildDonate::CompareTo(const GuildDonate* other) const
{
    if (!other)
        return -1;
    if (other->DonationTimestamp() < DonationTimestamp())
        return -1;
    if (DonationTimestamp() < other->DonationTimestamp())
        return 1;
    return 0;
}

const std::string& GuildInvitation::ReciverId() const
{
    return Data() ? Data()->ReciverId : EMPTY_TEXT;
}

bool GuildInvitation::IsValid() const
{
    return Timer::ServerTimestamp() - Timestamp() <= VALIDITY_SECONDS;
}

double GuildSkillInfo::CurrentValue() const
{
    if (Type() == GuildSkillType::Unknown)
        return 0;
    const GuildSkillModel* model = GameManager::Backend().GuildSkillsConfig()->GetByType(Type());
    if (!model) {
        LogicLog::Error("Didn't found guild skill model by type: " + std::string(GuildSkillTypeName(Type())));
        return 0;
    }
    return model->ValuePerLevel * CurrentLevel();
}

std::string GuildSkillInfo::GetDescription(GuildSkillType type)
{
    const GuildSkillModel* model = GameManager::Backend().GuildSkillsConfig()->GetByType(type);
    if (!model) {
        LogicLog::Error("Didn't found guild skill model by type: " + std::string(GuildSkillTypeName(type)));
        return {};
    }
    return model->GetDescription();
}

std::vector<std::shared_ptr<GuildSkillInfo>> GuildSkillInfo::GetList(const RecordList<GuildSkillInfoModel>& records)
{
    std::vector<std::shared_ptr<GuildSkillInfo>> list;
    if (!records)
        return list;
    list.reserve(records->size());
    for (const std::shared_ptr<GuildSkillInfoModel>& record : *records)
        if (record)
            list.push_back(std::make_shared<GuildSkillInfo>(record));
    return list;
}

} // namespace QuorlinLogic
