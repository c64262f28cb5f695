#pragma once
// Every request the game can send to its backend, one class per server operation, grouped as the
// features that send them. Plain rows say only their method, route, save flag and parameters
// (CatalogueRow.hpp); the classes below them compute something of their own. Routes are
// normalised by the base: a GET goes to the path with a trailing "/" and its query, a POST to the
// path without it, with the parameters in the form body (and "save" last when the save rides).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "logic/backend/CatalogueRow.hpp"
#include "logic/backend/Request.hpp"
#include "logic/social/GuildSettingsModel.hpp"

namespace QuorlinLogic {

class BackendReward;
class SafeUser;

namespace Wire {
// Gift and donation modifiers go only when above this; a sum of exactly 0.001 stays home.
inline constexpr double MODIFIER_THRESHOLD = 0.001;
inline bool IsModifierSent(double modifier)
{
    return modifier > MODIFIER_THRESHOLD;
}
} // namespace Wire

// Account, device, configuration and offers.

// Registers the device: GET /connectDevice/ with its own headers only (below); the data of the
// answer is the new user id. Sent before any user id exists.
class ConnectDeviceRequest final : public Request {
public:
    using Request::Request;
    std::string Route() const override { return "connectDevice"; }
    bool SetsTheUserId() const override { return true; }
    // "Content-Type" = "application/json", "deviceId", and "gamecenterId" when signed in to the
    // game service; none of the common headers.
    Pairs GetHeaders() const override;
};
class LoginRequest final : public CatalogueRow<Wire::Get, "users/login", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
// Uploads the cloud save: "save" (the player record, saved first), "stats" (today's statistics)
// and "yesStats" (the daily snapshot), each statistics record as compact JSON or "{}" when there
// is none. The class carries "save" itself: IsSaveRequired stays false.
class SavePlayerRequest final : public Request {
public:
    using Request::Request;
    Method GetMethod() const override { return Method::Post; }
    std::string Route() const override { return "users/saveUser"; }
    std::optional<Pairs> GetParams() const override;
};
class GetConfigRequest final
    : public CatalogueRow<Wire::Get, "configs/getConfig/", Wire::NoSave, Wire::Text<"configName">> {
public:
    using CatalogueRow::CatalogueRow;
};
// The store transaction of the VIP purchase is the server's proof of payment.
class SetVipStatusRequest final
    : public CatalogueRow<Wire::Get, "/users/setVip2/", Wire::NoSave, Wire::Text<"transactionId">> {
public:
    using CatalogueRow::CatalogueRow;
};
// The coupon's raw text goes as the parameter; the transport percent-encodes it. The callback
// grants the coupon's reward from the answer's data, so the envelope's reward is left to it.
class GetCouponRequest final : public CatalogueRow<Wire::Get, "users/getCoupon/", Wire::NoSave, Wire::Text<"coupon">> {
public:
    using CatalogueRow::CatalogueRow;
    bool IsRewardGrantedFromData() const override { return true; }
};
class UsersChangeNameRequest final
    : public CatalogueRow<Wire::Post, "users/changeNick", Wire::NoSave, Wire::Text<"nick">> {
public:
    using CatalogueRow::CatalogueRow;
};
class UsersChangeAvatarRequest final
    : public CatalogueRow<Wire::Post, "users/changeAvatar", Wire::NoSave, Wire::Int<"avatar">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ChangeFrameRequest final
    : public CatalogueRow<Wire::Post, "/users/changeFrame/", Wire::NoSave, Wire::Int<"frameId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class GetProfileRequest final
    : public CatalogueRow<Wire::Get, "/users/getSafeUser/", Wire::NoSave, Wire::Text<"userToGet">> {
public:
    using CatalogueRow::CatalogueRow;
};
class GetSafeUsersRequest final
    : public CatalogueRow<Wire::Get, "/users/getSafeUsers/", Wire::NoSave, Wire::TextList<"usersToGet[]">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ReportUserRequest final
    : public CatalogueRow<Wire::Get, "users/newchat/report/", Wire::NoSave, Wire::Text<"reportedUserId">> {
public:
    using CatalogueRow::CatalogueRow;
};
// The store transaction of the offer's purchase is the server's proof of payment.
class ClaimSpecialOfferServerItems final : public CatalogueRow<Wire::Post, "/users/offers/bought/", Wire::WithSave,
                                               Wire::Int<"offerId">, Wire::Text<"transactionId">> {
public:
    using CatalogueRow::CatalogueRow;
};

// Guilds.

class CreateGuildRequest final
    : public CatalogueRow<Wire::Post, "users/guilds/create", Wire::WithSave, Wire::Text<"guildName">,
          Wire::Text<"description">, Wire::Json<"settings", GuildSettingsModel>, Wire::Int<"flagBg">,
          Wire::Int<"flagSymb">, Wire::Text<"tag">> {
public:
    CreateGuildRequest(std::string name, std::string description, int flagBg, int flagSymb, std::string tag,
        GuildSettingsModel settings, Callback onFinish = nullptr)
        : CatalogueRow(
            std::move(name), std::move(description), settings, flagBg, flagSymb, std::move(tag), std::move(onFinish))
    { }
};
class GetGuildRequest final : public CatalogueRow<Wire::Get, "users/guilds/get", Wire::NoSave, Wire::Text<"guildId">> {
public:
    using CatalogueRow::CatalogueRow;
};
// The callback comes before the two flags.
class GetGuildsListRequest final : public CatalogueRow<Wire::Get, "users/guilds/getGuilds", Wire::NoSave,
                                       Wire::Bool<"withFull">, Wire::Bool<"mostExperiencedFirst">> {
public:
    GetGuildsListRequest(Callback onFinish, bool includeFullGuilds, bool mostExperiencedFirst)
        : CatalogueRow(includeFullGuilds, mostExperiencedFirst, std::move(onFinish))
    { }
};
class GetGuildsByNameRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/getGuildsByName/", Wire::NoSave, Wire::Text<"guildName">> {
public:
    using CatalogueRow::CatalogueRow;
};
class JoinGuildRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/join/", Wire::NoSave, Wire::Text<"guildId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ApplyGuildRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/apply/", Wire::NoSave, Wire::Text<"guildId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class LeaveGuildRequest final : public CatalogueRow<Wire::Get, "users/guilds/leave/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
class AcceptMemberGuildRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/acceptMember/", Wire::NoSave, Wire::Text<"userIdToAccept">> {
public:
    using CatalogueRow::CatalogueRow;
};
class DismissMemberGuildRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/dismissMember/", Wire::NoSave, Wire::Text<"dismissId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class KickMemberGuildRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/kick/", Wire::NoSave, Wire::Text<"kickId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class AssignNewGuildLeaderRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/assignLeader/", Wire::NoSave, Wire::Text<"newLeaderId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class AssignOfficerRoleRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/assignOfficerRole", Wire::NoSave, Wire::Text<"officerId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class RemoveOfficerRoleRequest final
    : public CatalogueRow<Wire::Get, "users/guilds/removeOfficerRole", Wire::NoSave, Wire::Text<"officerId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ChangeGuildNameRequest final
    : public CatalogueRow<Wire::Post, "users/guilds/changeName/", Wire::NoSave, Wire::Text<"chosenName">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ChangeGuildDescriptionRequest final
    : public CatalogueRow<Wire::Post, "users/guilds/changeDescription/", Wire::NoSave, Wire::Text<"description">> {
public:
    using CatalogueRow::CatalogueRow;
};
// ChangeGuildFlagRequest(symbIndex, bgIndex).
class ChangeGuildFlagRequest final : public CatalogueRow<Wire::Post, "users/guilds/changeFlag/", Wire::NoSave,
                                         Wire::Int<"flagSymb">, Wire::Int<"flagBg">> {
public:
    using CatalogueRow::CatalogueRow;
};
class SetGuildTagRequest final
    : public CatalogueRow<Wire::Get, "/users/guilds/changeTag/", Wire::NoSave, Wire::Text<"tag">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ChangeGuildSettingsRequest final : public CatalogueRow<Wire::Post, "users/guilds/changeSettings/", Wire::NoSave,
                                             Wire::Json<"settings", GuildSettingsModel>> {
public:
    using CatalogueRow::CatalogueRow;
};
// A guild donation: "isBoosted", then "cooldownMod" and "xpMod", each only when above 0.001. The
// cooldown modifier is the skill GuildDonateCooldownModifier plus the trophies' donation
// cooldown modifier; the experience modifier is the skill GuildDonateXpModifier plus the
// trophies' donation experience modifier, plus the own guild's (logged in with a guild), plus the
// VIP configuration's DonateBoost while the player is VIP and that asset exists. Both are taken
// when the request is sent.
class DonateGuildRequest final : public Request {
public:
    explicit DonateGuildRequest(bool isBoosted, Callback onFinish = nullptr)
        : Request(std::move(onFinish))
        , _isBoosted(isBoosted)
    { }
    Method GetMethod() const override { return Method::Post; }
    bool IsSaveRequired() const override { return true; }
    std::string Route() const override { return "users/guilds/donate/"; }
    std::optional<Pairs> GetParams() const override;

