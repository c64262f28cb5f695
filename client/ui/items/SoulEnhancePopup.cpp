/*
 * Runs the screen where a stone and an optional booster go into an attempt to enhance the soul,
 * plus its reset panel and the world buttons in heaven. A dropped item travels from a slot through
 * an event to the popup, which picks the slot by the item's id and then recomputes the chance
 * texts and the item list from what the slots hold. An attempt's answer comes back as an event
 * that fires an animator trigger, and the success and fail clips call Refresh near their end.
 * Setup is the common way back to empty slots and current data.
 */
#include "client/ui/items/SoulEnhancePopup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SoulOfTheGodLocalConfig.hpp"
#include "client/ui/hellmine/HellMinePopup.hpp"
#include "client/ui/items/CraftsPanel.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/SoulOfTheGodViews.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/WorldButtons.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

QuorlinLogic::SoulOfTheGod& Soul()
{
    return GameManager::Backend().SoulOfTheGod();
}

// The soul's level is the number of enhances the user holds; without a user or a list it is 0.
int SoulLevel()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user && user->Enhances() ? static_cast<int>(user->Enhances()->size()) : 0;
}

// A copy of an owned soul item carrying that amount: the list and the slots show copies, so
// taking one into a slot never touches the inventory.
std::shared_ptr<QuorlinLogic::Item> CopyOf(const QuorlinLogic::Item& item, double amount)
{
    return std::make_shared<QuorlinLogic::Item>(item.Data(), amount);
}

} // namespace

// Adds the level's base chance, the booster and the whole part of the skill modifier, then limits
// the sum to 0..100. With chances {90, 70, 50}, level 5, booster 10 and skill 2.9 it uses the last
// entry: 50 + 10 + 2 = 62.
int EnhanceChance(const std::vector<int>& chances, int soulLevel, int boosterBonus, double skillModifier)
{
    int base = 0;
    if (!chances.empty()) {
        const int last = static_cast<int>(chances.size()) - 1;
        // Levels past the end of the table keep its last chance and negative ones take the first;
        // an empty table leaves the base at 0.
        base = chances[static_cast<std::size_t>(std::max(0, std::min(last, soulLevel)))];
    }
    // NaN and infinity count as 0, and the clamp keeps the later cast to an integer within range.
    // Truncation goes toward zero, so -2.9 becomes -2.
    const double skill = std::isfinite(skillModifier) ? std::trunc(std::clamp(skillModifier, -1000.0, 1000.0)) : 0.0;
    const long long chance = static_cast<long long>(base) + boosterBonus + static_cast<long long>(skill);
    return static_cast<int>(std::clamp<long long>(chance, 0, 100));
}

// The same modifier as in the shown chance, as a whole number to send with the attempt. The limit
// of 1e9 fits an int, while casting a double beyond int's range would be undefined.
int EnhanceSkillBooster()
{
    const double modifier = GameManager::Skills().GetModifier(QuorlinLogic::SkillType::EnhanceBoost);
    return std::isfinite(modifier) ? static_cast<int>(std::trunc(std::clamp(modifier, -1e9, 1e9))) : 0;
}

// ---- SoulCraftDropZoneBehaviour

const std::vector<int>& SoulCraftDropZoneBehaviour::CashedBoostPowdersIds()
{
    // A flag marks the list as loaded instead of a test for emptiness, so a list that is really
    // empty isn't fetched on each drop check.
    if (!_boostersCached) {
        _boostPowdersIds = Soul().GetBoostPowderIds();
        _boostersCached = true;
    }
    return _boostPowdersIds;
}

const std::vector<int>& SoulCraftDropZoneBehaviour::CashedEnhanceStonesIds()
{
    if (!_stonesCached) {
        _enhanceStonesIds = Soul().GetEnahancePowderIds();
        _stonesCached = true;
    }
    return _enhanceStonesIds;
}

// Clears the flags with the lists: a list emptied while its flag stayed set would make the slot
// refuse every item.
void SoulCraftDropZoneBehaviour::ClearCache()
{
    _boostPowdersIds.clear();
    _enhanceStonesIds.clear();
    _boostersCached = false;
    _stonesCached = false;
}

// Decides by id against the list for this slot's type; a null item or a type with no list is
// refused.
bool SoulCraftDropZoneBehaviour::IsAbleToDropHere(const QuorlinLogic::Item* item)
{
    if (!item)
        return false;
    const std::vector<int>* ids = nullptr;
    if (_droppableType == EnhanceSlotDroppableType::Boosters)
        ids = &CashedBoostPowdersIds();
    else if (_droppableType == EnhanceSlotDroppableType::Stones)
        ids = &CashedEnhanceStonesIds();
    return ids && std::find(ids->begin(), ids->end(), item->Id()) != ids->end();
}

