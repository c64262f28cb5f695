/*
 * Turns pointer, selection, key and text input into control state, and that state into what is
 * drawn. Selectable keeps pressed, hovered and selected flags; whatever changes one calls
 * ShowState, which picks the tint or sprite. Toggle, Slider and InputField each store a new value
 * in their Set method, which refreshes the visuals before raising the change event, so listeners
 * see the finished state. Whether a control may react is worked out anew at each input, because
 * the canvas groups above it count too.
 */
#include "platform/ui/Controls.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Platform {

// ---- Selectable

void Selectable::SetInteractable(bool interactable)
{
    if (_interactable == interactable)
        return;
    _interactable = interactable;
    // The press is dropped, so the control does not come back looking pressed when it is made
    // interactable again.
    if (!interactable)
        _pressed = false;
    ShowState();
}

bool Selectable::IsInteractable() const
{
    return _interactable && IsActiveAndEnabled() && UiSystem::GroupsAllowInteraction(GetSceneObject());
}

Selectable::SelectionState Selectable::CurrentState() const
{
    // The order of the tests is the priority: a control both selected and hovered shows as
    // Highlighted.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (_pressed)
        return SelectionState::Pressed;
    if (_hovered)
        return SelectionState::Highlighted;
    if (_selected)
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::ShowState()
{
    const SelectionState state = CurrentState();
    // Recorded before the target check, so LateUpdate has a state to compare with even when there
    // is no graphic.
    _shown = state;
    _shownOnce = true;
    Graphic* target = TargetGraphic.Get();
    if (!target)
        return;
    if (TransitionMode == Transition::ColorTint) {
        // Indexed by the state's value, so the order here must match the order of SelectionState.
        const Color colors[] = {Colors.Normal, Colors.Highlighted, Colors.Pressed, Colors.Selected, Colors.Disabled};
        target->SetTint(colors[static_cast<int>(state)]);
    } else if (TransitionMode == Transition::SpriteSwap) {
        auto* image = dynamic_cast<Image*>(target);
        if (!image)
            return;
        // Taken once, before the first swap; later the image may hold the sprite of another state,
        // which would then be mistaken for the normal one.
        if (!_normalSpriteKept) {
            _normalSprite = image->Sprite();
            _normalSpriteKept = true;
        }
        const SpriteRef* swap = nullptr;
        switch (state) {
        case SelectionState::Highlighted:
            swap = &Sprites.Highlighted;
            break;
        case SelectionState::Pressed:
            swap = &Sprites.Pressed;
            break;
        case SelectionState::Selected:
            swap = &Sprites.Selected;
            break;
        case SelectionState::Disabled:
            swap = &Sprites.Disabled;
            break;
        case SelectionState::Normal:
            break;
        }
        // A state without a sprite of its own falls back to the normal one.
        image->SetSprite(swap && !swap->Empty() ? *swap : _normalSprite);
    }
}

void Selectable::SetNormalSprite(const SpriteRef& sprite)
{
    _normalSprite = sprite;
    _normalSpriteKept = true;
    // Set directly because ShowState changes sprites only in SpriteSwap mode; in that mode it then
    // puts the current state's sprite back.
    if (auto* image = dynamic_cast<Image*>(TargetGraphic.Get()))
        image->SetSprite(sprite);
    ShowState();
}

void Selectable::OnEnable()
{
    // A target assigned beforehand is kept; otherwise a graphic found through this component
    // serves.
    if (!TargetGraphic)
        TargetGraphic = GetComponent<Graphic>();
    ShowState();
}

void Selectable::OnDisable()
{
    // Press and hover do not carry over to the next enabling, but the selected flag does.
    _pressed = _hovered = false;
    ShowState();
}

// Compares the state each frame and redraws only when it differs from the one shown.
void Selectable::LateUpdate()
{
    // Canvas groups above can change interaction at any time.
    if (!_shownOnce || CurrentState() != _shown)
        ShowState();
}

void Selectable::OnPointerDown(PointerEventData&)
{
    if (!IsInteractable())
        return;
    _pressed = true;
    ShowState();
}

void Selectable::OnPointerUp(PointerEventData&)
{
    _pressed = false;
    ShowState();
}

void Selectable::OnPointerEnter(PointerEventData&)
{
    // Tracked even while the control is not interactable, so the highlight is right as soon as it
    // becomes so.
    _hovered = true;
    ShowState();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    _hovered = false;
    ShowState();
}

void Selectable::SetSelectedState(bool selected)
{
    _selected = selected;
    ShowState();
}

// ---- Button

void Button::Click()
{
    // Checked here rather than in the pointer handler, so clicks made from code obey it too.
    if (!IsInteractable())
        return;
    _onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&)
{
    Click();
}

// ---- Toggle and ToggleGroup

void ToggleGroup::Register(Toggle* toggle)
{
    // Also removes an earlier entry of the same toggle, so registering twice lists it once.
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return t.IsGone() || t.Get() == toggle; });
    _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle)
{
    std::erase_if(_toggles, [&](const Ref<Toggle>& t) { return t.IsGone() || t.Raw() == toggle; });
}