    static double GetCooldownModifier();
    static double GetExperienceModifier();

private:
    bool _isBoosted;
};
// UpgradeGuildSkillRequest(type): a GuildSkillType value.
class UpgradeGuildSkillRequest final
    : public CatalogueRow<Wire::Get, "/users/guilds/upgradeSkill/", Wire::NoSave, Wire::Int<"type">> {
public:
    using CatalogueRow::CatalogueRow;
};
class SendGuildInvitationRequest final
    : public CatalogueRow<Wire::Get, "/users/mailbox/inviteToGuild/", Wire::NoSave, Wire::Text<"receiverId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class GuildChangeAutoInviteSettingRequest final
    : public CatalogueRow<Wire::Get, "/users/guilds/guildChangeAutoInviteSetting/", Wire::NoSave, Wire::Bool<"value">> {
public:
    using CatalogueRow::CatalogueRow;
};
class SendGuildChatMessageRequest final
    : public CatalogueRow<Wire::Post, "/users/guilds/sendMessage/", Wire::NoSave, Wire::Text<"message">> {
public:
    using CatalogueRow::CatalogueRow;
};
// The user record of its answer refreshes the logged-in user without raising OnUserRefreshed.
class RefreshGuildChatRequest final : public CatalogueRow<Wire::Get, "/users/guilds/refreshChat/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
    bool IsUserUpdateEventDisabled() const override { return true; }
};