// Doesn't fill this slot itself: the event carries only the item, and the popup's OnDroppedItem
// chooses the slot. The pointer is bare, so a listener that keeps the item has to copy it, as the
// popup does.
void SoulCraftDropZoneBehaviour::OnGameItemDropped(const std::shared_ptr<QuorlinLogic::Item>& item)
{
    if (item)
        GameManager::EventManager().OnEnhancePanelDropzoneItemDropped.Invoke(item.get());
}

// Holds its own copy with amount 1, whatever amount the given item carries; null empties the slot.
// Unlike ClearSlot it keeps the cached ids.
void SoulCraftDropZoneBehaviour::SetItem(std::shared_ptr<QuorlinLogic::Item> item)
{
    InsertedIngredient = item ? CopyOf(*item, 1.0) : nullptr;
    RefreshIcon();
    RefreshFx();
}

void SoulCraftDropZoneBehaviour::ClearSlot()
{
    ClearCache();
    InsertedIngredient.reset();
    RefreshIcon();
    RefreshFx();
}

void SoulCraftDropZoneBehaviour::Setup()
{
    RefreshIcon();
    RefreshFx();
}

void SoulCraftDropZoneBehaviour::OnEnable()
{
    ClearSlot();
}

// An empty slot hides the icon's parent; the icon itself is created at the first ingredient and
// reused for later ones.
void SoulCraftDropZoneBehaviour::RefreshIcon()
{
    Platform::RectTransform* parent = _itemIconParent.Get();
    if (!InsertedIngredient) {
        if (parent)
            parent->GetSceneObject()->SetActive(false);
        return;
    }
    if (!_itemIcon && parent)
        _itemIcon = CreateItemIcon(*parent, true);
    ItemIcon* icon = _itemIcon.Get();
    if (!parent)
        return;
    parent->GetSceneObject()->SetActive(icon != nullptr);
    if (icon)
        icon->SetItem(InsertedIngredient, {}, false, true);
}

void SoulCraftDropZoneBehaviour::RefreshFx()
{
    Platform::SceneObject* fx = _insertedItemFx.Get();
    if (!fx)
        return;
    // The effect needs both an ingredient and a guild party that is not boosted, and SetActive is
    // called only on a change.
    const bool on = InsertedIngredient && !GameManager::Backend().GuildParty().IsBoosted();
    if (fx->ActiveSelf() != on)
        fx->SetActive(on);
}

// ---- SoulOfThegodResetBehaviour

void SoulOfThegodResetBehaviour::Setup()
{
    // Read once here and used by the reward, the button and ResetEnhance, so Setup has to run
    // again whenever the user's enhances change.
    _enhanceLevel = SoulLevel();
    SetupReward();
    SetupButton();
}

void SoulOfThegodResetBehaviour::SetupReward()
{
    const bool nothing = _enhanceLevel <= 0;
    Kit::ShowObject(_noEnhanceToReset, nothing);
    // At level 0 the reward row is given null, and the "nothing to reset" text shows in its place.
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupReward(nothing ? nullptr : Soul().GetRewardForReset(), false, false);
}

void SoulOfThegodResetBehaviour::SetupButton()
{
    SetButtonEnabled(_button, _enhanceLevel > 0);
}

// Serves both as the footer's toggle and as the panel's back button; Setup comes first so that the
// panel opens with the current level and reward.
void SoulOfThegodResetBehaviour::OnClickOnOff()
{
    Setup();
    // At once: a fading switch shows a hidden panel only when its fade has ended.
    SetValue(!Value(), false);
}

// Asks for confirmation, sends the reset and, once answered, redraws this panel and the whole
// popup. _isRequestSent is set only after a yes, so cancelling leaves the button usable.
void SoulOfThegodResetBehaviour::ResetEnhance()
{
    if (_isRequestSent)
        return;
    if (_enhanceLevel <= 0) {
        QuorlinLogic::AlertManager::Show("ALERT_SOUL_LEVEL_0");
        return;
    }
    Platform::Ref<SoulOfThegodResetBehaviour> self = this;
    QuorlinLogic::ConfirmPopup::SetupConfig(
        [self](bool yes) {
            // Checked again here because the answer to the question comes later: the panel may be
            // gone, or another confirmed question may already have sent the reset.
            SoulOfThegodResetBehaviour* reset = self.Get();
            if (!yes || !reset || reset->_isRequestSent)
                return;
            reset->_isRequestSent = true;
            Soul().ResetSoulOfTheGod([self] {
                SoulOfThegodResetBehaviour* answered = self.Get();
                if (!answered)
                    return;
                answered->_isRequestSent = false;
                answered->Setup();
                if (SoulOfTheGodEnhancePopupBehaviour* popup = answered->_popup.Get())
                    popup->Setup({});
            });
        },
        "CONFIRM_GOD_SOUL_DISSASEMBLY");
}

// ---- SoulOfTheGodEnhancePopupBehaviour

void SoulOfTheGodEnhancePopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    // The answer of an attempt sent before the popup was closed went by unheard.
    _isEnhancing = false;
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Reset();
    _subscriptions.Add(
        events.OnEnhancePanelDropzoneItemDropped, [this](QuorlinLogic::Item* item) { OnDroppedItem(item); });
    _subscriptions.Add(events.OnSoulOfTheGodUpgradeResult,
        [this](const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result) { ReactOnEnhance(result); });
    _subscriptions.Add(events.OnSpecialOfferBougtht, [this] { Refresh(); });
}

void SoulOfTheGodEnhancePopupBehaviour::OnDisable()
{
    _subscriptions.Reset();
    PopableObject::OnDisable();
    // Raised on each disable, also when the yes/no question hides the popup for a moment, so
    // listeners have to bear repeats.
    GameManager::EventManager().OnUserRefreshed.Invoke();
}

void SoulOfTheGodEnhancePopupBehaviour::Refresh()
{
    Setup({});
}

// Brings the whole screen back to the user's current state. The slots are emptied before the texts
// and the list are made, because both are computed from what the slots hold; the other way round
// they would show an ingredient that is no longer there. The parameter isn't used.
void SoulOfTheGodEnhancePopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    const auto& user = GameManager::Backend().LoggedInUser();
    // Logged out (the world button logs in first, so only a script or the gallery gets here) the
    // screen stays open with an empty soul instead of closing at once: every popup of the table
    // opens from its example, and its enhance button answers that a log-in is needed.
    if (!user)
        Platform::LogSink::Write(Platform::LogLevel::Warning, "user on Enhance panel is null");
    _isEnhancing = false;
    // The reset's flag is not cleared here: its answer reaches the reset panel itself, closed or
    // not, and clears it; the yes/no question hides and shows this popup again (its enable and
    // set-up run) while the reset it confirmed is under way.
    if (SoulOfThegodResetBehaviour* reset = _reset.Get())
        reset->Setup();
    if (SoulCraftDropZoneBehaviour* booster = _boosterDropzone.Get())
        booster->ClearSlot();
    if (SoulCraftDropZoneBehaviour* stone = _enhantStoneDropzone.Get())
        stone->ClearSlot();
    const std::shared_ptr<QuorlinLogic::SafeUser> safe = user ? user->GetAsSafeUser() : nullptr;
    if (SoulOfTheGodBehaviour* soul = _soulOfTheGod.Get())
        soul->Setup(safe);
    if (SoulEnhanceStatisticTable* table = _soulEnhanceStatisticTable.Get())
        table->Setup(safe);
    SetupHolder(safe);
    SetupEnhanceStats();
    SetupInventory();
}

void SoulOfTheGodEnhancePopupBehaviour::SetupHolder(const std::shared_ptr<QuorlinLogic::SafeUser>& user)
{
    if (SoulOfTheGodStoneHolderBehaviour* holder = _soulOfTheGodStoneHolder.Get())
        holder->Setup(user);
}

// Recomputes the preview from the slots' contents and changes no slot. It also tells the holder
// whether a stone is in.
void SoulOfTheGodEnhancePopupBehaviour::SetupEnhanceStats()
{
    SoulCraftDropZoneBehaviour* stoneSlot = _enhantStoneDropzone.Get();
    SoulCraftDropZoneBehaviour* boosterSlot = _boosterDropzone.Get();
    const std::shared_ptr<QuorlinLogic::Item> stone = stoneSlot ? stoneSlot->InsertedIngredient : nullptr;
    const std::shared_ptr<QuorlinLogic::Item> booster = boosterSlot ? boosterSlot->InsertedIngredient : nullptr;
    Kit::ShowObject(_enhanceRatesStatsNotificationGo, stone == nullptr);
    QuorlinLogic::SoulOfTheGod& soul = Soul();
    const auto config = GameManager::Backend().SoulOfTheGodConfig();
    const std::vector<int> noChances;
    const int boosterBonus = booster ? soul.GetBoosterChanceUpgradeValue(booster.get()) : 0;
    _shownChance = EnhanceChance(config ? config->Chances : noChances, SoulLevel(), boosterBonus,
        GameManager::Skills().GetModifier(QuorlinLogic::SkillType::EnhanceBoost));
    if (stone) {
        const QuorlinLogic::SoulEffectConfigModel effect = soul.GetEnhanceStoneConfigByItemId(stone->Id());
        const SoulOfTheGodLocalConfig* local = SoulLocalConfig();
        SetText(_newEffectTypeText,
            Kit::Tr("ENHANCE_EFFECT_TYPE", {local ? local->GetNameOfEnhanceEffect(effect.EnhanceId) : std::string()}));
        SetText(_newEffectValueText,
            Kit::Tr("ENHANCE_VALUE",
                {QuorlinLogic::SoulOfTheGod::GetEffectValueFormatted(
                    static_cast<QuorlinLogic::SoulOfTheGodEnhanceType>(effect.EnhanceId), effect.Value)}));
        SetText(_newEffectChanceText, Kit::Tr("ENHANCE_CHANCE", {std::to_string(_shownChance)}));
    } else {
        // A booster alone gives no preview: without a stone the chance is put back to 0 and the
        // three texts are emptied.
        _shownChance = 0;
        SetText(_newEffectTypeText, {});
        SetText(_newEffectValueText, {});
        SetText(_newEffectChanceText, {});
    }
    if (SoulOfTheGodStoneHolderBehaviour* holder = _soulOfTheGodStoneHolder.Get())
        holder->SetState(stone != nullptr);
}

