// The chat channels on the realtime database stand-in through the client's glue: what a send
// refuses, the key set against messages delivered again, where a reconnect resumes, channel ids that
// never become a path, the guild channel following the player's guild, the unread count against
// the view time, the shown texts and the profile cache.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/ServicesFixture.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/ChatEmojisConfig.hpp"
#include "logic/social/CloudChat.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildChat.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "support/LogCapture.hpp"
#include "support/RealtimeDatabasePeers.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::ChatMessageModel;
using QuorlinLogic::CloudChat;
using QuorlinLogic::GameManager;

// Runs the chat channels against a database inside the test process, and checks what is written,
// received and shown. Peers() plays the other players and sets bans by writing to that same
// database; Settle() then delivers the resulting events before a test asserts. LogIn() installs a
// user without any request, and the channels take the sender, the guild and the ban path from that
// user. The server clock and bans are in seconds but message stamps are in milliseconds, hence the
// factor 1000 in the tests. The clock, the user and the handlers are global, so tear-down has to
// clear what a test installed.
constexpr double NOW = 1800000000; // server seconds

// Adds recorded alerts and a counter of refreshed messages to the started services. Logging in is
// left to the tests, since some look at the state before it.
class ChatChannelTest : public ServicesTest {
protected:
    std::shared_ptr<RecordingAlerts> Alerts = std::make_shared<RecordingAlerts>();
    int Refreshed = 0;

    void SetUp() override
    {
        ServicesTest::SetUp();
        Settle(); // the services start
        QuorlinLogic::AlertManager::Register(Alerts);
        GameManager::EventManager().ChatMsgsRefreshed.Add(this, [this](const ChatMessageModel&) { ++Refreshed; });
        // Comes after Settle(), because the frames it runs move the clock on.
        SetServerTime(NOW);
    }
    void TearDown() override
    {
        GameManager::EventManager().ChatMsgsRefreshed.Remove(this);
        // The fetcher is static and may have captured a test's local variables, which are gone by
        // now.
        ChatMessageModel::SetProfileFetcher(nullptr);
        QuorlinLogic::ConfigurationStore::SetChatEmojisConfig(nullptr);
        GameManager::Backend().Guilds().SetMyGuild(nullptr);
        GameManager::Backend().SetLoggedInUser(nullptr);
        QuorlinLogic::AlertManager::Register(nullptr);
        ServicesTest::TearDown();
    }

    static void SetServerTime(double seconds) { QuorlinLogic::Timer::UpdateServerTimestamp(seconds); }
    // A second call replaces the user, which is how the tests change guild or switch to an
    // unusable id.
    static void LogIn(const std::string& userId = "me", const std::string& guildId = "")
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = userId;
        model->NickName = "Zed";
        model->GuildId = guildId;
        GameManager::Settings().SetUserId(userId);
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }
    static Platform::RealtimeDatabase& Database() { return *GameMaster::CloudDatabase()->Database(); }
    // A new helper on each call, but over the same database, so bans and messages written through
    // one are seen by the next.
    static ::Testing::RealtimeDatabasePeers Peers() { return ::Testing::RealtimeDatabasePeers(Database()); }
    // The children stored under a channel, as JSON.
    static std::string Stored(const std::string& channel)
    {
        std::string json;
        Database()
            .RootReference()
            .Child("Chats/Messages/" + channel)
            ->GetValue([&json](const Platform::DatabaseTaskResult&, const Platform::DataSnapshot& snapshot) {
                json = snapshot.RawJson.value_or("");
            });
        Database().Flush();
        return json;
    }
    // Takes the interface, so it works for a single channel and for the guild chat alike. It
    // returns the stored texts, before escaping and emojis.
    static std::vector<std::string> Texts(const QuorlinLogic::IChatInterface& chat)
    {
        std::vector<std::string> texts;
        for (const ChatMessageModel& message : chat.Messages())
            texts.push_back(message.Msg);
        return texts;
    }
};

