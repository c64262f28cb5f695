/*
 * Drives buttons, toggles, a slider and an input field with simulated input and checks their
 * states, colours and events. Input given through the driver is checked after the Frames call that
 * follows it, while values set directly on a control can be read back at once. Listeners write to
 * local variables of the test captured by reference, so those have to outlive the last event.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Controls.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

using ControlsTest = Testing::UiFixture;

TEST_F(ControlsTest, AButtonClicksOnlyWhileItAndItsGroupsAreInteractable)
{
    auto* canvas = MakeCanvas();
    auto* panel = MakeElement("panel", canvas, {0, 0, 1080, 1920});
    auto* image = MakeImage("button", panel, {100, 100, 300, 100});
    auto* button = image->GetSceneObject()->AddComponent<Button>();
    int clicks = 0;
    button->OnClick().Add(this, [&] { ++clicks; });
    button->OnClick().Add(this, [&] { clicks += 10; }); // the same owner replaces, never doubles
    Frames(1);
    Driver.Click("button");
    Frames(1);
    EXPECT_EQ(clicks, 10);

    auto* group = panel->AddComponent<CanvasGroup>();
    // The button's own flag is untouched: the group on its parent alone puts it in the disabled
    // state and colour and stops the click.
    group->SetInteractable(false);
    Frames(1);
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Disabled);
    EXPECT_EQ(image->Tint(), button->Colors.Disabled);
    EXPECT_FALSE(Driver.IsInteractable("button"));
    Driver.Click("button");
    Frames(1);
    EXPECT_EQ(clicks, 10);

    group->SetInteractable(true);
    // The other way round: the group allows interaction again and the button's own flag refuses,
    // so either one is enough to stop a click.
    button->SetInteractable(false);
    Driver.Click("button");
    Frames(1);
    EXPECT_EQ(clicks, 10);
    button->SetInteractable(true);
    // Both flags are on again here, so only the missing listener can keep the count at 10.
    button->OnClick().Remove(this);
    Driver.Click("button");
    Frames(1);
    EXPECT_EQ(clicks, 10);
}

TEST_F(ControlsTest, PressAndHoverShowTheirStates)
{
    auto* canvas = MakeCanvas();
    auto* image = MakeImage("button", canvas, {100, 100, 300, 100});
    auto* button = image->GetSceneObject()->AddComponent<Button>();
    Frames(1);
    Driver.Press("button");
    Frames(1);
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Pressed);
    EXPECT_EQ(image->Tint(), button->Colors.Pressed);
    Driver.Release("button");
    Frames(1);
    // The pointer still rests on the button after the release, so it goes back to highlighted;
    // only moving off it brings the normal colour.
    EXPECT_EQ(button->CurrentState(), Selectable::SelectionState::Highlighted);
    Driver.PointerMove({900, 1800});
    Frames(1);
    EXPECT_EQ(image->Tint(), button->Colors.Normal);
}

TEST_F(ControlsTest, TogglesOfAGroupAreExclusive)
{
    auto* canvas = MakeCanvas();
    auto* group = canvas->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        auto* image = MakeImage("t" + std::to_string(i), canvas, {static_cast<float>(i) * 200, 0, 150, 100});
        auto* check = MakeImage("check", image->GetSceneObject(), {0, 0, 50, 50});
        auto* toggle = image->GetSceneObject()->AddComponent<Toggle>();
        toggle->CheckGraphic = check;
        toggle->SetGroup(group);
        // The index is captured by value because the listener runs long after the loop variable is
        // gone.
        toggle->OnValueChanged().Add(
            this, [&, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    toggles[0]->SetIsOn(true);
    Frames(1);
    Driver.Click("t2");
    Frames(1);
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    // The toggle that was on reports its switch to off before the clicked one reports on, so a
    // listener never sees two on in this sequence.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "2+"}));
    EXPECT_FALSE(toggles[0]->CheckGraphic->Enabled());
    Driver.Click("t2"); // the one on in a group that may not be all off stays on
    Frames(1);
    EXPECT_TRUE(toggles[2]->IsOn());
    group->AllowSwitchOff = true;
    Driver.Click("t2");
    Frames(1);
    EXPECT_FALSE(toggles[2]->IsOn());
}

TEST_F(ControlsTest, ASliderFollowsThePointerWithinItsRange)
{
    auto* canvas = MakeCanvas();
    auto* area = MakeImage("slider", canvas, {100, 100, 800, 50})->GetSceneObject();
    auto* fill = MakeElement("fill", area, {0, 0, 0, 50})->GetComponent<RectTransform>();
    auto* handle = MakeElement("handle", area, {0, 0, 40, 50})->GetComponent<RectTransform>();
    auto* slider = area->AddComponent<Slider>();
    slider->FillRect = fill;
    slider->HandleRect = handle;
    slider->SetRange(0, 10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    slider->OnValueChanged().Add(this, [&](float v) { values.push_back(v); });
    Frames(1);
    // The press lands at 0.26 of the width, 2.6 in the range of 0 to 10, and rounds to 3. The two
    // moves reach 0.58 and 0.9, which give 6 and 9. The release changes nothing and adds no event.
    Driver.Drag({100 + 800 * 0.26f, 125}, {100 + 800 * 0.9f, 125}, 2);
    Frames(3);
    EXPECT_EQ(values, (std::vector<float>{3, 6, 9}));
    EXPECT_NEAR(fill->AnchorMax().X, 0.9f, 1e-5);
    EXPECT_NEAR(handle->AnchorMin().X, 0.9f, 1e-5);
    // Both setters clamp to the range, 42 to 10 and -3 to 0, but only the first notifies, so the
    // last recorded value stays 10.
    slider->SetValue(42);
    EXPECT_EQ(slider->Value(), 10);
    slider->SetValueWithoutNotify(-3);
    EXPECT_EQ(slider->Value(), 0);
    EXPECT_EQ(values.back(), 10);
}

TEST_F(ControlsTest, AnInputFieldTakesTypedTextWhileFocused)
{
    auto* canvas = MakeCanvas();
    auto* field = MakeImage("field", canvas, {100, 100, 600, 100})->GetSceneObject()->AddComponent<InputField>();
    auto* label = MakeElement("text", field->GetSceneObject(), {0, 0, 600, 100})->AddComponent<Text>();
    field->TextComponent = label;
    field->SetCharacterLimit(5);
    std::vector<std::string> submitted;
    field->OnSubmit().Add(this, [&](const std::string& text) { submitted.push_back(text); });
    Frames(1);
    Driver.Type("ignored");
    Frames(1);
    EXPECT_EQ(field->GetText(), "");

    Driver.Click("field");
    // The limit of 5 counts characters, not bytes: the five kept here take eight bytes in UTF-8.
    // The label adds a caret bar that is not part of the field's text.
    Driver.Type("<b>é€xyz");
    Frames(1);
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), "<b>é€");
    EXPECT_EQ(label->PlainText(), "<b>é€|") << "typed text never turns into tags";
    // Backspace removes the whole euro sign, three bytes in UTF-8, and Return then submits what is
    // left and ends the focus.
    Driver.KeyEvent(Key::Backspace, true);
    Driver.KeyEvent(Key::Backspace, false);
    Driver.KeyEvent(Key::Return, true);
    Frames(1);
    EXPECT_EQ(submitted, (std::vector<std::string>{"<b>é"}));
    EXPECT_FALSE(field->IsFocused());

    field->SetContentType(InputField::ContentType::IntegerNumber);
    EXPECT_EQ(field->GetText(), "");
    // The filter drops the letter and the second minus but keeps the leading one. The result has
    // five characters, so it still fits the limit set above.
    field->SetText("-12a3-4");
    EXPECT_EQ(field->GetText(), "-1234");
}

} // namespace
} // namespace Platform
