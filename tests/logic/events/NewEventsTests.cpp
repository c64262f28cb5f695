// The events registry: how it is built from the configuration (broken definitions included), the
// kind objects, the experience boost and the big bang it raises, the quests of all running events,
// quest rewards, the world collectable and the older collecting draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/EventCollecting.hpp"
#include "logic/events/EventCraftLog.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/events/ExperienceEvent.hpp"
#include "logic/events/SpinEvent.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/support/EventsFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Event definitions go into the fixture's Configuration through AddEvent, AddBooster and AddQuest,
// Register then turns them into a registry, and the checks read the result back through EventOf
// and Registry. Definitions therefore have to be complete before Register runs. Which events count
// as running is decided afterwards by SetCalendar, and quest progress by SetProgress. The two
// tests of collecting chances bypass the registry and build an EventCollectingConfig directly,
// with a scripted draw in place of chance.
class NewEventsTest : public EventsFixture { };

TEST_F(NewEventsTest, TheRegistryFollowsTheConfigurationAndKeepsBrokenDefinitions)
{
    // The capture has to be open before Register, because the warnings about broken definitions
    // are raised while the registry is built.
    LogCapture log;
    AddEvent(1);
    // The first broken shape is an entry with no model at all. The second, below, has a model and
    // a title but no Config inside it.
    Configuration->Events.push_back({5, nullptr});
    auto noBackend = std::make_shared<EventConfig>();
    noBackend->TitleTag = "EVENT_6";
    Configuration->Events.push_back({6, noBackend});
    // The second definition of id 1 differs in kind, so the Unknown kind read back further down
    // shows which of the two was kept.
    AddEvent(1, EventModelType::Shop); // configured twice: the first stays
    Register();

    // Four entries go in (1, 5, 6 and 1 again) and three events come out in configuration order,
    // so index 1 holds event 5.
    ASSERT_EQ(Registry().Events().size(), 3u);
    EXPECT_EQ(Registry().Events()[1]->EventId(), 5);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "event model for event Id : 5 is null"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "event model.Config for event Id : 6 is null"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Event id 1 is configured twice"));
    EXPECT_EQ(EventOf(1)->Kind(), EventModelType::Unknown);

    // Registered, with Id 0, no kind object, no quests, no calendar entry, nothing to collect.
    for (int id : {5, 6}) {
        // Id and EventId part ways for a broken definition: Id reads 0 while EventId keeps the
        // configured number, so code that has to identify such an event must use EventId.
        SCOPED_TRACE(id);
        std::shared_ptr<Event> event = EventOf(id);
        ASSERT_TRUE(event);
        EXPECT_TRUE(Registry().DoesEventConfigExist(id));
        EXPECT_EQ(event->Id(), 0);
        EXPECT_EQ(event->EventId(), id);
        EXPECT_FALSE(event->Quests());
        EXPECT_FALSE(event->ExperienceEvent());
        EXPECT_FALSE(event->CalendarEvent());
        EXPECT_FALSE(event->IsActive());
        EXPECT_FALSE(event->WorldCollectableItem());
        EXPECT_FALSE(event->CollectWorldItem());
        EXPECT_EQ(event->CollectingItemTemplateId(), 0);
    }

    // The second argument decides whether a failed lookup is logged. The quiet lookup has to come
    // first, because the capture accumulates and the error text would otherwise already be there.
    EXPECT_FALSE(Registry().GetEventById(42, false));
    EXPECT_FALSE(log.Contains(Platform::LogLevel::Error, "Didnt found backend event by id"));
    EXPECT_FALSE(Registry().GetEventById(42, true));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Didnt found backend event by id"));

    // A rebuild makes new events; without a configuration the registry is empty.
    std::shared_ptr<Event> before = EventOf(1);
    // Holding the old event in before keeps its address occupied, so a different pointer after the
    // rebuild really means a new object.
    Register();
    EXPECT_NE(EventOf(1), before);
    // The rebuild works from the configuration the store holds at that moment, so a null one
    // empties the registry instead of leaving the earlier events in place.
    ConfigurationStore::SetEventsConfig(nullptr);
    Registry().RebuildRegistry();
    EXPECT_TRUE(Registry().Events().empty());
}

