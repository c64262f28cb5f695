#pragma once
// The standard controls.
//
//   Selectable  the base of every control: interactable flag (and the canvas groups above must
//               allow interaction), a state (normal, highlighted under the pointer, pressed,
//               selected (a focused input field), disabled) shown on a target graphic by a colour
//               tint or a sprite swap;
//   Button      raises OnClick on a click (a press and a release over it);
//   Toggle      flips IsOn on a click and shows or hides its check graphic; toggles of one
//               ToggleGroup are exclusive;
//   Slider      a value between Min and Max set by pressing or dragging along it, shown by a fill
//               rectangle and a handle;
//   InputField  text typed while it is selected (pressed), with a character limit, an integer-only
//               mode and a submit on Return.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Multicast.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {

class Graphic;
class Image;
class RectTransform;
class Text;

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
    struct ColorBlock {
        Color Normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color Highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color Pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color Selected{0.96f, 0.96f, 0.96f, 1.0f};
        Color Disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    struct SpriteState {
        SpriteRef Highlighted;
        SpriteRef Pressed;
        SpriteRef Selected;
        SpriteRef Disabled;
    };

    Platform::Ref<Graphic> TargetGraphic;
    Transition TransitionMode = Transition::ColorTint;
    ColorBlock Colors;
    SpriteState Sprites;

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Its own flag, and every canvas group above lets it interact, and it is active.
    bool IsInteractable() const;
    SelectionState CurrentState() const;
    // The target image's sprite in the normal state (a sprite swap shows the state sprites over
    // it); shown at once in the current state.
    void SetNormalSprite(const SpriteRef& sprite);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerEnter(PointerEventData& data) override;
    void OnPointerExit(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void ShowState();
    void SetSelectedState(bool selected);

private:
    bool _interactable = true;
    bool _pressed = false;
    bool _hovered = false;
    bool _selected = false;
    SelectionState _shown = SelectionState::Normal;
    bool _shownOnce = false;
    SpriteRef _normalSprite;
    bool _normalSpriteKept = false;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Multicast<>& OnClick() { return _onClick; }
    // A listener without an owner (RemoveAllListeners removes it).
    void AddListener(std::function<void()> listener) { _onClick.Add(nullptr, std::move(listener)); }
    void RemoveAllListeners() { _onClick.Clear(); }
    std::size_t ListenerCount() const { return _onClick.Count(); }

    // A click: OnClick runs when the button is interactable and active.
    void Click();
    void OnPointerClick(PointerEventData& data) override;

private:
    Multicast<> _onClick;
};

class Toggle;

class ToggleGroup : public Component {
public:
    // Whether every toggle of the group may be off.
    bool AllowSwitchOff = false;

    void Register(Toggle* toggle);
    void Unregister(Toggle* toggle);
    void NotifyOn(Toggle* toggle);
    bool AnyOn() const;

private:
    std::vector<Platform::Ref<Toggle>> _toggles;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Platform::Ref<Graphic> CheckGraphic;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    Multicast<bool>& OnValueChanged() { return _onValueChanged; }
    Platform::ToggleGroup* Group() const { return _group.Get(); }
    void SetGroup(Platform::ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Set(bool on, bool notify);
    void ShowCheck();

    bool _isOn = false;
    Multicast<bool> _onValueChanged;
    Platform::Ref<Platform::ToggleGroup> _group;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Platform::Ref<RectTransform> FillRect;
    Platform::Ref<RectTransform> HandleRect;
    Direction SliderDirection = Direction::LeftToRight;

    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool whole);
    float Value() const { return _value; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // The value as a share of the range, 0..1.
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Multicast<float>& OnValueChanged() { return _onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override { data.Used = true; }

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void FollowPointer(const PointerEventData& data);
    void UpdateVisuals();

    float _min = 0.0f;
    float _max = 1.0f;
    bool _whole = false;
    float _value = 0.0f;
    Multicast<float> _onValueChanged;
};

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IKeyboardHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber };

    // The label that shows the text, and the one shown while the text is empty.
    Platform::Ref<Text> TextComponent;
    Platform::Ref<Text> Placeholder;

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text) { Set(text, true); }
    void SetTextWithoutNotify(std::string_view text) { Set(text, false); }
    // Characters (code points) at most; 0 for no limit. Longer text is cut when set.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit);
    ContentType Content() const { return _content; }
    void SetContentType(ContentType type);
    bool IsFocused() const { return _focused; }

    Multicast<const std::string&>& OnValueChanged() { return _onValueChanged; }
    // Return while focused: OnSubmit, then the field ends editing (OnEndEdit) and loses focus.
    Multicast<const std::string&>& OnSubmit() { return _onSubmit; }
    Multicast<const std::string&>& OnEndEdit() { return _onEndEdit; }

    void OnPointerClick(PointerEventData&) override { }
    void OnSelect() override;
    void OnDeselect() override;
    void OnKey(Key key, bool down) override;
    void OnTextInput(std::string_view text) override;

protected:
    void OnEnable() override;

private:
    void Set(std::string_view text, bool notify);
    std::string Filter(std::string_view text) const;
    void Show();

    std::string _text;
    int _limit = 0;
    ContentType _content = ContentType::Standard;
    bool _focused = false;
    Multicast<const std::string&> _onValueChanged;
    Multicast<const std::string&> _onSubmit;
    Multicast<const std::string&> _onEndEdit;
};

} // namespace Platform
