/*
 * Copies the two wallet amounts into the run record, checking each on its own, so one wallet that
 * is not finite does not keep the other from being taken.
 */
#include "logic/core/IterationData.hpp"

#include <cmath>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {

IterationData& IterationData::GetSave()
{
    const Pocket& pocket = GameManager::Pocket();
    const double jules = pocket.Jules().Amount();
    const double watts = pocket.Watts().Amount();
    if (std::isfinite(jules))
        JulesNew = jules;
    else
        LogicLog::Error("The Jules wallet is not finite; the save keeps the amount of the last save");
    if (std::isfinite(watts))
        WattsNew = watts;
    else
        LogicLog::Error("The Watts wallet is not finite; the save keeps the amount of the last save");
    // The remaining fields, SaveTimeStamp among them, are not touched here.
    return *this;
}

} // namespace QuorlinLogic