TEST_F(NewEventsTest, EachKindGetsItsObjectOnceAndOnlyItsOwn)
{
    // The spin event gets a config object of its own because the test later compares pointers:
    // Data has to be this very object, not a copy.
    AddEvent(1, EventModelType::SpinEvent).SpinConfig = std::make_shared<SpinEventBackendConfig>();
    AddEvent(2, EventModelType::CardsEvent);
    AddEvent(3, EventModelType::CraftEvent);
    AddEvent(4, EventModelType::MiniGame);
    AddEvent(5, EventModelType::Shop);
    AddBooster(7, 0.25);
    AddEvent(6, EventModelType::BoardGame);
    Register();

    // Turns the six accessors into one row of flags, in the order spin, cards, crafts, mini game,
    // shop, experience. Comparing the whole row checks in one step that the event has its own
    // object and none of the others.
    auto kinds = [](Event& event) {
        return std::vector<bool>{event.Spin() != nullptr, event.CardGame() != nullptr, event.Crafts() != nullptr,
            event.MiniGame() != nullptr, event.Shop() != nullptr, event.ExperienceEvent() != nullptr};
    };
    EXPECT_EQ(kinds(*EventOf(1)), (std::vector<bool>{true, false, false, false, false, false}));
    EXPECT_EQ(kinds(*EventOf(2)), (std::vector<bool>{false, true, false, false, false, false}));
    EXPECT_EQ(kinds(*EventOf(3)), (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(kinds(*EventOf(4)), (std::vector<bool>{false, false, false, true, false, false}));
    EXPECT_EQ(kinds(*EventOf(5)), (std::vector<bool>{false, false, false, false, true, false}));
    EXPECT_EQ(kinds(*EventOf(7)), (std::vector<bool>{false, false, false, false, false, true}));
    // A board game has none of the six objects, so the whole row is false.
    EXPECT_EQ(kinds(*EventOf(6)), (std::vector<bool>(6, false)));

    // Asking twice gives the same pointer, so the object is kept by the event and not rebuilt for
    // each call.
    EXPECT_EQ(EventOf(1)->Spin(), EventOf(1)->Spin());
    EXPECT_EQ(EventOf(1)->Spin()->EventId(), 1);
    EXPECT_EQ(EventOf(1)->Spin()->Data(), EventOf(1)->Config()->SpinConfig);
    EXPECT_TRUE(EventOf(7)->IsExpBoosterConfig());
    EXPECT_EQ(EventOf(7)->ExperienceEvent()->Modifier(), 0.25);
    // Only the craft event has a guild craft log.
    ASSERT_TRUE(EventOf(3)->CraftLog);
    EXPECT_EQ(EventOf(3)->CraftLog->EventId(), 3);
    EXPECT_FALSE(EventOf(1)->CraftLog);
}

TEST_F(NewEventsTest, TheDefinitionGivesTitleColourAndCollectingPicture)
{
    // The expected name is translated text, so a language has to be loaded before it is read.
    UseEnglish();
    // AddEvent returns the inner backend config, while title, colour and picture sit in the outer
    // EventConfig reached through Events.back(). Those edits must be finished before the next
    // AddEvent, which makes back() mean event 2.
    EventBackendConfig& config = AddEvent(1);
    config.IsWorldCollectable = true;
    Configuration->Events.back().EventConfig->TitleTag = "EVENT_EXP_BOOST_TITLE";
    Configuration->Events.back().EventConfig->TitleTagArgument = "+80%";
    Configuration->Events.back().EventConfig->ColorOnCalendar = {0.5f, 0.25f, 1.0f, 1.0f};
    Configuration->Events.back().EventConfig->IdOfWorldCollectableTemplate = 12;
    Configuration->Events.back().EventConfig->EventImageSprite = "event_one";
    AddEvent(2);
    Configuration->Events.back().EventConfig->IdOfWorldCollectableTemplate = 13;
    Register();

    // The argument is inserted into the translated title, here at its front.
    EXPECT_EQ(EventOf(1)->Name(), "+80% experience week");
    EXPECT_EQ(EventOf(1)->GetIcon(), "event_one");
    EXPECT_EQ(EventOf(1)->CollectingItemTemplateId(), 12);
    // The event hides its template id unless it is world-collectable. The configuration's own
    // getter below has no such gate and answers the raw 13 for the same event.
    EXPECT_EQ(EventOf(2)->CollectingItemTemplateId(), 0); // not world-collectable
    EXPECT_EQ(Configuration->GetEventCellColor(1), Harrowby::Color(0.5f, 0.25f, 1.0f, 1.0f));
    EXPECT_EQ(Configuration->GetCollectingItemTemplateIdTemplateId(2), 13);
    EXPECT_EQ(Configuration->GetAllEventsCount(), 2);

    // Unknown ids get a neutral answer and a log entry: white with an error for the colour, 0 with
    // a warning for the template id.
    LogCapture log;
    EXPECT_EQ(Configuration->GetEventCellColor(9), Harrowby::Color::White());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Event config is null"));
    EXPECT_EQ(Configuration->GetCollectingItemTemplateIdTemplateId(9), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Config Not Found Returning null"));
}

TEST_F(NewEventsTest, OnlyRunningBoostersAddTheirModifiers)
{
    // The modifiers are chosen so that every wrong selection gives a different sum: counting
    // booster 3 as well would give 5.5, and booster 4 instead 9.5.
    AddBooster(1, 0.5);
    AddBooster(2, 1.0);
    AddBooster(3, 4.0); // starts in three days
    AddBooster(4, 8.0); // not in the calendar
    AddEvent(5); // not a booster
    Register();
    // Without a calendar no booster is running, although all of them are already registered.
    EXPECT_EQ(Registry().GetAllExpBoostersFromAllEvents(), 0);
    EXPECT_FALSE(Registry().IsAnyExpBoostEventAvaiable());

    // Entries are id, start and end, in seconds from now. Booster 2 ends exactly now and still
    // counts, so the end moment is inclusive. Event 5 runs but adds nothing.
    SetCalendar({{1, -10, 100}, {2, -10, 0}, {3, 3 * 86400.0, 4 * 86400.0}, {5, -10, 100}});
    EXPECT_EQ(Registry().GetAllExpBoostersFromAllEvents(), 1.5);
    EXPECT_TRUE(Registry().IsAnyExpBoostEventAvaiable());
    // The modifiers are added together before they are applied: 100 * (1 + 0.5 + 1.0) = 250.
    // Applying them one after the other would give 100 * 1.5 * 2 = 300.
    EXPECT_EQ(Player::GetEventModifiedExp(100), 250);
}

TEST_F(NewEventsTest, TheBigBangIsBoostedWhileLoggedInOnly)
{
    AddBooster(1, 0.5);
    AddBooster(2, 1.0);
    Register();
    SetCalendar({{1, -10, 100}, {2, -10, 100}});
    // At one experience point per watt, the 100 watts added below are worth exactly 100 before any
    // boost.
    TheConfig().ExperiencePerWatt = 1;
    auto clean = std::make_shared<std::string>(R"({"Version":1,"Player":{},"Config":{"ExperiencePerWatt":1},
        "IterationData":{"CurrentAgeType":1}})");
    // The lambda holds the shared pointer by value, so the text lives as long as the registration
    // does. The registration is withdrawn at the end of the test.
    GameManager::RegisterLoadConfigFunc([clean] { return std::optional<std::string>(*clean); });

    struct Case {
        bool LoggedIn;
        double Expected;
    };
    // The logged-out case has to run first, because the login is not undone between the rounds.
    for (const Case& c : {Case{false, 100}, Case{true, 250}}) {
        SCOPED_TRACE(c.LoggedIn);
        if (c.LoggedIn)
            LogInWithVip(0);
        Player& player = *GameManager::Player();
        // The check uses the difference from this value, so experience left over from the first
        // round does not matter.
        const double before = player.Experience;
        GameManager::Pocket().Watts().AddSingle(100, true, false);
        // The announced amount is the unboosted 100 in both rounds. The boost shows only in what
        // the big bang grants: 100 when logged out, 250 when logged in.
        ASSERT_EQ(player.GetExpToAddAfterBigBang(), 100);
        player.MakeBigBang();
        // The player is fetched again instead of using the earlier reference, so the check holds
        // even if the big bang puts a new player in place.
        EXPECT_EQ(GameManager::Player()->Experience - before, c.Expected);
        // Restores the rate for the next round, so that its 100 watts are again worth 100.
        GameManager::Config()->ExperiencePerWatt = 1;
    }
    GameManager::RegisterLoadConfigFunc(nullptr);
}

TEST_F(NewEventsTest, TheQuestsOfRunningEventsAreListedByProgressHighestFirst)
{
    EventQuestRequirementModel stamina10;
    stamina10.UsedStamina = 10;
    AddEvent(1);
    AddQuest(1, 11, stamina10);
    AddQuest(1, 12, stamina10);
    AddQuest(1, 13, stamina10, 12); // locked behind 12
    AddQuest(1, 14, stamina10); // claimed
    AddEvent(2);
    EventQuestRequirementModel stamina4;
    stamina4.UsedStamina = 4;
    AddQuest(2, 21, stamina4);
    AddEvent(3); // not running
    AddQuest(3, 31, stamina4);
    AddEvent(4); // running, no quests
    Register();
    // Event 3 starts in ten seconds, so its quest 31 must not appear in the list.
    SetCalendar({{1, -10, 100}, {2, -10, 100}, {3, 10, 100}, {4, -10, 100}});
    // Event 1 stands at 5 of 10 stamina, which is 0.5, and event 2 at 3 of 4, which is 0.75.
    SetProgress(R"({"Progress":{"1":{"EventId":1,"QuestsProgress":{"UsedStamina":5},"ClaimedQuests":[14]},
        "2":{"EventId":2,"QuestsProgress":{"UsedStamina":3}}}})");

    std::vector<int> ids;
    for (const auto& quest : Registry().GetQuests())
        ids.push_back(quest->Id());
    // Quest 21 leads with 0.75. Quests 11 and 12 tie at 0.5 and keep their configured order. Quest
    // 13 is missing because 12 is not claimed yet, and 14 because it already is.
    EXPECT_EQ(ids, (std::vector<int>{21, 11, 12}));
    // ActiveQuests leaves out the locked and the claimed quest, while Quests keeps all four.
    EXPECT_EQ(EventOf(1)->ActiveQuests().size(), 2u);
    EXPECT_EQ(EventOf(1)->Quests()->size(), 4u);
    EXPECT_EQ(EventOf(1)->Quests(), EventOf(1)->Quests());
    // An event without quests answers null and not an empty list, so callers must test the pointer
    // before walking it.
    EXPECT_FALSE(EventOf(4)->Quests());
}

