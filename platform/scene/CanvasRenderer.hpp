#pragma once
// What a renderer draws for one UI element; for now only the alpha it is drawn with.
#include "platform/scene/Component.hpp"

namespace Platform {

class CanvasRenderer : public Component {
public:
    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha) { _alpha = alpha; }

private:
    float _alpha = 1.0f;
};

} // namespace Platform
