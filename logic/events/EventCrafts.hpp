#pragma once
// The crafts of a craft event, over the event's craft settings. Its recipes come with the event crafts.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

class EventCrafts : public Harrowby::Networking::DataObject<EventCraftsConfig> {
public:
    // Made by its event with the event's id and the kind's settings (which may be absent).
    EventCrafts(int eventId, std::shared_ptr<EventCraftsConfig> config)
        : DataObject(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
