// The backend wire: building the exchange of a request (six parameters; a 200 KB save in the
// form), reading a 100 KB envelope with its refreshes and callback, and a round trip through the
// HTTP client to a loopback server on this machine.
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/services/NetworkManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/Guild.hpp"
#include "platform/http/HttpClient.hpp"

#if VELMORA_BENCH_HAVE_LOOPBACK
#include "support/LoopbackServer.hpp"
#include "support/MainThreadQueue.hpp"
#endif

namespace VelmoraBench {
namespace {

using QuorlinLogic::Request;

// The verb and parameters are plain fields that a benchmark fills in, so one type serves the GET
// and POST cases; the inherited constructors let the envelope benchmark pass a callback.
class BenchRequest : public Request {
public:
    Method Verb = Method::Get;
    Pairs Params;
    using Request::Request;
    Method GetMethod() const override { return Verb; }
    std::string Route() const override { return "/users/hellMineAction/"; }
    // Returns by value, so each call copies the whole list; with the save among the parameters
    // that is 200 KB a call.
    std::optional<Pairs> GetParams() const override { return Params; }
};

// A transport that never sends: the benchmarks call its steps directly.
std::unique_ptr<Velmora::NetworkManager> IdleTransport()
{
    // Takes each posted function and discards it, so work handed to this queue never runs. The
    // HTTP client and the manager share the same behaviour.
    auto drop = [](std::function<void()>) {};
    return std::make_unique<Velmora::NetworkManager>(
        std::make_shared<Platform::Http::HttpClient>(Platform::Http::ClientSettings{}, drop), drop, false);
}

void UseBase()
{
    QuorlinLogic::BackendSettings settings;
    // The .invalid top-level domain is reserved and resolves to no host, so even a request sent by
    // mistake would reach no server.
    settings.ProductionAddress = "https://backend.invalid/api";
    settings.Version = "1.0.0";
    settings.PackageId = "org.velmora.game";
    QuorlinLogic::BackendSettings::Set(settings);
}

void BM_BuildExchangeSixParameters(benchmark::State& state)
{
    GameSession session;
    UseBase();
    auto transport = IdleTransport();
    BenchRequest request;
    // The nick holds a space, an ampersand and a non-ASCII letter, which cannot stand unescaped in
    // a query string, so the escaping has real work to do.
    request.Params = {{"slotId", "17"}, {"catalystDropModifier", Request::FormatReal(0.125)},
        {"guildId", "a1b2c3d4-e5f6"}, {"isBoosted", Request::FormatBool(true)}, {"nick", "Zoë & friends"},
        {"amount", Request::FormatReal(1234567.5)}};
    std::string error;
    // Starts after the session, transport and parameters exist, so their allocations stay out of
    // the count.
    AllocationCounter::Start();
    for (auto _ : state) {
        std::optional<Platform::Http::Exchange> exchange = transport->CreateRequest(request, error);
        // Keeps the compiler from removing work whose result is otherwise unused.
        benchmark::DoNotOptimize(exchange);
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
}
BENCHMARK(BM_BuildExchangeSixParameters)->Unit(benchmark::kMicrosecond);

void BM_BuildExchangeWith200KBSave(benchmark::State& state)
{
    GameSession session;
    // The save text below is taken from this game. SkipWithError only marks the run as failed and
    // does not leave the function, hence the return.
    if (!session.BuildMidGame()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    UseBase();
    auto transport = IdleTransport();
    // The mid-game's save text, repeated to 200 KB, as the "save" field of a POST.
    std::string save = QuorlinLogic::GameManager::SaveGame(true).value_or("{}");
    // Doubles until the text has at least 204,800 bytes: 30,000 bytes become 60,000, 120,000, then
    // 240,000. Even the two-byte fallback gets there, after 17 doublings.
    while (save.size() < 200u * 1024u)
        save += save;
    // The cut can fall in the middle of a record, so the result need not be valid JSON; it serves
    // only as a long form value.
    save.resize(200u * 1024u);
    BenchRequest request;
    request.Verb = Request::Method::Post;
    request.Params = {{"isBoosted", "True"}, {"cooldownMod", "0.5"}, {"save", save}};
    std::string error;
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::optional<Platform::Http::Exchange> exchange = transport->CreateRequest(request, error);
        // Holds the size from the latest iteration, so a reported 0 means that the last exchange
        // was not built.
        bytes = exchange ? exchange->Body.size() : 0;
        benchmark::DoNotOptimize(exchange);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_BuildExchangeWith200KBSave)->Unit(benchmark::kMicrosecond);

void BM_ParseAndRefresh100KBEnvelope(benchmark::State& state)
{
    GameSession session;
    UseBase();
    auto transport = IdleTransport();
    std::string calendar = "[";
    // The size is tested before each entry is added, so the array ends less than one entry past
    // 102,400 bytes. Entry 0 gets no leading comma, which keeps the JSON valid.
    for (int i = 0; calendar.size() < 100u * 1024u; ++i)
        calendar += std::string(i ? "," : "") + R"({"Id":)" + std::to_string(i)
            + R"(,"StartTs":1800000000.5,"EndTs":1800086400.25,"Type":3,"Name":"EVENT_NAME_)" + std::to_string(i)
            + R"(","Rewards":[{"TemplateId":7,"Amount":2.5},{"TemplateId":3,"Amount":10}]})";
    calendar += "]";
    // The player's guild of 20 members with its donations, refreshed in place every time.
    std::string members;
    std::string donations;
    for (int i = 0; i < 20; ++i) {
        // Ids run from user-1 to user-20, so the leader and the two officers named in the guild
        // record are also among its members.
        const std::string id = "user-" + std::to_string(i + 1);
        members += std::string(i ? "," : "") + R"({"UserId":")" + id + R"(","NickName":"Player )"
            + std::to_string(i + 1) + R"(","GuildId":"g-1","Experience":)" + std::to_string(1000 * i)
            + R"(,"DonatedExp":12.5,"LastActive":1799990000,"VipValidity":0,"Avatar":2,"Frame":1,)"
              R"("Stats":"","YesterdayStats":"","Enhances":[1,2,3]})";
        donations += std::string(i ? "," : "") + R"({"MemberId":")" + id
            + R"(","DonationTimestamp":1799999000,"Exp":250,"IsBoosted":false})";
    }
    const std::string guild = R"({"GuildId":"g-1","Name":"Bench guild","Description":"twenty members",)"
                              R"("Experience":1234567,"Leader":{"UserId":"user-1"},"Members":[)"
        + members + R"(],"GuildOfficerIds":["user-2","user-3"],"Settings":{"IsFreeToJoin":true,"MinLevel":5},)"
        + R"("Donations":[)" + donations + R"(],"GuildSkills":[{"Type":2,"CurrentLevel":3}],"Tag":"BNCH"})";
    // Starts with an id and no members, so the 20 members checked after the loop must have come
    // from the envelope. The id equals the one in the envelope's guild record.
    auto own = std::make_shared<QuorlinLogic::GuildModel>();
    own->GuildId = "g-1";
    QuorlinLogic::GameManager::Backend().Guilds().SetMyGuild(std::make_shared<QuorlinLogic::Guild>(own));
    const std::string envelope = R"({"status":200,"data":"true","serverTimestamp":1800000000,)"
                                 R"("user":{"UserId":"user-1","NickName":"Player 1","Avatar":3},)"
                                 R"("eventsCalendar":)"
        + calendar + R"(,"eventsProgress":{"Points":12},"guild":)" + guild + "}";
    int completed = 0;
    for (auto _ : state) {
        // A new request is made for every envelope, so its construction is part of the measured
        // time. The callback counts only non-null responses.
        auto request = std::make_shared<BenchRequest>(
            [&](const QuorlinLogic::RequestResponse* response) { completed += response != nullptr; });
        transport->Parse(request, envelope);
    }
    // Every iteration must have completed its request by now. A callback posted to the transport's
    // queue would be dropped and show up here as a shortfall.
    if (completed != static_cast<int>(state.iterations()))
        state.SkipWithError("an envelope did not complete its request");
    const std::shared_ptr<QuorlinLogic::Guild>& refreshed = QuorlinLogic::GameManager::Backend().Guilds().MyGuild();
    if (!refreshed || refreshed->Members().size() != 20)
        state.SkipWithError("the guild record did not refresh the player's guild");
    // The backend is reached through GameManager and not owned by this function, so the guild is
    // taken out again before the next benchmark runs.
    QuorlinLogic::GameManager::Backend().Guilds().SetMyGuild(nullptr);
    state.counters["bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_ParseAndRefresh100KBEnvelope)->Unit(benchmark::kMicrosecond);

#if VELMORA_BENCH_HAVE_LOOPBACK
void BM_LoopbackRoundTrip(benchmark::State& state)
{
    Testing::LoopbackServer server;
    server.SetRoute("/api/users/login/", Testing::Reply{200, R"({"status":200,"data":"true"})"});
    Testing::MainThreadQueue mainThread;
    // Declared after the server and the queue, so it is destroyed before them and never outlives
    // the queue it posts to.
    Platform::Http::HttpClient client(Platform::Http::ClientSettings{}, mainThread.Poster());
    Platform::Http::Exchange exchange;
    exchange.Url = server.BaseUrl() + "/api/users/login/";
    exchange.Headers = {{"userId", "user-1"}, {"deviceId", "device-1"}, {"platform", "android"}};
    for (auto _ : state) {
        bool answered = false;
        // Any status other than 200 leaves the flag false, so the wait below then runs to its
        // limit of 5.0 and the benchmark is reported as failed.
        client.Start(exchange, [&](Platform::Http::Answer answer) { answered = answer.Status == 200; });
        if (!mainThread.RunUntil([&] { return answered; }, 5.0)) {
            state.SkipWithError("the loopback server did not answer");
            // SkipWithError does not end the loop by itself.
            break;
        }
    }
}
// This thread mostly waits for the answer, which CPU time would hardly show, so the iteration
// count is chosen by wall-clock time.
BENCHMARK(BM_LoopbackRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();
#endif

} // namespace
} // namespace VelmoraBench