// Guild party.

class OpenGuildPartyRequest final : public CatalogueRow<Wire::Get, "/users/guilds/openGuildParty/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
class RefreshCurrentPartyRequest final
    : public CatalogueRow<Wire::Get, "/users/guilds/refreshCurrentParty/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
// "isBoosted" in lower case, unlike every other boolean.
class InsertIngredientRequest final : public CatalogueRow<Wire::Post, "/users/guilds/insertIngredient/", Wire::WithSave,
                                          Wire::Int<"itemId">, Wire::Real<"itemAmount">, Wire::LowerBool<"isBoosted">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ClaimGuildPartyMilestoneRequest final
    : public CatalogueRow<Wire::Get, "/users/guilds/claimMilestone/", Wire::NoSave, Wire::Int<"milestoneId">> {
public:
    using CatalogueRow::CatalogueRow;
};

// Friends, blessings, mailbox and gifts.

class InviteFriendRequest final
    : public CatalogueRow<Wire::Get, "/users/mailbox/inviteUserToFriends/", Wire::NoSave, Wire::Text<"receiverId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class RemoveFriendRequest final
    : public CatalogueRow<Wire::Get, "/users/removeFriend/", Wire::NoSave, Wire::Text<"friendId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class BlessFriendRequest final
    : public CatalogueRow<Wire::Get, "/users/blessFriend/", Wire::NoSave, Wire::Text<"friendId">> {
public:
    using CatalogueRow::CatalogueRow;
};
class BlessAllFriendsRequest final : public CatalogueRow<Wire::Get, "/users/blessFriends/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
class GetMailboxRequest final : public CatalogueRow<Wire::Get, "users/mailbox/get/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
class ClaimMailboxMessageRequest final
    : public CatalogueRow<Wire::Get, "users/mailbox/claimMessage/", Wire::NoSave, Wire::Int<"number">> {
public:
    using CatalogueRow::CatalogueRow;
};
class ClaimMuitipleMailboxGiftsRequest final : public CatalogueRow<Wire::Get, "users/mailbox/claimMultipleMessages/",
                                                   Wire::NoSave, Wire::IntList<"messages[]">> {
public:
    using CatalogueRow::CatalogueRow;
};
class AcceptDeclineFriendInvitationRequest final
    : public CatalogueRow<Wire::Get, "/users/mailbox/acceptOrDeclineFriendInvitation/", Wire::NoSave,
          Wire::Text<"friendId">, Wire::Bool<"isAccepted">> {
public:
    using CatalogueRow::CatalogueRow;
};
class AcceptDeclineGuildInvitationMailboxRequest final
    : public CatalogueRow<Wire::Get, "/users/mailbox/acceptDeclineInvitation/", Wire::NoSave, Wire::Text<"guildId">,
          Wire::Bool<"isAccepted">> {
public:
    using CatalogueRow::CatalogueRow;
};
// What a gift carries: the package's items as template id to amount, in the package's order (a
// template id that comes again is left out with a warning), written as two JSON arrays, and the
// gift cooldown modifier (the skill GiftsCooldownModifier plus the trophies' gift cooldown
// modifier, taken when the request is sent) as "cooldownMod" only when above 0.001.
class GiftRequest : public Request {
public:
    Method GetMethod() const override { return Method::Post; }
    bool IsSaveRequired() const override { return true; }
    const std::vector<std::pair<int, double>>& Items() const { return _items; }
    static double GetCooldownModifier();

protected:
    GiftRequest(const std::shared_ptr<BackendReward>& package, Callback onFinish);
    // "itemIDs", "itemAmounts", then "cooldownMod" when it applies.
    void AddPackage(Pairs& parameters) const;

private:
    std::vector<std::pair<int, double>> _items;
};
class SendGiftRequest final : public GiftRequest {
public:
    SendGiftRequest(std::string receiverId, const std::shared_ptr<BackendReward>& package, Callback onFinish = nullptr);
    std::string Route() const override { return "users/mailbox/sendGift"; }
    // "receiverId", then the package.
    std::optional<Pairs> GetParams() const override;

private:
    std::string _receiverId;
};
class SendGiftToAllRequest final : public GiftRequest {
public:
    SendGiftToAllRequest(const std::vector<std::shared_ptr<SafeUser>>& receivers,
        const std::shared_ptr<BackendReward>& package, Callback onFinish = nullptr);
    std::string Route() const override { return "users/mailbox/sendGifts"; }
    // "receivers" (the JSON array of the receivers' user ids, in order), then the package.
    std::optional<Pairs> GetParams() const override;
    const std::vector<std::string>& ReceiverIds() const { return _receiverIds; }

private:
    std::vector<std::string> _receiverIds;
};

