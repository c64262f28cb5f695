#pragma once
// The parts both mini-game screens share: the score bar, the start button with the try price, and
// the result popup through which a finished game's score is reported (claimed as it is, doubled
// after a rewarded video or a video ticket, or thrown away for a retry paid with gems).
//
// Money: the doubled claim is reported only after the video finished with its reward (or a
// ticket was spent); a video that did not reward reports nothing and leaves the popup open. A
// score is reported at most once per result: while a report or a video is under way the popup's
// buttons do nothing, and a retry is asked for once until its answer came.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/economy/ScreenButton.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class Event;
class EventMinigame;
class IMiniGame;
} // namespace QuorlinLogic

namespace Velmora {

// The event of that id in the events registry, none when it is not known.
std::shared_ptr<QuorlinLogic::Event> FindMiniGameEvent(int eventId);
// The first mini-game event of the registry (the popups' example), 0 for none.
int FirstMiniGameEventId();

class MinigameScoreTopBarBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _icon; // the event's token with its owned amount
    Platform::Ref<Platform::Text> _score;

    void Setup(int eventId);
    void SetupScore(int score);
    void Reset(int unused);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class StartMiniGameButtonBehaviour : public Platform::Component {
public:
    // Template settings.
    ScreenButton _button;
    int EventId = 0;

    // Keeps the game and shows the button with the try price.
    void Setup(QuorlinLogic::IMiniGame* miniGame);
    void OnClickTapToPlay();

private:
    QuorlinLogic::IMiniGame* _miniGame = nullptr;
};

class MinigameScorePopupBehaviour : public Platform::Component {
public:
    static constexpr const char* VIDEO_PLACEMENT = "flappy_double_score";

    // Template settings.
    ScreenButton _restartButton;
    ScreenButton ButtonVideo;
    ScreenButton _claimButton;
    Platform::Ref<Platform::Text> _scorePopupScoreText;
    int EventId = 0;

    void Setup(int score, std::function<void()> onRestart, std::function<void()> onClose);
    void OnClickClaim();
    void OnClickDouble();
    void RestartGame();
    void OnVideoWatched(bool result);
    int Score() const { return _gameplayScore; }

private:
    void OnFinished();
    void SetupVideoButton();
    void SetupRetryButton();
    std::shared_ptr<QuorlinLogic::EventMinigame> MiniGame() const;

    int _gameplayScore = 0;
    std::function<void()> _onClose;
    std::function<void()> _onRestart;
    // A report or a video is under way for this result.
    bool _busy = false;
    // A retry was asked for and its answer has not come.
    bool _retrying = false;
    // Tells late answers of an earlier result apart.
    int _generation = 0;
};

// The pieces of a mini-game screen's tree that the builders share.
namespace MiniGameParts {

struct Host {
    Platform::SceneObject* Field = nullptr;
    MinigameScoreTopBarBehaviour* ScoreBar = nullptr;
    StartMiniGameButtonBehaviour* Start = nullptr;
    MinigameScorePopupBehaviour* Result = nullptr;
};

// Under `content`: the score bar ("ScoreBar"), the play field ("Field", `fieldSize`), the start
// button ("Start") over the field and the result popup ("Result") over everything.
Host Build(Platform::SceneObject& content, Platform::Vector2 fieldSize);

} // namespace MiniGameParts

} // namespace Velmora
