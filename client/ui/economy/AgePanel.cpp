/*
 * Runs two popups about ages: a screen that follows the next age from its requirements through its
 * timed run, and a presentation shown once that age becomes current. The first keeps the current
 * and next age from its last Setup; logic events repeat Setup or redraw the start button, while
 * Update polls what changes with the clock. Clicks check the age again, act on it and then redraw
 * or close. The second listens for age and scene changes from spawn to destruction, compares the
 * current age with the one last presented, and claims the reward when its hide animation ends. The
 * builders at the end create the widgets, hand them to the panels and bind the clicks, so they
 * must run before any Setup can draw.
 */
#include "client/ui/economy/AgePanel.hpp"

#include <cmath>

#include "client/services/Analizer.hpp"
#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/economy/ResearchesPanel.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/HelpersSetup.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Autoresearch.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

// The age's symbol from the table of things' pictures, which names an age by its record's id
// (101 to 115), not by its type (1 to 15).
Platform::SpriteRef AgeSymbol(const QuorlinLogic::Age& age)
{
    // An id without a row in the table still gives a drawable sprite, the unknown symbol, so
    // callers need no check of their own.
    const std::optional<ThingPicture> picture = ThingPictures::Find(ThingKind::Age, age.Id);
    return ThingPictures::SymbolSprite(picture ? picture->Symbol : ThingPictures::UNKNOWN_SYMBOL);
}

using Platform::SceneObject;
using QuorlinLogic::GameManager;

using Kit::SetText;
using Kit::ShowObject;
using Kit::Tr;
std::string WithIcon(TextIcon icon, const std::string& text)
{
    // An icon without a tag leaves the text as it is, with no stray leading space.
    const std::string tag = IconStringGetter::GetIcon(icon);
    return tag.empty() ? text : tag + " " + text;
}

float FrameDelta()
{
    // Without a current frame host no time passes, and a negative delta counts as 0, so the timer
    // that adds this up cannot run backwards.
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? static_cast<float>(std::max(0.0, host->DeltaTime())) : 0.0f;
}

// Builds one line per item, such as a name followed by " x" and the formatted amount. An empty
// reward, or one whose ids are all unknown, gives an empty text.
std::string RewardText(const QuorlinLogic::Reward& reward)
{
    std::string text;
    for (const auto& [id, amount] : reward.ItemIdsAmount) {
        std::shared_ptr<QuorlinLogic::ItemModel> model = GameManager::Items().TryGetTemplateById(id);
        // An id without a template is skipped before the line break is added, so it leaves no
        // blank line.
        if (!model)
            continue;
        // The break goes in front of every line but the first, so the text does not end with one.
        if (!text.empty())
            text += "\n";
        // The label reads rich text, so the translated name is escaped to keep its characters from
        // being taken as tags.
        text
            += Platform::EscapeRichText(Tr(model->NameTag)) + " x" + QuorlinLogic::StringFormat::FormatCurrency(amount);
    }
    return text;
}

} // namespace

// Decides the start button from four facts without touching a widget. For example, a next age that
// is idle and can start gives shown, enabled and priced; the same age while running gives hidden
// and disabled; the last age gives shown, disabled and no price, whatever canStart says.
AgeStartState AgeStartButton(bool hasNext, bool running, bool canStart, bool isLast)
{
    AgeStartState out;
    // With no next age the struct's defaults stand: shown, disabled, the ordinary text and no
    // price.
    if (!hasNext)
        return out;
    out.Shown = !running;
    out.Enabled = out.Shown && canStart && !isLast;
    out.TextKey = isLast ? "COMMING_SOON" : "BUTTON_AGE_PROCEES";
    out.Price = !isLast;
    return out;
}

// ---- AgePanelBehaviour

void AgePanelBehaviour::ShowHide()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    // Hide names the age popup, so another popup on screen is not the one asked to close.
    if (popups->IsOpened(PopAbleType::Age))
        popups->Hide(PopAbleType::Age, nullptr);
    else
        popups->Show(PopAbleType::Age);
}

