/*
 * Builds a full-screen list of the debug options on first use and sends a tester's edits and
 * clicks on to DebugOptions. Fields and commands share one row numbering, fields first, so a row
 * number alone decides whether a cell edits a value or runs a command. Show builds the panel or
 * wakes the hidden one; the list then binds its cells to rows, and a click passes the bound row's
 * name to Set or Run. The answer comes back through SetLastAnswer, which keeps it in file-level
 * state and redraws the status line.
 */
#include "client/devtools/DebugPanel.hpp"

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

constexpr float ROW_HEIGHT = 120.0f;
constexpr float TOP_HEIGHT = 240.0f;
constexpr float NAME_WIDTH = 460.0f;
constexpr float COMMAND_NAME_WIDTH = 680.0f;

// Set as the last step of a build; while it resolves to an object, Show reuses that panel instead
// of building a second one.
Platform::Ref<Platform::SceneObject> g_root;
// Empty before the first click and again after each success, because Set and Run answer with an
// empty string when they worked.
std::string g_lastAnswer;
Platform::Ref<Platform::Text> g_status;

std::size_t FieldCount()
{
    return DebugOptions::Fields().size();
}

// A stored answer takes precedence; with none, the line tells whether the device is allowed, asked
// anew at each refresh. Does nothing while there is no status label, so an answer may be stored
// before the panel exists.
void RefreshStatus()
{
    if (Platform::Text* status = g_status.Get())
        status->SetText(!g_lastAnswer.empty()
                ? g_lastAnswer
                : (DebugOptions::IsAllowed() ? "Development device: commands run"
                                             : "Not a development device: commands are refused"));
}

// A plain label of the panel (its texts are the options' own names, not translated).
Platform::Text* PanelLabel(Platform::SceneObject& object, float size, Platform::TextAnchor alignment)
{
    // A copy, so the changes below leave the shared Kit::Body style as it is.
    Kit::LabelStyle style = Kit::Body;
    style.Size = size;
    style.Alignment = alignment;
    style.Wrap = false;
    Platform::Text* text = Kit::Label(object, style);
    // Names, answers and typed values are shown literally, even if they contain something that
    // looks like markup.
    text->SetRichText(false);
    return text;
}

// Returns the button without a listener; each caller attaches its own action.
Platform::Button* PanelButton(const char* name, Platform::SceneObject& parent, Kit::Vector2 anchor, Kit::Vector2 offset,
    Kit::Vector2 size, const char* label)
{
    Platform::SceneObject* object = Kit::Anchored(name, parent, anchor, offset, size);
    Platform::Image* fill = Kit::Picture(*object, Theme::ButtonSprite, Theme::PanelRaised, true);
    Kit::Picture(*Kit::Stretched("Outline", *object), Theme::OutlineSprite, Theme::Outline);
    PanelLabel(*Kit::Stretched("Label", *object, Theme::Step), Theme::SmallSize, Platform::TextAnchor::MiddleCenter)
        ->SetText(label);
    auto* button = object->AddComponent<Platform::Button>();
    button->TargetGraphic = fill;
    return button;
}

// Makes a cell that can serve either kind of row: it gets both the value field with "Set" and the
// "Run" button. Which of them is visible is decided later, in ScrollCellIndex, since the same cell
// may be bound to another row while scrolling.
void BuildRow(Platform::SceneObject& cell)
{
    Platform::SceneObject* card = Kit::Stretched("Card", cell);
    Kit::Card(*card);
    auto* row = cell.AddComponent<DebugRowBehaviour>();
    Platform::SceneObject* name
        = Kit::Anchored("Name", cell, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {NAME_WIDTH, ROW_HEIGHT});
    row->_name = PanelLabel(*name, Theme::SmallSize, Platform::TextAnchor::MiddleLeft);

    Platform::SceneObject* field
        = Kit::Anchored("Value", cell, {1.0f, 0.5f}, {-200.0f - Theme::PanelPadding, 0.0f}, {240.0f, 96.0f});
    Platform::Image* back = Kit::Panel(*field, Theme::Panel, true);
    Platform::Text* text = PanelLabel(
        *Kit::Stretched("Text", *field, Theme::Step * 2.0f), Theme::SmallSize, Platform::TextAnchor::MiddleLeft);
    auto* input = field->AddComponent<Platform::InputField>();
    input->TextComponent = text;
    input->TargetGraphic = back;
    row->_value = input;

    // The listeners hold this reference, not the raw pointer, and check it at each click, so a
    // click after the row is gone does nothing.
    Platform::Ref<DebugRowBehaviour> self = row;
    Platform::Button* set
        = PanelButton("Set", cell, {1.0f, 0.5f}, {-Theme::PanelPadding, 0.0f}, {160.0f, 96.0f}, "Set");
    set->AddListener([self] {
        if (DebugRowBehaviour* r = self.Get())
            r->OnClickSet();
    });
    row->_set = set->GetSceneObject();
    Platform::Button* run
        = PanelButton("Run", cell, {1.0f, 0.5f}, {-Theme::PanelPadding, 0.0f}, {200.0f, 96.0f}, "Run");
    run->AddListener([self] {
        if (DebugRowBehaviour* r = self.Get())
            r->OnClickRun();
    });
    row->_run = run->GetSceneObject();
}

