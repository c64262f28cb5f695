#pragma once
// The script's commands of the free gifts, the review prompt and the characters' dialogs: each
// raises the logic event the gift timer, the review trigger or the tutorial would raise, so the
// window's floating gifts and NPC panel show it as they show the logic's own.
#include <optional>
#include <string>
#include <vector>

namespace Velmora::RewardCommands {

// The commands, each an empty text on success, else why it failed. Their names and usage are the
// script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> OfferGift(const std::vector<std::string>& words);
std::optional<std::string> OfferAppReview(const std::vector<std::string>& words);
std::optional<std::string> Dialog(const std::vector<std::string>& words);

} // namespace Velmora::RewardCommands
