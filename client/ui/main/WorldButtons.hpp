#pragma once
// Buttons pinned to Heaven's figures: each stands on a canvas layer of its own over the world (the
// layer goes with Heaven) and follows a figure's projected place, offset so that several buttons
// can share a figure.
//
//   const std::optional<WorldButtonLayer> layer = MakeWorldButtonLayer("HeavenButtons", heavenRoot);
//   auto made = MakeWorldButton<CraftsButtonBehaviour>("Crafts", *layer->Layer, "BTN_CRAFTS", 320.0f,
//       layer->Figure("0"), layer->Camera);
//   ... its badges and listeners ...
//   made.Object()->SetActive(true);
#include <optional>
#include <type_traits>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

struct WorldButtonLayer {
    Platform::SceneObject* Layer = nullptr;
    Platform::Transform* Figures = nullptr; // Heaven's "Figures", none when the world has none
    Platform::Camera* Camera = nullptr; // the world's camera

    // The figure of that name ("0", "1", ...), none when it is missing.
    Platform::Transform* Figure(const char* name) const;
};

// A root canvas of that name drawn over the world and destroyed with `heavenRoot`; none when no
// canvas could be made.
std::optional<WorldButtonLayer> MakeWorldButtonLayer(const char* name, Platform::SceneObject& heavenRoot);

// Makes `object` follow a world object: placed at its projected point plus `offset` every frame.
template <class Follower>
Follower* FollowWorldObject(Platform::SceneObject& object, Platform::Transform* follow, Platform::Camera* camera,
    Platform::Vector2 offset = {0.0f, 0.0f})
{
    static_assert(std::is_base_of_v<UIWorldPositionFollowableBehaviour, Follower>);
    auto* follower = object.AddComponent<Follower>();
    follower->_myRectTransform = object.GetComponent<Platform::RectTransform>();
    follower->_transformToFollow = follow;
    follower->_camera = camera;
    follower->_screenOffset = offset;
    return follower;
}

template <class Follower> struct WorldButton {
    Platform::Button* Button = nullptr;
    Follower* Behaviour = nullptr;

    Platform::SceneObject* Object() const { return Button->GetSceneObject(); }
};

// A kit button (a primary one, labelled by `key`, `width` wide) on the layer, following the world
// object. It is made inactive, so that its behaviour wakes only once the caller has wired it: the
// caller activates it.
template <class Follower>
WorldButton<Follower> MakeWorldButton(const char* name, Platform::SceneObject& layer, const char* key, float width,
    Platform::Transform* follow, Platform::Camera* camera, Platform::Vector2 offset = {0.0f, 0.0f})
{
    Platform::Button* button
        = Kit::TextButton(name, layer, {0.0f, 0.0f}, {width, Theme::ButtonHeight}, Kit::ButtonKind::Primary, key);
    Platform::SceneObject* object = button->GetSceneObject();
    object->SetActive(false);
    return {button, FollowWorldObject<Follower>(*object, follow, camera, offset)};
}

// The lock line under a world button: a panel "Lock" with a caption "Lock/Label", `width` wide.
// Gives the label; `badge` takes the panel.
Platform::Text* WorldButtonLock(
    Platform::SceneObject& button, float width, Platform::Ref<Platform::SceneObject>& badge);

} // namespace Velmora
