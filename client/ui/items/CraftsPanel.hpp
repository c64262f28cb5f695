#pragma once
// The crafts screen: the recipes of one tab as cells of a recycling list, the amount to craft at
// once on a slider, a switch that lists the hidden recipes too, and the Heaven button that opens
// it. The crafting itself (ingredients, rewards, cooldowns, prices) is the logic's: a cell calls
// its recipe's operations and redraws.
//
//   Crafts       Dim, Window: Title, Close, Content/Tabs (Materials, Trophies, Exchange, Specials),
//                Content/Amount (Slider, Value), Content/ShowHidden (Check), Content/List/Content/
//                Cell[n] (Reward, Owned, Required, Progress, Craft, Hide (Check)), Content/List/Empty
//
// A cell's button is in one of four states (CraftButtonState): no recipe, cooling down (the gem
// price of skipping it), ready and craftable, ready but short of ingredients. One flag of the
// logic (Crafts::IsCraftAttemptInProgress) keeps a second craft from starting before the first
// one's answer; opening the panel clears it, so an answer lost while the panel was closed never
// leaves the buttons dead.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/VelmoraButton.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/items/CraftTab.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace QuorlinLogic {
class ICraft;
}

namespace Velmora {

class RewardBehaviour;

// The slider's value as an amount to craft: rounded to the nearest whole number, a half to the
// even one (2.5 gives 2, 3.5 gives 4), never below 0 (the logic then keeps it within 1 to 10).
std::uint32_t RoundSliderAmount(float value);

// What a cell's craft button shows.
struct CraftButtonState {
    enum class Kind { NoCraft, Cooldown, Ready };
    Kind State = Kind::NoCraft;
    bool HasPrice = false;
    std::int32_t Price = 0; // the gems of skipping the cooldown
    ButtonColor Color = ButtonColor::Blue;
    TextIcon Icon = TextIcon::Unknown;
    const char* Label = "BUTTON_NOT_AVAILABLE";
    bool Enabled = false;

    static CraftButtonState Of(const QuorlinLogic::ICraft* craft);
};

class CraftsPanel : public PopableObject {
public:
    static constexpr const char* TAG_SLIDER_AMOUNT = "x{0}";
    // The panel's tab ids and the tabs they list; an id without an entry lists Materials.
    const std::map<int, QuorlinLogic::CraftTab> TabToIndex{{1, QuorlinLogic::CraftTab::Materials},
        {2, QuorlinLogic::CraftTab::Trophies}, {3, QuorlinLogic::CraftTab::Exchange},
        {5, QuorlinLogic::CraftTab::Specials}};
    static constexpr int FIRST_TAB_ID = 1;

    // Template settings.
    Kit::TabRow _menu;
    std::map<int, int> _tabIdToButton; // tab id to its button's index in the row
    Platform::Ref<Platform::RecyclingListView> _scroll;
    Platform::Ref<Platform::Slider> _slider;
    Platform::Ref<Platform::Text> _currentSliderAmount;
    Platform::Ref<Harrowby::SwitchBehaviour> _showingHidden;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void RefreshScroll();
    void OnSliderChanged();
    void OnClickShowHiddenSwitch();
    void OnClickTab(int tabId);

    virtual QuorlinLogic::CraftTab GetCurrentTab() const;
    virtual void SetupScroll();
    virtual void SetupMenu();
    virtual void OnTabChanged(int tabId);

    int CurrentTabId() const { return _currentTabId; }
    bool WasSetup() const { return _wasSetup; }
    int ListedCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

    bool _wasSetup = false;
    int _currentTabId = FIRST_TAB_ID;

private:
    Platform::Subscriptions _subscriptions;
};

class CraftSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    // Template settings.
    Platform::Ref<RewardBehaviour> _reward;
    Platform::Ref<RewardBehaviour> _requiredItems;
    Kit::ProgressBar _reqProgress;
    ScreenButton _craftButton;
    Platform::Ref<Platform::Text> _ownedText;
    Platform::Ref<Harrowby::SwitchBehaviour> _isHidden; // optional

    void ScrollCellIndex(const Platform::RecyclingCellData& data) final;
    virtual void Setup();
    virtual void RefreshRequiredItems();
    virtual void OnClick();
    void ShowHideSwitch();

    const std::shared_ptr<QuorlinLogic::ICraft>& Craft() const { return _craft; }
    const CraftButtonState& ButtonState() const { return _buttonState; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    std::shared_ptr<QuorlinLogic::ICraft> _craft;

private:
    void SetupButton();
    void SetupProgress();
    void SetupReward();
    void SetupRequirements(bool refresh);
    void SetupOwnedAmount();
    void SetupIsHidden();
    void MakeCraft();
    void OnCraftFinished();

    int _cachedCooldownSeconds = 0;
    CraftButtonState _buttonState;
    // The frame of the last press taken: a second press in the same or the next two frames (a
    // double tap) is not a second craft.
    std::uint64_t _lastPressFrame = 0;
    bool _pressed = false;
    Platform::Subscriptions _subscriptions;
};

// Builds a crafts panel's content in its popup frame: the tab row (a tab id per tab), the amount
// slider, the hidden-crafts switch and the list, all below `top` pixels of the content area left
// to the caller (then under "Content/Body"). Answers the content area.
Platform::SceneObject* BuildCraftsPanelBody(const Kit::PopupFrame& frame, CraftsPanel& panel,
    const std::vector<Kit::TabSpec>& tabs, const std::vector<int>& tabIds, float top);

// The crafts button over a Heaven object: locked below the network configuration's level.
class CraftsButtonBehaviour : public UIWorldPositionFollowableBehaviour {
public:
    // Template settings.
    Platform::Ref<Harrowby::SwitchBehaviour> _isMinLevelMet;
    Platform::Ref<Platform::Text> _minLevelText;

    static int UnlockLevel();
    void Refresh();
    void OnClickCraftsPanel();

protected:
    void OnEnable() override;
};

} // namespace Velmora
