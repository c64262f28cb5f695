/*
 * Runs the bottom bar of the main screen: its buttons open or toggle popups, some only after a
 * log-in, while scene changes and big bang events fade the bar and close its sliding "more" panel.
 * A single flag records whether that panel is open, and the arrow, the slide direction and the
 * panel's canvas group all follow it. Log-in answers can arrive late, so their callbacks find the
 * menu through a global reference instead of capturing it. Smaller components share the file: the
 * extra level line, the back button, the buying mode button, buttons that follow world objects,
 * and a currency check that can open an offer.
 */
#include "client/ui/main/BottomMenu.hpp"

#include <cmath>
#include <string>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/social/Leaderboards.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Screen.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::TutorialMarkers;

// Set in Awake and cleared in OnDestroy; callers must expect null when no menu exists.
Platform::Ref<BottomMenuBehaviour> g_bottomMenu;

void Click()
{
    AudioManagerBehaviour::PlayButtonClick();
}

// While the tutorial runs and its current step points at the marker, the marker's step progresses
// (before the button's click).
void ReportMarker(TutorialMarkers marker)
{
    if (QuorlinLogic::TutorialManager::IsFinished())
        return;
    // Only the step's first marker is compared, and a step without a helper setup reports nothing.
    const auto step = GameManager::TutorialManager().GetCurrentStep();
    if (!step || !step->HelpersSetup || step->HelpersSetup->FirstMarkerPosition != marker)
        return;
    auto& event = BottomMenuBehaviour::OnHelpMarkerStepProgressed();
    if (event.HasSubscribers())
        event.Invoke(marker);
}

// Toggle: the popup of that kind open (on top or stacked) closes the popup on top; else it opens.
void Toggle(PopAbleType kind)
{
    // With Quests open beneath another popup, the Quests button closes the upper one and leaves
    // Quests open. Without a popup manager the request goes straight on to ShowOrArrivesLater.
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (popups && popups->IsOpened(kind)) {
        popups->Hide();
        return;
    }
    ShowOrArrivesLater(kind);
}

// Login first: at once when logged in; otherwise input is blocked during the log-in, and its answer
// unblocks it and runs the action or shows "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN".
void LoginFirst(std::function<void()> action, std::function<void()> always = nullptr)
{
    auto& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        // The always callback runs before the action on both paths, and on a failed log-in as
        // well, so it suits work such as closing the panel.
        if (always)
            always();
        action();
        return;
    }
    // Blocked before the request is sent, so that even an immediate answer finds a block to
    // release.
    QuorlinLogic::InputBlocker::Block();
    // The callback owns both functions and may run after the menu is gone, so what is passed in
    // should not capture the menu.
    backend.LogIn([action = std::move(action), always = std::move(always)](bool success) {
        QuorlinLogic::InputBlocker::Unblock();
        if (always)
            always();
        if (success)
            action();
        else
            QuorlinLogic::AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
    });
}

void CloseMore()
{
    // Does nothing when the menu has been destroyed in the meantime, as can happen during a
    // log-in.
    if (BottomMenuBehaviour* menu = BottomMenuBehaviour::Instance())
        menu->AnimateHideMenuMore(false, false);
}

bool IsOpen(PopAbleType kind)
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    return popups && popups->IsOpened(kind);
}

} // namespace

// --- Extra level ------------------------------------------------------------------------------