// Leaderboards.

// The callback comes before the party season, which goes only when given.
class GetLeaderboardRequest final : public CatalogueRow<Wire::Get, "leaderboards/getLeaderboard/", Wire::NoSave,
                                        Wire::Text<"rankType">, Wire::OptionalInt<"partySeason">> {
public:
    explicit GetLeaderboardRequest(
        std::string rankingType, Callback onFinish = nullptr, std::optional<int> partySeason = std::nullopt)
        : CatalogueRow(std::move(rankingType), partySeason, std::move(onFinish))
    { }
};
// Writes the information line "Reporting score: {score} for rank type: ${rankingType}" when made.
class ReportScoreRequest final : public CatalogueRow<Wire::Post, "users/reportScore/", Wire::NoSave,
                                     Wire::Real<"score">, Wire::Text<"rankType">, Wire::Real<"extraExpModifier">> {
public:
    ReportScoreRequest(std::string rankingType, double score, double extraExpModifier, Callback onFinish = nullptr);
};

// Soul of the god, loot boxes and the hell mine.

class EnhanceSoulOfGodRequest final
    : public CatalogueRow<Wire::Post, "/users/enhance/enhance", Wire::WithSave, Wire::Int<"stoneId">,
          Wire::Int<"boosterId">, Wire::Int<"enhanceSkillBooster">> {
public:
    using CatalogueRow::CatalogueRow;
};
class CraftEnhanceStoneRequest final : public CatalogueRow<Wire::Post, "/users/enhance/craft", Wire::WithSave,
                                           Wire::Int<"stoneId">, Wire::Int<"amount">> {
public:
    using CatalogueRow::CatalogueRow;
};
class SoulOfTheGodResetRequest final : public CatalogueRow<Wire::Get, "/users/enhance/reset/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
// The granted items arrive in the envelope (its reward and the refreshed user), not in the data.
class LootboxesOpenLootRequest final : public CatalogueRow<Wire::Post, "/users/loots/open/", Wire::NoSave,
                                           Wire::Int<"lootboxId">, Wire::Real<"amount">> {
public:
    using CatalogueRow::CatalogueRow;
};
class HellMineRefreshRequest final : public CatalogueRow<Wire::Get, "/users/hellMineRefresh/", Wire::NoSave> {
public:
    using CatalogueRow::CatalogueRow;
};
// HellMinePerformActionRequest(slotId, catalystSkillModifier). The dig's drop comes in the data,
// which the mine grants; the envelope's reward is left to it.
class HellMinePerformActionRequest final : public CatalogueRow<Wire::Get, "/users/hellMineAction/", Wire::NoSave,
                                               Wire::Int<"slotId">, Wire::Real<"catalystDropModifier">> {
public:
    using CatalogueRow::CatalogueRow;
    bool IsRewardGrantedFromData() const override { return true; }
};
// HellMineGoDownRequest(slotId, catalystDropChance).
class HellMineGoDownRequest final : public CatalogueRow<Wire::Get, "/users/hellMineGoDown/", Wire::NoSave,
                                        Wire::Int<"slotId">, Wire::Real<"catalystDropModifier">> {
public:
    using CatalogueRow::CatalogueRow;
};
class HellMineUseStaminaPotionRequest final
    : public CatalogueRow<Wire::Post, "/users/useStaminaPotion/", Wire::WithSave> {
public:
    using CatalogueRow::CatalogueRow;
};

