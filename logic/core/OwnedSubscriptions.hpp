#pragma once
// The subscriptions an object made to logic events under its own address, removed when the object
// goes away, so that no event keeps calling a destroyed object. A copy of the object starts with
// none and assignment leaves the target's own, because a subscription belongs to the address it
// was made with, not to the values.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Multicast.hpp"

namespace QuorlinLogic {

class OwnedSubscriptions {
public:
    OwnedSubscriptions() = default;
    OwnedSubscriptions(const OwnedSubscriptions&) { }
    OwnedSubscriptions& operator=(const OwnedSubscriptions&) { return *this; }
    ~OwnedSubscriptions() { RemoveAll(); }

    // Subscribes the owner's handler (replacing an earlier one of the same owner) and remembers
    // to remove it.
    template <class... Args, class Handler>
    void Subscribe(Harrowby::Multicast<Args...>& event, const void* owner, Handler&& handler)
    {
        event.Remove(owner);
        event.Add(owner, std::forward<Handler>(handler));
        for (const Entry& entry : _entries) {
            if (entry.Event == &event && entry.Owner == owner)
                return;
        }
        _entries.push_back({&event, owner, [&event, owner] { event.Remove(owner); }});
    }

    void RemoveAll()
    {
        for (const Entry& entry : _entries)
            entry.Remove();
        _entries.clear();
    }

    bool IsEmpty() const { return _entries.empty(); }

private:
    struct Entry {
        const void* Event;
        const void* Owner;
        std::function<void()> Remove;
    };
    std::vector<Entry> _entries;
};

} // namespace QuorlinLogic
