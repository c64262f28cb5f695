#pragma once
// The backend requests the events registry, its calendar and the event quests send, each with one
// settling callback (logic/backend/SettledSend.hpp).
#include "logic/backend/SettledSend.hpp"

namespace QuorlinLogic {

class RequestResponse;

namespace EventRequests {

// "claimEventQuest" of the event action family, with the quest id.
void ClaimEventQuest(int questId, int eventId, Settled settled);
// "collectWorldItem" of the event action family; `settled` may be none.
void ReportEventItemCollection(int eventId, Settled settled);
// "claimDailyTaskMilestone" of the events progress family, with the milestone id.
void ClaimDailyTaskMilestone(int milestoneId, Settled settled);

} // namespace EventRequests
} // namespace QuorlinLogic
