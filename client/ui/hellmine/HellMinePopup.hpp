#pragma once
// The hell mine screen: the field of the current floor as a grid of slot views, the floor, stamina,
// crystals and potions with the stamina and closing timers, the stamina panel with its potion and
// free-potions buttons, the buttons to the mine ranking, the mine crafts, the soul enhancement and
// the mine's special offer, and the world button that opens the screen. Every rule is the logic's
// HellMine: a slot tap, a potion use and a free-potion grant go to it and the screen redraws from
// its events.
//
//   HellMinePopup  Dim, Window: Title, Close, Content/Stats (Floor, Element (Icon, Amount), Timer),
//     Content/Stamina (Bar, Timer, Pots, Toggle), Content/SocialBar (see MineSocialBar.hpp),
//     Content/Field/Slot[n] (Object, Button), Ranking, Crafts, Soul, Offer,
//     Window/StaminaPanel (Bar, Timer, Pots, UsePot, Video, Cooldown (Timer), Close),
//     Window/Players (see MineSocialBar.hpp)
//   HeavenButtons/HellMine  the world button (Lock (Label), ToOpen (Timer), ToFinish (Timer))
//
// The free potions come once per cooldown: while it runs their button is disabled and a tap is
// refused before anything is spent, so no video ticket and no video is used for nothing.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/hellmine/MineLook.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/items/TextIcon.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace QuorlinLogic {
class FieldSlot;
class Item;
} // namespace QuorlinLogic

namespace Velmora {

// What the free-potions button shows and allows.
struct FreePotsButtonState {
    bool Enabled = false;
    TextIcon Icon = TextIcon::Unknown;
    const char* Label = "BUTTON_NOT_AVAILABLE";
};
// A held ticket is used first; else a ready video. Nothing is allowed while the cooldown runs.
FreePotsButtonState FreePotsButton(bool holdsTicket, bool videoReady, bool cooldownRunning);

class FieldSlotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Image> _backgroundSlotImage;
    Platform::Ref<Platform::Image> _objectSlotImage;
    Platform::Ref<Platform::Button> _button;

    void Setup(std::shared_ptr<QuorlinLogic::FieldSlot> fieldSlot, bool refreshFieldBackground);
    void RefreshSlot(int id);
    void RefreshSlotState() { SetImages(false); }
    void OnClick() { PreformAction(); }
    int NumberOfCrystals();

    const std::shared_ptr<QuorlinLogic::FieldSlot>& Slot() const { return _fieldSlot; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetImages(bool refreshFieldBackground);
    void SetupEntrance();
    void SetupButton();
    void PreformAction();
    int GetNumberOfCrystals() const;
    const MineLook& Config();

    std::shared_ptr<QuorlinLogic::FieldSlot> _fieldSlot;
    bool _isNumberOfCrystalsDefined = false;
    int _numberOfCrystals = 0;
    const MineLook* _mCfg = nullptr;
    Platform::Subscriptions _subscriptions;
};

class UseStaminaPotionBehaviour : public Platform::Component {
public:
    static constexpr int DEPTH_GAP = 5;
    static constexpr const char* VIDEO_PLACEMENT = "free_stamina_pots";

    // Template settings.
    Platform::Ref<Harrowby::SwitchBehaviour> _onOffSwitch; // true: the panel shows
    Platform::Ref<Platform::SceneObject> _timerGo;
    Platform::Ref<Platform::Text> _timerText;
    Platform::Ref<Platform::SceneObject> _canvas; // the panel's own drawing layer
    ScreenButton _videoAdButton;
    Kit::ProgressBar _staminaProgressBar;
    Platform::Ref<Platform::Text> _stamina;
    Platform::Ref<Platform::Text> _staminaPots;
    Platform::Ref<Platform::Text> _staminaTimer;

    void OnClickShowHide() { ShowHide(); }
    void Disable();
    void OnClickUsePot();
    void OnClickGetPotsForVideo();
    bool IsShown() const;
    bool IsVideoLocked() const { return _videoLock; }

    // The video ticket item (remote "video_ticket_item_id"), looked up once per process.
    static std::shared_ptr<QuorlinLogic::Item> VideoTicketItem();
    static void ForgetVideoTicket();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowHide();
    void UpdateStaminaTimer();
    void SetupStats();
    void RefreshPotsAmount();
    void SetupVideoAdButton();
    void UpdateTimer();

    bool _videoLock = false;
    int _lastSec = INT_MAX;
    Platform::Subscriptions _subscriptions;
};

class HellMinePopupBehaviour : public PopableObject {
public:
    // Template settings.
    Kit::ProgressBar _staminaProgressBar;
    Platform::Ref<Platform::Text> _mineTitleHeaderText;
    Platform::Ref<Platform::Text> _stamina;
    Platform::Ref<Platform::Text> _staminaPots;
    Platform::Ref<Platform::Text> _staminaTimer;
    Platform::Ref<Platform::Text> _numberOfElements;
    Platform::Ref<Platform::Text> _mineTimer;
    Platform::Ref<Platform::Text> _mineFloor;
    std::vector<Platform::Ref<FieldSlotBehaviour>> _slots;
    Platform::Ref<Platform::Image> _currentElementTypeGraphics;
    Platform::Ref<Platform::Image> _windowGraphicsImage;
    Platform::Ref<Platform::Image> _windowBackgroundImage;
    Platform::Ref<Platform::Image> _windowFrameImage;
    Platform::Ref<Platform::Image> _windowHeaderGraphics;
    Platform::Ref<Platform::Image> _socialBarGraphics;
    Platform::Ref<Platform::Image> _backgroundGraphics;
    Platform::Ref<UseStaminaPotionBehaviour> _staminaPanel;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh() { Setup({}); }
    void OnClickRanking();
    void OnClickCrafts();
    void OnClickEnhanceSoul();
    void OnClickSpecialOffer();
    void OnHellMineClosed();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupMineWindowGraphics();
    void SetupStats();
    void RefreshPotsAmount();
    void SetupSlots();
    void UpdateStaminaTimer();
    void UpdateTimer();

    Platform::Subscriptions _subscriptions;
};

// The button over the mine's place in Heaven: the unlock level, or the time left until the mine
// closes (red under two hours) or until the next one opens.
class HellMineButtonBehaviour : public UIWorldPositionFollowableBehaviour {
public:
    static constexpr double RED_TIMER_BELOW_SECONDS = 7200;

    // Template settings.
    Platform::Ref<Platform::SceneObject> _minLevelInfoGo;
    Platform::Ref<Platform::Text> _minLevelInfoLabel;
    Platform::Ref<Platform::SceneObject> _timeLeftToOpenGo;
    Platform::Ref<Platform::Text> _timeLeftToOpen;
    Platform::Ref<Platform::SceneObject> _timeLeftToFinishGo;
    Platform::Ref<Platform::Text> _timeLeftToFinish;
    Platform::Color _baseTimerColor = Theme::Text;

    static int UnlockLevel();
    void OnClickGoToHellMine() { OnClickInternal(); }
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnClickInternal();
    void SetupLabels();
    void SetupTimer();

    float _timeDelta = 0.0f;
    Platform::Subscriptions _subscriptions;
};

// Builds the world button on Heaven's button layer, pinned over `follow`.
HellMineButtonBehaviour* BuildHellMineWorldButton(
    Platform::SceneObject& layer, Platform::Transform* follow, Platform::Camera* camera);

} // namespace Velmora