TEST_F(ChatChannelTest, SendsRefusedWhileBannedTooSoonEmptyOrTooLongWriteNothing)
{
    struct Case {
        const char* Name;
        double BanEnd; // 0: no ban
        double SecondsSinceLastSend; // < 0: no earlier send
        std::string Text;
        const char* Alert; // none: sent
    };
    // The limit is 512 UTF-16 units. In the last case 511 letters and one emoji are 512
    // characters, but the emoji takes two units, which makes 513 and is refused.
    const std::string longest(512, 'a');
    // The cases sit on both sides of each limit: a ban ending at NOW blocks and one ending a
    // second earlier does not; 4 seconds since the last send is too soon and 5 is enough.
    const std::vector<Case> cases = {
        {"a ban that ends now still blocks", NOW, -1, "hi", "SENDING_MESSAGE_IS_BLOCKED_TILL_X"},
        {"a ban that ended passes", NOW - 1, -1, "hi", nullptr},
        {"one second under the rate", 0, 4, "hi", "ALERT_WAIT_BEFORE_SEND"},
        {"exactly the rate passes", 0, 5, "hi", nullptr},
        {"empty", 0, -1, "", "ALERT_MESSAGE_CANNOT_BE_EMPTY:512"},
        {"the longest text passes", 0, -1, longest, nullptr},
        {"one unit longer", 0, -1, longest + "a", "ALERT_MESSAGE_CANNOT_BE_EMPTY:512"},
        {"a character outside the basic plane counts two units", 0, -1, std::string(511, 'a') + "\xF0\x9F\x98\x80",
            "ALERT_MESSAGE_CANNOT_BE_EMPTY:512"},
    };
    LogIn();
    int channelNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new channel for each case, so messages of earlier cases do not appear in its list.
        const std::string name = "room" + std::to_string(++channelNumber);
        // Opens the channel 100 seconds early, which leaves room to place the first message 4 or 5
        // seconds before NOW.
        SetServerTime(NOW - 100);
        CloudChat chat(name, 25);
        if (c.BanEnd > 0)
            Peers().Ban("me", c.BanEnd);
        else
            Peers().Unban("me");
        // Bans belong to the user, not to the channel, and stay in the database between cases, so
        // the ban has to be set or lifted above before connecting.
        chat.Connect();
        Settle();
        if (c.SecondsSinceLastSend >= 0) {
            SetServerTime(NOW - c.SecondsSinceLastSend);
            chat.Send("first", nullptr);
            Settle();
        }
        // Taken after the first message, so only the send under test can change the count.
        const std::size_t before = chat.Messages().size();
        Alerts->Shown.clear();
        // Set again directly before the send, because Settle() has moved the clock and the limits
        // are tested to the exact second.
        SetServerTime(NOW);
        bool sent = false;
        chat.Send(c.Text, [&sent] { sent = true; });
        Settle();
        if (c.Alert) {
            ASSERT_EQ(Alerts->Shown.size(), 1u);
            // Compares only the start, since an alert can carry more text after its key.
            EXPECT_TRUE(Alerts->Shown.front().starts_with(c.Alert)) << Alerts->Shown.front();
            // The callback reports success alone; a refused send is known by its alert.
            EXPECT_FALSE(sent);
            EXPECT_EQ(chat.Messages().size(), before) << "nothing written";
        } else {
            EXPECT_TRUE(Alerts->Shown.empty()) << (Alerts->Shown.empty() ? "" : Alerts->Shown.front());
            EXPECT_TRUE(sent);
            ASSERT_EQ(chat.Messages().size(), before + 1);
            EXPECT_EQ(chat.Messages().back().Msg, c.Text);
            EXPECT_EQ(chat.Messages().back().UserId, "me");
        }
    }
}

TEST_F(ChatChannelTest, TheRateHasItsBuiltInDefaultAndASendBeforeConnectingWritesNothing)
{
    // The cases of 4 and 5 seconds in the previous test rest on this value.
    EXPECT_EQ(CloudChat::SecondsBetweenMessages(), 5) << "the built-in default";
    LogIn();
    CloudChat chat("Global", 25);
    // A null callback is accepted.
    chat.Send("before connecting", nullptr);
    Settle();
    EXPECT_TRUE(chat.Messages().empty());
    EXPECT_TRUE(Alerts->Shown.empty()) << "never connected: an error line, no alert";
}

