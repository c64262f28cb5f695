#pragma once
// The mini game of a mini-game event, over the event's mini-game settings. Its rules come with the event games.
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class EventMinigame : public EventKindObject<EventMinigameConfig> {
public:
    using EventKindObject::EventKindObject;
};

} // namespace QuorlinLogic
