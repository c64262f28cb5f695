#pragma once
// A sprite in the world, drawn by the cameras whose culling mask has its object's layer: a
// rectangle of Size world units centred on the transform (turned and scaled with it), tinted by
// its colour. Renderers of a lower sorting order draw first; equal orders draw far to near.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {

class Scene;

class SpriteRenderer : public Component {
public:
    Platform::Color Color() const { return _color; }
    void SetColor(Platform::Color color) { _color = color; }
    const SpriteRef& Sprite() const { return _sprite; }
    void SetSprite(const SpriteRef& sprite) { _sprite = sprite; }
    Vector2 Size() const { return _size; }
    void SetSize(Vector2 size) { _size = size; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    static void EnabledRenderers(const Scene& scene, std::vector<SpriteRenderer*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Color _color;
    SpriteRef _sprite;
    Vector2 _size{1.0f, 1.0f};
    int _sortingOrder = 0;
};

} // namespace Platform
