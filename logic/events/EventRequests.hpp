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

// The event games' actions of the event action family.
// "spin" with "amount" (the spins' price in tokens).
void Spin(int eventId, int amount, Settled settled);
// "spinVideo", "cardsVideo": the video rewards.
void SpinVideo(int eventId, Settled settled);
void CardsVideo(int eventId, Settled settled);
// "openCard" with "cardId".
void OpenCard(int cardId, int eventId, Settled settled);
// "resetBoard": a new card board.
void ResetBoard(int eventId, Settled settled);
// "reportScore" with "score" and "double" (the reward doubled by a video).
void FinishMiniGame(int eventId, bool forVideo, int score, Settled settled);
// "minigameRetry".
void MinigameRetry(int eventId, Settled settled);

} // namespace EventRequests
} // namespace QuorlinLogic
