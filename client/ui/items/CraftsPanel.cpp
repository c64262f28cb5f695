/*
 * Shows craft recipes in a tabbed list and lets the player craft them, pay to end a cooldown, or
 * hide them. CraftsPanel filters the current tab's recipes into the list's data; the list hands an
 * entry to a CraftSlotBehaviour through ScrollCellIndex, and the cell draws itself from that
 * recipe. The amount to craft and the attempt-in-progress flag live in the shared Crafts object,
 * and the hidden recipe ids in Settings, so panel and cells meet there and through refresh events
 * rather than by calling each other. CraftsButtonBehaviour guards the way in by player level. The
 * builders at the end create the scene objects and fill the fields that the behaviours read, so
 * they must run before the panel is set up.
 */
#include "client/ui/items/CraftsPanel.hpp"

#include <cmath>
#include <string>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/ICraft.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// Gives 0 when no frame host is current; OnClick measures the distance between presses with it.
std::uint64_t CurrentFrame()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? host->FrameCount() : 0;
}

// Disabled wins over the colour, so a state that is not enabled is drawn disabled even if it is
// green.
Kit::ButtonKind KindOf(const CraftButtonState& state)
{
    if (!state.Enabled)
        return Kit::ButtonKind::Disabled;
    return state.Color == ButtonColor::Green ? Kit::ButtonKind::Primary : Kit::ButtonKind::Secondary;
}

// "x{0}" with the amount.
std::string SliderLabel(std::uint32_t amount)
{
    std::string label = CraftsPanel::TAG_SLIDER_AMOUNT;
    // The 3 is the length of "{0}". The tag must contain that placeholder: without it find gives
    // npos and replace throws.
    label.replace(label.find("{0}"), 3, std::to_string(amount));
    return label;
}

} // namespace

// Rounds to the nearest whole number, with exact halves going to the even neighbour: 2.5 gives 2,
// 3.5 gives 4 and 2.6 gives 3. NaN, infinities, zero and negative values give 0.
std::uint32_t RoundSliderAmount(float value)
{
    if (!std::isfinite(value) || value <= 0.0f)
        return 0;
    const double whole = std::floor(static_cast<double>(value));
    const double rest = static_cast<double>(value) - whole;
    double rounded = whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        rounded = whole + 1.0;
    // Clamped before the cast, because converting a double outside the range of uint32 is
    // undefined behaviour.
    return rounded >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(rounded);
}

// Derives the button from the recipe's present state and keeps no link to it, so the caller has to
// ask again after a change. A null recipe gives the default state.
CraftButtonState CraftButtonState::Of(const QuorlinLogic::ICraft* craft)
{
    CraftButtonState state;
    if (!craft)
        return state;
    // The cooldown is tested before craftability: while it runs the button sells the reset, and
    // stays enabled whether or not the materials are there. Whether the player can pay is decided
    // at the click.
    if (craft->HaveCooldown()) {
        state.State = Kind::Cooldown;
        state.HasPrice = true;
        state.Price = craft->GetResetCooldownPrice();
        state.Color = ButtonColor::Green;
        state.Icon = TextIcon::Premium;
        state.Label = "RESET_COOLDOWN";
        state.Enabled = true;
        return state;
    }
    state.State = Kind::Ready;
    state.Label = "CRAFT_BUTTON";
    state.Enabled = craft->IsAbleToBeCrafted();
    // A craftable recipe is the cell's call to act: drawn as the primary button.
    state.Color = state.Enabled ? ButtonColor::Green : ButtonColor::Blue;
    return state;
}

// ---- CraftsPanel

void CraftsPanel::OnEnable()
{
    // Dropping the old subscriptions first keeps a repeated enable from running RefreshScroll
    // twice for one event.
    _subscriptions.Reset();
    _subscriptions.Add(QuorlinLogic::ClientEvents::RefreshCraftsPanel(), [this] { RefreshScroll(); });
    if (EventsManager* events = GameMaster::Events())
        _subscriptions.Add(events->RefreshCraftsPanel, [this] { RefreshScroll(); });
    PopableObject::OnEnable();
}

void CraftsPanel::OnDisable()
{
    // Every opening starts on the first tab.
    _wasSetup = false;
    _subscriptions.Reset();
    PopableObject::OnDisable();
}

