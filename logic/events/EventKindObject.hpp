#pragma once
// The base of an event kind's logic object: a data object over the kind's settings (which may be
// absent) from the event's backend configuration, made by its Event with the event's id.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

template <class TConfig> class EventKindObject : public Harrowby::Networking::DataObject<TConfig> {
public:
    EventKindObject(int eventId, std::shared_ptr<TConfig> config)
        : Harrowby::Networking::DataObject<TConfig>(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