TEST_F(ChatChannelTest, AMessageDeliveredAgainIsTakenInOnceAndAReconnectResumesAtTheNewestSeenTime)
{
    // Offsets after the newest seen message, in milliseconds: the database may stamp a message in
    // the same moment as the last one seen, or just after; none of them may be lost.
    for (double offset : {0.0, 499.0, 500.0, 501.0}) {
        SCOPED_TRACE(offset);
        LogIn();
        // Gives each offset its own channel, such as resume499, so the histories do not mix.
        const std::string name = "resume" + std::to_string(static_cast<int>(offset));
        const double newest = NOW * 1000.0;
        // Both messages are stored before the channel connects and so reach it as history.
        Peers().PushChatMessage(name, "u2", "Ann", "older", newest - 2000);
        Peers().PushChatMessage(name, "u2", "Ann", "newest", newest);
        Database().Flush();
        CloudChat chat(name, 25);
        chat.Connect();
        Settle();
        ASSERT_EQ(Texts(chat), (std::vector<std::string>{"older", "newest"}));
        EXPECT_EQ(chat.LastTs(), newest);
        // The next message is pushed while nobody listens, so only the query made on reconnecting
        // can bring it.
        chat.Disconnect();
        // At offset 0 it has the same stamp as the newest seen message. Resuming strictly after
        // that time would lose it, so the query has to include the time itself and the repeated
        // message is recognised by its key.
        Peers().PushChatMessage(name, "u3", "Bob", "while away", newest + offset);
        Database().Flush();
        // Zeroed so that only the reconnect counts; the single event expected below shows that the
        // repeated message is not announced again.
        Refreshed = 0;
        chat.Connect();
        Settle();
        EXPECT_EQ(Texts(chat), (std::vector<std::string>{"older", "newest", "while away"}))
            << "the newest seen message comes again and is dropped by its key";
        EXPECT_EQ(Refreshed, 1);
        chat.Disconnect();
    }
}

TEST_F(ChatChannelTest, ChannelNamesAndUserIdsThatCannotBeAPathAreRefused)
{
    const std::string tooLong(129, 'g');
    LogIn();
    // The names fail for different reasons: empty, a slash, dots, a space, angle brackets, a
    // letter outside ASCII, and the length. The literal is split because the hex escape would
    // otherwise also take in the b and a that follow it.
    for (const std::string& name :
        {std::string(), std::string("a/b"), std::string(".."), std::string("a b"), std::string("x<y>"),
            std::string("Gl\xC3\xB6"
                        "bal"),
            tooLong}) {
        SCOPED_TRACE(name);
        ::Testing::LogCapture log;
        CloudChat chat(name, 25);
        chat.Connect();
        // Read without Settle(): the name is refused inside Connect(), before anything is asked of
        // the database.
        EXPECT_FALSE(chat.IsConnected());
        EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "cannot be a database path"));
        // Sending on the refused channel must do nothing, rather than write to a path made from
        // the bad name.
        chat.Send("hi", nullptr);
        Settle();
        EXPECT_TRUE(chat.Messages().empty());
    }
    // The channel name is fine this time; the slashes and dots are in the user id.
    LogIn("me/../x");
    CloudChat chat("Global", 25);
    chat.Connect();
    EXPECT_FALSE(chat.IsConnected()) << "the ban path is made of the user id";
    LogIn("me", "g/1");
    // The user id is valid again but the guild id has a slash, so no inner channel is created at
    // all.
    EXPECT_EQ(static_cast<QuorlinLogic::GuildChat&>(GameManager::GuildChat()).GetGuildChat(), nullptr);
}