void CraftsPanel::Setup(const Harrowby::PopupParameter&)
{
    // Repeated calls during one opening do nothing, so the chosen tab and the scroll position
    // survive them. OnDisable clears the flag again.
    if (_wasSetup)
        return;
    QuorlinLogic::Crafts& crafts = GameManager::Crafts();
    // Set without notifying, since OnSliderChanged would write the slider's value back into Crafts
    // while the panel is still being filled.
    if (Platform::Slider* slider = _slider.Get())
        slider->SetValueWithoutNotify(static_cast<float>(crafts.AmountToCraft()));
    SetText(_currentSliderAmount, SliderLabel(crafts.AmountToCraft()));
    // The order matters: SetupMenu picks the first tab only while _wasSetup is still false,
    // SetupScroll lists the tab that SetupMenu picked, and the flag is raised after both.
    SetupMenu();
    SetupScroll();
    _wasSetup = true;
    // A craft whose answer arrived while the panel was closed must not keep the buttons dead.
    crafts.IsCraftAttemptInProgress = false;
}

void CraftsPanel::SetupMenu()
{
    if (!_wasSetup)
        _currentTabId = FIRST_TAB_ID;
    // Maps the tab id to its position in the row; an id without a button selects position 0.
    const auto selected = _tabIdToButton.find(_currentTabId);
    Kit::ShowSelectedTab(_menu, selected == _tabIdToButton.end() ? 0 : selected->second);
}

void CraftsPanel::OnClickTab(int tabId)
{
    // Stored before the two calls below, as both read _currentTabId instead of taking the id.
    _currentTabId = tabId;
    SetupMenu();
    OnTabChanged(tabId);
}

void CraftsPanel::OnTabChanged(int)
{
    SetupScroll();
}

// TabToIndex is keyed by tab id and yields the craft tab; an id it does not hold falls back to
// Materials.
QuorlinLogic::CraftTab CraftsPanel::GetCurrentTab() const
{
    const auto tab = TabToIndex.find(_currentTabId);
    return tab == TabToIndex.end() ? QuorlinLogic::CraftTab::Materials : tab->second;
}

// Rebuilds the data from scratch and goes back to the top of the list. This is where the hidden
// filter is applied, so a change of tab or of the show-hidden switch has to come through here.
void CraftsPanel::SetupScroll()
{
    Platform::RecyclingListView* list = _scroll.Get();
    if (!list)
        return;
    const bool showHidden = _showingHidden && _showingHidden->Value();
    // Stays null when there are no settings, and then no recipe is filtered out.
    const std::set<int>* hidden = nullptr;
    if (Settings* settings = GameMaster::Settings())
        hidden = &settings->HiddenCrafts();
    list->Data().clear();
    for (const auto& craft : GameManager::Crafts().GetCrafts(GetCurrentTab())) {
        if (!showHidden && hidden && hidden->contains(craft->Id()))
            continue;
        // The entry is stored as exactly shared_ptr<ICraft>, because the any_cast in
        // ScrollCellIndex matches the exact type; a pointer to a derived class would arrive there
        // as null.
        list->Data().emplace_back(std::shared_ptr<QuorlinLogic::ICraft>(craft));
    }
    // The count is set before the refill so that the cells are laid out for the new data and not
    // for the previous tab's.
    list->SetTotalCount(static_cast<int>(list->Data().size()));
    list->RefillCells(0);
}

int CraftsPanel::ListedCount() const
{
    Platform::RecyclingListView* list = _scroll.Get();
    return list ? static_cast<int>(list->Data().size()) : 0;
}

// Redraws the listed rows without filtering again: a recipe hidden a moment ago stays in the data
// until SetupScroll next runs. Does nothing before Setup or on an empty list.
void CraftsPanel::RefreshScroll()
{
    Platform::RecyclingListView* list = _scroll.Get();
    if (list && _wasSetup && !list->Data().empty())
        list->RefreshCells();
}

void CraftsPanel::OnSliderChanged()
{
    QuorlinLogic::Crafts& crafts = GameManager::Crafts();
    if (const Platform::Slider* slider = _slider.Get())
        crafts.SetAmountToCraft(RoundSliderAmount(slider->Value()));
    // The label takes the amount back from Crafts and not from the slider, so it shows what was
    // stored.
    SetText(_currentSliderAmount, SliderLabel(crafts.AmountToCraft()));
    RefreshScroll();
}

