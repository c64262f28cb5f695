/*
 * Drives four small controls from two sources: the player's level and finished tweens. The tab row
 * and the feature lock recompute their state from the level or the requirement whenever a game
 * event arrives, holding subscriptions only between OnEnable and OnDisable. The floating text and
 * the icon pulse keep shared pointers to their tweens, and those pointers also answer whether an
 * animation is running. A tab row needs Setup before its buttons react, while the two animations
 * can be started again at any moment because they stop their old tweens first.
 */
#include "client/ui/kit/StandardControls.hpp"

#include <utility>

#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

// Shared by the alerts and the locker's label, each time with the required level as its one
// argument.
constexpr const char* REQUIRED_LEVEL_KEY = "REQUAIRED_LEVEL";

// Emptying the pointer matters as much as the stop: both IsAnimating methods read a null tween as
// not animating. A null pointer is skipped, so stopping twice does no harm.
void StopTween(auto& tween)
{
    if (tween) {
        tween->StopAndDestroy(true);
        tween.reset();
    }
}

} // namespace

// With no player the 0 keeps a tab with a positive minimum locked (0 < 5), while a tab with
// minimum 0 stays open (0 < 0 is false).
int CurrentPlayerLevel()
{
    const QuorlinLogic::Player* player = QuorlinLogic::GameManager::Player();
    return player ? player->GetCurrentLevel() : 0;
}

// ---- TabMenu

void TabMenu::Setup(std::function<void(int)> onTabChanged, int initialTabId)
{
    // The callback is stored but not run for the initial tab; only a press runs it.
    _onTabChanged = std::move(onTabChanged);
    _currentTabId = initialTabId;
    for (std::size_t i = 0; i < Settings.size(); ++i) {
        const TabSetting& setting = Settings[i];
        ButtonLoader* button = setting.Button.Get();
        if (!button) {
            Platform::LogSink::Write(Platform::LogLevel::Error, "Button is null in tab setting");
            continue;
        }
        button->UpdateText(Harrowby::LanguageDictionary::Get(setting.LanguageTag), true);
        button->UpdateColor(ButtonColor::Tab);
        Platform::Multicast<>& click = button->OnClick();
        // Clearing first keeps a second Setup from leaving two handlers on one button, which would
        // report a press twice.
        click.Clear();
        // A weak handle: a button that outlives its row does nothing when pressed.
        click.Add(nullptr, [self = Platform::Ref<TabMenu>(this), i] {
            // The handler keeps the row's index rather than a reference, since Settings is a
            // public vector that may grow or shrink after Setup; an index past the end is ignored.
            TabMenu* menu = self.Get();
            if (menu && i < menu->Settings.size())
                menu->OnClickButton(menu->Settings[i]);
        });
        button->SetIsEnabled(setting.TabId != _currentTabId);
        RefreshLock(setting);
    }
    _wasSetup = true;
}

void TabMenu::OnClickButton(const TabSetting& setting)
{
    // A locked tab's button stays enabled, because only the current id disables a button, so the
    // press arrives here and can explain the lock. The level is read at the press, not taken from
    // the lock's last state.
    if (setting.MinimumLevel > 0 && CurrentPlayerLevel() < setting.MinimumLevel) {
        QuorlinLogic::AlertManager::Show(REQUIRED_LEVEL_KEY, {std::to_string(setting.MinimumLevel)});
        return;
    }
    const int id = setting.TabId;
    // The id and the buttons change before the callback runs, so GetId called from inside it
    // already gives the new tab.
    _currentTabId = id;
    RefreshButtons();
    if (_onTabChanged)
        _onTabChanged(id);
}

void TabMenu::RefreshButtons()
{
    for (const TabSetting& setting : Settings) {
        ButtonLoader* button = setting.Button.Get();
        if (!button) {
            Platform::LogSink::Write(Platform::LogLevel::Error, "Button is null in tab setting");
            continue;
        }
        button->SetIsEnabled(setting.TabId != _currentTabId);
        RefreshLock(setting);
    }
}

void TabMenu::RefreshLock(const TabSetting& setting) const
{
    // True means locked here: with a minimum of 10, level 9 gives true and level 10 gives false. A
    // setting without a lock is passed over.
    if (Harrowby::SwitchBehaviour* lock = setting.Lock.Get())
        lock->SetValue(CurrentPlayerLevel() < setting.MinimumLevel, false);
}

void TabMenu::SetCurrentId(int id)
{
    _currentTabId = id;
    RefreshButtons();
}

void TabMenu::OnEnable()
{
    // The handler holds a bare this, so the subscription must end in OnDisable.
    _subscriptions.Add(QuorlinLogic::GameManager::EventManager().OnBigBangDone, [this] { RefreshButtons(); });
    // Catches up with level changes missed while the row was disabled.
    if (_wasSetup)
        RefreshButtons();
}

void TabMenu::OnDisable()
{
    _subscriptions.Reset();
}

// ---- FeatureLockerSwitch

void FeatureLockerSwitch::OnEnable()
{
    auto& events = QuorlinLogic::GameManager::EventManager();
    auto refresh = [this] { RefreshInternal(); };
    // The events refresh only the switch value. The label depends on the level alone, so it is
    // written on enable and in SetFeatureLevel.
    _subscriptions.Add(events.OnGameStarted, refresh);
    _subscriptions.Add(events.OnBigBangDone, refresh);
    _subscriptions.Add(events.OnAgeStateChanged, refresh);
    _subscriptions.AddIgnoringArguments(events.OnSpecieUnlocked, refresh);
    SetupText();
    RefreshInternal();
}

