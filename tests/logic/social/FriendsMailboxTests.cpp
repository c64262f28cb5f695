// Friends, blessings, gifts and mailbox rules without a server: the bless cooldown bound, blessing
// validity, the cap and the 5-second memo, the Watts bonus, the refusals and in-flight marks of
// blessings and gifts, bless-all, invitations, the gift cooldown with its three reductions, the
// receiver walk, packages, invitation validity and the receive date under another time zone.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/economy/Modifiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/economy/SocialIncomeBonuses.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/SocialFixture.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic {
namespace {

using Testing::SocialFixture;

// Drives friends, blessings, gifts and the mailbox through the global backend, with a logged-in
// user whose record the tests edit directly and a network that keeps requests in Sent until a test
// answers them. A call is either refused on the spot, by an alert, a log line or a callback, or it
// sends a request. CallOnFinished then brings the answer, and OnDroppedByAlert ends a request
// without one. Cooldowns are set up with timestamps relative to the server time. Alerts, blocker
// states and sent requests pile up within a test, so later indexes and counts include earlier
// steps.
class FriendsTest : public SocialFixture {
protected:
    void SetUp() override
    {
        SocialFixture::SetUp();
        LogIn();
        // The friends belong to the record of the logged-in user, so they are set after LogIn, and
        // again by a test that logs in anew and needs them.
        UserRecord->FriendIds = std::vector<std::string>{"f-1", "f-2", "f-3"};
    }

    static Friends& TheFriends() { return GameManager::Backend().Friends(); }
    static Mailbox& TheMailbox() { return GameManager::Backend().Mailbox(); }
    // Works on a copy, or on an empty map when there is no progress, so asking for a task without
    // an entry gives 0 and adds nothing to the player's own map.
    double Task(TaskType type) { return ThePlayer().DailyTasksProgress.value_or(std::map<TaskType, double>{})[type]; }

    // The data is the raw body that the code under test reads: a plain true by default, a number
    // for bless-all and JSON for the mailbox.
    static std::shared_ptr<RequestResponse> Answer(ResponseStatus status, std::string data = "true")
    {
        auto response = std::make_shared<RequestResponse>();
        response->Status = status;
        response->RawData = std::move(data);
        return response;
    }

