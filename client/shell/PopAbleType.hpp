#pragma once
// The kinds of the client's popups. The numbers are fixed: they key the popup manager, the level
// locks of the scene manager and the popups spawned at start-up (33, 41 and 42 are not used).
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/popups/PopupManager.hpp"

namespace Velmora {

enum class PopAbleType : std::int32_t {
    Unknown = 1,
    IncomeObjects = 2,
    Researches = 3,
    Quests = 4,
    Age = 5,
    Species = 6,
    BigBang = 7,
    SpecialOffer = 8,
    PassiveIncomePopup = 9,
    Achievements = 10,
    NewAgePresentation = 11,
    LimitedOffers = 12,
    Shop = 13,
    ChooseLanguagePopup = 14,
    InformationPopup = 15,
    Skills = 16,
    Settings = 17,
    Gift = 18,
    ConfirmPopup = 19,
    ItemPopup = 20,
    Inventory = 21,
    Trophies = 22,
    Crafts = 23,
    DailyTasks = 24,
    Statistics = 25,
    Leaderboard = 26,
    ChangeNickname = 27,
    ConfirmWithCheckbox = 28,
    GuildsListPopup = 29,
    GuildPopup = 30,
    GuildMembersPopup = 31,
    GuildChangeCreate = 32,
    RedeemCouponPopup = 34,
    AppReview = 35,
    GuildLeaderboard = 36,
    Avatars = 37,
    Mailbox = 38,
    FlashSalePopup = 39,
    DailyCalendar = 40,
    RankingRewards = 43,
    GuildChat = 44,
    GuildSkillDescription = 45,
    GuildLeaderSkillsPopup = 46,
    GuildPartyPopup = 47,
    Milestones = 48,
    GuildLeaderboardParty = 49,
    UserScores = 50,
    UserListPopup = 51,
    ItemListPopup = 52,
    FriendsListPanel = 53,
    GuildPromotionPanel = 54,
    HellMinePopup = 55,
    MineCrafts = 56,
    SoulOfTheGodStatistics = 57,
    SoulOfTheGodEnhancePanel = 58,
    GuildLeaderAutoInvitePopup = 59,
    NotificationSettings = 60,
    CloudChat = 61,
    EventCalendar = 62,
    EventPopup = 63,
    EventLogPopup = 64,
    ItemsGridPopup = 65,
    PrivacyPolicyPopup = 66,
};

// The kind's name ("ConfirmPopup"), or the number as text for a value that is none of the kinds;
// the popup manager's log lines use it.
std::string ToString(PopAbleType type);
// The kind of that name, none for a name that is no kind.
std::optional<PopAbleType> PopAbleTypeFromName(std::string_view name);

using PopupManager = Harrowby::PopupManager<PopAbleType>;

} // namespace Velmora
