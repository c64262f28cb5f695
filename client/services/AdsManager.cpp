/*
 * Keeps a pool of rewarded ads filled and turns each ad's events into one boolean for whoever
 * asked for the show. Start hands the provider a callback that applies stored consent and then
 * fills the pool; a show takes the first ready request, and its events come back by request id
 * through OnMainThread. A finished or failed show settles its request, drops it from the pool and
 * refills at once, while a failed load starts one delayed refill. In the editor the provider is
 * left alone and a setting decides the answers.
 */
#include "client/services/AdsManager.hpp"

#include <exception>
#include <utility>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IAnalizer.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/Ref.hpp"

namespace Velmora {
namespace {

// Not an owner: Awake sets it and OnDestroy clears it, so code that reads it must accept null.
AdsManager* g_instance = nullptr;

void Write(Platform::LogLevel level, const std::string& text)
{
    Platform::LogSink::Write(level, text);
}

bool IsEditor()
{
    return Harrowby::GameMaster::Device().IsEditor();
}

// Without a current frame host the time reads 0, so a show measured that way lasts 0 s and earns
// nothing by its duration alone.
double HostUnscaledTime()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? host->UnscaledTime() : 0.0;
}

void SendEvent(const std::string& name)
{
    if (Harrowby::IAnalizer* analizer = QuorlinLogic::GameManager::Analizer())
        analizer->SendEvent(name, false);
}

// A callback that throws must not leave the blocker raised or the pool half updated.
void Answer(const AdsManager::ResultCallback& result, bool value)
{
    try {
        result(value);
    } catch (const std::exception& error) {
        Write(Platform::LogLevel::Error, std::string("A rewarded video's result callback failed: ") + error.what());
    } catch (...) {
        Write(Platform::LogLevel::Error, "A rewarded video's result callback failed");
    }
}

} // namespace

// The request keeps its own copy of the clock, so start and end of a show are read from the same
// one even if the manager is later given another.
AdsManager::VideoRequest::VideoRequest(int id, std::shared_ptr<IRewardedAd> ad, std::function<double()> clock)
    : Id(id)
    , _rewardedAd(std::move(ad))
    , _clock(std::move(clock))
{ }

bool AdsManager::VideoRequest::IsReady() const
{
    return _rewardedAd && _rewardedAd->IsLoaded() && !_wasStarted;
}

void AdsManager::VideoRequest::Show(ResultCallback result, const std::string& placement)
{
    // Everything Finished and FailedToShow rely on (blocker, callback, start time, started flag)
    // is set before the ad is shown, so an answer to the show finds it in place.
    QuorlinLogic::InputBlocker::StartBlocking();
    _resultAction = std::move(result);
    _showTimestamp = _clock();
    _wasStarted = true;
    if (Harrowby::IAnalizer* analizer = QuorlinLogic::GameManager::Analizer())
        analizer->SendEvent("Rewarded_Video_Started", "placement", placement);
    _rewardedAd->Show();
}

void AdsManager::VideoRequest::Finished(bool rewarded)
{
    if (_finishedWasCalled)
        return;
    // Set before the callback runs: a second report on this request, even one made from inside the
    // callback, neither lowers the blocker again nor answers twice.
    _finishedWasCalled = true;
    bool success = rewarded;
    if (!success) {
        // Only a close without a reported reward is measured. Started at 100 s and closed at 112 s
        // gives 12 s and counts as success; a close at 109 s (9 s) or at 1000 s (exactly 900 s)
        // does not.
        const double watched = _clock() - _showTimestamp;
        success = watched >= TIME_TO_BE_REWARDED && watched < TIME_TO_BE_STALE;
    }
    // A request that never showed raised no blocker; only a shown one lowers it.
    if (_wasStarted)
        QuorlinLogic::InputBlocker::StartUnblocking();
    ResultCallback result = std::exchange(_resultAction, {});
    if (!result)
        Write(Platform::LogLevel::Error, "Result action is null but Finished is called");
    else
        Answer(result, success);
    SendEvent(success ? "Rewarded_Video_Finished_Success" : "Rewarded_Video_Finished_Failed");
}

void AdsManager::VideoRequest::FailedToShow()
{
    if (_finishedWasCalled)
        return;
    _finishedWasCalled = true;
    if (_wasStarted)
        QuorlinLogic::InputBlocker::StartUnblocking();
    // The callback is moved out before it is called, so the request no longer holds it; a request
    // that was never shown has none and answers nobody.
    if (ResultCallback result = std::exchange(_resultAction, {}))
        Answer(result, false);
}

AdsManager::AdsManager()
    : _clock(HostUnscaledTime)
{ }

AdsManager::~AdsManager() = default;

AdsManager* AdsManager::Instance()
{
    return g_instance;
}

void AdsManager::SetMonotonicClock(std::function<double()> clock)
{
    // An empty function restores the frame host's time, so _clock can be called without a check.
    _clock = clock ? std::move(clock) : std::function<double()>(HostUnscaledTime);
}

