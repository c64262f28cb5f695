// The timed events: a response envelope carrying the calendar and the progress of 20 events read
// and applied, and the quests of 20 running events of 10 quests each gathered and sorted.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/services/NetworkManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/NewEvents.hpp"
#include "platform/http/HttpClient.hpp"

namespace VelmoraBench {
namespace {

constexpr int EVENTS = 20;
// May not exceed 100: a quest's id is e * 100 + q, so quest 101 of event 1 would get 201, which is
// already quest 1 of event 2.
constexpr int QUESTS_PER_EVENT = 10;

// Events 1..20, each quest-collectable with quests e * 100 + 1..10 of two counters each; quest 10
// requires quest 9.
std::shared_ptr<QuorlinLogic::EventsMainConfig> TwentyQuestEvents()
{
    using namespace QuorlinLogic;
    auto config = std::make_shared<EventsMainConfig>();
    for (int e = 1; e <= EVENTS; ++e) {
        auto definition = std::make_shared<EventConfig>();
        definition->TitleTag = "EVENT_" + std::to_string(e);
        definition->Config = std::make_shared<EventBackendConfig>();
        definition->Config->EventId = e;
        definition->Config->IsQuestCollectable = true;
        definition->Config->EventQuestsBackendConfig = std::make_shared<EventQuestsBackendConfig>();
        for (int q = 1; q <= QUESTS_PER_EVENT; ++q) {
            auto quest = std::make_shared<EventQuestModel>();
            quest->Id = e * 100 + q;
            // Zero stands for no required quest. In event 1 only quest 110 names another one, 109;
            // the envelope claims 101 and not 109, which keeps 110 locked.
            quest->RequiredEventQuest = q == QUESTS_PER_EVENT ? quest->Id - 1 : 0;
            // The thresholds grow with q, from 1000 to 10000 XP and from 10 to 100 stamina, while
            // the envelope's counters grow with the event, so the quests stand at many different
            // degrees of completion.
            quest->Requirement.XpToGainWithinEvent = 1000.0 * q;
            quest->Requirement.UsedStamina = 10 * q;
            // The quest itself goes into the list shared by all events; the event keeps just the
            // id with the reward, so the same id has to be used in both places.
            config->Quests.Quests.push_back(quest);
            auto reward = std::make_shared<RewardModel>();
            reward->Items.push_back({3, 5.0 * q});
            definition->Config->EventQuestsBackendConfig->Quests.push_back({quest->Id, reward});
        }
        config->Events.push_back({e, definition});
    }
    return config;
}

// The envelope's calendar (all 20 running) and progress (counters, claimed quests, spin and
// mini-game progress of each event).
std::string EventsEnvelope()
{
    // Read once so that all the windows share one moment. Call this with a session up, since its
    // constructor sets the clock: at 1800000000 each event runs from 1799996400 to 1800086400, an
    // hour back and a day ahead.
    const double now = GameSession::Now();
    std::string calendar = "[";
    std::string progress = "{";
    for (int e = 1; e <= EVENTS; ++e) {
        const std::string id = std::to_string(e);
        calendar += std::string(e > 1 ? "," : "") + R"({"Id":)" + id + R"(,"StartTs":)" + std::to_string(now - 3600)
            + R"(,"EndTs":)" + std::to_string(now + 86400) + "}";
        // The progress is an object keyed by the event id as a string, where the calendar is an
        // array; in both, the comma goes before each entry but the first.
        progress += std::string(e > 1 ? "," : "") + "\"" + id + R"(":{"EventId":)" + id
            + R"(,"EventSpinProgress":{"GemsBuyCount":2,"LastVideoTs":1800000000.5},)"
              R"("MiniGameProgress":{"GemsRetryCount":1},)"
              R"("QuestsProgress":{"XpToGainWithinEvent":)"
            + std::to_string(1500 * e) + R"(,"UsedStamina":)" + std::to_string(e) + R"(,"DonateGuild":3},)"
            + R"("ClaimedQuests":[)" + std::to_string(e * 100 + 1) + "]}";
    }
    calendar += "]";
    progress += "}";
    return R"({"status":200,"data":"true","serverTimestamp":)" + std::to_string(now) + R"(,"eventsCalendar":)"
        + calendar + R"(,"eventsProgress":{"Progress":)" + progress + "}}";
}

// A booted game with the twenty events installed. The configuration and the event state live in
// process-wide objects, so the destructor has to empty them again for the next benchmark.
class EventsSession {
public:
    EventsSession()
    {
        // The configuration goes in before the rebuild, so that the registry is made from the new
        // events.
        QuorlinLogic::ConfigurationStore::SetEventsConfig(TwentyQuestEvents());
        QuorlinLogic::GameManager::Backend().NewEvents().RebuildRegistry();
    }
    ~EventsSession()
    {
        // The same order as in the constructor: configuration first, then the registry. The
        // calendar is replaced by an empty model, while the progress is cleared with null.
        QuorlinLogic::ConfigurationStore::SetEventsConfig(nullptr);
        QuorlinLogic::NewEvents& events = QuorlinLogic::GameManager::Backend().NewEvents();
        events.RebuildRegistry();
        events.NewEventsCalendar.Refresh(std::make_shared<QuorlinLogic::CalendarModel>());
        events.EventsProgress.Refresh(nullptr);
    }

private:
    // As a member it is built before the constructor's body and destroyed after the destructor's,
    // so the game is up both when the events are installed and when they are removed.
    GameSession _game;
};

// Gives Parse a request to attach the response to. The benchmarks pass the envelope text in
// themselves, so they send nothing to this route.
class EnvelopeRequest : public QuorlinLogic::Request {
public:
    using Request::Request;
    std::string Route() const override { return "/users/newEvents/claimEventQuest/"; }
};

void BM_ApplyEventsEnvelope20(benchmark::State& state)
{
    EventsSession session;
    // Discards each task it is given. Both the HTTP client and the transport get it, so work they
    // post through it does not run.
    auto drop = [](std::function<void()>) {};
    Velmora::NetworkManager transport(
        std::make_shared<Platform::Http::HttpClient>(Platform::Http::ClientSettings{}, drop), drop, false);
    // Built outside the loop, so the timing covers reading the text and not composing it.
    const std::string envelope = EventsEnvelope();
    QuorlinLogic::NewEvents& events = QuorlinLogic::GameManager::Backend().NewEvents();
    // Summed over the iterations instead of overwritten, so that a shortfall in any one of them
    // shows in the check after the loop.
    std::size_t seen = 0;
    for (auto _ : state) {
        auto request = std::make_shared<EnvelopeRequest>([](const QuorlinLogic::RequestResponse*) {});
        transport.Parse(request, envelope);
        // The first use after the refresh builds the entries and the progress list.
        seen += events.NewEventsCalendar.Events().size() + events.EventsProgress.Progresses().size();
    }
    // Each iteration should add 20 calendar entries and 20 progresses, so 1000 iterations must end
    // at 40000.
    if (seen != static_cast<std::size_t>(2 * EVENTS) * state.iterations())
        state.SkipWithError("the envelope did not refresh the calendar and the progress");
    state.counters["bytes"] = static_cast<double>(envelope.size());
}
BENCHMARK(BM_ApplyEventsEnvelope20)->Unit(benchmark::kMicrosecond);

// The envelope is applied once before the loop, so only the gathering and sorting of the quests is
// timed.
void BM_GetQuests20x10(benchmark::State& state)
{
    EventsSession session;
    auto drop = [](std::function<void()>) {};
    Velmora::NetworkManager transport(
        std::make_shared<Platform::Http::HttpClient>(Platform::Http::ClientSettings{}, drop), drop, false);
    transport.Parse(std::make_shared<EnvelopeRequest>(), EventsEnvelope());
    QuorlinLogic::NewEvents& events = QuorlinLogic::GameManager::Backend().NewEvents();
    std::size_t quests = 0;
    // Started after the envelope is parsed, which keeps the allocations of the set-up out of the
    // figure per call.
    AllocationCounter::Start();
    for (auto _ : state) {
        auto list = events.GetQuests();
        // Holds the size of the last list only; the check below expects 20 * 8 = 160.
        quests = list.size();
        benchmark::DoNotOptimize(list);
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    // Each event: quest 1 claimed, quest 10 locked, eight open.
    if (quests != static_cast<std::size_t>(EVENTS * 8))
        state.SkipWithError("the running events did not list eight open quests each");
    state.counters["quests"] = static_cast<double>(quests);
}
BENCHMARK(BM_GetQuests20x10)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