// Reads both ages afresh and redraws every part. It runs on opening and, through Refresh, after
// clicks and logic events, so it must give the right picture from any earlier state.
void AgePanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    QuorlinLogic::Ages& ages = GameManager::Ages();
    _currentAge = ages.GetCurrent();
    _nextAge = ages.GetNextAge();
    // Resets both caches to values that no real cost or countdown is expected to have, so the
    // updates below write their texts even if the new age happens to show the same number as the
    // old one.
    _lastAccelerationCost = std::numeric_limits<std::int64_t>::max();
    _lastSeconds = std::numeric_limits<int>::max();
    SetText(_parts.CurrentAgeName, _currentAge ? _currentAge->GetName() : std::string());
    if (Platform::Image* image = _parts.CurrentAgeImage.Get()) {
        std::shared_ptr<SpriteAsset> sprite = _currentAge ? Resources::LoadAgeSprite(_currentAge->Type) : nullptr;
        // Without a packaged picture the age's symbol from the table stands on the frame.
        if (sprite)
            image->SetSprite(sprite->Sprite());
        else if (_currentAge)
            image->SetSprite(AgeSymbol(*_currentAge));
        // With no current age the image is switched off rather than cleared, which hides whatever
        // sprite an earlier Setup left there.
        image->SetEnabled(_currentAge != nullptr);
    }
    // The last age of the version is a placeholder: its name, its requirements and the start
    // button's text all give way to the same "coming soon" text.
    const bool last = _nextAge && _nextAge->IsLastAgeOfVersion();
    SetText(_parts.NextAgeName, !_nextAge ? std::string() : last ? Tr("COMMING_SOON") : _nextAge->GetName());
    UpdateInventButton();
    UpdateAccelerateButton();
    // Forced, so the button is right at once instead of after the half-second wait between checks.
    UpdateWatchAdButton(true);
    UpdateTimeLeft();
    UpdateProgress();
    SetupReward();
    SetupButtonInventText();
    SetupRequirements();
    SetupTutorialHelper();
}

void AgePanelBehaviour::Refresh()
{
    Setup(Harrowby::PopupParameter());
}