// Event actions: "/users/newEvents/" + the action, with the header "eventId" (never a parameter).

class EventsRequest : public Request {
public:
    EventsRequest(int eventId, Callback onFinish)
        : Request(std::move(onFinish))
        , _eventId(eventId)
    { }
    // The common headers, then "eventId" in decimal digits.
    Pairs GetHeaders() const override;
    std::string Route() const final { return "/users/newEvents/" + GetEventActionRoute(); }
    virtual std::string GetEventActionRoute() const = 0;
    int EventId() const { return _eventId; }

private:
    int _eventId;
};

template <Wire::Literal Action, Request::Method Verb, bool Save, class... Params>
class EventActionRow : public EventsRequest {
public:
    explicit EventActionRow(int eventId, typename Params::Type... values, Callback onFinish = nullptr)
        : EventsRequest(eventId, std::move(onFinish))
        , _values(std::move(values)...)
    { }

    Method GetMethod() const override { return Verb; }
    bool IsSaveRequired() const override { return Save; }
    std::string GetEventActionRoute() const override { return std::string(Action.View()); }
    std::optional<Pairs> GetParams() const override { return _values.Plain(); }

    template <std::size_t I> const auto& Value() const { return _values.template Get<I>(); }

private:
    Wire::Values<Params...> _values;
};

