#pragma once
// A template of a scene object: a named recipe that builds a fresh copy (its components and
// children) under a parent. The client registers its templates with the resource registry; the
// resource loader creates copies of them and caches them by key.
#include <functional>
#include <string>

#include "engine/resources/Resource.hpp"

namespace Platform {
class SceneObject;
class Transform;
} // namespace Platform

namespace Harrowby {

class SceneObjectTemplate final : public Resource {
public:
    // Fills a freshly created, empty root object; it may add components and children.
    using Builder = std::function<void(Platform::SceneObject& root)>;

    SceneObjectTemplate(std::string name, Builder builder);

    // Creates a copy in the scene of `parent` (or of the current frame host for a root), named
    // after the template, as the last child of `parent` with its local placement left as built.
    // Answers null (after an error line) when there is no scene to create it in, the template has
    // no builder, or building failed (an exception, or the copy destroyed itself).
    Platform::SceneObject* Create(Platform::Transform* parent) const;

private:
    Builder _builder;
};

} // namespace Harrowby
