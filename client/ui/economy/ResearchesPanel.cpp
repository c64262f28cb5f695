/*
 * Draws the researches screen: a recycled list of cells, the automatic research switch and the way
 * to the ages. RefreshSlots gives the list a pointer to a lasting row for each available research,
 * and ScrollCellIndex binds a cell to such a row, so texts composed once survive scrolling. A
 * bound cell polls its research every frame and rewrites its price and time texts only on a
 * change. An invented research raises OnDeactivateResearchSlot, which leads back to RefreshSlots
 * while the panel is enabled. The builders at the end create the objects and hand them to the
 * behaviours.
 */
#include "client/ui/economy/ResearchesPanel.hpp"

#include <cmath>
#include <unordered_set>

#include "client/services/RemoteConfig.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Autoresearch.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Specie.hpp"
#include "logic/economy/Species.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

using Platform::SceneObject;
using QuorlinLogic::GameManager;

using Kit::SetText;
using Kit::ShowObject;
using Kit::Tr;
// Runs every frame for the bound cells, so the kind is set only when it differs from the wanted
// state. A hidden button keeps its old kind until it is shown again.
void ShowButton(const ScreenButton& button, bool shown, bool enabled)
{
    button.SetActive(shown);
    if (shown && button.IsInteractable() != enabled)
        button.SetKind(enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
}

// A label with an icon tag before its text (the icon's tag is empty for Unknown).
std::string WithIcon(TextIcon icon, const std::string& text)
{
    const std::string tag = IconStringGetter::GetIcon(icon);
    return tag.empty() ? text : tag + " " + text;
}

// The research pictures the resources lack, per process (the packaged pictures do not change
// while the game runs).
std::unordered_set<int>& MissingPreviews()
{
    // The set only grows and is shared by all cells, so one failed load spares every later cell
    // the same request.
    static std::unordered_set<int> missing;
    return missing;
}

float FrameDelta()
{
    // Without a frame host no time passes, and a negative delta counts as zero, so the timer that
    // adds these values up cannot run backwards.
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? static_cast<float>(std::max(0.0, host->DeltaTime())) : 0.0f;
}

Velmora::PopupManager* Popups()
{
    return GameMaster::PopupManager();
}

} // namespace

// Turns the research's state into the set of visible buttons, kept free of the scene so that it
// depends on its input alone. Running excludes both start buttons, and Skippable chooses between
// them. Idle, skippable and startable gives Skip alone; idle and neither gives a visible but
// disabled Invent; running gives Accelerate and Cancel whatever the other flags say.
ResearchButtonsState ResearchButtons(const ResearchButtonsInput& in)
{
    ResearchButtonsState out;
    if (!in.Bound) {
        // An unbound cell keeps a disabled invent button and nothing else.
        out.Invent = true;
        return out;
    }
    out.Invent = !in.Running && !in.Skippable;
    out.InventEnabled = out.Invent && in.CanStart;
    out.Skip = !in.Running && in.Skippable;
    out.Accelerate = in.Running;
    out.Cancel = in.Running;
    return out;
}

std::string ResearchModifierText(double multiplier, const std::string& icon)
{
    // Above 1 only the gain is shown: 1.5 gives 0.5, which is then written as percents. At 1 or
    // below the value is taken as it is, so 0.25 stays 0.25 and exactly 1 stays 1.
    const double shown = multiplier > 1.0 ? multiplier - 1.0 : multiplier;
    std::string text = ResearchSlotBehaviour::TAG_MOD_FORMAT;
    // The format must hold both placeholders: find gives npos for a missing one, and replace then
    // throws std::out_of_range.
    text.replace(text.find("{0}"), 3, Harrowby::StringFormatter::FormatToPercents(shown));
    text.replace(text.find("{1}"), 3, icon);
    return text;
}

// ---- ResearchSlotBehaviour

std::shared_ptr<QuorlinLogic::Item> ResearchSlotBehaviour::_videoTicket;
// Separates "not looked up yet" from "looked up and not found", which a null ticket alone could
// not tell apart.
bool ResearchSlotBehaviour::_videoTicketLookedUp = false;

std::shared_ptr<QuorlinLogic::Item> ResearchSlotBehaviour::VideoTicket()
{
    // The lookup waits for a player and then happens once per process. The flag is set before the
    // result is known, so a missing config, a bad id or an unknown template leaves the ticket null
    // from then on instead of being searched for again.
    if (!_videoTicketLookedUp && GameManager::Player()) {
        _videoTicketLookedUp = true;
        Harrowby::IConfigManager* config = GameManager::ConfigManager();
        const std::int64_t id = config ? config->GetLongValue(RemoteConfig::VIDEO_TICKET_ID) : 0;
        // The config gives 64 bits while templates are looked up by int. Ids outside 1 to the
        // largest 32-bit int are refused here, because the cast below would otherwise turn them
        // into some other id.
        if (id > 0 && id <= 2147483647)
            if (std::shared_ptr<QuorlinLogic::ItemModel> model
                = GameManager::Items().TryGetTemplateById(static_cast<int>(id)))
                _videoTicket = std::make_shared<QuorlinLogic::Item>(model, 1.0);
    }
    return _videoTicket;
}

bool ResearchSlotBehaviour::HoldsVideoTicket()
{
    std::shared_ptr<QuorlinLogic::Item> ticket = VideoTicket();
    return ticket && ticket->IsEnough(false);
}

void ResearchSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null on another type instead of throwing. The stored type
    // must be exactly ResearchRow*, as RefreshSlots puts it in; anything else leaves the cell
    // unbound. The cell does not own the row, the panel does.
    ResearchRow* const* row = std::any_cast<ResearchRow*>(&data.Data);
    _row = row ? *row : nullptr;
    _research = _row ? _row->Research : nullptr;
    // A recycled cell still shows the previous research. These values, which no ordinary cost or
    // time equals, make the update methods below write their texts anew even when the new research
    // happens to have the same numbers.
    _lastAccelerationCost = std::numeric_limits<std::int64_t>::max();
    _lastSeconds = std::numeric_limits<int>::max();
    _lastDuration = -1.0;
    Setup();
}

void ResearchSlotBehaviour::SetResearch(std::shared_ptr<QuorlinLogic::Research> research)
{
    // Bound without a row there is nowhere to keep texts, so KeptTexts returns null and each Setup
    // composes them directly.
    _row = nullptr;
    _research = std::move(research);
    _lastAccelerationCost = std::numeric_limits<std::int64_t>::max();
    _lastSeconds = std::numeric_limits<int>::max();
    _lastDuration = -1.0;
    Setup();
}

void ResearchSlotBehaviour::Setup()
{
    // The button texts come first because they set _price, which KeptTexts compares with the price
    // of the kept texts. Called earlier, the steps below would compare with the price of the
    // research shown before.
    SetupButtonTexts();
    UpdateButtons();
    UpdateAccelerateButton();
    QuorlinLogic::Research* research = _research.get();
    if (const ResearchRow::Texts* kept = KeptTexts()) {
        SetText(_parts.Name, kept->Name);
        SetText(_parts.Description, kept->Description);
    } else {
        SetText(_parts.Name, research ? Tr(research->Name) : std::string());
        SetText(_parts.Description, research ? Tr(research->Description) : std::string());
    }
    UpdateTimeLeft();
    // Follows UpdateTimeLeft, which refreshes _lastSeconds, the time the video button is drawn
    // from. Forcing it skips the wait between checks, so a newly bound cell does not keep the old
    // cell's button.
    UpdateWatchAdButton(true);
    SetupPreview();
    if (FamilyIconBehaviour* icon = _parts.FamilyIcon.Get())
        icon->Setup(research && research->IncomeObjectTargetId > 0 ? research->IncomeObjectTargetId : 0);
    SetupUnlocks();
    SetupSpecieSlot();
    SetupModifier();
    SetupTutorialHelper();
    UpdateProgress();
}

void ResearchSlotBehaviour::SetupButtonTexts()
{
    QuorlinLogic::Research* research = _research.get();
    if (!research) {
        _parts.Invent.SetText(Tr("BUTTON_INVENT"));
        _parts.Accelerate.SetText(Tr("BUTTON_INSTANT_INVENTION"));
        return;
    }
    _price = QuorlinLogic::StringFormat::FormatJulesCurrency(research->GetInventionCost());
    // For a cell bound to a row this call composes the texts when they are out of date, and the
    // later steps of the same Setup find them ready.
    if (const ResearchRow::Texts* kept = KeptTexts()) {
        _parts.Invent.SetText(kept->Invent);
        _parts.SkipForTicket.SetText(kept->Skip);
        return;
    }
    _parts.Invent.SetText(Tr("BUTTON_INVENT") + "\n" + WithIcon(TextIcon::Jule, _price));
    _parts.SkipForTicket.SetText(Tr("BTN_INSTANT_RESEARCH") + "\n" + WithIcon(TextIcon::SpeedTicket, "1") + "  "
        + WithIcon(TextIcon::Jule, _price));
}

// Returns the texts kept in the row, composing them again when the price or the language has
// changed, or null when the cell has no row or the row belongs to another research. Because the
// row outlives the cell's binding, scrolling back to a research costs two comparisons instead of
// translations and lookups. The result points into the row, and a later call may rewrite it.
const ResearchRow::Texts* ResearchSlotBehaviour::KeptTexts()
{
    if (!_row || !_research || _row->Research != _research)
        return nullptr;
    ResearchRow::Texts& kept = _row->Kept;
    const std::optional<std::string> code = Harrowby::LanguageDictionary::ChosenLanguageCode();
    // The view points into code, which therefore has to stay alive to the end of the method; the
    // row takes its own copy. No chosen language counts as an empty code, so it too can match a
    // kept one.
    const std::string_view language = code ? std::string_view(*code) : std::string_view();
    if (kept.Composed && kept.Price == _price && kept.Language == language)
        return &kept;
    QuorlinLogic::Research& research = *_research;
    kept.Price = _price;
    kept.Language.assign(language);
    kept.Invent = Tr("BUTTON_INVENT") + "\n" + WithIcon(TextIcon::Jule, _price);
    kept.Skip = Tr("BTN_INSTANT_RESEARCH") + "\n" + WithIcon(TextIcon::SpeedTicket, "1") + "  "
        + WithIcon(TextIcon::Jule, _price);
    kept.Name = Tr(research.Name);
    kept.Description = Tr(research.Description);
    kept.Modifier = research.IncomeObjectTargetId > 0 && research.IncomeObjectMultiplier > 0
        ? ResearchModifierText(research.IncomeObjectMultiplier, IconStringGetter::GetIcon(TextIcon::Jule))
        : std::string();
    const std::optional<std::string> unlocks = research.GetUnlockedResearchInfo();
    // Kept apart from the text so that SetupUnlocks can hide the whole line without looking at the
    // string.
    kept.HasUnlocks = unlocks && !unlocks->empty();
    kept.Unlocks = kept.HasUnlocks ? Platform::EscapeRichText(*unlocks) : std::string();
    std::shared_ptr<QuorlinLogic::Specie> specie
        = research.SpecieIdToUnlock > 0 ? GameManager::Species().GetById(research.SpecieIdToUnlock) : nullptr;
    kept.Specie = specie ? Tr(specie->Name) : std::string();
    // Set last, once every text is filled in; RefreshSlots clears it when the row receives another
    // research object.
    kept.Composed = true;
    return &kept;
}

