/*
 * Draws the mine window, its stamina panel and the world button that leads to it, and builds their
 * scene objects in code. State lives in the backend's mine object: the views keep little more than
 * a slot pointer, a last drawn second and a lock, and read the rest again on each redraw. Clicks
 * call the mine, and redraws are driven by events subscribed to in OnEnable and dropped in
 * OnDisable, or by polling in Update. The builders at the end fill the references the behaviours
 * read, and a built popup shows real mine data only after its Setup has run.
 */
#include "client/ui/hellmine/HellMinePopup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/services/RemoteConfig.hpp"
#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/hellmine/MineSocialBar.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/WorldButtons.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/data/Timer.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/events/FieldSlot.hpp"
#include "logic/events/HellMine.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/social/Leaderboards.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// The mine is fetched through the backend on each call and no view stores the reference, so every
// read sees the current state.
QuorlinLogic::HellMine& Mine()
{
    return GameManager::Backend().HellMine();
}

// Gives 0 while nobody is logged in, so the floor label can be drawn before the login's answer.
int MineFloor()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user ? user->MineFloor() : 0;
}

double OwnedOf(int itemId)
{
    return ItemExtensions::OwnedAmount(GameManager::Items().GetItem(itemId));
}

// Without a config the id is 0, and callers pass that 0 on to OwnedOf as an item id.
int PotionId()
{
    const QuorlinLogic::Config* config = GameManager::Config();
    return config ? config->MinePotionId : 0;
}

// An icon without a tag yields the bare text, so no stray blank stands before the label.
std::string WithIcon(TextIcon icon, const std::string& text)
{
    const std::string tag = IconStringGetter::GetIcon(icon);
    return tag.empty() ? text : tag + " " + text;
}

std::string Fraction(int value, int maximum)
{
    return std::to_string(value) + "/" + std::to_string(maximum);
}

void ShowKind(PopAbleType kind, Harrowby::PopupParameter parameter = {})
{
    ShowOrArrivesLater(kind, std::move(parameter));
}

// The ticket and the flag go together: a null ticket alone could mean either "not looked up yet"
// or "looked up, none configured". Both are shared by all panels.
std::shared_ptr<QuorlinLogic::Item> g_videoTicket;
bool g_videoTicketLookedUp = false;

} // namespace

// A ticket goes before a video, and the cooldown overrides both. With a ticket held and the
// cooldown running, the result keeps the ticket's icon and label but has Enabled false. With
// neither ticket nor video, the defaults of FreePotsButtonState stand.
FreePotsButtonState FreePotsButton(bool holdsTicket, bool videoReady, bool cooldownRunning)
{
    FreePotsButtonState state;
    if (holdsTicket) {
        state.Icon = TextIcon::VideoTicket;
        state.Label = "VIDEO_BUTTON_FREE_POTS";
        state.Enabled = true;
    } else if (videoReady) {
        state.Icon = TextIcon::Video;
        state.Label = "VIDEO_BUTTON_FREE_POTS";
        state.Enabled = true;
    }
    // The logic grants nothing during the cooldown: a ticket or a video spent then would be lost.
    if (cooldownRunning)
        state.Enabled = false;
    return state;
}

// ---- FieldSlotBehaviour

void FieldSlotBehaviour::OnEnable()
{
    // Starting from an empty set keeps a repeated enable from registering the handler twice. The
    // handler captures this, so OnDisable has to drop it again.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnSlotRefreshed, [this](int id) { RefreshSlot(id); });
}

void FieldSlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// Looks the mine's kind up once and keeps a pointer the view does not own. The pointer is renewed
// only after Setup clears it, so a change of mine must come through Setup with
// refreshFieldBackground true.
const MineLook& FieldSlotBehaviour::Config()
{
    if (!_mCfg)
        _mCfg = &MineLook::Of(Mine().MineType());
    return *_mCfg;
}

// The slot is stored first because the three steps below all read it. A null slot is accepted: the
// view then shows the empty sprite and its button cannot be pressed.
void FieldSlotBehaviour::Setup(std::shared_ptr<QuorlinLogic::FieldSlot> fieldSlot, bool refreshFieldBackground)
{
    _fieldSlot = std::move(fieldSlot);
    // A new mine may be of another kind than the one this view first drew.
    if (refreshFieldBackground)
        _mCfg = nullptr;
    SetImages(refreshFieldBackground);
    SetupEntrance();
    SetupButton();
}

// The event reaches each subscribed view, so the id picks out the one concerned. The background
// and the button stay as Setup left them.
void FieldSlotBehaviour::RefreshSlot(int id)
{
    if (_fieldSlot && _fieldSlot->SlotId() == id) {
        SetupEntrance();
        SetImages(false);
    }
}

// Counts once per drawing pass. SetImages clears the flag at its start, so the count is kept
// between draws but never carried into the next one.
int FieldSlotBehaviour::NumberOfCrystals()
{
    if (!_isNumberOfCrystalsDefined) {
        _numberOfCrystals = GetNumberOfCrystals();
        _isNumberOfCrystalsDefined = true;
    }
    return _numberOfCrystals;
}