void AgePanelBehaviour::UpdateInventButton()
{
    // Each question to the age is guarded by the null test before it, so a missing next age
    // reaches AgeStartButton as four false values.
    QuorlinLogic::Age* next = _nextAge.get();
    const AgeStartState state = AgeStartButton(next != nullptr, next && next->IsInProgress(),
        next && next->InventCanBeStarted(), next && next->IsLastAgeOfVersion());
    _parts.Invent.SetActive(state.Shown);
    // Update comes here every frame, so the button is restyled only when its enabled state differs
    // from the one wanted.
    if (state.Shown && _parts.Invent.IsInteractable() != state.Enabled)
        _parts.Invent.SetKind(state.Enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
}

void AgePanelBehaviour::SetupButtonInventText()
{
    QuorlinLogic::Age* next = _nextAge.get();
    // Only TextKey and Price are used here, and neither depends on running or canStart, so both
    // are passed as false. UpdateInventButton handles visibility and enabling.
    const AgeStartState state = AgeStartButton(next != nullptr, false, false, next && next->IsLastAgeOfVersion());
    std::string text = Tr(state.TextKey);
    // The price goes on a second line of the same label, and the last age gets none.
    if (next && state.Price)
        text += "\n"
            + WithIcon(TextIcon::Jule, QuorlinLogic::StringFormat::FormatJulesCurrency(next->GetInventionCost()));
    _parts.Invent.SetText(text);
}

// Shown only while the next age is in progress. The cost is read every frame, but the label is
// rebuilt only when it changes: going from 12 to 11 writes once, and the frames that stay at 11
// return early.
void AgePanelBehaviour::UpdateAccelerateButton()
{
    QuorlinLogic::Age* next = _nextAge.get();
    const bool running = next && next->IsInProgress();
    _parts.Accelerate.SetActive(running);
    if (!running)
        return;
    const std::int64_t cost = next->CurrentAccelerationCost();
    if (cost == _lastAccelerationCost)
        return;
    _lastAccelerationCost = cost;
    _parts.Accelerate.SetText(Tr("BUTTON_INSTANT_INVENTION") + "\n"
        + WithIcon(TextIcon::Premium, QuorlinLogic::StringFormat::FormatPremiumCurrency(static_cast<double>(cost))));
}

void AgePanelBehaviour::UpdateWatchAdButton(bool force)
{
    _currentDeltaTime += FrameDelta();
    QuorlinLogic::Age* next = _nextAge.get();
    // Checked before the timer, so the button disappears on the very frame the age stops being
    // skippable. It also covers a null next age, which lets the code below use the pointer freely.
    if (!IsSkippableByVideo(next)) {
        _parts.WideoAd.SetActive(false);
        return;
    }
    if (!force && _currentDeltaTime < TIME_BETWEEN_WATCH_ADS_CHECK)
        return;
    _currentDeltaTime = 0.0f;
    const QuorlinLogic::Config* config = GameManager::Config();
    AdButtonInput in;
    in.Running = true;
    // Rounded up, so 59.2 seconds left counts as 60 and a started second is still a whole one.
    in.LastSeconds = static_cast<int>(std::ceil(next->SecondsLeft()));
    in.AdSecondsValue = config ? config->ResearchWatchAdSecondsValue : 0;
    in.ApplyTutorialAndMinimum = false;
    DrawTimeSkipVideoButton(_parts.WideoAd, in);
}

void AgePanelBehaviour::UpdateTimeLeft()
{
    QuorlinLogic::Age* next = _nextAge.get();
    Platform::Text* label = _parts.TimeLeft.Get();
    if (!label)
        return;
    if (!next) {
        label->GetSceneObject()->SetActive(false);
        return;
    }
    if (next->IsInProgress()) {
        // Rounding up keeps the countdown at 1 while 0.3 seconds remain, and gives one whole
        // number to compare, so the text is written once a second rather than every frame.
        const int seconds = static_cast<int>(std::ceil(next->SecondsLeft()));
        if (seconds == _lastSeconds)
            return;
        _lastSeconds = seconds;
        label->GetSceneObject()->SetActive(true);
        SetText(_parts.TimeLeft, QuorlinLogic::StringFormat::Stoper(seconds, false));
        return;
    }
    // An age that is not running has no countdown to compare with, so its time is written on each
    // call.
    SetText(_parts.TimeLeft, QuorlinLogic::StringFormat::Stoper(next->SecondsLeft(), false));
}

void AgePanelBehaviour::UpdateProgress()
{
    QuorlinLogic::Age* next = _nextAge.get();
    // The bar stands at zero unless the next age is running.
    const float progress = next && next->IsInProgress() ? next->GetProgress() : 0.0f;
    // The bar's own fill serves as the cache here, so an unchanged value costs no redraw.
    if (_parts.Progress.Fill && _parts.Progress.Fill->FillAmount() != progress)
        Kit::SetProgress(_parts.Progress, progress, std::string());
}

void AgePanelBehaviour::SetupReward()
{
    QuorlinLogic::Age* next = _nextAge.get();
    // The last age of the version shows no reward even if its record holds one, in line with its
    // other placeholder texts.
    const bool shown = next && next->Reward && !next->IsLastAgeOfVersion();
    SetText(_parts.Reward, shown ? RewardText(*next->Reward) : std::string());
    ShowObject(_parts.RewardGo, shown);
}

void AgePanelBehaviour::SetupRequirements()
{
    QuorlinLogic::Age* next = _nextAge.get();
    SetText(_parts.Requirement,
        !next                            ? std::string()
            : next->IsLastAgeOfVersion() ? Tr("COMMING_SOON")
                                         : ScreenParts::RequirementText(next->Requirements));
}

// Lights at most one of the two highlights: the requirements while they are unmet, the start
// button once they are met. Both are dark when the tutorial is finished, there is no next age, or
// the current step does not ask for this help.
void AgePanelBehaviour::SetupTutorialHelper()
{
    bool req = false;
    bool process = false;
    QuorlinLogic::Age* next = _nextAge.get();
    if (next && !QuorlinLogic::TutorialManager::IsFinished()) {
        auto step = GameManager::TutorialManager().GetCurrentStep();
        if (step && step->HelpersSetup && step->HelpersSetup->IsAeonHelperLightupEnabled) {
            const bool met = next->Requirements.IsUnlocked();
            req = !met;
            process = met;
        }
    }
    ShowObject(_parts.TutorialLightUpReq, req);
    ShowObject(_parts.TutorialLightUpProcessButton, process);
}

void AgePanelBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    auto& events = GameManager::EventManager();
    _subscriptions.AddIgnoringArguments(events.OnResearchesStateChanged, [this] { Refresh(); });
    _subscriptions.AddIgnoringArguments(events.OnIncomeStateChanged, [this] { Refresh(); });
    // Currency moves often and bears on what can be afforded, so this event redraws just the start
    // button and its text, using the next age kept from the last Setup.
    _subscriptions.AddIgnoringArguments(events.OnCurrencyChanged, [this] {
        UpdateInventButton();
        SetupButtonInventText();
    });
}