// Lists what is left after the slots took their share. Nothing is taken from the inventory itself:
// with 3 stones owned and one slotted the list shows 2, and with 1 owned the entry disappears. As
// the list is rebuilt from the inventory each time, a replaced ingredient comes back by itself.
void SoulOfTheGodEnhancePopupBehaviour::SetupInventory()
{
    std::vector<std::shared_ptr<QuorlinLogic::Item>> copies;
    for (const auto& owned : Soul().GetAllEnhanceItems())
        if (owned)
            copies.push_back(CopyOf(*owned, owned->GetOwnedAmount()));
    const SoulCraftDropZoneBehaviour* stoneSlot = _enhantStoneDropzone.Get();
    const SoulCraftDropZoneBehaviour* boosterSlot = _boosterDropzone.Get();
    const auto stone = stoneSlot ? stoneSlot->InsertedIngredient : nullptr;
    const auto booster = boosterSlot ? boosterSlot->InsertedIngredient : nullptr;
    // Walks backwards because erase moves the later entries down, and those have already been
    // visited. The i-- > 0 test also covers an empty list, where size minus 1 would wrap.
    for (std::size_t i = copies.size(); i-- > 0;) {
        const int id = copies[i]->Id();
        if (!((stone && id == stone->Id()) || (booster && id == booster->Id())))
            continue;
        if (copies[i]->Amount() > 1.0)
            copies[i] = CopyOf(*copies[i], copies[i]->Amount() - 1.0);
        else
            copies.erase(copies.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (ItemListBehaviour* list = _itemListBehaviour.Get())
        list->SetItems(copies, true, true);
}

// Picks the slot by the item's id, trying stones first, and replaces whatever the slot held. A
// refused item shows an alert and leaves both slots as they were.
void SoulOfTheGodEnhancePopupBehaviour::OnDroppedItem(QuorlinLogic::Item* item)
{
    if (!item)
        return;
    SoulCraftDropZoneBehaviour* stoneSlot = _enhantStoneDropzone.Get();
    SoulCraftDropZoneBehaviour* boosterSlot = _boosterDropzone.Get();
    SoulCraftDropZoneBehaviour* target = nullptr;
    if (stoneSlot && stoneSlot->IsAbleToDropHere(item)) {
        const QuorlinLogic::SoulEffectConfigModel effect = Soul().GetEnhanceStoneConfigByItemId(item->Id());
        // The cap belongs to the effect the stone would bring, so it's tested only for stones, and
        // before the slot changes.
        if (Soul().IsCapReached(effect.EnhanceId)) {
            QuorlinLogic::AlertManager::Show("EFFECT_CAP_HAS_BEEN_REACHED");
            return;
        }
        target = stoneSlot;
    } else if (boosterSlot && boosterSlot->IsAbleToDropHere(item)) {
        target = boosterSlot;
    } else {
        QuorlinLogic::AlertManager::Show("ENHANCE_WRONG_INGREDIENT");
        return;
    }
    // The slot changes first, as the two calls below read it for the chance and the remaining
    // amounts.
    target->SetItem(CopyOf(*item, 1.0));
    SetupEnhanceStats();
    SetupInventory();
}

void SoulOfTheGodEnhancePopupBehaviour::AfterItemDropped()
{
    SetupEnhanceStats();
    SetupInventory();
}

// The name is recorded whether or not an animator is present, so _firedTriggers keeps the order
// even without one.
void SoulOfTheGodEnhancePopupBehaviour::Trigger(const char* name)
{
    _firedTriggers.emplace_back(name);
    if (Platform::Animator* animator = _enhanceAnimation.Get())
        animator->SetTrigger(name);
}

// Passes a chain of checks before anything is sent: no attempt under way, logged in, a stone
// slotted, and the booster not refused. Each early return leaves _isEnhancing untouched.
void SoulOfTheGodEnhancePopupBehaviour::OnClickAttemptEnhanceAction()
{
    if (_isEnhancing)
        return;
    if (!GameManager::Backend().IsLoggedIn()) {
        QuorlinLogic::Refusal::NotLoggedIn().Show();
        return;
    }
    const SoulCraftDropZoneBehaviour* stoneSlot = _enhantStoneDropzone.Get();
    const SoulCraftDropZoneBehaviour* boosterSlot = _boosterDropzone.Get();
    const auto stone = stoneSlot ? stoneSlot->InsertedIngredient : nullptr;
    if (!stone) {
        QuorlinLogic::AlertManager::Show("YOU_MUST_PUT_ENHANCE_STONE_TO_PREFORM_ENHANCE");
        return;
    }
    const auto booster = boosterSlot ? boosterSlot->InsertedIngredient : nullptr;
    // Id 0 stands for an attempt without a booster, both in the check and in the request.
    const int boosterId = booster ? booster->Id() : 0;
    // A booster the inventory no longer holds sends nothing and raises no answer: the refusal is
    // shown here, before the button waits for an answer that would never come.
    if (const QuorlinLogic::Refused refused = QuorlinLogic::SoulOfTheGod::UpgradeRefusal(boosterId)) {
        refused->Show();
        return;
    }
    // Flag and waiting animation come before the request: if the answer arrived within the call,
    // setting them afterwards would overwrite the result and leave the button blocked.
    _isEnhancing = true;
    Trigger(TRIGGER_ANIMATE);
    Soul().UpgradeSoulOfTheGod(stone->Id(), boosterId, EnhanceSkillBooster());
}

// Frees the button, then picks the animation: Result 1 is a success, any other non-zero value a
// failure, and 0 or a null result goes back to idle. Success and failure leave the slots alone
// here, since their clips call Refresh after 1.8 seconds; the last case sets the screen up at
// once.
void SoulOfTheGodEnhancePopupBehaviour::ReactOnEnhance(const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result)
{
    _isEnhancing = false;
    if (result && result->Result == 1) {
        Trigger(TRIGGER_SUCCESS);
        return;
    }
    if (result && result->Result != 0) {
        Trigger(TRIGGER_FAIL);
        return;
    }
    Trigger(TRIGGER_RESET);
    Setup({});
}

void SoulOfTheGodEnhancePopupBehaviour::OnClickOpenEnhanceSoulPanel()
{
    ShowOrArrivesLater(PopAbleType::SoulOfTheGodEnhancePanel);
}

void SoulOfTheGodEnhancePopupBehaviour::OnClickSpecialOffer()
{
    ShowOrArrivesLater(
        PopAbleType::FlashSalePopup, Harrowby::PopupParameter(GameManager::SpecialOffersManager().GetEnhanceOffer()));
}

// ---- SoulOfTheGodButtonBehaviour

int SoulOfTheGodButtonBehaviour::RequiredLevel()
{
    const auto network = GameManager::Backend().NetworkConfiguration();
    return network ? network->SoulOfTheGodRequiredLevel : 0;
}

void SoulOfTheGodButtonBehaviour::OnEnable()
{
    _subscriptions.Reset();
    if (EventsManager* events = GameMaster::Events())
        _subscriptions.Add(events->OnRequestFinished, [this] { RefreshLabels(); });
    RefreshLabels();
}

void SoulOfTheGodButtonBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void SoulOfTheGodButtonBehaviour::Update()
{
    // The labels are redone in each update as well as after a finished request, so a change of the
    // lock shows without an event of its own.
    UIWorldPositionFollowableBehaviour::Update();
    RefreshLabels();
}

void SoulOfTheGodButtonBehaviour::RefreshLabels()
{
    Kit::ShowObject(_minLevelInfoGo, !Soul().IsSoulOfTheGodUnlocked());
    SetText(_minLevelInfoLabel, Kit::Tr("REQUAIRED_LEVEL", {std::to_string(RequiredLevel())}));
}

void SoulOfTheGodButtonBehaviour::OnClickGoToSoulOfTheGodPanel()
{
    // The lock is checked before the log-in, so a player below the level is told the required
    // level and isn't asked to log in.
    if (!Soul().IsSoulOfTheGodUnlocked()) {
        QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {std::to_string(RequiredLevel())});
        return;
    }
    // The screen shows the logged-in user's soul: it logs in first rather than close at once.
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        ShowOrArrivesLater(PopAbleType::SoulOfTheGodEnhancePanel);
        return;
    }
    backend.LogIn([](bool success) {
        if (success)
            ShowOrArrivesLater(PopAbleType::SoulOfTheGodEnhancePanel);
        else
            QuorlinLogic::AlertManager::Show("YOU_HAVE_TO_BE_LOGGED_IN");
    });
}