TEST_F(NewEventsTest, UnknownQuestIdsAreSkippedAndRewardsAreNewEachTime)
{
    LogCapture log;
    EventQuestRequirementModel targets;
    targets.DonateGuild = 1;
    AddEvent(1);
    // The last two arguments are the quest that must be claimed first, here none, and the reward
    // amount, which is read back below as 25.
    AddQuest(1, 11, targets, 0, 25);
    // An entry with an id but no definition is dropped from the event's quests with an error, and
    // its neighbour 11 survives.
    Configuration->Events.back().EventConfig->Config->EventQuestsBackendConfig->Quests.push_back({99, nullptr});
    AddEvent(2);
    Register();

    ASSERT_EQ(EventOf(1)->Quests()->size(), 1u);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Didn't found quest by id 99"));
    std::shared_ptr<BackendReward> reward = EventOf(1)->GetQuestReward(11);
    ASSERT_TRUE(reward);
    ASSERT_EQ(reward->Data()->Items.size(), 1u);
    EXPECT_EQ(reward->Data()->Items[0].Amount, 25);
    // The first reward is still held here, so the second cannot reuse its address. The difference
    // proves a fresh object per call.
    EXPECT_NE(EventOf(1)->GetQuestReward(11), reward);
    EXPECT_NE(QuestOf(1, 11)->Reward(), nullptr);

    EXPECT_FALSE(EventOf(1)->GetQuestReward(12));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Didn't found reward for event quest with id: 12"));
    EXPECT_FALSE(EventOf(2)->GetQuestReward(11)); // not quest-collectable: no error
    // The count is still 1 after the call on event 2, which shows that this call logged nothing.
    EXPECT_EQ(log.CountContaining("Didn't found reward for event quest"), 1);
}

