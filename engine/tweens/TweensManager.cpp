#include "engine/tweens/TweensManager.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "engine/tweens/Tween.hpp"
#include "platform/frame/FrameHost.hpp"

namespace Harrowby {
namespace {

struct Registration {
    std::shared_ptr<Harrowby::Tween> Item;
    Platform::Ref<Platform::Component> Creator;
};

struct ManagerState {
    // Registration order is the order of the steps.
    std::vector<Registration> DictionaryOfTweens;
    std::vector<const Tween*> TweensToRemove;
    std::vector<Registration> Tweens; // the snapshot of the running step
};

ManagerState& State()
{
    static ManagerState state;
    return state;
}

} // namespace

void TweensManager::RegisterTween(const std::shared_ptr<Tween>& tween)
{
    if (!tween)
        return;
    auto& map = State().DictionaryOfTweens;
    auto found = std::find_if(map.begin(), map.end(), [&](const Registration& r) { return r.Item == tween; });
    if (found != map.end()) {
        found->Creator = tween->Creator();
        return;
    }
    map.push_back({tween, tween->Creator()});
}

void TweensManager::Update()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host) {
        Update(0.0f, 0.0f);
        return;
    }
    Update(static_cast<float>(host->DeltaTime()), static_cast<float>(host->UnscaledDeltaTime()));
}

void TweensManager::Update(float scaledDelta, float unscaledDelta)
{
    auto& state = State();
    // A step started from a callback of a running step would advance tweens twice; the outer
    // step finishes the work. The flag is cleared on every way out of the step.
    static bool running = false;
    if (running)
        return;
    running = true;
    struct ClearOnExit {
        bool& Flag;
        ~ClearOnExit() { Flag = false; }
    } clearOnExit{running};

    state.Tweens = state.DictionaryOfTweens;
    for (auto& entry : state.Tweens) {
        Tween& tween = *entry.Item;
        if (TransformExtensions::IsDestroyed(entry.Creator) || tween.IsWaitingToBeDestroyed()) {
            state.TweensToRemove.push_back(&tween);
            continue;
        }
        if (tween.IsPaused())
            continue;
        // A tween whose write or finish callback throws is logged and dropped; the others go on.
        try {
            tween.Update(scaledDelta, unscaledDelta);
            if (tween.IsFinished()) {
                state.TweensToRemove.push_back(&tween);
                tween.InvokeOnFinishDelegate();
            }
        } catch (const std::exception& error) {
            Log::Exception(std::string("A tween failed and was dropped: ") + error.what());
            state.TweensToRemove.push_back(&tween);
        } catch (...) {
            Log::Exception("A tween failed and was dropped");
            state.TweensToRemove.push_back(&tween);
        }
    }

    if (!state.TweensToRemove.empty()) {
        std::unordered_set<const Tween*> removed(state.TweensToRemove.begin(), state.TweensToRemove.end());
        std::erase_if(state.DictionaryOfTweens, [&](const Registration& r) { return removed.contains(r.Item.get()); });
        state.TweensToRemove.clear();
    }
    // The snapshot keeps dropped tweens alive only for the step.
    state.Tweens.clear();
}

std::size_t TweensManager::Count()
{
    return State().DictionaryOfTweens.size();
}

bool TweensManager::IsRegistered(const Tween* tween)
{
    const auto& map = State().DictionaryOfTweens;
    return std::any_of(map.begin(), map.end(), [&](const Registration& r) { return r.Item.get() == tween; });
}

void TweensManager::Clear()
{
    auto& state = State();
    auto dropped = std::move(state.DictionaryOfTweens);
    state.DictionaryOfTweens.clear();
    state.TweensToRemove.clear();
}

} // namespace Harrowby
