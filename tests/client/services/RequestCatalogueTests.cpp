// Every request of the catalogue through the client transport to a loopback server: the method,
// the path, each parameter's name, place and text, the save's presence and place, the headers
// beyond the common ones, and the device connection's bare headers. Then the computed parameters
// of gifts and donations at their thresholds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Modifiers.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/support/LogCapture.hpp"

namespace Velmora {
namespace {

using namespace QuorlinLogic;
using ::Testing::Pairs;
using ::Testing::RecordedRequest;
using ::Testing::Reply;
using Make = std::function<std::shared_ptr<Request>()>;

// The device connection test installs this account through GameManager::SetSocial. Its fixed id
// "gc-1" is the text that must come back in the gamecenterId header.
class SignedIn : public ISocial {
public:
    std::string GetGameCenterId() override { return "gc-1"; }
    bool IsLoggedIn() override { return true; }
};

// Wraps the items in a reward record of which only Items is set. Nothing is sorted or merged here,
// so the order and any repeated id reach the request as the test wrote them; the test of a
// repeated item relies on that.
std::shared_ptr<BackendReward> Package(std::vector<ItemAmountModel> items)
{
    auto record = std::make_shared<RewardModel>();
    record->Items = std::move(items);
    return std::make_shared<BackendReward>(record);
}

// A user record with nothing but its id. That is enough for SendGiftToAllRequest, whose
// "receivers" parameter lists ids only.
std::shared_ptr<SafeUser> Receiver(const std::string& id)
{
    auto record = std::make_shared<SafeUserModel>();
    record->UserId = id;
    return std::make_shared<SafeUser>(record);
}

// Shared base of all the tests here: the transport fixture plus one canned answer and one known
// user id. Tests send a request, then compare what the loopback server recorded.
class RequestCatalogueTest : public Testing::BackendTransportFixture {
protected:
    // The base's set-up goes first, because the server and the settings changed below are used as
    // it leaves them.
    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        // One answer for whatever path is asked, so a test of the outgoing side needs no route of
        // its own. A wrong path is still answered; it shows up in the comparison of the recorded
        // path, not as a failed request.
        Server.SetFallback([](const RecordedRequest&) { return Reply{200, R"({"status":200})"}; });
        // The catalogue loop looks for this id in the userId header of each row.
        GameManager::Settings().SetUserId("user-5");
    }
    void TearDown() override
    {
        // The social object is held globally. Left in place after the device connection test, it
        // would add gamecenterId to the headers of later tests in the same process and break their
        // exact header lists.
        GameManager::SetSocial(nullptr);
        BackendTransportFixture::TearDown();
    }

