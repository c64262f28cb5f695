#pragma once
// Layout adjusters for screen shapes: when enabled (and every frame with UpdateInEditor), the
// ratio of the screen (height over width in portrait, else width over height) is matched within
// 0.02 against 16:9, 16:10, 3:2 (and 4:3 for the scaler); the first match moves the object to
// InitialPosition plus that shape's move, or gives it that shape's scale. No match changes nothing.
#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"

namespace Harrowby {

class AspectRatioPositionChanger : public Platform::Component {
public:
    Platform::Vector3 InitialPosition = Platform::Vector3::One();
    Platform::Vector3 Aspect3per2Move = Platform::Vector3::One();
    Platform::Vector3 Aspect16per9Move = Platform::Vector3::One();
    Platform::Vector3 Aspect16per10Move = Platform::Vector3::One();
    bool Portrait = true;
    bool UpdateInEditor = false;

    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override
    {
        if (UpdateInEditor)
            Apply();
    }
};

class AspectRatioScaler : public Platform::Component {
public:
    Platform::Vector3 Aspect3per2Scale = Platform::Vector3::One();
    Platform::Vector3 Aspect4per3Scale = Platform::Vector3::One();
    Platform::Vector3 Aspect16per9Scale = Platform::Vector3::One();
    Platform::Vector3 Aspect16per10Scale = Platform::Vector3::One();
    bool Portrait = true;
    bool UpdateInEditor = false;

    void Apply();

protected:
    void OnEnable() override { Apply(); }
    void Update() override
    {
        if (UpdateInEditor)
            Apply();
    }
};

// The screen's ratio as the adjusters see it.
float ScreenAspectRatio(bool portrait);

} // namespace Harrowby
