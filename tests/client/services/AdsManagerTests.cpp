// The rewarded-video ads over the local video service: the pool, the reward rule, the answers on
// the main thread, the refills, consent and the store's product catalogue.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/services/AdsManager.hpp"
#include "client/services/FakeRewardedAdProvider.hpp"
#include "client/services/InAppRegisterer.hpp"
#include "client/services/ServicesFixture.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IAnalizer.hpp"
#include "engine/core/IapStore.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/shops/Shop.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "support/LogCapture.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using Outcome = AdsScript::ShowOutcome;

// Counts the events by name.
class EventCounter : public Harrowby::IAnalizer {
public:
    // Events is read through operator[], which inserts a zero for an unseen name, so a test can
    // expect 0 for an event that was never sent. Each SendEvent overload adds to the same count.
    std::map<std::string, int> Events;
    std::vector<std::string> Placements;
    void Initialize() override { }
    void SendTransaction(const std::string&, double, const std::string&, const std::string&) override { }
    void SendEvent(const std::string& name, bool) override { ++Events[name]; }
    void SendEvent(const std::string& name, const std::map<std::string, Harrowby::AnalyticsValue>&) override
    {
        ++Events[name];
    }
    void SendEvent(const std::string& name, const std::string&, double) override { ++Events[name]; }
    void SendEvent(const std::string& name, const std::string&, float) override { ++Events[name]; }
    void SendEvent(const std::string& name, const std::string& parameter, const std::string& value) override
    {
        ++Events[name];
        // Only the value sent under the "placement" parameter is kept, in sending order, so a test
        // can compare the whole list and notice a second or a missing event.
        if (parameter == "placement")
            Placements.push_back(value);
    }
    void SetUserProperty(const std::string&, const std::string&) override { }
    void SetupUserSpecifics() override { }
    void SendSpendVirtualCurrencyEvent(const std::string&, double) override { }
    void SendEarnVirtualCurrencyEvent(const std::string&, double) override { }
};

// The ads manager alone on a frame host, over the local video service, with a monotonic clock the
// test moves by hand.
class AdsTest : public ::testing::Test {
protected:
    // The clock starts above zero, so code that took the reading itself for the seconds watched
    // would show up. 64 and the eighths used below are exact in binary: 73.875 - 64 is exactly
    // 9.875, which keeps the checks at the bounds sharp.
    static constexpr double SHOW_AT = 64.0;

    ::Testing::LogCapture Log;
    // The provider is built from the script inside Start, so a test fills in the script before it
    // calls Start.
    AdsScript Script;
    std::shared_ptr<Platform::ManualClock> Monotonic = std::make_shared<Platform::ManualClock>(SHOW_AT);
    std::shared_ptr<EventCounter> Analytics = std::make_shared<EventCounter>();
    std::unique_ptr<Platform::FrameHost> Host;
    std::shared_ptr<FakeRewardedAdProvider> Provider;
    // Owned by its scene object on the host. The pointer dangles once the host is reset or that
    // object is destroyed.
    AdsManager* Ads = nullptr;
    std::vector<bool> Results;
    // The blocker's count is shared by the whole process, so tests compare it with the value read
    // at the end of Start and do not assume that it begins at zero.
    int BlockerBefore = 0;

    void TearDown() override { Stop(); }

    // Can be called several times in one test: it ends the previous run first and then builds a
    // new host, provider and manager. No frame runs here, so a test can look at the manager before
    // the service has answered.
    void Start()
    {
        Stop();
        // Cleared after Stop, because a manager destroyed in the middle of a show answers its
        // caller, and that answer would otherwise count for the new run.
        Results.clear();
        Monotonic->Set(SHOW_AT);
        Host = std::make_unique<Platform::FrameHost>();
        Host->MakeCurrent();
        Harrowby::GameMaster::Initialize(std::make_shared<Harrowby::JsonSerializer>());
        GameManager::RegisterAnalizer(Analytics);
        // The lambda holds its own shared pointer to the clock, so the provider and the manager
        // read the same time, and the clock lives as long as either of them keeps the function.
        auto clock = [monotonic = Monotonic] { return monotonic->Now(); };
        Provider = std::make_shared<FakeRewardedAdProvider>(Script, clock);
        Ads = Host->CreateObject("Ads Manager")->AddComponent<AdsManager>();
        Ads->SetProvider(Provider);
        Ads->SetMonotonicClock(clock);
        BlockerBefore = QuorlinLogic::InputBlocker::Count();
    }

