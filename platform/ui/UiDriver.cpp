/*
 * Finds scene objects by slash-separated path, reads their state for a caller, and schedules
 * pointer, wheel, key and text input on them for a given frame. Queries and path-based actions
 * start at Find, which splits the path and walks the live Transform tree afresh on every call, so
 * a path can resolve differently once the scene changes. Input goes the other way: a path becomes
 * a screen point through CenterOf, and the point goes to UiSystem::ScheduleInput with its frame
 * number. Describe and Write turn the same tree into JSON.
 */
#include "platform/ui/UiDriver.hpp"

#include <charconv>
#include <cmath>

#include "platform/frame/FrameHost.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/scene/CanvasRenderer.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Platform {
namespace {

struct Segment {
    std::string_view Name;
    std::optional<int> Index; // from "Name[n]"
};

// Splits a trailing index off a path segment: for "Row[2]", open is 3 and the digits are the
// single character "2", giving the name "Row" and index 2. Text that doesn't fit this form comes
// back whole with no index, so it is still usable as a plain name.
Segment Parse(std::string_view text)
{
    Segment segment{text, std::nullopt};
    if (text.size() >= 3 && text.back() == ']') {
        std::size_t open = text.rfind('[');
        // The bracket must not be the first character, so "[1]" stays a plain name instead of
        // becoming an index on an empty name.
        if (open != std::string_view::npos && open > 0) {
            int index = 0;
            std::string_view digits = text.substr(open + 1, text.size() - open - 2);
            auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // from_chars stops at the first character it can't use, so the end check is what
            // rejects "Row[1x]". Empty brackets fail with an error, and "Row[-1]" parses but is
            // refused by the sign check.
            if (error == std::errc() && end == digits.data() + digits.size() && index >= 0)
                segment = {text.substr(0, open), index};
        }
    }
    return segment;
}

// The child of a parent (or a root when parent is null) that the segment names.
SceneObject* Child(const std::vector<Transform*>& candidates, std::string_view whole)
{
    // The full text is tried as a literal name first, so an object really called "Slot[1]" wins
    // over the second sibling called "Slot".
    for (Transform* t : candidates)
        if (!t->IsDestroyed() && t->GetSceneObject()->Name() == whole)
            return t->GetSceneObject();
    Segment segment = Parse(whole);
    if (!segment.Index)
        return nullptr;
    // The index counts from 0 over live siblings of the same name, in candidate order; other names
    // and destroyed objects don't use up a number. RowHolding counts by the same rule and the two
    // must stay in step.
    int seen = 0;
    for (Transform* t : candidates) {
        if (t->IsDestroyed() || t->GetSceneObject()->Name() != segment.Name)
            continue;
        if (seen++ == *segment.Index)
            return t->GetSceneObject();
    }
    return nullptr;
}

// Whether the object or an active object below it has an active label whose plain text
// contains the text.
bool HoldsText(SceneObject& object, std::string_view text)
{
    // An inactive object ends the search for its whole subtree, so text in hidden branches is
    // never matched.
    if (!object.ActiveInHierarchy())
        return false;
    if (auto* label = object.GetComponent<Text>())
        if (label->PlainText().find(text) != std::string::npos)
            return true;
    for (Transform* child : object.GetTransform().Children())
        if (!child->IsDestroyed() && HoldsText(*child->GetSceneObject(), text))
            return true;
    return false;
}

// Tries the given level first, then each object's subtree in turn, depth first. With roots A and
// B, a match deep inside A is therefore found before a direct child of B. An index applies within
// one sibling list and isn't carried over from one parent to another.
SceneObject* Anywhere(const std::vector<Transform*>& level, std::string_view whole)
{
    if (SceneObject* found = Child(level, whole))
        return found;
    for (Transform* t : level)
        if (!t->IsDestroyed())
            if (SceneObject* found = Anywhere(t->Children(), whole))
                return found;
    return nullptr;
}

} // namespace

