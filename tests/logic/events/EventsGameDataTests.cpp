// The data check of the packaged events configuration (generated from client/gamedata/events.json
// and event_quests.json): it reads without loss, every id it names resolves, the quest chains are
// sound, tokens are server items, and every kind of event the game knows has an entry.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/support/JsonContainment.hpp"
#include "logic/support/PackagedGameData.hpp"
#include "platform/json/JsonDocument.hpp"

namespace QuorlinLogic::Testing {
namespace {

using Counters = EventQuestRequirementModel;

// The ten counters as doubles, in their fixed order.
std::vector<double> CounterValues(const Counters& c)
{
    // The position in this list is the counter number used by the chain check's messages and by
    // the coverage flags, which are sized for ten. The casts are written out because a braced list
    // refuses an implicit conversion from integer to double.
    return {c.XpToGainWithinEvent, double(c.CollectedExpPots), double(c.CollectedStaminaPots), double(c.UsedStamina),
        double(c.EnhanceTries), double(c.DonateGuild), double(c.CraftedEnhanceStones), double(c.ClaimedDailyTasks),
        double(c.CollectedPartyPoints), double(c.ClaimedPartyMilestones)};
}

// The files are read and parsed once for the whole suite, and the tests share the result through
// the static members. A test that changed them would affect the tests after it.
class EventsGameDataCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Text = new std::string(ReadPackagedFile("config/events.json"));
        Config = new EventsMainConfig();
        // Nothing is asserted here; the outcome is kept in Loaded and reported by SetUp. Empty
        // text counts as not loaded and never reaches the parser.
        Loaded = !Text->empty() && Harrowby::JsonSerializer().TryDeserialize(*Text, *Config);
        Templates = new std::map<int, std::shared_ptr<ItemModel>>();
        // The list is local, but the map takes shared pointers, so the templates outlive it. An
        // unreadable item file leaves the map empty, which SetUp reports. Null records are
        // skipped, and of two templates with the same id the first one stays, since emplace does
        // not overwrite.
        ItemTemplates items;
        if (Harrowby::JsonSerializer().TryDeserialize(ReadPackagedFile("config/item_templates.json"), items))
            for (const auto& item : items.Items)
                if (item)
                    Templates->emplace(item->Id, item);
    }
    static void TearDownTestSuite()
    {
        delete Text;
        delete Config;
        delete Templates;
    }
    // A fatal failure here keeps the test body from running. That is why the tests can follow
    // entry.EventConfig->Config without checking it again; dropping the loop below would turn an
    // incomplete entry into a null access in them.
    void SetUp() override
    {
        ASSERT_TRUE(Loaded) << "no readable events configuration in " << PackagedResources()
                            << "; build the velmora_resources target";
        ASSERT_FALSE(Templates->empty()) << "no item configuration";
        for (const auto& entry : Config->Events)
            ASSERT_TRUE(entry.EventConfig && entry.EventConfig->Config) << "event " << entry.Id << " is incomplete";
    }

    // Indexes the quest catalogue so that required quests can be followed by id. If an id occurs
    // twice the first quest is kept here; the uniqueness test walks the list itself and reports
    // the repeat.
    static std::map<int, std::shared_ptr<EventQuestModel>> QuestsById()
    {
        std::map<int, std::shared_ptr<EventQuestModel>> byId;
        for (const auto& quest : Config->Quests.Quests)
            byId.emplace(quest->Id, quest);
        return byId;
    }

    static inline std::string* Text = nullptr;
    static inline EventsMainConfig* Config = nullptr;
    static inline std::map<int, std::shared_ptr<ItemModel>>* Templates = nullptr;
    static inline bool Loaded = false;
};

TEST_F(EventsGameDataCheck, ThePackagedFileReadsIntoTheConfigurationWithoutLoss)
{
    // The raw text is needed beside the parsed configuration, which is why the suite keeps Text
    // after parsing.
    ExpectReadWithoutLoss(*Text, *Config, "EventsMainConfig");
}