void CraftsPanel::OnClickShowHiddenSwitch()
{
    // Flipped before SetupScroll, which reads the switch to decide whether hidden recipes are
    // listed.
    if (Harrowby::SwitchBehaviour* toggle = _showingHidden.Get())
        toggle->SetValue(!toggle->Value(), false);
    SetupScroll();
}

// ---- CraftSlotBehaviour

void CraftSlotBehaviour::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().InventoryStateChanged, [this] { RefreshRequiredItems(); });
}

void CraftSlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void CraftSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so such an
    // entry leaves the cell without a recipe, a case the setup methods handle.
    const auto* craft = std::any_cast<std::shared_ptr<QuorlinLogic::ICraft>>(&data.Data);
    _craft = craft ? *craft : nullptr;
    Setup();
}

void CraftSlotBehaviour::Setup()
{
    SetupButton();
    SetupProgress();
    SetupReward();
    SetupRequirements(false);
    SetupOwnedAmount();
    SetupIsHidden();
}

// The answer to an inventory change. It skips the reward and the hide mark, which do not depend on
// what the player owns, and refreshes the amounts of the requirements in place of setting them up
// again.
void CraftSlotBehaviour::RefreshRequiredItems()
{
    if (!_craft)
        return;
    SetupOwnedAmount();
    SetupRequirements(true);
    SetupProgress();
    SetupButton();
}

void CraftSlotBehaviour::SetupButton()
{
    // The state is kept in a field because Update compares it to notice a cooldown that began
    // after the button was drawn.
    _buttonState = CraftButtonState::Of(_craft.get());
    std::string label = Kit::Tr(_buttonState.Label);
    // With a price of 25 the text is the icon, a space, "25", two spaces and the translated label.
    if (_buttonState.HasPrice)
        label = IconStringGetter::GetIcon(_buttonState.Icon) + " " + std::to_string(_buttonState.Price) + "  " + label;
    _craftButton.SetText(label);
    _craftButton.SetKind(KindOf(_buttonState));
}

// Draws the bar for a recipe that is ready or missing; a progress of 0.5 is shown as 50 percent.
// During a cooldown the bar belongs to Update.
void CraftSlotBehaviour::SetupProgress()
{
    if (!_craft) {
        Kit::SetProgress(_reqProgress, 0.0f, {});
        return;
    }
    if (_craft->HaveCooldown())
        return; // the stopwatch of Update
    const float progress = _craft->Progress();
    Kit::SetProgress(_reqProgress, progress,
        Kit::Tr("PERCENT_PROGRES", {Harrowby::StringFormatter::Round(static_cast<double>(progress) * 100.0, 0)}));
}

void CraftSlotBehaviour::SetupReward()
{
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupReward(_craft ? _craft->GetReward() : nullptr, false, false);
}

void CraftSlotBehaviour::SetupRequirements(bool refresh)
{
    RewardBehaviour* required = _requiredItems.Get();
    if (!required)
        return;
    if (!_craft)
        required->SetupReward(nullptr, true, false);
    else if (refresh)
        required->RefreshAmounts();
    else
        required->SetupReward(_craft->GetRequiredItems(), true, false);
}

// Counts the first item of the reward and ignores further ones. Without a recipe, a reward or
// items the text is cleared, so a reused cell does not keep the previous recipe's number.
void CraftSlotBehaviour::SetupOwnedAmount()
{
    std::string text;
    if (_craft) {
        const std::shared_ptr<QuorlinLogic::Reward> reward = _craft->GetReward();
        const auto items = reward ? reward->GetItems() : std::vector<std::shared_ptr<QuorlinLogic::Item>>{};
        if (!items.empty())
            text = Kit::Tr("CRAFT_SLOT_OWNED",
                {QuorlinLogic::StringFormat::FormatCurrency(ItemExtensions::OwnedAmount(items.front()))});
    }
    SetText(_ownedText, text);
}

void CraftSlotBehaviour::SetupIsHidden()
{
    Harrowby::SwitchBehaviour* hidden = _isHidden.Get();
    if (!hidden || !_craft)
        return;
    Settings* settings = GameMaster::Settings();
    hidden->SetValue(settings && settings->HiddenCrafts().contains(_craft->Id()), false);
}

