/*
 * Runs typed commands for recipes, the soul and event trade against the live services behind
 * GameManager, and copies their current values into the state. A command checks its words first,
 * then finds its object, then hands the request to the logic. The returned text covers only that
 * far: an empty one means the request was handed on, while commands that take a Print report the
 * outcome from a callback. Those callbacks capture by value, because they may run after the
 * command has returned.
 */
#include "client/shell/CraftCommands.hpp"

#include <charconv>
#include <cmath>
#include <memory>

#include "client/shell/GameState.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventCrafts.hpp"
#include "logic/events/EventShop.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Craft.hpp"
#include "logic/items/CraftTab.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/SoulOfTheGod.hpp"

namespace Velmora::CraftCommands {

namespace {

using QuorlinLogic::GameManager;

// Accepts a word only if all of it is a number: "12" gives 12, while "", "+12", " 12" and an
// overflowing number fail. "12x" fails too but still writes 12, so the value counts only when the
// answer is true.
bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A null answer comes with the failure text set, so callers return that text as it stands.
std::shared_ptr<QuorlinLogic::Craft> FindCraft(const std::string& word, std::string& failure)
{
    int id = 0;
    if (!ParseId(word, id)) {
        failure = "a recipe id is a whole number";
        return nullptr;
    }
    std::shared_ptr<QuorlinLogic::Craft> craft = GameManager::Crafts().GetCraft(id);
    if (!craft)
        failure = "there is no recipe " + word;
    return craft;
}

// Why the recipe cannot be made now (empty when it can).
std::string WhyNotCraftable(QuorlinLogic::Craft& craft)
{
    if (craft.HaveCooldown())
        return "the recipe cools down for " + std::to_string(craft.SecondsOfCooldownLeft()) + " s";
    if (!GameManager::Crafts().IsMultipleCraftPriced())
        return "the game configuration has no prices for several crafts at once";
    // This is the amount MakeCraft has stored just before, so the reason fits the number of crafts
    // that was asked for.
    const unsigned n = GameManager::Crafts().AmountToCraft();
    for (const auto& [id, amount] : craft.Slots()) {
        // Slot amounts are for one craft: a slot of 3 with n = 4 needs 12 of the item. An item
        // that cannot be created counts as not enough.
        std::shared_ptr<QuorlinLogic::Item> item = QuorlinLogic::Item::Create(amount * n, id);
        if (!item || !item->IsEnough(false))
            return "not enough of item " + std::to_string(id);
    }
    // Reached by elimination, without reading a gem balance. If IsAbleToBeCrafted gains another
    // ground for refusing, it needs its own check above, or it will be reported as gems.
    return "not enough gems";
}

} // namespace

std::optional<std::string> MakeCraft(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() < 2 || words.size() > 3)
        return "usage: craft ID [N]";
    std::string failure;
    std::shared_ptr<QuorlinLogic::Craft> craft = FindCraft(words[1], failure);
    if (!craft)
        return failure;
    int amount = 1;
    // With two words the amount stays 1 and the parse is skipped; the size test must come first,
    // since words[2] exists only with three.
    if (words.size() == 3 && (!ParseId(words[2], amount) || amount < 1 || amount > 10))
        return "N is a whole number from 1 to 10";
    // IsAbleToBeCrafted takes no amount, so it has to be set on the shared Crafts object before
    // the check. It stays set after a refusal.
    GameManager::Crafts().SetAmountToCraft(static_cast<std::uint32_t>(amount));
    if (!craft->IsAbleToBeCrafted())
        return WhyNotCraftable(*craft);
    QuorlinLogic::Player* player = GameManager::Player();
    // The callback carries no result, so success is read from the player's craft counter: 7 before
    // and 8 after prints true, 7 and 7 prints false.
    const std::uint32_t before = player ? player->NumberOfCrafts : 0;
    const std::string id = words[1];
    craft->MakeCraft([print, id, before] {
        // The player is fetched again instead of keeping the earlier pointer, which might not
        // outlive the wait; without a player the line says false.
        QuorlinLogic::Player* now = GameManager::Player();
        print("craft " + id + ((now && now->NumberOfCrafts != before) ? " true" : " false"));
    });
    return std::string();
}

std::optional<std::string> ResetCooldown(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        return "usage: craft-reset ID";
    std::string failure;
    std::shared_ptr<QuorlinLogic::Craft> craft = FindCraft(words[1], failure);
    if (!craft)
        return failure;
    // Asked first, so that a refusal from ResetCooldown below can be answered with the price.
    if (!craft->HaveCooldown())
        return "recipe " + words[1] + " does not cool down";
    if (!craft->ResetCooldown())
        return "skipping the cooldown costs " + std::to_string(craft->GetResetCooldownPrice()) + " gems";
    return std::string();
}

