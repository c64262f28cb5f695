/*
 * Plays back a script of ad loads and shows. Load and Show record the request under the provider's
 * mutex and raise the busy flag; the frame task calls Step, which moves the ads through their
 * states and posts the outcomes as answers. An answer runs after the mutex is released, so a
 * handler may call Load or Show again. The provider holds its ads until they are done, while an ad
 * points back weakly, so the two form no ownership cycle.
 */
#include "client/services/FakeRewardedAdProvider.hpp"

#include <atomic>
#include <utility>

#include "engine/core/CoroutineInvoker.hpp"
#include "platform/tasks/Task.hpp"

namespace Velmora {

class FakeRewardedAdProvider::Ad final : public IRewardedAd {
public:
    // Runs left to right, except that a failed load goes from Loading straight to Done. Nothing
    // leads back to Idle, so one ad serves one load and one show.
    enum class State { Idle, Loading, Loaded, Showing, Done };

    explicit Ad(std::weak_ptr<FakeRewardedAdProvider> owner)
        : _owner(std::move(owner))
    { }

    void SetEvents(Events events) override
    {
        std::lock_guard lock(_eventsMutex);
        _events = std::move(events);
    }

    void Load(const AdRequest&) override
    {
        // The owner is declared before the lock, so the mutex is released before this reference,
        // perhaps the last one, goes. With the provider gone the call does nothing.
        if (auto owner = _owner.lock()) {
            std::lock_guard lock(owner->_mutex);
            if (Status != State::Idle)
                return;
            Status = State::Loading;
            owner->MarkBusy();
            FramesLeft = owner->_script.LoadFrames;
            const std::size_t index = owner->_loadsStarted++;
            // Loads past the end of the list succeed: with one entry, true, load 0 fails and load
            // 1 succeeds.
            Fails = index < owner->_script.LoadFailures.size() && owner->_script.LoadFailures[index];
        }
    }

    bool IsLoaded() const override { return _loaded.load(); }

    void Show() override
    {
        auto owner = _owner.lock();
        if (!owner)
            return;
        std::lock_guard lock(owner->_mutex);
        if (Status != State::Loaded) {
            // Not ready: the service says so in a later frame.
            owner->Answer([events = Copy()] {
                if (events.FailedToShow)
                    events.FailedToShow();
            });
            return;
        }
        const std::size_t index = owner->_showsStarted++;
        // Shows beyond the scripted ones play the default.
        Script = index < owner->_script.Shows.size() ? owner->_script.Shows[index] : owner->_script.Default;
        ShowStart = owner->_now();
        Status = State::Showing;
        owner->MarkBusy();
        _loaded = false;
    }

    // Returns a copy so that handlers run with the events lock released and may themselves call
    // SetEvents.
    Events Copy() const
    {
        std::lock_guard lock(_eventsMutex);
        return _events;
    }

    void MarkLoaded() { _loaded = true; }

