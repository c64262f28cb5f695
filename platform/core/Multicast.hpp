#pragma once
// A multicast callback: handlers keyed by their owner, so subscribing twice with the same owner
// replaces the handler instead of doubling it, and the owner removes its handler by itself. A
// handler added without an owner (null) is never replaced; Remove(nullptr) removes all of those.
//
// Subscribe answers a Subscription instead: a handle that removes its handler when it goes (or is
// reset), so a subscriber that holds it can never be called after it was destroyed. The handle is
// safe whichever goes first, the hub or the handle.
//
// A handler removed while the multicast is raised is not called any more in that raise (so a
// handler that destroys another subscriber during the raise is safe); a handler added during a
// raise is called from the next one.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Platform {

namespace Detail {

// What a subscription handle shares with its entry in the hub: the removed mark. The hub drops
// marked entries when it next adds or removes one and skips them when it is raised.
struct MulticastSlotState {
    bool Removed = false;
};

} // namespace Detail

class Subscription {
public:
    Subscription() = default;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept
        : _slot(std::move(other._slot))
    { }
    Subscription& operator=(Subscription&& other) noexcept
    {
        if (this != &other) {
            Reset();
            _slot = std::move(other._slot);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    // Removes the handler now (nothing when the handle is empty or the hub is gone).
    void Reset()
    {
        if (_slot)
            _slot->Removed = true;
        _slot.reset();
    }
    // Whether the handle still holds a handler.
    bool IsActive() const { return _slot != nullptr; }

private:
    template <class... Args> friend class Multicast;
    explicit Subscription(std::shared_ptr<Detail::MulticastSlotState> slot)
        : _slot(std::move(slot))
    { }

    std::shared_ptr<Detail::MulticastSlotState> _slot;
};

template <class... Args> class Multicast {
public:
    using Handler = std::function<void(Args...)>;

    Multicast() = default;
    // Copies carry the handlers only, never an invocation in progress. A handler added by owner
    // gets its own entry in the copy (removing it from one leaves the other); one held by a
    // Subscription stays shared, so that the handle removes it from both.
    Multicast(const Multicast& other)
        : _handlers(CopyEntries(other._handlers))
    { }
    Multicast& operator=(const Multicast& other)
    {
        if (this != &other)
            _handlers = CopyEntries(other._handlers);
        return *this;
    }

    // Adds the owner's handler, or replaces it when the owner is already subscribed.
    void Add(const void* owner, Handler handler)
    {
        Purge();
        for (auto& entry : _handlers) {
            if (!owner)
                break;
            if (entry.Owner == owner) {
                entry.Slot->Removed = true;
                entry.Slot = MakeSlot(std::move(handler));
                return;
            }
        }
        _handlers.push_back({owner, MakeSlot(std::move(handler)), false});
    }

    // Adds a handler that stays subscribed as long as the answered handle lives.
    [[nodiscard]] Subscription Subscribe(Handler handler)
    {
        Purge();
        auto slot = MakeSlot(std::move(handler));
        _handlers.push_back({slot.get(), slot, true});
        return Subscription(slot);
    }

    void Remove(const void* owner)
    {
        std::erase_if(_handlers, [owner](const Entry& e) {
            if (e.Owner != owner && !e.Slot->Removed)
                return false;
            e.Slot->Removed = true;
            return true;
        });
    }

    bool HasSubscribers() const { return Count() > 0; }
    bool IsSubscribed(const void* owner) const
    {
        return std::any_of(_handlers.begin(), _handlers.end(),
            [owner](const Entry& e) { return e.Owner == owner && !e.Slot->Removed; });
    }
    std::size_t Count() const
    {
        return static_cast<std::size_t>(
            std::count_if(_handlers.begin(), _handlers.end(), [](const Entry& e) { return !e.Slot->Removed; }));
    }
    void Clear()
    {
        for (auto& entry : _handlers)
            entry.Slot->Removed = true;
        _handlers.clear();
    }

    // Calls every handler subscribed when the call starts and not removed since, in subscription
    // order. The snapshot reuses one buffer, so a steady invocation allocates nothing; a nested
    // invocation of the same multicast takes a copy of its own.
    void Invoke(Args... args) const
    {
        if (_handlers.empty())
            return;
        if (_invoking) {
            auto nested = _handlers;
            for (auto& entry : nested)
                if (!entry.Slot->Removed)
                    entry.Slot->Callback(args...);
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
            if (!entry.Slot->Removed)
                entry.Slot->Callback(args...);
    }

    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

private:
    struct HandlerSlot : Detail::MulticastSlotState {
        explicit HandlerSlot(Handler callback)
            : Callback(std::move(callback))
        { }
        Handler Callback;
    };
    struct Entry {
        const void* Owner;
        std::shared_ptr<HandlerSlot> Slot;
        bool Held; // made by Subscribe: its handle owns the removal
    };

    static std::shared_ptr<HandlerSlot> MakeSlot(Handler handler)
    {
        return std::make_shared<HandlerSlot>(std::move(handler));
    }

    static std::vector<Entry> CopyEntries(const std::vector<Entry>& entries)
    {
        std::vector<Entry> copy;
        copy.reserve(entries.size());
        for (const Entry& entry : entries) {
            if (entry.Slot->Removed)
                continue;
            if (entry.Held)
                copy.push_back(entry);
            else
                copy.push_back({entry.Owner, MakeSlot(entry.Slot->Callback), false});
        }
        return copy;
    }

    // Drops the entries whose handle went.
    void Purge()
    {
        std::erase_if(_handlers, [](const Entry& e) { return e.Slot->Removed; });
    }

    std::vector<Entry> _handlers;
    mutable std::vector<Entry> _snapshot;
    mutable bool _invoking = false;
};

} // namespace Platform