    // Does nothing without a host, so the first Start and a TearDown after an explicit Stop can
    // both call it.
    void Stop()
    {
        if (!Host)
            return;
        // The host goes first, while the provider, the game master and the registered analytics
        // still exist, because destroying the manager can still answer a show.
        Host.reset();
        Provider.reset();
        Harrowby::GameMaster::Shutdown();
        GameManager::RegisterAnalizer(nullptr);
        // The same counter serves every Start of a test, so it is emptied here and each case of a
        // loop counts from zero.
        Analytics->Events.clear();
        Analytics->Placements.clear();
    }

    // Runs frames: the service answers in the frame after each step, on the main thread.
    void Settle(int frames = 6)
    {
        // Six frames are a tenth of a second of frame time, but the monotonic clock does not move
        // with them. The seconds watched change only when a test sets that clock.
        for (int i = 0; i < frames; ++i)
            Host->RunFrame(1.0 / 60.0);
    }

    int ReadyCount() const
    {
        int ready = 0;
        for (const auto& request : Ads->VideoRequests())
            ready += request->IsReady() ? 1 : 0;
        return ready;
    }

    void Show(const std::string& placement = "research")
    {
        // Answers are appended and never overwritten, so a comparison with a one-element vector
        // also proves that the caller was not answered twice.
        Ads->ShowRewardedVideo([this](bool rewarded) { Results.push_back(rewarded); }, placement);
    }
};

TEST_F(AdsTest, TheInitialisedServiceFillsThePoolWithThreeReadyRequests)
{
    Start();
    EXPECT_FALSE(Ads->IsRewardedVideoReady());
    Settle();
    ASSERT_EQ(Ads->VideoRequests().size(), 3u);
    EXPECT_EQ(ReadyCount(), 3);
    EXPECT_TRUE(Ads->IsRewardedVideoReady());
    // The ids count up from 1 in loading order. Other tests rely on this when they name request 1
    // in a log line or remove request 2.
    std::vector<int> ids;
    for (const auto& request : Ads->VideoRequests())
        ids.push_back(request->Id);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Info, "Ads Manager Started"));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Info, "Mobile Ads initialized!"));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Info, "Ad (1) was loaded successfully"));
}

// Closes without the service's reward around both bounds of the reward rule, and closes after the
// reward: each caller hears one answer, one finished event goes out, the blocker returns.
TEST_F(AdsTest, TheRewardRuleDecidesByTheSecondsWatched)
{
    struct Case {
        Outcome End;
        double At;
        bool Rewarded;
    };
    // The lower bound belongs to the rewarded range and the upper one does not: 10.0 is granted,
    // 900.0 is refused. The last two rows lie outside the range, at 1 and 950 seconds, and are
    // still granted because the service gave its reward before the close.
    const Case cases[] = {
        {Outcome::Close, 9.875, false},
        {Outcome::Close, 10.0, true},
        {Outcome::Close, 899.875, true},
        {Outcome::Close, 900.0, false},
        {Outcome::RewardThenClose, 1.0, true},
        {Outcome::RewardThenClose, 950.0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.At) + (c.End == Outcome::Close ? " close" : " reward"));
        Script.Default = {c.End, c.At};
        Start();
        Settle();
        Show("free_xp_pot");
        EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), BlockerBefore + 1);
        // The clock still stands at SHOW_AT during these frames, so the scripted end has not been
        // reached and the blocker stays raised.
        Settle(2);
        EXPECT_TRUE(Results.empty()) << "nothing is answered before the video ends";
        Monotonic->Set(SHOW_AT + c.At);
        Settle();
        EXPECT_EQ(Results, std::vector<bool>{c.Rewarded});
        EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), BlockerBefore);
        EXPECT_EQ(Analytics->Events["Rewarded_Video_Started"], 1);
        EXPECT_EQ(Analytics->Events["Rewarded_Video_Finished_Success"], c.Rewarded ? 1 : 0);
        EXPECT_EQ(Analytics->Events["Rewarded_Video_Finished_Failed"], c.Rewarded ? 0 : 1);
        EXPECT_EQ(Analytics->Placements, std::vector<std::string>{"free_xp_pot"});
        // One refill: the pool is full again with one new request, and no error was logged.
        EXPECT_EQ(Provider->LoadsStarted(), 4u);
        EXPECT_EQ(Ads->VideoRequests().size(), 3u);
        EXPECT_EQ(Log.Count(Platform::LogLevel::Error), 0);
    }
}

