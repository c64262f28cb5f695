#pragma once
// The server's record of the logged-in account, the "user" member of any response envelope. The
// JSON keys are the field names. Timestamps are server times, seconds since the Unix epoch. A
// member the server leaves out (or sends as null) stays none: an empty text, 0, or a list, record
// or map that holds none.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/InventoryModel.hpp"
#include "logic/core/NetworkSave.hpp"
#include "logic/core/OfferPurchaseData.hpp"
#include "logic/social/FriendModels.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct UserModel {
    std::string UserId;
    std::string NickName;
    // The player save as JSON text.
    std::string Save;
    // Today's and the previous day's statistics, each the JSON text of a PlayerStatistics::Stats.
    std::string Stats;
    std::string YesterdayStats;
    double CreatedAt = 0;
    // Empty when the player is in no guild.
    std::string GuildId;
    bool IsMailReceived = false;
    bool IsBanned = false;
    bool IsUnbanned = false;
    double DonatedExp = 0;
    double VipValidity = 0; // server time until which VIP holds
    std::optional<std::vector<std::string>> FriendIds;
    std::optional<std::vector<FriendInvitationModel>> FriendInvitations;
    std::optional<std::vector<std::string>> GuildApplications;
    std::optional<std::vector<SentGiftModel>> SentGifts;
    std::optional<std::vector<FriendBlessModel>> ReceivedBlessings;
    std::optional<std::vector<FriendBlessModel>> SentBlessings;
    std::shared_ptr<QuorlinLogic::NetworkSave> NetworkSave;
    int Avatar = 0; // 0 when none was chosen
    int Frame = 0; // 0 when none
    int MineFloor = 0;
    int Stamina = 0;
    double StaminaIncomeTs = 0; // time of the last stamina regeneration
    std::optional<std::vector<int>> Enhances;
    std::shared_ptr<Harrowby::InventoryModel> Inventory; // the server inventory (event tokens, action items)
    double ExtraExperience = 0; // experience above the level cap
    std::optional<std::vector<std::string>> ReportedUsers;
    std::optional<std::map<int, OfferPurchaseData>> SpecialOfferIdToPurchasesData;

    HARROWBY_JSON_FIELDS(UserId, NickName, Save, Stats, YesterdayStats, CreatedAt, GuildId, IsMailReceived, IsBanned,
        IsUnbanned, DonatedExp, VipValidity, FriendIds, FriendInvitations, GuildApplications, SentGifts,
        ReceivedBlessings, SentBlessings, NetworkSave, Avatar, Frame, MineFloor, Stamina, StaminaIncomeTs, Enhances,
        Inventory, ExtraExperience, ReportedUsers, SpecialOfferIdToPurchasesData);
};

} // namespace QuorlinLogic
