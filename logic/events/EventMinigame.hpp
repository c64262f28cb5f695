#pragma once
// The mini game of a mini-game event, over the event's mini-game settings. Its rules come with the event games.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

class EventMinigame : public Harrowby::Networking::DataObject<EventMinigameConfig> {
public:
    // Made by its event with the event's id and the kind's settings (which may be absent).
    EventMinigame(int eventId, std::shared_ptr<EventMinigameConfig> config)
        : DataObject(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
