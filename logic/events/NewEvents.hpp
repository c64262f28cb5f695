#pragma once
// The events registry's server records: the events calendar and the progress of all events, as the
// last response envelope carried them. They stay JSON text until the events feature reads them
// into its records.
#include <string>

#include "engine/core/Multicast.hpp"
#include "engine/data/DataContainer.hpp"

namespace QuorlinLogic {

class NewEvents {
public:
    // One server record kept as JSON text; OnRefreshed runs after each refresh.
    class JsonRecord : public Harrowby::Networking::DataContainer<std::string> {
    public:
        Harrowby::Multicast<> OnRefreshed;

    protected:
        void OnDataRefreshed() override { OnRefreshed.Invoke(); }
    };

    // The envelope's "eventsCalendar" (a JSON array of calendar entries).
    JsonRecord NewEventsCalendar;
    // The envelope's "eventsProgress" (a JSON object).
    JsonRecord EventsProgress;
};

} // namespace QuorlinLogic