TEST_F(EventsGameDataCheck, EntryIdsAreTheEventIdsAndUnique)
{
    std::set<int> ids;
    for (const auto& entry : Config->Events) {
        // An event carries its id twice, on the entry and inside its backend configuration, and
        // the two have to agree.
        EXPECT_EQ(entry.Id, entry.EventConfig->Config->EventId) << "event " << entry.Id;
        EXPECT_GT(entry.Id, 0);
        EXPECT_TRUE(ids.insert(entry.Id).second) << "event " << entry.Id << " is configured twice";
    }
    std::set<int> quests;
    for (const auto& quest : Config->Quests.Quests) {
        // This one is fatal because the next line reads through the pointer.
        ASSERT_TRUE(quest);
        EXPECT_TRUE(quests.insert(quest->Id).second) << "quest " << quest->Id << " is defined twice";
    }
}

TEST_F(EventsGameDataCheck, QuestsResolveAndTheirChainsAreSound)
{
    const auto byId = QuestsById();
    // This set spans all events, while the set named own further down is rebuilt for each event.
    // Together they tell a quest shared by two events from a quest that requires one outside its
    // event.
    std::set<int> listed; // quests some event lists
    for (const auto& entry : Config->Events) {
        const EventBackendConfig& config = *entry.EventConfig->Config;
        const std::string event = "event " + std::to_string(entry.Id);
        // For an event without the flag, a missing quest configuration and an empty list are both
        // fine; a filled list is an error, and there is nothing more to check.
        if (!config.IsQuestCollectable) {
            EXPECT_FALSE(config.EventQuestsBackendConfig && !config.EventQuestsBackendConfig->Quests.empty())
                << event << " lists quests but is not quest-collectable";
            continue;
        }
        ASSERT_TRUE(config.EventQuestsBackendConfig && !config.EventQuestsBackendConfig->Quests.empty()) << event;
        // The ids are gathered in a pass of their own, so a quest may require one that stands
        // later in the list.
        std::set<int> own;
        for (const auto& quest : config.EventQuestsBackendConfig->Quests)
            own.insert(quest.Quest);
        for (const auto& quest : config.EventQuestsBackendConfig->Quests) {
            const std::string owner = event + " quest " + std::to_string(quest.Quest);
            // The insert also fails when one event lists the same quest twice.
            EXPECT_TRUE(listed.insert(quest.Quest).second) << owner << " is listed by two events";
            auto found = byId.find(quest.Quest);
            // These two checks are fatal because the code below reads the catalogue quest through
            // found. A failure ends the whole test, so quests and events after it are not examined
            // in that run.
            ASSERT_NE(found, byId.end()) << owner << " is not in the catalogue";
            ASSERT_TRUE(quest.Reward && !quest.Reward->Items.empty()) << owner << " grants nothing";

            // Every counter's target is at least 0 and one is above 0.
            const std::vector<double> targets = CounterValues(found->second->Requirement);
            bool any = false;
            for (double target : targets) {
                EXPECT_GE(target, 0) << owner;
                any = any || target > 0;
            }
            EXPECT_TRUE(any) << owner << " has no target";

            // Walk the required quests: all of this event, no cycle, and no counter's target shrinks
            // from a required quest to the one that needs it.
            std::set<int> seen{quest.Quest};
            std::shared_ptr<EventQuestModel> later = found->second;
            // A required id of 0 or less ends the chain. The walk starts again from each listed
            // quest, so the shared lower part of a chain is checked more than once.
            while (later->RequiredEventQuest > 0) {
                const int required = later->RequiredEventQuest;
                ASSERT_TRUE(own.contains(required)) << owner << " requires quest " << required << " of another event";
                // This also guarantees that the loop ends. The set starts with the quest itself:
                // if 5 requires 6 and 6 requires 5, the first step adds 6 and the second fails to
                // add 5.
                ASSERT_TRUE(seen.insert(required).second) << owner << " requires itself through quest " << required;
                std::shared_ptr<EventQuestModel> earlier = byId.at(required);
                const std::vector<double> before = CounterValues(earlier->Requirement);
                const std::vector<double> after = CounterValues(later->Requirement);
                for (std::size_t i = 0; i < before.size(); ++i) {
                    // A target of 0 means the quest does not ask for that counter, so a pair is
                    // compared only if both ask for it. From 100 to 50 fails, 100 to 100 passes,
                    // and 100 to 0 passes because the later quest has dropped the counter.
                    if (before[i] > 0 && after[i] > 0) {
                        EXPECT_GE(after[i], before[i])
                            << "counter " << i << " shrinks from quest " << required << " to quest " << later->Id;
                    }
                }
                // Moving down one link makes the quest just checked the one whose own requirement
                // is examined next.
                later = earlier;
            }
        }
    }
    // The reverse direction: with the checks above, each quest in the catalogue belongs to exactly
    // one event.
    for (const auto& [id, quest] : byId)
        EXPECT_TRUE(listed.contains(id)) << "quest " << id << " belongs to no event";
}

