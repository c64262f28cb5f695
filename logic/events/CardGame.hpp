#pragma once
// The card board of a cards event, over the event's card settings. Its rules come with the event games.
#include <memory>
#include <utility>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventKindConfigs.hpp"

namespace QuorlinLogic {

class CardGame : public Harrowby::Networking::DataObject<EventCardsBackendConfig> {
public:
    // Made by its event with the event's id and the kind's settings (which may be absent).
    CardGame(int eventId, std::shared_ptr<EventCardsBackendConfig> config)
        : DataObject(std::move(config), true)
        , _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