    // What the request puts in its exchange's headers, by name, in order.
    std::vector<std::string> HeaderNames(const Request& request)
    {
        std::string error;
        // Builds the exchange a second time without sending it. The recorded request is asked for
        // headers by name, while this list shows which ones the client itself sets and in what
        // order. If no exchange can be built the result is an empty list, which fails against the
        // expected names, as none of those lists is empty.
        std::optional<Platform::Http::Exchange> exchange = Network->CreateRequest(request, error);
        std::vector<std::string> names;
        if (exchange)
            for (const auto& [name, value] : exchange->Headers)
                names.push_back(name);
        return names;
    }
};

// The order counts, since the loop compares whole vectors. The name gamecenterId is absent because
// no social account is set while the rows run.
const std::vector<std::string> COMMON_HEADERS = {"userId", "deviceId", "platform", "version", "app_id", "exp"};

// Each row is built, sent to the loopback server and compared with its expectations. The tail
// parameter "save" is checked and taken off first, so the table need not spell out a whole save. A
// new request type is covered by adding a row.
TEST_F(RequestCatalogueTest, EveryRowGoesOnTheWireAsTheCatalogueSays)
{
    struct Row {
        const char* Name;
        // A factory instead of a finished request: construction waits until the loop reaches the
        // row, after the player's experience has been set and with the row's name in the trace.
        Make Create;
        const char* Method;
        const char* Path; // after the base's "/api"
        // The comparison is exact on order, names, texts and count. A list parameter therefore
        // appears as repeated pairs with the same name, and an unexpected extra parameter fails
        // the row.
        Pairs Params; // decoded, in order, "save" left out
        // Rows that stop after Params expect no save. A row that needs ExtraHeaders must write
        // this flag out, even as false, because the fields are filled by position.
        bool Save = false;
        Pairs ExtraHeaders = {}; // after the common ones, in order
    };
    // Captured by value in the guild creation row. Its two fields must come out as the JSON text
    // {"IsFreeToJoin":true,"MinLevel":5} inside a single parameter.
    const GuildSettingsModel settings{true, 5};
    const std::vector<Row> rows = {
        // Account, device, configuration and offers.
        {"LoginRequest", [] { return std::make_shared<LoginRequest>(); }, "GET", "/users/login/", {}},
        {"GetConfigRequest", [] { return std::make_shared<GetConfigRequest>("NetworkConfig"); }, "GET",
            "/configs/getConfig/", {{"configName", "NetworkConfig"}}},
        {"SetVipStatusRequest", [] { return std::make_shared<SetVipStatusRequest>("tx-9"); }, "GET", "/users/setVip2/",
            {{"transactionId", "tx-9"}}},
        {"GetCouponRequest", [] { return std::make_shared<GetCouponRequest>("ABCDEFGHI"); }, "GET", "/users/getCoupon/",
            {{"coupon", "ABCDEFGHI"}}},
        {"UsersChangeNameRequest", [] { return std::make_shared<UsersChangeNameRequest>("new nick"); }, "POST",
            "/users/changeNick", {{"nick", "new nick"}}},
        {"UsersChangeAvatarRequest", [] { return std::make_shared<UsersChangeAvatarRequest>(-3); }, "POST",
            "/users/changeAvatar", {{"avatar", "-3"}}},
        {"ChangeFrameRequest", [] { return std::make_shared<ChangeFrameRequest>(4); }, "POST", "/users/changeFrame",
            {{"frameId", "4"}}},
        {"GetProfileRequest", [] { return std::make_shared<GetProfileRequest>("u-2"); }, "GET", "/users/getSafeUser/",
            {{"userToGet", "u-2"}}},
        {"GetSafeUsersRequest",
            [] {
                // A list goes as one "usersToGet[]" pair per element, in the given order. The next
                // row gives an empty list, which leaves no pair at all, not one with an empty
                // value.
                return std::make_shared<GetSafeUsersRequest>(std::vector<std::string>{"a", "b"});
            },
            "GET", "/users/getSafeUsers/", {{"usersToGet[]", "a"}, {"usersToGet[]", "b"}}},
        {"GetSafeUsersRequest, no ids",
            [] { return std::make_shared<GetSafeUsersRequest>(std::vector<std::string>{}); }, "GET",
            "/users/getSafeUsers/", {}},
        {"ReportUserRequest", [] { return std::make_shared<ReportUserRequest>("u-3"); }, "GET",
            "/users/newchat/report/", {{"reportedUserId", "u-3"}}},
        {"ClaimSpecialOfferServerItems", [] { return std::make_shared<ClaimSpecialOfferServerItems>(12, "tx-12"); },
            "POST", "/users/offers/bought", {{"offerId", "12"}, {"transactionId", "tx-12"}}, true},
        // Guilds.
        {"CreateGuildRequest",
            [settings] { return std::make_shared<CreateGuildRequest>("Gods", "We build", 2, 3, "GOD", settings); },
            "POST", "/users/guilds/create",
            {{"guildName", "Gods"}, {"description", "We build"}, {"settings", R"({"IsFreeToJoin":true,"MinLevel":5})"},
                {"flagBg", "2"}, {"flagSymb", "3"}, {"tag", "GOD"}},
            true},
        {"GetGuildRequest", [] { return std::make_shared<GetGuildRequest>("g-1"); }, "GET", "/users/guilds/get/",
            {{"guildId", "g-1"}}},
        {"GetGuildsListRequest", [] { return std::make_shared<GetGuildsListRequest>(nullptr, true, false); }, "GET",
            "/users/guilds/getGuilds/", {{"withFull", "True"}, {"mostExperiencedFirst", "False"}}},
        {"GetGuildsByNameRequest", [] { return std::make_shared<GetGuildsByNameRequest>("Go"); }, "GET",
            "/users/guilds/getGuildsByName/", {{"guildName", "Go"}}},
        {"JoinGuildRequest", [] { return std::make_shared<JoinGuildRequest>("g-2"); }, "GET", "/users/guilds/join/",
            {{"guildId", "g-2"}}},
        {"ApplyGuildRequest", [] { return std::make_shared<ApplyGuildRequest>("g-3"); }, "GET", "/users/guilds/apply/",
            {{"guildId", "g-3"}}},
        {"LeaveGuildRequest", [] { return std::make_shared<LeaveGuildRequest>(); }, "GET", "/users/guilds/leave/", {}},
        {"AcceptMemberGuildRequest", [] { return std::make_shared<AcceptMemberGuildRequest>("u-4"); }, "GET",
            "/users/guilds/acceptMember/", {{"userIdToAccept", "u-4"}}},
        {"DismissMemberGuildRequest", [] { return std::make_shared<DismissMemberGuildRequest>("u-5"); }, "GET",
            "/users/guilds/dismissMember/", {{"dismissId", "u-5"}}},
        {"KickMemberGuildRequest", [] { return std::make_shared<KickMemberGuildRequest>("u-6"); }, "GET",
            "/users/guilds/kick/", {{"kickId", "u-6"}}},
        {"AssignNewGuildLeaderRequest", [] { return std::make_shared<AssignNewGuildLeaderRequest>("u-7"); }, "GET",
            "/users/guilds/assignLeader/", {{"newLeaderId", "u-7"}}},
        {"AssignOfficerRoleRequest", [] { return std::make_shared<AssignOfficerRoleRequest>("u-8"); }, "GET",
            "/users/guilds/assignOfficerRole/", {{"officerId", "u-8"}}},
        {"RemoveOfficerRoleRequest", [] { return std::make_shared<RemoveOfficerRoleRequest>("u-9"); }, "GET",
            "/users/guilds/removeOfficerRole/", {{"officerId", "u-9"}}},
        {"ChangeGuildNameRequest", [] { return std::make_shared<ChangeGuildNameRequest>("Titans"); }, "POST",
            "/users/guilds/changeName", {{"chosenName", "Titans"}}},
        {"ChangeGuildDescriptionRequest", [] { return std::make_shared<ChangeGuildDescriptionRequest>("Calm"); },
            "POST", "/users/guilds/changeDescription", {{"description", "Calm"}}},
        {"ChangeGuildFlagRequest", [] { return std::make_shared<ChangeGuildFlagRequest>(7, 8); }, "POST",
            "/users/guilds/changeFlag", {{"flagSymb", "7"}, {"flagBg", "8"}}},
        {"SetGuildTagRequest", [] { return std::make_shared<SetGuildTagRequest>("TAG"); }, "GET",
            "/users/guilds/changeTag/", {{"tag", "TAG"}}},
        {"ChangeGuildSettingsRequest",
            [] { return std::make_shared<ChangeGuildSettingsRequest>(GuildSettingsModel{}); }, "POST",
            "/users/guilds/changeSettings", {{"settings", R"({"IsFreeToJoin":false,"MinLevel":0})"}}},
        {"DonateGuildRequest", [] { return std::make_shared<DonateGuildRequest>(true); }, "POST",
            "/users/guilds/donate", {{"isBoosted", "True"}}, true},
        {"UpgradeGuildSkillRequest", [] { return std::make_shared<UpgradeGuildSkillRequest>(3); }, "GET",
            "/users/guilds/upgradeSkill/", {{"type", "3"}}},
        {"SendGuildInvitationRequest", [] { return std::make_shared<SendGuildInvitationRequest>("u-10"); }, "GET",
            "/users/mailbox/inviteToGuild/", {{"receiverId", "u-10"}}},
        {"GuildChangeAutoInviteSettingRequest",
            [] { return std::make_shared<GuildChangeAutoInviteSettingRequest>(false); }, "GET",
            "/users/guilds/guildChangeAutoInviteSetting/", {{"value", "False"}}},
        {"SendGuildChatMessageRequest", [] { return std::make_shared<SendGuildChatMessageRequest>("hi all"); }, "POST",
            "/users/guilds/sendMessage", {{"message", "hi all"}}},
        {"RefreshGuildChatRequest", [] { return std::make_shared<RefreshGuildChatRequest>(); }, "GET",
            "/users/guilds/refreshChat/", {}},
        // Guild party.
        {"OpenGuildPartyRequest", [] { return std::make_shared<OpenGuildPartyRequest>(); }, "GET",
            "/users/guilds/openGuildParty/", {}},
        {"RefreshCurrentPartyRequest", [] { return std::make_shared<RefreshCurrentPartyRequest>(); }, "GET",
            "/users/guilds/refreshCurrentParty/", {}},
        {"InsertIngredientRequest", [] { return std::make_shared<InsertIngredientRequest>(5, 2.5, true); }, "POST",
            "/users/guilds/insertIngredient", {{"itemId", "5"}, {"itemAmount", "2.5"}, {"isBoosted", "true"}}, true},
        {"InsertIngredientRequest, not boosted",
            [] { return std::make_shared<InsertIngredientRequest>(5, 1e16, false); }, "POST",
            "/users/guilds/insertIngredient", {{"itemId", "5"}, {"itemAmount", "1E+16"}, {"isBoosted", "false"}}, true},
        {"ClaimGuildPartyMilestoneRequest", [] { return std::make_shared<ClaimGuildPartyMilestoneRequest>(2); }, "GET",
            "/users/guilds/claimMilestone/", {{"milestoneId", "2"}}},
        // Friends, blessings, mailbox and gifts.
        {"InviteFriendRequest", [] { return std::make_shared<InviteFriendRequest>("f-1"); }, "GET",
            "/users/mailbox/inviteUserToFriends/", {{"receiverId", "f-1"}}},
        {"RemoveFriendRequest", [] { return std::make_shared<RemoveFriendRequest>("f-2"); }, "GET",
            "/users/removeFriend/", {{"friendId", "f-2"}}},
        {"BlessFriendRequest", [] { return std::make_shared<BlessFriendRequest>("f-3"); }, "GET", "/users/blessFriend/",
            {{"friendId", "f-3"}}},
        {"BlessAllFriendsRequest", [] { return std::make_shared<BlessAllFriendsRequest>(); }, "GET",
            "/users/blessFriends/", {}},
        {"GetMailboxRequest", [] { return std::make_shared<GetMailboxRequest>(); }, "GET", "/users/mailbox/get/", {}},
        {"ClaimMailboxMessageRequest", [] { return std::make_shared<ClaimMailboxMessageRequest>(9); }, "GET",
            "/users/mailbox/claimMessage/", {{"number", "9"}}},
        {"ClaimMuitipleMailboxGiftsRequest",
            [] {
                // Numbers in a list follow the same pattern as ids: 3 and 11 give two "messages[]"
                // pairs, in that order.
                return std::make_shared<ClaimMuitipleMailboxGiftsRequest>(std::vector<int>{3, 11});
            },
            "GET", "/users/mailbox/claimMultipleMessages/", {{"messages[]", "3"}, {"messages[]", "11"}}},
        {"AcceptDeclineFriendInvitationRequest",
            [] { return std::make_shared<AcceptDeclineFriendInvitationRequest>("f-4", true); }, "GET",
            "/users/mailbox/acceptOrDeclineFriendInvitation/", {{"friendId", "f-4"}, {"isAccepted", "True"}}},
        {"AcceptDeclineGuildInvitationMailboxRequest",
            [] { return std::make_shared<AcceptDeclineGuildInvitationMailboxRequest>("g-4", false); }, "GET",
            "/users/mailbox/acceptDeclineInvitation/", {{"guildId", "g-4"}, {"isAccepted", "False"}}},
        {"SendGiftRequest",
            [] {
                // A package is split into two parallel JSON arrays: entry n of itemAmounts belongs
                // to entry n of itemIDs. Here {7,2} and {9,0.5} become [7,9] and [2,0.5]. No
                // cooldownMod is expected, as this fixture sets up no gift modifier.
                return std::make_shared<SendGiftRequest>("f-5", Package({{7, 2}, {9, 0.5}}));
            },
            "POST", "/users/mailbox/sendGift",
            {{"receiverId", "f-5"}, {"itemIDs", "[7,9]"}, {"itemAmounts", "[2,0.5]"}}, true},
        {"SendGiftToAllRequest",
            [] {
                // One request serves all receivers: their ids become a JSON array of strings in a
                // single parameter, unlike the repeated pairs of getSafeUsers, and the package is
                // named once for all of them.
                return std::make_shared<SendGiftToAllRequest>(
                    std::vector<std::shared_ptr<SafeUser>>{Receiver("f-6"), Receiver("f-7")}, Package({{7, 1}}));
            },
            "POST", "/users/mailbox/sendGifts",
            {{"receivers", R"(["f-6","f-7"])"}, {"itemIDs", "[7]"}, {"itemAmounts", "[1]"}}, true},
        // Leaderboards.
        {"GetLeaderboardRequest", [] { return std::make_shared<GetLeaderboardRequest>("party", nullptr, 4); }, "GET",
            "/leaderboards/getLeaderboard/", {{"rankType", "party"}, {"partySeason", "4"}}},
        {"GetLeaderboardRequest, no season", [] { return std::make_shared<GetLeaderboardRequest>("exp"); }, "GET",
            "/leaderboards/getLeaderboard/", {{"rankType", "exp"}}},
        {"ReportScoreRequest", [] { return std::make_shared<ReportScoreRequest>("exp", 1234.5, 0.25); }, "POST",
            "/users/reportScore", {{"score", "1234.5"}, {"rankType", "exp"}, {"extraExpModifier", "0.25"}}},
        // Soul of the god, loot boxes and the hell mine.
        {"EnhanceSoulOfGodRequest", [] { return std::make_shared<EnhanceSoulOfGodRequest>(1, 2, 3); }, "POST",
            "/users/enhance/enhance", {{"stoneId", "1"}, {"boosterId", "2"}, {"enhanceSkillBooster", "3"}}, true},
        {"CraftEnhanceStoneRequest", [] { return std::make_shared<CraftEnhanceStoneRequest>(4, 5); }, "POST",
            "/users/enhance/craft", {{"stoneId", "4"}, {"amount", "5"}}, true},
        {"SoulOfTheGodResetRequest", [] { return std::make_shared<SoulOfTheGodResetRequest>(); }, "GET",
            "/users/enhance/reset/", {}},
        {"LootboxesOpenLootRequest", [] { return std::make_shared<LootboxesOpenLootRequest>(6, 3); }, "POST",
            "/users/loots/open", {{"lootboxId", "6"}, {"amount", "3"}}},
        {"HellMineRefreshRequest", [] { return std::make_shared<HellMineRefreshRequest>(); }, "GET",
            "/users/hellMineRefresh/", {}},
        {"HellMinePerformActionRequest", [] { return std::make_shared<HellMinePerformActionRequest>(8, 0.125); }, "GET",
            "/users/hellMineAction/", {{"slotId", "8"}, {"catalystDropModifier", "0.125"}}},
        {"HellMineGoDownRequest", [] { return std::make_shared<HellMineGoDownRequest>(9, 1.0 / 3.0); }, "GET",
            "/users/hellMineGoDown/", {{"slotId", "9"}, {"catalystDropModifier", "0.333333333333333"}}},
        {"HellMineUseStaminaPotionRequest", [] { return std::make_shared<HellMineUseStaminaPotionRequest>(); }, "POST",
            "/users/useStaminaPotion", {}, true},
        // Event actions: the event id is a header, never a parameter.
        {"BuyEventShopOfferRequest", [] { return std::make_shared<BuyEventShopOfferRequest>(7, 70); }, "GET",
            "/users/newEvents/buyShopOffer/", {{"offerId", "70"}}, false, {{"eventId", "7"}}},
        {"ClaimEventQuestRequest", [] { return std::make_shared<ClaimEventQuestRequest>(71, 7); }, "GET",
            "/users/newEvents/claimEventQuest/", {{"questId", "71"}}, false, {{"eventId", "7"}}},
        {"CraftEventItemRequest", [] { return std::make_shared<CraftEventItemRequest>(72, 8); }, "POST",
            "/users/newEvents/craft", {{"craftId", "72"}}, true, {{"eventId", "8"}}},
        {"ReportEventItemCollectionRequest", [] { return std::make_shared<ReportEventItemCollectionRequest>(9); },
            "GET", "/users/newEvents/collectWorldItem/", {}, false, {{"eventId", "9"}}},
        {"EventSpinRequest", [] { return std::make_shared<EventSpinRequest>(10, 3); }, "GET", "/users/newEvents/spin/",
            {{"amount", "3"}}, false, {{"eventId", "10"}}},
        {"EventSpinVideoRequest", [] { return std::make_shared<EventSpinVideoRequest>(11); }, "GET",
            "/users/newEvents/spinVideo/", {}, false, {{"eventId", "11"}}},
        {"CardEventOpenCardRequest", [] { return std::make_shared<CardEventOpenCardRequest>(73, 12); }, "GET",
            "/users/newEvents/openCard/", {{"cardId", "73"}}, false, {{"eventId", "12"}}},
        {"ResetCardsBoardRequest", [] { return std::make_shared<ResetCardsBoardRequest>(13); }, "GET",
            "/users/newEvents/resetBoard/", {}, false, {{"eventId", "13"}}},
        {"GetCardsVideoRewardRequest", [] { return std::make_shared<GetCardsVideoRewardRequest>(14); }, "GET",
            "/users/newEvents/cardsVideo/", {}, false, {{"eventId", "14"}}},
        {"FinishMiniGameRequest", [] { return std::make_shared<FinishMiniGameRequest>(15, true, 900); }, "GET",
            "/users/newEvents/reportScore/", {{"score", "900"}, {"double", "True"}}, false, {{"eventId", "15"}}},
        {"MinigameRetry", [] { return std::make_shared<MinigameRetry>(16); }, "GET", "/users/newEvents/minigameRetry/",
            {}, false, {{"eventId", "16"}}},
        {"ClaimDailyQuestMilestoneRequest", [] { return std::make_shared<ClaimDailyQuestMilestoneRequest>(2); }, "GET",
            "/users/events/claimeventdailyquest/", {{"dailyIndex", "2"}}},
        // Events progress: no event id at all.
        {"DailyTaskClaimedRequest", [] { return std::make_shared<DailyTaskClaimedRequest>(); }, "GET",
            "/users/eventsProgress/dailyTaskClaimed/", {}},
        {"DailyTaskMilestoneClaimedRequest", [] { return std::make_shared<DailyTaskMilestoneClaimedRequest>(3); },
            "GET", "/users/eventsProgress/claimDailyTaskMilestone/", {{"milestoneId", "3"}}},
        {"ExpPotionCollectedRequest", [] { return std::make_shared<ExpPotionCollectedRequest>(); }, "GET",
            "/users/eventsProgress/expPotCollected/", {}},
        {"StaminaPotCollectedRequest", [] { return std::make_shared<StaminaPotCollectedRequest>(); }, "GET",
            "/users/eventsProgress/staminaPotCollected/", {}},
    };

    // A recognisable value to look for in the save text. It is set before the loop, so it is there
    // whether a request takes the save when it is built or when it is sent.
    ThePlayer().Experience = 12;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // Kept in a variable because the same request is needed again below for its header names.
        std::shared_ptr<Request> request = row.Create();
        RecordedRequest seen = SendAndRecord(request);
        EXPECT_EQ(seen.Method, row.Method);
        // The table's paths are relative to the base: "/users/login/" must arrive as
        // "/api/users/login/". The trailing slash is part of the comparison; in the table the GET
        // paths have one and the POST paths do not.
        EXPECT_EQ(seen.Path, std::string("/api") + row.Path);
        Pairs params = seen.Params;
        // The save counts only in the last place. Sent earlier, it would leave this false and also
        // stay among the parameters, so a row with a save would fail twice. The check for an empty
        // list must come first, since back() on an empty vector is undefined.
        const bool saveLast = !params.empty() && params.back().first == "save";
        EXPECT_EQ(saveLast, row.Save);
        if (saveLast) {
            // A fragment is enough to show that the current player was written; the save's full
            // text would tie every row to the save format.
            EXPECT_NE(params.back().second.find("\"Experience\":12"), std::string::npos);
            // Removed so that the rest can be compared with row.Params, which leaves the save out.
            params.pop_back();
        }
        EXPECT_EQ(params, row.Params);
        // Only a GET is held to this: its parameters travel in the query, so a query must exist
        // exactly when the row has parameters. No GET row expects a save, so row.Params is the
        // full list for them.
        if (std::string(row.Method) == "GET") {
            EXPECT_EQ(seen.HasQuery, !row.Params.empty()); // an empty list leaves no "?"
        }
        // A copy for this row, to which its own headers are added in order; event rows end up with
        // "eventId" after "exp".
        std::vector<std::string> headers = COMMON_HEADERS;
        for (const auto& [name, value] : row.ExtraHeaders) {
            headers.push_back(name);
            // The value is read from what the server received, while the names and their order are
            // checked below on the exchange.
            EXPECT_EQ(seen.Header(name), value);
        }
        // Equality of the whole list also catches a header too many, such as an event id on a
        // request that should not carry one.
        EXPECT_EQ(HeaderNames(*request), headers);
        EXPECT_EQ(seen.Header("userId"), "user-5");
    }
}

