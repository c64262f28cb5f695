#pragma once
// The income objects screen (popup kind IncomeObjects): a slot per income object that can be shown
// (buy in the current buying mode, the cycle and its timer, the automatic creation, the enhance
// steps), the gem-priced "max all" and "enhance all" buttons behind their level locks, the bar of
// running timed income modifiers and the auto-click timer. Built once from MakeIncomeObjectsPanel;
// the slots are made on first need, keyed by their position in IncomeObjects::GetAll, and reused.
//
//   IncomeObjects                    the popup (IncomeObjectsPanelBehaviour), under Shell/Popups
//     Dim
//     Window                         the folding window (its top moves when minimised)
//       Title, Minimize, Close
//       Modifiers                    IncomeModifiersBarBehaviour: Summary, Slots/Modifier[0..14]
//       MaxAll, EnhanceAll           each: Button (Icon, Amount, Label) and Locked (Label)
//       Clicker                      AutobotClickerTimerBehaviour: Running/Label
//       List/Content/Slot[i]         IncomeObjectSlotBehaviour (i: the position in GetAll)
//       NoSlot
//
//   Slot[i]   Family (Symbol), Preview, Name, Owned, Description, Income, CycleTime,
//             Cycle (Fill, Value: the time left), Buy (Label, Icon, Price), LightUp,
//             AutoCreation (Bar, Text), Enhance (Level, Bar, Time, Button), IncomeAnimation,
//             WattsAnimation, CreatedAnimation
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/StandardControls.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/economy/IncomeModyfier.hpp"
#include "logic/items/ItemType.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace QuorlinLogic {
class IncomeObject;
}

namespace Velmora {

// The family icons (entry n - 1 is the icon of family n), one holder for the process.
class FamilyIconManager : public Platform::Component {
public:
    std::vector<Platform::SpriteRef> _familiesIcon;

    static FamilyIconManager* Instance() { return _instance; }
    // The icon of the family; none, with the error "Wrong family icon index", outside the list.
    static std::optional<Platform::SpriteRef> GetIcon(int family);
    // The holder of the process, made with the families' symbols on first use.
    static FamilyIconManager& Ensure();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static FamilyIconManager* _instance;
};

class FamilyIconBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Image> _image;
    // Family 0 hides the image; another shows its icon, or hides it when there is none.
    void Setup(int family);
    void Disable();
};

// A shown timed modifier: its item's icon and the time left.
class IncomeModifierSlotBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _timerLabel;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    float _fadeTime = 0.2f;

    void Setup(std::shared_ptr<QuorlinLogic::IncomeModyfier> incomeModyfier);
    void Deactivate();
    void UpdateTimer();
    bool IsDeactivated() const { return _isDeactivated; }
    const QuorlinLogic::IncomeModyfier* Modifier() const { return _incomeModifier.get(); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void StopFade();

    std::shared_ptr<QuorlinLogic::IncomeModyfier> _incomeModifier;
    int _lastSeconds = -1;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _fadeTween;
    bool _isDeactivated = false;
};

class IncomeModifiersBarBehaviour : public Platform::Component {
public:
    static constexpr const char* LANGUAGE_TAG_CURRENT_MODIFIER = "CURRENT_MODIFIER_INFO";
    static constexpr int SLOT_COUNT = 15;

    Platform::Ref<Platform::Text> _currentModifierText;
    Platform::Ref<Platform::CanvasGroup> _currentModifier;
    Platform::Ref<Platform::SceneObject> _slotsParent;