TEST_F(ChatChannelTest, TheGuildChannelFollowsTheGuildAndTheUnreadCountTheViewTime)
{
    // The same object serves across changes of guild and user, so the reference stays usable while
    // the channel behind it is exchanged.
    auto& guild = static_cast<QuorlinLogic::GuildChat&>(GameManager::GuildChat());
    EXPECT_FALSE(guild.IsAvailable());
    EXPECT_EQ(QuorlinLogic::GuildChatUnreadCount(), 0);
    LogIn("me", "g1");
    int heard = 0;
    // The address of the counter is the key of the callback, so the second call replaces the first
    // and a message is counted once.
    guild.SetOnMsgReceived(&heard, [&heard] { ++heard; });
    guild.SetOnMsgReceived(&heard, [&heard] { ++heard; });
    EXPECT_EQ(guild.CallbackCount(), 1u) << "setting again replaces";
    Settle();
    EXPECT_TRUE(guild.IsAvailable());
    EXPECT_EQ(guild.Name(), "g1");
    // Viewed while empty: the view time is now, so older arrivals stay read.
    guild.SetViewTs();
    const double now = QuorlinLogic::Timer::ServerTimestamp() * 1000.0; // the frames moved the clock
    // Stamped 10 milliseconds before the view time: it is received like the others, but it does
    // not count as unread.
    Peers().PushChatMessage("g1", "u2", "Ann", "old", now - 10);
    Settle();
    EXPECT_EQ(QuorlinLogic::GuildChatUnreadCount(), 0);
    Peers().PushChatMessage("g1", "u2", "Ann", "new", now + 10);
    Peers().PushChatMessage("g1", "me", "Zed", "mine", now + 20);
    Peers().PushChatMessage("g1", "u3", "Bob", "newer", now + 30);
    Settle();
    // All four arrivals are heard, the player's own among them. Only "new" and "newer" are unread:
    // "old" lies before the view time and "mine" is the player's own.
    EXPECT_EQ(heard, 4);
    EXPECT_EQ(QuorlinLogic::GuildChatUnreadCount(), 2) << "newer than the view time and not the player's own";
    guild.SetViewTs();
    EXPECT_EQ(QuorlinLogic::GuildChatUnreadCount(), 0);

    // Another guild: the old channel is dropped and the new one starts empty.
    LogIn("me", "g2");
    EXPECT_TRUE(guild.Messages().empty()) << "the old guild's messages are not shown";
    EXPECT_EQ(QuorlinLogic::GuildChatUnreadCount(), 0);
    EXPECT_EQ(guild.Name(), "g2");
    // Goes to the guild just left, to show that its channel is no longer listened to.
    Peers().PushChatMessage("g1", "u2", "Ann", "left behind", now + 40);
    Peers().PushChatMessage("g2", "u4", "Cy", "welcome", now + 50);
    Settle();
    EXPECT_EQ(Texts(guild), std::vector<std::string>{"welcome"});
    // The callback holds a reference to a local variable, so it has to be removed before the test
    // returns.
    guild.RemoveOnMsgReceived(&heard);
    EXPECT_EQ(guild.CallbackCount(), 0u);
    // Logging out has the same effect as leaving the guild: no name and no messages.
    GameManager::Backend().SetLoggedInUser(nullptr);
    EXPECT_TRUE(guild.Name().empty());
    EXPECT_TRUE(guild.Messages().empty());
}

TEST_F(ChatChannelTest, TheRecordCarriesTheGuildTagAndTheSendersRole)
{
    LogIn("me", "g1");
    auto model = std::make_shared<QuorlinLogic::GuildModel>();
    model->GuildId = "g1";
    model->Tag = "<b>AB</b>";
    model->Leader = std::make_shared<QuorlinLogic::SafeUserModel>();
    model->Leader->UserId = "me";
    // The leader is also listed as a member through the same pointer; the role sent must be Leader
    // all the same.
    model->Members = std::vector<std::shared_ptr<QuorlinLogic::SafeUserModel>>{model->Leader};
    // Has to be in place before the send, because the tag and the role are written into the
    // message itself.
    GameManager::Backend().Guilds().SetMyGuild(std::make_shared<QuorlinLogic::Guild>(model));
    CloudChat chat("Global", 25);
    chat.Connect();
    Settle();
    chat.Send("hello", nullptr);
    Settle();
    ASSERT_EQ(chat.Messages().size(), 1u);
    const ChatMessageModel& sent = chat.Messages().front();
    EXPECT_EQ(sent.Tp, ChatMessageModel::SenderType::Leader);
    // The record keeps the tag's own markup unescaped. It is made harmless only for display, where
    // the composed colour prefix survives and the tag inside it is escaped.
    EXPECT_EQ(sent.Nick, "<color=#006CBC><b>AB</b></color> Zed");
    EXPECT_EQ(sent.DisplayNick(), "<color=#006CBC>&lt;b>AB&lt;/b></color> Zed") << "the tag shows as typed";
    EXPECT_GT(sent.Ts, 0) << "the database's own time";
}