TEST_F(AdsTest, AFailureToShowAnswersFalseOnceAndRefills)
{
    Script.Shows = {{Outcome::FailToShow, 0}};
    Start();
    Settle();
    Show();
    Settle();
    EXPECT_EQ(Results, std::vector<bool>{false});
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), BlockerBefore);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Info, "Ad (1) failed to show"));
    EXPECT_EQ(Log.Count(Platform::LogLevel::Error), 0);
    EXPECT_EQ(Provider->LoadsStarted(), 4u);
    EXPECT_EQ(ReadyCount(), 3);
    EXPECT_EQ(Analytics->Events["Rewarded_Video_Finished_Failed"], 0) << "a failure to show is no finished video";
}

TEST_F(AdsTest, NothingReadyAnswersFalseAtOnce)
{
    Start();
    // No frame has run since Start, so no load has been answered yet. The false must come from
    // inside this call, since no frame follows before the check.
    Show();
    EXPECT_EQ(Results, std::vector<bool>{false});
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Warning, "No rewarded video was found ready."));
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), BlockerBefore);

    // A missing callback is refused with an error, and nothing is shown.
    Settle();
    // The pool is full by now, so the refusal is due to the empty callback and not to a lack of
    // videos.
    Ads->ShowRewardedVideo({}, "research");
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Given result action for rewarded video is null"));
    EXPECT_EQ(Provider->ShowsStarted(), 0u);
}

TEST_F(AdsTest, TwoFailedLoadsRefillOnce15SecondsAfterTheFirst)
{
    // The first two loads fail and the third succeeds, which leaves one request in the pool.
    Script.LoadFailures = {true, true};
    Start();
    Settle();
    EXPECT_EQ(Ads->VideoRequests().size(), 1u);
    EXPECT_TRUE(Ads->HasDelayedRefill());
    EXPECT_EQ(Analytics->Events["mednet_failed_to_load_vid"], 2);
    EXPECT_EQ(Log.Count(Platform::LogLevel::Error), 0) << "a pooled request is removed without an error";

    // The failures arrived while the clock read 64, so 78.9 is still too early and 79.0 is the
    // first moment at which the refill may run.
    Monotonic->Set(SHOW_AT + 14.9);
    Settle();
    EXPECT_EQ(Ads->VideoRequests().size(), 1u);
    Monotonic->Set(SHOW_AT + 15.0);
    Settle();
    EXPECT_EQ(Ads->VideoRequests().size(), 3u);
    EXPECT_EQ(ReadyCount(), 3);
    // Three first loads plus two from the refill make five. A refill for each failure would go
    // beyond that; one delayed refill closes both gaps.
    EXPECT_EQ(Provider->LoadsStarted(), 5u);
    EXPECT_FALSE(Ads->HasDelayedRefill());
}

TEST_F(AdsTest, RemovingARequestThatIsNotPooledLogsAnError)
{
    Start();
    Settle();
    // Request 2 is in the pool, so this call removes it without an error. The next call asks for
    // it again with true, which keeps a missing request silent; with false the same miss is
    // logged.
    Ads->RemoveRequest(2, false);
    EXPECT_EQ(Log.Count(Platform::LogLevel::Error), 0);
    EXPECT_EQ(Ads->GetRequestById(2), nullptr);
    Ads->RemoveRequest(2, true);
    EXPECT_EQ(Log.Count(Platform::LogLevel::Error), 0);
    // Id 2 has been removed already and 99 was never given out: both count as missing. The log is
    // cleared each time, so exactly one line per call is expected.
    for (int id : {2, 99}) {
        Log.Clear();
        Ads->RemoveRequest(id, false);
        EXPECT_EQ(
            Log.Lines(Platform::LogLevel::Error), std::vector<std::string>{"Didn't found the request to delete."});
    }
}

TEST_F(AdsTest, ADestroyedManagerAnswersTheShownVideoAndLowersTheBlocker)
{
    Start();
    Settle();
    Show();
    Ads->GetSceneObject()->Destroy();
    Settle(1);
    EXPECT_EQ(Results, std::vector<bool>{false});
    EXPECT_EQ(QuorlinLogic::InputBlocker::Count(), BlockerBefore);
    // The service's late close reaches nobody.
    Monotonic->Set(SHOW_AT + 20);
    Settle();
    EXPECT_EQ(Results.size(), 1u);
}

TEST_F(AdsTest, ConsentReachesBothPartnerNetworks)
{
    Start();
    AdsManager::GdprAccepted();
    EXPECT_TRUE(Provider->PartnerConsent(AdPartnerNetwork::First));
    EXPECT_TRUE(Provider->PartnerConsent(AdPartnerNetwork::Second));
    Ads->ShowMediationTestSuit();
    EXPECT_EQ(Provider->TestSuiteOpened(), 1);
}