class BuyEventShopOfferRequest final
    : public EventActionRow<"buyShopOffer", Wire::Get, Wire::NoSave, Wire::Int<"offerId">> {
public:
    using EventActionRow::EventActionRow;
};
// The quest id comes before the event id.
class ClaimEventQuestRequest final
    : public EventActionRow<"claimEventQuest", Wire::Get, Wire::NoSave, Wire::Int<"questId">> {
public:
    ClaimEventQuestRequest(int questId, int eventId, Callback onFinish = nullptr)
        : EventActionRow(eventId, questId, std::move(onFinish))
    { }
};
// The craft id comes before the event id.
class CraftEventItemRequest final : public EventActionRow<"craft", Wire::Post, Wire::WithSave, Wire::Int<"craftId">> {
public:
    CraftEventItemRequest(int craftId, int eventId, Callback onFinish = nullptr)
        : EventActionRow(eventId, craftId, std::move(onFinish))
    { }
};
class ReportEventItemCollectionRequest final : public EventActionRow<"collectWorldItem", Wire::Get, Wire::NoSave> {
public:
    using EventActionRow::EventActionRow;
};
class EventSpinRequest final : public EventActionRow<"spin", Wire::Get, Wire::NoSave, Wire::Int<"amount">> {
public:
    using EventActionRow::EventActionRow;
};
class EventSpinVideoRequest final : public EventActionRow<"spinVideo", Wire::Get, Wire::NoSave> {
public:
    using EventActionRow::EventActionRow;
};
// The card id comes before the event id.
class CardEventOpenCardRequest final : public EventActionRow<"openCard", Wire::Get, Wire::NoSave, Wire::Int<"cardId">> {
public:
    CardEventOpenCardRequest(int cardId, int eventId, Callback onFinish = nullptr)
        : EventActionRow(eventId, cardId, std::move(onFinish))
    { }
};
class ResetCardsBoardRequest final : public EventActionRow<"resetBoard", Wire::Get, Wire::NoSave> {
public:
    using EventActionRow::EventActionRow;
};
class GetCardsVideoRewardRequest final : public EventActionRow<"cardsVideo", Wire::Get, Wire::NoSave> {
public:
    using EventActionRow::EventActionRow;
};
// FinishMiniGameRequest(eventId, forVideo, score): "score", then "double" (forVideo).
class FinishMiniGameRequest final
    : public EventActionRow<"reportScore", Wire::Get, Wire::NoSave, Wire::Int<"score">, Wire::Bool<"double">> {
public:
    FinishMiniGameRequest(int eventId, bool forVideo, int score, Callback onFinish = nullptr)
        : EventActionRow(eventId, score, forVideo, std::move(onFinish))
    { }
};
class MinigameRetry final : public EventActionRow<"minigameRetry", Wire::Get, Wire::NoSave> {
public:
    using EventActionRow::EventActionRow;
};
// Outside the family: no "eventId" header. Nothing in the game sends it.
class ClaimDailyQuestMilestoneRequest final
    : public CatalogueRow<Wire::Get, "users/events/claimeventdailyquest/", Wire::NoSave, Wire::Int<"dailyIndex">> {
public:
    using CatalogueRow::CatalogueRow;
};

// Events progress: "/users/eventsProgress/" + the action, with the common headers only.

class EventsProgressRequest : public Request {
public:
    using Request::Request;
    std::string Route() const final { return "/users/eventsProgress/" + GetEventActionRoute(); }
    virtual std::string GetEventActionRoute() const = 0;
};

template <Wire::Literal Action, class... Params> class EventsProgressRow : public EventsProgressRequest {
public:
    explicit EventsProgressRow(typename Params::Type... values, Callback onFinish = nullptr)
        : EventsProgressRequest(std::move(onFinish))
        , _values(std::move(values)...)
    { }

    std::string GetEventActionRoute() const override { return std::string(Action.View()); }
    std::optional<Pairs> GetParams() const override { return _values.Plain(); }

private:
    Wire::Values<Params...> _values;
};

class DailyTaskClaimedRequest final : public EventsProgressRow<"dailyTaskClaimed"> {
public:
    using EventsProgressRow::EventsProgressRow;
};
class DailyTaskMilestoneClaimedRequest final
    : public EventsProgressRow<"claimDailyTaskMilestone", Wire::Int<"milestoneId">> {
public:
    using EventsProgressRow::EventsProgressRow;
};
class ExpPotionCollectedRequest final : public EventsProgressRow<"expPotCollected"> {
public:
    using EventsProgressRow::EventsProgressRow;
};
class StaminaPotCollectedRequest final : public EventsProgressRow<"staminaPotCollected"> {
public:
    using EventsProgressRow::EventsProgressRow;
};

} // namespace QuorlinLogic