void FeatureLockerSwitch::OnDisable()
{
    _subscriptions.Reset();
}

void FeatureLockerSwitch::RefreshInternal()
{
    // True means unlocked here, the opposite of the lock switch in a tab row.
    SetValue(UnlockRequirement.IsUnlocked(), false);
}

void FeatureLockerSwitch::SetupText()
{
    if (Platform::Text* label = RequairementLevel.Get())
        label->SetText(
            Harrowby::LanguageDictionary::Get(REQUIRED_LEVEL_KEY, {std::to_string(UnlockRequirement.Level)}));
}

void FeatureLockerSwitch::SetFeatureLevel(int level)
{
    // The level must be stored first, because both calls below read it from the requirement.
    UnlockRequirement.Level = level;
    RefreshInternal();
    SetupText();
}

void FeatureLockerSwitch::OnClick()
{
    if (UnlockRequirement.IsUnlocked())
        return;
    QuorlinLogic::AlertManager::Show(REQUIRED_LEVEL_KEY, {std::to_string(UnlockRequirement.Level)});
}

// ---- TextAnimation

void TextAnimation::Set(const std::string& text, bool withIcon, TextIcon icon)
{
    // Must come first: it stops the old tweens, which would otherwise go on moving and fading the
    // new text, and it also clears the text and the opacity that the next steps set.
    Reset();
    if (Platform::CanvasGroup* group = Group.Get())
        group->SetAlpha(1.0f);
    if (Platform::Text* label = Label.Get()) {
        const TextIcon shown = icon == TextIcon::Unknown ? TextIcon::Jule : icon;
        label->SetText(withIcon ? text + IconStringGetter::GetIcon(shown) : text);
    }
    // Animate takes its start from the current position, so without this a restart would begin
    // where the last rise ended: with the default offset, from 15 to 30 instead of from 0 to 15.
    if (Platform::RectTransform* rect = ToMove.Get())
        rect->SetAnchoredPosition({0.0f, 0.0f});
    Animate();
}

void TextAnimation::Animate()
{
    if (Platform::CanvasGroup* group = Group.Get())
        _currentCanvasGroupTween = Harrowby::TweensExtension::TweenAlpha(group, this, 1.0f, 0.0f, AnimationTime);
    if (Platform::RectTransform* rect = ToMove.Get()) {
        const Platform::Vector2 from = rect->AnchoredPosition();
        const Platform::Vector2 to{from.X + VectorToMoveUp.X, from.Y + VectorToMoveUp.Y};
        // The move tween alone carries the finish handler, and IsAnimating looks at it alone; the
        // fade runs beside it for the same time.
        _currentMoveTween = Harrowby::TweensExtension::TweenPosition(
            rect, this, from, to, AnimationTime, [this] { OnAnimationFinished(); }, true);
    }
}

void TextAnimation::OnAnimationFinished()
{
    // The tween can outlive the component, so the callback checks before touching its fields.
    if (IsDestroyed())
        return;
    Harrowby::CanvasGroupExtensions::Disable(Group.Get());
}

void TextAnimation::Reset()
{
    if (IsDestroyed())
        return;
    if (Platform::Text* label = Label.Get())
        label->SetText({});
    if (Platform::CanvasGroup* group = Group.Get())
        group->SetAlpha(0.0f);
    StopTween(_currentMoveTween);
    StopTween(_currentCanvasGroupTween);
}

bool TextAnimation::IsAnimating() const
{
    // A finished tween stays in the pointer until the next Reset, so a non-null pointer alone does
    // not prove that the text is moving.
    return _currentMoveTween && !_currentMoveTween->IsFinished() && !_currentMoveTween->IsWaitingToBeDestroyed();
}

// ---- CurrencyIconAnimationBehaviour

void CurrencyIconAnimationBehaviour::TriggerAnimation()
{
    // The end of the previous pulse switched this object off, so it has to be switched on again.
    GetSceneObject()->SetActive(true);
    if (Platform::SceneObject* particles = ParticlesEffect.Get())
        particles->SetActive(true);
    Forward();
}

void CurrencyIconAnimationBehaviour::Forward()
{
    StopTween(_tween);
    Platform::RectTransform* rect = CurrencyImageRectTransform.Get();
    if (!rect)
        return;
    // Starts from the present scale, so a trigger in the middle of a pulse shrinks on from there,
    // say from 0.9 to 0.8, without a jump.
    _tween = std::make_shared<Harrowby::TweenScale>(rect, rect->GetTransform()->LocalScale(), MinScale);
    _tween->SetCreator(this);
    _tween->SetTime(Time);
    _tween->SetOnFinished([this] { Backward(); });
    _tween->Play();
}

void CurrencyIconAnimationBehaviour::Backward()
{
    Platform::RectTransform* rect = CurrencyImageRectTransform.Get();
    if (!rect) {
        _tween.reset();
        return;
    }
    // The goal is MaxScale, not the scale before the pulse, so repeated triggers cannot make the
    // icon drift in size. Both halves take Time, 0.2 together by default.
    _tween = std::make_shared<Harrowby::TweenScale>(rect, rect->GetTransform()->LocalScale(), MaxScale);
    _tween->SetCreator(this);
    _tween->SetTime(Time);
    _tween->SetOnFinished([this] {
        GetSceneObject()->SetActive(false);
        // Ends the pulse for IsAnimating, which tests only whether the pointer is set.
        _tween.reset();
    });
    _tween->Play();
}

} // namespace Velmora
