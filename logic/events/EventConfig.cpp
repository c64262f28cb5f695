/*
 * Answers lookups in the events configuration by scanning its lists from the front, so the first
 * matching id wins. An id that no entry carries is logged and answered with a fallback value,
 * never thrown.
 */
#include "logic/events/EventConfig.hpp"

#include "engine/core/Log.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {

std::shared_ptr<EventQuestModel> EventQuestsModel::Get(int quest) const
{
    for (const std::shared_ptr<EventQuestModel>& definition : Quests)
        if (definition && definition->Id == quest)
            return definition;
    LogicLog::Error("Didn't found quest by id " + std::to_string(quest));
    return nullptr;
}

std::shared_ptr<EventConfig> EventsMainConfig::GetEventById(int id) const
{
    // An entry with this id but a null EventConfig still ends the search, and null is returned
    // without the error below.
    for (const EventConfigData& entry : Events)
        if (entry.Id == id)
            return entry.EventConfig;
    Harrowby::Log::Error("Event config is null");
    return nullptr;
}

Harrowby::Color EventsMainConfig::GetEventCellColor(int eventId) const
{
    std::shared_ptr<EventConfig> definition = GetEventById(eventId);
    return definition ? definition->ColorOnCalendar.ToColor() : Harrowby::Color::White();
}

int EventsMainConfig::GetCollectingItemTemplateIdTemplateId(int id) const
{
    // Unlike GetEventById, an entry without a definition is passed over here.
    for (const EventConfigData& entry : Events)
        if (entry.Id == id && entry.EventConfig)
            return entry.EventConfig->IdOfWorldCollectableTemplate;
    Harrowby::Log::Warning("Config Not Found Returning null");
    return 0;
}

} // namespace QuorlinLogic
