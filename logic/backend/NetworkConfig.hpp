#pragma once
// The server tunables of the online features: the server configuration "NetworkConfig" (a JSON
// object whose keys are the field names), with these built-in defaults where no copy exists.
// Fields marked "not read" are carried for the server and its tools.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct NetworkConfig {
    int GuildsUnlockSecondsV2 = 1800; // not read
    double GuildsUnlockPriceV2 = 100000000; // not read
    double GuildCreatePriceV2 = 500;
    int GuildsUnlockLevelV2 = 5; // unlocks guilds and automatic invitations
    int CraftsUnlockLevel = 4;
    int GuildMaximumPlayers = 20;
    int GuildMaximumOfficersCount = 3;
    double GuildPowderDonateCost = 200000;
    double GuildExtraPowderDonateCost = 400000;
    double GuildExtraGemsDonateCost = 25;
    int GuildCoinsForNormalDonate = 5;
    int GuildCoinsForExtraDonate = 25;
    int GuildCoinItemTemplateId = 47;
    int HellMineUnlockLevel = 6;
    int SoulOfTheGodRequiredLevel = 12;
    int MaxNumberOfFriends = 20;
    bool IsUsing5050Ads = false; // not read
    double MinTimeBetweenGifts = 7200; // seconds
    double SpecialOfferValidityTime = 3600;
    double MinTimeBetweenSpecialOffers = 43200;
    double GuildDonationCooldown = 7200;
    double MinTimeBeforeSpeciallOfferAppear = 180; // not read
    double FriendBlessCooldown = 86400;
    double BlessValidity = 21600;
    double FriendInvitationValidityTime = 259200;
    double BlessPowderModificator = 0.05; // per received blessing
    double SecondsBetweenGuildPartyRefresh = 30;
    int GuildAutoInviteMidPriorityMemberCount = 5;
    int GuildAutoInviteHighPriorityLeaderLevel = 12;
    int MaximumChatCharacters = 512;
    int MaximumChatMessageSeconds = 259200; // not read
    int MaximumChatMessagesCount = 50; // not read
    int GuildSkillMaxLevel = 20;
    double MaximumClicksPerDay = 100000; // not read
    // Value per level of each guild skill; the built-in values apply while absent or short.
    std::optional<std::vector<double>> GuildSkillsValues;
    // Guild level thresholds; the built-in ones apply while absent.
    std::optional<std::vector<std::uint64_t>> GuildExperienceForLevel;

    HARROWBY_JSON_FIELDS(GuildsUnlockSecondsV2, GuildsUnlockPriceV2, GuildCreatePriceV2, GuildsUnlockLevelV2,
        CraftsUnlockLevel, GuildMaximumPlayers, GuildMaximumOfficersCount, GuildPowderDonateCost,
        GuildExtraPowderDonateCost, GuildExtraGemsDonateCost, GuildCoinsForNormalDonate, GuildCoinsForExtraDonate,
        GuildCoinItemTemplateId, HellMineUnlockLevel, SoulOfTheGodRequiredLevel, MaxNumberOfFriends, IsUsing5050Ads,
        MinTimeBetweenGifts, SpecialOfferValidityTime, MinTimeBetweenSpecialOffers, GuildDonationCooldown,
        MinTimeBeforeSpeciallOfferAppear, FriendBlessCooldown, BlessValidity, FriendInvitationValidityTime,
        BlessPowderModificator, SecondsBetweenGuildPartyRefresh, GuildAutoInviteMidPriorityMemberCount,
        GuildAutoInviteHighPriorityLeaderLevel, MaximumChatCharacters, MaximumChatMessageSeconds,
        MaximumChatMessagesCount, GuildSkillMaxLevel, MaximumClicksPerDay, GuildSkillsValues, GuildExperienceForLevel);
};

} // namespace QuorlinLogic
