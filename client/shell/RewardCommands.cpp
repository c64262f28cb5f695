#include "client/shell/RewardCommands.hpp"

#include <charconv>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/progression/SingleDialog.hpp"

namespace Velmora::RewardCommands {
namespace {

using QuorlinLogic::GameManager;

bool ParseId(const std::string& text, int& id)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, id);
    return error == std::errc() && last == end && id > 0;
}

} // namespace

std::optional<std::string> OfferGift(const std::vector<std::string>& words)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: " + words[0] + " ID";
    std::shared_ptr<QuorlinLogic::Gift> gift = GameManager::Gifts().GetGift(id);
    if (!gift)
        return "there is no gift " + words[1];
    GameManager::EventManager().OnDisplayGift.Invoke(gift.get());
    return std::string();
}

std::optional<std::string> OfferAppReview(const std::vector<std::string>& words)
{
    if (words.size() != 1)
        return "usage: " + words[0];
    GameManager::EventManager().OnDisplayAppReview.Invoke();
    return std::string();
}

std::optional<std::string> Dialog(const std::vector<std::string>& words)
{
    int npc = 0;
    if (words.size() < 2 || !ParseId(words[1], npc))
        return "usage: " + words[0] + " NPC [KEY...]";
    QuorlinLogic::SingleDialog dialog;
    dialog.NpcId = npc;
    dialog.DialogTags.assign(words.begin() + 2, words.end());
    GameManager::EventManager().OnDialogReceived.Invoke(dialog);
    return std::string();
}

} // namespace Velmora::RewardCommands
