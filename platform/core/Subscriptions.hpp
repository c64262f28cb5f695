#pragma once
// Subscriptions: the handles a screen or component holds on the event hubs it listens to, all
// removed together when the set is reset or goes (so nothing is paired by hand in OnEnable and
// OnDisable: reset the set in OnDisable, or just let it go with the component).
//
// RefreshOnce: a screen that listens to many events marks itself dirty on each of them and
// redraws once, when it flushes the mark (in its next update), however many events came.
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Multicast.hpp"

namespace Platform {

class RefreshOnce {
public:
    RefreshOnce() = default;
    explicit RefreshOnce(std::function<void()> refresh)
        : _refresh(std::move(refresh))
    { }
    RefreshOnce(const RefreshOnce&) = delete;
    RefreshOnce& operator=(const RefreshOnce&) = delete;

    void SetAction(std::function<void()> refresh) { _refresh = std::move(refresh); }
    void MarkDirty() { _dirty = true; }
    bool IsDirty() const { return _dirty; }
    // Runs the refresh when marked, and clears the mark first (a refresh that marks again is run
    // at the next flush). Answers whether it ran.
    bool Flush()
    {
        if (!_dirty)
            return false;
        _dirty = false;
        if (_refresh)
            _refresh();
        return true;
    }

private:
    std::function<void()> _refresh;
    bool _dirty = false;
};

class Subscriptions {
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;
    Subscriptions(Subscriptions&&) noexcept = default;
    Subscriptions& operator=(Subscriptions&&) noexcept = default;
    ~Subscriptions() = default;

    // Subscribes the handler for as long as the set holds it.
    template <class... Args, class Handler> void Add(Multicast<Args...>& event, Handler&& handler)
    {
        _handles.push_back(event.Subscribe(typename Multicast<Args...>::Handler(std::forward<Handler>(handler))));
    }
    // Subscribes a handler that ignores the event's arguments and calls `action`.
    template <class... Args, class Action> void AddIgnoringArguments(Multicast<Args...>& event, Action action)
    {
        Add(event, [action = std::move(action)](Args...) { action(); });
    }
    // Marks `target` dirty on every raise of the event; `target` must outlive the set.
    template <class... Args> void MarkOn(Multicast<Args...>& event, RefreshOnce& target)
    {
        Add(event, [&target](Args...) { target.MarkDirty(); });
    }

    void Reset() { _handles.clear(); }
    bool IsEmpty() const { return _handles.empty(); }
    std::size_t Count() const { return _handles.size(); }

private:
    std::vector<Subscription> _handles;
};

} // namespace Platform
