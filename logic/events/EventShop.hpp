#pragma once
// The shop of a shop event, over the event's shop settings. Its offers come with the event shop.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

class EventShop : public Harrowby::Networking::DataObject<EventShopBackendConfig> {
public:
    // Made by its event with the event's id and the kind's settings (which may be absent).
    EventShop(int eventId, std::shared_ptr<EventShopBackendConfig> config)
        : DataObject(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
