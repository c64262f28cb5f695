/*
 * Builds a whole canvas in its constructor, so that a benchmark can declare one UiScene and then
 * time Ui.RunLayout on it. Canvas and Labels are kept as plain pointers for the benchmarks to move
 * or give new texts; the objects themselves are created through Host. Make gives an element its
 * box, and the constructor then adds the image or text to it.
 */
#pragma once
// The UI of the benchmarks: 500 elements on a 720 by 1280 screen, as a busy screen of the game
// would have them: a background, 20 panels of 680 by 100, 240 icons of 48 pixels and 239 labels.
#include <string>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {

struct UiScene {
    // Ui is built from Host, so Host must stay declared before it: members are constructed in this
    // order and destroyed in reverse.
    Platform::FrameHost Host;
    Platform::UiSystem Ui{Host};
    Platform::SceneObject* Canvas = nullptr;
    std::vector<Platform::Text*> Labels;

    UiScene()
    {
        Host.MakeCurrent();
        Platform::Screen::SetSize(720, 1280);
        using Kind = Platform::SpriteSource::Kind;
        Platform::SpriteCatalog::Register("background", {Kind::Svg, "sprites/background.svg", {1080, 1920}});
        Platform::SpriteCatalog::Register("panel", {Kind::Svg, "sprites/panel.svg", {100, 100}});
        Platform::SpriteCatalog::Register("jules", {Kind::Svg, "sprites/jules.svg", {128, 128}});
        Canvas = Host.CreateObject("Canvas");
        Canvas->AddComponent<Platform::RectTransform>();
        Canvas->AddComponent<Platform::Canvas>();
        auto* scaler = Canvas->AddComponent<Platform::CanvasScaler>();
        scaler->SetReferenceResolution({720, 1280});
        Canvas->AddComponent<Platform::GraphicRaycaster>();
        Make("Background", *Canvas, {0, 0, 720, 1280})->AddComponent<Platform::Image>()->SetSprite("background");
        int icons = 0;
        int labels = 0;
        for (int p = 0; p < 20; ++p) {
            // Panels are placed 110 apart, which leaves 10 between them: the first has its y at
            // 1260 - 110 = 1150, the second at 1040.
            Platform::SceneObject* panel
                = Make("Panel", *Canvas, {20, 1260.0f - 110.0f * static_cast<float>(p + 1), 680, 100});
            panel->AddComponent<Platform::Image>()->SetSprite("panel");
            for (int i = 0; i < 12 && icons < 240; ++i, ++icons)
                Make("Icon", *panel, {8.0f + 56.0f * static_cast<float>(i), 4, 48, 48})
                    ->AddComponent<Platform::Image>()
                    ->SetSprite("jules");
            // Twelve labels a panel make 228 in the first 19 panels, and the limit of 239 leaves
            // 11 for the last, so the scene has 1 + 20 + 240 + 239 = 500 elements.
            for (int i = 0; i < 12 && labels < 239; ++i, ++labels) {
                auto* label = Make("Label", *panel, {8.0f + 56.0f * static_cast<float>(i), 56, 52, 40})
                                  ->AddComponent<Platform::Text>();
                label->SetFontSize(22);
                label->SetWordWrap(false);
                label->SetText(std::to_string(labels * 37 % 1000));
                Labels.push_back(label);
            }
        }
    }

    static Platform::SceneObject* Make(const char* name, Platform::SceneObject& parent, Platform::Rect box)
    {
        Platform::SceneObject* object = parent.GetScene().CreateObject(name, &parent.GetTransform());
        auto* rect = object->AddComponent<Platform::RectTransform>();
        // Anchors and pivot all at zero make the box's X and Y a plain offset from the parent's
        // corner, whatever the parent's size.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({box.X, box.Y});
        rect->SetSizeDelta({box.Width, box.Height});
        return object;
    }
};

} // namespace VelmoraBench