    // Puts a copy of the current configuration in force and returns it, so a test can still change
    // values through the pointer. Changes from earlier calls are carried along.
    std::shared_ptr<NetworkConfig> Tunables()
    {
        auto tunables = std::make_shared<NetworkConfig>(*GameManager::Backend().NetworkConfiguration());
        GameManager::Backend().SetNetworkConfiguration(tunables);
        return tunables;
    }
};

// A blessing 86400 seconds old leaves 0 seconds, one of 86399 leaves 1 and refuses. The entry for
// f-1 that is 10 seconds old comes later in the list and does not count, and f-3 without an entry
// is ready.
TEST_F(FriendsTest, AFriendCanBeBlessedAgainExactlyOneCooldownLater)
{
    const double now = Timer::ServerTimestamp();
    UserRecord->SentBlessings
        = std::vector<FriendBlessModel>{{now - 86400, "f-1"}, {now - 86399, "f-2"}, {now - 10, "f-1"}};
    EXPECT_EQ(TheFriends().SecondsLeftToNextBless("f-1"), 0); // the first entry decides
    EXPECT_TRUE(TheFriends().IsAbleToBlessFriend("f-1"));
    EXPECT_EQ(TheFriends().SecondsLeftToNextBless("f-2"), 1);
    EXPECT_FALSE(TheFriends().IsAbleToBlessFriend("f-2"));
    EXPECT_EQ(TheFriends().SecondsLeftToNextBless("f-3"), 0);
}

// A blessing is valid at 21599 seconds and no longer at 21600. The clock is then moved to exactly
// five seconds after the first count and just past it, to find where the remembered count gives
// way to a new one.
TEST_F(FriendsTest, ValidBlessingsAreCountedCappedAndRememberedForFiveSeconds)
{
    const double now = Timer::ServerTimestamp();
    UserRecord->ReceivedBlessings = std::vector<FriendBlessModel>{
        {now - 100, "f-1"}, {now - 200, "f-2"}, {now - 21599, "f-3"}, {now - 21600, "f-4"}};
    EXPECT_EQ(TheFriends().GetBlessingsCount(), 3u); // the one 21600 s old has run out
    EXPECT_TRUE(TheFriends().IsReceivedBlessFromFriend("f-1"));
    EXPECT_FALSE(TheFriends().IsReceivedBlessFromFriend("f-4"));
    // The three valid blessings add up to 0.15, so 100 Watts become 115.
    EXPECT_NEAR(TheFriends().GetTotalPowderModificator(), 0.15, 1e-12);
    double watts = 100;
    SocialIncomeBonuses::AddBlessingsPowderModifier(watts);
    EXPECT_NEAR(watts, 115, 1e-9);

    // Two more blessings within five seconds are not seen; a moment later they are (and the one
    // that had a second left has run out).
    UserRecord->ReceivedBlessings->push_back({now, "f-5"});
    UserRecord->ReceivedBlessings->push_back({now, "f-6"});
    // At exactly five seconds the remembered 3 still stands. After another 0.01 the list is
    // counted anew: f-3 and f-4 have run out, and f-1, f-2, f-5 and f-6 make 4.
    At(Now + 5);
    EXPECT_EQ(TheFriends().GetBlessingsCount(), 3u);
    At(Now + 0.01);
    EXPECT_EQ(TheFriends().GetBlessingsCount(), 4u);

    // More valid blessings than friends allowed count as the limit, and the stored count is capped
    // too, so reads within five seconds answer the same.
    UserRecord->ReceivedBlessings->push_back({now, "f-7"});
    // Five blessings are valid now, with f-7 added, against a limit of 4. The clock has to move
    // past the five seconds again before the new limit can show in the count.
    Tunables()->MaxNumberOfFriends = 4;
    At(Now + 6);
    EXPECT_EQ(TheFriends().GetBlessingsCount(), 4u);
    EXPECT_EQ(TheFriends().TestBlessCount(), 4u);
    At(Now + 1);
    EXPECT_EQ(TheFriends().GetBlessingsCount(), 4u);

    // A bonus of 0.01 or less adds nothing; logged out nothing counts.
    Tunables()->BlessPowderModificator = 0.0025;
    watts = 100;
    SocialIncomeBonuses::AddBlessingsPowderModifier(watts);
    EXPECT_EQ(watts, 100);
    // The count made a second ago is still remembered, so this checks that being logged out goes
    // before the remembered value.
    GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_EQ(TheFriends().GetBlessingsCount(), 0u);
}

// The number of callbacks tells the outcomes apart. A stranger, a cooldown and a success call
// back; a second try during flight, a server alert and a failed answer do not.
TEST_F(FriendsTest, BlessingRefusalsAndAServerAlertLeaveNothingInFlight)
{
    Testing::LogCapture capture;
    int calls = 0;
    auto done = [&] { ++calls; };
    // Not a friend: called back, nothing else.
    TheFriends().BlessFriend("stranger", done);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Alerts->Shown.empty());
    // Cooling down: an error line and the callback.
    UserRecord->SentBlessings = std::vector<FriendBlessModel>{{Timer::ServerTimestamp() - 10, "f-2"}};
    TheFriends().BlessFriend("f-2", done);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(capture.Contains("User wasn't able to be blessed"));
    EXPECT_TRUE(Network->Sent.empty());

    // In flight: a second bless is refused with a warning and no callback.
    TheFriends().BlessFriend("f-1", done);
    ASSERT_EQ(Network->Sent.size(), 1u);
    // The mark covers blessing as a whole and not one friend: f-3 is refused although the open
    // request is for f-1.
    TheFriends().BlessFriend("f-3", done);
    EXPECT_EQ(Network->Sent.size(), 1u);
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(capture.Contains(Platform::LogLevel::Warning, "This was attempt to send request double"));

    // The server answers with an alert: the request ends there, and the next bless goes out.
    Network->Sent[0]->OnDroppedByAlert();
    EXPECT_FALSE(TheFriends().IsBlessInFlight());
    TheFriends().BlessFriend("f-3", done);
    ASSERT_EQ(Network->Sent.size(), 2u);

    // A failed answer: its alert, no callback, nothing granted, nothing in flight.
    Network->Sent[1]->CallOnFinished(Answer(ResponseStatus::Error).get());
    EXPECT_EQ(Alerts->Shown.back(), "THERE_WAS_A_PROBLEM_WITH_SENDING_BLESS_PLASE_TRY_AGAIN_LATER");
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(TheFriends().IsBlessInFlight());
    EXPECT_EQ(Owned().GetAmount(BLESS_COIN), 0);

