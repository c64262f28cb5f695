/*
 * Carries out the script's hell mine commands and copies the mine's figures into the game state.
 * Each call fetches the mine from the backend anew, so no reference is kept between commands. A
 * command checks its words first, then passes the request on; the empty text it returns says that
 * the request was made, not how it ended.
 */
#include "client/shell/MineCommands.hpp"

#include <charconv>
#include <memory>

#include "client/shell/GameState.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/HellMine.hpp"

namespace Velmora::MineCommands {
namespace {

using QuorlinLogic::GameManager;

// The whole text must be the number: "12" gives 12, while "12x", "+12", " 12" and an empty text
// fail. A number too large for int fails as well.
bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::optional<std::string> Dig(const std::vector<std::string>& words)
{
    int slotId = 0;
    if (words.size() != 2 || !ParseId(words[1], slotId))
        return "usage: mine-dig SLOT";
    QuorlinLogic::HellMine& mine = GameManager::Backend().HellMine();
    // Slots are matched by their SlotId, not by their place in the list.
    for (const std::shared_ptr<QuorlinLogic::FieldSlot>& slot : mine.FieldSlots()) {
        if (slot->SlotId() == slotId) {
            mine.DoActionOnSlot(slot);
            return std::string();
        }
    }
    // Without the mine's data there are no slots to judge the number by, so that case gets its own
    // message.
    return mine.Data() ? "the mine has no slot " + words[1] : std::string("there is no mine yet (log in first)");
}

// "mine-pot" uses a potion, "mine-video-pot" takes the free ones of a watched video.
std::optional<std::string> Pot(const std::vector<std::string>& words)
{
    if (words.size() != 1)
        return "usage: " + words[0];
    // The word count is settled above, so words[0] alone tells the two commands apart; a name
    // other than "mine-pot" takes the video branch.
    QuorlinLogic::HellMine& mine = GameManager::Backend().HellMine();
    if (words[0] == "mine-pot") {
        mine.UsePot();
        return std::string();
    }
    if (!mine.IsAbleToWatchVideoForFreePots())
        return "the free potions come again in " + std::to_string(mine.SecondsLeftToFreeStaminaPots()) + " seconds";
    mine.GetPotForVideo();
    return std::string();
}

void Capture(GameState& state)
{
    const QuorlinLogic::HellMine& mine = GameManager::Backend().HellMine();
    state.Mine.Stamina = mine.Stamina();
    state.Mine.MaxStamina = mine.MaxStamina();
    state.Mine.Floor = mine.Floor();
    state.Mine.Open = mine.IsOpened();
    state.Mine.SecondsToClose = mine.SecondsLeftToClose();
}

} // namespace Velmora::MineCommands
