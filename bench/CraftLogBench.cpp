// The guild craft log's first delivery: a log made for a logged-in player in a guild whose log
// holds 120 lines, measured from its creation to its list holding the last 100 by time (the window
// read on the database's worker, each line's JSON read and checked on the calling thread, which
// stands for the client's main thread).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "GameSession.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace VelmoraBench {
namespace {

// An in-memory database whose answers wait until the benchmark runs them.
class QueuedDatabase : public QuorlinLogic::ICloudDatabase {
public:
    QueuedDatabase()
        : _db(Platform::RealtimeDatabase::Open(
            Platform::RealtimeDatabase::IN_MEMORY, {{}, [this](std::uint64_t, std::function<void()> answer) {
                                                        std::lock_guard lock(_mutex);
                                                        _queue.push_back(std::move(answer));
                                                    }}))
    { }
    bool IsDatabaseAvailable() const override { return true; }
    std::optional<Platform::DatabaseReference> GetReference(const std::string& path) override
    {
        return _db->GetReference(path);
    }
    Platform::RealtimeDatabase& Database() { return *_db; }
    void Run()
    {
        _db->Flush();
        std::vector<std::function<void()>> answers;
        {
            std::lock_guard lock(_mutex);
            answers.swap(_queue);
        }
        for (auto& answer : answers)
            answer();
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _queue;
    std::unique_ptr<Platform::RealtimeDatabase> _db;
};

void BM_CraftLogFirstDelivery100(benchmark::State& state)
{
    GameSession session;
    if (!session.Loaded()) {
        state.SkipWithError(session.Error().c_str());
        return;
    }
    auto database = std::make_shared<QueuedDatabase>();
    QuorlinLogic::CloudDatabase::Register(database);
    auto user = std::make_shared<QuorlinLogic::UserModel>();
    user->UserId = "me";
    user->GuildId = "guild-1";
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(user));
    auto log = *database->GetReference("CraftLogs/7/guild-1");
    for (int i = 0; i < 120; ++i)
        log.Push().SetRawJsonValue(R"({"I":7,"Id":"user-)" + std::to_string(i % 17) + R"(","A":)"
            + std::to_string(1 + i % 5) + R"(,"Ts":)" + std::to_string(1'700'000'000 + i * 60) + R"(,"N":"Player )"
            + std::to_string(i % 17) + "\"}");
    database->Run();
    for (auto _ : state) {
        QuorlinLogic::EventCraftLog craftLog(7);
        database->Run();
        if (craftLog.Logs().size() != 100)
            state.SkipWithError("the log did not hold 100 lines");
    }
    QuorlinLogic::GameManager::Backend().SetLoggedInUser(nullptr);
    QuorlinLogic::CloudDatabase::Register(nullptr);
}
BENCHMARK(BM_CraftLogFirstDelivery100)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace VelmoraBench