    // Success: a bless coin, the task, the statistic, the alert, then the callback.
    TheFriends().BlessFriend("f-3", done);
    // Index 2, because Sent still holds the dropped and the failed request.
    Network->Sent[2]->CallOnFinished(Answer(ResponseStatus::Ok).get());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Owned().GetAmount(BLESS_COIN), 1);
    EXPECT_EQ(Task(TaskType::BlessFriend), 1);
    EXPECT_EQ(ThePlayer().NumberOfBlessingsGiven, 1u);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_BLESS_SENT_SUCCSEFULY");
    // Three requests give three true values. The failed and the successful answer add a false
    // each, and the dropped one adds none here.
    EXPECT_EQ(
        Blocker->Plain, (std::vector<bool>{true, true, false, true, false})); // the alert's unblock is the pipeline's
}

// Asks for the refusal first and then makes the real call. Both must agree on the alert and the
// log line, and the call must answer once and send nothing.
TEST_F(FriendsTest, TheBlessQueriesAnswerTheRefusalTheBlessingShows)
{
    Testing::LogCapture capture;
    struct Case {
        const char* Name;
        bool LoggedIn;
        const char* Friend; // none: bless all
        double Gems;
        bool AllCooling;
        std::vector<std::string> Alert;
        // Null when the refusal writes no line; its LogLine is then expected to be empty.
        const char* Line;
    };
    const Case cases[] = {
        {"logged out", false, "f-1", 10, false, {"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"}, nullptr},
        {"not a friend", true, "stranger", 10, false, {}, nullptr},
        {"cooling down", true, "f-2", 10, true, {}, "User wasn't able to be blessed"},
        {"all: the premium short", true, nullptr, 1, false, {"NOT_ENOUGH_GEMS_ALERT:2"}, nullptr},
        {"all: every friend cooling down", true, nullptr, 10, true, {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first case logs out, so each pass logs in again and refills the friend list before
        // the cooldowns are set.
        LogIn();
        UserRecord->FriendIds = std::vector<std::string>{"f-1", "f-2", "f-3"};
        if (c.AllCooling) {
            const double at = Timer::ServerTimestamp() - 10;
            // All three friends need a fresh entry, because a single friend off cooldown is enough
            // for bless-all to go out.
            UserRecord->SentBlessings = std::vector<FriendBlessModel>{{at, "f-1"}, {at, "f-2"}, {at, "f-3"}};
        }
        if (!c.LoggedIn)
            GameManager::Backend().SetLoggedInUser(nullptr);
        // With 1 the premium does not cover bless-all. With 10 it does, so in the last case the
        // cooldowns are the one reason left.
        GameManager::Pocket().Premium().Initialize(c.Gems);
        Alerts->Shown.clear();
        const Refused refusal = c.Friend ? TheFriends().BlessRefusal(c.Friend) : TheFriends().BlessAllRefusal();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert);
        EXPECT_EQ(refusal->LogLine.empty(), c.Line == nullptr);
        int calls = 0;
        if (c.Friend)
            TheFriends().BlessFriend(c.Friend, [&] { ++calls; });
        else
            TheFriends().BlessAll([&](bool) { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Alerts->Shown, c.Alert);
        EXPECT_TRUE(!c.Line || capture.Contains(c.Line));
        EXPECT_TRUE(Network->Sent.empty());
    }
    // Logging in again clears the cooldowns of the last case, so neither query has a reason to
    // refuse.
    LogIn();
    UserRecord->FriendIds = std::vector<std::string>{"f-1", "f-2", "f-3"};
    EXPECT_FALSE(TheFriends().BlessRefusal("f-1"));
    EXPECT_FALSE(TheFriends().BlessAllRefusal());
}

// The premium is a condition here and not a price: 5 are still there after a success. Too little
// premium and no friend off cooldown both call back false without a request.
TEST_F(FriendsTest, BlessAllNeedsTheCostAndAFriendOffCooldownAndSpendsNothing)
{
    std::vector<bool> results;
    auto record = [&](bool result) { results.push_back(result); };
    GameManager::Pocket().Premium().Initialize(1);
    TheFriends().BlessAll(record);
    EXPECT_EQ(Alerts->Shown.size(), 1u); // the premium's not-enough alert
    GameManager::Pocket().Premium().Initialize(5);
    const double now = Timer::ServerTimestamp();
    UserRecord->SentBlessings = std::vector<FriendBlessModel>{{now - 10, "f-1"}, {now - 10, "f-2"}, {now - 10, "f-3"}};
    TheFriends().BlessAll(record);
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(Network->Sent.empty());

    UserRecord->SentBlessings->pop_back(); // f-3 is off cooldown
    TheFriends().BlessAll(record);
    ASSERT_EQ(Network->Sent.size(), 1u);
    EXPECT_TRUE(dynamic_cast<BlessAllFriendsRequest*>(Network->Sent[0].get()));
    // The 2 in the answer sets both rewards, two bless coins and two steps of the task. It does
    // not follow the friend list, which has three names.
    Network->Sent[0]->CallOnFinished(Answer(ResponseStatus::Ok, "2").get());
    EXPECT_EQ(results, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Owned().GetAmount(BLESS_COIN), 2);
    EXPECT_EQ(Task(TaskType::BlessFriend), 2);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 5);

    // A failed answer calls back false once and grants nothing.
    TheFriends().BlessAll(record);
    // A null response has to be handled like a failed one.
    Network->Sent[1]->CallOnFinished(nullptr);
    EXPECT_EQ(results, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Owned().GetAmount(BLESS_COIN), 2);
}

// An existing friend and a full list are refused before anything is sent, and the server then
// refuses once and agrees once. That makes three false values and one true.
TEST_F(FriendsTest, InvitingAndRemovingFriends)
{
    std::vector<bool> results;
    auto record = [&](bool result) { results.push_back(result); };
    TheFriends().InviteFriend("f-1", record);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_ALREADY_FRIEND");
    // Three friends against a limit of 3 already count as full, and the alert carries that limit.
    Tunables()->MaxNumberOfFriends = 3;
    TheFriends().InviteFriend("p-9", record);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_FULL_FRIENDS_LIST:3");
    EXPECT_TRUE(Network->Sent.empty());

    // The server refuses the invitation: false.
    Tunables()->MaxNumberOfFriends = 20;
    TheFriends().InviteFriend("p-9", record);
    Network->Sent[0]->CallOnFinished(Answer(ResponseStatus::Error).get());
    TheFriends().InviteFriend("p-9", record);
    Network->Sent[1]->CallOnFinished(Answer(ResponseStatus::Ok).get());
    EXPECT_EQ(results, (std::vector<bool>{false, false, false, true}));

    int calls = 0;
    int refreshes = 0;
    // The listener writes to a local variable, so it is removed before the test ends.
    GameManager::EventManager().OnFriendsRefresh.Add(this, [&] { ++refreshes; });
    // Removing someone who is not a friend shows an alert but still calls back; this is the first
    // of the two calls counted at the end.
    TheFriends().RemoveFriend("p-9", [&] { ++calls; });
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_NOT_FRIEND");
    TheFriends().RemoveFriend("f-2", [&] { ++calls; });
    ASSERT_EQ(Network->Sent.size(), 3u);
    Network->Sent[2]->CallOnFinished(nullptr);
    GameManager::EventManager().OnFriendsRefresh.Remove(this);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(refreshes, 1);
}

// The shares are added before they are taken off: 0.25 + 0.125 + 5 * 0.025 = 0.5, and half of the
// cooldown is 3600 seconds. Taken one after the other they would leave about 0.574 of it, and the
// check would fail.
TEST_F(FriendsTest, TheGiftCooldownTakesEveryReductionFromTheFullCooldown)
{
    // A chosen skill of 0.25, trophies of 0.125 and five guild levels of 0.025.
    auto skill = std::make_shared<Skill>();
    skill->Id = 1;
    skill->Type = SkillType::GiftsCooldownModifier;
    skill->Modifier = 0.25f;
    skill->UnlockRequirement = std::make_shared<Requirements>();
    Save->Skills.emplace();
    Save->Skills->push_back(skill);
    // The skill has to be chosen by the player besides being known to the save. The set is edited
    // directly, so SkillsChanged has to follow it.
    ThePlayer().ActiveSkills = std::set<int>{1};
    ThePlayer().SkillsChanged();
    auto modifier = std::make_shared<Modifier>();
    modifier->Id = 100;
    modifier->Value = 0.125f;
    modifier->IsGiftTimeModifier = true;
    Save->Modifiers = std::map<int, std::shared_ptr<Modifier>>{{100, modifier}};
    GameManager::ReInitialize(Save);
    auto trophy = std::make_shared<ItemModel>();
    trophy->Id = 30;
    trophy->Type = ItemType::Trophy;
    trophy->Amount = 1;
    trophy->IsStackable = true;
    // The trophy has no reduction of its own; it points to modifier 100, whose 0.125 counts
    // because the player owns one such trophy.
    trophy->ModifiersList = {100};
    auto templates = std::make_shared<ItemTemplates>();
    templates->Items.push_back(trophy);
    GameManager::Items().Refresh(templates);
    GameManager::Modifiers().Set(*Save);
    ThePlayer().GetTrophies().ItemIdToAmount = std::map<int, double>{{30, 1}};
    // The amounts were replaced directly, so what was cached from the old ones has to go.
    ThePlayer().GetTrophies().ClearCached();
    LogIn();
    // The last value, 0.025, is the share for each level of the guild skill set below; at level 5
    // it gives 0.125.
    Tunables()->GuildSkillsValues = std::vector<double>{1, 0.01, 0.01, 0.01, 0.02, 0.025};
    GameManager::Backend().SetNetworkConfiguration(GameManager::Backend().NetworkConfiguration());
    GuildRecord->GuildSkills = std::vector<std::shared_ptr<GuildSkillInfoModel>>{
        std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::GiftsCooldownModifier, 5})};

    EXPECT_NEAR(SentGiftModel::GetTimeBetweenGifts(), 3600, 1e-6);
    const double now = Timer::ServerTimestamp();
    // Against 3600 seconds, f-1 at 3599 has one second left and f-2 at 3601 is free. The first
    // entry decides here as well: the one for f-1 that is 9000 seconds old does not open it.
    UserRecord->SentGifts = std::vector<SentGiftModel>{{"f-1", now - 3599}, {"f-2", now - 3601}, {"f-1", now - 9000}};
    EXPECT_EQ(TheMailbox().GetSecondsLeftTillNextGift("f-1"), 1);
    EXPECT_FALSE(TheMailbox().IsAbleToBeSent("f-1"));
    EXPECT_TRUE(TheMailbox().IsAbleToBeSent("f-2"));
    EXPECT_TRUE(TheMailbox().IsAbleToBeSent("never-gifted"));
    EXPECT_EQ(TheMailbox().GetSecondsLeftTillNextGift("never-gifted"), 0);
    // The modifiers are global, so they are emptied and set again to keep the 0.125 out of later
    // tests.
    Save->Modifiers.reset();
    GameManager::Modifiers().Set(*Save);
}

