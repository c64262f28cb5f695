#include "logic/events/EventRequests.hpp"

#include <memory>
#include <utility>

#include "logic/backend/RequestCatalogue.hpp"

namespace QuorlinLogic::EventRequests {
namespace {

// Sends the request with `settled` run once: by the completion, or when a server alert drops the
// answer (the completion then never runs).
template <class TRequest, class... Args> void SendSettled(Settled settled, Args... args)
{
    if (!settled) {
        std::make_shared<TRequest>(args..., nullptr)->Send();
        return;
    }
    auto shared = std::make_shared<Settled>(std::move(settled));
    auto request = std::make_shared<TRequest>(
        args..., [shared](const RequestResponse* response) { (*shared)(response, false); });
    request->SetOnDroppedByAlert([shared] { (*shared)(nullptr, true); });
    request->Send();
}

} // namespace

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
