#pragma once
// The logic event hub: one multicast callback per event, every one empty when the hub is made.
// Subscribers add and remove their own handlers (keyed by owner, so subscribing again replaces the
// handler instead of doubling it); the callbacks are plain public fields, so a subscriber may also
// replace one as a whole. Invoking a callback without handlers does nothing; handlers run in the
// order they were added, synchronously, on the raiser's thread (always the main thread).
//
// Arguments: plain values by value, texts and records by const reference, objects that the
// listener acts on by pointer (a pointer may be null where the raiser says "none"), and objects
// that a listener may keep after the call by shared pointer.
#include <memory>
#include <string>

#include "engine/core/Multicast.hpp"
#include "logic/core/CameraCullingMode.hpp"
#include "logic/core/Forward.hpp"
#include "logic/progression/TaskType.hpp"
#include "platform/scene/Vector.hpp"

namespace QuorlinLogic {

class EventManager {
public:
    template <class... Args> using Callback = Harrowby::Multicast<Args...>;

    // Core and tick.
    Callback<> Loop; // once per processed logic tick
    Callback<> OnNeedToBeReloaded;
    Callback<> OnGameStarted;
    Callback<> OnReload;

    // Currencies and income.
    Callback<> OnIncomeStateChanged;
    Callback<> OnCurrencyChanged;
    Callback<> OnIncomeModifiersChanged;
    Callback<> OnBuyModeChanged;
    Callback<> OnNotationTypeChanged;
    Callback<> OnPassiveIncomeStateChanged;
    Callback<> OnPassiveIncomeClaimed;
    Callback<double> OnAutoBotClicked; // amount earned by the click
    Callback<> OnAutoresearchRefereshed; // reserved; never raised
    Callback<> OnIncomePanelOpened;
    Callback<double> OnWattsAnimationLaunched; // Watts amount shown
    Callback<> OnWattsAnimationFinished;
    Callback<Platform::Vector3> OnEnergyAnimationLaunched; // where the flight starts
    Callback<> OnEnergyAnimationFinished;

    // Research, ages, species, skills and the big bang.
    Callback<> OnAgeStateChanged;
    Callback<> OnResearchesStateChanged;
    Callback<> OnDeactivateResearchSlot;
    Callback<> OnSpeciesPanelUpdateSpecies;
    Callback<int> OnSpecieUnlocked; // species id
    Callback<> OnBigBangStarted;
    Callback<> OnBigBangDone;
    Callback<> OnSkillsStateChanged;

    // Tutorial, NPC dialogs and notifications.
    Callback<int> OnTutorialStepChanged; // the player's tutorial step
    Callback<> OnTutorialMarkerStepProgressed;
    Callback<const SingleDialog&> OnDialogReceived;
    Callback<const std::string&> OnAddToQueueNotificationPopup; // the notification text
    Callback<> OnShowNotifications;

    // Items, inventory, crafts and the soul of the god.
    Callback<> InventoryStateChanged;
    Callback<const Item*, double> OnItemClaimed; // the item and the amount granted
    Callback<> OnItemListRefresh; // reserved; nothing raises it
    Callback<> OnCraftsReset;
    Callback<> OnCraftDone;
    Callback<Item*> OnEnhancePanelDropzoneItemDropped; // the dropped item; the panel may adjust it
    Callback<const SoulOfTheGodEnhanceResultModel*> OnSoulOfTheGodUpgradeResult; // null when the request failed

    // Quests, achievements and daily tasks.
    Callback<int> OnAchievementUnlocked; // achievement id
    Callback<> OnAchievementClaimed;
    Callback<> OnQuestsStateChanged;
    Callback<> DailyTaskChanged;
    Callback<TaskType> DailyTaskStateChanged;
    Callback<> OnDailyTaskClaimed;
    Callback<> OnDailyTasksUpdated; // reserved; nothing raises it
    Callback<> OnDisplayAppReview;

    // Offers, shops and VIP.
    Callback<NpcOffer*> OnDisplayNpcOffer;
    Callback<int> OnDisplaySpecialOffer; // special offer id
    Callback<> SpecialOfferEnded;
    Callback<> OnSpecialOfferBougtht;
    Callback<Gift*> OnDisplayGift; // none: the waiting gift was withdrawn (drop it)
    Callback<> OnPiggyBankBroken;
    Callback<> OnShopRefreshPricesReset;
    Callback<> OnGameShopRefreshed;
    Callback<> OnGameShopSlotBought;
    Callback<> OnShopOpened;
    Callback<> OnShopClosed;
    Callback<> OnVipExtended;

    // Players, guilds, friends, mailbox and chat.
    Callback<> OnUserRefreshed;
    Callback<> OnAvatarChanged;
    Callback<> OnFrameChanged;
    Callback<> OnGuildRefreshed;
    Callback<> OnGuildSkillAssigned;
    Callback<> OnGuildPartyRefreshed;
    Callback<const std::shared_ptr<Guild>&> OnShowGuildAutoInvite; // the invitation banner keeps it
    // A request's answer carried a server alert, so its callback never runs; with the request's
    // route. Screens holding a pending flag for such a request release it here.
    Callback<const std::string&> OnRequestDroppedByAlert;
    Callback<> OnFriendsRefresh;
    Callback<> OnMailboxRefreshed;
    Callback<const ChatMessageModel&> ChatMsgsRefreshed;
    Callback<> OnChaViewTsChanged;
    Callback<> OnInternetConnectionStateChanged; // reserved; never raised

    // Events and mini games.
    Callback<int> OnEventChanged; // reserved; never raised
    Callback<> OnEventsProgressesRefreshed;
    Callback<const std::shared_ptr<IEventLogLine>&> OnEventLogReceived; // listeners may queue the line
    Callback<FlappyManager*> OnFlappySceneLoaded;
    Callback<> OnFlappyRoundStarted;
    Callback<> OnFlappyRoundFinished;
    Callback<int> OnFlappyScoreRegistered; // points, one per coin
    Callback<> OnFlappyRoundReseted;
    Callback<> OnFlappyUiUpdated;
    Callback<IMiniGame*> OnMiniGameSceneLoaded;
    Callback<int> OnMiniGameFinished; // score
    Callback<int> OnMiniGameScored; // score

    // Hell mine.
    Callback<> OnMineRefresh;
    Callback<> OnHellMineRefreshed;
    Callback<int> OnSlotRefreshed; // the field slot's id
    Callback<> OnMineStatRefresh;
    Callback<> OnStaminaTimeChanged;
    Callback<> OnHellMineClosed;
    Callback<> OnHellMineTimeLeftTillCloseChanged;

    // Client presentation.
    Callback<float> OnNotchAdjusted; // top bar offset: the setting's slider value times -100
    Callback<CameraCullingMode> OnCameraCullingModeSwitched;
    Callback<> OnCloudSettingsChanged;
};

} // namespace QuorlinLogic