// Returns null without touching g_root when no root canvas can be made, so the next Show tries
// again.
Platform::SceneObject* Build()
{
    Platform::SceneObject* root = Kit::RootCanvas("Debug", DebugPanel::ORDER);
    if (!root)
        return nullptr;
    Platform::SceneObject* panel = Kit::Stretched("Panel", *root);
    Kit::Fill(*panel, Theme::Cover, true);

    Platform::SceneObject* top = Kit::TopBand("Top", *panel, TOP_HEIGHT, Theme::PanelPadding, Theme::PanelPadding);
    Platform::SceneObject* title = Kit::Anchored("Title", *top, {0.0f, 1.0f}, {0.0f, 0.0f}, {600.0f, 104.0f});
    Kit::LabelStyle heading = Kit::Title;
    heading.Size = Theme::HeadingSize;
    Kit::Label(*title, heading)->SetText("Debug options");
    Platform::SceneObject* fps = Kit::Anchored("Fps", *top, {0.0f, 0.0f}, {0.0f, 56.0f}, {600.0f, 56.0f});
    // The counter's size follows the screen: 2 % of its height on the reference canvas.
    auto* counter = fps->AddComponent<FPSDisplayBehaviour>();
    // 1920 * 2 / 100 gives 38 in whole pixels, fixed when the panel is built.
    counter->_label
        = PanelLabel(*fps, static_cast<float>(FPSDisplay::FontSize(1920)), Platform::TextAnchor::MiddleLeft);
    Platform::SceneObject* status = Kit::Anchored("Status", *top, {0.0f, 0.0f}, {0.0f, 0.0f}, {920.0f, 56.0f});
    Platform::Text* statusText = PanelLabel(*status, Theme::CaptionSize, Platform::TextAnchor::MiddleLeft);
    statusText->SetColor(Theme::TextMuted);
    g_status = statusText;
    Platform::Button* close = PanelButton(
        "Close", *top, {1.0f, 1.0f}, {0.0f, 0.0f}, {Theme::CloseButton * 2.0f, Theme::CloseButton}, "Close");
    close->AddListener([] { DebugPanel::Hide(); });

    Platform::SceneObject* area = Kit::Stretched("Area", *panel);
    auto* rect = area->GetComponent<Platform::RectTransform>();
    rect->SetOffsetMin({Theme::PanelPadding, Theme::PanelPadding});
    // The list starts below the top band: its height plus two paddings are taken off the upper
    // edge.
    rect->SetOffsetMax({-Theme::PanelPadding, -(TOP_HEIGHT + Theme::PanelPadding * 2.0f)});
    const Kit::ListParts list = Kit::MakeList("List", *area, ROW_HEIGHT, BuildRow, "");
    list.Empty->SetActive(false);
    // With 3 fields and 5 commands there would be 8 rows: 0 to 2 are fields, 3 to 7 are commands 0
    // to 4.
    const std::size_t rows = FieldCount() + DebugOptions::Commands().size();
    for (std::size_t i = 0; i < rows; ++i)
        list.List->Data().emplace_back(static_cast<int>(i));
    // Must follow the filling of the data, as the cells are made from it.
    list.List->RefillCells();
    g_root = root;
    return root;
}

} // namespace

