/*
 * Turns the words of the party, friend, gift, mail and ranking script commands into backend
 * requests, and copies the community data the backend holds into the captured game state. Each
 * command returns a text: empty once its request has been handed over, otherwise the usage or the
 * reason it was not. The outcome itself comes later through Print, which the callbacks hold by
 * value because they may run after the command has returned. Some steps build on earlier ones:
 * answering mail needs a fetched mailbox, and opening a party first refreshes its data and
 * configuration.
 */
#include "client/shell/CommunityCommands.hpp"

#include <charconv>
#include <memory>
#include <type_traits>

#include "client/shell/GameState.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/items/Item.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/Leaderboards.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/UserScore.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Velmora::CommunityCommands {
namespace {

using QuorlinLogic::GameManager;

// Accepts the text only when the number uses all of it: "12" passes, while "12x", " 12" and "+12"
// do not. A number too large for T comes back as an error and is refused as well. The callers use
// the value only after a true answer.
template <class T> bool Parse(const std::string& text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The invitation tests come first and "gift" is what remains, so a message that matches none of
// the three tests is listed as a gift.
const char* KindOf(const QuorlinLogic::MailboxMessage& message)
{
    if (message.IsGuildInvitation())
        return "guild";
    if (message.IsFriendInvitation())
        return "friend";
    return message.IsDevMessage() ? "dev" : "gift";
}

std::string MailJson(const QuorlinLogic::Mailbox::Messages& messages)
{
    Platform::JsonWriter writer;
    writer.StartArray();
    for (const auto& message : messages) {
        if (!message)
            continue;
        writer.StartObject();
        writer.Key("number");
        writer.Int(message->Number);
        writer.Key("kind");
        writer.String(KindOf(*message));
        writer.Key("sender");
        writer.String(message->SenderId);
        writer.Key("items");
        writer.StartObject();
        // Ids and amounts are two lists matched by position, and the shorter one sets the end: ids
        // {5, 9} with amounts {2} write item 5 only. When either list is absent the items object
        // is still written, but empty, so readers find the key in each message.
        if (message->ItemIds && message->ItemAmounts)
            for (std::size_t i = 0; i < message->ItemIds->size() && i < message->ItemAmounts->size(); ++i) {
                writer.Key(std::to_string((*message->ItemIds)[i]));
                writer.Double(static_cast<double>((*message->ItemAmounts)[i]));
            }
        writer.EndObject();
        writer.Key("date");
        writer.String(message->GetReceivedDate());
        writer.EndObject();
    }
    writer.EndArray();
    return writer.TakeText();
}

// Serves both player and guild rankings. The rows are dereferenced unchecked, so the list must
// hold no null entries. The finished text stays in the writer for the caller to take.
template <class Row> void RowsJson(Platform::JsonWriter& writer, const std::vector<std::shared_ptr<Row>>& rows)
{
    writer.StartArray();
    for (const auto& row : rows) {
        writer.StartObject();
        writer.Key("id");
        // Chosen at compile time because the row types name their id differently; an ordinary if
        // would have to compile both calls for each type.
        if constexpr (std::is_same_v<Row, QuorlinLogic::UserScore>)
            writer.String(row->UserId());
        else
            writer.String(row->GuildId());
        writer.Key("rank");
        writer.Int(row->Rank());
        writer.Key("score");
        writer.Double(static_cast<double>(row->Score()));
        writer.EndObject();
    }
    writer.EndArray();
}

} // namespace

std::optional<std::string> ExecuteParty(const std::vector<std::string>& words, const Print& print)
{
    QuorlinLogic::GuildParty& party = GameManager::Backend().GuildParty();
    const std::string action = words.size() > 1 ? words[1] : std::string();
    if (action == "open" && words.size() == 2) {
        // The screens fetch the party and its configuration before they offer the opening.
        auto open = [print] {
            GameManager::Backend().GuildParty().OpenParty([print] {
                print(std::string("party open ") + (GameManager::Backend().GuildParty().IsOpened() ? "true" : "false"));
            });
        };
        // The steps run as a chain of callbacks: refresh the party, fetch the configuration if it
        // has not been received, then open. The opening must wait for the earlier answers, so it
        // is passed along as a closure.
        party.RefreshTodayPartyData([open] {
            QuorlinLogic::Backend& backend = GameManager::Backend();
            if (backend.GuildParty().IsConfigReceived()) {
                open();
                return;
            }
            backend.GetConfiguration<QuorlinLogic::BackendConfigType::GuildParty>(
                [open](std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> config) {
                    // The configuration is stored before the opening is asked for. When none came,
                    // the stored one is left alone and the opening is still tried; the printed
                    // line then reports what IsOpened says afterwards.
                    if (config)
                        GameManager::Backend().SetGuildPartyConfigModel(std::move(config));
                    open();
                });
        });
        return std::string();
    }
    if (action == "insert" && words.size() == 4) {
        int item = 0;
        double amount = 0;
        if (!Parse(words[2], item) || !Parse(words[3], amount))
            return std::string("usage: party insert ITEM AMOUNT");
        party.InsertIngredient(
            item, amount, [print](bool done) { print(done ? "party insert true" : "party insert false"); });
        return std::string();
    }
    if (action == "claim" && words.size() == 3) {
        int id = 0;
        if (!Parse(words[2], id))
            return std::string("usage: party claim ID");
        // Looks the id up among the milestones of the party currently held.
        for (const auto& milestone : party.Milestones())
            if (milestone->Id() == id) {
                // No callback is passed, so this command prints no result line; its empty answer
                // tells only that the claim was handed over.
                milestone->ClaimReward(nullptr);
                return std::string();
            }
        return "today's party has no milestone " + words[2];
    }
    return std::string("usage: party open | party insert ITEM AMOUNT | party claim ID");
}

std::optional<std::string> ExecuteFriend(const std::vector<std::string>& words, const Print& print)
{
    QuorlinLogic::Friends& friends = GameManager::Backend().Friends();
    const std::string action = words.size() > 1 ? words[1] : std::string();
    // Handled before the word count below, because it is the one friend action that takes no id
    // and would be refused there.
    if (action == "bless-all" && words.size() == 2) {
        friends.BlessAll([print](bool done) { print(done ? "friend bless-all true" : "friend bless-all false"); });
        return std::string();
    }
    if (words.size() != 3)
        return std::string("usage: friend invite|bless|remove ID | friend bless-all");
    const std::string id = words[2];
    if (action == "invite") {
        friends.InviteFriend(
            id, [print, id](bool done) { print("friend invite " + id + (done ? " true" : " false")); });
        return std::string();
    }
    if (action == "bless") {
        // This callback carries no result, so the line has no true or false, unlike those of
        // invite and bless-all. Removing a friend reports in the same way.
        friends.BlessFriend(id, [print, id] { print("friend bless " + id); });
        return std::string();
    }
    if (action == "remove") {
        friends.RemoveFriend(id, [print, id] { print("friend remove " + id); });
        return std::string();
    }
    return std::string("usage: friend invite|bless|remove ID | friend bless-all");
}

std::optional<std::string> ExecuteGift(const std::vector<std::string>& words, const Print& print)
{
    int itemId = 0;
    if (words.size() < 3 || !Parse(words[1], itemId))
        return std::string("usage: gift ITEM USER...");
    // Checked before the mailbox is used, so an unknown item is answered at once and nothing is
    // sent.
    std::shared_ptr<QuorlinLogic::Item> item = QuorlinLogic::Item::Create(1, itemId);
    if (!item)
        return "no item " + words[1];
    auto done = [print](bool sent) { print(sent ? "gift true" : "gift false"); };
    QuorlinLogic::Mailbox& mailbox = GameManager::Backend().Mailbox();
    // One recipient goes by id alone, while several need user objects: "gift 7 a" has three words
    // and takes this path, "gift 7 a b" has four and builds a list of two.
    if (words.size() == 3) {
        mailbox.SendGift(item, words[2], done);
        return std::string();
    }
    std::vector<std::shared_ptr<QuorlinLogic::SafeUser>> users;
    for (std::size_t i = 2; i < words.size(); ++i) {
        // Only the id is filled in; the other fields keep the values a new record starts with. A
        // user named twice is added twice.
        auto record = std::make_shared<QuorlinLogic::SafeUserModel>();
        record->UserId = words[i];
        users.push_back(std::make_shared<QuorlinLogic::SafeUser>(record));
    }
    mailbox.SendGift(item, users, done);
    return std::string();
}

std::optional<std::string> ExecuteMail(const std::vector<std::string>& words, const Print& print)
{
    QuorlinLogic::Mailbox& mailbox = GameManager::Backend().Mailbox();
    if (words.size() == 1) {
        mailbox.GetAndRefreshIfNeeded(
            [print](std::optional<QuorlinLogic::Mailbox::Messages> messages) {
                // None and an empty mailbox print differently: the first gives "mail none", the
                // second an empty JSON list.
                print(messages ? "mail " + MailJson(*messages) : std::string("mail none"));
            },
            true);
        return std::string();
    }
    if (words[1] == "claim" && words.size() == 3) {
        // Tested before the number is parsed, since "all" would otherwise be refused with the
        // usage text.
        if (words[2] == "all") {
            mailbox.ClaimAllRegularGifts([print] { print("mail claim all"); });
            return std::string();
        }
        int number = 0;
        if (!Parse(words[2], number))
            return std::string("usage: mail claim N|all");
        mailbox.ClaimMessage(number, [print, number](bool done) {
            print("mail claim " + std::to_string(number) + (done ? " true" : " false"));
        });
        return std::string();
    }
    if (words[1] == "answer" && words.size() == 4 && (words[3] == "yes" || words[3] == "no")) {
        int number = 0;
        if (!Parse(words[2], number))
            return std::string("usage: mail answer N yes|no");
        const bool accepted = words[3] == "yes";
        // Uses the messages already held and starts no fetch. They are needed because the number
        // alone tells neither the kind of invitation nor the guild it came from.
        std::optional<QuorlinLogic::Mailbox::Messages> messages = mailbox.GetAllMessages();
        if (!messages)
            return std::string("fetch the mailbox first (mail)");
        for (const auto& message : *messages)
            if (message && message->Number == number && message->IsGuildInvitation()) {
                mailbox.SendResponseToGuildInvitation(
                    accepted, message->GuildIdOfInvitation, number, [print, number](bool done) {
                        print("mail answer " + std::to_string(number) + (done ? " true" : " false"));
                    });
                return std::string();
            }
        // Reached when no guild invitation with this number is held, so the number is answered as
        // a friend invitation. The callback has no result to print.
        mailbox.SendResponseToFriendInvitations(
            accepted, number, [print, number] { print("mail answer " + std::to_string(number)); });
        return std::string();
    }
    return std::string("usage: mail | mail claim N|all | mail answer N yes|no");
}

std::optional<std::string> ExecuteRanking(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() < 2 || words.size() > 3)
        return std::string("usage: ranking TYPE [SEASON]");
    const std::string type = words[1];
    std::optional<int> season;
    if (words.size() == 3) {
        int value = 0;
        if (!Parse(words[2], value))
            return std::string("usage: ranking TYPE [SEASON]");
        // Stays none when the word is left out. It is passed on for guild rankings only: "ranking
        // experience 3" has its season checked as a number, but the request does not carry it.
        season = value;
    }
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // The name is tried as a player ranking first and as a guild ranking only when that gives
    // Unknown, so a name known to both would mean the player one.
    if (const auto player = QuorlinLogic::Leaderboards::GetLeaderboardType(type);
        player != QuorlinLogic::LeaderboardType::Unknown) {
        backend.Leaderboards().GetLeaderboard(
            player, [print, type](std::shared_ptr<QuorlinLogic::Leaderboard> ranking) {
                // A null ranking prints "none", which keeps a missing answer apart from a ranking
                // without rows, printed as an empty list.
                if (!ranking) {
                    print("ranking " + type + " none");
                    return;
                }
                Platform::JsonWriter writer;
                RowsJson(writer, ranking->Ranking());
                print("ranking " + type + " " + writer.TakeText());
            });
        return std::string();
    }
    if (const auto guild = QuorlinLogic::GuildLeaderboards::GetLeaderboardType(type);
        guild != QuorlinLogic::GuildLeaderboardType::Unknown) {
        backend.GuildLeaderboards().GetLeaderboard(
            guild,
            [print, type](std::shared_ptr<QuorlinLogic::GuildLeaderboard> ranking) {
                if (!ranking) {
                    print("ranking " + type + " none");
                    return;
                }
                Platform::JsonWriter writer;
                RowsJson(writer, ranking->Ranking());
                print("ranking " + type + " " + writer.TakeText());
            },
            season);
        return std::string();
    }
    return "unknown ranking " + type
        + " (experience, experience_weekly, event, mine, guild-experience, guild-party SEASON)";
}

