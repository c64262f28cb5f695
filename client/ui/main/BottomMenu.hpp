#pragma once
// The bottom menu of the main screen and the small pieces beside the bars: the extra-level boost
// line, the back button of the game scenes, the buying-mode button of the income objects panel,
// the base of buttons pinned to a world object, and the currency check that may open the offers.
//
// The more panel slides between closed (its own width to the right of its anchor) and open (0, 0)
// in 0.25 s; the arrow on its button points the other way while it is open. Any scene change, any
// fade of the whole menu and every online button closes it.
#include <functional>
#include <memory>

#include "client/ui/main/MainScreen.hpp"
#include "engine/core/Multicast.hpp"
#include "logic/core/HelpersSetup.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Harrowby {
class SwitchBehaviour;
}
namespace QuorlinLogic {
class Currency;
}

namespace Velmora {

class ExtraLevelBoostBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _text;
    // Shown with "EXTRA_LEVEL_BOOST_INFO" (the extra level, the boost in percent) while the logged-in
    // user has an extra level above 0; hidden otherwise.
    void Refresh();
};

class BottomMenuBehaviour : public Platform::Component {
public:
    static constexpr float TIME_FOR_FADE = BarFade::TIME_FOR_FADE;
    static constexpr float TIME_FOR_BUTTONS_FADE = 0.33f;
    static constexpr float TIME_FOR_MORE_SLIDE = 0.25f;

    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::CanvasGroup> _buttonCanvasGroup;
    Platform::Ref<Platform::RectTransform> _movableMoreRect;
    // The more panel's group: shown and pressable only while the panel is open or sliding.
    Platform::Ref<Platform::CanvasGroup> _moreCanvasGroup;
    Platform::Ref<Platform::RectTransform> _menuMoreArrowRect;
    Platform::Ref<ExtraLevelBoostBehaviour> _extraLevelBoostBehaviour;

    static BottomMenuBehaviour* Instance();
    // Raised by a button before its click when the tutorial's current step points at its marker;
    // the tutorial overlay listens to progress its help marker.
    static Harrowby::Multicast<QuorlinLogic::TutorialMarkers>& OnHelpMarkerStepProgressed();

    void OnGameSceneChanged(const GameScene* scene);
    void RefreshBottomMenu();
    void RefreshButtonsVisibility(const GameScene* scene);
    void RefreshExtraLevel();
    void FadeIn();
    void FadeOut();
    void FadeButtons(bool enable);
    bool IsVisible() const { return _fade.IsVisible(); }

    void OnClickShowMenuMore();
    void AnimateShowMenuMore(bool instant);
    void AnimateHideMenuMore(bool instant, bool force);
    void AnimateMenuMore(Platform::Vector2 position, bool instant);
    void ClearMenuMoreAnim();
    bool IsMoreRectVisible() const { return _isMoreRectVisible; }
    bool IsMoreSliding() const { return _moreRectAnim != nullptr && !_moreRectAnim->IsFinished(); }

    // The buttons of the menu.
    static void ShowWorld();
    static void ShowResearches();
    static void ShowQuests();
    static void ShowAges();
    static void ShowSpecies();
    static void OnClickShowDailyTasks();
    static void ShowStatistics();
    static void OnClickShowHeaven();
    static void OnClickShowEvents();
    static void OnClickShowMailbox();
    static void OnClickedLeaderboard();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Vector2 ClosedPosition() const;

    Platform::Subscriptions _subscriptions;
    BarFade _fade;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _fadeButtonsTween;
    std::shared_ptr<Harrowby::TweenRectTransformPosition> _moreRectAnim;
    bool _isMoreRectVisible = false;
};

// Shown (animated) over a game scene other than the main world; a click goes back to the world.
class BackButtonBehaviour : public Platform::Component {
public:
    Platform::Ref<Harrowby::SwitchBehaviour> _isVisible;
    void OnGameSceneChanged(const GameScene* scene);
    void OnClick();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// Cycles the income objects' buying mode: 1, 10, 100, max, 1...
class BuyModeButtonBehaviour : public Platform::Component {
public:
    static constexpr const char* SINGLE_BUY_MODE_LANG = "BUY_MODE_1";
    static constexpr const char* TEN_BUY_MODE_LANG = "BUY_MODE_10";
    static constexpr const char* HUNDRED_BUY_MODE_LANG = "BUY_MODE_100";
    static constexpr const char* MAX_BUY_MODE_LANG = "BUY_MODE_MAX";

    Platform::Ref<Platform::Text> _currentBuyMode;
    void OnBuyModeChanged();
    void OnClickChangeBuyMode();
    // Builds the button ("Name", a label "Name/Label") centred in `parent` at an offset.
    static BuyModeButtonBehaviour* Make(const char* name, Platform::SceneObject& parent, Platform::Vector2 offset);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// A button standing over a world object: projected in Update, placed in LateUpdate.
class UIWorldPositionFollowableBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::RectTransform> _myRectTransform;
    Platform::Ref<Platform::Transform> _transformToFollow;
    Platform::Ref<Platform::Camera> _camera;
    // Added to the projected place, so that several buttons can stand by one world object.
    Platform::Vector2 _screenOffset;
    Platform::Vector2 CalculatedAnchoredPosition() const { return _calculatedAnchoredPosition; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    Platform::Ref<Platform::RectTransform> _parentRectTransform;
    Platform::Vector2 _calculatedAnchoredPosition;
};

class CurrencyExtensions {
public:
    // Whether the amount is there (the not-enough alert when not); gems short with `showPopup`
    // open the limited offers while a featured product is on sale.
    static bool IsEnough(QuorlinLogic::Currency& currency, double value, bool showPopup);
};

} // namespace Velmora