// The walk takes receivers in list order, skips those still cooling down and stops when the gifts
// run out. With three gifts and five users that is a, b and c.
TEST_F(FriendsTest, AGiftToManyWalksTheReceiversAndSpendsOnlyOnSuccess)
{
    auto users = [](std::vector<std::string> ids) {
        std::vector<std::shared_ptr<SafeUser>> list;
        for (auto& id : ids) {
            auto record = std::make_shared<SafeUserModel>();
            record->UserId = id;
            list.push_back(std::make_shared<SafeUser>(record));
        }
        return list;
    };
    std::shared_ptr<Item> gift = Item::Create(1, GIFT);
    Owned().AddItem(GIFT, 3);
    std::vector<bool> results;
    auto record = [&](bool result) { results.push_back(result); };

    TheMailbox().SendGift(gift, users({"a", "b", "c", "d", "e"}), record);
    ASSERT_EQ(Network->Sent.size(), 1u);
    auto* sent = dynamic_cast<SendGiftToAllRequest*>(Network->Sent[0].get());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->ReceiverIds(), (std::vector<std::string>{"a", "b", "c"}));
    // While it travels a further gift is refused without a callback.
    TheMailbox().SendGift(gift, "z", record);
    EXPECT_TRUE(results.empty());
    // A failure spends nothing.
    Network->Sent[0]->CallOnFinished(Answer(ResponseStatus::Error).get());
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_EQ(Owned().GetAmount(GIFT), 3);
    EXPECT_FALSE(TheMailbox().IsGiftInFlight());

    // Only the fourth is past its cooldown.
    const double now = Timer::ServerTimestamp();
    // The walk has to pass three cooling receivers to reach d, and must leave out e behind it.
    UserRecord->SentGifts
        = std::vector<SentGiftModel>{{"a", now - 10}, {"b", now - 10}, {"c", now - 10}, {"e", now - 10}};
    TheMailbox().SendGift(gift, users({"a", "b", "c", "d", "e"}), record);
    sent = dynamic_cast<SendGiftToAllRequest*>(Network->Sent[1].get());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->ReceiverIds(), (std::vector<std::string>{"d"}));
    Network->Sent[1]->OnDroppedByAlert(); // a server alert frees the mark too
    EXPECT_FALSE(TheMailbox().IsGiftInFlight());

    TheMailbox().SendGift(gift, users({"x", "y"}), record);
    // Two receivers cost two gifts, so 3 become 1; the failed and the dropped request took none.
    // The statistic and the task count receivers too, not requests.
    Network->Sent[2]->CallOnFinished(Answer(ResponseStatus::Ok).get());
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_EQ(Owned().GetAmount(GIFT), 1);
    EXPECT_EQ(ThePlayer().NumberOfGiftsSended, 2u);
    EXPECT_EQ(Task(TaskType::SendGift), 2);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_GIFT_SENT_SUCCESFULY");

    // One receiver still cooling down: the cooldown alert.
    TheMailbox().SendGift(gift, "a", record);
    // A reverse search from position 0 can match at the very start alone, so this checks the
    // prefix and leaves the rest of the alert open.
    EXPECT_EQ(Alerts->Shown.back().rfind("COOLDOWN:", 0), 0u);
    EXPECT_EQ(results.back(), false);
}

