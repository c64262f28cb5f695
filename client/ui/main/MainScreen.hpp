#pragma once
// The game's main screen: the world of the current age (drawn by the world camera, behind every
// canvas), the tap area over it, and the bars that stay on top of every scene. Built once from one
// builder function; the components find their children by name and read the logic through
// GameManager only.
//
//   Canvas                      root canvas, 1080 by 1920 reference; its group is the one a tap
//                               locks for 0.5 s (every bar and button)
//     TapArea                   the invisible tap surface (ClickableAreaBehaviour)
//       Labels                  the floating tap labels (Slot[n])
//     Bar                       the top bar (TopBarBehaviour, TopBarPositionBehaviour), a canvas
//                               of its own
//       Jules, Watts, Gems      a purse each: Icon and Label
//       Income                  the income per second
//       BigBang, Shop, Settings, Chat
//     Menu                      the bottom menu (BottomMenuBehaviour)
//       Buttons                 World, Research, Quests, Ages, Species, More (its Icon the arrow)
//       More                    the slide-out panel: DailyTasks, Statistics, Heaven, Events,
//                               Mailbox, Leaderboard
//       ExtraLevelBoost         the extra-level line (Text)
//     Back                      the way back to the world from Heaven (BackButtonBehaviour): Button
//     Flights                   the flying icons: Jules (Icon[n]), Watts (a canvas of its own)
//
// The buttons of both bars and what each one does are one table (MainButtons(), MainRoutes.hpp).
#include <cmath>
#include <string>

#include "engine/tweens/TweenKinds.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace Velmora {

struct GameScene;

// The income label: the amount, then the first text icon lowered and shrunk, then "/s".
inline constexpr const char* ENERGY_PER_SECOND_FORMAT
    = "{0} <voffset=0.2em><size=60%><sprite=\"text_icons\" index=0></voffset></size>/s";

// The text with its first "{0}" replaced by the value.
std::string FillFormat(const char* format, const std::string& value);

// Shows or hides a bar's canvas group over 0.2 s: the flags change at once, the alpha in the fade;
// a new fade replaces the running one from the alpha reached.
class BarFade {
public:
    static constexpr float TIME_FOR_FADE = 0.2f;
    // False when it was in that state already (nothing done).
    bool Fade(Platform::Component& owner, Platform::CanvasGroup* group, bool in);
    bool IsVisible() const { return _isVisible; }

private:
    std::shared_ptr<Harrowby::TweenCanvasGroup> _fadeTween;
    bool _isVisible = true;
};

// The purses and the income per second. Purses are polled every frame and rewritten only when an
// amount moved by 0.005 or more; the income is redrawn on the logic's income events only. The bar
// hides during a big bang and in game scenes that want no top menu; its purse canvas rises above
// a popup that wants the bar visible.
class TopBarBehaviour : public Platform::Component {
public:
    static constexpr float TIME_FOR_FADE = BarFade::TIME_FOR_FADE;

    Platform::Ref<Platform::Text> JulesCurrencyLabel;
    Platform::Ref<Platform::Text> WattsCurrencyLabel;
    Platform::Ref<Platform::Text> OmegaCurrencyLabel;
    Platform::Ref<Platform::Text> EnergyPerSecondLabel;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::Canvas> _playerStatsCanvas;

    // The bar of the main screen, or none.
    static TopBarBehaviour* Instance();

    // A purse is rewritten when its amount moved by 0.005 or more from the amount last written.
    static bool IsRedrawNeeded(double last, double amount) { return !(std::abs(amount - last) < PURSE_STEP); }
    static constexpr double PURSE_STEP = 0.005;

    void UpdateJulesCurrency(bool force);
    void UpdateWattCurrency(bool force);
    void UpdateOmegaCurrency(bool force);
    void UpdateEnergyPerSecond();
    // The three purses (also when unchanged), then the income per second.
    void RefreshInternal();
    void Refresh() { RefreshInternal(); }
    void FadeIn();
    void FadeOut();
    bool IsVisible() const { return _fade.IsVisible(); }
    void OnGameSceneChanged(const GameScene* scene);
    void OverridePlayerStatsSortingOrder();
    int BaseCanvasDepth() const { return _baseCanvasDepth; }

    // The buttons of the bar.
    static void ShowBigBang();
    static void ShowShop();
    static void ShowSettings();
    static void ShowChat();
    static void ShowChatInternal();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdatePurse(int index, bool force);

    // The income events mark the income label dirty, a notation change the whole bar; the bar is
    // redrawn once in the next update however many events came.
    Platform::Subscriptions _subscriptions;
    Platform::RefreshOnce _changed;
    bool _redrawAll = false;
    double _last[3] = {0.0, 0.0, 0.0};
    int _baseCanvasDepth = 0;
    BarFade _fade;
};

// Keeps the top bar's top edge where the popups' root has its top: under the device's safe area
// and lowered by the player's top-bar adjustment (`OnNotchAdjusted`, 0 to -100; the stored setting
// at wake), so the bar and the popups placed under it move together. Only the bar's anchors change;
// the popups' root keeps the one RootCanvasBehaviour (the Instance the taps lock).
class TopBarPositionBehaviour : public Platform::Component {
public:
    float Adjustment() const { return _adjustment; }
    void ApplyTopRectAdjustment(float value);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Apply();

    Platform::Ref<Platform::RectTransform> _rect;
    Platform::Rect _lastArea{0, 0, 0, 0};
    int _lastHeight = 0;
    float _adjustment = 0.0f;
};

class MainScreen {
public:
    // Registers the screen's sprites (the drawings in resources/sprites, the text icons and the
    // symbols of the bars' buttons).
    static void RegisterSprites();
    // Builds the screen as a root canvas of the current frame host's scene.
    static Platform::SceneObject* Build();
};

} // namespace Velmora
