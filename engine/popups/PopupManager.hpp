#pragma once
// Opens and closes popups by a key of an enumeration. The manager keeps the registered popups,
// the popup on top and the stack of popups beneath it (bottom first). A newly shown popup either
// hides everything first (HideAll), opens above the current one leaving it on screen
// (DontConceal), or conceals the current one and opens when its hide animation has ended. Every
// shown popup gets the sorting depth InitialDepth + CurrentDepth (+ an extra depth), CurrentDepth
// growing by the depth gap per layer; closing the top popup brings the one beneath back at the
// depth it had. Every change raises OnPopupsStateChanged of the engine event hub.
//
// Key names in log lines come from a `ToString(key)` found next to the enumeration, or else the
// key's number. Registered popups must outlive their registration; a popup component that is
// destroyed anyway counts as not registered.
#include <algorithm>
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "engine/popups/IPopup.hpp"
#include "engine/popups/PopupData.hpp"
#include "engine/popups/PopupParameter.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Object.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {

template <class T> std::string PopupKeyName(T key)
{
    if constexpr (requires {
                      {
                          ToString(key)
                          } -> std::convertible_to<std::string>;
                  })
        return std::string(ToString(key));
    else if constexpr (std::is_enum_v<T>)
        return std::to_string(static_cast<long long>(key));
    else
        return std::to_string(key);
}

