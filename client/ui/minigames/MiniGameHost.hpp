#pragma once
// The parts both mini-game screens share: the score bar, the start button with the try price, and
// the result popup through which a finished game's score is reported (claimed as it is, doubled
// after a rewarded video or a video ticket, or thrown away for a retry paid with gems).
//
// Money: the doubled claim goes through the shared video reward button (a video ticket first,
// else a rewarded video) and is reported only after the video finished with its reward (or the
// ticket was spent); a video that did not reward reports nothing and leaves the popup open. A
// score is reported at most once per result: while a video plays the claim and the retry do
// nothing, while a report or a retry is under way the video button is hidden (so no ticket or
// video is spent on a result already being reported), and a retry is asked for once until its
// answer came.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/minigames/MiniGameBasics.hpp"
#include "client/ui/rewards/VideoRewardButton.hpp"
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
    Platform::Ref<VideoRewardButtonBehaviour> ButtonVideo;
    ScreenButton _claimButton;
    Platform::Ref<Platform::Text> _scorePopupScoreText;
    int EventId = 0;

    void Setup(int score, std::function<void()> onRestart, std::function<void()> onClose);
    void OnClickClaim();
    void RestartGame();
    void OnVideoWatched(bool result);
    // The screen that set this result up unloaded its scene: the popup hides and its screen hears
    // nothing more of it, while a video or a report under way still reports the score (a watched
    // video is never lost, and a late answer never touches a later round).
    void Abandon();
    int Score() const { return _gameplayScore; }

private:
    void OnFinished();
    void SetupVideoButton();
    void SetupRetryButton();
    std::shared_ptr<QuorlinLogic::EventMinigame> MiniGame() const;
    bool VideoPlaying() const;
    void ShowVideoButton(bool shown);

    int _gameplayScore = 0;
    std::function<void()> _onClose;
    std::function<void()> _onRestart;
    // A report is under way for this result.
    bool _busy = false;
    // A retry was asked for and its answer has not come.
    bool _retrying = false;
    // Tells late answers of an earlier result apart.
    int _generation = 0;
};

// What both games' scenes do every frame: the space key is a tap, the game advances by the whole
// fixed steps of the frame's time (the rest carried to the next frame), then the scene is drawn.
class MiniGameSceneView : public Platform::Component {
public:
    void Advance(double seconds);
    // Moves every drawn object to its model's place.
    virtual void Draw() = 0;

protected:
    void Update() override;
    virtual bool HasGame() const = 0;
    // The space key's tap, kept for the next step.
    virtual void QueueTap() = 0;
    // One fixed step with the taps queued since the last.
    virtual void StepGame() = 0;

    Platform::Vector2 _fieldSize;

private:
    MiniGameStepper _stepper;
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

// A mini-game screen's popup frame: the title, a close button, no footer.
Kit::PopupFrame Frame(const char* name, const char* titleKey, Platform::RectTransform& parent);
// Fills a frame for the popup made on its root: the popup's canvas group and close button, the
// content area ("Content") with the shared pieces under it and the play field masked.
struct Screen {
    Platform::SceneObject* Content = nullptr;
    Host Parts;
};
Screen Fill(PopableObject& popup, const Kit::PopupFrame& frame);

// A picture drawn from a symbol of the emoji font, `size` pixels square, placed by its lower left
// corner in `parent`.
Platform::RectTransform* Symbol(const char* name, Platform::SceneObject& parent, const char* symbol, float size);
Platform::RectTransform* RectOf(Platform::SceneObject* object);
// Where a symbol of a pool waits while it is not shown: far outside the masked field, so it is
// never drawn, but it stays active and keeps its laid-out text (showing it again costs no layout
// and no allocation).
inline constexpr Platform::Vector2 PARKED{-100000.0f, -100000.0f};

} // namespace MiniGameParts

} // namespace Velmora
