#include "logic/events/EventRequests.hpp"

#include "logic/core/LogicLog.hpp"

// Placeholder until the request catalogue lands: every send fails at once.
namespace QuorlinLogic::EventRequests {
namespace {

void FailAtOnce(const char* what, const Settled& settled)
{
    LogicLog::Error(std::string(what) + " cannot be sent yet");
    if (settled)
        settled(nullptr, false);
}

} // namespace

void ClaimEventQuest(int, int, Settled settled)
{
    FailAtOnce("claimEventQuest", settled);
}

void ReportEventItemCollection(int, Settled settled)
{
    FailAtOnce("collectWorldItem", settled);
}

void ClaimDailyTaskMilestone(int, Settled settled)
{
    FailAtOnce("claimDailyTaskMilestone", settled);
}

} // namespace QuorlinLogic::EventRequests