int FieldSlotBehaviour::GetNumberOfCrystals() const
{
    return _fieldSlot ? CrystalsOnStone(_fieldSlot->SlotType(), _fieldSlot->NumberOfActionsLeft()) : 0;
}

// Starts from the empty sprite and replaces it only for an active slot. Type 0 with no actions
// left shows the stairs if it is the entrance and the mashed ground if not; with actions left it
// stays empty. Types 1 to 3 show a sprite chosen by type and crystal count. Any other type keeps
// the empty sprite.
void FieldSlotBehaviour::SetImages(bool refreshFieldBackground)
{
    // The slot may have lost an action since the last draw; without this reset GetObjectSprite
    // would be given the old count.
    _isNumberOfCrystalsDefined = false;
    const MineLook& config = Config();
    Platform::SpriteRef object = config.GetEmptySlot();
    if (_fieldSlot && _fieldSlot->IsActive()) {
        const int type = _fieldSlot->SlotType();
        if (type == 0) {
            if (_fieldSlot->NumberOfActionsLeft() > 0)
                object = config.GetEmptySlot();
            else if (_fieldSlot->IsEntrance())
                object = config.GetDownstairsSlot();
            else
                object = config.GetMashedSlot();
        } else if (type >= 1 && type <= 3) {
            object = config.GetObjectSprite(type, NumberOfCrystals());
        }
    }
    if (Platform::Image* image = _objectSlotImage.Get())
        image->SetSprite(object);
    // The ground depends on whether the slot is active, and is redrawn only on request, so a
    // refresh of a single slot leaves it alone.
    if (refreshFieldBackground)
        if (Platform::Image* background = _backgroundSlotImage.Get())
            background->SetSprite(
                _fieldSlot && _fieldSlot->IsActive() ? config.GetBasicGround() : config.GetEmptySlot());
}

void FieldSlotBehaviour::SetupEntrance()
{
    if (_fieldSlot && _fieldSlot->NumberOfActionsLeft() == 0 && _fieldSlot->IsEntrance())
        if (Platform::Image* image = _objectSlotImage.Get())
            image->SetSprite(Config().GetDownstairsSlot());
}

void FieldSlotBehaviour::SetupButton()
{
    if (Platform::Button* button = _button.Get())
        button->SetInteractable(_fieldSlot && _fieldSlot->IsActive());
}

// Passes the action to the mine and draws nothing itself. The view changes when OnSlotRefreshed
// arrives with this slot's id and RefreshSlot runs.
void FieldSlotBehaviour::PreformAction()
{
    if (!_fieldSlot)
        return;
    // The backend always owns a mine object; the mine is missing only before any mine data came.
    if (!Mine().Data()) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Hell Mine Is null");
        return;
    }
    Mine().DoActionOnSlot(_fieldSlot);
}

// ---- UseStaminaPotionBehaviour

std::shared_ptr<QuorlinLogic::Item> UseStaminaPotionBehaviour::VideoTicketItem()
{
    // Before a player exists the flag stays false, so a later call tries again. Once one exists
    // the lookup runs a single time, and its result, null included, is returned until
    // ForgetVideoTicket.
    if (!g_videoTicketLookedUp && GameManager::Player()) {
        g_videoTicketLookedUp = true;
        Harrowby::IConfigManager* config = GameManager::ConfigManager();
        const std::int64_t id = config ? config->GetLongValue(RemoteConfig::VIDEO_TICKET_ID) : 0;
        // The configured value has 64 bits and item ids are int, so the range is checked before
        // the cast. An id of 3000000000 is skipped instead of turning into -1294967296, and 0
        // means no ticket.
        if (id > 0 && id <= 2147483647)
            if (std::shared_ptr<QuorlinLogic::ItemModel> model
                = GameManager::Items().TryGetTemplateById(static_cast<int>(id)))
                g_videoTicket = std::make_shared<QuorlinLogic::Item>(model, 1.0);
    }
    return g_videoTicket;
}

// Both variables must be cleared: with the flag left true, VideoTicketItem would go on returning
// the null left here.
void UseStaminaPotionBehaviour::ForgetVideoTicket()
{
    g_videoTicket.reset();
    g_videoTicketLookedUp = false;
}

void UseStaminaPotionBehaviour::OnEnable()
{
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnMineStatRefresh, [this] { SetupStats(); });
    // The video ticket is an inventory item too, so a change there can alter the button's icon and
    // state as well as the potion count.
    _subscriptions.Add(events.InventoryStateChanged, [this] {
        RefreshPotsAmount();
        SetupVideoAdButton();
    });
    _subscriptions.Add(events.OnStaminaTimeChanged, [this] { UpdateStaminaTimer(); });
}

void UseStaminaPotionBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

bool UseStaminaPotionBehaviour::IsShown() const
{
    const Harrowby::SwitchBehaviour* toggle = _onOffSwitch.Get();
    return toggle && toggle->Value();
}

// ShowHide is a toggle, so the check is needed: called on a hidden panel it would open it.
void UseStaminaPotionBehaviour::Disable()
{
    if (IsShown())
        ShowHide();
}

