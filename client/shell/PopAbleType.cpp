#include "client/shell/PopAbleType.hpp"

#include <string>

namespace Velmora {
namespace {

const char* Name(PopAbleType type)
{
    switch (type) {
    case PopAbleType::Unknown:
        return "Unknown";
    case PopAbleType::IncomeObjects:
        return "IncomeObjects";
    case PopAbleType::Researches:
        return "Researches";
    case PopAbleType::Quests:
        return "Quests";
    case PopAbleType::Age:
        return "Age";
    case PopAbleType::Species:
        return "Species";
    case PopAbleType::BigBang:
        return "BigBang";
    case PopAbleType::SpecialOffer:
        return "SpecialOffer";
    case PopAbleType::PassiveIncomePopup:
        return "PassiveIncomePopup";
    case PopAbleType::Achievements:
        return "Achievements";
    case PopAbleType::NewAgePresentation:
        return "NewAgePresentation";
    case PopAbleType::LimitedOffers:
        return "LimitedOffers";
    case PopAbleType::Shop:
        return "Shop";
    case PopAbleType::ChooseLanguagePopup:
        return "ChooseLanguagePopup";
    case PopAbleType::InformationPopup:
        return "InformationPopup";
    case PopAbleType::Skills:
        return "Skills";
    case PopAbleType::Settings:
        return "Settings";
    case PopAbleType::Gift:
        return "Gift";
    case PopAbleType::ConfirmPopup:
        return "ConfirmPopup";
    case PopAbleType::ItemPopup:
        return "ItemPopup";
    case PopAbleType::Inventory:
        return "Inventory";
    case PopAbleType::Trophies:
        return "Trophies";
    case PopAbleType::Crafts:
        return "Crafts";
    case PopAbleType::DailyTasks:
        return "DailyTasks";
    case PopAbleType::Statistics:
        return "Statistics";
    case PopAbleType::Leaderboard:
        return "Leaderboard";
    case PopAbleType::ChangeNickname:
        return "ChangeNickname";
    case PopAbleType::ConfirmWithCheckbox:
        return "ConfirmWithCheckbox";
    case PopAbleType::GuildsListPopup:
        return "GuildsListPopup";
    case PopAbleType::GuildPopup:
        return "GuildPopup";
    case PopAbleType::GuildMembersPopup:
        return "GuildMembersPopup";
    case PopAbleType::GuildChangeCreate:
        return "GuildChangeCreate";
    case PopAbleType::RedeemCouponPopup:
        return "RedeemCouponPopup";
    case PopAbleType::AppReview:
        return "AppReview";
    case PopAbleType::GuildLeaderboard:
        return "GuildLeaderboard";
    case PopAbleType::Avatars:
        return "Avatars";
    case PopAbleType::Mailbox:
        return "Mailbox";
    case PopAbleType::FlashSalePopup:
        return "FlashSalePopup";
    case PopAbleType::DailyCalendar:
        return "DailyCalendar";
    case PopAbleType::RankingRewards:
        return "RankingRewards";
    case PopAbleType::GuildChat:
        return "GuildChat";
    case PopAbleType::GuildSkillDescription:
        return "GuildSkillDescription";
    case PopAbleType::GuildLeaderSkillsPopup:
        return "GuildLeaderSkillsPopup";
    case PopAbleType::GuildPartyPopup:
        return "GuildPartyPopup";
    case PopAbleType::Milestones:
        return "Milestones";
    case PopAbleType::GuildLeaderboardParty:
        return "GuildLeaderboardParty";
    case PopAbleType::UserScores:
        return "UserScores";
    case PopAbleType::UserListPopup:
        return "UserListPopup";
    case PopAbleType::ItemListPopup:
        return "ItemListPopup";
    case PopAbleType::FriendsListPanel:
        return "FriendsListPanel";
    case PopAbleType::GuildPromotionPanel:
        return "GuildPromotionPanel";
    case PopAbleType::HellMinePopup:
        return "HellMinePopup";
    case PopAbleType::MineCrafts:
        return "MineCrafts";
    case PopAbleType::SoulOfTheGodStatistics:
        return "SoulOfTheGodStatistics";
    case PopAbleType::SoulOfTheGodEnhancePanel:
        return "SoulOfTheGodEnhancePanel";
    case PopAbleType::GuildLeaderAutoInvitePopup:
        return "GuildLeaderAutoInvitePopup";
    case PopAbleType::NotificationSettings:
        return "NotificationSettings";
    case PopAbleType::CloudChat:
        return "CloudChat";
    case PopAbleType::EventCalendar:
        return "EventCalendar";
    case PopAbleType::EventPopup:
        return "EventPopup";
    case PopAbleType::EventLogPopup:
        return "EventLogPopup";
    case PopAbleType::ItemsGridPopup:
        return "ItemsGridPopup";
    case PopAbleType::PrivacyPolicyPopup:
        return "PrivacyPolicyPopup";
    }
    return nullptr;
}

} // namespace

std::string ToString(PopAbleType type)
{
    const char* name = Name(type);
    return name ? std::string(name) : std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PopAbleType> PopAbleTypeFromName(std::string_view name)
{
    for (std::int32_t value = 1; value <= 66; ++value) {
        const char* known = Name(static_cast<PopAbleType>(value));
        if (known && name == known)
            return static_cast<PopAbleType>(value);
    }
    return std::nullopt;
}

} // namespace Velmora