TEST_F(EventsGameDataCheck, RewardsAndTokensResolveAndTokensAreServerItems)
{
    // Checks that an id has a template and, if token is set, that the template is a server item.
    // The fatal check leaves only this lambda, not the test, so one missing template does not hide
    // the problems after it.
    auto item = [&](int id, const std::string& owner, bool token) {
        auto found = Templates->find(id);
        ASSERT_NE(found, Templates->end()) << owner << " names item " << id << ", which has no template";
        if (token) {
            EXPECT_TRUE(found->second->IsServerItem) << owner << " names token " << id << ", not a server item";
        }
    };
    for (const auto& entry : Config->Events) {
        const EventBackendConfig& config = *entry.EventConfig->Config;
        const std::string event = "event " + std::to_string(entry.Id);
        // A missing reward is passed over here because the quest chain test already fails on it.
        if (config.EventQuestsBackendConfig)
            for (const auto& quest : config.EventQuestsBackendConfig->Quests)
                if (quest.Reward)
                    for (const auto& granted : quest.Reward->Items) {
                        item(granted.TemplateId, event + " quest " + std::to_string(quest.Quest), false);
                        EXPECT_GT(granted.Amount, 0) << event;
                    }
        // The world, daily and mine settings are plain members that exist for each event, so the
        // flag decides whether their contents count. The shop, craft, spin, cards and mini game
        // settings further down can be absent, and their presence is the condition instead.
        if (config.IsWorldCollectable) {
            item(config.WorldCollectableConfig.CollectableItem.TemplateId, event + " world collectable", true);
            EXPECT_GT(config.WorldCollectableConfig.CollectableItem.Amount, 0) << event;
            EXPECT_GT(config.WorldCollectableConfig.WorldCollectableSpawnTimeDuration, 0) << event;
            EXPECT_GT(entry.EventConfig->IdOfWorldCollectableTemplate, 0) << event << " has no collectable picture";
        }
        // A raised flag with an empty milestone list is an error: the loop alone would pass it
        // without checking anything.
        if (config.IsDailyQuestMilestoneCollectable) {
            EXPECT_FALSE(config.DailyQuestCollectableConfig.DailyTaskMilestones.empty()) << event;
            for (const auto& granted : config.DailyQuestCollectableConfig.DailyTaskMilestones)
                item(granted.TemplateId, event + " daily milestone", true);
        }
        if (config.IsMineCollectable)
            item(config.MineConfig.Item.TemplateId, event + " mine item", true);
        // The condition is the presence of the settings, not the kind of the event, so a shop
        // attached to an event of another kind is checked as well.
        if (config.ShopConfig) {
            item(config.ShopConfig->TokenId, event + " shop", true);
            for (const auto& offer : config.ShopConfig->Offers) {
                item(offer.Item.TemplateId, event + " shop offer", false);
                // A shop price has to resolve but may be an ordinary item; only the token has to
                // be a server item.
                item(offer.Price.TemplateId, event + " shop price", false);
            }
        }
        if (config.CraftConfig) {
            item(config.CraftConfig->TokenId, event + " crafts", true);
            for (const auto& craft : config.CraftConfig->Crafts) {
                for (const auto& granted : craft.Rewards)
                    item(granted.TemplateId, event + " craft result", false);
                for (const auto& used : craft.Ingredients)
                    item(used.TemplateId, event + " craft ingredient", false);
            }
        }
        // The token is held to the server item rule here. The price is only resolved, because the
        // test of the games' prices checks that it is a server item; the mini game below is split
        // the same way.
        if (config.SpinConfig) {
            item(config.SpinConfig->Token.TemplateId, event + " spin token", true);
            item(config.SpinConfig->Price.TemplateId, event + " spin price", false);
            for (const auto& granted : config.SpinConfig->Items)
                item(granted.TemplateId, event + " wheel", false);
        }
        if (config.CardsConfig) {
            item(config.CardsConfig->TokenId, event + " cards token", true);
            // The reveal item follows the same rule as the token, though it is a separate setting.
            item(config.CardsConfig->ActionItem.TemplateId, event + " card reveal item", true);
            for (const auto& card : config.CardsConfig->PossibleCards)
                item(card.Item.TemplateId, event + " card", false);
        }
        if (config.MiniGameConfig) {
            item(config.MiniGameConfig->TokenId, event + " mini game token", true);
            item(config.MiniGameConfig->TryPrice.TemplateId, event + " mini game price", false);
        }
    }
}

