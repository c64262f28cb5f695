#pragma once
// The buttons of the main screen's bars and what each one does, in one table: the builder makes a
// button per row (its name, symbol and caption), binds the row's handler, and the tests press each
// one. A button whose screen is not built yet shows the alert "FEATURE_ARRIVES_LATER" instead of
// nothing: every popup route goes through ShowOrArrivesLater, so a popup kind that gets its
// builder in the popup table opens from its button with no change here.
#include <span>

#include "client/shell/PopAbleType.hpp"
#include "engine/popups/PopupParameter.hpp"

namespace Velmora {

enum class MenuBar { Top, Bottom, More };

struct MainButton {
    const char* Name; // the object's name under its bar ("Bar/Shop", "Menu/Buttons/World")
    MenuBar Bar;
    const char* Symbol; // the picture: a sprite of MainScreen::RegisterSprites
    const char* CaptionKey; // the caption under the symbol (bottom bars only)
    PopAbleType Opens; // the popup it leads to (Unknown: a scene or no popup)
    void (*Handler)();
};

// Every button of the top bar, the bottom menu and its more panel, in their order on screen.
std::span<const MainButton> MainButtons();
const MainButton* FindMainButton(const char* name);

// The alert key of a route whose screen is not built yet.
inline constexpr const char* ARRIVES_LATER_KEY = "FEATURE_ARRIVES_LATER";

// Shows the popup of that kind; when no popup of that kind is registered yet, shows the alert
// "FEATURE_ARRIVES_LATER" instead. Answers whether the popup was asked to show.
bool ShowOrArrivesLater(PopAbleType kind, Harrowby::PopupParameter parameter = {});
// Whether a popup of that kind is registered (its screen is built).
bool IsBuilt(PopAbleType kind);

} // namespace Velmora