// Ids and amounts are paired by position up to the shorter list, so id 3 has no amount and drops
// out. A repeated id keeps the later amount, 20 and not the sum 30, and without amounts there is
// no package.
TEST_F(FriendsTest, MessagesPairTheirPackageAndShowTheirDateInUtc)
{
    MailboxMessage message;
    message.ItemIds = std::vector<int>{1, 2, 3};
    message.ItemAmounts = std::vector<std::int64_t>{10, 20};
    std::shared_ptr<Reward> package = message.GetPackage();
    ASSERT_TRUE(package);
    EXPECT_EQ(package->ItemIdsAmount, (std::map<int, double>{{1, 10}, {2, 20}}));
    message.ItemIds = std::vector<int>{1, 1};
    EXPECT_EQ(message.GetPackage()->ItemIdsAmount, (std::map<int, double>{{1, 20}}));
    message.ItemAmounts.reset();
    EXPECT_FALSE(message.GetPackage());

    // A zone behind UTC makes any local conversion visible: timestamp 0 would then fall on the
    // last day of 1969.
    UseZone("EST5EDT");
    message.Timestamp = 0;
    EXPECT_EQ(message.GetReceivedDate(), "01/01/1970 00:00 UTC");
    // 13 hours, 7 minutes and 59 seconds into the day show as 13:07, so the seconds are cut and
    // not rounded up.
    message.Timestamp = DAY + 3600 * 13 + 60 * 7 + 59;
    EXPECT_EQ(message.GetReceivedDate(), "01/15/2027 13:07 UTC");

    // A guild invitation exactly three days old is still valid; one a second older is not.
    message.GuildIdOfInvitation = "g-9";
    message.GuildInvitationTimestamp = Timer::ServerTimestamp() - 259200;
    EXPECT_TRUE(message.IsGuildInvitationValid());
    message.GuildInvitationTimestamp -= 1;
    EXPECT_FALSE(message.IsGuildInvitationValid());
    EXPECT_FALSE(message.IsRegularGiftMessage());
}