// Serves both opening and closing, and redraws everything in either case. The potion count, timers
// and button are therefore current when the panel appears, even if events passed while it was
// hidden.
void UseStaminaPotionBehaviour::ShowHide()
{
    // No real countdown has this value, so the next Update sees a change and draws the cooldown at
    // once, even if the seconds are the same as when the panel was last open.
    _lastSec = INT_MAX;
    if (Harrowby::SwitchBehaviour* toggle = _onOffSwitch.Get())
        toggle->SetValue(!toggle->Value(), false);
    // The panel is the window's last child: it draws over the field and the bars.
    if (Platform::SceneObject* layer = _canvas.Get())
        layer->GetTransform().SetAsLastSibling();
    UpdateStaminaTimer();
    SetupStats();
    SetupVideoAdButton();
    // A potion use whose answer never came must not keep the button dead.
    Mine().IsUsePotAttemptInProgress = false;
}

// At 0 seconds or less there is nothing to wait for and the full-stamina text is shown. The
// popup's method of the same name leaves its label blank instead.
void UseStaminaPotionBehaviour::UpdateStaminaTimer()
{
    const int seconds = Mine().SecondsLeftToFreeStamina();
    SetText(_staminaTimer,
        seconds <= 0 ? Translate("MAXIMUM_STAMINA_REACHED")
                     : Kit::Tr("NEXT_STAMINA_TOP_UP_TIMER",
                         {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::Stopper(seconds)}),
        true);
}

// In a panel made by BuildStaminaPanel, _stamina is the bar's own value label, so both calls must
// write the same fraction, such as 7/50.
void UseStaminaPotionBehaviour::SetupStats()
{
    SetText(_stamina, Fraction(Mine().Stamina(), Mine().MaxStamina()), true);
    if (_staminaProgressBar.Fill)
        Kit::SetProgress(
            _staminaProgressBar, Mine().GetStaminaprogressBarValue(), Fraction(Mine().Stamina(), Mine().MaxStamina()));
    RefreshPotsAmount();
}

void UseStaminaPotionBehaviour::RefreshPotsAmount()
{
    // Owned amounts are doubles. Truncating shows whole potions only, so 3.9 reads as 3 and never
    // as 4.
    SetText(_staminaPots, std::to_string(static_cast<long long>(std::trunc(OwnedOf(PotionId())))), true);
}

// Collects the three inputs for FreePotsButton. The last one is negated because the mine reports
// that a video may be watched, while the function asks whether the cooldown runs. An Unknown icon
// means the label is written without any tag.
void UseStaminaPotionBehaviour::SetupVideoAdButton()
{
    const std::shared_ptr<QuorlinLogic::Item> ticket = VideoTicketItem();
    const bool holdsTicket = ticket && ItemExtensions::IsEnough(ticket, 1.0, false);
    const FreePotsButtonState state = FreePotsButton(
        holdsTicket, QuorlinLogic::RewardedVideo::IsRewardedVideoReady(), !Mine().IsAbleToWatchVideoForFreePots());
    _videoAdButton.SetKind(state.Enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
    _videoAdButton.SetText(
        state.Icon == TextIcon::Unknown ? Translate(state.Label) : WithIcon(state.Icon, Translate(state.Label)));
}

void UseStaminaPotionBehaviour::OnClickUsePot()
{
    Mine().UsePot();
}

// The checks run in a fixed order: a video already under way, the cooldown, a held ticket, then a
// ready video. A ticket therefore saves the player the video, and nothing is spent or shown while
// the cooldown runs.
void UseStaminaPotionBehaviour::OnClickGetPotsForVideo()
{
    if (_videoLock)
        return;
    // Refused before anything is spent: the potions would not come during the cooldown.
    if (!Mine().IsAbleToWatchVideoForFreePots()) {
        SetupVideoAdButton();
        return;
    }
    const std::shared_ptr<QuorlinLogic::Item> ticket = VideoTicketItem();
    // The ticket stands in for the video: one is spent, the potions are requested at once, and the
    // method returns before any video is considered.
    if (ticket && ItemExtensions::IsEnough(ticket, 1.0, false)) {
        ticket->Spend(1.0);
        Mine().GetPotForVideo();
        SetupVideoAdButton();
        return;
    }
    if (!QuorlinLogic::RewardedVideo::IsRewardedVideoReady())
        return;
    // Set before the video is requested, since the callback clears it. Were the callback to run
    // inside the call, setting the lock afterwards would leave it on for good.
    _videoLock = true;
    // The panel may be gone by the time the video ends, so the callback holds a Ref and tests it.
    // The potions are requested through the mine, which does not need the panel, so a rewarded
    // player gets them either way.
    Platform::Ref<UseStaminaPotionBehaviour> self(this);
    QuorlinLogic::RewardedVideo::ShowRewardedVideo(
        [self](bool rewarded) {
            if (UseStaminaPotionBehaviour* panel = self.Get())
                panel->_videoLock = false;
            if (rewarded)
                Mine().GetPotForVideo();
            // Resolved again instead of reusing the earlier pointer, because the potion request in
            // between may have had effects on the panel.
            if (UseStaminaPotionBehaviour* panel = self.Get())
                panel->SetupVideoAdButton();
        },
        VIDEO_PLACEMENT);
}

void UseStaminaPotionBehaviour::Update()
{
    if (!IsShown())
        return;
    // The helper below overwrites _lastSec, so the old value is kept to detect the step to zero.
    // Going from 1 to 0 passes the test once; the next frame starts from 0 and does not.
    const int before = _lastSec;
    Harrowby::Timer::UpdateOnlyIfChanged(_lastSec, Mine().SecondsLeftToFreeStaminaPots(), [this] { UpdateTimer(); });
    // The cooldown's end enables the button again.
    if (before > 0 && _lastSec <= 0)
        SetupVideoAdButton();
}

// Reads _lastSec, so it counts on the new second having been stored before the call. At zero the
// whole cooldown object is hidden and its old text is left in place.
void UseStaminaPotionBehaviour::UpdateTimer()
{
    Kit::ShowObject(_timerGo, _lastSec > 0);
    if (_lastSec > 0)
        SetText(_timerText,
            Kit::Tr("STAMINA_FREE_POTIONS_TIMER",
                {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::TimeWithSymbols(_lastSec)}),
            true);
}

// ---- HellMinePopupBehaviour

void HellMinePopupBehaviour::OnEnable()
{
    // These handlers capture this and live only while the window is enabled. The base class is
    // enabled last, so they are already in place when it runs.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnMineRefresh, [this] { Refresh(); });
    _subscriptions.Add(events.OnMineStatRefresh, [this] { SetupStats(); });
    _subscriptions.Add(events.OnStaminaTimeChanged, [this] { UpdateStaminaTimer(); });
    _subscriptions.Add(events.OnHellMineClosed, [this] { OnHellMineClosed(); });
    _subscriptions.Add(events.OnHellMineTimeLeftTillCloseChanged, [this] { UpdateTimer(); });
    _subscriptions.Add(events.InventoryStateChanged, [this] { RefreshPotsAmount(); });
    _subscriptions.Add(events.OnSpecialOfferBougtht, [this] { SetupStats(); });
    PopableObject::OnEnable();
}

void HellMinePopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
    // The stamina panel is closed along with the window, so the next opening does not start with
    // it covering the field.
    if (UseStaminaPotionBehaviour* panel = _staminaPanel.Get())
        panel->Disable();
    PopableObject::OnDisable();
}

