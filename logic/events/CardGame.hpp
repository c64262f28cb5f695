#pragma once
// The card board of a cards event, over the event's card settings. Its rules come with the event games.
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class CardGame : public EventKindObject<EventCardsBackendConfig> {
public:
    using EventKindObject::EventKindObject;
};

} // namespace QuorlinLogic