TEST_F(NewEventsTest, TheWorldCollectableIsShownAsClaimedButNotGranted)
{
    // The collectable names its item by id, so the catalogue needs a template for 204. The
    // template's own amount is 1, which lets the 3 of the event's configuration be told apart from
    // it.
    auto templates = std::make_shared<ItemTemplates>();
    auto token = std::make_shared<ItemModel>();
    token->Id = 204;
    token->Amount = 1;
    token->IsServerItem = true;
    templates->Items.push_back(token);
    GameManager::Items().Refresh(templates);
    EventBackendConfig& config = AddEvent(4);
    config.IsWorldCollectable = true;
    config.WorldCollectableConfig.CollectableItem = {204, 3};
    AddEvent(5);
    Register();

    std::vector<std::pair<int, double>> claimed;
    // The listener notes item id and amount, with 0 standing for a null item, so a claim raised
    // without an item would show up in the comparison.
    GameManager::EventManager().OnItemClaimed.Add(
        this, [&](const Item* item, double amount) { claimed.emplace_back(item ? item->Id() : 0, amount); });
    ASSERT_TRUE(EventOf(4)->WorldCollectableItem());
    EXPECT_EQ(EventOf(4)->WorldCollectableItem(), EventOf(4)->WorldCollectableItem());
    EXPECT_EQ(EventOf(4)->WorldCollectableItem()->Amount(), 3);
    EXPECT_TRUE(EventOf(4)->CollectWorldItem());
    // Event 5 is not world-collectable: it answers false and raises no claim, which is why the
    // list below has a single entry.
    EXPECT_FALSE(EventOf(5)->CollectWorldItem());
    GameManager::EventManager().OnItemClaimed.Remove(this);
    EXPECT_EQ(claimed, (std::vector<std::pair<int, double>>{{204, 3}}));
    // The claim was announced, yet the inventory stays at 0: collecting does not add the item
    // locally.
    EXPECT_EQ(ThePlayer().GetInventory().GetAmount(204), 0);
    // The item catalogue belongs to GameManager and outlives this test, so the template is taken
    // out again.
    GameManager::Items().Refresh(nullptr);
}