void AgePanelBehaviour::OnDisable()
{
    PopableObject::OnDisable();
    // Dropped on every disable because OnEnable adds them again; keeping them would run each
    // handler twice after the second opening.
    _subscriptions.Reset();
}

// Cost, time and progress move with the clock, so they are polled here rather than driven by the
// events above. The reward, requirements and names wait for the next Setup.
void AgePanelBehaviour::Update()
{
    UpdateInventButton();
    UpdateAccelerateButton();
    UpdateWatchAdButton(false);
    UpdateTimeLeft();
    UpdateProgress();
}

void AgePanelBehaviour::OnClickInvent()
{
    // Asked again at the click, since the state may have changed after the button was last drawn.
    if (!_nextAge || !_nextAge->InventCanBeStarted())
        return;
    _nextAge->Start();
    // Swaps the start button for the running controls at once, without waiting for an event.
    Refresh();
}

void AgePanelBehaviour::OnClickAccelerate()
{
    if (!_nextAge || !_nextAge->CanBeAccelerated())
        return;
    _nextAge->Accelerate();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
}

// Tries to pay for the skip with a ticket instead of a video. True means the ticket was spent and
// the click is done; the forced redraw then shows the new time without waiting for the next check.
bool AgePanelBehaviour::TryUseTicket()
{
    if (!_nextAge || !SpendVideoTicket(*_nextAge))
        return false;
    UpdateWatchAdButton(true);
    return true;
}

void AgePanelBehaviour::OnClickWatchAdButton()
{
    // The order matters: an age that cannot be skipped must not cost a ticket, and a spent ticket
    // must not be followed by a video.
    if (!IsSkippableByVideo(_nextAge.get()) || TryUseTicket())
        return;
    // The video outlasts this call and the panel may be gone when it ends, so the callback holds a
    // Ref and checks it. The timestamp is written first and does not need the panel.
    Platform::Ref<AgePanelBehaviour> self(this);
    ShowTimeSkipVideo(_nextAge, "age_time_skip", [self] {
        // The time of the last video is kept whether or not it rewarded.
        if (Velmora::Settings* settings = GameMaster::Settings())
            settings->SetAgeAdViewTimestamp(QuorlinLogic::Timer::Timestamp());
        if (AgePanelBehaviour* panel = self.Get())
            panel->Refresh();
    });
}

// ---- NewEonPresentationPanelBehaviour

void NewEonPresentationPanelBehaviour::OnSpawned()
{
    PopableObject::OnSpawned();
    // Listens while asleep: an age change is noticed whether or not the popup is shown.
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnAgeStateChanged, [this] { CheckIfIsAboutToShow(); });
    // A scene change is a second chance for an age change that CheckIfIsAboutToShow held back in a
    // scene that does not allow it.
    if (EventsManager* events = GameMaster::Events())
        _subscriptions.AddIgnoringArguments(events->OnGameSceneChanged, [this] { CheckIfIsAboutToShow(); });
    // Starts from the stored mark rather than the current age, so an age reached but not yet shown
    // before a restart still counts as new.
    _currentAgeType = GameManager::Ages().GetLastShownAgeType();
}