void ResearchSlotBehaviour::UpdateButtons()
{
    QuorlinLogic::Research* research = _research.get();
    ResearchButtonsInput in;
    in.Bound = research != nullptr;
    // An unbound cell leaves the three flags at the defaults of the input, since ResearchButtons
    // looks only at Bound then.
    if (research) {
        in.Running = research->IsInProgress();
        in.CanStart = research->InventCanBeStarted();
        in.Skippable = research->IsAbleToBeSkippedWithTicket();
    }
    const ResearchButtonsState state = ResearchButtons(in);
    ShowButton(_parts.Invent, state.Invent, state.InventEnabled);
    // The ticket skip has to pass the same start condition as the plain start: a skippable
    // research that cannot be started shows the button disabled.
    ShowButton(_parts.SkipForTicket, state.Skip, state.Skip && in.CanStart);
    _parts.Accelerate.SetActive(state.Accelerate);
    _parts.Cancel.SetActive(state.Cancel);
}

void ResearchSlotBehaviour::UpdateAccelerateButton()
{
    QuorlinLogic::Research* research = _research.get();
    if (!research || !research->IsInProgress())
        return;
    const std::int64_t cost = research->CurrentAccelerationCost();
    // The cost is asked for every frame, but the translated and formatted text is built only when
    // the number differs from the one last drawn.
    if (cost == _lastAccelerationCost)
        return;
    _lastAccelerationCost = cost;
    const std::string text = Tr("BUTTON_INSTANT_INVENTION");
    // The logic finishes for free in the tutorial: no price then.
    if (QuorlinLogic::TutorialManager::IsFinished())
        _parts.Accelerate.SetText(text + "\n"
            + WithIcon(
                TextIcon::Premium, QuorlinLogic::StringFormat::FormatPremiumCurrency(static_cast<double>(cost))));
    else
        _parts.Accelerate.SetText(text);
}

void ResearchSlotBehaviour::UpdateWatchAdButton(bool force)
{
    // Tested on every call, ahead of the wait below, so the button disappears in the very frame in
    // which the research can no longer be skipped.
    if (!QuorlinLogic::TutorialManager::IsFinished() || !IsSkippableByVideo(_research.get())) {
        _parts.WideoAd.SetActive(false);
        return;
    }
    // Frame times add up until the check interval is reached, and a drawn check starts the count
    // at zero again. The redraw thus happens at intervals rather than each frame, while a forced
    // call draws at once and restarts the interval.
    _currentDeltaTime += FrameDelta();
    if (!force && _currentDeltaTime < TIME_BETWEEN_WATCH_ADS_CHECK)
        return;
    _currentDeltaTime = 0.0f;
    const QuorlinLogic::Config* config = GameManager::Config();
    AdButtonInput in;
    in.Running = true;
    in.LastSeconds = _lastSeconds;
    // Without a config both limits are handed over as 0; DrawTimeSkipVideoButton decides from them
    // and the last shown seconds.
    in.MinimumSecondsForAd = config ? config->MinimumSecondsForAd : 0;
    in.AdSecondsValue = config ? config->ResearchWatchAdSecondsValue : 0;
    DrawTimeSkipVideoButton(_parts.WideoAd, in);
}

void ResearchSlotBehaviour::UpdateTimeLeft()
{
    QuorlinLogic::Research* research = _research.get();
    Platform::Text* label = _parts.TimeLeft.Get();
    if (!label)
        return;
    if (!research) {
        label->GetSceneObject()->SetActive(false);
        return;
    }
    label->GetSceneObject()->SetActive(true);
    if (research->IsInProgress()) {
        // Forgets the idle duration, so that after a cancel the full duration is written again
        // even if it equals the one shown before the start.
        _lastDuration = -1.0;
        // Rounded up, so the label reaches zero only when no time is left: 12.3 seconds show as
        // 13, and 0.2 as 1. Within one such second the text is not built again.
        const int seconds = static_cast<int>(std::ceil(research->SecondsLeft()));
        if (seconds == _lastSeconds)
            return;
        _lastSeconds = seconds;
        SetText(_parts.TimeLeft, QuorlinLogic::StringFormat::Stoper(seconds, false));
        return;
    }
    // The duration it would take, written again only when it changes (no text made each frame).
    const double duration = research->SecondsLeft();
    if (duration == _lastDuration)
        return;
    _lastDuration = duration;
    SetText(_parts.TimeLeft, QuorlinLogic::StringFormat::Stoper(duration, false));
}