TEST_F(ChatChannelTest, MarkupShowsAsTypedAndOnlyTheComposedPrefixKeepsItsColour)
{
    auto emojis = std::make_shared<QuorlinLogic::ChatEmojisConfig>();
    emojis->Emojis.emplace();
    emojis->Emojis->push_back({1, "<sprite index=0>", ":)", false, 0});
    // This shortcut begins with a less-than sign, which escaping would change, so emojis and
    // escaping have to be matched to each other for it to be found.
    emojis->Emojis->push_back({2, "<sprite index=1>", "<3", false, 0});
    QuorlinLogic::ConfigurationStore::SetChatEmojisConfig(emojis);
    struct Case {
        std::string Msg;
        std::string Shown;
    };
    // A sprite tag typed by a player is escaped, while one put in for a shortcut stays markup. The
    // ampersand is escaped as well, so a typed entity shows as typed instead of turning into a
    // bracket.
    for (const Case& c :
        std::vector<Case>{{"<color=red>loud</color> :)", "&lt;color=red>loud&lt;/color> <sprite index=0>"},
            {"I <3 you", "I <sprite index=1> you"}, {"&lt; stays", "&amp;lt; stays"},
            {"<sprite index=0>", "&lt;sprite index=0>"}}) {
        ChatMessageModel message;
        message.Msg = c.Msg;
        EXPECT_EQ(message.Message(), c.Shown) << c.Msg;
    }
    struct Nick {
        std::string Stored;
        std::string Shown;
    };
    // The prefix keeps its colour only in the exact form: this one colour, a tag that is not
    // empty, and a space after the closing tag. The last three names each miss one of these and
    // are escaped whole. After a valid prefix the rest is still escaped, as the size tag shows.
    for (const Nick& n : std::vector<Nick>{{"Zed", "Zed"}, {"<b>Zed</b>", "&lt;b>Zed&lt;/b>"},
             {"<color=#006CBC>AB</color> Zed", "<color=#006CBC>AB</color> Zed"},
             {"<color=#006CBC>AB</color> <size=300%>Zed", "<color=#006CBC>AB</color> &lt;size=300%>Zed"},
             {"<color=#FF0000>AB</color> Zed", "&lt;color=#FF0000>AB&lt;/color> Zed"},
             {"<color=#006CBC></color> Zed", "&lt;color=#006CBC>&lt;/color> Zed"},
             {"<color=#006CBC>AB</color>Zed", "&lt;color=#006CBC>AB&lt;/color>Zed"}}) {
        ChatMessageModel message;
        message.Nick = n.Stored;
        EXPECT_EQ(message.DisplayNick(), n.Shown) << n.Stored;
    }
}

TEST_F(ChatChannelTest, AProfileIsKeptOnlyWhenTheAnswerIsOne)
{
    int fetches = 0;
    // Null at first, which stands for a failed fetch. The fetcher reads it by reference, so the
    // later assignment changes its answer.
    std::shared_ptr<QuorlinLogic::SafeUser> answer;
    ChatMessageModel::SetProfileFetcher([&](const std::string& userId, ChatMessageModel::UserCallback callback) {
        ++fetches;
        EXPECT_EQ(userId, "u2");
        callback(answer);
    });
    ChatMessageModel message;
    message.UserId = "u2";
    std::vector<bool> got;
    auto record = [&got](std::shared_ptr<QuorlinLogic::SafeUser> user) { got.push_back(user != nullptr); };
    message.GetUser(record);
    message.GetUser(record);
    EXPECT_EQ(fetches, 2) << "a failed fetch is tried again";
    answer = std::make_shared<QuorlinLogic::SafeUser>(std::make_shared<QuorlinLogic::SafeUserModel>());
    // Copied before any profile is known, so the later sharing cannot come from a value that was
    // copied along.
    ChatMessageModel copy = message;
    copy.GetUser(record);
    // Answered without a fetch: the profile that the copy fetched is visible through the original
    // too.
    message.GetUser(record);
    EXPECT_EQ(fetches, 3) << "the copy in the list and the shown one share the profile";
    EXPECT_EQ(got, (std::vector<bool>{false, false, true, true}));
}

} // namespace
} // namespace Velmora::Testing