// The parameter is ignored, since all that is shown comes from the current mine. Run it for a
// newly opened window: the builder leaves only placeholders.
void HellMinePopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupMineWindowGraphics();
    SetupStats();
    SetupSlots();
    UpdateStaminaTimer();
    UpdateTimer();
}

void HellMinePopupBehaviour::SetupMineWindowGraphics()
{
    const MineLook& config = MineLook::Of(Mine().MineType());
    // References left empty by the builder, such as _windowFrameImage, are skipped, so a layout
    // need not have every image.
    const auto sprite = [](const Platform::Ref<Platform::Image>& image, const Platform::SpriteRef& ref) {
        if (Platform::Image* i = image.Get())
            i->SetSprite(ref);
    };
    sprite(_windowGraphicsImage, config.WindowGraphics);
    sprite(_windowFrameImage, config.WindowBorder);
    sprite(_windowBackgroundImage, config.WindowBackground);
    sprite(_windowHeaderGraphics, config.Header);
    sprite(_socialBarGraphics, config.SocialBar);
    // This image receives only a colour; its sprite stays the one given by the builder.
    if (Platform::Image* background = _backgroundGraphics.Get())
        background->SetColor(config.GetBackgroundColor());
    sprite(_currentElementTypeGraphics, config.GetElementSprite());
}

void HellMinePopupBehaviour::SetupStats()
{
    const MineLook& config = MineLook::Of(Mine().MineType());
    SetText(_mineTitleHeaderText, Translate(config.GetMineNameKey()), true);
    SetText(_mineFloor, Translate("MINE_FLOOR", {std::to_string(MineFloor())}), true);
    SetText(_stamina, Fraction(Mine().Stamina(), Mine().MaxStamina()), true);
    SetText(_numberOfElements, Amount(OwnedOf(Mine().GetThisMineElementId())), true);
    RefreshPotsAmount();
    if (_staminaProgressBar.Fill)
        Kit::SetProgress(
            _staminaProgressBar, Mine().GetStaminaprogressBarValue(), Fraction(Mine().Stamina(), Mine().MaxStamina()));
}

void HellMinePopupBehaviour::RefreshPotsAmount()
{
    SetText(_staminaPots, Amount(OwnedOf(PotionId())), true);
}

// Views and slots are paired by position, so the order in which the builder filled _slots matters.
// The loop ends at the shorter list: with 25 slots for 30 views, the last five views keep what
// they showed. Passing true makes each view drop its cached look, as the mine may be of another
// kind.
void HellMinePopupBehaviour::SetupSlots()
{
    const auto& field = Mine().FieldSlots();
    for (std::size_t i = 0; i < field.size() && i < _slots.size(); ++i)
        if (FieldSlotBehaviour* view = _slots[i].Get())
            view->Setup(field[i], true);
}

