#pragma once
// Fits the rectangle of a screen's root canvas to the device's safe area and to the player's
// top-bar adjustment: the lower anchor is the safe area's corner over the screen size, the upper
// anchor its far corner over the screen size, the height taken less the adjustment (0 or
// negative pixels, so a larger adjustment lowers the top edge). A safe area equal to the last one
// applied changes nothing and logs nothing.
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

class RootCanvasBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;

    // The last root canvas to wake.
    static RootCanvasBehaviour* Instance();
    Platform::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }
    Platform::RectTransform* RectTransform() const { return _rect.Get(); }
    const Platform::Rect& LastSafeArea() const { return _lastSafeArea; }

    void Refresh();
    static Platform::Rect GetSafeArea();
    void ApplySafeArea(Platform::Rect area);
    void ApplyTopRectAdjustment(float value);
    // The top edge of a root laid out so, as a fraction of the screen's height: the safe area's
    // top over the height less the adjustment (1 with nothing to fit). The main screen's top bar
    // keeps to the same edge.
    static float TopEdge(Platform::Rect area, float screenHeight, float adjustment);

protected:
    void Awake() override;
    void Update() override { Refresh(); }
    void OnDestroy() override;

private:
    Platform::Ref<Platform::RectTransform> _rect;
    Platform::Rect _lastSafeArea{0, 0, 0, 0};
    float _yRectHeight = 0.0f;
};

} // namespace Velmora