UiDriver::UiDriver(UiSystem& ui)
    : _ui(ui)
{ }

// The first segment may name an object at any depth, while every later one must name a direct
// child of the object before it. Inactive objects are found too; callers that care test for that
// themselves.
SceneObject* UiDriver::Find(std::string_view path) const
{
    if (path.empty())
        return nullptr;
    SceneObject* current = nullptr;
    std::size_t start = 0;
    bool first = true;
    // The condition allows start to equal the size so that a trailing slash, as in "Menu/", yields
    // one more, empty segment and the path is refused rather than read as "Menu".
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string_view segment
            = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (segment.empty())
            return nullptr;
        // There is no backtracking: if the first match for the opening segment lacks the next
        // child, the lookup fails even when another object of that name has it.
        current = first ? Anywhere(_ui.Host().Scene().Roots(), segment)
                        : Child(current->GetTransform().Children(), segment);
        if (!current)
            return nullptr;
        first = false;
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return current;
}

std::optional<Vector2> UiDriver::CenterOf(std::string_view path) const
{
    SceneObject* object = Find(path);
    const RectTransform* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->LocalToScreen().Apply(rect->GetRect().Center());
}

// Gives the path of the first live child of the list that shows the text, in a form that Find
// resolves back to that same row.
std::optional<std::string> UiDriver::RowHolding(std::string_view listPath, std::string_view text) const
{
    SceneObject* list = Find(listPath);
    // Every string contains the empty string, so an empty text would match the first row with an
    // active label.
    if (!list || text.empty())
        return std::nullopt;
    const std::vector<Transform*>& rows = list->GetTransform().Children();
    for (Transform* row : rows) {
        if (row->IsDestroyed() || !HoldsText(*row->GetSceneObject(), text))
            continue;
        const std::string& name = row->GetSceneObject()->Name();
        // A name shared with a sibling is written with the row's place among them.
        int before = 0;
        int same = 0;
        // For rows Head, Item, Item with the match in the last, before ends as 1 and same as 2, so
        // the path ends in "/Item[1]". A unique name gets no index.
        for (Transform* other : rows) {
            if (other->IsDestroyed() || other->GetSceneObject()->Name() != name)
                continue;
            if (other == row)
                before = same;
            ++same;
        }
        std::string path = std::string(listPath) + "/" + name;
        if (same > 1)
            path += "[" + std::to_string(before) + "]";
        // The written path may not lead back here, for instance when the row's name contains a
        // slash and would be split in two. Such a row is passed over and the search goes on.
        if (Find(path) != row->GetSceneObject())
            continue;
        return path;
    }
    return std::nullopt;
}

// Accepts either coordinates, such as "120,45.5", or an object path, which stands for the object's
// centre.
std::optional<Vector2> UiDriver::PointOf(std::string_view text) const
{
    std::size_t comma = text.find(',');
    if (comma != std::string_view::npos) {
        float x = 0.0f;
        float y = 0.0f;
        std::string_view a = text.substr(0, comma);
        std::string_view b = text.substr(comma + 1);
        auto [endA, errorA] = std::from_chars(a.data(), a.data() + a.size(), x);
        auto [endB, errorB] = std::from_chars(b.data(), b.data() + b.size(), y);
        // Both halves must be numbers to their last character, so "120, 45" with a space is
        // treated as a path. The finite check is needed because from_chars also accepts "inf" and
        // "nan".
        if (errorA == std::errc() && errorB == std::errc() && endA == a.data() + a.size() && endB == b.data() + b.size()
            && std::isfinite(x) && std::isfinite(y))
            return Vector2{x, y};
    }
    return CenterOf(text);
}

std::uint64_t UiDriver::NextFrame() const
{
    return _ui.Host().FrameCount() + 1;
}

void UiDriver::PointerDown(Vector2 screen, std::uint64_t frame)
{
    _ui.ScheduleInput(FrameOr(frame), InputEvent::Down(screen));
}

