#pragma once
// The client's definitions of the timed events: the events configuration (EventsMainConfig, made
// by the data's authors and packaged with the game) lists every event the game knows, with its
// title, picture, calendar colour, world-collectable picture and the backend configuration that
// says which kind of event it is and carries the kind's settings, and holds the catalogue of
// event quests. The server only schedules the events (the calendar) and keeps the progress.
#include <memory>
#include <string>
#include <vector>

#include "engine/tweens/Color.hpp"
#include "logic/events/EventKindConfigs.hpp"
#include "logic/events/EventQuestModels.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

// What the server and the client agree on about one event.
struct EventBackendConfig {
    int EventId = 0; // equal to the entry Id of the events configuration
    bool IsMineCollectable = false;
    EventMineConfig MineConfig;
    bool IsWorldCollectable = false;
    EventWorldCollectableConfig WorldCollectableConfig;
    // While such an event can be entered, the daily milestones are claimed through the event.
    bool IsDailyQuestMilestoneCollectable = false;
    EventDailyQuestCollectableConfig DailyQuestCollectableConfig;
    bool IsQuestCollectable = false;
    std::shared_ptr<QuorlinLogic::EventQuestsBackendConfig> EventQuestsBackendConfig;
    QuorlinLogic::EventModelType EventModelType = QuorlinLogic::EventModelType::Unknown;
    std::shared_ptr<SpinEventBackendConfig> SpinConfig;
    std::shared_ptr<EventShopBackendConfig> ShopConfig;
    std::shared_ptr<EventCardsBackendConfig> CardsConfig;
    std::shared_ptr<EventCraftsConfig> CraftConfig;
    std::shared_ptr<EventMinigameConfig> MiniGameConfig;
    std::shared_ptr<EventExperienceBoosterBackendConfig> ExperienceBoosterBackendConfig;

    HARROWBY_JSON_FIELDS(EventId, IsMineCollectable, MineConfig, IsWorldCollectable, WorldCollectableConfig,
        IsDailyQuestMilestoneCollectable, DailyQuestCollectableConfig, IsQuestCollectable, EventQuestsBackendConfig,
        EventModelType, SpinConfig, ShopConfig, CardsConfig, CraftConfig, MiniGameConfig,
        ExperienceBoosterBackendConfig);
};

// A craft event's definition with its crafts beside the backend configuration. Carried as a record
// type only: the events configuration keeps the crafts in CraftConfig.
struct CraftBlacksmithEventBackendConfig : EventBackendConfig {
    std::vector<EventCraftModel> Crafts;

    HARROWBY_JSON_FIELDS_WITH_BASE(EventBackendConfig, Crafts);
};

// An RGBA colour of the configuration, channels in 0..1.
struct RgbaColorModel {
    float R = 1.0f;
    float G = 1.0f;
    float B = 1.0f;
    float A = 1.0f;

    HARROWBY_JSON_FIELDS(R, G, B, A);

    Harrowby::Color ToColor() const { return {R, G, B, A}; }
};

// One event as the client shows it.
struct EventConfig {
    std::string TitleTag; // localisation key of the title
    std::string TitleTagArgument; // when not empty, the title's one format argument
    std::string EventImageSprite; // the event's picture, by resource name
    RgbaColorModel ColorOnCalendar; // the colour of the event's cell in the calendar
    int IdOfWorldCollectableTemplate = 0; // the world collectable's picture object
    std::shared_ptr<EventBackendConfig> Config;

    HARROWBY_JSON_FIELDS(
        TitleTag, TitleTagArgument, EventImageSprite, ColorOnCalendar, IdOfWorldCollectableTemplate, Config);

    // The localised title: TitleTag with TitleTagArgument as its argument when that is not empty.
    std::string GetTitle() const;
};

struct EventsMainConfig {
    struct EventConfigData {
        int Id = 0;
        std::shared_ptr<QuorlinLogic::EventConfig> EventConfig;

        HARROWBY_JSON_FIELDS(Id, EventConfig);
    };

    // One entry per event the client knows, in the order the registry is filled.
    std::vector<EventConfigData> Events;
    // The catalogue of event quests.
    EventQuestsModel Quests;

    HARROWBY_JSON_FIELDS(Events, Quests);

    int GetAllEventsCount() const { return static_cast<int>(Events.size()); }
    // The definition of the first entry with that Id; none after the error "Event config is null".
    std::shared_ptr<EventConfig> GetEventById(int id) const;
    // The definition's ColorOnCalendar; opaque white without a definition.
    Harrowby::Color GetEventCellColor(int eventId) const;
    // The definition's IdOfWorldCollectableTemplate; 0 after the warning "Config Not Found Returning
    // null" without a definition.
    int GetCollectingItemTemplateIdTemplateId(int id) const;
};

} // namespace QuorlinLogic
