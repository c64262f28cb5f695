/*
 * Builds the two row shapes for settings screens: a card that is one large switch button, and a
 * card whose label leaves the right part free for another control. Both take their text from
 * RowLabel, which reads the row's own height, so a row must have its size before its label is
 * made. The switch row draws a complete picture for each state and hands both to a
 * SwitchBehaviour; no setting is read or stored here.
 */
#include "client/ui/settings/SettingsControls.hpp"

#include "client/ui/kit/Theme.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::SettingsControls {
namespace {

constexpr Kit::Vector2 TRACK{168.0f, 88.0f};
constexpr float KNOB = 72.0f;

// One state of the switch: the track in its colour with the knob on its side.
Platform::SceneObject* SwitchState(const char* name, Platform::SceneObject& track, Platform::Color color, bool right)
{
    Platform::SceneObject* state = Kit::Stretched(name, track);
    Kit::Picture(*state, Theme::ButtonSprite, color);
    // The knob's centre lies half a track less half a knob from the middle, 84 - 36 = 48, less one
    // Theme::Step of margin; the off state mirrors it with the sign.
    const float x = (TRACK.X * 0.5f - KNOB * 0.5f - Theme::Step) * (right ? 1.0f : -1.0f);
    Kit::Picture(*Kit::Centred("Knob", *state, {x, 0.0f}, {KNOB, KNOB}), Theme::ButtonSprite, Theme::Text);
    return state;
}

Platform::Text* RowLabel(Platform::SceneObject& row, float width, const std::string& key)
{
    Platform::SceneObject* label = Kit::Anchored("Label", row, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f},
        {width, row.GetComponent<Platform::RectTransform>()->SizeDelta().Y});
    Kit::LabelStyle style = Kit::Body;
    style.Size = Theme::SmallSize;
    style.Alignment = Platform::TextAnchor::MiddleLeft;
    style.Color = Theme::Text;
    return key.empty() ? Kit::Label(*label, style) : Kit::KeyLabel(*label, key, style);
}

} // namespace

SwitchRow MakeSwitchRow(
    const char* name, Platform::SceneObject& parent, Kit::Vector2 offset, Kit::Vector2 size, const std::string& key)
{
    SwitchRow row;
    row.Root = Kit::Centred(name, parent, offset, size);
    Platform::Image* card = Kit::Card(*row.Root, true);
    row.Button = row.Root->AddComponent<Platform::Button>();
    row.Button->TargetGraphic = card;
    row.Button->Colors.Highlighted = {1.08f, 1.08f, 1.08f, 1.0f};
    row.Button->Colors.Pressed = {0.8f, 0.8f, 0.8f, 1.0f};
    // Three paddings come off the width: left of the label, between label and switch, and right of
    // the switch.
    row.Label = RowLabel(*row.Root, size.X - TRACK.X - Theme::PanelPadding * 3.0f, key);
    Platform::SceneObject* track
        = Kit::Anchored("Switch", *row.Root, {1.0f, 0.5f}, {-Theme::PanelPadding, 0.0f}, TRACK);
    Platform::SceneObject* on = SwitchState("On", *track, Theme::Positive, true);
    Platform::SceneObject* off = SwitchState("Off", *track, Theme::Disabled, false);
    row.Switch = track->AddComponent<Harrowby::SwitchBehaviour>();
    row.Switch->TrueObject = on;
    row.Switch->FalseObject = off;
    return row;
}

Platform::SceneObject* MakeLabelledRow(const char* name, Platform::SceneObject& parent, Kit::Vector2 offset,
    Kit::Vector2 size, const std::string& key, float labelShare)
{
    Platform::SceneObject* row = Kit::Centred(name, parent, offset, size);
    Kit::Card(*row);
    // The label starts one padding in from the left edge, so taking that padding off its width
    // makes it end at labelShare of the row, the middle for 0.5.
    RowLabel(*row, size.X * labelShare - Theme::PanelPadding, key);
    return row;
}

} // namespace Velmora::SettingsControls
