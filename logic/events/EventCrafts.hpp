#pragma once
// The crafts of a craft event, over the event's craft settings. Its recipes come with the event crafts.
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class EventCrafts : public EventKindObject<EventCraftsConfig> {
public:
    using EventKindObject::EventKindObject;
};

} // namespace QuorlinLogic
