#pragma once
// The shop of a shop event, over the event's shop settings. Its offers come with the event shop.
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class EventShop : public EventKindObject<EventShopBackendConfig> {
public:
    using EventKindObject::EventKindObject;
};

} // namespace QuorlinLogic
