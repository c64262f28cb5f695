/*
 * Checks the visibility test for an orthographic camera with points on, just past and behind the
 * limits of its view, and with no camera at all.
 */
#include <gtest/gtest.h>

#include "engine/core/CameraExtensions.hpp"
#include "engine/core/CoreTestSupport.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

using CameraExtensionsTest = Testing::HostFixture;

TEST_F(CameraExtensionsTest, VisibleInsideTheViewportAndInFrontOnly)
{
    auto* object = Host.CreateObject("camera");
    object->GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = object->AddComponent<Platform::Camera>();
    camera->SetOrthographicSize(5); // the view spans -5..5 on both axes
    struct Case {
        Platform::Vector3 Position;
        bool Expected;
    };
    // The border belongs to the view: 5 passes and 5.01 fails. The camera stands at z = -10, so a
    // point there has depth 0 and is rejected, like the one behind it at -11.
    for (const Case& c :
        {Case{{0, 0, 0}, true}, Case{{5, 5, 0}, true}, Case{{-5, -5, 0}, true}, Case{{5.01f, 0, 0}, false},
            Case{{0, -5.01f, 0}, false}, Case{{0, 0, -10}, false}, Case{{0, 0, -11}, false}}) {
        EXPECT_EQ(CameraExtensions::IsVisible(camera, c.Position), c.Expected)
            << c.Position.X << "," << c.Position.Y << "," << c.Position.Z;
    }
    EXPECT_FALSE(CameraExtensions::IsVisible(nullptr, {0, 0, 0}));
}

} // namespace
} // namespace Harrowby