TEST_F(EventsGameDataCheck, ShopOffersAndCraftsAreUniquePerEventWithRealAmounts)
{
    for (const auto& entry : Config->Events) {
        const EventBackendConfig& config = *entry.EventConfig->Config;
        // The messages below name only the offer or craft, and those ids may repeat between
        // events, so the trace supplies the event.
        SCOPED_TRACE("event " + std::to_string(entry.Id));
        if (config.ShopConfig) {
            // The set is created anew for each event: two events may both have an offer 1, one
            // event may not have it twice.
            std::set<int> ids;
            for (const auto& offer : config.ShopConfig->Offers) {
                EXPECT_TRUE(ids.insert(offer.Id).second) << "offer " << offer.Id << " is listed twice";
                EXPECT_GT(offer.Item.Amount, 0) << "offer " << offer.Id;
                EXPECT_GT(offer.Price.Amount, 0) << "offer " << offer.Id;
                // A limit of 0 is accepted; only a negative one fails.
                EXPECT_GE(offer.Limit, 0) << "offer " << offer.Id;
            }
        }
        if (config.CraftConfig) {
            std::set<int> ids;
            for (const auto& craft : config.CraftConfig->Crafts) {
                EXPECT_TRUE(ids.insert(craft.Id).second) << "craft " << craft.Id << " is listed twice";
                // A craft must give something, but an empty ingredient list passes, since the loop
                // over the ingredients then has nothing to check.
                EXPECT_FALSE(craft.Rewards.empty()) << "craft " << craft.Id << " grants nothing";
                // The bound is at least 1 instead of above 0, so a fraction such as 0.5 would be
                // rejected too.
                for (const auto& granted : craft.Rewards)
                    EXPECT_GE(granted.Amount, 1) << "craft " << craft.Id << " (amounts are whole numbers)";
                for (const auto& used : craft.Ingredients)
                    EXPECT_GE(used.Amount, 1) << "craft " << craft.Id << " (amounts are whole numbers)";
                EXPECT_GE(craft.Limit, 0) << "craft " << craft.Id;
            }
        }
    }
}