void ResearchSlotBehaviour::UpdateProgress()
{
    QuorlinLogic::Research* research = _research.get();
    const float progress = research && research->IsInProgress() ? research->GetProgress() : 0.0f;
    // An idle or unbound cell gets an empty bar, which also clears what a recycled cell showed
    // before. An unchanged value is not set again.
    if (_parts.Progress.Fill && _parts.Progress.Fill->FillAmount() != progress)
        Kit::SetProgress(_parts.Progress, progress, std::string());
}

void ResearchSlotBehaviour::SetupPreview()
{
    QuorlinLogic::Research* research = _research.get();
    Platform::Image* preview = _parts.Preview.Get();
    if (!preview)
        return;
    // A research that unlocks a specie shows no picture, even with a graphic id; neither does one
    // without a positive id.
    if (!research || research->SpecieIdToUnlock > 0 || research->GraphicId <= 0) {
        preview->SetEnabled(false);
        return;
    }
    const int asked = research->GraphicId;
    // A picture the game does not package is asked for once: later rows showing it skip the
    // cache, which would log its miss again on every scroll.
    if (MissingPreviews().contains(asked)) {
        preview->SetEnabled(false);
        return;
    }
    // The cell is held through a Ref because it can be destroyed before the sprite arrives.
    Platform::Ref<ResearchSlotBehaviour> self(this);
    // The answer is accepted by picture, not by research: a cell re-bound from one research to
    // another with the same GraphicId may still use it. If the picture differs by then, the result
    // is dropped, and a miss is not recorded either, so the next cell asking for it tries again.
    Resources::LoadResearchSprite(
        asked,
        [self, asked](std::shared_ptr<SpriteAsset> sprite) {
            ResearchSlotBehaviour* cell = self.Get();
            // A late sprite for a cell re-bound to another research is dropped.
            if (!cell || !cell->_research || cell->_research->GraphicId != asked)
                return;
            Platform::Image* image = cell->_parts.Preview.Get();
            if (!image)
                return;
            if (sprite)
                image->SetSprite(sprite->Sprite());
            else
                MissingPreviews().insert(asked);
            image->SetEnabled(sprite != nullptr);
        },
        this);
}

void ResearchSlotBehaviour::SetupUnlocks()
{
    if (const ResearchRow::Texts* kept = KeptTexts()) {
        if (kept->HasUnlocks)
            SetText(_parts.Unlocks, kept->Unlocks);
        // Always set, shown or not, since a recycled cell may still have the line visible from the
        // research before.
        ShowObject(_parts.UnlocksGo, kept->HasUnlocks);
        return;
    }
    QuorlinLogic::Research* research = _research.get();
    const std::optional<std::string> unlocks
        = research ? research->GetUnlockedResearchInfo() : std::optional<std::string>();
    const bool shown = unlocks && !unlocks->empty();
    if (shown)
        SetText(_parts.Unlocks, Platform::EscapeRichText(*unlocks));
    ShowObject(_parts.UnlocksGo, shown);
}

void ResearchSlotBehaviour::SetupSpecieSlot()
{
    QuorlinLogic::Research* research = _research.get();
    if (!research || research->SpecieIdToUnlock <= 0) {
        ShowObject(_parts.SpecieGo, false);
        return;
    }
    // Looked up even when the name is already kept, because a positive id without a specie must
    // hide the line and be logged instead of showing an empty name.
    std::shared_ptr<QuorlinLogic::Specie> specie = GameManager::Species().GetById(research->SpecieIdToUnlock);
    if (!specie) {
        QuorlinLogic::LogicLog::Error("Specie is null but id is bigger than zero");
        ShowObject(_parts.SpecieGo, false);
        return;
    }
    const ResearchRow::Texts* kept = KeptTexts();
    SetText(_parts.Specie, kept ? kept->Specie : Tr(specie->Name));
    ShowObject(_parts.SpecieGo, true);
}

void ResearchSlotBehaviour::SetupModifier()
{
    QuorlinLogic::Research* research = _research.get();
    // Both values must be positive, the same condition under which KeptTexts composes the
    // modifier, so a shown line has its text.
    if (!research || research->IncomeObjectTargetId <= 0 || research->IncomeObjectMultiplier <= 0) {
        ShowObject(_parts.FamilyModGo, false);
        return;
    }
    if (const ResearchRow::Texts* kept = KeptTexts())
        SetText(_parts.FamilyMod, kept->Modifier);
    else
        SetText(_parts.FamilyMod,
            ResearchModifierText(research->IncomeObjectMultiplier, IconStringGetter::GetIcon(TextIcon::Jule)));
    ShowObject(_parts.FamilyModGo, true);
}

void ResearchSlotBehaviour::SetupTutorialHelper()
{
    bool shown = false;
    QuorlinLogic::Research* research = _research.get();
    if (research && !QuorlinLogic::TutorialManager::IsFinished()) {
        auto step = GameManager::TutorialManager().GetCurrentStep();
        // The highlight needs a current step with helpers, the research highlight enabled and this
        // very research named by the step. After the tutorial the step is not asked for at all.
        shown = step && step->HelpersSetup && step->HelpersSetup->IsResearchLigtUpEnabled
            && step->HelpersSetup->ResearchId == research->Id;
    }
    ShowObject(_parts.TutorialLightUp, shown);
}