void ToggleGroup::NotifyOn(Toggle* toggle)
{
    // Toggle::Set tells the group only when turning on, so switching the others off does not lead
    // back here.
    for (auto& ref : _toggles)
        if (Toggle* other = ref.Get(); other && other != toggle && other->IsOn())
            other->SetIsOn(false);
}

bool ToggleGroup::AnyOn() const
{
    return std::any_of(_toggles.begin(), _toggles.end(), [](const Ref<Toggle>& t) { return t && t->IsOn(); });
}

void Toggle::SetGroup(Platform::ToggleGroup* group)
{
    if (ToggleGroup* old = _group.Get())
        old->Unregister(this);
    _group = group;
    if (group) {
        group->Register(this);
        // A toggle that joins while on switches off the members that were on.
        if (_isOn)
            group->NotifyOn(this);
    }
}

void Toggle::Set(bool on, bool notify)
{
    if (_isOn == on)
        return;
    ToggleGroup* group = _group.Get();
    // Stored before the group is told, so the new toggle already reads as on while the others go
    // off.
    _isOn = on;
    if (on && group)
        group->NotifyOn(this);
    ShowCheck();
    if (notify)
        _onValueChanged.Invoke(on);
}

void Toggle::ShowCheck()
{
    if (Graphic* check = CheckGraphic.Get())
        check->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData&)
{
    if (!IsInteractable())
        return;
    ToggleGroup* group = _group.Get();
    if (_isOn && group && !group->AllowSwitchOff)
        return; // the one toggle on in an exclusive group stays on
    SetIsOn(!_isOn);
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    ShowCheck();
}

void Toggle::OnDestroy()
{
    if (ToggleGroup* group = _group.Get())
        group->Unregister(this);
}

// ---- Slider

void Slider::SetRange(float min, float max)
{
    _min = min;
    _max = max;
    // Applies the new range to the old value: 8 in a range of 0 to 10 becomes 5 when the range
    // shrinks to 0 to 5, and the change event is raised.
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole)
{
    _whole = whole;
    Set(_value, true);
}

