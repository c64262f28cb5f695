#pragma once
// The small logic objects over the parts of a guild record: its join settings, a donation, a sent
// invitation, a skill's level and the guild's party save. Each wraps its record (not a copy).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/social/GuildModels.hpp"

namespace QuorlinLogic {

class SafeUser;

// Join settings with value equality.
class GuildSettings : public Harrowby::Networking::DataObject<GuildSettingsModel> {
public:
    explicit GuildSettings(std::shared_ptr<GuildSettingsModel> model)
        : DataObject(std::move(model))
    { }

    bool IsFreeToJoin() const { return Data() && Data()->IsFreeToJoin; }
    int MinLevel() const { return Data() ? Data()->MinLevel : 0; }

    // Both members equal.
    bool Equals(const GuildSettings& other) const
    {
        return IsFreeToJoin() == other.IsFreeToJoin() && MinLevel() == other.MinLevel();
    }
    bool operator==(const GuildSettings& other) const { return Equals(other); }
    // 7 × (1 for free to join, else 0) + MinLevel + 637, in 32-bit arithmetic.
    int GetHashCode() const
    {
        return static_cast<int>(7u * (IsFreeToJoin() ? 1u : 0u) + static_cast<unsigned>(MinLevel()) + 637u);
    }
};

// One donation; ordered newest first.
class GuildDonate : public Harrowby::Networking::DataObject<GuildDonateModel> {
public:
    explicit GuildDonate(std::shared_ptr<GuildDonateModel> model)
        : DataObject(std::move(model))
    { }

    const std::string& MemberId() const;
    double DonationTimestamp() const { return Data() ? Data()->DonationTimestamp : 0; }
    double Exp() const { return Data() ? Data()->Exp : 0; }
    bool IsBoosted() const { return Data() && Data()->IsBoosted; }

    // The nickname of the member whose id is MemberId, else the localised "MISSING_USER".
    std::string GetNameFromGuildMembers(const std::vector<std::shared_ptr<SafeUser>>& members) const;
    // How long ago the donation was, in the short form ("5m ago").
    std::string GetTimeFromDonation() const;
    // Negative when this donation is the newer; a missing other sorts after.
    int CompareTo(const GuildDonate* other) const;
};

// An invitation the guild sent; valid for 3 days of server time after sending (that long inclusive).
class GuildInvitation : public Harrowby::Networking::DataObject<GuildInvitationModel> {
public:
    static constexpr double VALIDITY_SECONDS = 259200;

    explicit GuildInvitation(std::shared_ptr<GuildInvitationModel> model)
        : DataObject(std::move(model))
    { }

    double Timestamp() const { return Data() ? Data()->Timestamp : 0; }
    const std::string& ReciverId() const;
    bool IsValid() const;
};

// A skill's level in a guild and the value it gives.
class GuildSkillInfo : public Harrowby::Networking::DataObject<GuildSkillInfoModel> {
public:
    explicit GuildSkillInfo(std::shared_ptr<GuildSkillInfoModel> model)
        : DataObject(std::move(model))
    { }

    GuildSkillType Type() const { return Data() ? Data()->Type : GuildSkillType::Unknown; }
    int CurrentLevel() const { return Data() ? Data()->CurrentLevel : 0; }
    // Value per level × level; 0 for Unknown and, with an error line, for a type without a model.
    double CurrentValue() const;

    // The description of the type's skill (the empty text, with an error line, without a model).
    static std::string GetDescription(GuildSkillType type);
    static std::vector<std::shared_ptr<GuildSkillInfo>> GetList(const RecordList<GuildSkillInfoModel>& records);
};

// One insert into the guild party.
class GuildPartyLogLine : public Harrowby::Networking::DataObject<GuildPartyLogLineModel> {
public:
    explicit GuildPartyLogLine(std::shared_ptr<GuildPartyLogLineModel> model)
        : DataObject(std::move(model))
    { }

    const std::string& UserId() const;
    int ItemId() const { return Data() ? Data()->I : 0; }
    double Amount() const { return Data() ? Data()->A : 0; }
    double Timestamp() const { return Data() ? Data()->Ts : 0; }
    bool IsBoosted() const { return Data() && Data()->B; }

    // Negative when this line comes first: the later Timestamp, then the larger user id.
    int CompareTo(const GuildPartyLogLine& other) const;
    static std::vector<std::shared_ptr<GuildPartyLogLine>> GetList(const RecordList<GuildPartyLogLineModel>& records);
};

// A member's claim of a party milestone.
class MilestoneClaim : public Harrowby::Networking::DataObject<MilestoneClaimModel> {
public:
    explicit MilestoneClaim(std::shared_ptr<MilestoneClaimModel> model)
        : DataObject(std::move(model))
    { }

    const std::string& UserId() const;
    int MilestoneId() const { return Data() ? Data()->M : 0; }
    double Timestamp() const { return Data() ? Data()->Ts : 0; }

    static std::vector<std::shared_ptr<MilestoneClaim>> GetList(const RecordList<MilestoneClaimModel>& records);
};

// The guild's state of its current party; the party's rules read it. The log (newest first, as
// the server keeps it) and the claims are object lists built on first use.
class GuildPartySave : public Harrowby::Networking::DataObject<GuildPartySaveModel> {
public:
    explicit GuildPartySave(std::shared_ptr<GuildPartySaveModel> model)
        : DataObject(std::move(model))
    { }

    int GuildPartyId() const { return Data() ? Data()->GuildPartyId : 0; }
    double OpenTs() const { return Data() ? Data()->OpenTs : 0; }
    int Score() const { return Data() ? Data()->Score : 0; }
    const std::vector<std::shared_ptr<GuildPartyLogLine>>& Log();
    const std::vector<std::shared_ptr<MilestoneClaim>>& Claims();

protected:
    void OnDataRefreshed() override
    {
        _log.reset();
        _claims.reset();
    }

private:
    std::optional<std::vector<std::shared_ptr<GuildPartyLogLine>>> _log;
    std::optional<std::vector<std::shared_ptr<MilestoneClaim>>> _claims;
};

} // namespace QuorlinLogic