// Without a current frame host there is no delta to take, so the label keeps its last text.
void FPSDisplayBehaviour::Update()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return;
    _display.Update(host->UnscaledDeltaTime());
    if (Platform::Text* label = _label.Get())
        label->SetText(_display.Text());
}

// Binds the cell to a row. Everything that depends on the kind of row is set on each call, because
// the cell may have shown the other kind before.
void DebugRowBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    _row = data.Idx;
    const auto fields = DebugOptions::Fields();
    const auto commands = DebugOptions::Commands();
    // The sign is tested before the cast: -1 as a size_t would be a huge number.
    const bool isField = _row >= 0 && static_cast<std::size_t>(_row) < fields.size();
    if (Platform::SceneObject* set = _set.Get())
        set->SetActive(isField);
    if (Platform::SceneObject* run = _run.Get())
        run->SetActive(!isField);
    if (Platform::InputField* value = _value.Get()) {
        // The field's current value is read at this moment, and replaces whatever text was left in
        // the reused input.
        value->GetSceneObject()->SetActive(isField);
        if (isField)
            value->SetTextWithoutNotify(fields[static_cast<std::size_t>(_row)].Get(DebugOptions::Instance()));
    }
    if (Platform::Text* name = _name.Get()) {
        // A command's name may use the room of the value field it does not have.
        if (auto* rect = name->GetSceneObject()->GetComponent<Platform::RectTransform>())
            rect->SetSizeDelta({isField ? NAME_WIDTH : COMMAND_NAME_WIDTH, ROW_HEIGHT});
        if (isField)
            name->SetText(fields[static_cast<std::size_t>(_row)].Name);
        else if (_row >= 0 && static_cast<std::size_t>(_row) - fields.size() < commands.size())
            name->SetText(commands[static_cast<std::size_t>(_row) - fields.size()].Name);
    }
}

// Works on the row bound last and checks it again, so a click on an unbound or command row has no
// effect.
void DebugRowBehaviour::OnClickSet()
{
    const auto fields = DebugOptions::Fields();
    Platform::InputField* value = _value.Get();
    if (_row < 0 || static_cast<std::size_t>(_row) >= fields.size() || !value)
        return;
    const DebugOptions::Field& field = fields[static_cast<std::size_t>(_row)];
    DebugPanel::SetLastAnswer(DebugOptions::Instance().Set(field.Name, value->GetText()));
    // Read back whether or not the value was accepted: refused text gives way to the value the
    // field really has.
    value->SetTextWithoutNotify(field.Get(DebugOptions::Instance()));
}

void DebugRowBehaviour::OnClickRun()
{
    const auto fields = DebugOptions::Fields();
    const auto commands = DebugOptions::Commands();
    if (_row < 0 || static_cast<std::size_t>(_row) < fields.size())
        return;
    // The check above keeps this subtraction from wrapping below zero. With 3 fields, row 5 is
    // command 2.
    const std::size_t index = static_cast<std::size_t>(_row) - fields.size();
    if (index < commands.size())
        DebugPanel::SetLastAnswer(DebugOptions::Instance().Run(commands[index].Name));
}

// May return null if the build failed. The status is refreshed on each opening, so an answer from
// before the panel was hidden appears again.
Platform::SceneObject* DebugPanel::Show()
{
    Platform::SceneObject* root = g_root.Get();
    if (!root)
        root = Build();
    if (root)
        root->SetActive(true);
    RefreshStatus();
    return root;
}

// Only deactivates the panel; its objects stay for the next Show.
void DebugPanel::Hide()
{
    if (Platform::SceneObject* root = g_root.Get())
        root->SetActive(false);
}

bool DebugPanel::IsShown()
{
    const Platform::SceneObject* root = g_root.Get();
    return root && root->ActiveSelf();
}

Platform::SceneObject* DebugPanel::Root()
{
    return g_root.Get();
}

const std::string& DebugPanel::LastAnswer()
{
    return g_lastAnswer;
}

// An empty answer clears the previous message, and the status line goes back to the device text.
void DebugPanel::SetLastAnswer(std::string answer)
{
    g_lastAnswer = std::move(answer);
    RefreshStatus();
}

} // namespace Velmora