TEST_F(EventsGameDataCheck, EveryKindHasAnEntryWithItsSettingsAndBoostsAreAboveZero)
{
    std::set<EventModelType> kinds;
    bool quests = false, milestones = false, world = false;
    // One flag for each position of CounterValues, raised once a quest of some event has a target
    // above 0 there. The size has to grow together with that function, because the loop below
    // indexes the flags by its length.
    std::vector<bool> counters(10, false);
    const auto byId = QuestsById();
    for (const auto& entry : Config->Events) {
        const EventBackendConfig& config = *entry.EventConfig->Config;
        const std::string event = "event " + std::to_string(entry.Id);
        kinds.insert(config.EventModelType);
        quests = quests || config.IsQuestCollectable;
        milestones = milestones || config.IsDailyQuestMilestoneCollectable;
        world = world || config.IsWorldCollectable;
        // A listed quest that is not in the catalogue adds nothing to the coverage here; the chain
        // test is the one that reports it.
        if (config.IsQuestCollectable && config.EventQuestsBackendConfig)
            for (const auto& quest : config.EventQuestsBackendConfig->Quests)
                if (auto found = byId.find(quest.Quest); found != byId.end()) {
                    const std::vector<double> targets = CounterValues(found->second->Requirement);
                    for (std::size_t i = 0; i < targets.size(); ++i)
                        counters[i] = counters[i] || targets[i] > 0;
                }
        // The kind decides which settings must be present. There is no default branch, so a
        // compiler that warns about unhandled enumerators points here when a kind is added.
        // Unknown and BoardGame are listed without a check.
        switch (config.EventModelType) {
        case EventModelType::ExperienceBooster:
            // Fatal, unlike the checks of the other kinds, because the next line reads the
            // modifier through it.
            ASSERT_TRUE(config.ExperienceBoosterBackendConfig) << event;
            EXPECT_GT(config.ExperienceBoosterBackendConfig->Modifier, 0) << event;
            break;
        case EventModelType::SpinEvent:
            EXPECT_TRUE(config.SpinConfig) << event;
            break;
        case EventModelType::CardsEvent:
            EXPECT_TRUE(config.CardsConfig) << event;
            break;
        case EventModelType::CraftEvent:
            EXPECT_TRUE(config.CraftConfig) << event;
            break;
        case EventModelType::MiniGame:
            EXPECT_TRUE(config.MiniGameConfig) << event;
            break;
        case EventModelType::Shop:
            EXPECT_TRUE(config.ShopConfig) << event;
            break;
        case EventModelType::Unknown:
        case EventModelType::BoardGame:
            break;
        }
    }
    // A new kind that the packaged file must offer has to be added to this list as well as to the
    // switch. Unknown and BoardGame are not demanded.
    for (EventModelType kind : {EventModelType::ExperienceBooster, EventModelType::SpinEvent,
             EventModelType::CardsEvent, EventModelType::CraftEvent, EventModelType::MiniGame, EventModelType::Shop})
        EXPECT_TRUE(kinds.contains(kind)) << "no event of kind " << static_cast<int>(kind);
    // One event for each of the three ways of collecting is enough, and a single event may cover
    // several of them.
    EXPECT_TRUE(quests && milestones && world);
    // The flags are compared as a whole, so the position of a false one in the printed vector
    // tells which counter no quest uses.
    EXPECT_EQ(counters, std::vector<bool>(10, true)) << "the quests must cover all ten counters";
}