// ---- The builders

namespace {

// Makes a slot of the given type with its frame, effect, icon holder and caption. The effect and
// the icon start hidden, and RefreshFx and RefreshIcon show them once an ingredient is in.
SoulCraftDropZoneBehaviour* BuildSlot(const char* name, Platform::SceneObject& parent, float x,
    SoulCraftDropZoneBehaviour::EnhanceSlotDroppableType type, const char* captionKey)
{
    const float side = 200.0f;
    Platform::SceneObject* slot = Kit::Centred(name, parent, {x, 0.0f}, {side, side});
    Kit::Picture(*slot, Theme::FrameSprite, Theme::PanelRaised, true);
    auto* zone = slot->AddComponent<SoulCraftDropZoneBehaviour>();
    zone->_droppableType = type;
    Platform::SceneObject* fx = Kit::Stretched("Fx", *slot, -Theme::Step);
    Kit::Picture(*fx, Theme::OutlineSprite, Theme::Jules);
    fx->SetActive(false);
    zone->_insertedItemFx = fx;
    Platform::SceneObject* icon = Kit::Stretched("Icon", *slot, Theme::Step * 2.0f);
    icon->SetActive(false);
    zone->_itemIconParent = icon->GetComponent<Platform::RectTransform>();
    Kit::LabelStyle caption = Kit::Caption;
    Kit::KeyLabel(*Kit::Anchored("Caption", *slot, {0.5f, 0.0f}, {0.0f, -48.0f}, {280.0f, 40.0f}), captionKey, caption);
    return zone;
}

// The result banner: "Success" or "Fail" shown by the animation's clips.
Platform::SceneObject* BuildBanner(
    const char* name, Platform::SceneObject& parent, Platform::Color color, const char* key)
{
    Platform::SceneObject* banner = Kit::Centred(name, parent, {0.0f, 0.0f}, {720.0f, 160.0f});
    Kit::Panel(*banner, color);
    Kit::LabelStyle style = Kit::Heading;
    style.Color = Theme::Text;
    Kit::KeyLabel(*Kit::Stretched("Label", *banner, Theme::PanelPadding), key, style);
    // The animation's clips set this group's alpha; the banner stays inactive until a clip shows
    // it.
    banner->AddComponent<Platform::CanvasGroup>();
    banner->SetActive(false);
    return banner;
}

// Adds the clips that scale the stone holder and show the banners. Each clip works out its pose
// from the time it is given, and the objects are held as Refs, so a clip that runs after one is
// destroyed skips it.
void BuildEnhanceAnimation(SoulOfTheGodEnhancePopupBehaviour& popup, Platform::SceneObject& animated,
    Platform::SceneObject& holder, Platform::SceneObject& success, Platform::SceneObject& fail)
{
    auto* animator = animated.AddComponent<Platform::Animator>();
    Platform::Ref<Platform::SceneObject> holderRef = &holder;
    Platform::Ref<Platform::SceneObject> successRef = &success;
    Platform::Ref<Platform::SceneObject> failRef = &fail;
    Platform::Ref<SoulOfTheGodEnhancePopupBehaviour> self = &popup;
    const auto scaleHolder = [holderRef](float scale) {
        if (Platform::SceneObject* h = holderRef.Get())
            h->GetTransform().SetLocalScale({scale, scale, 1.0f});
    };
    const auto show = [](const Platform::Ref<Platform::SceneObject>& banner, bool on, float alpha) {
        Platform::SceneObject* b = banner.Get();
        if (!b)
            return;
        if (b->ActiveSelf() != on)
            b->SetActive(on);
        if (auto* group = b->GetComponent<Platform::CanvasGroup>())
            group->SetAlpha(alpha);
    };
    // Idle puts the scale and both banners back, which is what ends a banner's display: Success
    // and Fail both lead here.
    animator->AddClip({"Idle", 1.0f, true,
        [=](float) {
            scaleHolder(1.0f);
            show(successRef, false, 0.0f);
            show(failRef, false, 0.0f);
        },
        {}, ""});
    // While the attempt waits: the holder pulses.
    animator->AddClip({"Animating", 0.6f, true,
        [=](float t) {
            // One full sine wave per 0.6 second loop: the scale is 1.06 at 0.15 s, 0.94 at 0.45 s
            // and 1 at both ends, so the repeat has no jump.
            scaleHolder(1.0f + 0.06f * std::sin(t / 0.6f * 6.2831853f));
            show(successRef, false, 0.0f);
            show(failRef, false, 0.0f);
        },
        {}, ""});
    // The answer: its banner fades in and stays, then the popup sets itself up again.
    const auto result = [=](const Platform::Ref<Platform::SceneObject>& banner, float grow) {
        // Captures by value: the returned function outlives the banner reference and grow, so it
        // needs copies of its own.
        return [=](float t) {
            // With grow 0.2 the holder starts at 1.2, is at 1.1 after half a second and at 1 after
            // one; with -0.1 it starts at 0.9 and grows. The banner is opaque after 0.3 s.
            scaleHolder(1.0f + grow * std::max(0.0f, 1.0f - t));
            show(banner, true, std::min(1.0f, t / 0.3f));
        };
    };
    const auto refresh = [self] {
        if (SoulOfTheGodEnhancePopupBehaviour* p = self.Get())
            p->Refresh();
    };
    // These clips touch only their own banner and rely on Animating or Idle having hidden the
    // other one. Refresh at 1.8 s rebuilds the screen while the banner still shows, shortly before
    // the clip ends at 2 s.
    animator->AddClip({"Success", 2.0f, false, result(successRef, 0.2f), {{1.8f, refresh}}, "Idle"});
    animator->AddClip({"Fail", 2.0f, false, result(failRef, -0.1f), {{1.8f, refresh}}, "Idle"});
    animator->AddTransition({"", "Animating", SoulOfTheGodEnhancePopupBehaviour::TRIGGER_ANIMATE, {}, false});
    animator->AddTransition({"", "Success", SoulOfTheGodEnhancePopupBehaviour::TRIGGER_SUCCESS, {}, false});
    animator->AddTransition({"", "Fail", SoulOfTheGodEnhancePopupBehaviour::TRIGGER_FAIL, {}, false});
    animator->AddTransition({"", "Idle", SoulOfTheGodEnhancePopupBehaviour::TRIGGER_RESET, {}, false});
    animator->DefaultClip = "Idle";
    popup._enhanceAnimation = animator;
}

void BuildResetPanel(SoulOfTheGodEnhancePopupBehaviour& popup, const Kit::PopupFrame& frame)
{
    Platform::SceneObject* window = frame.Window;
    Platform::SceneObject* panel = Kit::Stretched("Reset", *window);
    Kit::Fill(*panel, Theme::Dim, true);
    Platform::SceneObject* box = Kit::Centred("Panel", *panel, {0.0f, 0.0f}, {856.0f, 760.0f});
    Kit::Panel(*box);
    Kit::LabelStyle title = Kit::Heading;
    Kit::KeyLabel(
        *Kit::TopBand("Title", *box, 96.0f, Theme::PanelPadding, Theme::PanelPadding), "ENHANCE_RESET_TITLE", title);
    Kit::KeyLabel(*Kit::TopBand("Text", *box, 160.0f, Theme::PanelPadding, 136.0f), "ENHANCE_RESET_TEXT", Kit::Small);
    Platform::SceneObject* rewardObject = Kit::Centred("Reward", *box, {0.0f, 16.0f}, {600.0f, 160.0f});
    // The behaviour sits on the panel it switches, so the footer's toggle calls it while the panel
    // is hidden.
    auto* reset = panel->AddComponent<SoulOfThegodResetBehaviour>();
    reset->_reward = BuildRewardRow(*rewardObject, 144.0f, 3);
    Platform::SceneObject* none = Kit::Centred("NoEnhance", *box, {0.0f, 16.0f}, {720.0f, 160.0f});
    Kit::KeyLabel(*none, "ENHANCE_NOTHING_TO_RESET", Kit::Body);
    reset->_noEnhanceToReset = none;
    Platform::Button* confirm = Kit::TextButton(
        "Confirm", *box, {0.0f, 0.0f}, {360.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "ENHANCE_RESET_BUTTON");
    PlaceAt(*confirm->GetSceneObject(), {0.5f, 0.0f}, {-200.0f, Theme::PanelPadding});
    reset->_button = confirm;
    Bind(confirm, reset, &SoulOfThegodResetBehaviour::ResetEnhance);
    Platform::Button* back = Kit::TextButton(
        "Back", *box, {0.0f, 0.0f}, {360.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, "BUTTON_BACK");
    PlaceAt(*back->GetSceneObject(), {0.5f, 0.0f}, {200.0f, Theme::PanelPadding});
    Bind(back, reset, &SoulOfThegodResetBehaviour::OnClickOnOff);
    reset->TrueObject = panel;
    reset->_popup = &popup;
    // Comes after TrueObject is set, as this is the call that hides the panel at first.
    reset->SetValue(false, false);
    popup._reset = reset;
}

} // namespace

PopableObject* MakeSoulOfTheGodEnhancePanel(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = PopupWithClose("SoulOfTheGodEnhancePanel", parent, "SOUL_OF_THE_GOD", {1000.0f, 1720.0f}, true);
    auto* popup = frame.Root->AddComponent<SoulOfTheGodEnhancePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    // The bands are stacked by fixed offsets from the top: holder 0 to 320, slots 344 to 544, the
    // preview 600 to 760, items 776 to 912 and stats 928 to 1328. Changing one height means moving
    // those below it; the gap under the slots holds their captions.
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);

    // The stone in its holder at the top, the two slots under it.
    SoulOfTheGodStoneHolderBehaviour* holder = BuildSoulHolder(*content, {0.0f, 0.0f}, 320.0f);
    PlaceAt(*holder->GetSceneObject(), {0.5f, 1.0f}, {0.0f, 0.0f});
    popup->_soulOfTheGodStoneHolder = holder;
    popup->_soulOfTheGod = holder->_soulOfTheGod;
    Platform::SceneObject* slots = Kit::TopBand("Slots", *content, 200.0f, 0.0f, 344.0f);
    popup->_enhantStoneDropzone = BuildSlot(
        "Stone", *slots, -160.0f, SoulCraftDropZoneBehaviour::EnhanceSlotDroppableType::Stones, "ENHANCE_STONE_SLOT");
    popup->_boosterDropzone = BuildSlot("Booster", *slots, 160.0f,
        SoulCraftDropZoneBehaviour::EnhanceSlotDroppableType::Boosters, "ENHANCE_BOOSTER_SLOT");

    // The next attempt: its effect, value and chance, or the hint while no stone is slotted.
    Platform::SceneObject* next = Kit::TopBand("Next", *content, 160.0f, 0.0f, 600.0f);
    Kit::Card(*next);
    Platform::SceneObject* hint = Kit::Stretched("Hint", *next, Theme::Step * 2.0f);
    Kit::KeyLabel(*hint, "ENHANCE_PUT_STONE_HINT", Kit::Small);
    popup->_enhanceRatesStatsNotificationGo = hint;
    Kit::LabelStyle line = Kit::Small;
    line.Color = Theme::Text;
    popup->_newEffectTypeText = Kit::Label(*Kit::TopBand("Type", *next, 48.0f, 24.0f, 8.0f), line);
    popup->_newEffectValueText = Kit::Label(*Kit::TopBand("Value", *next, 48.0f, 24.0f, 56.0f), line);
    Kit::LabelStyle chance = line;
    chance.Bold = true;
    chance.Color = Theme::Positive;
    popup->_newEffectChanceText = Kit::Label(*Kit::TopBand("Chance", *next, 48.0f, 24.0f, 104.0f), chance);

    // The owned stones and boosters, dragged onto the slots.
    Platform::SceneObject* items = Kit::TopBand("Items", *content, 136.0f, 0.0f, 776.0f);
    popup->_itemListBehaviour = BuildItemRow(*items, 120.0f, Theme::RowGap);

    Platform::SceneObject* stats = Kit::TopBand("Stats", *content, 400.0f, 0.0f, 928.0f);
    popup->_soulEnhanceStatisticTable = BuildSoulStats(*stats, 4, 72.0f);

    // Created after the bands, so the banners lie over them. The animator sits here too and
    // reaches the stone holder by reference.
    Platform::SceneObject* result = Kit::Stretched("Result", *content);
    Platform::SceneObject* success = BuildBanner("Success", *result, Theme::Positive, "ENHANCE_SUCCESS");
    Platform::SceneObject* fail = BuildBanner("Fail", *result, Theme::Negative, "ENHANCE_FAIL");
    BuildEnhanceAnimation(*popup, *result, *holder->GetSceneObject(), *success, *fail);

    Platform::Button* enhance = Kit::FooterButton("Enhance", frame, 0, 2, Kit::ButtonKind::Primary, "ENHANCE_BUTTON");
    Bind(enhance, popup, &SoulOfTheGodEnhancePopupBehaviour::OnClickAttemptEnhanceAction);
    // Has to precede the toggle's binding, which takes the behaviour from _reset.
    BuildResetPanel(*popup, frame);
    Platform::Button* resetToggle
        = Kit::FooterButton("ResetToggle", frame, 1, 2, Kit::ButtonKind::Secondary, "ENHANCE_RESET_TITLE");
    Bind(resetToggle, popup->_reset.Get(), &SoulOfThegodResetBehaviour::OnClickOnOff);
    // The reset panel lies over the footer: it is the last child of the window.
    popup->_reset->GetSceneObject()->GetTransform().SetAsLastSibling();
    return popup;
}

// ---- Heaven's buttons

void BuildHeavenFeatureButtons(Platform::SceneObject& heavenRoot)
{
    const std::optional<WorldButtonLayer> heaven = MakeWorldButtonLayer("HeavenButtons", heavenRoot);
    if (!heaven)
        return;
    Platform::SceneObject& layer = *heaven->Layer;

    const auto crafts = MakeWorldButton<CraftsButtonBehaviour>(
        "Crafts", layer, "BTN_CRAFTS", 320.0f, heaven->Figure("0"), heaven->Camera);
    // Receives the lock's object from the call below; the soul button hands in its own
    // _minLevelInfoGo for this.
    Platform::Ref<Platform::SceneObject> craftsLock;
    crafts.Behaviour->_minLevelText = WorldButtonLock(*crafts.Object(), 560.0f, craftsLock);
    // The crafts button's lock is a switch: the badge shows while the level is not reached.
    auto* met = crafts.Object()->AddComponent<Harrowby::SwitchBehaviour>();
    met->FalseObject = craftsLock;
    crafts.Behaviour->_isMinLevelMet = met;
    Bind(crafts.Button, crafts.Behaviour, &CraftsButtonBehaviour::OnClickCraftsPanel);

    const auto soul = MakeWorldButton<SoulOfTheGodButtonBehaviour>(
        "SoulOfTheGod", layer, "BTN_SOUL_ENHANCE", 320.0f, heaven->Figure("1"), heaven->Camera);
    soul.Behaviour->_minLevelInfoLabel = WorldButtonLock(*soul.Object(), 560.0f, soul.Behaviour->_minLevelInfoGo);
    Bind(soul.Button, soul.Behaviour, &SoulOfTheGodButtonBehaviour::OnClickGoToSoulOfTheGodPanel);
    // Switched on once labels, locks and handlers are set, since the soul button's OnEnable
    // refreshes its labels at once.
    crafts.Object()->SetActive(true);
    soul.Object()->SetActive(true);
    BuildHellMineWorldButton(layer, heaven->Figure("2"), heaven->Camera);
}

} // namespace Velmora