// Follows the cooldown but redraws only when the whole second changes. With 0 cached and 90 left,
// the button switches to the reset offer and 90 is cached; further frames at 90 return early, and
// 89 redraws the bar. If the cooldown is then gone, the nonzero cache triggers one full Setup and
// goes back to 0.
void CraftSlotBehaviour::Update()
{
    if (!_craft)
        return;
    if (!_craft->HaveCooldown()) {
        // The cooldown has just ended: the whole cell shows the ready recipe again.
        if (_cachedCooldownSeconds != 0)
            Setup();
        _cachedCooldownSeconds = 0;
        return;
    }
    const int left = _craft->SecondsOfCooldownLeft();
    if (left == _cachedCooldownSeconds)
        return;
    if (_cachedCooldownSeconds == 0 && _buttonState.State != CraftButtonState::Kind::Cooldown)
        SetupButton(); // a cooldown that began while the cell showed the recipe ready
    _cachedCooldownSeconds = left;
    if (left > 0)
        Kit::SetProgress(_reqProgress, _craft->CooldownProgress(),
            Kit::Tr("COOLDOWN", {Harrowby::StringFormatter::TimeWithSymbols(left, false, false)}));
}

// Takes one of three ways: a running cooldown is bought off, missing materials raise an alert, and
// otherwise a craft starts, after a confirmation if it uses trophies.
void CraftSlotBehaviour::OnClick()
{
    if (!_craft) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Can't craft null _craft");
        return;
    }
    const std::uint64_t frame = CurrentFrame();
    // Ignores repeated clicks: after a press at frame 100, those up to and including frame 100 +
    // CLICK_FRAMES are dropped. Dropped clicks do not move _lastPressFrame, so they cannot prolong
    // the wait. _pressed lets the first click through whatever the frame number is.
    if (_pressed && frame <= _lastPressFrame + VelmoraButton::CLICK_FRAMES)
        return;
    _pressed = true;
    _lastPressFrame = frame;
    if (_craft->HaveCooldown()) {
        const std::int32_t price = _craft->GetResetCooldownPrice();
        if (GameManager::Pocket().Premium().IsEnough(price)) {
            _craft->ResetCooldown();
            // Zeroed here because Setup follows at once; a leftover value would make Update run
            // Setup a second time when it finds no cooldown.
            _cachedCooldownSeconds = 0;
            Setup();
        } else {
            QuorlinLogic::AlertManager::Show(
                "NOT_ENOUGH_GEMS_ALERT", {QuorlinLogic::StringFormat::FormatPremiumCurrency(price)});
        }
        return;
    }
    if (!_craft->IsAbleToBeCrafted()) {
        QuorlinLogic::AlertManager::Show("CRAFT_NOT_ENOUGH_MATERIALS_ALERT");
        return;
    }
    QuorlinLogic::Crafts& crafts = GameManager::Crafts();
    // The flag is shared by all cells, so an attempt in one silently blocks crafting in the
    // others. It does not block the cooldown reset above.
    if (crafts.IsCraftAttemptInProgress)
        return;
    // Raised before the confirmation opens, so no second craft can start while the question is
    // pending. Every way out must lower it again: a "no", a cell that is gone, or the end of
    // MakeCraft; a path that forgets it leaves crafting blocked until the panel is set up again.
    crafts.IsCraftAttemptInProgress = true;
    if (!_craft->IsUsingTrophies()) {
        MakeCraft();
        return;
    }
    // The popup may be answered after this cell was destroyed, so the callback holds a Ref and
    // checks it rather than capturing this.
    Platform::Ref<CraftSlotBehaviour> self = this;
    QuorlinLogic::ConfirmPopup::SetupConfig(
        [self](bool yes) {
            if (!yes) {
                GameManager::Crafts().IsCraftAttemptInProgress = false;
                return;
            }
            if (CraftSlotBehaviour* cell = self.Get())
                cell->MakeCraft();
            else
                GameManager::Crafts().IsCraftAttemptInProgress = false;
        },
        "TROPHIES_ARE_USED_IN_THIS_CRAFT_CONFIRMATION");
}

