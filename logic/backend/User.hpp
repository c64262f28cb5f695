#pragma once
// The logged-in user over its server record, refreshed in place by every response envelope that
// carries a "user" record. Making a user, and every refresh of its record, runs Refresh(); a new
// user raises no OnUserRefreshed of its own (the backend's setter that takes it does).
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "engine/data/IItem.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/ExtraLevelInformation.hpp"
#include "logic/core/PlayerStatistics.hpp"

namespace Harrowby {
class Inventory;
}

namespace QuorlinLogic {

class Player;
class SafeUser;

class User : public Harrowby::Networking::DataObject<UserModel> {
public:
    explicit User(std::shared_ptr<UserModel> model);
    ~User() override;

    // The record's fields (empty, 0, false or none without a record).
    const std::string& UserId() const { return Record().UserId; }
    const std::string& NickName() const { return Record().NickName; }
    const std::string& Save() const { return Record().Save; }
    const std::string& Stats() const { return Record().Stats; }
    const std::string& YesterdayStats() const { return Record().YesterdayStats; }
    double CreatedAt() const { return Record().CreatedAt; }
    const std::string& GuildId() const { return Record().GuildId; }
    bool IsMailReceived() const { return Record().IsMailReceived; }
    bool IsBanned() const { return Record().IsBanned; }
    bool IsUnbanned() const { return Record().IsUnbanned; }
    double DonatedExp() const { return Record().DonatedExp; }
    double VipValidity() const { return Record().VipValidity; }
    double ExtraExperience() const { return Record().ExtraExperience; }
    const std::optional<std::vector<std::string>>& FriendIds() const { return Record().FriendIds; }
    const std::optional<std::vector<FriendInvitationModel>>& FriendInvitations() const
    {
        return Record().FriendInvitations;
    }
    const std::optional<std::vector<std::string>>& GuildApplications() const { return Record().GuildApplications; }
    const std::optional<std::vector<SentGiftModel>>& SentGifts() const { return Record().SentGifts; }
    const std::optional<std::vector<FriendBlessModel>>& ReceivedBlessings() const { return Record().ReceivedBlessings; }
    const std::optional<std::vector<FriendBlessModel>>& SentBlessings() const { return Record().SentBlessings; }
    int Avatar() const { return Record().Avatar; }
    int Frame() const { return Record().Frame; }
    int MineFloor() const { return Record().MineFloor; }
    int Stamina() const { return Record().Stamina; }
    double StaminaIncomeTs() const { return Record().StaminaIncomeTs; }
    const std::optional<std::vector<int>>& Enhances() const { return Record().Enhances; }
    // The ids the player reported in chat; the list is made (empty) in the record on first read
    // when the record has none. Empty without a record.
    std::vector<std::string>& ReportedUsers();

    // The server inventory "ServerInventory" over the record's inventory (made empty when the
    // record has none), built on first use, unregistered (nothing expires it locally), with
    // GetItemTemplate as its item factory. Every refresh points it at the new record's inventory,
    // so it follows the refreshed record. None without a record.
    Harrowby::Inventory* Inventory();
    // The server inventory's item factory: a ServerItem over Item::Create(amount, id), none for an
    // unknown template. The validity time is not used.
    static std::shared_ptr<Harrowby::IItem> GetItemTemplate(int id, double amount, double validityTs);

    // Whether a refresh of the record raises OnUserRefreshed (on unless switched off).
    void EnableUpdateEvent(bool enabled) { _isUpdateEventDisabled = !enabled; }
    // The player save decoded from Save on every call; none when Save is empty or does not read.
    std::shared_ptr<Player> GetSave() const;
    // The statistics decoded from Stats and YesterdayStats on the first call (none for an empty or
    // unreadable text) and the same afterwards, for the life of this user, refreshes included.
    const PlayerStatistics::Stats* GetStats();
    const PlayerStatistics::Stats* GetYesterdayStats();
    // A statistics text decoded with the logic's serializer; none for an empty or unreadable text.
    static std::shared_ptr<PlayerStatistics::Stats> DecodeStats(const std::string& text);
    // Guilds::IsInGuild: a user is logged in and its guild id is not empty.
    bool IsInGuild() const;
    // Banned and not unbanned.
    bool IsUserBanned() const { return IsBanned() && !IsUnbanned(); }
    // Frame while the local player is VIP, else 0.
    int GetFrame() const;
    // Built from ExtraExperience on first use; dropped by every refresh.
    const ExtraLevelInformation& GetExtraLevelInformation();

    // The user's public profile: a new record with the id, statistics, VIP time, enhances (an empty
    // list when none), avatar, creation time, donated experience, frame, guild id, mine floor,
    // nickname and extra experience copied, and the local player's experience; LastActive 0.
    std::shared_ptr<SafeUser> GetAsSafeUser() const;

    // Drops the extra-level information, sets the analytics user property "IsInGuild" ("True" or
    // "False" for a non-empty guild id), retries a pending VIP registration, points the server
    // inventory at the record's, and, unless switched off, raises OnUserRefreshed.
    void Refresh();
    using DataObject::Refresh;

protected:
    void OnDataRefreshed() override;

private:
    // The record, or an empty one without a record.
    const UserModel& Record() const;

    std::unique_ptr<Harrowby::Inventory> _inventory;
    bool _isUpdateEventDisabled = false;
    std::optional<std::shared_ptr<PlayerStatistics::Stats>> _stats;
    std::optional<std::shared_ptr<PlayerStatistics::Stats>> _yesterdayStats;
    std::optional<ExtraLevelInformation> _extraLevelInformation;
    std::vector<std::string> _noReportedUsers;
};

} // namespace QuorlinLogic