void AdsManager::Awake()
{
    // The instance from the start: consent given before the service starts still reaches it.
    g_instance = this;
}

void AdsManager::Start()
{
    Write(Platform::LogLevel::Info, "Ads Manager Started");
    if (IsEditor()) {
        Write(Platform::LogLevel::Info, "Skipping ads manager because it's editor");
        return;
    }
    if (!_provider) {
        Write(Platform::LogLevel::Error, "The ads manager has no rewarded video service; no video will be offered");
        return;
    }
    // The first refill runs on the main thread as well: the pool is main-thread state.
    _provider->Initialize([main = OnMainThread([](AdsManager& ads) { ads.OnInitializedMainThread(); }),
                              refill = OnMainThread([](AdsManager& ads) { ads.RequestNewAd(); })] {
        // Consent is handed over ahead of the refill, as the partner networks should know it
        // before the first ad is requested.
        main();
        refill();
        Write(Platform::LogLevel::Info, "Mobile Ads initialized!");
    });
}

void AdsManager::OnDestroy()
{
    // A refill still waiting must not wake up on a destroyed manager.
    _delayedRequestCoroutine.Stop();
    // A caller still waiting for a shown video hears false, and its blocker is lowered.
    std::vector<std::unique_ptr<VideoRequest>> requests = std::move(_videoRequests);
    // The pool is emptied before any callback runs, so one that asks for another video finds no
    // ready request and the loop below walks a list nobody else changes.
    _videoRequests.clear();
    for (const auto& request : requests)
        if (request->WasStarted())
            request->FailedToShow();
    // Another manager may have taken the pointer in its own Awake; that one stays.
    if (g_instance == this)
        g_instance = nullptr;
}

std::function<void()> AdsManager::OnMainThread(std::function<void(AdsManager&)> handler)
{
    // The reference is taken here, when the handler is built, and resolved only inside the
    // dispatched call, so an event that arrives after the manager is gone is dropped. The handler
    // is copied into each dispatch, which lets the same event fire more than once.
    Platform::Ref<AdsManager> self = this;
    return [self, handler = std::move(handler)] {
        Harrowby::MainThreadDispatcher::Dispatch([self, handler] {
            if (AdsManager* ads = self.Get())
                handler(*ads);
        });
    };
}

bool AdsManager::IsRewardedVideoReady() const
{
    if (IsEditor()) {
        Velmora::Settings* settings = GameMaster::Settings();
        return settings && settings->IsFakeRewardedVideoEnabled();
    }
    return IsNetworkVideoReady();
}

bool AdsManager::IsNetworkVideoReady() const
{
    for (const auto& request : _videoRequests)
        if (request->IsReady())
            return true;
    return false;
}

void AdsManager::ShowRewardedVideo(ResultCallback result, const std::string& placement)
{
    if (IsEditor()) {
        if (result) {
            Velmora::Settings* settings = GameMaster::Settings();
            Answer(result, settings && settings->IsFakeRewardedVideoEnabled());
        }
        return;
    }
    // Refused before a request is picked, so a call without a callback does not use up a loaded
    // ad.
    if (!result) {
        Write(Platform::LogLevel::Error, "Given result action for rewarded video is null");
        return;
    }
    for (const auto& request : _videoRequests) {
        if (request->IsReady()) {
            request->Show(std::move(result), placement);
            return;
        }
    }
    Write(Platform::LogLevel::Warning, "No rewarded video was found ready.");
    Answer(result, false);
}

void AdsManager::GdprAccepted()
{
    // With no manager or provider yet the call does nothing; OnInitializedMainThread applies the
    // stored consent once the service is up.
    AdsManager* ads = g_instance;
    if (!ads || !ads->_provider)
        return;
    ads->_provider->SetPartnerConsent(AdPartnerNetwork::First, true);
    ads->_provider->SetPartnerConsent(AdPartnerNetwork::Second, true);
}

void AdsManager::ShowMediationTestSuit()
{
    if (_provider)
        _provider->OpenTestSuite();
}

std::string AdsManager::GetRewardedVideoAdUnit() const
{
    const Harrowby::IDevice& device = Harrowby::GameMaster::Device();
    const bool development = device.IsDevelopmentThreadSafe();
    const std::string platform = device.PlatformString();
    if (platform == "android")
        return development ? _settings.AndroidDevelopmentUnit : _settings.AndroidUnit;
    if (platform == "ios")
        return development ? _settings.IosDevelopmentUnit : _settings.IosUnit;
    // Any other platform has no unit and gets an empty name.
    return std::string();
}

AdRequest AdsManager::GetCleanRequest() const
{
    AdRequest request;
    if (Harrowby::GameMaster::Device().IsDevelopmentThreadSafe())
        request.TestDevices = _settings.TestDevices;
    return request;
}

