#pragma once
// The big bang panel (popup kind BigBang, 7) and the animation that makes the big bang.
//
// BigBangPanel shows what the run's Watts are worth in experience, plain and with an experience
// potion, and, while logged in with an experience event running, the event's values in brackets.
// Its buttons start the big bang, plain or with a potion: the main world is shown first, after the
// tutorial a player with quests to claim is asked first (no opens the quests), then
// OnBigBangStarted is raised and the animation runs. The potion section offers one potion per
// cooldown for a video ticket or the "free_xp_pot" video; its video button is looked at every 2 s.
//
// BigBangAnimator draws the big bang over the whole screen for ANIMATION_SECONDS: the screen
// darkens over the bars, the world collapses to a point, flashes and is born again while the bars
// come back. Player::MakeBigBang runs once, when the animation ends, and nothing of the run changes
// before: a game stopped during the animation restarts with the run as it was. Without an animator
// (a game without the world) the big bang is made at once.
#include <memory>
#include <string>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Item;
}

namespace Velmora {

class BigBangAnimator : public Platform::Component {
public:
    static constexpr const char* TAG_ANIMATION_START = "Animate";
    static constexpr double ANIMATION_SECONDS = 2.0;

    // Template settings: the layer shown while the animation runs and its parts.
    Platform::Ref<Platform::SceneObject> Overlay;
    Platform::Ref<Platform::Image> Cover; // darkens over the world and the bars
    Platform::Ref<Platform::RectTransform> World; // the planet that collapses and grows again
    Platform::Ref<Platform::Image> Flash;

    // The registered animator (the first one woken), none without one.
    static BigBangAnimator* Instance() { return _instance; }

    // Plays the big bang sound and starts the animation; ignored while one runs.
    void Animate();
    bool IsAnimating() const { return _animating; }
    // The trigger last set ("Animate" once an animation was started).
    const std::string& Trigger() const { return _trigger; }
    // Draws the animation at that share of its time (0 to 1) without running it.
    void DrawAt(double share);
    // The animation's end: makes the big bang.
    void OnBigBangAnimationFinished();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    static BigBangAnimator* _instance;
    double _elapsed = 0;
    bool _animating = false;
    std::string _trigger;
};

class BigBangPanel : public PopableObject {
public:
    static constexpr double TIME_BETWEEN_WIDEO_REFRESH = 2.0;

    // Template settings.
    Platform::Ref<Platform::SceneObject> DoubleXpGraphics;
    Platform::Ref<Platform::Text> AmountOfExpToGet;
    Platform::Ref<Platform::Text> AmountOfExpToGetWithXpEvent;
    Platform::Ref<Platform::Text> AmountOfExpToGetWithBoost;
    Platform::Ref<Platform::Text> AmountOfExpToGetWithBoostWithXpEvent;
    Platform::Ref<Platform::Text> AmountOfWatts;
    Platform::Ref<Platform::Text> NumberOfBoostPotions;
    Platform::Ref<Platform::Text> ExpBoosterTimeLabel;
    Platform::Ref<Platform::Text> ExpBoosterHeader;
    ScreenButton ButtonMakeBigBang;
    ScreenButton ButtonUseBoost;
    ScreenButton WideoButton;
    Platform::Ref<Platform::SceneObject> ExitButton;
    Platform::Ref<Platform::SceneObject> BoosterWrapper;
    Platform::Ref<Platform::SceneObject> Locker;

    void Setup(const Harrowby::PopupParameter& parameter) override;

    void OnClickMakeBigBang();
    void OnClickMakeBigBankBoosted();
    void OnClickWideoAdButton();

    void SetupExperienceToGet();
    void SetupWattsToSpend();
    void SetupButton();
    void SetupPotionsWindow();
    void SetupExpBoosterHeader();
    void SetupExpBoosterWrapper();
    void RefreshTimer();
    void RefreshWideoButton(bool force);
    // A frame's own work while the panel is open: the video button every 2 s, the cooldown text
    // when its whole seconds change.
    void RefreshEachFrame();

    // The video ticket item of the remote key "video_ticket_item_id", looked up once per process;
    // none before a game is loaded.
    static std::shared_ptr<QuorlinLogic::Item> VideoTicket();
    static bool HoldsVideoTicket();
    // Forgets the looked-up ticket (tests that change the remote value).
    static void ForgetVideoTicket();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Shows the main world first when another scene is up, then AttemptToStartBigBang.
    void BeginBigBang();
    void AttemptToStartBigBang();
    void StartBigBang();
    void StartAnimatorAnimation();
    // One potion into the inventory, the collect time, the backend's report.
    void CollectPotion(bool fromVideo);
    std::shared_ptr<QuorlinLogic::Item> Booster();
    std::string BoosterName();

    int _lastSeconds = 0;
    double _wideoAdButtonRefresh = 0;
    std::shared_ptr<QuorlinLogic::Item> _booster;
    static std::shared_ptr<QuorlinLogic::Item> _videoTicket;
    static bool _videoTicketLookedUp;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