// This request replaces the common headers instead of adding to them. It runs twice, without and
// with a signed-in account, and only the second may carry the account's id.
TEST_F(RequestCatalogueTest, TheDeviceConnectionSendsOnlyItsOwnHeaders)
{
    auto request = std::make_shared<ConnectDeviceRequest>();
    RecordedRequest seen = SendAndRecord(request);
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Path, "/api/connectDevice/");
    EXPECT_FALSE(seen.HasQuery);
    // The complete list, in order: the common deviceId is kept, and Content-Type is set although
    // the request is a GET without a body.
    EXPECT_EQ(HeaderNames(*request), (std::vector<std::string>{"Content-Type", "deviceId"}));
    EXPECT_EQ(seen.Header("Content-Type"), "application/json");
    EXPECT_EQ(seen.Header("deviceId"), "device-1");
    // Absence is checked on the received request as well, name by name, because an HTTP client may
    // add headers of its own that a full comparison would trip over.
    for (const char* common : {"userId", "platform", "version", "app_id", "exp", "gamecenterId"}) {
        EXPECT_FALSE(seen.Header(common)) << common;
    }

    GameManager::SetSocial(std::make_shared<SignedIn>());
    // The new request is assigned inside the call, so that the header check below looks at this
    // one and not at the request made before the account was set.
    seen = SendAndRecord(request = std::make_shared<ConnectDeviceRequest>());
    EXPECT_EQ(HeaderNames(*request), (std::vector<std::string>{"Content-Type", "deviceId", "gamecenterId"}));
    EXPECT_EQ(seen.Header("gamecenterId"), "gc-1");
}

