#pragma once
// Small widgets: a relay of six animation events, a flag that follows whether a sprite renderer is
// in view of a camera, a poller of the screen orientation, and the (empty) screenshot capturer of
// the development tools.
#include "engine/core/EventManager.hpp"
#include "engine/core/Multicast.hpp"
#include "platform/scene/Component.hpp"

namespace Harrowby {

// Animation clips call ExecuteEventN at keyed frames; each runs the listeners of EventN.
class AnimationActionEvent : public Platform::Component {
public:
    Multicast<> Event1;
    Multicast<> Event2;
    Multicast<> Event3;
    Multicast<> Event4;
    Multicast<> Event5;
    Multicast<> Event6;

    void ExecuteEvent1() { Event1.Invoke(); }
    void ExecuteEvent2() { Event2.Invoke(); }
    void ExecuteEvent3() { Event3.Invoke(); }
    void ExecuteEvent4() { Event4.Invoke(); }
    void ExecuteEvent5() { Event5.Invoke(); }
    void ExecuteEvent6() { Event6.Invoke(); }
};

// True while the object's sprite renderer is inside the view of an enabled camera that draws its
// layer (checked after every frame's updates).
class RendererVisibilityCheckerBehaviour : public Platform::Component {
public:
    bool IsVisible = false;

protected:
    void LateUpdate() override;
};

// Every RefreshTime seconds, compares the screen orientation with the last one seen and raises
// the engine event OnDeviceOrientationChanged when it changed.
class DeviceOrientationNotifierBehaviour : public Platform::Component {
public:
    float RefreshTime = 0.25f;
    bool DebugMode = false;

    ScreenOrientation GetCurrentOrientation() const { return _orientation; }
    // Raises the engine event (when it has listeners).
    void OnOrientationChanged(ScreenOrientation orientation);
    void CheckForChange();
    // Raise the event with landscape left or right, leaving the stored orientation alone.
    void SetLandscapeLeft() { OnOrientationChanged(ScreenOrientation::LandscapeLeft); }
    void SetLandscapeRight() { OnOrientationChanged(ScreenOrientation::LandscapeRight); }
    void PrintOrientation() const;

protected:
    void Start() override;
    void Update() override;

private:
    ScreenOrientation _orientation = ScreenOrientation::Unknown;
    float _currentTime = 0.0f;
};

// The development tools' capturer: it only carries its flag.
class ScreenshotCapturer : public Platform::Component {
public:
    bool IsCapturing = false;
};

} // namespace Harrowby
