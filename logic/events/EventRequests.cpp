/*
 * Turns each call of the event screens' logic into one typed backend request. The functions hold
 * no state: they hand the callback and the ids to SendSettled, which takes the callback first and
 * the request's own arguments after it. What an answer means is left to the callback.
 */
#include "logic/events/EventRequests.hpp"

#include <utility>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/SettledSend.hpp"

namespace QuorlinLogic::EventRequests {

void ClaimEventQuest(int questId, int eventId, Settled settled)
{
    // The quest id goes before the event id, as the card id does in OpenCard, while Spin starts
    // with the event id. Both are ints, so a swap would compile.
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

void Spin(int eventId, int amount, Settled settled)
{
    SendSettled<EventSpinRequest>(std::move(settled), eventId, amount);
}

void SpinVideo(int eventId, Settled settled)
{
    SendSettled<EventSpinVideoRequest>(std::move(settled), eventId);
}

void CardsVideo(int eventId, Settled settled)
{
    SendSettled<GetCardsVideoRewardRequest>(std::move(settled), eventId);
}

void OpenCard(int cardId, int eventId, Settled settled)
{
    SendSettled<CardEventOpenCardRequest>(std::move(settled), cardId, eventId);
}

void ResetBoard(int eventId, Settled settled)
{
    SendSettled<ResetCardsBoardRequest>(std::move(settled), eventId);
}

void FinishMiniGame(int eventId, bool forVideo, int score, Settled settled)
{
    SendSettled<FinishMiniGameRequest>(std::move(settled), eventId, forVideo, score);
}

void MinigameRetry(int eventId, Settled settled)
{
    // The qualified name is needed: inside this function the plain name means the function itself,
    // not the request type.
    SendSettled<QuorlinLogic::MinigameRetry>(std::move(settled), eventId);
}

} // namespace QuorlinLogic::EventRequests