// Here the save is the first parameter, not the last as in the catalogue's other saves, and the
// two statistics follow it. That is why the upload has its own test and no row in the table.
TEST_F(RequestCatalogueTest, TheSaveUploadCarriesTheRecordAndBothStatisticsItself)
{
    ThePlayer().Experience = 40;
    RecordedRequest seen = SendAndRecord(std::make_shared<SavePlayerRequest>());
    EXPECT_EQ(seen.Method, "POST");
    EXPECT_EQ(seen.Path, "/api/users/saveUser");
    // Fatal on purpose: the lines below index into the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(seen.Params.size(), 3u);
    EXPECT_EQ(seen.Params[0].first, "save");
    EXPECT_NE(seen.Params[0].second.find("\"Experience\":40"), std::string::npos);
    EXPECT_EQ(seen.Params[1].first, "stats");
    // The same experience is written differently in the two texts: an integer 40 in the save, a
    // real 40.0 in the statistics.
    EXPECT_NE(seen.Params[1].second.find("\"Exp\":40.0"), std::string::npos) << seen.Params[1].second;
    EXPECT_EQ(seen.Params[2].first, "yesStats");
    // The content varies with the moment, so only the shape is checked: a JSON object that holds a
    // Timestamp.
    EXPECT_EQ(seen.Params[2].second.front(), '{');
    EXPECT_NE(seen.Params[2].second.find("\"Timestamp\""), std::string::npos);

    // Without a player record both statistics go as "{}".
    GameManager::ResetState();
    seen = SendAndRecord(std::make_shared<SavePlayerRequest>());
    // The save parameter is still sent, with empty text, so the three names and their order stay
    // the same with or without a player.
    EXPECT_EQ(seen.Params, (Pairs{{"save", ""}, {"stats", "{}"}, {"yesStats", "{}"}}));
}

