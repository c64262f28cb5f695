/*
 * Tracks the enabled canvases of all scenes in one shared list and computes the scale from canvas
 * units to pixels. Canvases join and leave the list as they are enabled and disabled, telling
 * RectTransform each time. A nested canvas reads its scale from its root, so a whole tree shares
 * one factor.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Platform {
namespace {

// Enabled canvases of every scene; few, so a plain list.
std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> canvases;
    return canvases;
}

} // namespace

void Canvas::OnEnable()
{
    Registry().push_back(this);
    RectTransform::NoteChange();
}

void Canvas::OnDisable()
{
    std::erase(Registry(), this);
    RectTransform::NoteChange();
}

void Canvas::EnabledCanvases(const Scene& scene, std::vector<Canvas*>& out)
{
    // Appends in enable order without clearing what the caller's list holds.
    for (Canvas* canvas : Registry())
        if (!canvas->IsDestroyed() && &canvas->GetSceneObject()->GetScene() == &scene)
            out.push_back(canvas);
}

bool Canvas::IsRootCanvas() const
{
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        const auto* canvas = t->GetSceneObject()->GetComponent<Canvas>();
        if (canvas && canvas->Enabled())
            return false;
    }
    return true;
}

Canvas* Canvas::RootCanvas()
{
    // The walk goes on to the top, so the last enabled canvas found is the outermost.
    Canvas* root = this;
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent()) {
        auto* canvas = t->GetSceneObject()->GetComponent<Canvas>();
        if (canvas && canvas->Enabled())
            root = canvas;
    }
    return root;
}

float Canvas::ScaleFactor() const
{
    return const_cast<Canvas*>(this)->RootCanvas()->_scaleFactor;
}

float CanvasScaler::ScaleFor(Vector2 screen) const
{
    if (_mode == ScaleMode::ConstantPixelSize)
        return _constant > 0.0f ? _constant : 1.0f;
    // The logarithms below need positive sizes.
    if (screen.X <= 0.0f || screen.Y <= 0.0f || _reference.X <= 0.0f || _reference.Y <= 0.0f)
        return 1.0f;
    const float match = std::clamp(_match, 0.0f, 1.0f);
    const float logWidth = std::log2(screen.X / _reference.X);
    const float logHeight = std::log2(screen.Y / _reference.Y);
    // With reference 1080 by 1920 and screen 2160 by 1920, the logarithms are 1 and 0; a match of
    // 0.5 gives 2^0.5, about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

} // namespace Platform