template <class T> class PopupManager {
public:
    // How long HideAll waits for the hide animations at most, in seconds of game time.
    static constexpr double HIDE_ALL_TIMEOUT_SECONDS = 10.0;

    int InitialDepth = 0;

    PopupManager(int initialDepth, int depthGaps)
        : InitialDepth(initialDepth)
        , _depthGaps(depthGaps)
    { }
    PopupManager(const PopupManager&) = delete;
    PopupManager& operator=(const PopupManager&) = delete;
    ~PopupManager() = default;

    int CurrentDepth() const { return _currentDepth; }
    int TargetDepth() const { return InitialDepth + _currentDepth; }
    int DepthGaps() const { return _depthGaps; }

    // Registers the popup under a free key (resetting its state); a taken key logs "Given popup
    // already exists: <key>" and keeps the first.
    void RegisterPopup(IPopup& popup, T type)
    {
        if (_registeredPopups.contains(type)) {
            Log::Error("Given popup already exists: " + PopupKeyName(type));
            return;
        }
        popup.ResetState();
        popup.SetPopupType(type);
        Registration registration{&popup, {}, false};
        if (auto* object = dynamic_cast<Platform::Object*>(&popup)) {
            registration.Life = object->Life();
            registration.Tracked = true;
        }
        _registeredPopups.emplace(type, std::move(registration));
    }

    // Whether a live popup is registered under the key (no log line).
    bool IsRegistered(T type) const
    {
        auto found = _registeredPopups.find(type);
        return found != _registeredPopups.end() && found->second.Alive();
    }

    // The popup, or none after "Can't find popup of type: <key>".
    IPopup* GetRegisteredPopup(T type) const
    {
        auto found = _registeredPopups.find(type);
        if (found == _registeredPopups.end() || !found->second.Alive()) {
            Log::Error("Can't find popup of type: " + PopupKeyName(type));
            return nullptr;
        }
        return found->second.Popup;
    }

    void Show(T type, PopupParameter param = {}, int forcedDepth = 0)
    {
        IPopup* popup = GetRegisteredPopup(type);
        if (!popup)
            return;

        if (_currentPopup && _currentPopup->PopupType == type) {
            if (popup->IsSameParameter(param)) {
                Log::Info("Returning, same popup wanted to be opened multiple times!");
                return;
            }
            // The same popup with another parameter: the old entry waits beneath, same layer.
            _stackedPopups.push_back(*_currentPopup);
            _currentPopup = PopupData<T>{popup, TargetDepth() + forcedDepth, param, type};
            popup->Setup(param);
        } else {
            if (popup->GetHideAll() && IsAnythingOpened()) {
                HideAll([this, alive = Alive(), type, param, forcedDepth] {
                    if (!alive.expired())
                        Show(type, param, forcedDepth);
                });
                return;
            }
            if (_currentPopup && !popup->GetDontConceal()) {
                ConcealCurrent([this, alive = Alive(), type, param] {
                    if (!alive.expired())
                        Show(type, param, 0);
                });
                return;
            }
            if (_currentPopup)
                _stackedPopups.push_back(*_currentPopup);
            _currentDepth += _depthGaps;
            const int depth = TargetDepth() + forcedDepth;
            _currentPopup = PopupData<T>{popup, depth, param, type};
            if (popup->IsVisible()) {
                popup->SetDepth(depth);
                if (!popup->IsSameParameter(param))
                    popup->Setup(param);
            } else {
                popup->AnimateShow([popup, param] {
                    popup->SetIsVisible(true);
                    popup->Setup(param);
                });
                popup->SetDepth(depth);
            }
        }
        popup->SetParameter(param);
        RaiseChanged();
    }

    // Closes the popup on top.
    void Hide()
    {
        if (_currentPopup)
            Hide(_currentPopup->PopupType, nullptr);
    }

    // Closes the popup of this key: the current one, or else its topmost entry in the stack.
    // `onHidden` runs when it is closed (at once when it is not open).
    void Hide(T type, std::function<void()> onHidden)
    {
        if (!IsOpened(type)) {
            if (onHidden)
                onHidden();
            return;
        }

        PopupData<T> hidden;
        bool wasCurrent = false;
        if (_currentPopup && _currentPopup->PopupType == type) {
            hidden = *_currentPopup;
            _currentPopup.reset();
            wasCurrent = true;
        } else {
            auto found = std::find_if(_stackedPopups.rbegin(), _stackedPopups.rend(),
                [type](const PopupData<T>& entry) { return entry.PopupType == type; });
            hidden = *found;
            _stackedPopups.erase(std::next(found).base());
        }

        if (wasCurrent && !_stackedPopups.empty() && _stackedPopups.back().PopupType == type) {
            // The same popup shown earlier with another parameter: back to that one, no animation.
            _currentPopup = _stackedPopups.back();
            _stackedPopups.pop_back();
            _currentPopup->Popup->Setup(_currentPopup->Data);
            if (onHidden)
                onHidden();
        } else {
            // A popup closed beneath a current one leaves the current layer as it is.
            if (!_currentPopup)
                _currentDepth = _stackedPopups.empty() ? 0 : _stackedPopups.back().Depth - InitialDepth;
            IPopup* popup = hidden.Popup;
            popup->AnimateHide([this, alive = Alive(), popup, onHidden = std::move(onHidden)] {
                popup->SetIsVisible(false);
                if (onHidden)
                    onHidden();
                if (!alive.expired())
                    RestorePrevious();
            });
        }
        RaiseChanged();
    }

    // Closes every open popup; `onFinish` runs once all hide animations have reported, or after
    // HIDE_ALL_TIMEOUT_SECONDS of game time. While one runs, another logs "Hide All in
    // progress..." and is dropped.
    void HideAll(std::function<void()> onFinish)
    {
        // A run in progress is checked first: its popups are already off the stack, so the
        // second caller would otherwise hear "done" before the animations have ended.
        if (_hideAllRun) {
            Log::Info("Hide All in progress...");
            return;
        }
        if (!IsAnythingOpened() && _stackedPopups.empty()) {
            if (onFinish)
                onFinish();
            return;
        }

        auto run = std::make_shared<HideAllRun>();
        run->OnFinish = std::move(onFinish);
        run->StartTime = GameTime();
        _hideAllRun = run;

        if (_currentPopup)
            _stackedPopups.push_back(*_currentPopup);
        _currentPopup.reset();
        _currentDepth = 0;
        auto entries = std::exchange(_stackedPopups, {});
        run->Outstanding = static_cast<int>(entries.size());
        for (auto& entry : entries) {
            IPopup* popup = entry.Popup;
            popup->AnimateHide([run, popup] {
                --run->Outstanding;
                popup->SetIsVisible(false);
            });
        }
        RaiseChanged();

        if (!CoroutineInvoker::Instance()) {
            // Without a task runner nothing can wait for the animations: finish at once.
            Log::Error("no coroutine invoker");
            FinishHideAll(run);
            return;
        }
        CoroutineInvoker::Run(WaitForHides(run, Alive(), this));
    }

    bool IsAnythingOpened() const { return _currentPopup.has_value(); }
    bool IsHideAllRunning() const { return _hideAllRun != nullptr; }

    bool IsOpened(T type) const
    {
        if (_currentPopup && _currentPopup->PopupType == type)
            return true;
        return std::any_of(_stackedPopups.begin(), _stackedPopups.end(),
            [type](const PopupData<T>& entry) { return entry.PopupType == type; });
    }

    // The current popup as the given kind; none when nothing is open, and none after an error
    // line when the current popup is of another kind.
    template <class TPopup> TPopup* GetCurrentPopup() const
    {
        if (!_currentPopup)
            return nullptr;
        auto* popup = dynamic_cast<TPopup*>(_currentPopup->Popup);
        if (!popup)
            Log::Error("Invalid cast of the current popup of type: " + PopupKeyName(_currentPopup->PopupType));
        return popup;
    }

    const std::optional<PopupData<T>>& CurrentPopup() const { return _currentPopup; }
    const std::vector<PopupData<T>>& StackedPopups() const { return _stackedPopups; }

private:
    struct Registration {
        IPopup* Popup = nullptr;
        std::weak_ptr<const Platform::Detail::LifeState> Life;
        bool Tracked = false;

        bool Alive() const
        {
            if (!Tracked)
                return true;
            auto life = Life.lock();
            return life && !life->Destroyed;
        }
    };

    struct HideAllRun {
        int Outstanding = 0;
        double StartTime = 0.0;
        std::function<void()> OnFinish;
    };

    std::weak_ptr<void> Alive() const { return _alive; }

    static double GameTime()
    {
        Platform::FrameHost* host = Platform::FrameHost::Current();
        return host ? host->Time() : 0.0;
    }

    static void RaiseChanged()
    {
        if (!GameMaster::IsInitialized())
            return;
        if (auto* events = GameMaster::EventManager())
            events->RaisePopupsStateChanged();
    }

    // Hides the current popup and keeps its entry on the stack; `onFinish` runs when its hide
    // animation has ended (at once when nothing is current).
    void ConcealCurrent(std::function<void()> onFinish)
    {
        if (!_currentPopup) {
            if (onFinish)
                onFinish();
            return;
        }
        // The entry moves before the animation starts, so an animation that ends at once finds
        // the manager in its concealed state.
        IPopup* popup = _currentPopup->Popup;
        _stackedPopups.push_back(*_currentPopup);
        _currentPopup.reset();
        popup->AnimateHide([popup, onFinish = std::move(onFinish)] {
            popup->SetIsVisible(false);
            if (onFinish)
                onFinish();
        });
    }

    // Brings the top stacked popup back when nothing is current; Show adds the gap again, so it
    // gets the depth it had.
    void RestorePrevious()
    {
        if (_stackedPopups.empty() || _currentPopup)
            return;
        _currentDepth -= _depthGaps;
        PopupData<T> entry = _stackedPopups.back();
        _stackedPopups.pop_back();
        Show(entry.PopupType, entry.Data, 0);
    }

    void FinishHideAll(const std::shared_ptr<HideAllRun>& run)
    {
        if (_hideAllRun == run)
            _hideAllRun.reset();
        // Cleared first, so that the completion may start another hide-all.
        if (auto onFinish = std::move(run->OnFinish))
            onFinish();
    }

    // Checks at once, then after the end of every frame.
    static Platform::Task WaitForHides(std::shared_ptr<HideAllRun> run, std::weak_ptr<void> alive, PopupManager* self)
    {
        while (run->Outstanding > 0 && GameTime() - run->StartTime < HIDE_ALL_TIMEOUT_SECONDS)
            co_await Platform::EndOfFrame{};
        if (!alive.expired())
            self->FinishHideAll(run);
    }

    std::map<T, Registration> _registeredPopups;
    std::vector<PopupData<T>> _stackedPopups;
    int _depthGaps = 0;
    std::optional<PopupData<T>> _currentPopup;
    std::shared_ptr<HideAllRun> _hideAllRun;
    int _currentDepth = 0;
    // Completions handed to popups and tasks check it, so that a destroyed manager is not reached.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

} // namespace Harrowby
