/*
 * Answers questions about guild records: who donated and when, whether an invitation still holds,
 * what a skill level is worth, and how party inserts are ordered. Accessors fall back to zero or
 * the empty text when an object has no record. Skill values and texts come from the backend's
 * skill configuration, while record lists become lists of wrapper objects that share the records.
 */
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

// The id accessors return references, so their fallback must outlive the call; a temporary string
// in its place would leave the caller with a dangling reference.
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

// Sorts by time alone: a donation at 200 compared with one at 100 gives -1 and so comes first.
// Equal times give 0 even for different members.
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
    // An invitation sent at 1000 holds up to and including 260200. A timestamp ahead of the server
    // clock gives a negative age and also counts as valid.
    return Timer::ServerTimestamp() - Timestamp() <= VALIDITY_SECONDS;
}

double GuildSkillInfo::CurrentValue() const
{
    // Returning here keeps Unknown, which is also the type of an object without a record, from
    // writing the error line below.
    if (Type() == GuildSkillType::Unknown)
        return 0;
    const GuildSkillModel* model = GameManager::Backend().GuildSkillsConfig()->GetByType(Type());
    if (!model) {
        LogicLog::Error("Didn't found guild skill model by type: " + std::string(GuildSkillTypeName(Type())));
        return 0;
    }
    // With the built-in values, EnergyIncome at level 3 gives 0.75 × 3 = 2.25.
    return model->ValuePerLevel * CurrentLevel();
}

std::string GuildSkillInfo::GetDescription(GuildSkillType type)
{
    // Unknown is not filtered out here as it is in CurrentValue: it finds no model, logs the error
    // and yields the empty text.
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
    // Null entries are skipped, so an index in the result need not match the index in the record
    // list.
    for (const std::shared_ptr<GuildSkillInfoModel>& record : *records)
        if (record)
            list.push_back(std::make_shared<GuildSkillInfo>(record));
    return list;
}

namespace {

// Wraps each non-null record in a TObject, keeping the order. An absent list and an empty one both
// give an empty vector.
template <class TObject, class TRecord>
std::vector<std::shared_ptr<TObject>> ObjectsOf(const RecordList<TRecord>& records)
{
    std::vector<std::shared_ptr<TObject>> list;
    if (!records)
        return list;
    list.reserve(records->size());
    for (const std::shared_ptr<TRecord>& record : *records)
        if (record)
            list.push_back(std::make_shared<TObject>(record));
    return list;
}

} // namespace

const std::string& GuildPartyLogLine::UserId() const
{
    return Data() ? Data()->Id : EMPTY_TEXT;
}

int GuildPartyLogLine::CompareTo(const GuildPartyLogLine& other) const
{
    if (Timestamp() != other.Timestamp())
        return Timestamp() > other.Timestamp() ? -1 : 1;
    // The comparison is reversed on purpose of the order: at equal timestamps "u2" comes before
    // "u1".
    const int byId = UserId().compare(other.UserId());
    return byId == 0 ? 0 : (byId > 0 ? -1 : 1);
}

std::vector<std::shared_ptr<GuildPartyLogLine>> GuildPartyLogLine::GetList(
    const RecordList<GuildPartyLogLineModel>& records)
{
    return ObjectsOf<GuildPartyLogLine>(records);
}

const std::string& MilestoneClaim::UserId() const
{
    return Data() ? Data()->U : EMPTY_TEXT;
}

std::vector<std::shared_ptr<MilestoneClaim>> MilestoneClaim::GetList(const RecordList<MilestoneClaimModel>& records)
{
    return ObjectsOf<MilestoneClaim>(records);
}

const std::vector<std::shared_ptr<GuildPartyLogLine>>& GuildPartySave::Log()
{
    // Built once and kept until OnDataRefreshed resets it. A reference returned from here must not
    // be held across a refresh, which destroys the vector behind it.
    if (!_log)
        _log = Data() ? GuildPartyLogLine::GetList(Data()->Log) : std::vector<std::shared_ptr<GuildPartyLogLine>>{};
    return *_log;
}

const std::vector<std::shared_ptr<MilestoneClaim>>& GuildPartySave::Claims()
{
    // Follows the same build-once rule as Log, with the same limit on how long the reference
    // lives.
    if (!_claims)
        _claims = Data() ? MilestoneClaim::GetList(Data()->Claims) : std::vector<std::shared_ptr<MilestoneClaim>>{};
    return *_claims;
}

} // namespace QuorlinLogic