void ResearchSlotBehaviour::Update()
{
    if (!_research)
        return;
    UpdateButtons();
    UpdateAccelerateButton();
    UpdateWatchAdButton(false);
    UpdateTimeLeft();
    UpdateProgress();
    // Comes last, because the event makes the panel refresh its list, which may bind this very
    // cell to another research. Anything done after it could work on the new research with values
    // read from the old one.
    if (_research && _research->IsInvented())
        DeactivateAndRefreshSlots();
}

void ResearchSlotBehaviour::DeactivateAndRefreshSlots()
{
    // Raised as an event because the cell has no link to its panel: an enabled
    // ResearchesPanelBehaviour listens and rebuilds its list from the researches that can still be
    // invented.
    GameManager::EventManager().OnDeactivateResearchSlot.Invoke();
}

void ResearchSlotBehaviour::OnClickInvent()
{
    // The condition is tested again at the click, since the button shows the state of the last
    // update, and the means to pay may have changed since.
    if (!_research || !_research->InventCanBeStarted())
        return;
    _research->Start();
    // Redraws at once, so the start button gives way to the finish and cancel buttons without
    // waiting for the next Update.
    Setup();
}

void ResearchSlotBehaviour::OnClickAccelerate()
{
    if (!_research || !_research->CanBeAccelerated())
        return;
    _research->Accelerate();
    // A research finished here no longer belongs in the list, so the refresh is asked for directly
    // instead of being left to the check in Update.
    DeactivateAndRefreshSlots();
}

void ResearchSlotBehaviour::OnClickInstantResearch()
{
    if (_research && _research->IsAbleToBeSkippedWithTicket())
        _research->InstantByTicket();
}

void ResearchSlotBehaviour::OnClickCancel()
{
    if (!_research || !_research->IsInProgress())
        return;
    Platform::Ref<ResearchSlotBehaviour> self(this);
    // The question is about the research shown at the click. Its own shared pointer keeps it alive
    // and makes the answer cancel that one, even if the cell shows another by then; the cell
    // itself is only redrawn, and only if it still exists.
    std::shared_ptr<QuorlinLogic::Research> research = _research;
    ConfirmPopupService().SetupConfig(
        [self, research](bool yes) {
            if (!yes)
                return;
            // The answer may come after the research finished: then only the redraw.
            if (research->IsInProgress())
                research->CancelResearch();
            if (ResearchSlotBehaviour* cell = self.Get())
                cell->Setup();
        },
        "ARE_YOU_SURE_CANCEL_RESEARCH", {});
}

bool ResearchSlotBehaviour::TryUseTicket()
{
    // False means that no ticket was spent, and OnClickWatchAdButton then goes on to the video.
    // After a spent ticket the button is redrawn at once, as less time is left.
    if (!_research || !SpendVideoTicket(*_research))
        return false;
    UpdateWatchAdButton(true);
    return true;
}

void ResearchSlotBehaviour::OnClickWatchAdButton()
{
    // The order matters: whether the research can be skipped by video is tested before
    // TryUseTicket, so a late click on a finished research spends no ticket.
    if (!IsSkippableByVideo(_research.get()) || TryUseTicket())
        return;
    Platform::Ref<ResearchSlotBehaviour> self(this);
    ShowTimeSkipVideo(_research, "research", [self] {
        if (ResearchSlotBehaviour* cell = self.Get())
            cell->Setup();
    });
}

// ---- AutoresearchBotBehaviour

void AutoresearchBotBehaviour::Start()
{
    _toggle = GameManager::Autoresearch().IsAutoresearchRunning();
}

void AutoresearchBotBehaviour::Switch()
{
    // Flips the component's own flag, read from the logic once in Start, and hands the result
    // over. The objects are then drawn from the logic's state, not from this flag.
    _toggle = !_toggle;
    GameManager::Autoresearch().SetValue(_toggle);
    RefreshObjects();
}

void AutoresearchBotBehaviour::Update()
{
    // The state is polled, so a change made elsewhere, such as the automatic research becoming
    // available, shows without an event.
    RefreshObjects();
}

void AutoresearchBotBehaviour::RefreshObjects()
{
    if (!GameManager::Player())
        return;
    const QuorlinLogic::Autoresearch& automatic = GameManager::Autoresearch();
    if (Harrowby::SwitchBehaviour* available = _autoresearchBot.Get())
        if (available->Value() != automatic.IsActive())
            available->SetValue(automatic.IsActive(), true);
    const bool running = automatic.IsAutoresearchRunning();
    ShowObject(_checkMark, running);
    ShowObject(_onText, running);
    ShowObject(_offText, !running);
}

// ---- ResearchesPanelBehaviour

void ResearchesPanelBehaviour::ShowHide()
{
    Velmora::PopupManager* popups = Popups();
    if (!popups)
        return;
    if (popups->IsOpened(PopAbleType::Researches))
        popups->Hide(PopAbleType::Researches, nullptr);
    else
        popups->Show(PopAbleType::Researches);
}

void ResearchesPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    RefreshSlots();
}