void HellMinePopupBehaviour::UpdateStaminaTimer()
{
    const int seconds = Mine().SecondsLeftToFreeStamina();
    SetText(_staminaTimer, seconds > 0 ? Harrowby::StringFormatter::Stopper(seconds) : std::string(), true);
}

void HellMinePopupBehaviour::UpdateTimer()
{
    const int seconds = Mine().SecondsLeftToClose();
    SetText(_mineTimer,
        seconds > 0 ? Translate("MINE_OPENED_TIMER_NOTICE") + " " + IconStringGetter::GetIcon(TextIcon::Clock) + " "
                + Harrowby::StringFormatter::TimeWithSymbols(seconds)
                    : std::string(),
        true);
}

void HellMinePopupBehaviour::OnClickRanking()
{
    ShowKind(PopAbleType::Leaderboard, Harrowby::PopupParameter(QuorlinLogic::LeaderboardType::Mine));
}

void HellMinePopupBehaviour::OnClickCrafts()
{
    ShowKind(PopAbleType::MineCrafts);
}

void HellMinePopupBehaviour::OnClickEnhanceSoul()
{
    if (GameManager::Backend().SoulOfTheGod().IsSoulOfTheGodUnlocked()) {
        ShowKind(PopAbleType::SoulOfTheGodEnhancePanel);
        return;
    }
    // The level serves only the message here. If the network configuration has not arrived, the
    // alert names level 0.
    const auto network = GameManager::Backend().NetworkConfiguration();
    QuorlinLogic::AlertManager::Show(
        "ALERT_REQURED_LVL_TO_ENTER_SOUL_ENHANCE", {std::to_string(network ? network->SoulOfTheGodRequiredLevel : 0)});
}

// Without a current mine offer the click does nothing, not even show an alert.
void HellMinePopupBehaviour::OnClickSpecialOffer()
{
    if (auto offer = GameManager::SpecialOffersManager().GetMineOffer())
        ShowKind(PopAbleType::FlashSalePopup, Harrowby::PopupParameter(offer));
}

void HellMinePopupBehaviour::OnHellMineClosed()
{
    OnClickExitButton();
    QuorlinLogic::AlertManager::Show("ALERT_HELL_MINE_CLOSED");
}

// ---- HellMineButtonBehaviour

int HellMineButtonBehaviour::UnlockLevel()
{
    // Before the network configuration arrives, the level is taken from a default-constructed
    // NetworkConfig, so the fallback number is kept in one place, with that type.
    const auto network = GameManager::Backend().NetworkConfiguration();
    return network ? network->HellMineUnlockLevel : QuorlinLogic::NetworkConfig{}.HellMineUnlockLevel;
}

void HellMineButtonBehaviour::OnEnable()
{
    _subscriptions.Reset();
    // With no events manager the button still keeps up, because Update refreshes it on its own.
    if (EventsManager* events = GameMaster::Events())
        _subscriptions.Add(events->OnRequestFinished, [this] { Refresh(); });
    Refresh();
}

void HellMineButtonBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void HellMineButtonBehaviour::Update()
{
    UIWorldPositionFollowableBehaviour::Update();
    Platform::FrameHost* host = Platform::FrameHost::Current();
    // A negative frame time counts as zero, so the sum never runs backwards. At half a second it
    // restarts from 0 and the excess is dropped: two frames of 0.3 give 0.6, one refresh, and then
    // 0 rather than 0.1.
    _timeDelta += host ? static_cast<float>(std::max(0.0, host->DeltaTime())) : 0.0f;
    if (_timeDelta >= 0.5f) {
        _timeDelta = 0.0f;
        Refresh();
    }
}

void HellMineButtonBehaviour::Refresh()
{
    SetupLabels();
    SetupTimer();
}

void HellMineButtonBehaviour::SetupLabels()
{
    Kit::ShowObject(_minLevelInfoGo, !Mine().IsMinLevelMet());
    SetText(_minLevelInfoLabel, Translate("REQUAIRED_LEVEL", {std::to_string(UnlockLevel())}), true);
}

// Together with SetupLabels this shows one badge at a time: the lock below the level, the closing
// countdown while the mine is open, the opening countdown while it is closed. The builder puts all
// three in the same place and relies on this.
void HellMineButtonBehaviour::SetupTimer()
{
    const bool levelMet = Mine().IsMinLevelMet();
    const bool open = Mine().IsOpened();
    Kit::ShowObject(_timeLeftToFinishGo, levelMet && open);
    if (levelMet && open) {
        const int seconds = Mine().SecondsLeftToClose();
        SetText(_timeLeftToFinish, Harrowby::StringFormatter::TimeWithSymbols(seconds), true);
        // A countdown exactly at RED_TIMER_BELOW_SECONDS still has the base colour; one second
        // less turns it to Theme::Negative. The colour is set on each refresh, so it returns to
        // the base when a new mine opens.
        if (Platform::Text* text = _timeLeftToFinish.Get())
            text->SetColor(seconds >= RED_TIMER_BELOW_SECONDS ? _baseTimerColor : Theme::Negative);
    }
    Kit::ShowObject(_timeLeftToOpenGo, levelMet && !open);
    if (levelMet && !open)
        SetText(_timeLeftToOpen, Harrowby::StringFormatter::TimeWithSymbols(Mine().SecondsLeftToStartNew()), true);
}