void AdsManager::RequestNewAd()
{
    if (_provider) {
        // Counts requests still loading as well as ready ones: with two in the pool, one more is
        // made.
        while (static_cast<int>(_videoRequests.size()) < MAX_PRELOADED_ADS) {
            std::shared_ptr<IRewardedAd> ad = _provider->CreateRewardedAd(GetRewardedVideoAdUnit());
            if (!ad) {
                Write(Platform::LogLevel::Error, "The rewarded video service made no ad");
                // The pool does not grow without an ad, so going on would loop forever.
                break;
            }
            // Ids start at 1 and are not reused by this manager. The events carry the id and not a
            // pointer, so a late one for a removed request finds nothing instead of a dead object.
            const int id = ++_id;
            ad->SetEvents({
                .UserEarnedReward = OnMainThread([id](AdsManager& ads) { ads.OnUserEarnedReward(id); }),
                .Closed = OnMainThread([id](AdsManager& ads) { ads.OnRewardedVideoAdClosed(id, false); }),
                .FailedToShow = OnMainThread([id](AdsManager& ads) { ads.OnAdFailedToShow(id); }),
                .FailedToLoad = OnMainThread([id](AdsManager& ads) { ads.OnFailedToLoad(id); }),
                .Loaded
                = [id] { Write(Platform::LogLevel::Info, "Ad (" + std::to_string(id) + ") was loaded successfully"); },
            });
            ad->Load(GetCleanRequest());
            Write(Platform::LogLevel::Info,
                "Rewarded video requested; the pool held " + std::to_string(_videoRequests.size()));
            _videoRequests.push_back(std::make_unique<VideoRequest>(id, std::move(ad), _clock));
        }
    }
    // The pool was just topped up, so a pending delayed refill has nothing left to do.
    _delayedRequestCoroutine.Stop();
    _delayedRequestCoroutine = {};
}

Platform::Task AdsManager::RequestNewAdDelayed()
{
    const double start = _clock();
    // Checked once a frame on the manager's clock, so the refill comes on the first frame at or
    // after the interval.
    while (_clock() - start < ON_FAILED_ADS_REQUEST_INTERVAL)
        co_await Platform::NextFrame{};
    // The refill stops the pending task: this one is done by then.
    _delayedRequestCoroutine = {};
    RequestNewAd();
}

void AdsManager::RemoveRequest(int adId, bool withoutError)
{
    for (auto it = _videoRequests.rbegin(); it != _videoRequests.rend(); ++it) {
        if ((*it)->Id == adId) {
            // A reverse iterator's base is one element further on, hence the step: for the last of
            // three, next(it).base() points at index 2, the element itself.
            _videoRequests.erase(std::next(it).base());
            return;
        }
    }
    if (!withoutError)
        Write(Platform::LogLevel::Error, "Didn't found the request to delete.");
}

AdsManager::VideoRequest* AdsManager::GetRequestById(int id)
{
    // The pointer belongs to the pool and dies with RemoveRequest, so look it up again by id after
    // anything that may change the pool.
    for (const auto& request : _videoRequests)
        if (request->Id == id)
            return request.get();
    return nullptr;
}

void AdsManager::OnFailedToLoad(int adId)
{
    Write(Platform::LogLevel::Info, "Ad(" + std::to_string(adId) + ") failed to load");
    SendEvent("mednet_failed_to_load_vid");
    RemoveRequest(adId, false);
    // Failures during the wait share one refill: with loads failing at 0 s and 4 s, both places
    // are filled again at about 15 s.
    if (!_delayedRequestCoroutine.IsRunning())
        _delayedRequestCoroutine = StartTask(RequestNewAdDelayed());
}

void AdsManager::OnUserEarnedReward(int reqId)
{
    // A reported reward settles the request at once, without waiting for the close.
    OnRewardedVideoAdClosed(reqId, true);
}

void AdsManager::OnRewardedVideoAdClosed(int reqId, bool normallyRewarded)
{
    if (VideoRequest* request = GetRequestById(reqId))
        request->Finished(normallyRewarded);
    // The close that follows a reported reward finds its request already gone. That is expected
    // here, so no error is logged, and the refill below adds nothing to a full pool.
    RemoveRequest(reqId, true);
    RequestNewAd();
    Write(Platform::LogLevel::Info, "OnAdRewardedVideoAdClosed gets called: " + std::to_string(reqId));
}

void AdsManager::OnAdLoadedSuccesfully(int id)
{
    Write(Platform::LogLevel::Info, "Ad (" + std::to_string(id) + ") was loaded successfully");
}

void AdsManager::OnAdFailedToShow(int reqId)
{
    Write(Platform::LogLevel::Info, "Ad (" + std::to_string(reqId) + ") failed to show");
    if (VideoRequest* request = GetRequestById(reqId))
        request->FailedToShow();
    // The request should still be in the pool at this point, so a missing one is logged as an
    // error.
    RemoveRequest(reqId, false);
    RequestNewAd();
}

void AdsManager::OnInitializedMainThread()
{
    Velmora::Settings* settings = GameMaster::Settings();
    if (settings && settings->IsGDPRAccepted())
        GdprAccepted();
}

} // namespace Velmora
