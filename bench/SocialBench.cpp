// The guild party screen's per-frame reads for a 20-member guild with a 500-line insert log (every
// ingredient's cooldown and progress, the player's score, whether each ingredient can be inserted),
// and the processed tick while the friends' blessings and the guild's income skills feed the income
// chain. Each reports the heap allocations of its measured region per iteration.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/GuildParty.hpp"

namespace VelmoraBench {
namespace {

using namespace QuorlinLogic;

constexpr int MEMBERS = 20;
constexpr int LOG_LINES = 500;
constexpr int INGREDIENTS = 6;

// user-0 logged in, in a guild of 20 with a party save of 500 inserts, received blessings and
// three levels of the guild's Watts income skill; today's party with six ingredients, opened.
void JoinPartyGuild()
{
    const double now = Timer::ServerTimestamp();
    auto user = std::make_shared<UserModel>();
    user->UserId = "user-0";
    user->GuildId = "g-1";
    // Stamped ahead, so the blessings stay valid however long the benchmark runs.
    const double blessed = now + 1e7;
    user->ReceivedBlessings
        = std::vector<FriendBlessModel>{{blessed, "user-1"}, {blessed, "user-2"}, {blessed, "user-3"}};
    GameManager::Backend().SetLoggedInUser(std::make_shared<User>(user));

    auto guild = std::make_shared<GuildModel>();
    guild->GuildId = "g-1";
    guild->Members.emplace();
    for (int i = 0; i < MEMBERS; ++i) {
        auto member = std::make_shared<SafeUserModel>();
        member->UserId = "user-" + std::to_string(i);
        member->Experience = 1000.0 * i;
        guild->Members->push_back(member);
    }
    guild->Leader = guild->Members->front();
    guild->GuildSkills = std::vector<std::shared_ptr<GuildSkillInfoModel>>{
        std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{GuildSkillType::PowderIncome, 3})};
    guild->GuildPartySave = std::make_shared<GuildPartySaveModel>();
    guild->GuildPartySave->GuildPartyId = 1;
    guild->GuildPartySave->OpenTs = now - 60;
    guild->GuildPartySave->Log.emplace();
    for (int i = 0; i < LOG_LINES; ++i)
        guild->GuildPartySave->Log->push_back(std::make_shared<GuildPartyLogLineModel>(GuildPartyLogLineModel{
            "user-" + std::to_string(i % MEMBERS), 1000 + i % INGREDIENTS, 1.0 + i % 7, now - 30 - i, i % 3 == 0}));
    guild->GuildPartySave->Claims.emplace();
    GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(guild));

    auto config = std::make_shared<GuildPartyConfigModel>();
    config->GuildPartyTime = 7200;
    GameManager::Backend().SetGuildPartyConfigModel(config);
    auto party = std::make_shared<GuildPartyModel>();
    party->Id = 1;
    party->CreatedTs = now - 120;
    party->Ingredients.emplace();
    for (int i = 0; i < INGREDIENTS; ++i)
        party->Ingredients->push_back(std::make_shared<GuildPartyIngredientModel>(
            GuildPartyIngredientModel{1000 + i, 1, 5.0f + static_cast<float>(i), 1.5, 50}));
    GameManager::Backend().GuildParty().Refresh(party);
}

void BM_PartyScreenFrame(benchmark::State& state)
{
    GameSession session;
    if (!session.Loaded()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    JoinPartyGuild();
    GuildParty& party = GameManager::Backend().GuildParty();
    const std::string me = "user-0";
    auto frame = [&] {
        double sum = 0;
        for (const auto& ingredient : party.Ingredients()) {
            sum += ingredient->GetCooldown() + ingredient->GetCooldownProgress();
            sum += party.IsAbleToInsertIngredient(ingredient->ItemId(), 1) ? 1 : 0;
        }
        sum += party.GetScoreForGuildMember(me);
        return sum;
    };
    benchmark::DoNotOptimize(frame()); // the first frame builds the screen's caches
    AllocationCounter::Start();
    for (auto _ : state) {
        GameSession::Advance(0.016);
        benchmark::DoNotOptimize(frame());
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    GameManager::Backend().ResetState();
}
BENCHMARK(BM_PartyScreenFrame);

void BM_ProcessedTickWithSocialBonuses(benchmark::State& state)
{
    auto session = std::make_unique<GameSession>();
    if (!session->BuildMidGame()) {
        state.SkipWithError(session->Error().c_str());
        return;
    }
    JoinPartyGuild();
    if (GameManager::Backend().Friends().GetTotalPowderModificator() <= 0.01)
        state.SkipWithError("the blessings give no bonus");
    session->Play(100);
    GameManager::SaveGame(true);
    std::int64_t ticks = 0;
    AllocationCounter::Start();
    for (auto _ : state) {
        GameSession::Advance(GameSession::TICK);
        GameManager::Update();
        if (++ticks % 200 == 0) {
            state.PauseTiming();
            AllocationCounter::Pause();
            GameManager::SaveGame(true);
            AllocationCounter::Resume();
            state.ResumeTiming();
        }
    }
    AllocationCounter::Report(state, "allocs", ticks);
    state.counters["watts"] = GameManager::Pocket().Watts().Amount();
    GameManager::Backend().ResetState();
}
BENCHMARK(BM_ProcessedTickWithSocialBonuses);

} // namespace
} // namespace VelmoraBench
