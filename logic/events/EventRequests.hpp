#pragma once
// The backend requests the events registry, its calendar and the event quests send, each with one
// settling callback: it runs exactly once, with the parsed answer (none when there was no answer
// or it did not parse) after the request base applied the envelope, or with `droppedByAlert` set
// when the answer carried a server alert (the transport then showed the alert, released the input
// blocker and ran no completion). A caller that holds a flag or a blocker for the request releases
// it in either case.
#include <functional>

namespace QuorlinLogic {

class RequestResponse;

namespace EventRequests {

using Settled = std::function<void(const RequestResponse* response, bool droppedByAlert)>;

// "claimEventQuest" of the event action family, with the quest id.
void ClaimEventQuest(int questId, int eventId, Settled settled);
// "collectWorldItem" of the event action family; `settled` may be none.
void ReportEventItemCollection(int eventId, Settled settled);
// "claimDailyTaskMilestone" of the events progress family, with the milestone id.
void ClaimDailyTaskMilestone(int milestoneId, Settled settled);

} // namespace EventRequests
} // namespace QuorlinLogic
