#include "logic/events/EventRequests.hpp"

#include <utility>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/SettledSend.hpp"

namespace QuorlinLogic::EventRequests {

void ClaimEventQuest(int questId, int eventId, Settled settled)
{
    SendSettled<ClaimEventQuestRequest>(std::move(settled), questId, eventId);
}

void ReportEventItemCollection(int eventId, Settled settled)
{
    SendSettled<ReportEventItemCollectionRequest>(std::move(settled), eventId);
}

void ClaimDailyTaskMilestone(int milestoneId, Settled settled)
{
    SendSettled<DailyTaskMilestoneClaimedRequest>(std::move(settled), milestoneId);
}

} // namespace QuorlinLogic::EventRequests