    // Guarded by the owner's lock.
    State Status = State::Idle;
    int FramesLeft = 0;
    bool Fails = false;
    AdsScript::Show Script;
    double ShowStart = 0;

private:
    std::weak_ptr<FakeRewardedAdProvider> _owner;
    mutable std::mutex _eventsMutex;
    Events _events;
    // Separate from Status: it turns true when the Loaded answer runs, not in the step that
    // finished the load. Being atomic, it lets IsLoaded do without the owner's lock.
    std::atomic<bool> _loaded{false};
};

namespace {

Platform::Task Pump(std::weak_ptr<FakeRewardedAdProvider> weak)
{
    for (;;) {
        {
            // The strong reference lives in this inner block and is dropped before the wait; held
            // across it, the suspended task would keep the provider alive and its destructor would
            // not run.
            auto provider = weak.lock();
            if (!provider)
                co_return;
            provider->Step();
        }
        co_await Platform::NextFrame{};
    }
}

} // namespace

FakeRewardedAdProvider::FakeRewardedAdProvider(AdsScript script, std::function<double()> monotonicNow)
    : _script(std::move(script))
    , _now(std::move(monotonicNow))
{ }

FakeRewardedAdProvider::~FakeRewardedAdProvider()
{
    _pump.Stop();
}

void FakeRewardedAdProvider::Initialize(std::function<void()> onInitialized)
{
    {
        std::lock_guard lock(_mutex);
        _onInitialized = std::move(onInitialized);
        MarkBusy();
    }
    // Without an invoker no task starts, and the caller has to call Step. A second task would
    // count the load frames down twice per frame, hence the IsRunning test.
    if (Harrowby::CoroutineInvoker::Instance() && !_pump.IsRunning())
        _pump = Harrowby::CoroutineInvoker::Run(Pump(weak_from_this()));
}

std::shared_ptr<IRewardedAd> FakeRewardedAdProvider::CreateRewardedAd(const std::string&)
{
    // The provider must be owned by a shared_ptr; otherwise this weak pointer is empty, and Load
    // and Show do nothing.
    auto ad = std::make_shared<Ad>(weak_from_this());
    std::lock_guard lock(_mutex);
    _ads.push_back(ad);
    return ad;
}

void FakeRewardedAdProvider::SetPartnerConsent(AdPartnerNetwork network, bool consent)
{
    std::lock_guard lock(_mutex);
    _consent[network == AdPartnerNetwork::First ? 0 : 1] = consent;
}

void FakeRewardedAdProvider::OpenTestSuite()
{
    std::lock_guard lock(_mutex);
    ++_testSuiteOpened;
}

// The callers in this class hold the mutex, so the answer must be queued and not run here: a
// handler that calls back into the provider would lock it twice.
void FakeRewardedAdProvider::Answer(std::function<void()> answer)
{
    // Stamped with this frame: the answer runs in a later one, so runs repeat exactly.
    _delivery.Post(_delivery.Stamp(), std::move(answer));
}

void FakeRewardedAdProvider::Step()
{
    // Nothing loads, plays or starts: the frame costs one relaxed read.
    if (!_busy.load(std::memory_order_relaxed))
        return;
    std::lock_guard lock(_mutex);
    // Cleared first, then raised again at the end if an ad still needs steps. Load and Show raise
    // it under the same lock, so no request is lost in between.
    _busy.store(false, std::memory_order_relaxed);
    // The exchange leaves the member empty, so one Initialize is answered once.
    if (_onInitialized)
        Answer(std::exchange(_onInitialized, {}));
    const double now = _now();
    for (const std::shared_ptr<Ad>& ad : _ads) {
        if (ad->Status == Ad::State::Loading) {
            // With 3 frames the load settles on the third step; 0 and 1 both settle on the first.
            if (ad->FramesLeft > 0)
                --ad->FramesLeft;
            if (ad->FramesLeft > 0)
                continue;
            if (ad->Fails) {
                ad->Status = Ad::State::Done;
                // The captured pointer keeps the ad alive after it is erased from the list below.
                Answer([ad] {
                    if (auto events = ad->Copy(); events.FailedToLoad)
                        events.FailedToLoad();
                });
            } else {
                ad->Status = Ad::State::Loaded;
                Answer([ad] {
                    ad->MarkLoaded();
                    if (auto events = ad->Copy(); events.Loaded)
                        events.Loaded();
                });
            }
        } else if (ad->Status == Ad::State::Showing) {
            const AdsScript::Show& script = ad->Script;
            // A failure to show does not wait for its second. Otherwise, with At 5 and a start at
            // 10, the show goes on at 14.9 and ends at 15.
            if (script.Outcome != AdsScript::ShowOutcome::FailToShow && now - ad->ShowStart < script.At)
                continue;
            ad->Status = Ad::State::Done;
            const AdsScript::ShowOutcome outcome = script.Outcome;
            Answer([ad, outcome] {
                auto events = ad->Copy();
                if (outcome == AdsScript::ShowOutcome::FailToShow) {
                    if (events.FailedToShow)
                        events.FailedToShow();
                    return;
                }
                if (outcome == AdsScript::ShowOutcome::RewardThenClose && events.UserEarnedReward)
                    events.UserEarnedReward();
                if (events.Closed)
                    events.Closed();
            });
        }
    }
    std::erase_if(_ads, [](const std::shared_ptr<Ad>& ad) { return ad->Status == Ad::State::Done; });
    // Idle and Loaded ads wait for a call, not for time, so they do not keep the steps busy.
    for (const std::shared_ptr<Ad>& ad : _ads)
        if (ad->Status == Ad::State::Loading || ad->Status == Ad::State::Showing)
            MarkBusy();
}

std::optional<FakeRewardedAdProvider::Playing> FakeRewardedAdProvider::CurrentShow() const
{
    std::lock_guard lock(_mutex);
    for (const std::shared_ptr<Ad>& ad : _ads) {
        if (ad->Status != Ad::State::Showing || ad->Script.Outcome == AdsScript::ShowOutcome::FailToShow)
            continue;
        // With At 5, a start at 10 and the clock at 12, 3 seconds are left. The result is held at
        // 0 because a show past its second stays Showing until the next step.
        const double left = ad->Script.At - (_now() - ad->ShowStart);
        return Playing{left > 0 ? left : 0, ad->Script.Outcome == AdsScript::ShowOutcome::RewardThenClose};
    }
    return std::nullopt;
}

bool FakeRewardedAdProvider::CloseCurrentShow()
{
    std::lock_guard lock(_mutex);
    for (const std::shared_ptr<Ad>& ad : _ads) {
        if (ad->Status != Ad::State::Showing || ad->Script.Outcome == AdsScript::ShowOutcome::FailToShow)
            continue;
        // With At 5, closing after 3 seconds reports the close alone; closing after 5, before a
        // step has ended the show, still earns the reward.
        const bool rewarded
            = ad->Script.Outcome == AdsScript::ShowOutcome::RewardThenClose && _now() - ad->ShowStart >= ad->Script.At;
        // Done keeps Step from ending the same show a second time.
        ad->Status = Ad::State::Done;
        Answer([ad, rewarded] {
            auto events = ad->Copy();
            if (rewarded && events.UserEarnedReward)
                events.UserEarnedReward();
            if (events.Closed)
                events.Closed();
        });
        // Erasing inside the loop over the same list is allowed because the function returns right
        // after.
        std::erase_if(_ads, [](const std::shared_ptr<Ad>& entry) { return entry->Status == Ad::State::Done; });
        return true;
    }
    return false;
}

std::size_t FakeRewardedAdProvider::LoadsStarted() const
{
    std::lock_guard lock(_mutex);
    return _loadsStarted;
}

// Counts the shows that began; a Show refused because the ad was not loaded is left out.
std::size_t FakeRewardedAdProvider::ShowsStarted() const
{
    std::lock_guard lock(_mutex);
    return _showsStarted;
}

bool FakeRewardedAdProvider::PartnerConsent(AdPartnerNetwork network) const
{
    std::lock_guard lock(_mutex);
    return _consent[network == AdPartnerNetwork::First ? 0 : 1];
}

int FakeRewardedAdProvider::TestSuiteOpened() const
{
    std::lock_guard lock(_mutex);
    return _testSuiteOpened;
}

} // namespace Velmora
