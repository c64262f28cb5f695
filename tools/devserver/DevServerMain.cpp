// The development backend for manual play: the tests' stateful backend on 127.0.0.1, until
// Ctrl-C, with the server configurations "NetworkConfig" and "HellMineConfig", a hell mine for a
// week, the coupon "WELCOME01" (50 gems) and an events calendar: the packaged events 1 to 8
// running for a week from the start, event 9 starting in two days, and the counters of the
// Starlight trials (event 2) enough for its first quest; and for every new player four friends,
// a mailbox with a message of each kind and full rankings. It serves the chats' realtime database
// too (games started with the services file's "DatabaseServer": "backend" share it), with a few
// messages in the global chat and in the free-to-join guild "Stargazers" (id "guild-dev"), and the
// Stargazers' craft log of the star forge. The bazaar's offers cost their packaged prices in tokens.
// Point the game at it with the address it prints:
//
//     velmora_dev_server --port 8765 &
//     tools/play.sh --backend http://127.0.0.1:8765/api --script -
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/json/JsonWriter.hpp"
#include "platform/resources/Resources.hpp"
#include "support/DevelopmentSeed.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RealtimeDatabasePeers.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulChat.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int)
{
    g_stop = 1;
}

// Other players' messages for manual play and the gallery: several lengths, emoji shortcuts, typed
// markup (which shows as typed), a long nickname and guild roles.
void SeedChats(Testing::StatefulGuilds& guilds, Testing::StatefulChat& chat, double now)
{
    Testing::WireGuild guild;
    guild.GuildId = "guild-dev";
    guild.Name = "Stargazers";
    guild.Tag = "STAR";
    guild.Leader = {"dev-leader", "Orion", "guild-dev", 5000, 0, now};
    guild.Members = {guild.Leader, {"dev-officer", "Lyra", "guild-dev", 3000, 0, now}};
    guild.GuildOfficerIds = {"dev-officer"};
    guilds.AddGuild(guild);
    Testing::RealtimeDatabasePeers peers(chat.Database());
    const double ms = now * 1000.0;
    peers.PushChatMessage("Global", "dev-a", "Nova", "Hello everyone :smile:", ms - 600000);
    peers.PushChatMessage("Global", "dev-b", "Maximilian the Unfathomably Patient Star Shepherd",
        "Has anyone reached the third age yet? I keep resetting right before the big bang and I am "
        "starting to think the universe likes it that way :joy:",
        ms - 420000);
    peers.PushChatMessage("Global", "dev-c", "<b>Pixel</b>", "<color=red>not red</color> :fire: :fire:", ms - 300000);
    peers.PushChatMessage("Global", "dev-a", "Nova", "gg", ms - 120000);
    peers.PushChatMessage("guild-dev", "dev-leader", "<color=#006CBC>STAR</color> Orion",
        "Welcome to the Stargazers! Donate when you can :star:", ms - 500000, 2);
    peers.PushChatMessage("guild-dev", "dev-officer", "<color=#006CBC>STAR</color> Lyra",
        "Party opens tonight, bring stardust :party:", ms - 200000, 1);
    chat.Database().Flush();
}

// The Stargazers' recent crafts in the star forge (event 6), as the crafting members' servers write
// them: the guild craft log the forge's screen and the log popup show to a member.
void SeedCraftLog(Testing::StatefulChat& chat, double now)
{
    struct Line {
        const char* UserId;
        const char* Nick;
        int Item;
        double Amount;
        double SecondsAgo;
    };
    static const Line lines[] = {{"dev-leader", "Orion", 330, 1, 5400}, {"dev-officer", "Lyra", 320, 3, 3600},
        {"dev-a", "Nova", 320, 3, 2400}, {"dev-officer", "Lyra", 330, 1, 1500}, {"dev-leader", "Orion", 320, 6, 600},
        {"dev-a", "Nova", 330, 1, 120}};
    Testing::RealtimeDatabasePeers peers(chat.Database());
    for (const Line& line : lines) {
        Platform::JsonWriter json;
        json.StartObject();
        json.Key("I");
        json.Int(line.Item);
        json.Key("Id");
        json.String(line.UserId);
        json.Key("A");
        json.Double(line.Amount);
        json.Key("Ts");
        json.Double(now - line.SecondsAgo);
        json.Key("N");
        json.String(line.Nick);
        json.EndObject();
        peers.Push("CraftLogs/6/guild-dev", json.TakeText());
    }
    chat.Database().Flush();
}

} // namespace