TEST_F(RequestCatalogueTest, TheScoreReportWritesItsLine)
{
    // Capturing has to start before the request is built, because the line is written by the
    // constructor. Nothing is sent in this test.
    QuorlinLogic::Testing::LogCapture log;
    ReportScoreRequest request("exp", 99.5, 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Reporting score: 99.5 for rank type: $exp"));
}

// A stackable trophy and a guild rune, each with one modifier of 0.0005 that counts for all three
// sums, so that the sums are 0.0005 per unit held.
class ModifierThresholdTest : public RequestCatalogueTest {
protected:
    // The trophy goes into the player's own inventory and the rune into the guild's, which lets
    // the tests tell the two sources apart.
    static constexpr int TROPHY = 21;
    static constexpr int RUNE = 40;

    // Links the chain from a held item to a sum: both templates name modifier 100, and the save
    // defines modifier 100 with its value and its three flags. An amount in an inventory is then
    // all a test has to supply.
    void SetUp() override
    {
        RequestCatalogueTest::SetUp();
        auto templates = std::make_shared<ItemTemplates>();
        for (auto [id, type] : {std::pair{TROPHY, ItemType::Trophy}, std::pair{RUNE, ItemType::GuildRune}}) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Type = type;
            model->Amount = 1;
            model->IsStackable = true;
            // This number must match both the modifier's Id and its key in the save's map below;
            // otherwise holding the item would add nothing.
            model->ModifiersList = {100};
            templates->Items.push_back(model);
        }
        GameManager::Items().Refresh(templates);
        auto modifier = std::make_shared<Modifier>();
        modifier->Id = 100;
        modifier->Value = 0.0005f;
        // With all three flags on one modifier, the cooldown and the experience parameter are
        // expected to have the same text as long as no guild or VIP boost comes in.
        modifier->IsGiftTimeModifier = modifier->IsDonationTimeModifier = modifier->IsDonationXpModifier = true;
        Save->Modifiers = std::map<int, std::shared_ptr<Modifier>>{{100, modifier}};
        // Handed over only once the save's map is filled, as the modifiers are taken from the
        // save.
        GameManager::Modifiers().Set(*Save);
    }
    // Templates, modifiers and the VIP configuration are reached through global managers, so each
    // is put back to empty for the next test. The base's tear-down comes last, because Save is
    // still needed here.
    void TearDown() override
    {
        // Only one test registers a VIP configuration, but clearing it here also covers that test
        // ending early.
        ConfigAssets::RegisterVipConfig(nullptr);
        GameManager::Items().Refresh(nullptr);
        Save->Modifiers.reset();
        GameManager::Modifiers().Set(*Save);
        RequestCatalogueTest::TearDown();
    }

    // Replaces the whole trophy inventory with one entry, so calls do not add up: holding 2 after
    // 1 means 2, not 3.
    void HoldTrophies(double amount)
    {
        Inventory& trophies = ThePlayer().GetTrophies();
        trophies.ItemIdToAmount = std::map<int, double>{{TROPHY, amount}};
        // The amounts were written straight into the map, so anything the inventory had worked out
        // from the old ones has to be dropped. Without this a later case could be measured with
        // the amount of an earlier one.
        trophies.ClearCached();
    }

    static std::optional<std::string> ParamOf(const RecordedRequest& seen, const std::string& name)
    {
        return seen.Param(name);
    }
};

