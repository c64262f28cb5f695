#pragma once
// An events configuration built by a test: AddEvent and AddQuest fill it, Register puts it into the
// configuration store and rebuilds the registry, and the calendar and the progress are set as a
// response envelope would carry them (EventsSetup). EventsFixture is a loaded game
// (LogicFacadeFixture) with it, emptied again after each test.
#include <memory>
#include <string>
#include <vector>

#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "logic/support/PackagedGameData.hpp"
#include "platform/resources/Resources.hpp"

namespace QuorlinLogic::Testing {

class EventsSetup {
public:
    std::shared_ptr<EventsMainConfig> Configuration = std::make_shared<EventsMainConfig>();

    static NewEvents& Registry() { return GameManager::Backend().NewEvents(); }

    // A definition with a backend configuration of that kind (the title key "EVENT_{id}").
    EventBackendConfig& AddEvent(int id, EventModelType kind = EventModelType::Unknown)
    {
        auto definition = std::make_shared<EventConfig>();
        definition->TitleTag = "EVENT_" + std::to_string(id);
        definition->Config = std::make_shared<EventBackendConfig>();
        definition->Config->EventId = id;
        definition->Config->EventModelType = kind;
        Configuration->Events.push_back({id, definition});
        return *definition->Config;
    }

    // An ExperienceBooster event with that modifier.
    void AddBooster(int id, double modifier)
    {
        EventBackendConfig& config = AddEvent(id, EventModelType::ExperienceBooster);
        config.ExperienceBoosterBackendConfig = std::make_shared<EventExperienceBoosterBackendConfig>();
        config.ExperienceBoosterBackendConfig->Modifier = modifier;
    }

    // A catalogue quest with those targets, listed by the event (made quest-collectable) with a
    // reward of `gems` gems.
    void AddQuest(
        int eventId, int questId, const EventQuestRequirementModel& targets, int requiredQuest = 0, double gems = 10)
    {
        auto definition = std::make_shared<EventQuestModel>();
        definition->Id = questId;
        definition->RequiredEventQuest = requiredQuest;
        definition->Requirement = targets;
        Configuration->Quests.Quests.push_back(definition);
        for (auto& entry : Configuration->Events) {
            if (entry.Id != eventId)
                continue;
            EventBackendConfig& config = *entry.EventConfig->Config;
            config.IsQuestCollectable = true;
            if (!config.EventQuestsBackendConfig)
                config.EventQuestsBackendConfig = std::make_shared<EventQuestsBackendConfig>();
            auto reward = std::make_shared<RewardModel>();
            reward->Items.push_back({3, gems});
            config.EventQuestsBackendConfig->Quests.push_back({questId, reward});
        }
    }

    // Puts the configuration into the store and rebuilds the registry from it.
    void Register()
    {
        ConfigurationStore::SetEventsConfig(Configuration);
        Registry().RebuildRegistry();
    }

    // The calendar as an envelope's "eventsCalendar" would carry it.
    static void SetCalendarJson(const std::string& json)
    {
        auto calendar = std::make_shared<CalendarModel>();
        ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(json, *calendar)) << json;
        Registry().NewEventsCalendar.Refresh(calendar);
    }
    // One calendar record per (id, seconds from now to the start, seconds from now to the end).
    struct Entry {
        int Id;
        double StartIn;
        double EndIn;
    };
    static void SetCalendar(const std::vector<Entry>& entries)
    {
        auto calendar = std::make_shared<CalendarModel>();
        const double now = Timer::ServerTimestamp();
        for (const Entry& entry : entries)
            calendar->push_back(std::make_shared<CalendarEventModel>(
                CalendarEventModel{entry.Id, now + entry.StartIn, now + entry.EndIn}));
        Registry().NewEventsCalendar.Refresh(calendar);
    }
    // The progress as an envelope's "eventsProgress" would carry it.
    static void SetProgress(const std::string& json)
    {
        auto progress = std::make_shared<EventsProgressModel>();
        ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(json, *progress)) << json;
        Registry().EventsProgress.Refresh(progress);
    }

    static std::shared_ptr<Event> EventOf(int id) { return Registry().GetEventById(id, false); }
    static std::shared_ptr<EventQuest> QuestOf(int eventId, int questId)
    {
        std::shared_ptr<Event> event = EventOf(eventId);
        if (!event || !event->Quests())
            return nullptr;
        for (const auto& quest : *event->Quests())
            if (quest->Id() == questId)
                return quest;
        return nullptr;
    }

    // No configuration, no events, an empty calendar and no progress.
    static void EmptyEvents()
    {
        ConfigurationStore::SetEventsConfig(nullptr);
        Registry().RebuildRegistry();
        Registry().NewEventsCalendar.Refresh(std::make_shared<CalendarModel>());
        Registry().EventsProgress.Refresh(nullptr);
        Registry().WorlSpawnTimestamps.clear();
    }
};

class EventsFixture : public LogicFacadeFixture, public EventsSetup {
protected:
    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        EmptyEvents();
    }
    void TearDown() override
    {
        EmptyEvents();
        if (_usedEnglish) {
            Harrowby::LanguageDictionary::Reset();
            Platform::Resources::SetRoot("");
        }
        LogicFacadeFixture::TearDown();
    }

    // Localised texts come from the packaged English dictionary.
    void UseEnglish()
    {
        Platform::Resources::SetRoot(PackagedResources().string());
        Harrowby::LanguageDictionary::Reset();
        Harrowby::LanguageDictionary::Initialize();
        _usedEnglish = true;
    }

private:
    bool _usedEnglish = false;
};

} // namespace QuorlinLogic::Testing
