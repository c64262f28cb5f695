#pragma once
// The debug panel of development builds: a layer above the popups listing every value of the debug
// options as an editable field (with its Set button) and every command as a Run button, under a
// title band with the frame-time counter and the close button. It is built on first use on the
// current frame host; the "debug panel" script command shows and hides it. On a device that is not
// a development device it says so, and every Run and Set is refused.
//
//   Debug (root canvas, sorting 1800)
//     Panel/Top            Title, Fps, Status, Close
//     Panel/List/Content/Cell[i]   Name, Value (a text field) and Set for a value; Run for a command
#include <string>

#include "client/devtools/DebugOptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class InputField;
class SceneObject;
class Text;
} // namespace Platform

namespace Velmora {

// Shows the smoothed frame time on its label, redrawn only when the text changes.
class FPSDisplayBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _label;
    const FPSDisplay& Display() const { return _display; }

protected:
    void Update() override;

private:
    FPSDisplay _display;
};

// One row of the list: a value or a command.
class DebugRowBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::InputField> _value;
    Platform::Ref<Platform::SceneObject> _set;
    Platform::Ref<Platform::SceneObject> _run;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void OnClickSet();
    void OnClickRun();

private:
    int _row = -1;
};

class DebugPanel {
public:
    static constexpr int ORDER = 1800;

    // Builds the panel when needed and shows it; none without a frame host.
    static Platform::SceneObject* Show();
    static void Hide();
    static bool IsShown();
    // The panel's root, none before it was built (or after its host went).
    static Platform::SceneObject* Root();
    // The last line a Run or Set answered (empty after success).
    static const std::string& LastAnswer();
    static void SetLastAnswer(std::string answer);
};

} // namespace Velmora