// ClaimMessageRefusal must leave no trace when asked. ClaimMessage then has to show the same alert
// or write the same line, answer false once and send nothing.
TEST_F(FriendsTest, TheClaimQueryAnswersTheRefusalTheClaimShows)
{
    Testing::LogCapture capture;
    struct Case {
        const char* Name;
        bool LoggedIn;
        // When false the mailbox has no list at all, which is refused with a different line from a
        // list that lacks the number.
        bool Fetched;
        int Number;
        std::vector<std::string> Alert;
        const char* Line;
    };
    const Case cases[] = {
        {"logged out", false, true, 1, {"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"}, nullptr},
        {"nothing fetched", true, false, 1, {}, "Can't claim message, messages are null"},
        {"no such message", true, true, 9, {}, "Can't claim message by number, couldnt find it in mailbox"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The mailbox outlives a pass. Without the reset, the case with nothing fetched would
        // still find message 1 from the case before.
        GameManager::Backend().Mailbox().ResetState();
        LogIn();
        if (c.Fetched) {
            // The fetch is made and answered while logged in. The first case logs out after it, so
            // there the login is the one thing missing.
            TheMailbox().GetAndRefreshIfNeeded(nullptr, true);
            Network->Sent.back()->CallOnFinished(
                Answer(ResponseStatus::Ok, R"({"Messages":[{"Number":1,"ItemIds":[7],"ItemAmounts":[5]}]})").get());
        }
        if (!c.LoggedIn)
            GameManager::Backend().SetLoggedInUser(nullptr);
        // The fetch's own request is dropped, so the empty check at the end speaks for the claim
        // alone.
        Network->Sent.clear();
        Alerts->Shown.clear();
        const Refused refusal = TheMailbox().ClaimMessageRefusal(c.Number);
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert);
        EXPECT_EQ(refusal->LogLine, c.Line ? c.Line : "");
        // The capture spans the whole loop, but each line belongs to a single case and so cannot
        // be there before its claim.
        EXPECT_FALSE(c.Line && capture.Contains(c.Line)) << "nor writes the line";
        std::vector<bool> results;
        TheMailbox().ClaimMessage(c.Number, [&](bool done) { results.push_back(done); });
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(Alerts->Shown, c.Alert);
        EXPECT_TRUE(!c.Line || capture.Contains(c.Line));
        EXPECT_TRUE(Network->Sent.empty());
    }
    // The list fetched for the last case is still there, so message 1 is found and nothing is
    // refused.
    LogIn();
    EXPECT_FALSE(TheMailbox().ClaimMessageRefusal(1));
}

