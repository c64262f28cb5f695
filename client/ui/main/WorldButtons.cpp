/*
 * Sets up what buttons over the world share: a root canvas, the parent of the figures they follow,
 * and the camera that projects them. An owner component on heavenRoot carries the layer's
 * lifetime, so whoever receives the layer does not destroy it.
 */
#include "client/ui/main/WorldButtons.hpp"

#include "client/ui/main/WorldView.hpp"
#include "platform/scene/Transform.hpp"

namespace Velmora {
namespace {

// Removes a button layer with Heaven (the layer is a root canvas, not Heaven's child).
class WorldButtonLayerOwner : public Platform::Component {
public:
    Platform::Ref<Platform::SceneObject> Layer;

protected:
    void OnDestroy() override
    {
        if (Platform::SceneObject* layer = Layer.Get())
            layer->Destroy();
    }
};

} // namespace

// Null both for an unknown name and for a world without figures.
Platform::Transform* WorldButtonLayer::Figure(const char* name) const
{
    return Figures ? Figures->Find(name) : nullptr;
}

std::optional<WorldButtonLayer> MakeWorldButtonLayer(const char* name, Platform::SceneObject& heavenRoot)
{
    Platform::SceneObject* layer = Kit::RootCanvas(name, 1);
    if (!layer)
        return std::nullopt;
    // Attached only once the canvas exists, so a failed call leaves heavenRoot unchanged.
    heavenRoot.AddComponent<WorldButtonLayerOwner>()->Layer = layer;
    return WorldButtonLayer{layer, heavenRoot.GetTransform().Find("Figures"), WorldView::MainCamera()};
}

Platform::Text* WorldButtonLock(Platform::SceneObject& button, float width, Platform::Ref<Platform::SceneObject>& badge)
{
    Platform::SceneObject* panel = Kit::Anchored("Lock", button, {0.5f, 0.0f}, {0.0f, -64.0f}, {width, 64.0f});
    Kit::Panel(*panel, Theme::Panel);
    Kit::LabelStyle style = Kit::Caption;
    style.Color = Theme::Text;
    // The panel is the label's parent, so deactivating the badge hides the text with it.
    badge = panel;
    return Kit::Label(*Kit::Stretched("Label", *panel, Theme::Step), style);
}

} // namespace Velmora
