#pragma once
// The rewarded-video service of this machine: no network, no video. An ad loads a scripted number
// of frames after Load (or fails to), and a shown ad plays its scripted outcome: the reward and
// then the close at a given second, the close alone at a given second, or a failure to show.
// Every answer (the initialisation, the five events) comes back through the main thread's delivery
// queue in the frame after the step that made it, never inside the asking call, so the
// AdsManager's hand-over to the main thread is exercised and an answer reaches the game a fixed
// number of frames after its cause, without the frame ever waiting for another thread.
//
// Time: the provider is stepped once per frame on the main thread (Step; Initialize starts a
// frame task on the engine's task runner that does it), and reads the seconds of a show from the
// given monotonic clock, so that a change of the wall clock changes nothing. A step with no load,
// show or initialisation pending returns at once, without taking the lock.
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "client/services/MainThreadDelivery.hpp"
#include "client/services/RewardedAdProvider.hpp"
#include "client/services/ServicesConfig.hpp"
#include "platform/tasks/TaskHandle.hpp"

namespace Velmora {

class FakeRewardedAdProvider final : public IRewardedAdProvider,
                                     public std::enable_shared_from_this<FakeRewardedAdProvider> {
public:
    FakeRewardedAdProvider(AdsScript script, std::function<double()> monotonicNow);
    ~FakeRewardedAdProvider() override;
    FakeRewardedAdProvider(const FakeRewardedAdProvider&) = delete;
    FakeRewardedAdProvider& operator=(const FakeRewardedAdProvider&) = delete;

    void Initialize(std::function<void()> onInitialized) override;
    std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    void SetPartnerConsent(AdPartnerNetwork network, bool consent) override;
    void OpenTestSuite() override;

    // One frame of the service (main thread): loads count down, shows reach their second.
    void Step();

    // The show that plays now: its placement-free view for the window's test-video overlay.
    struct Playing {
        double SecondsLeft = 0; // until the scripted end
        bool Rewards = false; // the scripted end grants the reward
    };
    std::optional<Playing> CurrentShow() const;
    // The player closes the playing video (the overlay's close button): the close is reported
    // at once, with the reward only when its second was reached. False when nothing plays.
    bool CloseCurrentShow();

    // What the service saw.
    std::size_t LoadsStarted() const;
    std::size_t ShowsStarted() const;
    bool PartnerConsent(AdPartnerNetwork network) const;
    int TestSuiteOpened() const;

private:
    class Ad;
    void Answer(std::function<void()> answer);
    // Something waits for a step (guarded by the lock; read without it by Step).
    void MarkBusy() { _busy.store(true, std::memory_order_relaxed); }

    const AdsScript _script;
    const std::function<double()> _now;
    mutable std::mutex _mutex;
    std::vector<std::shared_ptr<Ad>> _ads;
    std::size_t _loadsStarted = 0;
    std::size_t _showsStarted = 0;
    bool _consent[2] = {false, false};
    int _testSuiteOpened = 0;
    std::function<void()> _onInitialized;
    std::atomic<bool> _busy{false};
    Platform::TaskHandle _pump;
    MainThreadDelivery _delivery;
};

} // namespace Velmora