// Fills the list anew from the researches that can be invented. It runs on opening and on both
// events taken in OnEnable, and does nothing before the builder has set the list.
void ResearchesPanelBehaviour::RefreshSlots()
{
    Platform::RecyclingListView* list = _loopVerticalScroll.Get();
    if (!list)
        return;
    const auto& able = GameManager::Researches().GetAbleToBeInvented();
    std::vector<std::any>& data = list->Data();
    data.clear();
    for (const auto& research : able) {
        if (!research)
            continue;
        // Rows are found by research id and are not removed here, so their kept texts last from
        // one refresh to the next. Each row is a separate allocation, and the raw pointers in the
        // list's data stay valid while the map grows.
        std::unique_ptr<ResearchRow>& row = _rows[research->Id];
        if (!row)
            row = std::make_unique<ResearchRow>();
        // The same id may come back with a different research object. The row then takes the new
        // one and its texts are composed again on the next binding; with the same object they are
        // kept.
        if (row->Research != research) {
            row->Research = research;
            row->Kept.Composed = false;
        }
        // Stored as a plain ResearchRow*, the exact type ScrollCellIndex casts to. The panel keeps
        // the ownership.
        data.emplace_back(row.get());
    }
    list->SetTotalCount(-1);
    list->RefreshCells();
    ShowObject(_emptyInfo, able.empty());
}

ResearchSlotBehaviour* ResearchesPanelBehaviour::CellFor(int researchId) const
{
    Platform::RecyclingListView* list = _loopVerticalScroll.Get();
    if (!list)
        return nullptr;
    // Only rows between the first and last visible one have a cell to return, so a research
    // scrolled out of view gives null even though it is in the list. The cell found is valid for
    // that research only until it is recycled.
    for (int row = list->FirstVisibleRow(); row <= list->LastVisibleRow(); ++row)
        if (SceneObject* cell = list->CellForRow(row))
            if (auto* slot = cell->GetComponent<ResearchSlotBehaviour>())
                if (slot->Research() && slot->Research()->Id == researchId)
                    return slot;
    return nullptr;
}

void ResearchesPanelBehaviour::ShowAges()
{
    if (Velmora::PopupManager* popups = Popups())
        popups->Show(PopAbleType::Age);
}

void ResearchesPanelBehaviour::OnEnable()
{
    MinimizablePopup::OnEnable();
    auto& events = GameManager::EventManager();
    // The handlers capture this directly. They have to be dropped in OnDisable, or an event could
    // call a panel that is hidden or already destroyed.
    _subscriptions.AddIgnoringArguments(events.OnDeactivateResearchSlot, [this] { RefreshSlots(); });
    _subscriptions.AddIgnoringArguments(events.OnResearchesStateChanged, [this] { RefreshSlots(); });
}

void ResearchesPanelBehaviour::OnDisable()
{
    MinimizablePopup::OnDisable();
    _subscriptions.Reset();
}

// ---- The builder

namespace {

// Must hold the tallest column of BuildCell: the cancel button starts 280 below the top and is 88
// high, which ends at 368 and leaves 32 of the 400.
constexpr float CELL_HEIGHT = 400.0f;

Platform::Text* CellLabel(const char* name, SceneObject& cell, Kit::Vector2 at, Kit::Vector2 size,
    const Kit::LabelStyle& style, Platform::Ref<SceneObject>* holder = nullptr)
{
    SceneObject* object = Kit::Anchored(name, cell, {0.0f, 1.0f}, at, size);
    // The holder receives the label's object, so the caller can hide the whole line instead of
    // emptying its text.
    if (holder)
        *holder = object;
    return Kit::Label(*object, style);
}

ScreenButton CellButton(const char* name, SceneObject& cell, Kit::Vector2 at, Kit::Vector2 size)
{
    SceneObject* holder = Kit::Anchored(name, cell, {1.0f, 1.0f}, at, size);
    // The kit's button fills the holder (centred at no offset); the holder keeps the path short.
    ScreenButton button = ScreenButton::Make("Button", *holder, {0.0f, 0.0f}, size);
    if (Platform::Text* label = button.Label.Get())
        label->SetFontSize(Theme::SmallSize);
    return button;
}

// Builds the objects of one list cell, collects them in Parts and gives those to a new
// ResearchSlotBehaviour. No research is known yet: texts, pictures and most buttons get their
// content when the list binds the cell. Lines on the left are placed from the top, the bar and the
// time from the bottom, the buttons from the right edge.
void BuildCell(SceneObject& cell)
{
    Kit::Card(cell);
    ResearchSlotBehaviour::Parts parts;

    // The family's symbol on its frame, the research's picture over it.
    SceneObject* family = Kit::Anchored("Family", cell, {0.0f, 1.0f}, {24.0f, -24.0f}, {144.0f, 144.0f});
    Kit::Picture(*family, Theme::FrameSprite, Theme::TierColor(2));
    SceneObject* symbol = Kit::Stretched("Symbol", *family, 24.0f);
    Platform::Image* symbolImage = Kit::Picture(*symbol, Platform::SpriteRef());
    symbolImage->SetPreserveAspect(true);
    auto* familyIcon = symbol->AddComponent<FamilyIconBehaviour>();
    familyIcon->_image = symbolImage;
    parts.FamilyIcon = familyIcon;
    Platform::Image* preview = Kit::Picture(*Kit::Stretched("Preview", *family, 8.0f), Platform::SpriteRef());
    preview->SetPreserveAspect(true);
    // Stays off until SetupPreview has a sprite, so an empty image does not cover the family
    // symbol beneath it.
    preview->SetEnabled(false);
    parts.Preview = preview;

    Kit::LabelStyle name = Kit::Heading;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    parts.Name = CellLabel("Name", cell, {184.0f, -20.0f}, {440.0f, 60.0f}, name);
    Kit::LabelStyle description = Kit::Small;
    description.Alignment = Platform::TextAnchor::UpperLeft;
    description.Wrap = true;
    parts.Description = CellLabel("Description", cell, {184.0f, -84.0f}, {440.0f, 88.0f}, description);

    Kit::LabelStyle small = Kit::Caption;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    Kit::LabelStyle modifier = small;
    modifier.Color = Theme::Jules;
    modifier.Bold = true;
    parts.FamilyMod = CellLabel("Modifier", cell, {184.0f, -176.0f}, {440.0f, 44.0f}, modifier, &parts.FamilyModGo);
    Kit::LabelStyle specie = small;
    specie.Color = Theme::Watts;
    parts.Specie = CellLabel("Specie", cell, {24.0f, -176.0f}, {152.0f, 44.0f}, specie, &parts.SpecieGo);
    Kit::LabelStyle unlocks = small;
    unlocks.Color = Theme::TextMuted;
    unlocks.Alignment = Platform::TextAnchor::UpperLeft;
    parts.Unlocks = CellLabel("Unlocks", cell, {24.0f, -228.0f}, {600.0f, 60.0f}, unlocks, &parts.UnlocksGo);

    // The progress bar with the time left beside it, along the cell's bottom.
    parts.Progress = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {600.0f, Theme::ProgressHeight});
    {
        auto* rect = parts.Progress.Root->GetComponent<Platform::RectTransform>();
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetPivot({0.0f, 0.0f});
        rect->SetAnchoredPosition({24.0f, 32.0f});
    }
    Kit::LabelStyle time = Kit::Amount;
    time.Size = Theme::BodySize;
    time.Alignment = Platform::TextAnchor::MiddleLeft;
    // Stands 8 above the bar, whose bottom is at 32: the offset is 32 plus the bar's height plus
    // 8.
    parts.TimeLeft = Kit::Label(
        *Kit::Anchored("Time", cell, {0.0f, 0.0f}, {24.0f, 32.0f + Theme::ProgressHeight + 8.0f}, {400.0f, 52.0f}),
        time);