void UiDriver::PointerUp(Vector2 screen, std::uint64_t frame)
{
    _ui.ScheduleInput(FrameOr(frame), InputEvent::Up(screen));
}

void UiDriver::PointerMove(Vector2 screen, std::uint64_t frame)
{
    _ui.ScheduleInput(FrameOr(frame), InputEvent::Move(screen));
}

void UiDriver::Wheel(Vector2 steps, std::uint64_t frame)
{
    _ui.ScheduleInput(FrameOr(frame), InputEvent::Scroll(steps));
}

void UiDriver::KeyEvent(Key key, bool down, std::uint64_t frame)
{
    _ui.ScheduleInput(FrameOr(frame), InputEvent::KeyPress(key, down));
}

void UiDriver::Type(std::string text, std::uint64_t frame)
{
    _ui.ScheduleInput(FrameOr(frame), InputEvent::Typed(std::move(text)));
}

// The centre is taken now, not when the frame arrives, so an object that moves in between is
// clicked at its old place. Down is scheduled before up, both with the same frame argument. With
// no RectTransform to aim at, nothing is scheduled and the result is false.
bool UiDriver::Click(std::string_view path, std::uint64_t frame)
{
    std::optional<Vector2> center = CenterOf(path);
    if (!center)
        return false;
    PointerDown(*center, frame);
    PointerUp(*center, frame);
    return true;
}

bool UiDriver::Press(std::string_view path, std::uint64_t frame)
{
    std::optional<Vector2> center = CenterOf(path);
    if (center)
        PointerDown(*center, frame);
    return center.has_value();
}

bool UiDriver::Release(std::string_view path, std::uint64_t frame)
{
    std::optional<Vector2> center = CenterOf(path);
    if (center)
        PointerUp(*center, frame);
    return center.has_value();
}

// Dragging from x 0 to x 100 over 4 frames starting at frame 10 presses at 10, moves to 25, 50, 75
// and 100 at frames 11 to 14, and releases at 14, which is returned so that the caller can
// schedule what follows.
std::uint64_t UiDriver::Drag(Vector2 from, Vector2 to, int frames, std::uint64_t frame)
{
    // Resolved once up front, because the later frames are computed by adding to it.
    frame = FrameOr(frame);
    // At least one step keeps the division below defined and ensures a move to the target is
    // scheduled before the release.
    frames = frames < 1 ? 1 : frames;
    PointerDown(from, frame);
    for (int i = 1; i <= frames; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(frames);
        PointerMove(from + (to - from) * t, frame + static_cast<std::uint64_t>(i));
    }
    const std::uint64_t last = frame + static_cast<std::uint64_t>(frames);
    PointerUp(to, last);
    return last;
}

bool UiDriver::IsActive(std::string_view path) const
{
    SceneObject* object = Find(path);
    return object && object->ActiveInHierarchy();
}

// Multiplies the group, graphic and renderer alphas: 0.5, 0.8 and 0.5 give 0.2. A missing or
// inactive object and a disabled graphic all give 0, so 0 alone doesn't tell whether the object
// exists.
float UiDriver::EffectiveAlpha(std::string_view path) const
{
    SceneObject* object = Find(path);
    if (!object || !object->ActiveInHierarchy())
        return 0.0f;
    float alpha = UiSystem::GroupAlpha(object);
    if (const auto* graphic = object->GetComponent<Graphic>())
        alpha *= graphic->Enabled() ? graphic->DrawColor().A : 0.0f;
    if (const auto* renderer = object->GetComponent<CanvasRenderer>())
        alpha *= renderer->Alpha();
    return alpha;
}

// An object without a Selectable is judged by its activity and its groups alone.
bool UiDriver::IsInteractable(std::string_view path) const
{
    SceneObject* object = Find(path);
    if (!object || !object->ActiveInHierarchy())
        return false;
    if (const auto* selectable = object->GetComponent<Selectable>())
        if (!selectable->IsInteractable())
            return false;
    return UiSystem::GroupsAllowInteraction(object) && UiSystem::GroupsBlockRaycasts(object);
}