void NewEonPresentationPanelBehaviour::OnDestroy()
{
    // Released here and not in OnDisable, because the panel has to keep listening while hidden.
    _subscriptions.Reset();
    PopableObject::OnDestroy();
}

void NewEonPresentationPanelBehaviour::OnEnable()
{
    _currentAgeType = GameManager::Ages().GetLastShownAgeType();
    PopableObject::OnEnable();
}

// Presents or silently settles a new age. If age 4 follows age 3, the first call sees 4 against 3
// and goes on; a second call for the same change sees 4 against 4 and returns.
void NewEonPresentationPanelBehaviour::CheckIfIsAboutToShow()
{
    QuorlinLogic::Ages& ages = GameManager::Ages();
    const QuorlinLogic::AgeType current = ages.CurrentAge();
    if (current == _currentAgeType)
        return;
    // Returns before the new age is noted, so the difference remains and the next event tries
    // again. With no scene manager or no current scene, nothing holds the age back.
    if (Velmora::SceneManager* scenes = GameMaster::SceneManager())
        if (const GameScene* scene = scenes->GetCurrentGameScene(); scene && scene->DontSwitchAges)
            return;
    _currentAgeType = current;
    // Marks the age shown and, while its reward is unclaimed, pending: the claim below (or the
    // start-up's, after a stop) goes through that mark, so it happens exactly once.
    ages.SaveCurrentAgeAsShown();
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    const bool ageScreenOpen = popups && popups->IsOpened(PopAbleType::Age);
    // The presentation appears when auto research cannot be used, or when the age screen is open
    // and the player is looking at ages anyway. Otherwise the reward is claimed below without a
    // popup.
    if (!GameManager::Autoresearch().IsAbleToUseAutoResearch() || ageScreenOpen) {
        if (popups)
            popups->Show(PopAbleType::NewAgePresentation);
        return;
    }
    ages.ClaimPendingAgeReward(true);
}

void NewEonPresentationPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    std::shared_ptr<QuorlinLogic::Age> age = GameManager::Ages().GetCurrent();
    if (!age) {
        Harrowby::Log::Error("Current Age is null");
        if (Velmora::PopupManager* popups = GameMaster::PopupManager())
            popups->Hide();
        return;
    }
    // The event name ends with the number of the age's type, so type 4 sends "Eon_4".
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent("Eon_" + std::to_string(static_cast<int>(age->Type)), true);
    if (Platform::Image* icon = _eonIcon.Get()) {
        std::shared_ptr<SpriteAsset> sprite = Resources::LoadAgeSprite(age->Type);
        icon->SetSprite(sprite ? sprite->Sprite() : AgeSymbol(*age));
        // The builder leaves the image disabled while it has no sprite, so it has to be enabled
        // once one is set.
        icon->SetEnabled(true);
    }
    SetText(_eonName, age->GetName());
}

void NewEonPresentationPanelBehaviour::Show()
{
    PopableObject::Show();
    // The same panel serves every new age, so each showing has to clear the flag or the next age's
    // reward would be skipped when it hides.
    _rewardClaimed = false;
    AudioManagerBehaviour::PlayNewEon();
}

// Input and the continue button are enabled only once the show animation has ended, so the popup
// cannot be continued halfway through it.
void NewEonPresentationPanelBehaviour::OnShowAnimationFinished()
{
    PopableObject::OnShowAnimationFinished();
    if (Platform::CanvasGroup* group = CanvasGroup()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
    }
    ShowObject(_button, true);
}

// Only starts the hide; the reward follows in OnHideAnimationFinished, so closing the popup by
// another route claims it too.
void NewEonPresentationPanelBehaviour::OnClickContinue()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
}