// Two calls end here without running their callback. Neither may leave input blocked, and the
// refused invitation must not lose its message.
TEST_F(FriendsTest, AnswersThatCallNothingBackLeaveNothingWaiting)
{
    TheMailbox().GetAndRefreshIfNeeded(nullptr, true);
    ASSERT_EQ(Network->Sent.size(), 1u);
    // Message 1 carries an item and message 2 an invitation from p-5, which the reply below finds
    // by its number.
    Network->Sent[0]->CallOnFinished(Answer(ResponseStatus::Ok,
        R"({"Messages":[{"Number":1,"ItemIds":[7],"ItemAmounts":[5]},{"Number":2,"FriendIdInvitiation":"p-5"}]})")
                                         .get());
    ASSERT_EQ(TheMailbox().GetAllMessages()->size(), 2u);
    int calls = 0;

    // Claim-all without the premium: the premium's alert only; nothing sent, nothing blocked.
    GameManager::Pocket().Premium().Initialize(1);
    TheMailbox().ClaimAllRegularGifts([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Alerts->Shown.size(), 1u);
    EXPECT_EQ(Network->Sent.size(), 1u);
    EXPECT_TRUE(Blocker->Plain.empty());

    // A friend invitation the server refuses: its alert, the message stays, input is free again.
    TheMailbox().SendResponseToFriendInvitations(true, 2, [&] { ++calls; });
    ASSERT_EQ(Network->Sent.size(), 2u);
    auto* sent = dynamic_cast<AcceptDeclineFriendInvitationRequest*>(Network->Sent[1].get());
    ASSERT_TRUE(sent);
    // The request carries the id of the inviting player taken from message 2, not the message
    // number.
    EXPECT_EQ(sent->Value<0>(), "p-5");
    // The status is Ok and the body false: the request went through but the server said no, so the
    // status alone must not count as success.
    Network->Sent[1]->CallOnFinished(Answer(ResponseStatus::Ok, "false").get());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Alerts->Shown.back(), "ALERT_FRIEND_NOT_ACCEPTED");
    EXPECT_EQ(TheMailbox().GetAllMessages()->size(), 2u);
    // The blocker was still empty before this request, so the pair is its own: blocked when sent,
    // freed by the answer.
    EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true, false}));
}

} // namespace
} // namespace QuorlinLogic
