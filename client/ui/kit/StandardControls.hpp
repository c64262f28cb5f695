#pragma once
// The small standard controls beside the button:
//
//   TabMenu                 a row of tab buttons (button loaders): the current tab's button is
//                           disabled, a tab below its minimum level shows "REQUAIRED_LEVEL";
//                           a tab button that outlives its row does nothing when pressed;
//   FeatureLockerSwitch     a switch that shows a feature as locked until its requirement holds;
//   TextAnimation           a floating text that rises and fades;
//   CurrencyIconAnimationBehaviour  a pulse of a currency icon.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/VelmoraButton.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/items/Requirements.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class TweenCanvasGroup;
class TweenRectTransformPosition;
class TweenScale;
} // namespace Harrowby

namespace Velmora {

// The player's level, 0 before a save is loaded.
int CurrentPlayerLevel();

class TabMenu : public Platform::Component {
public:
    struct TabSetting {
        int TabId = 0;
        std::string LanguageTag;
        int MinimumLevel = 0;
        Platform::Ref<Harrowby::SwitchBehaviour> Lock;
        Platform::Ref<ButtonLoader> Button;
    };

    // Template settings.
    std::vector<TabSetting> Settings;

    void Setup(std::function<void(int)> onTabChanged, int initialTabId);
    void OnClickButton(const TabSetting& setting);
    void RefreshButtons();
    // Sets the current tab and refreshes the buttons, without the tab-changed action.
    void SetCurrentId(int id);
    int GetId() const { return _currentTabId; }
    bool WasSetup() const { return _wasSetup; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RefreshLock(const TabSetting& setting) const;

    int _currentTabId = 0;
    bool _wasSetup = false;
    std::function<void(int)> _onTabChanged;
    Platform::Subscriptions _subscriptions;
};

class FeatureLockerSwitch : public Harrowby::SwitchBehaviour {
public:
    // Template settings: the requirement (only its level is changed here) and the level label.
    QuorlinLogic::Requirements UnlockRequirement;
    Platform::Ref<Platform::Text> RequairementLevel;

    void RefreshInternal();
    void SetupText();
    void SetFeatureLevel(int level);
    // Tapped while locked: the alert "REQUAIRED_LEVEL" with the level.
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class TextAnimation : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::CanvasGroup> Group;
    Platform::Ref<Platform::Text> Label;
    Platform::Ref<Platform::RectTransform> ToMove;
    Platform::Vector2 VectorToMoveUp{0.0f, 15.0f};
    float AnimationTime = 1.0f;

    // Shows the text (with the icon when asked; Unknown shows Jules) from the start position at
    // full opacity and starts the rise and the fade again.
    void Set(const std::string& text, bool withIcon = false, TextIcon icon = TextIcon::Unknown);
    void Reset();
    bool IsAnimating() const;

private:
    void Animate();
    void OnAnimationFinished();

    std::shared_ptr<Harrowby::TweenRectTransformPosition> _currentMoveTween;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _currentCanvasGroupTween;
};

class CurrencyIconAnimationBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::RectTransform> CurrencyImageRectTransform;
    Platform::Ref<Platform::SceneObject> ParticlesEffect;
    Platform::Vector3 MaxScale{1.0f, 1.0f, 1.0f};
    Platform::Vector3 MinScale{0.8f, 0.8f, 0.8f};
    float Time = 0.1f;

    // Shows the icon and its particles, shrinks it to the small scale, grows it back to the large
    // one, then hides the icon (the particles stay on).
    void TriggerAnimation();
    bool IsAnimating() const { return _tween != nullptr; }

private:
    void Forward();
    void Backward();

    std::shared_ptr<Harrowby::TweenScale> _tween;
};

} // namespace Velmora