int main(int argc, char** argv)
{
    int port = 0;
    std::vector<int> enhanceOutcomes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long value = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || value < 0 || value > 65535) {
                std::fputs("--port needs a number from 0 to 65535\n", stderr);
                return 2;
            }
            port = static_cast<int>(value);
        } else if (arg == "--enhance-outcomes" && i + 1 < argc) {
            // "1,2,1": the results of the enhance attempts in turn (1 succeeds, 2 fails).
            std::string list = argv[++i];
            for (std::size_t at = 0; at <= list.size();) {
                const std::size_t comma = std::min(list.find(',', at), list.size());
                char* end = nullptr;
                const std::string item = list.substr(at, comma - at);
                const long value = std::strtol(item.c_str(), &end, 10);
                if (item.empty() || *end != '\0' || value < 0 || value > 9) {
                    std::fputs("--enhance-outcomes needs numbers from 0 to 9 separated by commas\n", stderr);
                    return 2;
                }
                enhanceOutcomes.push_back(static_cast<int>(value));
                at = comma + 1;
            }
        } else if (arg == "--help" || arg == "-h") {
            std::puts(
                "usage: velmora_dev_server [--port N] [--enhance-outcomes 1,2,...]\n"
                "  Serves the development backend on 127.0.0.1 (port N, default: any free port) until Ctrl-C.\n"
                "  The soul's enhance attempts succeed (1) or fail (2) in the order given; all succeed by default.");
            return 0;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", arg.c_str());
            return 2;
        }
    }
    Testing::LoopbackServer server(port);
    if (server.Port() == 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    Testing::StatefulBackend backend(server);
    Testing::StatefulGuilds guilds(backend);
    // The guild party, friends, gifts, the mailbox and rankings over real state.
    Testing::StatefulSocial social(backend, guilds);
    // Something to fetch and redeem in manual play (GUILDGEMS pays for a guild of one's own).
    backend.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":25})");
    backend.SetCoupon("WELCOME01", R"({"3":50})");
    // Enhance stones to slot into the soul of the god (big bang experience and Jules income), and
    // tokens of the running bazaar (205) and forge (206) to buy and craft with, and the event
    // games' tokens (207, 208) and seer's eyes (218).
    backend.SetStartingServerItems({{302, 3}, {305, 2}, {205, 200}, {206, 200}, {207, 30}, {208, 20}, {218, 40}});
    backend.SetEnhanceOutcomes(enhanceOutcomes);
    // The packaged bazaar's offers, sold for their packaged prices, and the forge's recipes, made
    // for their ingredients (the resources of this build tree unless the environment names others).
    if (!Platform::Resources::Root())
        Platform::Resources::SetRoot(VELMORA_BUILD_RESOURCE_DIR);
    if (!backend.UsePackagedEventShops())
        std::fputs("warning: the packaged event shops cannot be read; shop purchases are only counted\n", stderr);
    if (!backend.UsePackagedEventCrafts())
        std::fputs("warning: the packaged event crafts cannot be read; event crafts are only counted\n", stderr);
    backend.SetCoupon("GUILDGEMS", R"({"2":1000000,"3":600})");
    const long long now = static_cast<long long>(
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count());
    std::string calendar = "[";
    for (int id = 1; id <= 9; ++id) {
        const long long start = id == 9 ? now + 2 * 86400 : now - 3600;
        calendar += (id > 1 ? "," : "") + std::string(R"({"Id":)") + std::to_string(id) + R"(,"StartTs":)"
            + std::to_string(start) + R"(,"EndTs":)" + std::to_string(start + 7 * 86400) + "}";
    }
    backend.SetEventsCalendar(calendar + "]");
    // The event games of the packaged events: the wheel of event 7 (its tokens, 207, pay the
    // spins), the cards of event 8 (seer's eyes, 218, pay the reveals; a new board costs five of
    // its tokens, 208).
    backend.SetEventGame(7, {207, 8});
    Testing::StatefulBackend::EventGame cards;
    cards.Cards = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cards.ActionItem = 218;
    cards.RevealPrices = {1, 1, 2, 2, 3, 3, 4, 5, 6};
    cards.ResetItem = 208;
    cards.ResetPrice = 5;
    backend.SetEventGame(8, cards);
    backend.SetEventCounters(2, R"({"XpToGainWithinEvent":1500,"CollectedExpPots":1})");
    backend.SetEventQuestReward(201, R"({"Items":[{"TemplateId":3,"Amount":5}]})");
    // A green hell mine for a week (fetch "config HellMine" for its stamina rules).
    backend.SetHellMine(0, static_cast<double>(now + 7 * 86400));
    backend.SetConfig("HellMineConfig", R"({"MaximumStamina":10,"SecondsForOneStamina":600})");
    Testing::SeedDevelopmentSocial(backend, guilds, social, static_cast<double>(now));
    Testing::StatefulChat chat(backend, &guilds);
    SeedChats(guilds, chat, static_cast<double>(now));
    SeedCraftLog(chat, static_cast<double>(now));
    // Today's guild party, running in the Stargazers: stardust (7, from gifts and chests) is its
    // ingredient; with the guild rankings.
    Testing::SeedDevelopmentGuildParty(backend, guilds, social, static_cast<double>(now));
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("Serving the development backend at %s\n", backend.BaseUrl().c_str());
    std::fflush(stdout);
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::printf("Served %zu requests\n", server.RequestCount());
    return 0;
}
