#pragma once
// Rewarded video ads: a pool of up to three preloaded video requests, the first ready one shown
// for a named placement, the reward rule, the answer to the caller on the main thread, and the
// refill of the pool (at once after a finished or failed show, 15 s after a failed load).
//
// The component sits on a scene object of its own ("Ads Manager", made by the client's root) and
// talks to an IRewardedAdProvider, whose answers come on the provider's thread: every one of them
// is handed to the main thread through the MainThreadDispatcher before it touches the pool, the
// input blocker, a result or analytics.
//
// The reward rule: a show earns its reward when the service reports the reward, or else when it is
// closed at least 10 s and less than 900 s after it started. Show times are read from a monotonic
// clock (the frame host's unscaled time by default), so a change of the device's wall clock
// neither grants nor refuses a reward. Every caller of ShowRewardedVideo hears its answer exactly
// once; the counted input blocker is raised for a show and lowered when it ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/services/RewardedAdProvider.hpp"
#include "platform/scene/Component.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"

namespace Velmora {

// The ad units and test devices of the builds (settings, not secrets).
struct AdsSettings {
    std::string AndroidDevelopmentUnit;
    std::string AndroidUnit;
    std::string IosDevelopmentUnit;
    std::string IosUnit;
    // Named in every request of a development build.
    std::vector<std::string> TestDevices
        = {"5f1c0e7a9b2d4c6e8a0b1c2d3e4f5a6b", "0a9b8c7d6e5f40312a3b4c5d6e7f8091", "c3d2e1f0a9b8c7d6e5f4a3b2c1d0e9f8"};
};

class AdsManager : public Platform::Component {
public:
    using ResultCallback = std::function<void(bool)>;

    static constexpr float ON_FAILED_ADS_REQUEST_INTERVAL = 15.0f;
    static constexpr int MAX_PRELOADED_ADS = 3;

    class VideoRequest {
    public:
        static constexpr double TIME_TO_BE_REWARDED = 10.0;
        // A close this long after the show or later earns nothing.
        static constexpr double TIME_TO_BE_STALE = 900.0;

        VideoRequest(int id, std::shared_ptr<IRewardedAd> ad, std::function<double()> clock);

        const int Id;
        // The service has the ad loaded and it was not shown yet.
        bool IsReady() const;
        bool WasStarted() const { return _wasStarted; }
        double ShowTimestamp() const { return _showTimestamp; }

        // Raises the counted input blocker, keeps the result, notes the show time, sends
        // "Rewarded_Video_Started" and shows the ad.
        void Show(ResultCallback result, const std::string& placement);
        // Runs once: lowers the blocker and answers the result by the reward rule.
        void Finished(bool rewarded);
        // Lowers the blocker and answers false (once, and only for a request that was shown).
        void FailedToShow();

    private:
        bool _finishedWasCalled = false;
        std::shared_ptr<IRewardedAd> _rewardedAd;
        ResultCallback _resultAction;
        double _showTimestamp = 0;
        bool _wasStarted = false;
        std::function<double()> _clock;
    };

    AdsManager();
    ~AdsManager() override;

    // The running ads manager, none without one.
    static AdsManager* Instance();

    // Set before the component starts: the service and its settings, and the clock of the show
    // times (tests).
    void SetProvider(std::shared_ptr<IRewardedAdProvider> provider) { _provider = std::move(provider); }
    IRewardedAdProvider* Provider() const { return _provider.get(); }
    void SetSettings(AdsSettings settings) { _settings = std::move(settings); }
    void SetMonotonicClock(std::function<double()> clock);

    bool IsRewardedVideoReady() const;
    bool IsNetworkVideoReady() const;
    // `result` hears true exactly once when the reward is earned, false otherwise.
    void ShowRewardedVideo(ResultCallback result, const std::string& placement);
    // The player's consent reaches both partner networks of the running manager's service.
    static void GdprAccepted();
    void ShowMediationTestSuit();

    std::string GetRewardedVideoAdUnit() const;
    AdRequest GetCleanRequest() const;
    // Fills the pool to MAX_PRELOADED_ADS and stops a pending delayed refill.
    void RequestNewAd();
    Platform::Task RequestNewAdDelayed();
    void RemoveRequest(int adId, bool withoutError);
    VideoRequest* GetRequestById(int id);

    // The service's events, on the main thread.
    void OnFailedToLoad(int adId);
    void OnUserEarnedReward(int reqId);
    void OnRewardedVideoAdClosed(int reqId, bool normallyRewarded);
    void OnAdLoadedSuccesfully(int id);
    void OnAdFailedToShow(int reqId);
    void OnInitializedMainThread();

    // For tests, the debug options and the state of the headless game.
    const std::vector<std::unique_ptr<VideoRequest>>& VideoRequests() const { return _videoRequests; }
    bool HasDelayedRefill() const { return _delayedRequestCoroutine.IsRunning(); }
    int LastId() const { return _id; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Hands an event of the service's thread to the main thread, for this manager while it lives.
    std::function<void()> OnMainThread(std::function<void(AdsManager&)> handler);

    int _id = 0;
    Platform::TaskHandle _delayedRequestCoroutine;
    std::vector<std::unique_ptr<VideoRequest>> _videoRequests;
    std::shared_ptr<IRewardedAdProvider> _provider;
    AdsSettings _settings;
    std::function<double()> _clock;
};

} // namespace Velmora
