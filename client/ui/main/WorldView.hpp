#pragma once
// The world behind the menus: each age's scene (and Heaven) is a diorama of world sprites seen by
// an orthographic camera that looks down at the island from above and to the side. One finger drags
// the camera (one world unit per pixel; the units are sized so that a unit is about a pixel), the
// camera eases towards the finger's target and stops at once when the finger lifts, and it always
// looks at the island's centre, so a sideways drag swings the view around the island. The figures
// stand up towards the camera; species figures appear with their research; the clouds follow the
// setting "are_clouds_active".
//
//   World<Age> / Heaven         the scene's root
//     Camera                    CameraMovementBehaviour, CameraBehaviour; Sky (a child: fills the view)
//     LookAt                    the island's centre
//     Sea, Island, Hills[n]     the ground, lying flat
//     Figures/<n>               the age's figures (billboards)
//     Species/<n>               figures shown with their research (AnimalsBehaviour)
//     Clouds                    CloudsBehaviour: Cloud[n]
//     Sun                       a tap target (OnClick3dSceneObject)
#include <vector>

#include "client/shell/SceneManager.hpp"
#include "engine/core/Multicast.hpp"
#include "logic/core/CameraCullingMode.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Physics.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {
class FrameHost;
class SceneObject;
} // namespace Platform

namespace Velmora {

// Marks a UI surface that lets world taps through (the tap area).
class ClickableRect : public Platform::Component { };

class CameraMovementBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> _transformToLookAt;
    Platform::Vector3 _minValues;
    Platform::Vector3 _maxValues;
    Platform::Vector3 _initialPosition;
    float _mouseScrollSpeed = 1.6f;
    float _cameraMovementSpeed = 1.6f;

    // The target shared by every world camera.
    static Platform::Vector3& Position();
    Platform::Vector3 Clamp(Platform::Vector3 position) const;
    void HandleTouch();
    void HandleMouse();
    bool IsDragging() const { return _isTouchHandled || _isMouseHandled; }

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void DragTo(Platform::Vector2 pointer);

    bool _isMouseHandled = false;
    bool _isTouchHandled = false;
    Platform::Vector3 _initialTouchPosition;
    Platform::Vector3 _initialCameraPosition;
    Platform::Vector3 _deltaXY;
};

// The camera's culling mask follows the popups' CameraCullingMode (0 draws nothing, 1 the world).
class CameraBehaviour : public Platform::Component {
public:
    void SetupCullingMask(QuorlinLogic::CameraCullingMode cullingMode);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Platform::Ref<Platform::Camera> _camera;
    Platform::Subscriptions _subscriptions;
};

// The depth pass of the world camera is not needed: the world is drawn as flat sprites in order of
// depth and no effect reads a depth texture, so the component keeps its place and does nothing.
class DepthTextureCameraRenderer : public Platform::Component {
public:
    bool _debug = false;
};

class CloudsBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> _particleSystem;
    void Setup();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class AnimalsBehaviour : public Platform::Component {
public:
    struct Specie {
        int ResearchId = 0;
        Platform::Ref<Platform::SceneObject> Object;
    };
    std::vector<Specie> _animals;
    void Refresh();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// A world object that reacts to a tap: the press must hit its box, with nothing open and no UI
// selected other than a ClickableRect; the tap fires on the frame after the press.
class OnClick3dSceneObject : public Platform::Component {
public:
    Harrowby::Multicast<> OnClick;
    bool IsClicked() const { return _isClicked; }

protected:
    void Update() override;

private:
    bool _isClicked = false;
};

// Turns to face its target (the main camera) late in every frame.
class CameraLookAt : public Platform::Component {
public:
    bool _lookAtMainCamera = true;
    Platform::Ref<Platform::Transform> _target;

protected:
    void Start() override;
    void LateUpdate() override;
};

// Keeps a standing figure turned as the camera is, so it is seen face on from every angle.
class Billboard : public Platform::Component {
protected:
    void LateUpdate() override;
};

// Turns about its own up axis, that many degrees a second.
class Rotate : public Platform::Component {
public:
    float rotationSpeed = 1.0f;

protected:
    void Update() override;
};

// A free camera flown by the physics step: in each fixed step the body's velocity becomes the
// "Horizontal" and "Vertical" axes (x and z) times moveSpeed, then, while "Fire1" is held, the
// camera's forward direction times zoomSpeed (backwards while only "Fire2" is held).
class CameraController : public Platform::Component {
public:
    float moveSpeed = 1.0f;
    float zoomSpeed = 1.0f;
    Platform::Ref<Platform::Rigidbody> rb;

    void Move();
    void Zoom();

protected:
    void Start() override;
    void FixedUpdate() override;
};

// Holds the object the world's look-at helpers need; it does nothing itself.
class CameraSetupHelper : public Platform::Component {
public:
    Platform::Ref<Platform::Transform> _transformToLookAt;
};

// Turns to look, every frame, at the point on the main camera's ray through the pointer at half
// the distance between the object and the camera.
class LookAtMouse : public Platform::Component {
public:
    // The point looked at for a pointer position.
    static Platform::Vector3 TargetFor(
        const Platform::Camera& camera, Platform::Vector3 position, Platform::Vector2 pointer);

protected:
    void Update() override;
};

// Lies flat and turns about the view towards the pointer, every frame: with s the object's screen
// point (z its depth) and m the pointer (z 0), its angles become (90, 90, atan2(s.x - m.x, s.z -
// m.z) in degrees).
class RotateToMouse : public Platform::Component {
public:
    static Platform::Vector3 AnglesFor(Platform::Vector3 screenPoint, Platform::Vector2 pointer);

protected:
    void Update() override;
};

// Flips the active state of every object of the list (bound to a scene control).
class OnOffObject : public Platform::Component {
public:
    std::vector<Platform::Ref<Platform::SceneObject>> _object;
    void OnOffObjectMethod();
};

class WorldView {
public:
    // The drawings of the worlds.
    static void RegisterSprites();
    // Registers the scene factories of every age's world and of Heaven (replacing empty ones).
    static void RegisterScenes();
    // Builds the world of an age (Unknown: the first) or, with `heaven`, Heaven, as a root object.
    static Platform::SceneObject* Build(
        Platform::FrameHost& host, const std::string& name, QuorlinLogic::AgeType age, bool heaven);
    // The world camera shown now, or none.
    static Platform::Camera* MainCamera();
};

} // namespace Velmora
