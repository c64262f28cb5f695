/*
 * Turns an image's settings and rectangle into at most one draw command for each Populate call.
 * The setters go through Change or Touch when a value is set, and Populate reads the stored values
 * back later, together with Version(). The sprite's size is looked up in the catalog on every use
 * instead of being kept here.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>

#include "platform/ui/RectTransform.hpp"

namespace Platform {

void Image::SetSprite(const SpriteRef& sprite)
{
    // Setting the same sprite again returns before Touch, so it does not count as a change.
    if (_sprite == sprite)
        return;
    _sprite = sprite;
    Touch();
}

void Image::SetFillAmount(float amount)
{
    Change(_fillAmount, std::clamp(amount, 0.0f, 1.0f));
}

Vector2 Image::PreferredSize()
{
    const SpriteSource* source = _sprite.Empty() ? nullptr : SpriteCatalog::Find(_sprite);
    return source ? source->NativeSize : Vector2{};
}

void Image::SetNativeSize()
{
    if (RectTransform* rect = Rect(); rect && !_sprite.Empty())
        rect->SetSizeDelta(PreferredSize());
}

void Image::Populate(GraphicDrawContext& context)
{
    const RectTransform* rect = Rect();
    if (!rect)
        return;
    Platform::Rect box = rect->GetRect();
    const SpriteSource* source = _sprite.Empty() ? nullptr : SpriteCatalog::Find(_sprite);
    if (!_sprite.Empty() && !source)
        return; // an unknown sprite draws nothing
    // The size checks keep both divisions below away from zero; a box or sprite without area keeps
    // the plain rectangle.
    if (_preserveAspect && source && source->NativeSize.X > 0.0f && source->NativeSize.Y > 0.0f && box.Width > 0.0f
        && box.Height > 0.0f) {
        const float aspect = source->NativeSize.X / source->NativeSize.Y;
        const Vector2 center = box.Center();
        // Only the side with room to spare shrinks, around the centre. A square sprite in a 200 x
        // 100 box has aspect 1, and 2 > 1, so the width becomes 100 and the left edge moves in by
        // 50.
        if (box.Width / box.Height > aspect)
            box = {center.X - box.Height * aspect * 0.5f, box.Y, box.Height * aspect, box.Height};
        else
            box = {box.X, center.Y - box.Width / aspect * 0.5f, box.Width, box.Width / aspect};
    }
    const Platform::Color color = DrawColor();
    DrawCommand command;
    command.Kind = source ? DrawKind::Sprite : DrawKind::Solid;
    command.Grey = IsGrey();
    command.Clipped = context.Clipped;
    command.Clip = context.Clip;
    if (_type == Type::Filled) {
        // Returning before the push means that an empty fill adds no command at all.
        if (_fillAmount <= 0.0f)
            return;
        command.Fill = _fillMethod;
        command.FillAmount = _fillAmount;
        // The setter stores any int, so the range is enforced here, before the narrowing cast
        // could wrap it.
        command.FillOrigin = static_cast<std::uint8_t>(std::clamp(_fillOrigin, 0, 3));
        command.FillClockwise = _clockwise;
    }
    CornersOf(box, command.Corners);
    command.Tint = {color.R, color.G, color.B, color.A * context.Alpha};
    // The command points at this image's own member, so the image must outlive the use of the
    // command.
    command.Sprite = source ? &_sprite : nullptr;
    command.ContentVersion = Version();
    context.Out.push_back(command);
}

} // namespace Platform