// Copies what the backend holds at this moment and asks for no refresh. Friends are appended, so
// the state must be a new one: a second capture into the same state would list each friend twice.
void Capture(GameState& state)
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // Must come first, because the code below uses the logged-in user without checking it.
    if (!backend.IsLoggedIn())
        return;
    CommunityState& shown = state.Online.Community;
    QuorlinLogic::Friends& friends = backend.Friends();
    if (const auto& ids = backend.LoggedInUser()->FriendIds())
        for (const std::string& id : *ids)
            shown.Friends.push_back(
                {id, friends.SecondsLeftToNextBless(id), backend.Mailbox().GetSecondsLeftTillNextGift(id)});
    shown.BlessingBonus = friends.GetTotalPowderModificator();
    if (std::optional<QuorlinLogic::Mailbox::Messages> messages = backend.Mailbox().GetAllMessages()) {
        // Made before the loop, so a mailbox without messages shows as an empty list, while one
        // that has no messages to answer yet stays none.
        shown.Messages.emplace();
        for (const auto& message : *messages)
            if (message)
                shown.Messages->push_back(message->Number);
    }
    QuorlinLogic::GuildParty& party = backend.GuildParty();
    // Leaves the party as none, so readers can tell a party that was not downloaded from one with
    // a score of zero.
    if (!party.IsPartyDownloaded())
        return;
    // Assigned rather than emplaced: clang 14 takes the nested state for one that cannot be made
    // without arguments (its members' initialisers are not yet seen where the optional is declared).
    shown.Party = CommunityState::PartyState();
    // Refers into the optional, so it can be bound only after the assignment above has given it a
    // value.
    CommunityState::PartyState& today = *shown.Party;
    today.Id = party.Id();
    today.Opened = party.IsOpened();
    today.GuildScore = party.GuildPartyScore();
    today.Score = party.GetScoreForGuildMember(backend.LoggedInUser()->UserId());
    today.SecondsLeft = party.SecondsLeftTillFinish();
    for (const auto& ingredient : party.Ingredients())
        today.Cooldowns[ingredient->ItemId()] = ingredient->GetCooldown();
    // A null pointer here leaves the claimed list empty, just as a list without claims does.
    if (const auto* claims = party.UserClaims())
        for (const auto& claim : *claims)
            today.Claimed.push_back(claim->MilestoneId());
}

} // namespace Velmora::CommunityCommands