// The limit is first tested on the bare predicate, then through three real requests with 0 to 3
// trophies held, where a sum that is too small must leave the parameter out altogether.
TEST_F(ModifierThresholdTest, GiftAndDonationModifiersGoOnlyAbove0001)
{
    // A sum of exactly 0.001 stays home; the next double above it goes.
    EXPECT_FALSE(Wire::IsModifierSent(0.001));
    // The smallest possible step over the limit shows that the comparison is strict and has no
    // tolerance.
    EXPECT_TRUE(Wire::IsModifierSent(std::nextafter(0.001, 1.0)));
    EXPECT_FALSE(Wire::IsModifierSent(0));

    // Modifier values are floats: 0.0005f once is below, twice just above 0.001.
    const double each = static_cast<double>(0.0005f);
    struct Case {
        double Trophies; // whole units of the trophy
        bool Sent;
    };
    // The switch lies between one trophy (about 0.0005) and two (just over 0.001).
    const Case cases[] = {{0, false}, {1, false}, {2, true}, {3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Trophies);
        HoldTrophies(c.Trophies);
        RecordedRequest gift = SendAndRecord(std::make_shared<SendGiftRequest>("f", Package({{7, 1}})));
        RecordedRequest all = SendAndRecord(std::make_shared<SendGiftToAllRequest>(
            std::vector<std::shared_ptr<SafeUser>>{Receiver("f")}, Package({{7, 1}})));
        RecordedRequest donation = SendAndRecord(std::make_shared<DonateGuildRequest>(false));
        // An empty optional stands for a missing parameter, so the comparisons below tell "not
        // sent" from "sent with another text". The text comes from the same formatter and the same
        // product as the request's.
        const std::optional<std::string> expected
            = c.Sent ? std::optional<std::string>(Request::FormatReal(each * c.Trophies)) : std::nullopt;
        EXPECT_EQ(gift.Param("cooldownMod"), expected);
        EXPECT_EQ(all.Param("cooldownMod"), expected);
        EXPECT_EQ(donation.Param("cooldownMod"), expected);
        // Equal to the cooldown sum only because this test has no guild and no VIP boost; both
        // would raise the experience alone.
        EXPECT_EQ(donation.Param("xpMod"), expected);
        // The order: the receiver, the package, the modifier, then the save.
        EXPECT_EQ(gift.Params.back().first, "save");
        // The places depend on what goes before: receiverId, itemIDs and itemAmounts put the
        // gift's modifier at index 3, while isBoosted alone puts the donation's at index 1.
        if (c.Sent) {
            EXPECT_EQ(gift.Params[3].first, "cooldownMod");
            EXPECT_EQ(donation.Params[1].first, "cooldownMod");
            EXPECT_EQ(donation.Params[2].first, "xpMod");
        }
    }
    // Doubling a float gives another exact float, so the shortest float text applies. Cut to 15
    // digits as a plain double it would read 0.00100000004749745.
    EXPECT_EQ(Request::FormatReal(each * 2), "0.001"); // 0.001f, widened
}

