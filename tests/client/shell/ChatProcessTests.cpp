// Two headless games against one development backend that serves the chats' database: each sees
// the other's messages in the global and the guild chat within a second, the server stamps the
// sender, and a ban stops sending in both chats. Every wait is bounded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RealtimeDatabasePeers.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulChat.hpp"
#include "support/StatefulGuilds.hpp"

namespace {

using Velmora::Testing::ChildGame;
using Velmora::Testing::HeadlessProcessTest;
using namespace std::chrono_literals;

class ChatProcessTest : public HeadlessProcessTest {
protected:
    Testing::LoopbackServer Server;
    Testing::StatefulBackend Backend{Server};
    Testing::StatefulGuilds Guilds{Backend};
    Testing::StatefulChat Chat{Backend, &Guilds};

    // A game on a data folder of its own whose chats live in the backend's database.
    std::unique_ptr<ChildGame> StartGame(const std::string& name)
    {
        const std::filesystem::path data = Dir / name;
        std::filesystem::create_directories(data);
        std::ofstream(data / "services.json") << R"({"DatabaseServer":"backend"})";
        return std::make_unique<ChildGame>(ScriptOptions(data.string(), {"--backend", Backend.BaseUrl()}), Dir / name);
    }
};

TEST_F(ChatProcessTest, TwoGamesSeeEachOthersMessagesInBothChatsAndABanStopsSendingInBoth)
{
    Backend.SetConfig("NetworkConfig", "{}");
    Backend.SetCoupon("GUILDGEMS", R"({"2":1000000,"3":600})");
    auto first = StartGame("first");
    auto second = StartGame("second");
    ASSERT_TRUE(first->Started() && second->Started());
    first->Send("login\nawait 10\n");
    ASSERT_TRUE(first->WaitFor("login true"));
    second->Send("login\nawait 10\n");
    ASSERT_TRUE(second->WaitFor("login true"));

    // The first makes a guild (its leader), the second joins it.
    first->Send("coupon GUILDGEMS\nawait 10\nguild create Chatters CHT\nawait 10\n");
    ASSERT_TRUE(first->WaitFor("guild create true"));
    second->Send("guild join guild-1\nawait 10\n");
    ASSERT_TRUE(second->WaitFor("guild join true"));
    for (ChildGame* game : {first.get(), second.get()}) {
        game->Send("chat open global\nchat open guild\nchat list guild\n");
        ASSERT_TRUE(game->WaitFor("chat list guild []"));
    }

    first->Send("chat send global hello from the first\n");
    ASSERT_TRUE(first->WaitFor("chat send global true"));
    second->Send("chat await global hello from the first --within 1\n");
    EXPECT_TRUE(second->WaitFor("chat got global hello from the first", false, 5s));
    second->Send("chat send guild hello from the second\n");
    ASSERT_TRUE(second->WaitFor("chat send guild true"));
    first->Send("chat await guild hello from the second --within 1\n");
    EXPECT_TRUE(first->WaitFor("chat got guild hello from the second", false, 5s));
    first->Send("chat send guild the leader speaks\n");
    second->Send("chat send global the second in the global chat\n");
    second->Send("chat await guild the leader speaks --within 1\nchat list guild\n");
    first->Send("chat await global the second in the global chat --within 1\n");
    EXPECT_TRUE(second->WaitFor("chat got guild the leader speaks", false, 5s));
    EXPECT_TRUE(first->WaitFor("chat got global the second in the global chat", false, 5s));
    // The server stamped the sender and the leader's role.
    EXPECT_TRUE(second->WaitFor(R"("msg":"the leader speaks","tp":2})", false, 5s));
    EXPECT_TRUE(second->WaitFor(R"({"user":"user-1","nick":"<color=#006CBC>CHT</color> )", false, 5s));

    // The first is banned: neither chat takes its messages, whatever its own copy of the ban says.
    Testing::RealtimeDatabasePeers(Chat.Database()).Ban("user-1", 4102444800);
    Chat.Database().Flush();
    first->Send("advance 10\nchat send global banned words\nchat send guild banned words\n");
    second->Send("chat await global banned words --within 1\nchat await guild banned words --within 1\n");
    EXPECT_TRUE(second->WaitFor("no message \"banned words\" in the global chat", true, 5s));
    EXPECT_TRUE(second->WaitFor("no message \"banned words\" in the guild chat", true, 5s));
    for (ChildGame* game : {first.get(), second.get()}) {
        game->Send("quit\n");
        std::optional<Velmora::Testing::RunResult> run = game->FinishWithin(20s);
        ASSERT_TRUE(run);
        EXPECT_EQ(run->Out.find("chat send global banned"), std::string::npos) << run->Out;
        if (game == first.get()) {
            const std::string shown = run->Out + run->Err;
            EXPECT_TRUE(shown.find("SENDING_MESSAGE_IS_BLOCKED_TILL_X") != std::string::npos
                || shown.find("ALERT_SENDING_MSG_FAILED") != std::string::npos)
                << "the refusal is shown" << shown;
            EXPECT_EQ(run->Out.find("chat send guild banned"), std::string::npos);
        }
    }
}

} // namespace
