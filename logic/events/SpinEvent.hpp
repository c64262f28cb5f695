#pragma once
// The spin wheel of a spin event, over the event's spin settings. Its rules come with the event games.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

class SpinEvent : public Harrowby::Networking::DataObject<SpinEventBackendConfig> {
public:
    // Made by its event with the event's id and the kind's settings (which may be absent).
    SpinEvent(int eventId, std::shared_ptr<SpinEventBackendConfig> config)
        : DataObject(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
