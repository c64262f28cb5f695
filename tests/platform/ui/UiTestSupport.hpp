#pragma once
// A frame host with a UI system on a 1080 by 1920 screen, and builders of canvases and elements.
#include <gtest/gtest.h>

#include <string>

#include "platform/frame/FrameHost.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Platform::Testing {

class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        Host.MakeCurrent();
        Screen::SetSize(1080, 1920);
        Screen::SetSafeArea({0, 0, 1080, 1920});
    }

    // A root canvas with a 1080 by 1920 scaler and a raycaster.
    SceneObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0)
    {
        SceneObject* object = Host.CreateObject(name);
        object->AddComponent<RectTransform>();
        object->AddComponent<Canvas>()->SetSortingOrder(sortingOrder);
        object->AddComponent<CanvasScaler>();
        object->AddComponent<GraphicRaycaster>();
        return object;
    }

    // An element whose rectangle is (x, y, width, height) from the parent's lower-left corner.
    SceneObject* MakeElement(const std::string& name, SceneObject* parent, Rect box)
    {
        SceneObject* object = Host.CreateObject(name, &parent->GetTransform());
        auto* rect = object->AddComponent<RectTransform>();
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({box.X, box.Y});
        rect->SetSizeDelta({box.Width, box.Height});
        return object;
    }

    Image* MakeImage(const std::string& name, SceneObject* parent, Rect box)
    {
        return MakeElement(name, parent, box)->AddComponent<Image>();
    }

    void Frames(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Host.RunFrame(1.0 / 60.0);
    }

    ::Testing::LogCapture Log;
    FrameHost Host;
    UiSystem Ui{Host};
    UiDriver Driver{Ui};
};

} // namespace Platform::Testing
