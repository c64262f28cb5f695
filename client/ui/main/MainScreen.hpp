#pragma once
// The first screen of the game: the world's background, the top bar with the three purses (Jules,
// Watts, gems) and the Jules income per second, and the tap area over the world (a tap is a
// Pocket::Click). Built once from one builder function; the components find their children by
// name and read the logic through GameManager only.
//
//   Canvas                      root canvas, 1080 by 1920 reference
//     Background                the sky, behind everything
//     TapArea                   the invisible tap surface (ClickableAreaBehaviour)
//       Planet                  the world the player taps
//     Bar                       the top bar (TopBarBehaviour)
//       Jules, Watts, Gems      a purse each: Icon and Label
//       Income                  the income per second
#include <string>

#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Text.hpp"

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace Velmora {

// The income label: the amount, then the first text icon lowered and shrunk, then "/s".
inline constexpr const char* ENERGY_PER_SECOND_FORMAT
    = "{0} <voffset=0.2em><size=60%><sprite=\"text_icons\" index=0></voffset></size>/s";

// The purses and the income per second. Purses are polled every frame and rewritten only when an
// amount moved by 0.005 or more; the income is redrawn on the logic's income events.
class TopBarBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> JulesCurrencyLabel;
    Platform::Ref<Platform::Text> WattsCurrencyLabel;
    Platform::Ref<Platform::Text> OmegaCurrencyLabel;
    Platform::Ref<Platform::Text> EnergyPerSecondLabel;

    // Redraws the three purses (also when unchanged) and the income per second.
    void Refresh();
    void UpdateEnergyPerSecond();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void UpdatePurses(bool force);

    // The income events mark the income label dirty, a notation change the whole bar; the bar is
    // redrawn once in the next update however many events came.
    Platform::Subscriptions _subscriptions;
    Platform::RefreshOnce _changed;
    bool _redrawAll = false;
    double _jules = 0.0;
    double _watts = 0.0;
    double _gems = 0.0;
};

// The tap area: a click is a tap on the world (Pocket::Click).
class ClickableAreaBehaviour : public Platform::Component, public Platform::IPointerClickHandler {
public:
    void OnPointerClick(Platform::PointerEventData& data) override;
    // Taps seen since the screen was made.
    int Taps() const { return _taps; }

private:
    int _taps = 0;
};

class MainScreen {
public:
    // Registers the screen's sprites (the drawings in resources/sprites and the text icons).
    static void RegisterSprites();
    // Builds the screen as a root canvas of the current frame host's scene.
    static Platform::SceneObject* Build();
};

} // namespace Velmora
