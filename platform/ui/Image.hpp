#pragma once
// An image: a sprite (or, without one, a solid quad of its colour) drawn over the element's
// rectangle and tinted by its colour. A filled image shows only part of itself (a progress bar, a
// radial timer); the grey material draws it in shades of grey; preserving the aspect fits the
// sprite's shape inside the rectangle, centred.
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {

class Image : public Graphic {
public:
    enum class Type { Simple, Filled };
    enum class Material { Default, Grey };

    const SpriteRef& Sprite() const { return _sprite; }
    void SetSprite(const SpriteRef& sprite);
    Type ImageType() const { return _type; }
    void SetImageType(Type type) { Change(_type, type); }
    Platform::FillMethod FillMethod() const { return _fillMethod; }
    void SetFillMethod(Platform::FillMethod method) { Change(_fillMethod, method); }
    // 0..1 (values outside are clamped).
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { Change(_fillOrigin, origin); }
    bool FillClockwise() const { return _clockwise; }
    void SetFillClockwise(bool clockwise) { Change(_clockwise, clockwise); }
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve) { Change(_preserveAspect, preserve); }
    Platform::Image::Material GetMaterial() const { return _material; }
    void SetMaterial(Material material) { Change(_material, material); }
    bool IsGrey() const { return _material == Material::Grey; }
    void SetGrey(bool grey) { SetMaterial(grey ? Material::Grey : Material::Default); }

    void Populate(GraphicDrawContext& context) override;
    // The sprite's native size (0 without a sprite).
    Vector2 PreferredSize() override;
    // Sets the rectangle's size delta to the sprite's native size.
    void SetNativeSize();

private:
    SpriteRef _sprite;
    Type _type = Type::Simple;
    Platform::FillMethod _fillMethod = Platform::FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _clockwise = true;
    bool _preserveAspect = false;
    Material _material = Material::Default;
};

} // namespace Platform