void CraftSlotBehaviour::MakeCraft()
{
    // Stays raised until the craft's callback lowers it; the craft sound is played here instead.
    RewardPopupBehaviour::DontPlayAudioHack = true;
    GameManager::Crafts().IsCraftAttemptInProgress = true;
    Platform::Ref<CraftSlotBehaviour> self = this;
    // A local copy keeps the recipe alive through the call even if the cell is bound to another
    // one meanwhile.
    std::shared_ptr<QuorlinLogic::ICraft> craft = _craft;
    AudioManagerBehaviour::PlayCraft();
    craft->MakeCraft([self] {
        if (CraftSlotBehaviour* cell = self.Get())
            cell->OnCraftFinished();
        else {
            // With the cell gone there is no OnCraftFinished to lower the two global flags, so
            // they are lowered here.
            RewardPopupBehaviour::DontPlayAudioHack = false;
            GameManager::Crafts().IsCraftAttemptInProgress = false;
        }
    });
}

// Redraws whatever recipe the cell holds by now, which can differ from the crafted one if the list
// was scrolled in between.
void CraftSlotBehaviour::OnCraftFinished()
{
    Setup();
    RewardPopupBehaviour::DontPlayAudioHack = false;
    GameManager::Crafts().IsCraftAttemptInProgress = false;
}

void CraftSlotBehaviour::ShowHideSwitch()
{
    if (!_craft)
        return;
    Settings* settings = GameMaster::Settings();
    if (!settings)
        return;
    // Works on a copy of the set and hands it back through SetHiddenCrafts, so the change goes
    // through the setter.
    std::set<int> hidden = settings->HiddenCrafts();
    const bool hide = !hidden.contains(_craft->Id());
    if (hide)
        hidden.insert(_craft->Id());
    else
        hidden.erase(_craft->Id());
    settings->SetHiddenCrafts(hidden);
    if (Harrowby::SwitchBehaviour* mark = _isHidden.Get())
        mark->SetValue(hide, false);
    // Sent after the settings are stored, because the rows redrawn by this event read their hide
    // mark from there.
    if (EventsManager* events = GameMaster::Events())
        events->RefreshCraftsPanel.Invoke();
}

// ---- CraftsButtonBehaviour

int CraftsButtonBehaviour::UnlockLevel()
{
    const auto network = GameManager::Backend().NetworkConfiguration();
    // Without a network configuration the level is 0, so the requirement then rests on there being
    // a player at all.
    return network ? network->CraftsUnlockLevel : 0;
}

void CraftsButtonBehaviour::OnEnable()
{
    Refresh();
}

void CraftsButtonBehaviour::Refresh()
{
    const QuorlinLogic::Player* player = GameManager::Player();
    const int unlock = UnlockLevel();
    if (Harrowby::SwitchBehaviour* met = _isMinLevelMet.Get())
        met->SetValue(player && player->GetCurrentLevel() >= unlock, false);
    SetText(_minLevelText, Kit::Tr("REQUAIRED_LEVEL", {std::to_string(unlock)}));
}

void CraftsButtonBehaviour::OnClickCraftsPanel()
{
    const QuorlinLogic::Player* player = GameManager::Player();
    const int unlock = UnlockLevel();
    // The level is compared again at the click instead of relying on the switch, which shows the
    // level as of the last Refresh. A missing player counts as not having reached it.
    if (player && player->GetCurrentLevel() >= unlock)
        ShowOrArrivesLater(PopAbleType::Crafts);
    else
        QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {std::to_string(unlock)});
}

// ---- The builder