// The exact text of numbers on the wire: a float the logic keeps goes in its own shortest text, not
// its double widening's digits; whole amounts in arrays go without a fraction; doubles keep at most
// 15 significant digits.
TEST_F(RequestCatalogueTest, NumbersGoOnTheWireInTheirShortestText)
{
    struct Case {
        double Score;
        double Modifier;
        const char* ScoreText;
        const char* ModifierText;
    };
    // Each row pins one formatting case. 1E+15 is where the exponent form starts, while
    // 1073741824, which a float holds exactly, keeps all ten digits. 0.1f widens to
    // 0.10000000149011612 and must still go as 0.1. One third is no exact float, so it gets 15
    // digits, and 0.30000000000000004 rounds to 0.3 at that length.
    const Case cases[] = {
        {1e15, static_cast<double>(0.1f), "1E+15", "0.1"},
        {0.30000000000000004, static_cast<double>(0.3f), "0.3", "0.3"},
        {1073741824.0, static_cast<double>(1.5e-5f), "1073741824", "1.5E-05"},
        {1234.5, 1.0 / 3.0, "1234.5", "0.333333333333333"},
        {-2.0, 0.1, "-2", "0.1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ScoreText);
        RecordedRequest seen = SendAndRecord(std::make_shared<ReportScoreRequest>("exp", c.Score, c.Modifier));
        EXPECT_EQ(seen.Param("score"), c.ScoreText);
        EXPECT_EQ(seen.Param("extraExpModifier"), c.ModifierText);
    }

    RecordedRequest gift = SendAndRecord(std::make_shared<SendGiftRequest>(
        "f-1", Package({{7, 2.0}, {8, static_cast<double>(0.1f)}, {9, 1e15}, {10, 0.30000000000000004}})));
    // Amounts inside the JSON array follow other rules than plain parameters: 1e15 is spelled out
    // with all its zeros instead of 1E+15, and 0.30000000000000004 keeps its 17 digits instead of
    // becoming 0.3. Only the float 0.1 looks the same in both.
    EXPECT_EQ(gift.Param("itemAmounts"), "[2,0.1,1000000000000000,0.30000000000000004]");
}

// Adds the sources of the experience modifier one at a time and then takes the boost away again,
// so each expected sum differs from the one before by a single part.
TEST_F(ModifierThresholdTest, TheDonationExperienceAddsTheOwnGuildsRunesAndTheVipBoost)
{
    const double each = static_cast<double>(0.0005f);
    const double boost = static_cast<double>(0.25f);
    // Four trophies give about 0.002, which is over the sending limit on its own; the first check
    // would otherwise find no parameter at all.
    HoldTrophies(4);
    auto vip = std::make_shared<VIPConfig>();
    vip->DonateBoost = 0.25f;
    ConfigAssets::RegisterVipConfig(vip);
    // A new request on each call, so that the answer reflects the state at that moment and not
    // that of an earlier donation.
    auto xpMod = [&] { return SendAndRecord(std::make_shared<DonateGuildRequest>(true)).Param("xpMod"); };
    EXPECT_EQ(xpMod(), Request::FormatReal(4 * each)); // logged out: not VIP, no guild

    LogInWithVip(3600);
    // The configuration was registered before the first check, but the boost appears only now that
    // the player is logged in with VIP: about 0.002 + 0.25 = 0.252.
    EXPECT_EQ(xpMod(), Request::FormatReal(4 * each + boost));
    auto record = std::make_shared<GuildModel>();
    record->GuildId = "g-1";
    auto guild = std::make_shared<Guild>(record);
    guild->Inventory().ItemIdToAmount = std::map<int, double>{{RUNE, 2}};
    // The runes sit in the guild's inventory, not the player's, and count once this guild is the
    // player's own.
    GameManager::Backend().Guilds().SetMyGuild(guild);
    RecordedRequest seen = SendAndRecord(std::make_shared<DonateGuildRequest>(true));
    // Four trophies, two runes and the boost: about 0.002 + 0.001 + 0.25 = 0.253, while the
    // cooldown stays at the trophies' 0.002.
    EXPECT_EQ(seen.Param("xpMod"), Request::FormatReal(4 * each + 2 * each + boost));
    EXPECT_EQ(seen.Param("cooldownMod"), Request::FormatReal(4 * each)); // the guild's runes count for experience only

    ConfigAssets::RegisterVipConfig(nullptr); // no VIP asset: no boost
    // The login and the guild are unchanged, so removing the configuration takes away just the
    // 0.25 and leaves about 0.003.
    EXPECT_EQ(xpMod(), Request::FormatReal(4 * each + 2 * each));
}

// Both requests are only built, not sent; the checks read the items and parameters straight from
// the objects.
TEST_F(RequestCatalogueTest, AGiftKeepsThePackageOrderAndNamesAnItemOnce)
{
    QuorlinLogic::Testing::LogCapture log;
    SendGiftRequest gift("f", Package({{9, 1}, {3, 2}, {9, 5}}));
    // The first entry for an item wins: the second 9 is dropped with its amount of 5, not added to
    // make 6. The order is that of the package, so 9 stays ahead of 3.
    EXPECT_EQ(gift.Items(), (std::vector<std::pair<int, double>>{{9, 1}, {3, 2}}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "names the item 9 twice"));
    // The emptiest input: no receivers and no package. It must build without failing, report no
    // items and still name "receivers" first, as an empty JSON array.
    SendGiftToAllRequest none(std::vector<std::shared_ptr<SafeUser>>{}, nullptr);
    EXPECT_TRUE(none.Items().empty());
    EXPECT_EQ(none.GetParams()->front(), (std::pair<std::string, std::string>{"receivers", "[]"}));
}

} // namespace
} // namespace Velmora
