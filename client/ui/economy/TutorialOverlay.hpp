#pragma once
// What the player sees of the tutorial (the steps themselves are the logic's TutorialManager):
//
//   TutorialObjectBehaviour    on an element the tutorial unlocks: hidden until the tutorial reaches
//                              its step, shown for good (and its tutorial parts removed) once the
//                              tutorial is finished;
//   TutorialListenerBehaviour  finds every such element under the scene's roots (over two frames a
//                              root), sets them at every step change and reports each step to
//                              analytics ("TutorialStep_" and the number);
//   TutorialPanelBehaviour     the overlay: the arrows and light-ups of TutorialMarkers, the tapping
//                              hint over the world, the button that replays the last NPC dialog, and
//                              the end of the tutorial.
//
// A marker points at its target, an element found by its UI path each frame while the marker is
// shown (Platform::UiDriver's form: "Canvas/BottomMenu/World"); while the path finds nothing the
// marker stays at its own place on the screen. The targets are a table (MarkerTargets) that a screen
// can change with SetMarkerTarget when it names its elements otherwise.
//
//   Tutorial                    root canvas (sorting 850: above the popups, below the banner)
//     Panel                     TutorialPanelBehaviour, its canvas group
//       Marker[0..8]            one per TutorialMarkers value: Arrow (a pointing glyph) or Glow
//       TapTap                  the tapping hint: Hand
//       Replay                  the replay button: Label
//     Listener                  TutorialListenerBehaviour
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/HelpersSetup.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"

namespace Harrowby {
class TweenCanvasGroup;
}

namespace Platform {
class Scene;
class SceneObject;
class Transform;
} // namespace Platform

namespace QuorlinLogic {
struct TutorialStep;
}

namespace Velmora {

// The object at a UI path ("Root/Child/Grandchild"; the first name is looked for anywhere under the
// scene's roots, each later one among the children); none while nothing answers to it.
Platform::SceneObject* FindByUiPath(Platform::Scene& scene, std::string_view path);

class TutorialObjectBehaviour : public Platform::Component {
public:
    // The first step at which the element is shown; -1 shows it always.
    int TutorialStep = -1;
    // Shows and hides the element with a fade; without it the object itself is (de)activated.
    Platform::Ref<Harrowby::SwitchBehaviour> _switch;

    void SetValue(bool isTutorialStepFinished, bool instant);
    // Once the tutorial is finished: the element is shown for good and loses its tutorial parts.
    void Validate();
    void OnTutorialStepChanged(int step);

protected:
    void Awake() override;

private:
    Platform::Subscriptions _subscriptions;
};

class TutorialListenerBehaviour : public Platform::Component {
public:
    bool IsRegistered() const { return _isRegistered; }
    const std::vector<Platform::Ref<TutorialObjectBehaviour>>& Elements() const { return _tutorialElements; }

    // Starts the scan (when the listener's template is spawned).
    void OnSpawned();
    Platform::Task FindAndRegisterAllTutorialBehaviours();
    void RegisterAllTutorialElementsUnder(Platform::Transform& transform);
    void OnTutorialStateChanged(int step);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool _isRegistered = false;
    std::vector<Platform::Ref<TutorialObjectBehaviour>> _tutorialElements;
    Platform::Subscriptions _subscriptions;
};

class TutorialPanelBehaviour : public Platform::Component {
public:
    static constexpr float TIME_FOR_FADE = 0.2f;
    static constexpr float TIME_TO_DESTROY = 0.4f;
    static constexpr int MARKER_COUNT = 9;

    // A marker's object and the UI path of what it points at (empty: it stays where it is).
    struct Marker {
        Platform::Ref<Platform::SceneObject> Object;
        std::string TargetPath;
        // Arrows stand above their target pointing down; light-ups cover it.
        bool IsLightUp = false;
    };
    std::array<Marker, MARKER_COUNT> TutorialStepToArrowTransformPosition;
    Platform::Ref<Platform::SceneObject> TapTapGraphics;
    Platform::Ref<Platform::SceneObject> ReplayButton;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;

    // The default target of each marker.
    static const std::array<const char*, MARKER_COUNT>& MarkerTargets();
    void SetMarkerTarget(QuorlinLogic::TutorialMarkers marker, std::string path);

    // Reported by the bottom menu's buttons: the player pressed what the first arrow points at.
    static void RegisterHelpMarkerStepProgressed();
    static bool IsArrowFirstShowedOnce() { return _isArrowFirstShowedOnce; }

    void OnTutorialStepChanged(int step);
    void SetupHelpers();
    void DisplayArrow();
    void DisplayTapTapGraphics();
    void DisableAllMarkers();
    void TurnOnMarkerOfIndex(int index);
    bool IsConditionToShowFirstArrowHelperReached() const;
    static bool IsConditionReached(const QuorlinLogic::ArrowCondition& arrowCondition);
    void OnClickReplayDialog();
    std::shared_ptr<QuorlinLogic::TutorialStep> GetLastStepWithDialog() const;
    void FadeIn();
    void FadeOut();
    // The marker shown now (-1 for none).
    int ShownMarker() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Fade(float to);
    void PlaceMarker(Marker& marker);

    static bool _isArrowFirstShowedOnce;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _fadeTween;
    Platform::Subscriptions _subscriptions;
    // Set by the first step change or marker report after the panel was enabled.
    bool _started = false;
    bool _ending = false;
    bool _shown = false;
    float _time = 0.0f;
};

class TutorialOverlay {
public:
    static constexpr int ORDER = 850;
    // Builds the overlay as a root canvas of the current frame host; the listener's scan starts at
    // once. None without a frame host.
    static Platform::SceneObject* Build();
};

} // namespace Velmora