    // The buttons on the right: the start (or the ticket skip) and, while running, the finish,
    // the video and the cancel.
    const Kit::Vector2 wide{300.0f, 120.0f};
    // Invent and Accelerate share one place, which works because ResearchButtons never shows both:
    // one needs an idle research, the other a running one. The rows are 8 apart: 24 + 120 + 8
    // gives 152, and 152 + 120 + 8 gives 280.
    parts.Invent = CellButton("Invent", cell, {-24.0f, -24.0f}, wide);
    parts.SkipForTicket = CellButton("Skip", cell, {-24.0f, -152.0f}, wide);
    parts.Accelerate = CellButton("Accelerate", cell, {-24.0f, -24.0f}, wide);
    parts.WideoAd = CellButton("Ad", cell, {-24.0f, -152.0f}, wide);
    parts.Cancel = CellButton("Cancel", cell, {-24.0f, -280.0f}, {300.0f, 88.0f});
    parts.Cancel.SetKind(Kit::ButtonKind::Secondary);
    parts.Cancel.SetText(Tr("BUTTON_CANCEL"));

    // The tutorial's highlight around the start button.
    SceneObject* lightUp = Kit::Anchored("LightUp", cell, {1.0f, 1.0f}, {-12.0f, -12.0f}, {324.0f, 144.0f});
    Kit::Picture(*lightUp, Theme::OutlineSprite, Theme::Jules);
    lightUp->SetActive(false);
    parts.TutorialLightUp = lightUp;

    auto* behaviour = cell.AddComponent<ResearchSlotBehaviour>();
    behaviour->_parts = parts;
    Platform::Ref<ResearchSlotBehaviour> self(behaviour);
    // Ties a button to a method of the cell's behaviour. The listener holds the cell through a
    // Ref, so a click that comes after the cell is destroyed does nothing.
    auto bind = [self](const ScreenButton& button, void (ResearchSlotBehaviour::*click)()) {
        if (Platform::Button* b = button.Button.Get())
            b->AddListener([self, click] {
                if (ResearchSlotBehaviour* s = self.Get())
                    (s->*click)();
            });
    };
    bind(parts.Invent, &ResearchSlotBehaviour::OnClickInvent);
    bind(parts.SkipForTicket, &ResearchSlotBehaviour::OnClickInstantResearch);
    bind(parts.Accelerate, &ResearchSlotBehaviour::OnClickAccelerate);
    bind(parts.WideoAd, &ResearchSlotBehaviour::OnClickWatchAdButton);
    bind(parts.Cancel, &ResearchSlotBehaviour::OnClickCancel);
}

