#pragma once
// Checks what a player sees on the screen as it is now, for the tests and the gallery:
//   - a label that spills out of its rectangle, is cut off without an ellipsis, or (for a label
//     showing a translated key) is cut off at all: fixed texts must fit, only amounts and names
//     may end with an ellipsis;
//   - a raw localisation key (such as CONFIRM_QUIT) or the missing-text marker "###" on screen;
//   - a character the font does not draw (an empty box), a picture whose sprite does not exist or
//     whose emoji the emoji font lacks;
//   - a pressable element (a button, a toggle, any selectable control) within the theme's edge
//     margin of the safe area or beyond it, or covered by another pressable element where a
//     press would land.
// Only what shows counts: active objects whose canvas groups let them be seen.
#include <string>
#include <vector>

namespace Platform {
class SceneObject;
class UiSystem;
} // namespace Platform

namespace Velmora {

struct LayoutFault {
    std::string Path; // the object's path from its root ("Shell/Popups/ConfirmPopup/Window/Yes")
    std::string What;
    friend bool operator==(const LayoutFault&, const LayoutFault&) = default;
};

class LayoutCheck {
public:
    // The faults of every root of the UI system's scene (after its last layout).
    static std::vector<LayoutFault> Run(Platform::UiSystem& ui);
    // One line per fault, for a test's failure message.
    static std::string Describe(const std::vector<LayoutFault>& faults);
    // Whether a text is a raw key or the missing-text marker.
    static bool LooksLikeKey(const std::string& text);
};

} // namespace Velmora