TEST_F(NewEventsTest, CollectingDrawsWalkTheChancesInOrder)
{
    auto model = std::make_shared<EventCollectingConfigModel>();
    // The item id repeats the chance, so a drawn item tells directly which element was hit.
    for (int chance : {30, 70}) {
        auto element = std::make_shared<EventCollectingCollectedElementModel>();
        element->Chance = chance;
        element->ItemId = chance;
        model->Elements.push_back(element);
    }
    std::int64_t next = 0;
    // The draw function gets inclusive bounds, and they have to be 0 and 99 on each call. It
    // returns whatever next holds, so one config can be led through all the cases.
    EventCollectingConfig config(model, [&](std::int64_t low, std::int64_t high) {
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 99);
        return next;
    });
    struct Case {
        std::int64_t Draw;
        int Item;
    };
    // The chances are summed in order, to 30 and then 100, and the first sum not below the draw
    // wins. A draw of 30 therefore still belongs to the first element and 31 is the first to reach
    // the second.
    for (const Case& c : {Case{0, 30}, Case{30, 30}, Case{31, 70}, Case{99, 70}}) {
        SCOPED_TRACE(c.Draw);
        next = c.Draw;
        ASSERT_TRUE(config.DrawElement());
        EXPECT_EQ(config.DrawElement()->ItemId(), c.Item);
    }
    // Chances that never reach the draw give the last element.
    model->Elements[0]->Chance = 10;
    // The config shares the model, so the change takes effect without a new config. The sums are
    // now 10 and 20, and a draw of 50 passes both.
    model->Elements[1]->Chance = 10;
    next = 50;
    EXPECT_EQ(config.DrawElement()->ItemId(), 70);
    // With no elements there is no last one to fall back on, so the answer is null.
    EXPECT_FALSE(EventCollectingConfig(std::make_shared<EventCollectingConfigModel>(), [](auto, auto) {
        return 0;
    }).DrawElement());
}