// The automatic research switch along the window's bottom: its on side a toggle button with the
// check mark and the on or off text, its off side the note that VIP players have it.
void BuildAutoresearchSwitch(SceneObject& window, float height)
{
    SceneObject* row
        = Kit::Anchored("Autoresearch", window, {0.5f, 0.0f}, {0.0f, Theme::PanelPadding}, {968.0f, height});
    // With the pivot at the bottom centre the row grows upwards from the padding, which the list's
    // lower edge in MakeResearchesPanel counts on.
    row->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 0.0f});
    auto* bot = row->AddComponent<AutoresearchBotBehaviour>();
    SceneObject* on = Kit::Stretched("On", *row);
    Platform::Button* toggle = Kit::TextButton(
        "Switch", *on, {0.0f, 0.0f}, {520.0f, height}, Kit::ButtonKind::Secondary, "AUTORESEARCH_LABEL");
    if (Platform::Transform* label = toggle->GetSceneObject()->GetTransform().Find("Label")) {
        auto* rect = label->GetSceneObject()->GetComponent<Platform::RectTransform>();
        // Keeps the label clear of its neighbours: on the left the box takes 24 + 64 and 8 stay
        // free, which makes 96; on the right the state text takes 24 + 96, which makes 120.
        rect->SetOffsetMin({96.0f, 0.0f});
        rect->SetOffsetMax({-120.0f, 0.0f});
    }
    SceneObject* box = Kit::Anchored("Box", *toggle->GetSceneObject(), {0.0f, 0.5f}, {24.0f, 0.0f}, {64.0f, 64.0f});
    box->GetComponent<Platform::RectTransform>()->SetPivot({0.0f, 0.5f});
    Kit::Picture(*box, Theme::OutlineSprite, Theme::Outline);
    SceneObject* check = Kit::Stretched("Check", *box);
    Kit::LabelStyle mark = Kit::Heading;
    mark.Color = Theme::Positive;
    Kit::Label(*check, mark)->SetText("\xE2\x9C\x93");
    Kit::LabelStyle state = Kit::Body;
    state.Bold = true;
    state.Color = Theme::Positive;
    // The on and off texts lie at the same place with the same size; RefreshObjects shows one and
    // hides the other.
    SceneObject* onText
        = Kit::Anchored("OnText", *toggle->GetSceneObject(), {1.0f, 0.5f}, {-24.0f, 0.0f}, {96.0f, 56.0f});
    onText->GetComponent<Platform::RectTransform>()->SetPivot({1.0f, 0.5f});
    Kit::KeyLabel(*onText, "AUTORESEARCH_ON", state);
    state.Color = Theme::TextMuted;
    SceneObject* offText
        = Kit::Anchored("OffText", *toggle->GetSceneObject(), {1.0f, 0.5f}, {-24.0f, 0.0f}, {96.0f, 56.0f});
    offText->GetComponent<Platform::RectTransform>()->SetPivot({1.0f, 0.5f});
    Kit::KeyLabel(*offText, "AUTORESEARCH_OFF", state);
    SceneObject* off = Kit::Stretched("Off", *row);
    Kit::LabelStyle note = Kit::Small;
    Kit::KeyLabel(*off, "AUTORESEARCH_VIP_ONLY", note);
    auto* available = row->AddComponent<Harrowby::SwitchBehaviour>();
    available->TrueObject = on;
    available->FalseObject = off;
    bot->_autoresearchBot = available;
    bot->_checkMark = check;
    bot->_onText = onText;
    bot->_offText = offText;
    Platform::Ref<AutoresearchBotBehaviour> self(bot);
    toggle->AddListener([self] {
        if (AutoresearchBotBehaviour* b = self.Get())
            b->Switch();
    });
}

} // namespace

PopableObject* MakeResearchesPanel(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {1032.0f, 1320.0f};
    options.TitleKey = "RESEARCHES_TITLE";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("Researches", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<ResearchesPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    // Between the top bar and the bottom menu, with its fold button.
    PlaceBetweenBars(frame, *panel);
    Platform::Ref<ResearchesPanelBehaviour> self(panel);

    // The way to the age screen, left of the fold (the title keeps the left).
    Platform::Button* ages = Kit::TextButton(
        "Ages", *frame.Window, {0.0f, 0.0f}, {280.0f, Theme::CloseButton}, Kit::ButtonKind::Secondary, "BUTTON_AGES");
    {
        auto* rect = ages->GetSceneObject()->GetComponent<Platform::RectTransform>();
        rect->SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({1.0f, 1.0f});
        // Two close-button widths with their gaps are left free on the right, for the close and
        // the fold button.
        rect->SetAnchoredPosition(
            {-Theme::Step * 2.0f - (Theme::CloseButton + Theme::RowGap) * 2.0f, -Theme::Step * 2.0f});
    }
    ages->AddListener([self] {
        if (ResearchesPanelBehaviour* p = self.Get())
            p->ShowAges();
    });

    // The list under the title row, above the automatic research switch.
    constexpr float SWITCH_ROW = 104.0f;
    Kit::ListParts list = Kit::MakeList("List", *frame.Window, CELL_HEIGHT, BuildCell, "NO_RESEARCHES");
    {
        auto* rect = list.Root->GetComponent<Platform::RectTransform>();
        // The lower edge adds up the window's padding, the switch row and one gap, so the list
        // ends just above the switch. SWITCH_ROW is also the height given to
        // BuildAutoresearchSwitch, which keeps the two in step.
        rect->SetOffsetMin({Theme::PanelPadding, Theme::PanelPadding + SWITCH_ROW + Theme::RowGap});
        rect->SetOffsetMax({-Theme::PanelPadding, -160.0f});
    }
    BuildAutoresearchSwitch(*frame.Window, SWITCH_ROW);
    // From here on RefreshSlots can work; before the list is set it returns without doing
    // anything.
    panel->_loopVerticalScroll = list.List;
    panel->_emptyInfo = list.Empty;
    return panel;
}

} // namespace Velmora
