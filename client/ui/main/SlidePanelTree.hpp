#pragma once
// The tree of a panel that slides up from below the screen (the inventory, the trophies, the
// avatars, the friends): the popup object asleep until spawned, its canvas group, the window with
// the dim that takes the touches meant for the screen behind, the panel itself with its title and
// close button, and the padded body under the title that the caller fills.
//
//   <Name>   the behaviour T (a SlideAbleObject)
//     Window   Dim, Panel: Title, Close (Cross, Hit), Body
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

template <class T> struct SlidePanelTree {
    T* Behaviour = nullptr;
    Platform::SceneObject* Panel = nullptr;
    Platform::SceneObject* Body = nullptr;
    Platform::Button* Close = nullptr;
};

// Builds the tree under the parent; the panel is `height` tall, shown above the footer and hidden
// below the screen, and its close button runs T::OnClickExitButton.
template <class T>
SlidePanelTree<T> BuildSlidePanel(const char* name, Platform::RectTransform& parent, const char* titleKey, float height)
{
    SlidePanelTree<T> parts;
    Platform::SceneObject* root = Kit::Stretched(name, *parent.GetSceneObject());
    // Asleep as every template is; its spawn step wakes the panel for good.
    root->SetActive(false);
    auto* group = root->AddComponent<Platform::CanvasGroup>();
    T* panel = root->AddComponent<T>();
    parts.Behaviour = panel;
    panel->SetCanvasGroup(group);
    panel->IsTopBarVisible = true;
    Platform::SceneObject* window = Kit::Stretched("Window", *root);
    panel->WindowCanvas = window->AddComponent<Platform::CanvasGroup>();
    Platform::Ref<T> self = panel;
    // The dim around the panel takes the touches meant for the screen behind it.
    Kit::Fill(*Kit::Stretched("Dim", *window), Theme::Dim, true);
    Platform::SceneObject* body = Kit::Element("Panel", *window);
    auto* rect = body->GetComponent<Platform::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({0.5f, 0.0f});
    rect->SetSizeDelta({-2.0f * Theme::EdgeMargin, height});
    Kit::Panel(*body, Theme::Panel, true);
    panel->Panel = rect;
    panel->ShownRectPosition = {0.0f, Theme::EdgeMargin + Theme::FooterHeight};
    panel->HiddenRectPosition = {0.0f, -height - Theme::FooterHeight};
    rect->SetAnchoredPosition(panel->HiddenRectPosition);
    parts.Panel = body;

    Platform::SceneObject* title = Kit::TopBand("Title", *body, Theme::TitleBarHeight, Theme::PanelPadding, 0.0f);
    title->GetComponent<Platform::RectTransform>()->SetOffsetMax({-(Theme::CloseButton + Theme::PanelPadding), 0.0f});
    Kit::KeyLabel(*title, titleKey, Kit::Title);
    Platform::SceneObject* close = Kit::Anchored("Close", *body, {1.0f, 1.0f},
        {-Theme::Step * 2.0f, -Theme::Step * 2.0f}, {Theme::CloseButton, Theme::CloseButton});
    Platform::Image* back = Kit::Picture(*close, Theme::ButtonSprite, Theme::PanelRaised, true);
    Kit::Picture(*Kit::Stretched("Cross", *close, Theme::Step * 3.0f), Theme::CloseSprite, Theme::Text);
    Kit::Fill(*Kit::Stretched("Hit", *close, -Theme::Step), Theme::Invisible, true);
    auto* button = close->AddComponent<Platform::Button>();
    parts.Close = button;
    button->TargetGraphic = back;
    button->AddListener([self] {
        if (T* p = self.Get())
            p->OnClickExitButton();
    });
    Platform::SceneObject* area = Kit::Stretched("Body", *body, Theme::PanelPadding);
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({-Theme::PanelPadding, -Theme::TitleBarHeight});
    parts.Body = area;
    return parts;
}

} // namespace Velmora
