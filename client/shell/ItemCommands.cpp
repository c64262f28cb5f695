/*
 * Turns the words of an item command into reads of the loaded player's inventory or into the item
 * actions of the interface. Each command checks its word count first and returns a text at the
 * first check that fails, so no item is touched before the checks ahead of its action have passed.
 */
#include "client/shell/ItemCommands.hpp"

#include <charconv>
#include <memory>

#include "client/ui/items/ItemExtensions.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Velmora::ItemCommands {
namespace {

using QuorlinLogic::GameManager;

template <class T> bool ParseNumber(const std::string& text, T& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole word must be a number that fits T: "12x" stops at the x and fails, as does an
    // empty word.
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<std::string> List(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 1)
        return "usage: items";
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return "no game is loaded";
    Platform::JsonWriter out;
    out.StartObject();
    for (const auto& item : player->GetInventory().GetItems()) {
        out.Key(std::to_string(item->Id()));
        out.Double(player->GetInventory().GetAmount(item->Id()));
    }
    out.EndObject();
    print("items " + std::string(out.Text()));
    return std::nullopt;
}

std::optional<std::string> Use(const std::vector<std::string>& words)
{
    int id = 0;
    // Stays 0 when no count is given. "item-use 7 3" uses 3 multipliers, "item-use 7" runs the
    // main action, and "item-use 7 0" gets the usage text because a written count must be at least
    // 1.
    long long amount = 0;
    const bool all = words.size() == 3 && words[2] == "all";
    if (words.size() < 2 || words.size() > 3 || !ParseNumber(words[1], id)
        || (words.size() == 3 && !all && (!ParseNumber(words[2], amount) || amount < 1)))
        return "usage: item-use ID [N|all]";
    if (!GameManager::Items().TryGetTemplateById(id))
        return "there is no item " + words[1];
    std::shared_ptr<QuorlinLogic::Item> owned
        = QuorlinLogic::Item::Create(ItemExtensions::OwnedAmount(GameManager::Items().GetItem(id)), id);
    if (!owned || !(owned->Amount() > 0.0))
        return "the player owns no item " + words[1];
    if (all) {
        if (owned->Type() != QuorlinLogic::ItemType::Package)
            return "only packages open all at once";
        ItemExtensions::OpenMultiplePackages(owned);
    } else if (amount > 0) {
        if (owned->Type() != QuorlinLogic::ItemType::Modyfier)
            return "only multipliers are used by number";
        ItemExtensions::UseModifier(owned, amount);
    } else {
        ItemExtensions::ItemAction(owned);
    }
    return std::nullopt;
}

} // namespace Velmora::ItemCommands
