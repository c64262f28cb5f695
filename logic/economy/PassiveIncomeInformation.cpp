/*
 * Pays offline income straight into the Jules wallet. Calculate sorts the multipliers that ran at
 * the save time by their end, uses those ends as borders between pieces, and reads the payment off
 * as the change in the wallet's amount. Claim can later add a multiple of that figure on top.
 * Calculate reads the player, multipliers, skills and wallet through GameManager, so they must be
 * loaded first.
 */
#include "logic/economy/PassiveIncomeInformation.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"

namespace QuorlinLogic {

double PassiveIncomeInformation::MaxSecondsOfPassiveIncome()
{
    const Config* config = GameManager::Config();
    if (!config)
        return 0;
    double seconds = config->MaxSecondsOffPassiveIncome;
    GameManager::Skills().AddModifier(seconds, SkillType::PassiveIncomeMaxOfflineTimeModifier);
    // A value that is not finite becomes 0 and a negative one is raised to 0, so the cap can be
    // used as a span of seconds.
    return std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
}

std::shared_ptr<PassiveIncomeInformation> PassiveIncomeInformation::Calculate(double lastCalculationTimestamp)
{
    auto information = std::make_shared<PassiveIncomeInformation>();
    const Player* player = GameManager::Player();
    // The untouched information has zero amounts and IsAbleToShow false, so no popup follows.
    if (!player || !player->IsTutorialFinished)
        return information;
    if (!std::isfinite(lastCalculationTimestamp)) {
        LogicLog::Error("The save time is not a number; no offline income is paid");
        return information;
    }

    // The multipliers that ran at the save time, earliest end first.
    IncomeModyfierList kept;
    if (const IncomeModyfierList* running
        = GameManager::IncomeModyfiers().GetIncomeModyfiersForCurrencyType(CurrencyType::Basic, false)) {
        for (const auto& modyfier : *running) {
            if (modyfier && modyfier->WasActive(lastCalculationTimestamp))
                kept.push_back(modyfier);
        }
    }
    // Ascending ends make the entries from any index onward exactly those still running up to that
    // index's end.
    std::stable_sort(
        kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->EndTimestamp() < b->EndTimestamp(); });

    const double background = Timer::Timestamp() - lastCalculationTimestamp;
    // A clock set back makes this negative; the clamps to 0 below and the final test then keep any
    // time from being paid.
    const double paid = std::min(background, MaxSecondsOfPassiveIncome());
    Currency& jules = GameManager::Pocket().Jules();
    const double before = jules.Amount();

    // One piece per distinct end time: from the previous end to this one, paid with the multipliers
    // that end at or after it.
    double start = 0;
    bool stopped = false;
    IncomeModyfierList piece;
    for (std::size_t i = 0; i < kept.size() && !stopped; ++i) {
        const double end = kept[i]->EndTimestamp() - lastCalculationTimestamp;
        // An equal end was already covered by the piece of the first entry that has it.
        if (i > 0 && end == kept[i - 1]->EndTimestamp() - lastCalculationTimestamp)
            continue;
        // With ends at 100 and 300 and 200 seconds to pay, 0 to 100 is paid with both multipliers
        // and 100 to 200 with the second only.
        piece.assign(kept.begin() + static_cast<std::ptrdiff_t>(i), kept.end());
        if (paid < end) {
            jules.Increment(std::max(0.0, paid - start), &piece);
            stopped = true;
        } else {
            jules.Increment(std::max(0.0, end - start), &piece);
            start = end;
        }
    }
    // Time past the last end is paid without a multiplier list; a remainder of one second or less
    // is dropped.
    if (!stopped && paid - start > 1)
        jules.Increment(paid - start, nullptr);

    const double gain = jules.Amount() - before;
    if (gain < 0)
        LogicLog::Error("Something is really bad, oooh bad bad!");
    information->BasicCurrency = gain;
    information->IsAbleToShow = gain > 0.01;
    information->SecondsInBackground = background;
    return information;
}

void PassiveIncomeInformation::Claim(bool doubled)
{
    if (_isClaimed)
        return;
    // Set before the events are raised, so a handler that calls Claim again returns at once.
    _isClaimed = true;
    const double multiplier = doubled ? VIDEO_CLAIM_MULTIPLIER : PLAIN_CLAIM_MULTIPLIER;
    // A BasicCurrency of 50 gives 200 for the video claim, in addition to the 50 Calculate already
    // paid.
    const double amount = BasicCurrency * multiplier;
    GameManager::Pocket().Jules().AddSingle(amount, true, false);
    std::shared_ptr<Item> item = GameManager::Items().GetJulesCurrencyTemplayeItem();
    GameManager::EventManager().OnItemClaimed.Invoke(item.get(), amount);
    GameManager::EventManager().OnPassiveIncomeClaimed.Invoke();
}

} // namespace QuorlinLogic
