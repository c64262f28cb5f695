// The guild craft log shared through the development backend's database: a member's game copies
// its guild's log of an event (each line once, later lines as they come), and the server serves a
// guild's log to its members only.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "client/services/RemoteDatabaseLink.hpp"
#include "platform/http/HttpClient.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RealtimeDatabasePeers.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulChat.hpp"
#include "support/StatefulGuilds.hpp"

namespace Velmora {
namespace {

// Lines pushed into the server's chat database are copied by a RemoteDatabaseLink into an
// in-memory database, which WaitFor polls until the expected text appears. Connect has to run
// first, because both the link and the direct reads name a user and device that the backend must
// already know. Membership is then checked by sending one and the same read as a guild member and
// as an outsider.
constexpr const char* LOG = "CraftLogs/6/guild-x";

class SharedCraftLogTest : public ::testing::Test {
protected:
    ::Testing::LoopbackServer Server;
    ::Testing::StatefulBackend Backend{Server};
    ::Testing::StatefulGuilds Guilds{Backend};
    ::Testing::StatefulChat Chat{Backend, &Guilds};

    // One GET to the backend with the caller's headers: the answer's body.
    std::string Get(const std::string& route, const Platform::Http::HeaderList& headers)
    {
        // The dispatcher runs each callback on the spot, so the answer needs no frame loop while
        // this thread blocks on the future.
        Platform::Http::HttpClient http({}, [](std::function<void()> run) { run(); });
        auto answer = std::make_shared<std::promise<Platform::Http::Answer>>();
        std::future<Platform::Http::Answer> future = answer->get_future();
        http.Start({Platform::Http::Verb::Get, Backend.BaseUrl() + route, headers},
            [answer](Platform::Http::Answer result) { answer->set_value(std::move(result)); });
        EXPECT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
        return future.get().Body;
    }
    // The user id the backend issues for a device, in the guild given.
    std::string Connect(const std::string& device, const std::string& guildId)
    {
        // The envelope's data member is itself the user id; a broken envelope or a missing member
        // gives an empty id instead of reading an empty optional.
        const Platform::JsonDocument envelope
            = Platform::JsonDocument::Parse(Get("/connectDevice/", {{"deviceId", device}}));
        const auto data = envelope.IsValid() ? envelope.Root().Find("data") : std::nullopt;
        const std::string userId(data ? data->AsString().value_or("") : "");
        EXPECT_TRUE(Backend.UpdateUser(userId, [&](auto& user) { user.GuildId = guildId; }));
        return userId;
    }
    // For "Orion" the line holds Id "member-Orion" and N "Orion". A search for the name with both
    // its quotes therefore matches N only.
    void PushLine(const std::string& nick, double ts)
    {
        Platform::JsonWriter line;
        line.StartObject();
        line.Key("I");
        line.Int(320);
        line.Key("Id");
        line.String("member-" + nick);
        line.Key("A");
        line.Double(3);
        line.Key("Ts");
        line.Double(ts);
        line.Key("N");
        line.String(nick);
        line.EndObject();
        ::Testing::RealtimeDatabasePeers(Chat.Database()).Push(LOG, line.TakeText());
        Chat.Database().Flush();
    }
    // The local copy of the log as JSON text, waited for until it holds `fragment` (at most 5 s).
    static std::string WaitFor(Platform::RealtimeDatabase& local, const std::string& fragment)
    {
        // Starts empty, so at least one read is made for a non-empty fragment. After 250 rounds of
        // 20 ms the last text read is returned as it is, which is why callers search it again.
        std::string json;
        for (int attempt = 0; attempt < 250 && json.find(fragment) == std::string::npos; ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // A promise can be set only once, so each round has its own; waiting on its future
            // below keeps it alive until the callback has run.
            std::promise<std::string> value;
            local.GetReference(LOG)->GetValue(
                [&value](const Platform::DatabaseTaskResult&, const Platform::DataSnapshot& snapshot) {
                    value.set_value(snapshot.RawJson.value_or(""));
                });
            json = value.get_future().get();
        }
        return json;
    }
};

TEST_F(SharedCraftLogTest, AMembersGameCopiesItsGuildsLogAndNobodyElseReadsIt)
{
    const std::string member = Connect("device-member", "guild-x");
    const std::string outsider = Connect("device-outsider", "guild-y");
    // Pushed before the link exists, so this line can only arrive with the existing log, while
    // Lyra's comes after Watch and tests the following of new lines.
    PushLine("Orion", 1000);

    std::unique_ptr<Platform::RealtimeDatabase> local
        = Platform::RealtimeDatabase::Open(Platform::RealtimeDatabase::IN_MEMORY);
    // The link works on *local, so it is declared after the database and destroyed before it.
    RemoteDatabaseLink link(Backend.BaseUrl(), *local, {});
    link.SetCaller(member, "device-member");
    link.Watch(LOG);
    EXPECT_NE(WaitFor(*local, "\"Orion\"").find("\"Orion\""), std::string::npos);
    PushLine("Lyra", 1001);
    const std::string both = WaitFor(*local, "\"Lyra\"");
    EXPECT_NE(both.find("\"Lyra\""), std::string::npos) << "a later line follows";
    EXPECT_NE(both.find("\"Orion\""), std::string::npos);

    const std::string read = std::string("/realtime/read/?path=") + LOG + "&startAt=0";
    for (const auto& [user, device] :
        {std::pair{outsider, std::string("device-outsider")}, std::pair{member, std::string("device-member")}}) {
        const Platform::JsonDocument envelope
            = Platform::JsonDocument::Parse(Get(read, {{"userId", user}, {"deviceId", device}}));
        ASSERT_TRUE(envelope.IsValid());
        // The verdict is read from the envelope's status, since Get returns the body alone.
        EXPECT_EQ(envelope.Root().Find("status")->AsInt64(), user == member ? 200 : 403) << device;
    }
}

} // namespace
} // namespace Velmora