    void OnIncomeModifiersChanged();
    // The first pooled slot whose object is inactive (made on first need), moved to the front of
    // the bar; none, with the error "Not enough available slots for Income Modifiers", when all 15
    // are busy.
    IncomeModifierSlotBehaviour* GetSlot();
    std::size_t ShownCount() const { return _incomeModifierToSlotIndex.size(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupCurrentSum(bool anyActive);

    std::map<int, Platform::Ref<IncomeModifierSlotBehaviour>> _incomeModifiers;
    std::vector<std::pair<std::shared_ptr<QuorlinLogic::IncomeModyfier>, Platform::Ref<IncomeModifierSlotBehaviour>>>
        _incomeModifierToSlotIndex;
    Platform::Subscriptions _subscriptions;
};

// The remaining time of the timed auto-click (or auto-research) item.
class AutobotClickerTimerBehaviour : public Platform::Component {
public:
    Platform::Ref<Harrowby::SwitchBehaviour> _isActive;
    Platform::Ref<Platform::Text> _timer;
    QuorlinLogic::ItemType _aClickerType = QuorlinLogic::ItemType::AutoClickBot;

    int GetClickerID() const;
    // The day form above 86 400 s, the clock form at and below.
    static std::string TimerText(int seconds);

protected:
    void Update() override;

private:
    int _lastSeconds = -1;
};

class IncomeObjectSlotBehaviour : public Platform::Component {
public:
    static constexpr const char* AMOUNT = " x{0}";
    static constexpr const char* JULES_INCOME_PER_SECOND_FORMAT = "{0}";
    static constexpr double COST_STEP = 0.005;

    // What the buy button shows: it is drawn again only when the notation or the affordability
    // changed, or the price moved by COST_STEP or more.
    struct BuyButtonState {
        double Cost = 0;
        int Notation = 0;
        bool Enough = false;
    };
    static bool IsRedrawNeeded(const BuyButtonState& drawn, const BuyButtonState& now);

    struct Parts {
        Platform::Ref<Platform::Button> Buy;
        Platform::Ref<Platform::Text> BuyLabel;
        Platform::Ref<Platform::Text> BuyPrice;
        Platform::Ref<Platform::Image> BuyIcon;
        Platform::Ref<Platform::Button> Enhance;
        Platform::Ref<Platform::Text> Name, Description, Income, Owned, Timer, CycleTime, TillNextCreation,
            EnhanceProgressText, TimeModifier, EnhanceLevel;
        Platform::Ref<TextAnimation> IncomeAnimation, WattsAnimation, CreatedAnimation;
        Kit::ProgressBar Cycle, ToNextObject, ToNextEnhance;
        Platform::Ref<Platform::Image> Preview;
        Platform::Ref<Platform::SceneObject> AutomaticCreation, EnhanceObjects, LightUp;
        Platform::Ref<FamilyIconBehaviour> FamilyIcon;
    };
    Parts _parts;

    void SetIncomeObject(std::shared_ptr<QuorlinLogic::IncomeObject> incomeObject);
    QuorlinLogic::IncomeObject* IncomeObject() const { return _incomeObject.get(); }
    void Setup();
    void StatisticSetup();
    void SetupBuyButton();
    void UpdateEnhanceProgress();
    void UpdateEnhanceTimeModifier();
    void SetupTutorialLightUp();
    void OnClickBuyButton();
    void OnClickEnhance();
    // How many times the buy button was drawn (the redraw rule's tests).
    int BuyButtonDraws() const { return _buyButtonDraws; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void SetupJulesPerSecond();
    void UpdateProgressBars();
    void AnimateText(double amount);
    void AnimateWattsText(double amount);
    void AnimateCreationText();

    std::shared_ptr<QuorlinLogic::IncomeObject> _incomeObject;
    // _lastCost, _lastNotation and _lastEnough of the button last drawn.
    BuyButtonState _last;
    bool _buyDrawn = false;
    int _lastSeconds = -1;
    int _lastSecondsTillNextCreation = -1;
    int _buyButtonDraws = 0;
    Platform::Subscriptions _subscriptions;
};

class IncomeObjectsPanelBehaviour : public MinimizablePopup {
public:
    // Builds a slot under the list's content (the builder of the panel fills it in).
    std::function<IncomeObjectSlotBehaviour*(int key)> _makeSlot;
    Platform::Ref<Platform::SceneObject> _noSlot;
    // The list's content: the slots are placed in it one under the other.
    Platform::Ref<Platform::RectTransform> _content;
    Platform::Ref<FeatureLockerSwitch> _featureLockerMaxAll;
    Platform::Ref<FeatureLockerSwitch> _featureLockerEnhanceAll;
    Kit::PriceButton _buttonMaxAll;
    Kit::PriceButton _buttonEnhanceAll;

    // Opens the panel, or closes it when it is open: the bottom menu's button.
    static void ShowHide();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetSlots();
    void OnClickMaxAll();
    void OnClickEnhanceAll();
    void ShowResearches();
    // Redraws the slots' statistics one slot a frame, after the current frame.
    void RefreshSlots();
    IncomeObjectSlotBehaviour* Slot(int key) const;
    const std::map<int, Platform::Ref<IncomeObjectSlotBehaviour>>& Slots() const { return _slots; }

    // The enhance-all gate and price: the remote values, else their built-in defaults.
    static long long EnhanceAllLevel();
    static long long EnhanceAllCost();

protected:
    void Update() override;

private:
    std::map<int, Platform::Ref<IncomeObjectSlotBehaviour>> _slots;
    Platform::Task _refresh;
};

// Builds the panel under the popups' root (the popup table's builder).
PopableObject* MakeIncomeObjectsPanel(Platform::RectTransform& parent);

} // namespace Velmora
