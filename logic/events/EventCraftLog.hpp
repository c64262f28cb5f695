#pragma once
// The guild craft log of a craft event: the crafts the player's guild made during the event, read
// from the realtime database. The log itself comes with the event crafts; the registry makes one
// per craft event.
namespace QuorlinLogic {

class EventCraftLog {
public:
    explicit EventCraftLog(int eventId)
        : _eventId(eventId)
    { }

    int EventId() const { return _eventId; }

private:
    int _eventId;
};

} // namespace QuorlinLogic