void NewEonPresentationPanelBehaviour::OnHideAnimationFinished()
{
    PopableObject::OnHideAnimationFinished();
    // Put away again so that the next showing also starts without the button.
    ShowObject(_button, false);
    std::shared_ptr<QuorlinLogic::Age> age = GameManager::Ages().GetCurrent();
    if (age && age->Reward && !_rewardClaimed) {
        // Set before the claim, so a further end of hide, even one caused by the claim itself,
        // does not ask for the reward again.
        _rewardClaimed = true;
        GameManager::Ages().ClaimPendingAgeReward();
    }
}

// ---- The builders

namespace {

ScreenButton WindowButton(const char* name, SceneObject& window, Kit::Vector2 at, Kit::Vector2 size)
{
    ScreenButton button = ScreenButton::Make(name, window, at, size);
    if (Platform::Text* label = button.Label.Get())
        label->SetFontSize(Theme::SmallSize);
    return button;
}

// Makes a label on its own centred object. The optional holder receives that object, for callers
// that must show or hide the whole label and not just change its text.
Platform::Text* WindowLabel(const char* name, SceneObject& window, Kit::Vector2 at, Kit::Vector2 size,
    const Kit::LabelStyle& style, Platform::Ref<SceneObject>* holder = nullptr)
{
    SceneObject* object = Kit::Centred(name, window, at, size);
    if (holder)
        *holder = object;
    return Kit::Label(*object, style);
}

} // namespace