void HellMineButtonBehaviour::OnClickInternal()
{
    // Without a player there is no level to compare, so the check is skipped and the login below
    // decides.
    if (GameManager::Player() && GameManager::Player()->GetCurrentLevel() < UnlockLevel()) {
        QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {std::to_string(UnlockLevel())});
        return;
    }
    // Captures nothing, so the login callback can run it even if this button has been destroyed
    // meanwhile. The mine is asked whether it is open only when the lambda runs, which after a
    // login means with the data that came with it.
    const auto open = [] {
        if (Mine().IsOpened())
            ShowKind(PopAbleType::HellMinePopup);
        else
            QuorlinLogic::AlertManager::Show("HELL_MINE_IS_CLOSED_NOTICE");
    };
    // The mine's data comes with the login's answers: a logged-out player logs in first.
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        open();
        return;
    }
    backend.LogIn([open](bool success) {
        if (success)
            open();
        else
            QuorlinLogic::AlertManager::Show("YOU_HAVE_TO_BE_LOGGED_IN");
    });
}

// ---- The builders

namespace {

// Five columns by six rows give 30 views, numbered row by row from the top left.
constexpr int FIELD_COLUMNS = 5;
constexpr int FIELD_ROWS = 6;
constexpr float SLOT = 152.0f;
constexpr float SLOT_GAP = Theme::Step;
// The potion's and the floor's marks before their numbers.
constexpr const char* POTION_MARK = "\xF0\x9F\xA7\xAA ";

Kit::LabelStyle LeftAmount()
{
    Kit::LabelStyle style = Kit::Amount;
    style.Size = Theme::BodySize;
    return style;
}

// Column and row come from the index: 7 gives column 2, row 1. The middle column has x 0, and the
// outer two lie two steps of SLOT plus SLOT_GAP to either side.
FieldSlotBehaviour* BuildSlot(Platform::SceneObject& field, int index)
{
    const int column = index % FIELD_COLUMNS;
    const int row = index / FIELD_COLUMNS;
    const std::string name = "Slot[" + std::to_string(index) + "]";
    const float x = (column - (FIELD_COLUMNS - 1) * 0.5f) * (SLOT + SLOT_GAP);
    const float y = -row * (SLOT + SLOT_GAP) - SLOT * 0.5f;
    Platform::SceneObject* slot = Kit::Anchored(name.c_str(), field, {0.5f, 1.0f}, {x, y}, {SLOT, SLOT});
    // The y above counts to the slot's middle, so the pivot has to be there: row 0 lies at -76,
    // which puts its upper edge on the top of the field.
    slot->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 0.5f});
    auto* view = slot->AddComponent<FieldSlotBehaviour>();
    Platform::Image* background = Kit::Picture(*slot, "mine_empty", Theme::Untinted, true);
    view->_backgroundSlotImage = background;
    view->_objectSlotImage = Kit::Picture(*Kit::Stretched("Object", *slot), "mine_empty");
    auto* button = slot->AddComponent<Platform::Button>();
    button->TargetGraphic = background;
    // Off until Setup finds an active slot, so a click cannot reach a view that has no slot yet.
    button->SetInteractable(false);
    view->_button = button;
    Bind(button, view, &FieldSlotBehaviour::OnClick);
    return view;
}