std::optional<std::string> Enhance(const std::vector<std::string>& words, const Print& print)
{
    int stone = 0;
    int booster = 0;
    // The size test guards words[1] and words[2]. Without a third word the booster stays 0, which
    // is passed on as it is.
    if (words.size() < 2 || words.size() > 3 || !ParseId(words[1], stone)
        || (words.size() == 3 && !ParseId(words[2], booster)))
        return "usage: soul-enhance STONE [BOOSTER]";
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (!backend.IsLoggedIn())
        return "log in first";
    QuorlinLogic::SoulOfTheGod& soul = backend.SoulOfTheGod();
    const QuorlinLogic::SoulEffectConfigModel effect = soul.GetEnhanceStoneConfigByItemId(stone);
    // An EnhanceId of 0 marks a stone without an enhance configuration, so it must be ruled out
    // before the id is used for the cap.
    if (effect.EnhanceId == 0)
        return "item " + words[1] + " is no enhance stone";
    if (soul.IsCapReached(effect.EnhanceId))
        return "the effect of stone " + words[1] + " reached its cap";
    // One answer prints once: the subscription ends with it.
    auto owner = std::make_shared<int>(0);
    // The address of owner is the subscription's key. The handler holds a share of it, so the
    // address cannot be reused by another subscription while this one lasts. Subscribing comes
    // before the upgrade request, so even an immediate answer is caught.
    auto& results = GameManager::EventManager().OnSoulOfTheGodUpgradeResult;
    results.Add(owner.get(), [print, owner](const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result) {
        print("soul-enhance " + (result ? std::to_string(result->Result) : std::string("none")));
        GameManager::EventManager().OnSoulOfTheGodUpgradeResult.Remove(owner.get());
    });
    // The cast drops any fraction of the modifier, as 12.7 would become 12.
    const int skill = static_cast<int>(GameManager::Skills().GetModifier(QuorlinLogic::SkillType::EnhanceBoost));
    soul.UpgradeSoulOfTheGod(stone, booster, skill);
    return std::string();
}

std::optional<std::string> ResetSoul(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 1)
        return "usage: soul-reset";
    if (!GameManager::Backend().IsLoggedIn())
        return "log in first";
    GameManager::Backend().SoulOfTheGod().ResetSoulOfTheGod([print] { print("soul-reset done"); });
    return std::string();
}

namespace {

// Keeps the same contract as FindCraft: null comes with the failure text set.
std::shared_ptr<QuorlinLogic::Event> FindEvent(const std::string& word, std::string& failure)
{
    int id = 0;
    if (!ParseId(word, id)) {
        failure = "an event id is a whole number";
        return nullptr;
    }
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(id, false);
    if (!event)
        failure = "there is no event " + word;
    return event;
}

} // namespace

std::optional<std::string> BuyOffer(const std::vector<std::string>& words, const Print& print)
{
    int offerId = 0;
    if (words.size() != 3 || !ParseId(words[2], offerId))
        return "usage: event-shop-buy EVENT OFFER";
    std::string failure;
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(words[1], failure);
    if (!event)
        return failure;
    std::shared_ptr<QuorlinLogic::EventShop> shop = event->Shop();
    if (!shop)
        return "event " + words[1] + " is no shop";
    // The return after the first match keeps one command to one purchase, and the last line is
    // reached only when no offer has the id.
    for (const auto& offer : shop->ShopOffers())
        if (offer->OfferId() == offerId) {
            offer->Buy([print] { print("event-shop-buy done"); });
            return std::string();
        }
    return "event " + words[1] + " has no offer " + words[2];
}

std::optional<std::string> MakeEventCraft(const std::vector<std::string>& words, const Print& print)
{
    int craftId = 0;
    if (words.size() != 3 || !ParseId(words[2], craftId))
        return "usage: event-craft EVENT CRAFT";
    std::string failure;
    std::shared_ptr<QuorlinLogic::Event> event = FindEvent(words[1], failure);
    if (!event)
        return failure;
    std::shared_ptr<QuorlinLogic::EventCrafts> crafts = event->Crafts();
    if (!crafts)
        return "event " + words[1] + " has no crafts";
    // The lists are searched in this order and the first match wins, so an id found in two of them
    // is made from the earlier one. The local crafts pointer keeps the lists alive during the
    // search.
    for (const auto* list : {&crafts->Crafts(), &crafts->GuildCrafts(), &crafts->GuildLeaderCrafts()})
        for (const auto& craft : *list)
            if (craft->Id() == craftId) {
                craft->MakeCraft([print] { print("event-craft done"); });
                return std::string();
            }
    return "event " + words[1] + " has no craft " + words[2];
}

void Capture(GameState& state)
{
    if (const QuorlinLogic::Player* player = GameManager::Player()) {
        if (player->CraftsToday)
            state.Crafts.Today = *player->CraftsToday;
        // Recipes that no longer exist or have finished cooling down are left out. The seconds
        // come from the craft itself, not from the stored value.
        if (player->CraftsCooldowns)
            for (const auto& [id, at] : *player->CraftsCooldowns)
                if (std::shared_ptr<QuorlinLogic::Craft> craft = GameManager::Crafts().GetCraft(id);
                    craft && craft->HaveCooldown())
                    state.Crafts.Cooldowns[id] = craft->SecondsOfCooldownLeft();
    }
    const QuorlinLogic::SoulOfTheGod& soul = GameManager::Backend().SoulOfTheGod();
    // Without a user or an enhance list the count keeps the value the state came with.
    if (const auto& user = GameManager::Backend().LoggedInUser(); user && user->Enhances())
        state.Soul.Enhances = static_cast<int>(user->Enhances()->size());
    // The cast relies on the effect types being numbered from 1 to SOUL_EFFECT_COUNT without gaps;
    // a type outside that range would not be shown.
    for (int type = 1; type <= QuorlinLogic::SOUL_EFFECT_COUNT; ++type) {
        const auto kind = static_cast<QuorlinLogic::SoulOfTheGodEnhanceType>(type);
        if (const double total = soul.GetPlayersSoulEffectValue(kind); total != 0)
            state.Soul.Totals[std::string(QuorlinLogic::SoulOfTheGodEnhanceTypeName(kind))] = total;
    }
}

} // namespace Velmora::CraftCommands