float Slider::NormalizedValue() const
{
    // An empty range would divide by zero.
    if (_max == _min)
        return 0.0f;
    return std::clamp((_value - _min) / (_max - _min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value)
{
    SetValue(_min + (_max - _min) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::Set(float value, bool notify)
{
    // The range may be given with min above max, while clamp needs its bounds in order.
    const float low = std::min(_min, _max);
    const float high = std::max(_min, _max);
    value = std::clamp(value, low, high);
    if (_whole)
        value = std::round(value);
    const bool changed = value != _value;
    _value = value;
    // Runs even for an unchanged value, since a new range moves the same value to another place.
    UpdateVisuals();
    if (changed && notify)
        _onValueChanged.Invoke(value);
}

void Slider::UpdateVisuals()
{
    const float n = NormalizedValue();
    const bool reversed = SliderDirection == Direction::RightToLeft || SliderDirection == Direction::TopToBottom;
    const bool vertical = SliderDirection == Direction::BottomToTop || SliderDirection == Direction::TopToBottom;
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed, where the handle sits at 0.7.
    const float a = reversed ? 1.0f - n : 0.0f;
    const float b = reversed ? 1.0f : n;
    if (RectTransform* fill = FillRect.Get()) {
        // Starts from the present anchors, so those on the other axis stay as they are.
        Vector2 min = fill->AnchorMin();
        Vector2 max = fill->AnchorMax();
        if (vertical) {
            min.Y = a;
            max.Y = b;
        } else {
            min.X = a;
            max.X = b;
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = HandleRect.Get()) {
        const float at = reversed ? 1.0f - n : n;
        Vector2 min = handle->AnchorMin();
        Vector2 max = handle->AnchorMax();
        if (vertical)
            min.Y = max.Y = at;
        else
            min.X = max.X = at;
        handle->SetAnchors(min, max);
    }
}

void Slider::FollowPointer(const PointerEventData& data)
{
    // Measured along the handle's parent (the sliding area), else the slider itself.
    RectTransform* area = HandleRect ? HandleRect->ParentRect() : nullptr;
    if (!area)
        area = GetSceneObject()->GetComponent<RectTransform>();
    if (!area)
        return;
    std::optional<Vector2> local = area->ScreenPointToLocalPoint(data.Position);
    if (!local)
        return;
    const Rect rect = area->GetRect();
    const bool vertical = SliderDirection == Direction::BottomToTop || SliderDirection == Direction::TopToBottom;
    const bool reversed = SliderDirection == Direction::RightToLeft || SliderDirection == Direction::TopToBottom;
    const float length = vertical ? rect.Height : rect.Width;
    if (length <= 0.0f)
        return;
    // With a left edge of -100 and a width of 200, a local X of 50 gives 0.75, or 0.25 when
    // reversed.
    float n = vertical ? (local->Y - rect.Y) / length : (local->X - rect.X) / length;
    n = std::clamp(n, 0.0f, 1.0f);
    SetNormalizedValue(reversed ? 1.0f - n : n);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    Selectable::OnPointerDown(data);
    // The value jumps to the pressed point at once, without waiting for a drag.
    if (IsInteractable())
        FollowPointer(data);
}

void Slider::OnDrag(PointerEventData& data)
{
    if (IsInteractable())
        FollowPointer(data);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

// ---- InputField

void InputField::SetCharacterLimit(int limit)
{
    // 0 means no limit, and negative limits become 0.
    _limit = std::max(0, limit);
    // Filters the present text again, which can shorten it and raise the change event.
    Set(_text, true);
}

void InputField::SetContentType(ContentType type)
{
    _content = type;
    Set(_text, true);
}

std::string InputField::Filter(std::string_view text) const
{
    // Works on code points, so the limit counts a multi-byte character as one and does not cut it
    // in half.
    std::u32string codepoints = DecodeUtf8(text);
    std::u32string kept;
    for (char32_t c : codepoints) {
        if (c == U'\r' || c == U'\n' || c < 0x20)
            continue;
        // A minus is kept only as the first character that remains: "-1-2" becomes "-12".
        if (_content == ContentType::IntegerNumber && !(c >= U'0' && c <= U'9') && !(c == U'-' && kept.empty()))
            continue;
        // Tested after the rejections, so dropped characters do not use up the limit.
        if (_limit > 0 && static_cast<int>(kept.size()) >= _limit)
            break;
        kept.push_back(c);
    }
    return EncodeUtf8(kept);
}

void InputField::Set(std::string_view text, bool notify)
{
    std::string filtered = Filter(text);
    if (filtered == _text) {
        Show();
        return;
    }
    _text = std::move(filtered);
    Show();
    if (notify)
        _onValueChanged.Invoke(_text);
}

void InputField::Show()
{
    if (Text* label = TextComponent.Get()) {
        // Typed text shows as it is: it never becomes tags.
        label->SetText(EscapeRichText(_text) + (_focused ? "|" : ""));
    }
    // The placeholder shows only while the field is both empty and out of focus.
    if (Text* placeholder = Placeholder.Get())
        placeholder->SetEnabled(_text.empty() && !_focused);
}

void InputField::OnSelect()
{
    // The selected flag is set even when the field cannot be edited; only the focus depends on
    // that.
    SetSelectedState(true);
    if (!IsInteractable())
        return;
    _focused = true;
    Show();
}

void InputField::OnDeselect()
{
    SetSelectedState(false);
    // The end-of-edit event is raised only if editing had begun, and once per edit.
    if (!_focused)
        return;
    _focused = false;
    Show();
    _onEndEdit.Invoke(_text);
}

void InputField::OnKey(Key key, bool down)
{
    if (!down || !_focused)
        return;
    if (key == Key::Backspace && !_text.empty()) {
        // Decoded first so that one press removes a whole code point, not a single byte of it.
        std::u32string codepoints = DecodeUtf8(_text);
        codepoints.pop_back();
        Set(EncodeUtf8(codepoints), true);
    } else if (key == Key::Return) {
        _onSubmit.Invoke(_text);
        // When the event system holds this field as selected, the selection is cleared there so
        // that its record changes too; otherwise the field ends the edit itself.
        if (UiSystem* ui = UiSystem::Current(); ui && ui->Events().CurrentSelected() == GetSceneObject())
            ui->Events().SetSelected(nullptr);
        else
            OnDeselect();
    }
}

void InputField::OnTextInput(std::string_view text)
{
    if (!_focused || !IsInteractable())
        return;
    // Input goes at the end, and the joined text is filtered as a whole, so the limit and the
    // minus rule take the existing text into account.
    Set(_text + std::string(text), true);
}

void InputField::OnEnable()
{
    Selectable::OnEnable();
    Show();
}

} // namespace Platform
