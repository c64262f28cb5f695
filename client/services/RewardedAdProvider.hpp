#pragma once
// The rewarded-video ads service as the client's AdsManager uses it: an ads mediation service
// that initialises once, makes rewarded ad objects for an ad unit, loads them with a request and
// shows them, and takes the player's consent for its two partner networks.
//
// Threads: Initialize's completion and the five events of an ad arrive on the service's own
// thread, or from the main thread's queue in a later frame (never on the caller's stack). The events are set before
// Load and stay for the ad's life; IsLoaded may be read from any thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velmora {

// What an ad request carries: in development builds, the device ids that get test ads.
struct AdRequest {
    std::vector<std::string> TestDevices;
};

// The two partner networks of the mediation that take the player's consent.
enum class AdPartnerNetwork {
    First, // consent metadata "gdpr_consent"
    Second, // has-user-consent
};

class IRewardedAd {
public:
    struct Events {
        std::function<void()> UserEarnedReward;
        std::function<void()> Closed;
        std::function<void()> FailedToShow;
        std::function<void()> FailedToLoad;
        std::function<void()> Loaded;
    };

    virtual ~IRewardedAd() = default;
    virtual void SetEvents(Events events) = 0;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

class IRewardedAdProvider {
public:
    virtual ~IRewardedAdProvider() = default;
    // Starts the service; `onInitialized` runs once on the service's thread.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual std::shared_ptr<IRewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual void SetPartnerConsent(AdPartnerNetwork network, bool consent) = 0;
    // Opens the mediation's test suite (debug options).
    virtual void OpenTestSuite() = 0;
};

} // namespace Velmora