TEST(InAppRegistererTest, Lists23ConsumablesAndTheVipPackagesUnderThePrefix)
{
    ::Testing::LogCapture log;
    InAppRegisterer registerer("org.example.game.");
    const std::vector<std::string> ids = registerer.GetConsumables();
    // The order is part of the check: 23 consumables take the indices 0 to 22, and the two VIP
    // packages follow at 23 and 24, which gives 25 in all.
    ASSERT_EQ(ids.size(), 25u);
    EXPECT_EQ(ids.front(), "org.example.game.gems_300");
    EXPECT_EQ(ids[6], "org.example.game.offer_1");
    EXPECT_EQ(ids[22], "org.example.game.piggybank");
    EXPECT_EQ(ids[23], "org.example.game.vip_package");
    EXPECT_EQ(ids.back(), "org.example.game.vip_package_discount");
    EXPECT_TRUE(registerer.GetNonConsumables().empty());
    const Harrowby::InAppProductConfiguration configuration = registerer.GetBuilder();
    EXPECT_EQ(configuration.Consumables, ids);
    EXPECT_TRUE(configuration.NonConsumables.empty());
    EXPECT_TRUE(log.Has(Platform::LogLevel::Info, "IAP consumable product registered: org.example.game.offer_100"));
    EXPECT_EQ(InAppRegisterer().GetConsumables().front(), "gems_300") << "the prefix is empty by default";
}

// The client's root makes the ads manager over the local service and starts the store with the
// catalogue; the logic's shop buys through it.
class ClientAdsTest : public ServicesTest {
protected:
    // Set in the constructor, which runs before SetUp, so the values are in place before the base
    // fixture's SetUp begins. The default close after 5 seconds lies below the 10 seconds that
    // earn a reward.
    ClientAdsTest()
    {
        Services.StoreIdPrefix = "org.example.game.";
        Services.Ads.Default = {Outcome::Close, 5.0};
    }

    // Frames in which the ads service answers.
    void SettleAds(int frames, double step = 1.0 / 60.0)
    {
        for (int i = 0; i < frames; ++i)
            Settle(1, step);
    }
};

TEST_F(ClientAdsTest, TheRootMakesTheAdsManagerAndTheStore)
{
    ASSERT_NE(GameMaster::AdsManager(), nullptr);
    EXPECT_EQ(GameMaster::AdsManager()->GetSceneObject()->Name(), "Ads Manager");
    EXPECT_TRUE(GameMaster::AdsManager()->GetSceneObject()->SurvivesSceneChange());
    // A second call keeps the existing manager: the scene still finds the same object under that
    // name.
    Game->CreateAdsManager();
    EXPECT_EQ(Host->Scene().Find("Ads Manager"), GameMaster::AdsManager()->GetSceneObject());
    SettleAds(6);
    EXPECT_TRUE(GameMaster::AdsManager()->IsRewardedVideoReady());

    ASSERT_NE(GameMaster::Store(), nullptr);
    EXPECT_TRUE(GameMaster::Store()->IsInitialized());
    EXPECT_TRUE(GameMaster::Store()->ValidateGivenId("org.example.game.gems_300"));
    EXPECT_FALSE(GameMaster::Store()->ValidateGivenId("gems_300"));

    // The logic names products by their suffix; the root's buy operation adds the prefix.
    std::vector<bool> bought;
    GameManager::Shop().Buy(
        "offer_5", [&](bool ok) { bought.push_back(ok); }, "");
    SettleAds(3);
    EXPECT_EQ(bought, std::vector<bool>{true});
    // An unknown product is answered with false inside the call, as no frame runs before the
    // check. The earlier true stays first in the list.
    GameManager::Shop().Buy(
        "nothing", [&](bool ok) { bought.push_back(ok); }, "");
    EXPECT_EQ(bought, (std::vector<bool>{true, false}));
}

// The show time is read from the frame host's unscaled time: a jump of the device's wall clock
// during a show neither grants nor refuses the reward.
TEST_F(ClientAdsTest, AWallClockJumpChangesNothing)
{
    SettleAds(6);
    AdsManager* ads = GameMaster::AdsManager();
    ASSERT_TRUE(ads->IsRewardedVideoReady());
    std::vector<bool> results;
    ads->ShowRewardedVideo([&](bool rewarded) { results.push_back(rewarded); }, "research");
    Clock->Advance(3600.0);
    // Thirty frames of 0.25 s make 7.5 s of play, enough for the scripted close at 5 s. Those 5
    // seconds stay below the lower bound of 10, so the answer is false.
    SettleAds(30, 0.25);
    EXPECT_EQ(results, std::vector<bool>{false}) << "closed after 5 s of play";
}

} // namespace
} // namespace Velmora::Testing