namespace {

// Builds one row and wires its parts into the CraftSlotBehaviour; no recipe is known yet, it
// arrives with ScrollCellIndex.
void BuildCraftCell(Platform::SceneObject& cell)
{
    Kit::Card(cell);
    auto* slot = cell.AddComponent<CraftSlotBehaviour>();
    // The reward on the left, what it needs in the middle, the button and the progress on the right.
    Platform::SceneObject* reward = Kit::Anchored("Reward", cell, {0.0f, 1.0f}, {24.0f, -24.0f}, {160.0f, 160.0f});
    slot->_reward = BuildRewardRow(*reward, 160.0f, 1);
    Kit::LabelStyle owned = Kit::Caption;
    owned.Alignment = Platform::TextAnchor::MiddleLeft;
    slot->_ownedText = Kit::Label(*Kit::Anchored("Owned", cell, {0.0f, 0.0f}, {24.0f, 16.0f}, {288.0f, 40.0f}), owned);
    Platform::SceneObject* required = Kit::Anchored("Required", cell, {0.0f, 1.0f}, {216.0f, -24.0f}, {248.0f, 160.0f});
    slot->_requiredItems = BuildRewardRow(*required, 120.0f, 2);
    slot->_craftButton = ScreenButton::Make("Craft", cell, {0.0f, 0.0f}, {296.0f, Theme::ButtonHeight});
    // Anchored to the top right corner, so the negative offsets are insets from the right and
    // upper edges.
    PlaceAt(*slot->_craftButton.Button->GetSceneObject(), {1.0f, 1.0f}, {-24.0f, -24.0f});
    Bind(slot->_craftButton.Button.Get(), slot, &CraftSlotBehaviour::OnClick);
    slot->_reqProgress = Kit::MakeProgressBar("Progress", cell, {0.0f, 0.0f}, {584.0f, Theme::ProgressHeight});
    PlaceAt(*slot->_reqProgress.Root, {1.0f, 0.0f}, {-24.0f, 16.0f});
    // The hide mark: a small check box left of the button.
    Platform::Button* hide = Kit::TextButton(
        "Hide", cell, {0.0f, 0.0f}, {Theme::TouchTarget, Theme::TouchTarget}, Kit::ButtonKind::Secondary, "CRAFT_HIDE");
    // The 336 is the craft button's inset of 24 plus its width of 296 plus a gap of 16; a change
    // to that button's size or place has to be carried over here.
    PlaceAt(*hide->GetSceneObject(), {1.0f, 1.0f}, {-336.0f, -24.0f});
    Platform::SceneObject* check = Kit::Stretched("Check", *hide->GetSceneObject(), Theme::Step);
    Kit::Picture(*check, Theme::ButtonSprite, Theme::Negative);
    Kit::LabelStyle mark = Kit::Caption;
    mark.Color = Theme::Text;
    mark.Bold = true;
    // The label is a child of Check, so it appears and disappears together with the mark.
    Kit::KeyLabel(*Kit::Stretched("Label", *check), "CRAFT_HIDDEN", mark);
    auto* hidden = cell.AddComponent<Harrowby::SwitchBehaviour>();
    hidden->TrueObject = check;
    hidden->SetValue(false, false);
    slot->_isHidden = hidden;
    Bind(hide, slot, &CraftSlotBehaviour::ShowHideSwitch);
}

} // namespace

PopableObject* MakeCraftsPanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("Crafts", parent, "CRAFTS", {1000.0f, 1640.0f}, false);
    auto* panel = frame.Root->AddComponent<CraftsPanel>();
    // Names and ids are matched by position, and the ids need not be consecutive: the fourth tab,
    // Specials, has id 5 and position 3. The 0 for top means the tabs start at the upper edge of
    // the content.
    BuildCraftsPanelBody(frame, *panel,
        {{"Materials", "CRAFTS_TAB_MATERIALS"}, {"Trophies", "CRAFTS_TAB_TROPHIES"},
            {"Exchange", "CRAFTS_TAB_EXCHANGE"}, {"Specials", "CRAFTS_TAB_SPECIALS"}},
        {1, 2, 3, 5}, 0.0f);
    return panel;
}

