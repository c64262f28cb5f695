#pragma once
// A multicast callback: handlers keyed by their owner, so subscribing twice with the same owner
// replaces the handler instead of doubling it, and the owner removes its handler by itself. A
// handler added without an owner (null) is never replaced; Remove(nullptr) removes all of those.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

template <class... Args> class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    Multicast() = default;
    // Copies carry the handlers only, never an invocation in progress.
    Multicast(const Multicast& other)
        : _handlers(other._handlers)
    { }
    Multicast& operator=(const Multicast& other)
    {
        _handlers = other._handlers;
        return *this;
    }

    // Adds the owner's handler, or replaces it when the owner is already subscribed.
    void Add(const void* owner, Handler handler)
    {
        for (auto& entry : _handlers) {
            if (!owner)
                break;
            if (entry.Owner == owner) {
                entry.Callback = std::make_shared<Handler>(std::move(handler));
                return;
            }
        }
        _handlers.push_back({owner, std::make_shared<Handler>(std::move(handler))});
    }

    void Remove(const void* owner)
    {
        std::erase_if(_handlers, [owner](const Entry& e) { return e.Owner == owner; });
    }

    bool HasSubscribers() const { return !_handlers.empty(); }
    bool IsSubscribed(const void* owner) const
    {
        return std::any_of(_handlers.begin(), _handlers.end(), [owner](const Entry& e) { return e.Owner == owner; });
    }
    std::size_t Count() const { return _handlers.size(); }
    void Clear() { _handlers.clear(); }

    // Calls every handler subscribed when the call starts, in subscription order. Handlers may
    // subscribe or unsubscribe during the call; that takes effect from the next call. The snapshot
    // reuses one buffer, so a steady invocation allocates nothing; a nested invocation of the
    // same multicast takes a copy of its own.
    void Invoke(Args... args) const
    {
        if (_handlers.empty())
            return;
        if (_invoking) {
            auto nested = _handlers;
            for (auto& entry : nested)
                (*entry.Callback)(args...);
            return;
        }
        struct Release {
            const Multicast& Owner;
            ~Release()
            {
                Owner._snapshot.clear();
                Owner._invoking = false;
            }
        } release{*this};
        _invoking = true;
        _snapshot.assign(_handlers.begin(), _handlers.end());
        for (auto& entry : _snapshot)
            (*entry.Callback)(args...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct Entry {
        const void* Owner;
        std::shared_ptr<Handler> Callback;
    };
    std::vector<Entry> _handlers;
    mutable std::vector<Entry> _snapshot;
    mutable bool _invoking = false;
};

} // namespace Platform
