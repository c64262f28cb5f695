/*
 * The visibility checker and the orientation poller both work by asking again each frame or at
 * intervals, not by being told. The checker rebuilds its flag from nothing in LateUpdate. The
 * poller takes a first reading in Start, then Update counts time and CheckForChange compares,
 * stores and raises the event.
 */
#include "engine/widgets/SmallWidgets.hpp"

#include <string>
#include <vector>

#include "engine/core/CameraExtensions.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace Harrowby {

void RendererVisibilityCheckerBehaviour::LateUpdate()
{
    const auto* renderer = GetComponent<Platform::SpriteRenderer>();
    bool visible = false;
    if (renderer && renderer->IsActiveAndEnabled()) {
        // Kept between calls so that its memory is reused; it must be cleared first, or cameras of
        // an earlier check would be tested again.
        static thread_local std::vector<Platform::Camera*> cameras;
        cameras.clear();
        Platform::Camera::EnabledCameras(GetSceneObject()->GetScene(), cameras);
        const int layer = GetSceneObject()->Layer();
        const Platform::Transform& transform = *GetTransform();
        // The corners are local, around the object's origin: a size of 4 by 2 gives x of -2 or 2
        // and y of -1 or 1.
        const Platform::Vector2 half = renderer->Size() * 0.5f;
        for (const Platform::Camera* camera : cameras) {
            if (!camera->IsActiveAndEnabled() || !camera->DrawsLayer(layer))
                continue;
            // Any corner in view counts.
            for (Platform::Vector3 corner :
                {Platform::Vector3{-half.X, -half.Y, 0}, Platform::Vector3{half.X, half.Y, 0},
                    Platform::Vector3{-half.X, half.Y, 0}, Platform::Vector3{half.X, -half.Y, 0}})
                visible = visible || CameraExtensions::IsVisible(camera, transform.TransformPoint(corner));
        }
    }
    IsVisible = visible;
}

void DeviceOrientationNotifierBehaviour::Start()
{
    // The starting orientation is stored without an event; a later difference raises one.
    _orientation = static_cast<ScreenOrientation>(Platform::Screen::Orientation());
}

void DeviceOrientationNotifierBehaviour::Update()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    _currentTime += host ? static_cast<float>(host->DeltaTime()) : 0.0f;
    // The time beyond RefreshTime is dropped, not carried over. With 0.25 and frames of 0.1
    // seconds, the check runs on every third frame. Without a frame host the time stands still.
    if (_currentTime > RefreshTime) {
        _currentTime = 0.0f;
        CheckForChange();
    }
}

void DeviceOrientationNotifierBehaviour::CheckForChange()
{
    const auto now = static_cast<ScreenOrientation>(Platform::Screen::Orientation());
    if (DebugMode)
        Log::Info("Screen orientation: " + std::to_string(static_cast<int>(now)));
    if (now != _orientation) {
        // Stored before the event is raised, so a handler that asks GetCurrentOrientation gets the
        // new one.
        _orientation = now;
        OnOrientationChanged(now);
    }
}

void DeviceOrientationNotifierBehaviour::OnOrientationChanged(ScreenOrientation orientation)
{
    Harrowby::EventManager* events = GameMaster::EventManager();
    if (events && events->OnDeviceOrientationChanged.HasSubscribers())
        events->RaiseDeviceOrientationChanged(orientation);
}

void DeviceOrientationNotifierBehaviour::PrintOrientation() const
{
    Log::Info("Screen orientation: " + std::to_string(static_cast<int>(_orientation)));
}

} // namespace Harrowby