// Fills a popup frame for a panel that the caller has already created, with tabs of the caller's
// choosing. A positive top keeps a band of that height free above the tabs. Returns the whole
// content area and not the lowered body, so the caller can place its own parts in that band.
Platform::SceneObject* BuildCraftsPanelBody(const Kit::PopupFrame& frame, CraftsPanel& built,
    const std::vector<Kit::TabSpec>& tabs, const std::vector<int>& tabIds, float top)
{
    CraftsPanel* panel = &built;
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    Platform::SceneObject* const contentArea = Kit::ContentArea("Content", frame);
    // Below a band of the caller's own at the top, the tabs and the list fill "Content/Body".
    Platform::SceneObject* tabBand = contentArea;
    if (top > 0.0f) {
        tabBand = Kit::Stretched("Body", *contentArea);
        tabBand->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -top});
    }
    panel->_menu = Kit::MakeTabRow("Tabs", *tabBand, Theme::ButtonHeight, tabs);
    Platform::Ref<CraftsPanel> self = panel;
    // Stops at the shorter of the two lists, so a surplus tab gets no listener and a surplus id no
    // button. The id is copied per turn so that each listener keeps its own, and the Ref lets a
    // listener outlive the panel.
    for (std::size_t i = 0; i < tabIds.size() && i < panel->_menu.Tabs.size(); ++i) {
        panel->_tabIdToButton[tabIds[i]] = static_cast<int>(i);
        const int id = tabIds[i];
        panel->_menu.Tabs[i]->AddListener([self, id] {
            if (CraftsPanel* p = self.Get())
                p->OnClickTab(id);
        });
    }
    Platform::SceneObject* content = tabBand;

    // The amount row: the slider with its "x3" label, and the show-hidden switch at its right.
    const float rowTop = Theme::ButtonHeight + Theme::RowGap;
    Platform::SceneObject* amount = Kit::TopBand("Amount", *content, Theme::TouchTarget, 0.0f, rowTop);
    Platform::SceneObject* sliderObject
        = Kit::Anchored("Slider", *amount, {0.0f, 0.5f}, {24.0f, 0.0f}, {440.0f, 56.0f});
    Kit::Picture(*sliderObject, Theme::PanelSprite, Theme::Track, true);
    Platform::SceneObject* fill = Kit::Stretched("Fill", *sliderObject, Theme::Step);
    Kit::Picture(*fill, Theme::PanelSprite, Theme::Positive);
    Platform::SceneObject* handle = Kit::Anchored("Handle", *sliderObject, {0.0f, 0.5f}, {0.0f, 0.0f}, {88.0f, 88.0f});
    Kit::Picture(*handle, Theme::ButtonSprite, Theme::Text);
    auto* slider = sliderObject->AddComponent<Platform::Slider>();
    slider->FillRect = fill->GetComponent<Platform::RectTransform>();
    slider->HandleRect = handle->GetComponent<Platform::RectTransform>();
    // The range allows 1 to 10 crafts at once. The starting value of 1 is a placeholder until
    // Setup replaces it with the amount stored in Crafts.
    slider->SetRange(1.0f, 10.0f);
    slider->SetValueWithoutNotify(1.0f);
    slider->OnValueChanged().Add(panel, [self](float) {
        if (CraftsPanel* p = self.Get())
            p->OnSliderChanged();
    });
    panel->_slider = slider;
    panel->_currentSliderAmount
        = Kit::Label(*Kit::Anchored("Value", *amount, {0.0f, 0.5f}, {488.0f, 0.0f}, {120.0f, 64.0f}), Kit::Amount);
    Platform::Button* showHidden = Kit::TextButton("ShowHidden", *amount, {0.0f, 0.0f}, {296.0f, Theme::ButtonHeight},
        Kit::ButtonKind::Secondary, "CRAFTS_SHOW_HIDDEN");
    PlaceAt(*showHidden->GetSceneObject(), {1.0f, 0.5f}, {0.0f, 0.0f});
    Platform::SceneObject* check = Kit::Stretched("Check", *showHidden->GetSceneObject());
    Kit::Picture(*check, Theme::OutlineSprite, Theme::Positive);
    auto* toggle = showHidden->GetSceneObject()->AddComponent<Harrowby::SwitchBehaviour>();
    toggle->TrueObject = check;
    toggle->SetValue(false, false);
    panel->_showingHidden = toggle;
    Bind(showHidden, panel, &CraftsPanel::OnClickShowHiddenSwitch);

    Platform::SceneObject* area = Kit::Stretched("Area", *content);
    // The list starts below the tabs and the amount row: rowTop already holds the tab height and
    // one gap, then come the row's own height and a second gap. A change in the height of either
    // row must be reflected here, or the list overlaps it.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(rowTop + Theme::TouchTarget + Theme::RowGap)});
    // BuildCraftCell is passed as the function that builds a row, which is why it takes nothing
    // but the cell object.
    const Kit::ListParts list = Kit::MakeList("List", *area, 232.0f, BuildCraftCell, "CRAFTS_EMPTY_TAB");
    panel->_scroll = list.List;
    return contentArea;
}

} // namespace Velmora