TEST_F(NewEventsTest, AnAgeOffersACollectableAtMostOnce)
{
    auto model = std::make_shared<EventCollectingConfigModel>();
    // The draw has to be below the chance: 39 succeeds here and 40 fails further down.
    model->ChanceForCollectableElement = 40;
    std::int64_t next = 39;
    int draws = 0;
    EventCollectingConfig config(model, [&](std::int64_t, std::int64_t) {
        ++draws;
        return next;
    });
    // The age of the latest draw is kept in the settings, outside the config, so it is put back to
    // 0 to make age 3 count as new.
    GameManager::Settings().SetLastEventCollectionDraw(0);
    EXPECT_TRUE(config.IsAbleToShow(3));
    EXPECT_EQ(GameManager::Settings().LastEventCollectionDraw(), 3);
    // The same age is refused before any draw is made, as the unchanged count of 1 shows. Repeated
    // calls therefore cannot improve the odds.
    EXPECT_FALSE(config.IsAbleToShow(3));
    EXPECT_EQ(draws, 1);
    next = 40;
    // Age 4 is new and does get a draw, which fails.
    EXPECT_FALSE(config.IsAbleToShow(4));
    EXPECT_EQ(draws, 2);
}

TEST_F(NewEventsTest, ACollectedElementReportsNothingWithoutItsEventOrALogin)
{
    AddEvent(1);
    Register();
    auto model = std::make_shared<EventCollectingCollectedElementModel>();
    model->EventId = 1;
    model->NameTag = "ELEMENT_NAME";
    EventCollectingCollectedElement element(model);
    EXPECT_EQ(element.Event(), EventOf(1));
    EXPECT_EQ(element.Name(), "ELEMENT_NAME"); // no language registered
    std::vector<bool> results;
    // The callback is also called when nothing can be reported, with false and before ReportClick
    // returns.
    element.ReportClick([&](bool ok) { results.push_back(ok); }); // nobody is logged in
    // The element reads the shared model on use, so it now looks for event 2, which was not
    // registered.
    model->EventId = 2;
    LogCapture log;
    element.ReportClick([&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, (std::vector<bool>{false, false}));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Didnt found backend event by id"));
    // Passing the same model twice gives two elements, so the list is not reduced to distinct
    // ones.
    EXPECT_EQ(EventCollectingCollectedElement::GetList({model, model}).size(), 2u);
}

} // namespace
} // namespace QuorlinLogic::Testing