void ExtraLevelBoostBehaviour::Refresh()
{
    auto& backend = GameManager::Backend();
    const auto& user = backend.LoggedInUser();
    int level = 0;
    if (user)
        level = user->GetExtraLevelInformation().Level;
    // Nobody logged in counts as level 0, which hides the line. Hiding deactivates this very
    // object, so showing it again depends on a later call from the menu's RefreshExtraLevel.
    if (level <= 0) {
        GetSceneObject()->SetActive(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    const QuorlinLogic::Player* player = GameManager::Player();
    // A boost of 0.125 becomes 12.5 and rounds to 12, while 0.375 becomes 37.5 and rounds to 38. A
    // missing player counts as a boost of 0.
    const float percent = static_cast<float>((player ? player->GetExtraExperienceBoostValue() : 0.0) * 100.0);
    const float rounded = std::nearbyint(percent); // the default rounding: half to even
    if (Platform::Text* text = _text.Get()) {
        char value[32];
        // Whole numbers print without decimals, but %g keeps six significant digits, so 1000000
        // would appear as 1e+06.
        std::snprintf(value, sizeof value, "%g", static_cast<double>(rounded));
        text->SetText(Harrowby::LanguageDictionary::Get("EXTRA_LEVEL_BOOST_INFO", {std::to_string(level), value}));
    }
}

// --- Bottom menu ------------------------------------------------------------------------------

BottomMenuBehaviour* BottomMenuBehaviour::Instance()
{
    return g_bottomMenu.Get();
}

Harrowby::Multicast<TutorialMarkers>& BottomMenuBehaviour::OnHelpMarkerStepProgressed()
{
    // Created on first use and independent of any menu, so listeners can subscribe before one
    // exists and stay subscribed after it is destroyed.
    static Harrowby::Multicast<TutorialMarkers> event;
    return event;
}

void BottomMenuBehaviour::Awake()
{
    g_bottomMenu = this;
    GetSceneObject()->SetActive(true);
}

void BottomMenuBehaviour::OnDestroy()
{
    // Cleared only while it still points here, since a newer menu may have woken and taken the
    // place before this one is destroyed.
    if (g_bottomMenu.Raw() == this)
        g_bottomMenu = nullptr;
}

void BottomMenuBehaviour::OnEnable()
{
    auto& events = GameManager::EventManager();
    _subscriptions.AddIgnoringArguments(events.OnBigBangStarted, [this] { FadeOut(); });
    _subscriptions.AddIgnoringArguments(events.OnBigBangDone, [this] { FadeIn(); });
    _subscriptions.AddIgnoringArguments(events.OnUserRefreshed, [this] { RefreshExtraLevel(); });
    _subscriptions.AddIgnoringArguments(events.OnSkillsStateChanged, [this] { RefreshExtraLevel(); });
    // Without the client events the menu misses scene changes until it is enabled again. The
    // callbacks capture a bare this, so OnDisable has to drop them all.
    if (EventsManager* client = GameMaster::Events()) {
        _subscriptions.Add(client->OnGameSceneChanged, [this](const GameScene* scene) { OnGameSceneChanged(scene); });
        _subscriptions.AddIgnoringArguments(client->RefreshBottomMenu, [this] { RefreshBottomMenu(); });
    }
    // The panel starts out closed, without a slide.
    AnimateHideMenuMore(true, false);
    RefreshExtraLevel();
}

void BottomMenuBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void BottomMenuBehaviour::OnGameSceneChanged(const GameScene* scene)
{
    AnimateHideMenuMore(false, false);
    RefreshButtonsVisibility(scene);
    // No scene counts as one that shows both the bar and its buttons.
    if (!scene || scene->IsBottomMenuVisible)
        FadeIn();
    else
        FadeOut();
}

void BottomMenuBehaviour::RefreshBottomMenu()
{
    const SceneManager* scenes = SceneManager::Instance();
    // Replays the scene change for the current scene, so a refresh applies the same visibility
    // rules as a real change.
    OnGameSceneChanged(scenes ? scenes->GetCurrentGameScene() : nullptr);
}

void BottomMenuBehaviour::RefreshButtonsVisibility(const GameScene* scene)
{
    FadeButtons(scene ? scene->AreBottomMenuButtonsVisible : true);
}

void BottomMenuBehaviour::RefreshExtraLevel()
{
    if (ExtraLevelBoostBehaviour* line = _extraLevelBoostBehaviour.Get())
        line->Refresh();
}

void BottomMenuBehaviour::FadeIn()
{
    // The panel is closed at once before either fade, which also cuts short a slide still under
    // way.
    AnimateHideMenuMore(true, false);
    _fade.Fade(*this, _canvasGroup.Get(), true);
}

void BottomMenuBehaviour::FadeOut()
{
    AnimateHideMenuMore(true, false);
    _fade.Fade(*this, _canvasGroup.Get(), false);
}

void BottomMenuBehaviour::FadeButtons(bool enable)
{
    // The old tween is stopped first so that two of them never drive the same alpha.
    if (_fadeButtonsTween) {
        _fadeButtonsTween->StopAndDestroy(true);
        _fadeButtonsTween.reset();
    }
    Platform::CanvasGroup* group = _buttonCanvasGroup.Get();
    if (!group)
        return;
    // Clicks are switched at once and only the alpha takes time: buttons fading out already ignore
    // presses, and buttons fading in already accept them.
    group->SetBlocksRaycasts(enable);
    group->SetInteractable(enable);
    // Starts from the present alpha instead of 0 or 1, so a fade reversed halfway does not begin
    // with a jump to the far end.
    _fadeButtonsTween = Harrowby::TweensExtension::TweenAlpha(
        group, this, group->Alpha(), enable ? 1.0f : 0.0f, TIME_FOR_BUTTONS_FADE, nullptr, true);
}

Platform::Vector2 BottomMenuBehaviour::ClosedPosition() const
{
    // The open position is X = 0, and closed is one panel width away: a panel 300 wide rests at X
    // = 300. The width is read on each call, so a layout change is picked up the next time.
    const Platform::RectTransform* rect = _movableMoreRect.Get();
    return {rect ? rect->GetRect().Width : 0.0f, 0.0f};
}

void BottomMenuBehaviour::OnClickShowMenuMore()
{
    Click();
    if (_isMoreRectVisible)
        AnimateHideMenuMore(false, false);
    else
        AnimateShowMenuMore(false);
}

void BottomMenuBehaviour::AnimateHideMenuMore(bool instant, bool force)
{
    ClearMenuMoreAnim();
    if (force || _isMoreRectVisible) {
        // Lowered before the call because AnimateMenuMore reads the flag to choose between opening
        // and closing.
        _isMoreRectVisible = false;
        AnimateMenuMore(ClosedPosition(), instant);
    } else if (Platform::RectTransform* rect = _movableMoreRect.Get()) {
        // Already closed, or still sliding shut: the panel is put at its closed place again, since
        // its width may have changed or its slide was just stopped.
        rect->SetAnchoredPosition(ClosedPosition());
        Harrowby::CanvasGroupExtensions::Enable(_moreCanvasGroup.Get(), false);
    }
}

void BottomMenuBehaviour::AnimateShowMenuMore(bool instant)
{
    ClearMenuMoreAnim();
    Platform::RectTransform* rect = _movableMoreRect.Get();
    // The flag is raised when the slide starts, so the panel may be only partly out here. Its
    // tween was stopped above, so a panel 0.01 or more away from 0 is moved there directly.
    if (_isMoreRectVisible) {
        if (rect && std::abs(rect->AnchoredPosition().X) >= 0.01f)
            rect->SetAnchoredPosition({0.0f, 0.0f});
        return;
    }
    _isMoreRectVisible = true;
    AnimateMenuMore({0.0f, 0.0f}, instant);
}

void BottomMenuBehaviour::AnimateMenuMore(Platform::Vector2 position, bool instant)
{
    if (Platform::RectTransform* arrow = _menuMoreArrowRect.Get()) {
        Platform::Transform& transform = arrow->GetSceneObject()->GetTransform();
        Platform::Vector3 scale = transform.LocalScale();
        // Opening negates the current X scale, so 1 becomes -1, and closing restores 1. A second
        // negation would turn the arrow back; the early return in AnimateShowMenuMore prevents
        // that, while closing may repeat freely.
        scale.X = _isMoreRectVisible ? -scale.X : std::abs(scale.X);
        transform.SetLocalScale(scale);
    }
    ClearMenuMoreAnim();
    Platform::RectTransform* rect = _movableMoreRect.Get();
    if (!rect)
        return;
    // The slide's callback needs the direction it was started with; the member may have changed by
    // the time it runs.
    const bool open = _isMoreRectVisible;
    // Enabled before sliding in, and disabled only after sliding out, so the panel can be seen
    // while it moves. Any earlier slide has been stopped by now, so this enable comes last.
    if (open)
        Harrowby::CanvasGroupExtensions::Enable(_moreCanvasGroup.Get(), true);
    if (instant) {
        rect->SetAnchoredPosition(position);
        if (!open)
            Harrowby::CanvasGroupExtensions::Enable(_moreCanvasGroup.Get(), false);
        return;
    }
    Platform::Ref<Platform::CanvasGroup> group = _moreCanvasGroup;
    _moreRectAnim = Harrowby::TweensExtension::TweenPosition(
        rect, this, rect->AnchoredPosition(), position, TIME_FOR_MORE_SLIDE, [group, open] {
            if (!open)
                Harrowby::CanvasGroupExtensions::Enable(group.Get(), false);
        });
}

void BottomMenuBehaviour::ClearMenuMoreAnim()
{
    // Dropping the handle makes a repeated call harmless, which matters because the show and hide
    // methods clear before AnimateMenuMore clears again.
    if (_moreRectAnim) {
        _moreRectAnim->StopAndDestroy(true);
        _moreRectAnim.reset();
    }
}

void BottomMenuBehaviour::ShowWorld()
{
    // The marker is reported even when this press closes the popup instead of opening it.
    ReportMarker(TutorialMarkers::WorldArrow);
    Click();
    Toggle(PopAbleType::IncomeObjects);
}

void BottomMenuBehaviour::ShowResearches()
{
    ReportMarker(TutorialMarkers::ReserachArrow);
    Click();
    Toggle(PopAbleType::Researches);
}

void BottomMenuBehaviour::ShowQuests()
{
    ReportMarker(TutorialMarkers::QuestsArrow);
    Click();
    Toggle(PopAbleType::Quests);
}

void BottomMenuBehaviour::ShowAges()
{
    const auto step
        = QuorlinLogic::TutorialManager::IsFinished() ? nullptr : GameManager::TutorialManager().GetCurrentStep();
    // The step's one-time arrow setting picks which of two markers stands for this button.
    // ReportMarker still compares it with the step, so a step pointing elsewhere does not
    // progress.
    const bool oneTime = step && step->HelpersSetup && step->HelpersSetup->IsFirstArrowOneTimeShow;
    ReportMarker(oneTime ? TutorialMarkers::EonTabArrow : TutorialMarkers::EonLightUp);
    Click();
    Toggle(PopAbleType::Age);
}

void BottomMenuBehaviour::ShowSpecies()
{
    Click();
    Toggle(PopAbleType::Species);
}

void BottomMenuBehaviour::OnClickShowDailyTasks()
{
    // Opens without the toggle, so pressing again does not take the closing path the neighbouring
    // buttons have.
    ShowOrArrivesLater(PopAbleType::DailyTasks);
}

void BottomMenuBehaviour::ShowStatistics()
{
    // The click sound and the closing of the panel are part of the action, so a failed log-in
    // leaves the panel open and shows only the alert. The user is read when the action runs,
    // because there may be none at the time of the press.
    LoginFirst([] {
        Click();
        CloseMore();
        const auto& user = GameManager::Backend().LoggedInUser();
        Harrowby::PopupParameter parameter;
        if (user)
            parameter = Harrowby::PopupParameter(user->GetAsSafeUser());
        ShowOrArrivesLater(PopAbleType::Statistics, std::move(parameter));
    });
}

void BottomMenuBehaviour::OnClickShowHeaven()
{
    Click();
    SceneManager* scenes = SceneManager::Instance();
    // With the scene already showing, the press only clicks and the panel stays open.
    if (!scenes || scenes->IsVisible(GameSceneType::Heaven))
        return;
    CloseMore();
    LoginFirst([] {
        // Looked up again because the log-in may answer after the scene manager from the press is
        // gone.
        if (SceneManager* manager = SceneManager::Instance())
            manager->ShowGameScene(GameSceneType::Heaven);
    });
}

void BottomMenuBehaviour::OnClickShowEvents()
{
    Click();
    if (IsOpen(PopAbleType::EventCalendar))
        return;
    if (GameManager::Backend().IsLoggedIn()) {
        CloseMore();
        ShowOrArrivesLater(PopAbleType::EventCalendar);
        return;
    }
    // On the log-in path the panel closes on the answer, whichever it is.
    LoginFirst([] { ShowOrArrivesLater(PopAbleType::EventCalendar); }, [] { CloseMore(); });
}

void BottomMenuBehaviour::OnClickShowMailbox()
{
    Click();
    if (IsOpen(PopAbleType::Mailbox))
        return;
    // Closed before the log-in, so the panel stays closed even if that fails.
    CloseMore();
    LoginFirst([] { ShowOrArrivesLater(PopAbleType::Mailbox); });
}

void BottomMenuBehaviour::OnClickedLeaderboard()
{
    Click();
    CloseMore();
    // Captures nothing, so the copy held by the log-in callback does not depend on the menu still
    // existing.
    auto open = [] {
        ShowOrArrivesLater(
            PopAbleType::Leaderboard, Harrowby::PopupParameter(QuorlinLogic::LeaderboardType::Experience));
    };
    auto& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        open();
        return;
    }
    // Silently: no blocker, no alert on failure.
    backend.LogIn([open](bool success) {
        if (success)
            open();
    });
}

// --- Back button ------------------------------------------------------------------------------

void BackButtonBehaviour::OnEnable()
{
    // Hidden until a scene change arrives with a scene; a change without one hides it again.
    if (Harrowby::SwitchBehaviour* visible = _isVisible.Get())
        visible->SetValue(false, false);
    if (EventsManager* client = GameMaster::Events())
        _subscriptions.Add(client->OnGameSceneChanged, [this](const GameScene* scene) { OnGameSceneChanged(scene); });
}

void BackButtonBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void BackButtonBehaviour::OnGameSceneChanged(const GameScene* scene)
{
    if (Harrowby::SwitchBehaviour* visible = _isVisible.Get())
        visible->SetValue(scene != nullptr, true);
}

void BackButtonBehaviour::OnClick()
{
    if (SceneManager* scenes = SceneManager::Instance())
        scenes->ShowGameScene(GameSceneType::Main);
}

// --- Buying mode ------------------------------------------------------------------------------

void BuyModeButtonBehaviour::OnEnable()
{
    _subscriptions.AddIgnoringArguments(GameManager::EventManager().OnBuyModeChanged, [this] { OnBuyModeChanged(); });
    // The mode may have changed while this object was disabled and not listening.
    OnBuyModeChanged();
}

void BuyModeButtonBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void BuyModeButtonBehaviour::OnBuyModeChanged()
{
    Platform::Text* label = _currentBuyMode.Get();
    if (!label)
        return;
    const char* key = nullptr;
    // The values 0 to 3 must match the cycle in OnClickChangeBuyMode; any other value blanks the
    // label.
    switch (static_cast<int>(GameManager::Settings().CurrentBuyingMode())) {
    case 0:
        key = SINGLE_BUY_MODE_LANG;
        break;
    case 1:
        key = TEN_BUY_MODE_LANG;
        break;
    case 2:
        key = HUNDRED_BUY_MODE_LANG;
        break;
    case 3:
        key = MAX_BUY_MODE_LANG;
        break;
    default:
        break;
    }
    label->SetText(key ? Harrowby::LanguageDictionary::Get(key) : std::string());
}

void BuyModeButtonBehaviour::OnClickChangeBuyMode()
{
    auto& settings = GameManager::Settings();
    // Steps 0, 1, 2, 3 and back to 0, since (3 + 1) % 4 is 0. A further mode needs both a larger
    // modulus and its own case in OnBuyModeChanged.
    const int next = (static_cast<int>(settings.CurrentBuyingMode()) + 1) % 4;
    settings.SetCurrentBuyingMode(static_cast<QuorlinLogic::BuyingMode>(next));
}

BuyModeButtonBehaviour* BuyModeButtonBehaviour::Make(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset)
{
    Platform::Button* button = Kit::TextButton(
        name, parent, offset, {240.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, SINGLE_BUY_MODE_LANG);
    // Relies on the kit's text button having a child named "Label"; renaming it there breaks this
    // method.
    Platform::SceneObject* object = button->GetSceneObject();
    // The label shows the mode, not a fixed key.
    Platform::SceneObject* label = object->GetTransform().Find("Label")->GetSceneObject();
    if (auto* translator = label->GetComponent<Harrowby::TranslatorBehaviour>())
        translator->Destroy();
    auto* behaviour = object->AddComponent<BuyModeButtonBehaviour>();
    behaviour->_currentBuyMode = label->GetComponent<Platform::Text>();
    // Needed because the label is assigned only after the component is added: an OnEnable that ran
    // during the add found no label and wrote nothing.
    behaviour->OnBuyModeChanged();
    Platform::Ref<BuyModeButtonBehaviour> self = behaviour;
    button->AddListener([self] {
        if (BuyModeButtonBehaviour* b = self.Get())
            b->OnClickChangeBuyMode();
    });
    return behaviour;
}

// --- Buttons over world objects ---------------------------------------------------------------

void UIWorldPositionFollowableBehaviour::Awake()
{
    Platform::Transform* parent = GetSceneObject()->GetTransform().Parent();
    Platform::RectTransform* rect
        = parent ? parent->GetSceneObject()->GetComponent<Platform::RectTransform>() : nullptr;
    // Without a parent rectangle Update returns early every frame, and the calculated position
    // never changes.
    _parentRectTransform = rect;
    if (!rect)
        Platform::LogSink::Write(
            Platform::LogLevel::Error, "Can't find rect transform in parent of followable element");
}

void UIWorldPositionFollowableBehaviour::Update()
{
    Platform::RectTransform* parent = _parentRectTransform.Get();
    Platform::Transform* followed = _transformToFollow.Get();
    Platform::Camera* camera = _camera.Get();
    if (!parent || !_myRectTransform.Get() || !followed || !camera)
        return;
    const Platform::Vector3 screen = camera->WorldToScreenPoint(followed->Position());
    // A depth of zero or less means the object is not in front of the camera, so its screen point
    // is useless and the last good position stays.
    if (screen.Z <= 0.0f) {
        Platform::LogSink::Write(Platform::LogLevel::Info, "Problem with calculating anchored position of the button");
        return;
    }
    // The screen point in the parent's local space (from its pivot), as the button's anchored
    // position: the buttons are anchored at their parent's pivot.
    const std::optional<Platform::Vector2> local = parent->ScreenPointToLocalPoint({screen.X, screen.Y});
    if (!local) {
        Platform::LogSink::Write(Platform::LogLevel::Info, "Problem with calculating anchored position of the button");
        return;
    }
    // Stored without the offset, which LateUpdate adds.
    _calculatedAnchoredPosition = *local;
}

void UIWorldPositionFollowableBehaviour::LateUpdate()
{
    // Runs even when Update gave up, then repeating the last position. A local point of (120, 40)
    // with an offset of (0, 30) puts the button at (120, 70).
    if (Platform::RectTransform* own = _myRectTransform.Get())
        own->SetAnchoredPosition(
            {_calculatedAnchoredPosition.X + _screenOffset.X, _calculatedAnchoredPosition.Y + _screenOffset.Y});
}

// --- Currency check ---------------------------------------------------------------------------

bool CurrencyExtensions::IsEnough(QuorlinLogic::Currency& currency, double value, bool showPopup)
{
    const bool enough = currency.IsEnoughWithAlert(value);
    // The offer appears only for a premium shortfall, when the caller allows it and a featured
    // product is available. Opening it does not alter the answer, so the caller must still stop
    // the purchase on false.
    if (!enough && showPopup && currency.Type() == QuorlinLogic::CurrencyType::Premium
        && GameManager::Shop().IsAnyFeaturedProductAvailable())
        ShowOrArrivesLater(PopAbleType::LimitedOffers);
    return enough;
}

} // namespace Velmora