UseStaminaPotionBehaviour* BuildStaminaPanel(Platform::SceneObject& window)
{
    Platform::SceneObject* root = Kit::Stretched("StaminaPanel", window);
    Kit::Fill(*root, Theme::Dim, true);
    auto* behaviour = root->AddComponent<UseStaminaPotionBehaviour>();
    // The root is also the layer that ShowHide moves to the front, so the dimming and the panel
    // move together.
    behaviour->_canvas = root;
    Platform::SceneObject* panel = Kit::Centred("Panel", *root, {0.0f, 0.0f}, {840.0f, 860.0f});
    Kit::Panel(*panel, Theme::Panel, true);
    Kit::KeyLabel(*Kit::TopBand("Title", *panel, 96.0f, Theme::PanelPadding, Theme::PanelPadding), "HELL_MINE_STAMINA",
        Kit::Heading);
    behaviour->_staminaProgressBar = Kit::MakeProgressBar("Bar", *panel, {0.0f, 200.0f}, {720.0f, 72.0f});
    behaviour->_stamina = behaviour->_staminaProgressBar.Value;
    Kit::LabelStyle small = Kit::Small;
    small.Wrap = false;
    behaviour->_staminaTimer = Kit::Label(*Kit::Centred("Timer", *panel, {0.0f, 112.0f}, {720.0f, 56.0f}), small);
    Platform::SceneObject* pots = Kit::Centred("Pots", *panel, {0.0f, 24.0f}, {720.0f, 72.0f});
    Kit::LabelStyle owned = LeftAmount();
    owned.Alignment = Platform::TextAnchor::MiddleCenter;
    Kit::KeyLabel(*Kit::Anchored("Mark", *pots, {0.0f, 0.5f}, {0.0f, 0.0f}, {480.0f, 72.0f}), "HELL_MINE_POTIONS_OWNED",
        Kit::Small);
    behaviour->_staminaPots = Kit::Label(
        *Kit::Anchored("Amount", *pots, {1.0f, 0.5f}, {-Theme::PanelPadding, 0.0f}, {200.0f, 72.0f}), owned);
    Platform::Button* use = Kit::TextButton("UsePot", *panel, {0.0f, -88.0f}, {560.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Primary, "HELL_MINE_USE_POTION");
    Bind(use, behaviour, &UseStaminaPotionBehaviour::OnClickUsePot);
    behaviour->_videoAdButton = ScreenButton::Make("Video", *panel, {0.0f, -216.0f}, {560.0f, Theme::ButtonHeight});
    if (Platform::Button* video = behaviour->_videoAdButton.Button.Get())
        Bind(video, behaviour, &UseStaminaPotionBehaviour::OnClickGetPotsForVideo);
    Platform::SceneObject* cooldown = Kit::Centred("Cooldown", *panel, {0.0f, -300.0f}, {720.0f, 48.0f});
    Kit::LabelStyle timer = Kit::Caption;
    behaviour->_timerText = Kit::Label(*Kit::Stretched("Timer", *cooldown), timer);
    cooldown->SetActive(false);
    behaviour->_timerGo = cooldown;
    Platform::Button* close = Kit::TextButton(
        "Close", *panel, {0.0f, 0.0f}, {360.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "CLOSE");
    // Moves the button from the centre, where it was made, to the panel's bottom edge, one padding
    // up.
    PlaceAt(*close->GetSceneObject(), {0.5f, 0.0f}, {0.0f, Theme::PanelPadding});
    Bind(close, behaviour, &UseStaminaPotionBehaviour::OnClickShowHide);
    auto* toggle = root->AddComponent<Harrowby::SwitchBehaviour>();
    // The switch turns the panel's own root on and off, so TrueObject must be set before the
    // value. The false below then leaves the finished panel hidden until the first ShowHide.
    toggle->TrueObject = root;
    toggle->SetValue(false, false);
    behaviour->_onOffSwitch = toggle;
    return behaviour;
}

} // namespace

PopableObject* MakeHellMinePopup(Platform::RectTransform& parent)
{
    // Comes before any picture is made, because the builders ask for mine sprites by name, such as
    // "mine_empty".
    MineLook::RegisterSprites();
    const Kit::PopupFrame frame = PopupWithClose("HellMinePopup", parent, "HELL_MINE", {1000.0f, 1720.0f});
    auto* popup = frame.Root->AddComponent<HellMinePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    popup->_mineTitleHeaderText = frame.Title;
    popup->_windowGraphicsImage = frame.Window->GetComponent<Platform::Image>();
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    // The mine's own tint behind the content.
    Platform::SceneObject* tint = Kit::Stretched("Background", *content, -Theme::Step);
    popup->_backgroundGraphics = Kit::Picture(*tint, Theme::PanelSprite, Theme::Background);

    Platform::SceneObject* stats = Kit::TopBand("Stats", *content, 88.0f, 0.0f, 0.0f);
    popup->_windowHeaderGraphics = Kit::Card(*stats);
    popup->_mineFloor
        = Kit::Label(*Kit::Anchored("Floor", *stats, {0.0f, 0.5f}, {24.0f, 0.0f}, {280.0f, 72.0f}), LeftAmount());
    Platform::SceneObject* element = Kit::Centred("Element", *stats, {-60.0f, 0.0f}, {200.0f, 72.0f});
    popup->_currentElementTypeGraphics = Kit::Picture(
        *Kit::Anchored("Icon", *element, {0.0f, 0.5f}, {0.0f, 0.0f}, {72.0f, 72.0f}), "mine_element_green");
    popup->_numberOfElements
        = Kit::Label(*Kit::Anchored("Amount", *element, {0.0f, 0.5f}, {88.0f, 0.0f}, {112.0f, 72.0f}), LeftAmount());
    Kit::LabelStyle timer = Kit::Caption;
    timer.Alignment = Platform::TextAnchor::MiddleRight;
    popup->_mineTimer
        = Kit::Label(*Kit::Anchored("Timer", *stats, {1.0f, 0.5f}, {-24.0f, 0.0f}, {400.0f, 72.0f}), timer);

    Platform::SceneObject* stamina = Kit::TopBand("Stamina", *content, 96.0f, 0.0f, 88.0f + Theme::RowGap);
    popup->_staminaProgressBar = Kit::MakeProgressBar("Bar", *stamina, {-260.0f, 0.0f}, {380.0f, 64.0f});
    popup->_stamina = popup->_staminaProgressBar.Value;
    Kit::LabelStyle small = Kit::Caption;
    popup->_staminaTimer = Kit::Label(*Kit::Centred("Timer", *stamina, {10.0f, 0.0f}, {150.0f, 64.0f}), small);
    Platform::SceneObject* pots = Kit::Centred("Pots", *stamina, {192.0f, 0.0f}, {80.0f, 64.0f});
    Kit::Label(*Kit::Anchored("Mark", *pots, {0.0f, 0.5f}, {-56.0f, 0.0f}, {56.0f, 64.0f}), Kit::Small)
        ->SetText(POTION_MARK);
    popup->_staminaPots = Kit::Label(*Kit::Stretched("Amount", *pots), LeftAmount());
    Platform::Button* toggle = Kit::TextButton("Toggle", *stamina, {0.0f, 0.0f}, {220.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Secondary, "HELL_MINE_POTIONS");
    PlaceAt(*toggle->GetSceneObject(), {1.0f, 0.5f}, {0.0f, 0.0f});

    // Each band's top is the sum of the heights and gaps above it: 88 for the stats, 96 for the
    // stamina and two gaps here, then 128 and a third gap for the field, which starts at 312 plus
    // three gaps. A changed band height must be changed in these sums too.
    const float barTop = 88.0f + 96.0f + Theme::RowGap * 2.0f;
    Platform::SceneObject* bar = Kit::TopBand("SocialBar", *content, 128.0f, 0.0f, barTop);
    popup->_socialBarGraphics = Kit::Picture(*bar, Theme::PanelSprite, Theme::Veil);

    const float fieldTop = barTop + 128.0f + Theme::RowGap;
    Platform::SceneObject* field = Kit::TopBand("Field", *content, FIELD_ROWS * (SLOT + SLOT_GAP), 0.0f, fieldTop);
    // Pushed in index order, because SetupSlots matches view i with slot i.
    for (int i = 0; i < FIELD_COLUMNS * FIELD_ROWS; ++i)
        popup->_slots.push_back(BuildSlot(*field, i));

    struct Footer {
        const char* Name;
        const char* Key;
        void (HellMinePopupBehaviour::*Action)();
    };
    const Footer footer[] = {{"Ranking", "HELL_MINE_RANKING", &HellMinePopupBehaviour::OnClickRanking},
        {"Crafts", "HELL_MINE_CRAFTS", &HellMinePopupBehaviour::OnClickCrafts},
        {"Soul", "BTN_SOUL_ENHANCE", &HellMinePopupBehaviour::OnClickEnhanceSoul},
        {"Offer", "HELL_MINE_OFFER", &HellMinePopupBehaviour::OnClickSpecialOffer}};
    for (int i = 0; i < 4; ++i)
        Bind(Kit::FooterButton(footer[i].Name, frame, i, 4,
                 i == 0 ? Kit::ButtonKind::Primary : Kit::ButtonKind::Secondary, footer[i].Key),
            popup, footer[i].Action);

    BuildMineSocialBar(*bar, *frame.Window);
    // The panel is a child of the window, not of the content area, so its dimming covers the title
    // and footer as well.
    UseStaminaPotionBehaviour* panel = BuildStaminaPanel(*frame.Window);
    popup->_staminaPanel = panel;
    Bind(toggle, panel, &UseStaminaPotionBehaviour::OnClickShowHide);
    return popup;
}

HellMineButtonBehaviour* BuildHellMineWorldButton(
    Platform::SceneObject& layer, Platform::Transform* follow, Platform::Camera* camera)
{
    MineLook::RegisterSprites();
    const auto made
        = MakeWorldButton<HellMineButtonBehaviour>("HellMine", layer, "BTN_HELL_MINE", 320.0f, follow, camera);
    Platform::Button* button = made.Button;
    Platform::SceneObject* object = made.Object();
    HellMineButtonBehaviour* behaviour = made.Behaviour;
    Kit::LabelStyle caption = Kit::Caption;
    caption.Color = Theme::Text;
    // All three badges are made hidden at the same spot below the button; Refresh decides which
    // one appears. The first letter of the name only chooses the text object's name: "Lock" gets
    // "Label", the other two get "Timer".
    const auto badge = [&](const char* name, Platform::Ref<Platform::SceneObject>& go,
                           Platform::Ref<Platform::Text>& text) {
        Platform::SceneObject* under = Kit::Anchored(name, *object, {0.5f, 0.0f}, {0.0f, -64.0f}, {400.0f, 64.0f});
        Kit::Panel(*under, Theme::Panel);
        text = Kit::Label(*Kit::Stretched(name[0] == 'L' ? "Label" : "Timer", *under, Theme::Step), caption);
        under->SetActive(false);
        go = under;
    };
    badge("Lock", behaviour->_minLevelInfoGo, behaviour->_minLevelInfoLabel);
    badge("ToOpen", behaviour->_timeLeftToOpenGo, behaviour->_timeLeftToOpen);
    badge("ToFinish", behaviour->_timeLeftToFinishGo, behaviour->_timeLeftToFinish);
    // SetupTimer restores this colour when the countdown is not short, so it must match the colour
    // the label was made with.
    behaviour->_baseTimerColor = caption.Color;
    Bind(button, behaviour, &HellMineButtonBehaviour::OnClickGoToHellMine);
    // Activated last, with the badges and the base colour in place, because OnEnable refreshes the
    // button straight away.
    object->SetActive(true);
    return behaviour;
}

} // namespace Velmora
