#pragma once
// The characters who talk to the player: their registry (pictures and names), the NPC panel that
// plays dialogs line by line with a speech cloud, the manager that queues the tutorial's and the
// logic's dialogs on it, and the NPC offers: their host, which answers the logic's
// OnDisplayNpcOffer, and the offer popup (kind SpecialOffer).
//
// The panel keeps a first-in, first-out queue. A dialog queued while the panel is hidden shows the
// panel; the character shows when the panel's show animation ends, and each tap while the
// character is visible shows its next line. When the lines run out the character hides; the end
// of that animation shows the next dialog's character, or hides the panel when none waits. A
// dialog queued while another plays waits for it. Two dialogs of one character in a row keep its
// picture. Each animation's end hook runs its pending step once.
//
// The offer popup grants only what was paid: a video offer claims inside a watched video
// ("npc_offer"), a purchase offer inside a confirmed store purchase (payload "empty payload");
// a video not finished shows "REWARDED_VIDEO_SKIPPED", a failed purchase "FAILED_TO_BUY_PRODUCT",
// and either closes the popup. A free offer is claimed by its button. Declining, or closing the
// popup without an answer, declines the offer.
//
//   Canvas/Npc                  Panel (inactive while hidden; a tap anywhere while a line shows):
//                               Character, Cloud (Text, Hint)
//   SpecialOffer                Dim, Window: Title, Close, Content (Character, Name, Text, Reward),
//                               Decline, Video, Buy, Claim
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "logic/progression/SingleDialog.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class NpcOffer;
}

namespace Velmora {

class RewardBehaviour;

struct NpcSetting {
    int Id = 0;
    Platform::SpriteRef NpcSprite;
    std::string NameTag;
};

class NpcsBehaviour : public Platform::Component {
public:
    // Template settings.
    std::vector<NpcSetting> _listOfNpcs;

    static NpcsBehaviour* Instance() { return _instance; }
    // The character's picture or localised name; none for an id no setting has.
    static std::optional<Platform::SpriteRef> GetNpcSprite(int npcId);
    static std::string GetNpcName(int npcId);
    // The setting of that id (cached after the first lookup); none.
    const NpcSetting* Find(int npcId);
    std::size_t CachedCount() const { return _idToSetting.size(); }

    // The game's characters, as the registry is made for the main screen.
    static std::vector<NpcSetting> GameCharacters();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::map<int, NpcSetting> _idToSetting;
    static NpcsBehaviour* _instance;
};

class NpcPanelBehaviour : public Platform::Component {
public:
    static constexpr const char* SHOW_PANEL_ANIMATOR = "ShowPanel";
    static constexpr const char* HIDE_PANEL_ANIMATOR = "HidePanel";
    static constexpr const char* SHOW_NPC_ANIMATOR = "ShowNpc";
    static constexpr const char* HIDE_NPC_ANIMATOR = "HideNpc";
    static constexpr const char* TEXT_ANIMATE_ANIMATOR = "AnimateText";

    // Template settings.
    Platform::Ref<Platform::Image> _npcImage;
    Platform::Ref<Platform::Text> _npcCloud;
    Platform::Ref<Platform::Animator> _animator;

    // Queues a dialog (a copy: the panel consumes its lines).
    void Setup(const QuorlinLogic::SingleDialog* singleDialog);
    // A tap on the panel.
    void OnTapped();
    // The ends of the panel's animations.
    void OnPanelShowed();
    void OnNpcShowAnimationFinished();
    void OnNpcHideAnimationFinished();

    bool IsVisible() const { return _isVisible; }
    bool IsNpcVisible() const { return _isNpcVisible; }
    const std::string& CurrentTag() const { return _currentTag; }
    const std::optional<QuorlinLogic::SingleDialog>& CurrentDialog() const { return _currentDialog; }
    std::size_t Queued() const { return _dialogTagsToDisplay.size(); }
    int SpriteNpcId() const { return _spriteNpcId; }

private:
    void TryNextDialog();
    void SetupNpcSprite();
    void ShowNextTag();
    void SetTrigger(const char* trigger);

    int _spriteNpcId = 0;
    std::optional<QuorlinLogic::SingleDialog> _currentDialog;
    std::string _currentTag;
    bool _isVisible = false;
    bool _isNpcVisible = false;
    std::function<void()> _onShowPanelAnimationFinished;
    std::function<void()> _onNpcShowAnimationFinished;
    std::function<void()> _onNpcHideAnimationFinished;
    std::deque<QuorlinLogic::SingleDialog> _dialogTagsToDisplay;
};

// Queues the tutorial's dialogs and the logic's received dialogs on the panel.
class NpcsManager : public Platform::Component {
public:
    Platform::Ref<NpcPanelBehaviour> _panel;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTutorialStepChanged();

    Platform::Subscriptions _subscriptions;
};

// The host of the NPC offers: opens the offer popup for an offer the player can take now, and
// declines the others at once.
class SpecialOffersPanelBehaviour : public Platform::Component {
public:
    void OnDisplayNpcOffer(QuorlinLogic::NpcOffer* offer);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class SpecialOfferBehaviour : public PopableObject {
public:
    // Template settings.
    ScreenButton _adButton;
    ScreenButton _buyButton;
    ScreenButton _claimButton;
    Platform::Ref<Platform::Text> _dialogText;
    Platform::Ref<Platform::Text> _npcName;
    Platform::Ref<Platform::Image> _image;
    Platform::Ref<RewardBehaviour> _rewardBehaviour;

    // The parameter is the offer (a std::shared_ptr<QuorlinLogic::NpcOffer>).
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickDecline();
    void OnClickAcceptForVideo();
    void OnClickBuy();
    void OnClickClaim();

    const std::shared_ptr<QuorlinLogic::NpcOffer>& Offer() const { return _npcOffer; }
    bool IsPaying() const { return _paying; }

    void OnHideAnimationFinished() override;

private:
    // Pays the offer through the logic (claimed inside a true answer only), then closes.
    void Pay(const char* failureAlert);
    void Close();

    std::shared_ptr<QuorlinLogic::NpcOffer> _npcOffer;
    bool _paying = false;
};

// The panel, its manager, the character registry and the offers' host over a canvas (the main
// screen's), on a layer of its own above the popups (a character speaks over the screen the
// tutorial opened) and below the reward overlay and the tutorial's markers.
constexpr int NPC_LAYER_ORDER = 700;
NpcPanelBehaviour* AttachNpcPanel(Platform::SceneObject& canvas);

} // namespace Velmora