TEST_F(EventsGameDataCheck, TheGamesPriceWithServerItemsAndGrowingListsAndDealFullBoards)
{
    // Every price list the games index is not empty and never falls.
    auto growing = [](const auto& prices, const std::string& owner) {
        EXPECT_FALSE(prices.empty()) << owner << " has no prices";
        // Starting at 1 lets a list with a single price pass. Equal neighbours are allowed: 10,
        // 10, 20 passes, while 10, 20, 15 fails at index 2.
        for (std::size_t i = 1; i < prices.size(); ++i)
            EXPECT_GE(prices[i], prices[i - 1]) << owner << " price " << i << " falls";
    };
    // The fatal check guards the access in the next line and returns from the lambda only, so the
    // other items are still examined.
    auto serverItem = [&](int id, const std::string& owner) {
        auto found = Templates->find(id);
        ASSERT_NE(found, Templates->end()) << owner << " names item " << id << ", which has no template";
        EXPECT_TRUE(found->second->IsServerItem) << owner << " names item " << id << ", not a server item";
    };
    for (const auto& entry : Config->Events) {
        const EventBackendConfig& config = *entry.EventConfig->Config;
        const std::string event = "event " + std::to_string(entry.Id);
        if (const auto& spin = config.SpinConfig) {
            growing(spin->GemPrices, event + " spin gems");
            serverItem(spin->Price.TemplateId, event + " spin price");
            EXPECT_GT(spin->Price.Amount, 0) << event;
            // Without this check an empty wheel would pass, as the loop below would have nothing
            // to look at.
            EXPECT_FALSE(spin->Items.empty()) << event << " has an empty wheel";
            for (const auto& granted : spin->Items)
                EXPECT_GT(granted.Amount, 0) << event << " wheel item " << granted.TemplateId;
        }
        if (const auto& cards = config.CardsConfig) {
            growing(cards->OpenCardPrices, event + " card reveals");
            serverItem(cards->ResetBoardPrice.TemplateId, event + " board reset price");
            // The size of this set is the number of different cards, so repeats do not help to
            // fill a board: ten entries with two repeated ids count as 8 and fail the minimum of 9
            // below.
            std::set<int> ids;
            for (const auto& card : cards->PossibleCards) {
                EXPECT_TRUE(ids.insert(card.Id).second) << event << " has card " << card.Id << " twice";
                EXPECT_GT(card.Item.Amount, 0) << event << " card " << card.Id;
            }
            // A board holds "event_cardboard_cards_amount" cards (9 unless the remote says more).
            EXPECT_GE(ids.size(), 9u) << event << " cannot deal a full board";
        }
        if (const auto& mini = config.MiniGameConfig) {
            growing(mini->GemsPrices, event + " mini game retries");
            serverItem(mini->TryPrice.TemplateId, event + " mini game price");
            // A limit of 0 fails here, unlike the limits of shop offers and crafts, where 0 is
            // accepted.
            EXPECT_GT(mini->PointsLimit, 0) << event;
        }
    }
}

TEST_F(EventsGameDataCheck, EveryTextKeyHasAnEnglishText)
{
    Platform::JsonDocument english = Platform::JsonDocument::Parse(ReadPackagedFile("translations/EN/language.json"));
    ASSERT_TRUE(english.IsValid()) << "no packaged English dictionary";
    // Each key is paired with whoever needs it, so a failure names the event or the code that
    // shows the text.
    std::vector<std::pair<std::string, std::string>> keys;
    for (const auto& entry : Config->Events)
        keys.emplace_back(entry.EventConfig->TitleTag, "event " + std::to_string(entry.Id));
    // The texts the events code shows.
    for (const char* key : {"EVENT_FINISHED", "EVENT_STARTS_IN_NEW", "EVENT_ENDS_IN_NEW", "ALERT_COULDNT_CLAIM_QUEST",
             "EVENT_REQUIREMENT_GAINED_XP", "EVENT_REQUIREMENT_COLLECTED_XP_POTS",
             "EVENT_REQUIREMENT_COLLECTED_STAMINA_POTS", "EVENT_REQUIREMENT_USED_STAMINA",
             "EVENT_REQUIREMENT_ENHANCE_TRIES", "EVENT_REQUIREMENT_DONATE_GUILD",
             "EVENT_REQUIREMENT_CRAFTED_ENHANCE_STONES", "EVENT_REQUIREMENT_CLAIM_DAILY_TASKS_MILESTONES",
             "EVENT_REQUIREMENT_COLLECT_PARTY_POINTS", "EVENT_REQUIREMENT_CLAIM_PARTY_MILESTONES"})
        keys.emplace_back(key, "the events code");
    for (const auto& [key, owner] : keys) {
        // A missing key, a value that is not a string and an empty string all fail. The order of
        // the conditions matters: the node is looked into only after it was found, and its text is
        // read only after it is known to be a string.
        std::optional<Platform::JsonNode> text = english.Root().Find(key);
        EXPECT_TRUE(text && text->IsString() && !text->AsString()->empty())
            << owner << " names \"" << key << "\", which has no English text";
    }
}

} // namespace
} // namespace QuorlinLogic::Testing
