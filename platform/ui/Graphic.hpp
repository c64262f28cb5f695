#pragma once
// A UI element that draws: it has a colour and, while RaycastTarget is set, it can receive pointer
// input over its rectangle (also when it is fully transparent: an invisible image is how a tap
// area is made). Graphics draw only on a RectTransform under a canvas; derived graphics (Image,
// Text) add their commands to the frame's draw list.
#include <cstdint>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/DrawList.hpp"
#include "platform/ui/Geometry.hpp"

namespace Platform {

class RectTransform;

// What a graphic draws with during the layout of a frame.
struct GraphicDrawContext {
    std::vector<DrawCommand>& Out;
    // The canvas groups' alpha over the element (the colour's alpha not included).
    float Alpha = 1.0f;
    bool Clipped = false;
    Rect Clip;
    // Screen pixels per canvas unit (the canvas scale factor).
    float PixelsPerUnit = 1.0f;
};

class Graphic : public Component {
public:
    Platform::Color Color() const { return _color; }
    void SetColor(Platform::Color color)
    {
        if (_color == color)
            return;
        _color = color;
        ++_version;
    }
    // A colour the graphic is multiplied with on top of its own (controls show their states with
    // it); white unless set.
    Platform::Color Tint() const { return _tint; }
    void SetTint(Platform::Color tint)
    {
        if (_tint == tint)
            return;
        _tint = tint;
        ++_version;
    }
    // The colour drawn: Color times Tint.
    Platform::Color DrawColor() const
    {
        return {_color.R * _tint.R, _color.G * _tint.G, _color.B * _tint.B, _color.A * _tint.A};
    }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool target) { _raycastTarget = target; }

    // The rectangle of the element (none without one).
    RectTransform* Rect() const;

    // Adds what the graphic draws (nothing for a plain graphic).
    virtual void Populate(GraphicDrawContext& context);
    // Whether a point of the element's local space hits it (inside its rectangle).
    virtual bool HitsLocalPoint(Vector2 local) const;
    // The size the graphic would like (for layout groups and fitters); 0 when it has no wish.
    virtual Vector2 PreferredSize() { return {}; }
    virtual float PreferredHeightFor(float /*width*/) { return PreferredSize().Y; }

    // Grows when what the graphic draws changes.
    std::uint64_t Version() const { return _version; }

protected:
    void Touch() { ++_version; }
    // Sets a setting of a derived graphic; a changed value changes what it draws.
    template <class T> void Change(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        Touch();
    }
    // The element's four screen corners (lower left, upper left, upper right, lower right) of a
    // rectangle of its local space.
    void CornersOf(const Platform::Rect& local, Vector2 corners[4]) const;

private:
    Platform::Color _color;
    Platform::Color _tint;
    bool _raycastTarget = true;
    std::uint64_t _version = 1;
    mutable Ref<RectTransform> _rect;
};

} // namespace Platform
