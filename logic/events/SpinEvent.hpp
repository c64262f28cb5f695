#pragma once
// The spin wheel of a spin event, over the event's spin settings. Its rules come with the event games.
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class SpinEvent : public EventKindObject<SpinEventBackendConfig> {
public:
    using EventKindObject::EventKindObject;
};

} // namespace QuorlinLogic
