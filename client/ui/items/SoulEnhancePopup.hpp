#pragma once
// The soul of the god enhance screen: two drop slots (an enhance stone and an optional booster),
// the owned soul items to drag into them, the effect, value and chance of the next attempt, the
// enhance button with its animation, the reset panel that gives the soul back for a reward, and
// the Heaven button that opens the screen. The backend decides every attempt; the screen sends it
// through the soul of the god logic and shows the answer.
//
//   SoulOfTheGodEnhancePanel  Dim, Window: Title, Close, Content/Holder (the stone holder),
//     Content/Slots/Stone (Icon, Fx), Content/Slots/Booster (Icon, Fx), Content/Next (Hint, Type,
//     Value, Chance), Content/Items (the draggable icons), Content/Stats, Content/Result (Success,
//     Fail), Enhance, ResetToggle, Offer, Reset (Dim, Panel: Text, Reward, NoEnhance, Confirm, Back)
//
// Both slots hand a dropped item to the same logic event, so an item lands in the slot of its
// kind whatever slot it was dropped on. The enhancing flag (an attempt waits for its answer) is
// cleared whenever the popup is enabled or set up: an answer heard while the popup was closed, or
// taken away by an alert, never leaves the button dead. The reset's request flag is cleared by its
// answer, which always comes (an alert's too) and reaches the reset panel even while closed.
#include <memory>
#include <string>
#include <vector>

#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class Item;
class SafeUser;
struct SoulOfTheGodEnhanceResultModel;
} // namespace QuorlinLogic

namespace Velmora {

class ItemListBehaviour;
class RewardBehaviour;
class SoulEnhanceStatisticTable;
class SoulOfTheGodBehaviour;
class SoulOfTheGodEnhancePopupBehaviour;
class SoulOfTheGodStoneHolderBehaviour;

// The chance of the next attempt in percent: the configured chance of the soul level (the last
// one beyond the list, 0 without a list), plus the booster's points, plus the skill modifier's
// whole part (toward zero), kept within 0 and 100.
int EnhanceChance(const std::vector<int>& chances, int soulLevel, int boosterBonus, double skillModifier);
// The skill tree's EnhanceBoost modifier truncated toward zero: what the attempt sends.
int EnhanceSkillBooster();

class SoulCraftDropZoneBehaviour : public ItemDropZoneBehaviour {
public:
    enum class EnhanceSlotDroppableType { Stones = 0, Boosters = 1 };

    // Template settings.
    Platform::Ref<Platform::RectTransform> _itemIconParent;
    Platform::Ref<Platform::SceneObject> _insertedItemFx;
    EnhanceSlotDroppableType _droppableType = EnhanceSlotDroppableType::Stones;

    std::shared_ptr<QuorlinLogic::Item> InsertedIngredient;

    bool IsAbleToDropHere(const QuorlinLogic::Item* item);
    void OnGameItemDropped(const std::shared_ptr<QuorlinLogic::Item>& item) override;
    void SetItem(std::shared_ptr<QuorlinLogic::Item> item);
    void ClearSlot();
    void Setup();
    void ClearCache();
    ItemIcon* Icon() const { return _itemIcon.Get(); }

protected:
    void OnEnable() override;

private:
    const std::vector<int>& CashedBoostPowdersIds();
    const std::vector<int>& CashedEnhanceStonesIds();
    void RefreshIcon();
    void RefreshFx();

    std::vector<int> _boostPowdersIds;
    std::vector<int> _enhanceStonesIds;
    bool _boostersCached = false;
    bool _stonesCached = false;
    Platform::Ref<ItemIcon> _itemIcon;
};

class SoulOfThegodResetBehaviour : public Harrowby::SwitchBehaviour {
public:
    // Template settings.
    Platform::Ref<RewardBehaviour> _reward;
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::SceneObject> _noEnhanceToReset;
    Platform::Ref<SoulOfTheGodEnhancePopupBehaviour> _popup;

    void Setup();
    void SetupReward();
    void SetupButton();
    void OnClickOnOff();
    void ResetEnhance();
    bool IsRequestSent() const { return _isRequestSent; }
    int EnhanceLevel() const { return _enhanceLevel; }

private:
    bool _isRequestSent = false;
    int _enhanceLevel = 0;
};

class SoulOfTheGodEnhancePopupBehaviour : public PopableObject {
public:
    static constexpr const char* TRIGGER_ANIMATE = "Animate";
    static constexpr const char* TRIGGER_SUCCESS = "Success";
    static constexpr const char* TRIGGER_FAIL = "Fail";
    static constexpr const char* TRIGGER_RESET = "Reset";

    // Template settings.
    Platform::Ref<SoulOfTheGodBehaviour> _soulOfTheGod;
    Platform::Ref<ItemListBehaviour> _itemListBehaviour;
    Platform::Ref<SoulEnhanceStatisticTable> _soulEnhanceStatisticTable;
    Platform::Ref<SoulCraftDropZoneBehaviour> _enhantStoneDropzone;
    Platform::Ref<SoulCraftDropZoneBehaviour> _boosterDropzone;
    Platform::Ref<Platform::Text> _newEffectTypeText;
    Platform::Ref<Platform::Text> _newEffectValueText;
    Platform::Ref<Platform::Text> _newEffectChanceText;
    Platform::Ref<Platform::SceneObject> _enhanceRatesStatsNotificationGo;
    Platform::Ref<SoulOfTheGodStoneHolderBehaviour> _soulOfTheGodStoneHolder;
    Platform::Ref<Platform::Animator> _enhanceAnimation;
    Platform::Ref<SoulOfThegodResetBehaviour> _reset;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void SetupHolder(const std::shared_ptr<QuorlinLogic::SafeUser>& user);
    void SetupEnhanceStats();
    void SetupInventory();
    void OnDroppedItem(QuorlinLogic::Item* item);
    void AfterItemDropped();
    void ReactOnEnhance(const QuorlinLogic::SoulOfTheGodEnhanceResultModel* result);
    void OnClickAttemptEnhanceAction();
    void OnClickOpenEnhanceSoulPanel();
    void OnClickSpecialOffer();

    bool IsEnhancing() const { return _isEnhancing; }
    // The chance shown now (0 without a stone).
    int ShownChance() const { return _shownChance; }
    // The triggers fired so far, in order (what the animation was asked to show).
    const std::vector<std::string>& FiredTriggers() const { return _firedTriggers; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Trigger(const char* name);

    bool _isEnhancing = false;
    int _shownChance = 0;
    std::vector<std::string> _firedTriggers;
    Platform::Subscriptions _subscriptions;
};

// The soul of the god button over a Heaven object: the required level while the soul is locked.
class SoulOfTheGodButtonBehaviour : public UIWorldPositionFollowableBehaviour {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _minLevelInfoGo;
    Platform::Ref<Platform::Text> _minLevelInfoLabel;

    static int RequiredLevel();
    void RefreshLabels();
    void OnClickGoToSoulOfTheGodPanel();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Subscriptions _subscriptions;
};

// Builds the crafts and soul of the god buttons of Heaven over two of its figures.
void BuildHeavenFeatureButtons(Platform::SceneObject& heavenRoot);

} // namespace Velmora
