/*
 * Enabled renderers of all scenes share one list, which enabling and disabling maintain and a
 * scene's query filters.
 */
#include "platform/ui/SpriteRenderer.hpp"

#include <algorithm>

#include "platform/scene/SceneObject.hpp"

namespace Platform {
namespace {

std::vector<SpriteRenderer*>& Registry()
{
    static std::vector<SpriteRenderer*> renderers;
    return renderers;
}

} // namespace

void SpriteRenderer::OnEnable()
{
    Registry().push_back(this);
}

void SpriteRenderer::OnDisable()
{
    std::erase(Registry(), this);
}

// Appends in enabling order, neither clearing `out` nor sorting; destroyed renderers are skipped
// before their object is asked for its scene.
void SpriteRenderer::EnabledRenderers(const Scene& scene, std::vector<SpriteRenderer*>& out)
{
    for (SpriteRenderer* renderer : Registry())
        if (!renderer->IsDestroyed() && &renderer->GetSceneObject()->GetScene() == &scene)
            out.push_back(renderer);
}

} // namespace Platform
