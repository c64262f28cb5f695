#pragma once
// The age screen (popup kind Age) and the new-age presentation (popup kind NewAgePresentation).
//
//   Age                                 AgePanelBehaviour, under Shell/Popups
//     Window/Current (Image, Name), Next, Requirements, Reward, Time, Progress,
//            Start, Accelerate, Ad (buttons, each with its Label), Close
//   NewAgePresentation                  NewEonPresentationPanelBehaviour
//     Window/Icon, Name, Continue
//
// The age's reward is claimed once: the logic writes the shown age as pending with its shown mark,
// and the presentation's claim (when its hide ends, or the silent claim when it is not shown) goes
// through that mark, which the start-up also claims after a stop while the presentation was up.
#include <cstdint>
#include <limits>
#include <memory>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"

namespace QuorlinLogic {
class Age;
}

namespace Velmora {

// What the age screen's start button shows, from the next age's state.
struct AgeStartState {
    bool Shown = true;
    bool Enabled = false;
    const char* TextKey = "BUTTON_AGE_PROCEES"; // or "COMMING_SOON" for the last age
    bool Price = false; // the Jules price beside the text
};
AgeStartState AgeStartButton(bool hasNext, bool running, bool canStart, bool isLast);

class AgePanelBehaviour : public PopableObject {
public:
    static constexpr float TIME_BETWEEN_WATCH_ADS_CHECK = 0.5f;

    struct Parts {
        ScreenButton Invent, Accelerate, WideoAd;
        Kit::ProgressBar Progress;
        Platform::Ref<Platform::Text> TimeLeft, CurrentAgeName, NextAgeName, Requirement, Reward;
        Platform::Ref<Platform::Image> CurrentAgeImage;
        Platform::Ref<Platform::SceneObject> RewardGo, TutorialLightUpReq, TutorialLightUpProcessButton;
    };
    Parts _parts;

    // Opens the age screen, or closes it when it is open.
    static void ShowHide();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void OnClickInvent();
    void OnClickAccelerate();
    void OnClickWatchAdButton();
    bool TryUseTicket();
    void UpdateWatchAdButton(bool force);
    QuorlinLogic::Age* NextAge() const { return _nextAge.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdateInventButton();
    void SetupButtonInventText();
    void UpdateAccelerateButton();
    void UpdateTimeLeft();
    void UpdateProgress();
    void SetupReward();
    void SetupRequirements();
    void SetupTutorialHelper();

    std::shared_ptr<QuorlinLogic::Age> _currentAge;
    std::shared_ptr<QuorlinLogic::Age> _nextAge;
    std::int64_t _lastAccelerationCost = std::numeric_limits<std::int64_t>::max();
    int _lastSeconds = std::numeric_limits<int>::max();
    float _currentDeltaTime = 0.0f;
    Platform::Subscriptions _subscriptions;
};

class NewEonPresentationPanelBehaviour : public PopableObject {
public:
    Platform::Ref<Platform::Image> _eonIcon;
    Platform::Ref<Platform::Text> _eonName;
    Platform::Ref<Platform::SceneObject> _button;

    void OnSpawned() override;
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Show() override;
    void OnShowAnimationFinished() override;
    void OnHideAnimationFinished() override;
    void OnClickContinue();
    // Presents the current age when it differs from the one last presented (see the file's note).
    void CheckIfIsAboutToShow();
    QuorlinLogic::AgeType CurrentAgeType() const { return _currentAgeType; }
    bool RewardClaimed() const { return _rewardClaimed; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    QuorlinLogic::AgeType _currentAgeType = QuorlinLogic::AgeType::Unknown;
    bool _rewardClaimed = false;
    Platform::Subscriptions _subscriptions;
};

PopableObject* MakeAgePanel(Platform::RectTransform& parent);
PopableObject* MakeNewAgePresentationPanel(Platform::RectTransform& parent);

} // namespace Velmora
