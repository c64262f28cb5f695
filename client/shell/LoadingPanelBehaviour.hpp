#pragma once
// The loading screen and the start-up sequence. The steps run one after another behind a
// full-screen panel whose bar shows steps done over steps to do:
//
//   first start:  LoadLanguage, TryLogInToGameService, UpdateIaoffs, UpdateItems, UpdateShop,
//                 LoadSave | LoadSoulOfTheGodRendererBehaviour, SpawnPopup (one per prepared
//                 popup), LoadObjectTemplate (one per object template), LoadWorldScene |
//                 TryLogInToBackend, UpdatePlayerFromCloudIfAvailable, ReportAchievements,
//                 UpdateConfigFromCloud, UpdateRemoteShopFromCloud, UpdateDailyCalendar,
//                 UpdateModels, TryDisplayPassiveIncomeInformation, SetupUserSpecifics,
//                 SetupTutorial, ReportAllScores, UpdateAvatar, UpdateFrame | RefreshEvents,
//                 CheckIfGdprIsAccepted
//   reload:       the same without the first-start group, asked by the logic's
//                 OnNeedToBeReloaded (a request while a load runs is ignored).
//
// Three steps wait for an answer with a limit (the game service 30 s, testing every 0.5 s; the
// backend log-in 15 s and the remote shop 30 s, testing every frame). The waits count unscaled
// time, so a paused game does not stretch them, and time out only strictly past the limit; the
// request is not cancelled and a late answer still applies.
//
// At the end: the logic's tick starts, OnLoadFinished is raised, the panel fades out in 1 s (the
// bottom menu is asked to refresh), the audio follows the player's switches, "ApplicationLoading
// Finished" is sent and the logic's OnReload is raised. A save that cannot be loaded safely ends
// the load at once without starting the tick (LoadFailed): nothing may be saved over it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/PopAbleType.hpp"
#include "engine/core/Multicast.hpp"
#include "engine/loading/LoadingSystem.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Harrowby {
class UIProgressBar;
class TweenCanvasGroup;
} // namespace Harrowby

namespace Velmora {

class PopableObject;

class LoadingPanelBehaviour : public Harrowby::LoadingSystem {
public:
    static constexpr double GAME_SERVICE_LIMIT = 30.0;
    static constexpr double GAME_SERVICE_INTERVAL = 0.5;
    static constexpr double BACKEND_LIMIT = 15.0;
    static constexpr double REMOTE_SHOP_LIMIT = 30.0;
    static constexpr float FADE_OUT_SECONDS = 1.0f;

    // A popup template: its kind and the factory that makes it under the interface's root.
    struct PopupToLoad {
        PopAbleType Type = PopAbleType::Unknown;
        std::function<PopableObject*(Platform::RectTransform& parent)> Popup;
    };
    // An object template with the sorting order its canvas gets.
    struct ObjectToLoad {
        std::function<Platform::SceneObject*(Platform::RectTransform& parent)> Template;
        int Depth = 0;
    };

    // Settings of the panel.
    Platform::Ref<Harrowby::UIProgressBar> _progressBar;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::RectTransform> _uuiRoot;
    std::vector<Platform::Ref<Platform::Component>> _toDisable;
    std::vector<PopupToLoad> _popupsToPrepare;
    std::vector<ObjectToLoad> _objectsToLoad;

    // Raised at the end of every load.
    static Harrowby::Multicast<>& OnLoadFinished();
    static LoadingPanelBehaviour* Instance();

    // The steps of the loads so far by name, and the progress after each report, for tests and
    // the headless game's state.
    const std::vector<std::string>& StepLog() const { return _stepLog; }
    const std::vector<float>& ProgressLog() const { return _progressLog; }
    int LoadsFinished() const { return _loadsFinished; }
    bool LoadFailed() const { return _loadFailed; }

    // Waits while `answered` is false and no more than `limit` seconds of unscaled time have
    // passed since the start, testing at once and after every wait of `interval` seconds (0: one
    // frame). Answers through `timedOut` whether it gave up.
    static Platform::Task WaitForAnswer(
        std::shared_ptr<bool> answered, double limit, double interval, std::shared_ptr<bool> timedOut);

protected:
    TaskList GetActionsThatHaveToBePerformedFirst() override;
    TaskList GetActionsPerformedOnlyOnFirstStart() override;
    TaskList GetToDoActions() override;
    TaskList GetActionsPerformedBeforeReload() override { return {}; }
    TaskList GetActionsPerformedAfterAllAreFinished() override;
    void OnLoadingFinished() override;
    void OnLoadingStarted() override;
    void OnProgressChanged() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Platform::Task Step(const char* name, std::function<Platform::Task()> body);
    Platform::Task LoadLanguage();
    Platform::Task TryLogInToGameService();
    Platform::Task FrameAfter(std::function<void()> action);
    Platform::Task LoadSave();
    Platform::Task SpawnPopup(PopupToLoad entry);
    Platform::Task LoadObjectTemplate(ObjectToLoad entry);
    Platform::Task LoadWorldScene();
    Platform::Task TryLogInToBackend();
    Platform::Task UpdateRemoteShopFromCloud();
    Platform::Task UpdateDailyCalendar();
    Platform::Task UpdateModels();
    Platform::Task RefreshEvents();
    void UpdatePlayerFromCloudIfAvailable();
    void UpdateConfigFromCloud();
    void TryDisplayPassiveIncomeInformation();
    // Opens the login calendar when today's day can be claimed (no offline income popup on show).
    void TryDisplayDailyCalendar();
    void CheckIfGdprIsAccepted();

    std::vector<std::string> _stepLog;
    std::vector<float> _progressLog;
    int _loadsFinished = 0;
    bool _loadFailed = false;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _fadeoutTween;
};

} // namespace Velmora