PopableObject* MakeAgePanel(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {960.0f, 1400.0f};
    options.TitleKey = "AGE_TITLE";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("Age", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<AgePanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    // Between the top bar and the bottom menu, as the research screen, so the title stays in sight.
    PlaceBetweenBars(frame, static_cast<PopableObject&>(*panel));
    Platform::Ref<AgePanelBehaviour> self(panel);
    SceneObject& window = *frame.Window;
    AgePanelBehaviour::Parts parts;

    // The current age: its picture and name, then the next age's name below an arrow.
    SceneObject* current = Kit::Centred("Current", window, {0.0f, 340.0f}, {320.0f, 320.0f});
    Kit::Picture(*current, Theme::FrameSprite, Theme::TierColor(3));
    Platform::Image* image = Kit::Picture(*Kit::Stretched("Image", *current, 16.0f), Platform::SpriteRef());
    image->SetPreserveAspect(true);
    // Disabled until Setup has a sprite for it, so no blank image shows on the frame.
    image->SetEnabled(false);
    parts.CurrentAgeImage = image;
    Kit::LabelStyle name = Kit::Heading;
    parts.CurrentAgeName = WindowLabel("Name", window, {0.0f, 130.0f}, {800.0f, 64.0f}, name);
    Kit::LabelStyle next = Kit::Heading;
    next.Color = Theme::Jules;
    WindowLabel("Arrow", window, {0.0f, 70.0f}, {800.0f, 56.0f}, Kit::Heading)->SetText("▼");
    parts.NextAgeName = WindowLabel("Next", window, {0.0f, 10.0f}, {800.0f, 64.0f}, next);
    Kit::LabelStyle small = Kit::Small;
    small.Wrap = true;
    parts.Requirement = WindowLabel("Requirements", window, {0.0f, -110.0f}, {800.0f, 160.0f}, small);
    Kit::LabelStyle reward = Kit::Small;
    reward.Color = Theme::Jules;
    reward.Wrap = true;
    // The reward's object is kept as well, because SetupReward hides it when there is nothing to
    // show.
    parts.Reward = WindowLabel("Reward", window, {0.0f, -240.0f}, {800.0f, 96.0f}, reward, &parts.RewardGo);

    parts.Progress = Kit::MakeProgressBar("Progress", window, {0.0f, -330.0f}, {800.0f, Theme::ProgressHeight});
    Kit::LabelStyle time = Kit::Amount;
    time.Size = Theme::BodySize;
    parts.TimeLeft = WindowLabel("Time", window, {0.0f, -390.0f}, {800.0f, 56.0f}, time);
    // Start spans x from -280 to 280 and so overlaps the two buttons below it, at -410 to -10 and
    // 10 to 410. This works because Start is hidden while the age is in progress, and Accelerate
    // is shown only then.
    parts.Invent = WindowButton("Start", window, {0.0f, -520.0f}, {560.0f, 140.0f});
    parts.Accelerate = WindowButton("Accelerate", window, {-210.0f, -520.0f}, {400.0f, 140.0f});
    parts.WideoAd = WindowButton("Ad", window, {210.0f, -520.0f}, {400.0f, 140.0f});

    // The tutorial's highlights around the requirements and the start button.
    SceneObject* lightReq = Kit::Centred("LightUpRequirements", window, {0.0f, -110.0f}, {840.0f, 180.0f});
    Kit::Picture(*lightReq, Theme::OutlineSprite, Theme::Jules);
    lightReq->SetActive(false);
    parts.TutorialLightUpReq = lightReq;
    SceneObject* lightStart = Kit::Centred("LightUpStart", window, {0.0f, -520.0f}, {584.0f, 164.0f});
    Kit::Picture(*lightStart, Theme::OutlineSprite, Theme::Jules);
    lightStart->SetActive(false);
    parts.TutorialLightUpProcessButton = lightStart;

    // Copied once every part is filled in; a part added after this line would not reach the panel.
    panel->_parts = parts;
    // The listener holds a Ref and a method pointer rather than the bare panel, so a click that
    // arrives after the panel is gone does nothing.
    auto bind = [self](const ScreenButton& button, void (AgePanelBehaviour::*click)()) {
        if (Platform::Button* b = button.Button.Get())
            b->AddListener([self, click] {
                if (AgePanelBehaviour* p = self.Get())
                    (p->*click)();
            });
    };
    bind(parts.Invent, &AgePanelBehaviour::OnClickInvent);
    bind(parts.Accelerate, &AgePanelBehaviour::OnClickAccelerate);
    bind(parts.WideoAd, &AgePanelBehaviour::OnClickWatchAdButton);
    return panel;
}

PopableObject* MakeNewAgePresentationPanel(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {880.0f, 1000.0f};
    options.TitleKey = "NEW_AGE_TITLE";
    // There is no close button, so the player leaves through Continue, which the panel shows when
    // its show animation ends.
    options.CloseButton = false;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("NewAgePresentation", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<NewEonPresentationPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    SceneObject& window = *frame.Window;
    // The age's picture on a frame (the frame stays when a build has no picture of that age).
    SceneObject* frameObject = Kit::Centred("Frame", window, {0.0f, 80.0f}, {480.0f, 480.0f});
    Kit::Picture(*frameObject, Theme::FrameSprite, Theme::TierColor(3));
    // At 440 on a 480 frame with the same centre, the icon leaves a border of 20 on each side.
    SceneObject* icon = Kit::Centred("Icon", window, {0.0f, 80.0f}, {440.0f, 440.0f});
    Platform::Image* image = Kit::Picture(*icon, Platform::SpriteRef());
    image->SetPreserveAspect(true);
    image->SetEnabled(false);
    panel->_eonIcon = image;
    Kit::LabelStyle name = Kit::Heading;
    name.Color = Theme::Jules;
    panel->_eonName = WindowLabel("Name", window, {0.0f, -220.0f}, {800.0f, 72.0f}, name);
    Platform::Button* button = Kit::TextButton("Continue", window, {0.0f, -380.0f}, {480.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "BUTTON_CONTINUE");
    // Starts hidden; OnShowAnimationFinished shows it and OnHideAnimationFinished hides it again.
    button->GetSceneObject()->SetActive(false);
    panel->_button = button->GetSceneObject();
    Platform::Ref<NewEonPresentationPanelBehaviour> self(panel);
    button->AddListener([self] {
        if (NewEonPresentationPanelBehaviour* p = self.Get())
            p->OnClickContinue();
    });
    return panel;
}

} // namespace Velmora