std::vector<std::string> UiDriver::TextRuns(std::string_view path) const
{
    std::vector<std::string> runs;
    SceneObject* object = Find(path);
    auto* text = object ? object->GetComponent<Text>() : nullptr;
    if (!text)
        return runs;
    // Sprites appear in the list as text such as "<sprite Icons 3>", holding their place among the
    // text runs. An empty list can mean either no label or a label without runs.
    for (const auto& run : text->Layout().Runs)
        runs.push_back(
            run.IsSprite ? "<sprite " + run.Sprite.Sheet + " " + std::to_string(run.Sprite.Index) + ">" : run.Text);
    return runs;
}

std::optional<std::string> UiDriver::PlainText(std::string_view path) const
{
    SceneObject* object = Find(path);
    auto* text = object ? object->GetComponent<Text>() : nullptr;
    if (!text)
        return std::nullopt;
    return text->PlainText();
}

std::optional<Rect> UiDriver::ScreenRect(std::string_view path) const
{
    SceneObject* object = Find(path);
    const auto* rect = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rect)
        return std::nullopt;
    return rect->ScreenBounds();
}

// Writes one object and, by recursion, its live descendants. Inactive objects are included and
// marked by "active"; the keys for rect, alpha and interactable appear only when there is a
// RectTransform.
void UiDriver::Write(JsonWriter& out, SceneObject& object) const
{
    out.StartObject();
    out.Key("name");
    out.String(object.Name());
    out.Key("active");
    out.Bool(object.ActiveInHierarchy());
    if (const auto* rect = object.GetComponent<RectTransform>()) {
        const Rect bounds = rect->ScreenBounds();
        out.Key("rect");
        out.StartArray();
        // Rounded to one decimal, so 12.34 is written as 12.3; alpha below keeps three.
        for (float v : {bounds.X, bounds.Y, bounds.Width, bounds.Height})
            out.Double(std::round(static_cast<double>(v) * 10.0) / 10.0);
        out.EndArray();
        out.Key("alpha");
        float alpha = UiSystem::GroupAlpha(&object);
        if (const auto* graphic = object.GetComponent<Graphic>())
            alpha *= graphic->DrawColor().A;
        out.Double(std::round(static_cast<double>(alpha) * 1000.0) / 1000.0);
        out.Key("interactable");
        bool interactable = UiSystem::GroupsAllowInteraction(&object);
        if (const auto* selectable = object.GetComponent<Selectable>())
            interactable = interactable && selectable->IsInteractable();
        out.Bool(interactable && object.ActiveInHierarchy());
    }
    if (auto* text = object.GetComponent<Text>()) {
        out.Key("text");
        out.String(text->PlainText());
        // A label that had to end with an ellipsis says so: what it shows is not all of it.
        if (text->Layout().Truncated) {
            out.Key("cut");
            out.Bool(true);
        }
    }
    const auto& children = object.GetTransform().Children();
    if (!children.empty()) {
        out.Key("children");
        out.StartArray();
        for (Transform* child : children)
            if (!child->IsDestroyed())
                Write(out, *child->GetSceneObject());
        out.EndArray();
    }
    out.EndObject();
}

std::string UiDriver::Describe(std::string_view path) const
{
    JsonWriter out;
    // Find refuses an empty path, so this case is handled first and describes the whole scene
    // under "roots". An unknown path gives the text "null", which is still valid JSON.
    if (path.empty()) {
        out.StartObject();
        out.Key("roots");
        out.StartArray();
        for (Transform* root : _ui.Host().Scene().Roots())
            if (!root->IsDestroyed())
                Write(out, *root->GetSceneObject());
        out.EndArray();
        out.EndObject();
        return out.TakeText();
    }
    SceneObject* object = Find(path);
    if (!object)
        return "null";
    Write(out, *object);
    return out.TakeText();
}

} // namespace Platform
