#pragma once
// Drives and inspects the UI of a UI system as a player would, for tests, scripts and bug reports.
//
// Paths name objects by their names: "Canvas/Bar/Button" is the object "Button" under "Bar" under
// "Canvas". The first segment may be any object of the scene (the first found depth first, roots
// in order); later segments are children. A segment "Name[n]" matches a child named exactly so
// (recycled list cells are named "Cell[row]"), else the n-th child (from 0) named "Name".
//
// Input is scheduled for a frame (the next one unless told): a click is a press and a release at
// the centre of the object's rectangle on the screen in that frame, so whatever is on top there
// receives it, as it would under a finger. Queries read the live tree.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Vector.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Input.hpp"

namespace Platform {

class JsonWriter;
class SceneObject;
class UiSystem;

class UiDriver {
public:
    explicit UiDriver(UiSystem& ui);

    SceneObject* Find(std::string_view path) const;
    // The screen point at the centre of the object's rectangle (none without one).
    std::optional<Vector2> CenterOf(std::string_view path) const;
    // A path or a screen point written "x,y".
    std::optional<Vector2> PointOf(std::string_view pathOrPoint) const;

    // The frame the next scheduled input goes to (the host's next frame).
    std::uint64_t NextFrame() const;
    void PointerDown(Vector2 screen, std::uint64_t frame = 0);
    void PointerUp(Vector2 screen, std::uint64_t frame = 0);
    void PointerMove(Vector2 screen, std::uint64_t frame = 0);
    void Wheel(Vector2 steps, std::uint64_t frame = 0);
    void KeyEvent(Key key, bool down, std::uint64_t frame = 0);
    void Type(std::string text, std::uint64_t frame = 0);
    // Press and release over the object in one frame; false when it has no rectangle.
    bool Click(std::string_view path, std::uint64_t frame = 0);
    bool Press(std::string_view path, std::uint64_t frame = 0);
    bool Release(std::string_view path, std::uint64_t frame = 0);
    // A press at `from`, moves over `frames` frames (at least 1), and the release at `to` in the
    // last one. Answers the frame of the release.
    std::uint64_t Drag(Vector2 from, Vector2 to, int frames = 10, std::uint64_t frame = 0);

    // Active in the hierarchy (false for a missing object).
    bool IsActive(std::string_view path) const;
    // The canvas groups' alpha times the object's graphic's alpha (its renderer's too).
    float EffectiveAlpha(std::string_view path) const;
    // A control (or any object) that would take interaction: active, its selectable interactable,
    // the canvas groups allow it, and it takes raycasts.
    bool IsInteractable(std::string_view path) const;
    // The label's text runs as drawn (empty for no label).
    std::vector<std::string> TextRuns(std::string_view path) const;
    // The label's text without tags (none for no label).
    std::optional<std::string> PlainText(std::string_view path) const;
    // The path of the first active child of `listPath` (a list's content, say) that holds an
    // active label whose plain text contains `text`, written so that Find gives that child back;
    // none when there is no such object or row. Rows whose order or recycled names a script
    // cannot know are picked by what they show.
    std::optional<std::string> RowHolding(std::string_view listPath, std::string_view text) const;
    // The object's rectangle on the screen, as its bounding box.
    std::optional<Rect> ScreenRect(std::string_view path) const;

    // The object (or every root, for an empty path) and what is below it, as one JSON object: name,
    // active, rect [x, y, width, height] in screen pixels, alpha, interactable, text (with "cut"
    // when the label ends with an ellipsis), children.
    std::string Describe(std::string_view path = {}) const;

private:
    std::uint64_t FrameOr(std::uint64_t frame) const { return frame ? frame : NextFrame(); }
    void Write(JsonWriter& out, SceneObject& object) const;

    UiSystem& _ui;
};

} // namespace Platform
