#pragma once
// The controls the settings screens share: a row that is one on/off switch with its label, and a
// row of a label beside a control.
//
//   Switch row ("Name")     Label, Switch (On, Off): the whole row takes the press
#include <string>

#include "client/ui/kit/Kit.hpp"

namespace Harrowby {
class SwitchBehaviour;
}

namespace Velmora::SettingsControls {

struct SwitchRow {
    Platform::SceneObject* Root = nullptr;
    Platform::Button* Button = nullptr;
    Harrowby::SwitchBehaviour* Switch = nullptr;
    Platform::Text* Label = nullptr;
};

// A raised row at an offset from its parent's centre: the label's key on the left, the switch on
// the right (the positive track with the knob right while on, the disabled one with the knob
// left while off). An empty key leaves the label for the caller to fill.
SwitchRow MakeSwitchRow(
    const char* name, Platform::SceneObject& parent, Kit::Vector2 offset, Kit::Vector2 size, const std::string& key);

// A raised row with the label's key on its left part (the given share of its width); the caller
// puts its control on the right. Answers the row.
Platform::SceneObject* MakeLabelledRow(const char* name, Platform::SceneObject& parent, Kit::Vector2 offset,
    Kit::Vector2 size, const std::string& key, float labelShare);

} // namespace Velmora::SettingsControls
