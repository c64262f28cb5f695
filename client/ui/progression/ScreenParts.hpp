#pragma once
// Small pieces the progression screens share: translated texts, switched objects and buttons,
// the popup frame with its close button, a row of reward icons, the milestone chest's looks and
// the badges with a check or exclamation mark.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Badges.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/items/Requirements.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::ScreenParts {

// The translation of a key; the arguments pass through the rich-text escape first.
inline std::string Translate(const std::string& key, const std::vector<std::string>& arguments = {})
{
    if (arguments.empty())
        return Harrowby::LanguageDictionary::Get(key);
    std::vector<std::string> escaped;
    escaped.reserve(arguments.size());
    for (const std::string& argument : arguments)
        escaped.push_back(Platform::EscapeRichText(argument));
    return Harrowby::LanguageDictionary::Get(key, escaped);
}

// A requirement's coloured description for the dark panels: the logic's met and unmet colours are
// drawn in the theme's positive and negative ones, and the last line's break is dropped.
inline std::string RequirementText(const QuorlinLogic::Requirements& requirement)
{
    std::string text = requirement.ToString();
    const auto replaceAll = [&text](std::string_view from, std::string_view to) {
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
            text.replace(at, from.size(), to);
    };
    replaceAll(QuorlinLogic::Requirements::IsMeetingRequirementsColor, "#46C983FF");
    replaceAll(QuorlinLogic::Requirements::IsNotMeetingRequirementsColor, "#FF5C6CFF");
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// A whole number without decimals, else rounded to two places.
inline std::string Amount(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    return Harrowby::StringFormatter::Round(value, 2);
}

// Writes a label's text only when it changed (the rich text of the screen's own keys kept).
inline void SetText(const Platform::Ref<Platform::Text>& label, const std::string& text, bool onlyWhenChanged = false)
{
    if (Platform::Text* t = label.Get())
        if (!onlyWhenChanged || t->GetText() != text)
            t->SetText(text);
}

inline void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active)
{
    if (Platform::SceneObject* o = object.Get())
        o->SetActive(active);
}

inline void SetButtonEnabled(const Platform::Ref<Platform::Button>& button, bool enabled)
{
    if (Platform::Button* b = button.Get())
        Kit::SetButtonKind(*b, enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
}

inline bool IsButtonEnabled(const Platform::Ref<Platform::Button>& button)
{
    const Platform::Button* b = button.Get();
    return b && b->Interactable();
}

// A button's label (its "Label" child).
inline Platform::Text* ButtonLabel(const Platform::Ref<Platform::Button>& button)
{
    Platform::Button* b = button.Get();
    if (!b)
        return nullptr;
    for (Platform::Transform* child : b->GetSceneObject()->GetTransform().Children())
        if (child->GetSceneObject()->Name() == "Label")
            return child->GetSceneObject()->GetComponent<Platform::Text>();
    return nullptr;
}

// The bar's share, its value text left as it is.
inline void SetBar(const Kit::ProgressBar& bar, float share)
{
    if (!bar.Fill)
        return;
    const std::string text = bar.Value ? std::string(bar.Value->GetText()) : std::string();
    Kit::SetProgress(bar, share, text);
}

template <class T, class Owner> void Bind(Platform::Button* button, Owner* owner, void (T::*action)())
{
    Platform::Ref<T> self(static_cast<T*>(owner));
    button->AddListener([self, action] {
        if (T* o = self.Get())
            (o->*action)();
    });
}

// A popup frame with its title and close button and no footer buttons but those added later.
inline Kit::PopupFrame PopupWithClose(
    const char* name, Platform::RectTransform& parent, const char* titleKey, Platform::Vector2 size, bool footer = true)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = size;
    options.TitleKey = titleKey;
    options.CloseButton = true;
    options.Footer = footer;
    return Kit::MakePopupFrame(name, *parent.GetSceneObject(), options);
}

template <class T> void BindClose(const Kit::PopupFrame& frame, T* popup)
{
    if (frame.Close)
        Bind(frame.Close, popup, &T::OnClickExitButton);
}

// Moves an anchored element: its anchor (and pivot) to that point of the parent, at the offset.
inline void PlaceAt(Platform::SceneObject& object, Platform::Vector2 anchor, Platform::Vector2 offset)
{
    auto* rect = object.GetComponent<Platform::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(offset);
}

inline void PlaceAtTop(Platform::SceneObject& object, float fromTop)
{
    PlaceAt(object, {0.5f, 1.0f}, {0.0f, -fromTop});
}

// A row of reward icons over the object (centred, wrapping), its reward view.
inline RewardBehaviour* BuildRewardRow(Platform::SceneObject& object, float iconSize = 88.0f, int columns = 2)
{
    auto* layout = object.AddComponent<Platform::GridLayoutGroup>();
    layout->CellSize = {iconSize, iconSize};
    layout->Spacing = {Theme::Step, Theme::Step};
    layout->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->ConstraintCount = columns;
    layout->ChildAlignment = Platform::TextAnchor::MiddleCenter;
    auto* reward = object.AddComponent<RewardBehaviour>();
    reward->_iconsParent = object.GetComponent<Platform::RectTransform>();
    return reward;
}

// A tab button with the dim overlay shown while its tab is not the selected one.
inline Platform::SceneObject* BuildTabWithOverlay(const char* name, Platform::SceneObject& tabs, float x,
    const char* key, Platform::Ref<Platform::SceneObject>& overlay)
{
    Platform::Button* button
        = Kit::TextButton(name, tabs, {x, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, key);
    Platform::SceneObject* veil = Kit::Stretched("Overlay", *button->GetSceneObject());
    Kit::Picture(*veil, Theme::ButtonSprite, Theme::Hex(0x252B66, 0.7f));
    veil->SetActive(false);
    overlay = veil;
    return button->GetSceneObject();
}

// The three looks of a milestone chest (locked, ready, claimed), each in a normal and an event
// colour, and the points it needs under it.
template <class Chest> void BuildChestStates(Platform::SceneObject& chest, Chest& behaviour, int requiredScore)
{
    struct Look {
        const char* Name;
        Platform::Color Normal;
        Platform::Color Event;
        const char* Key;
    };
    const Look looks[] = {{"Locked", Theme::Disabled, Theme::Hex(0x4A3F73), "DAILY_MILESTONE_LOCKED"},
        {"Ready", Theme::Jules, Theme::Gems, "DAILY_MILESTONE_READY"},
        {"Claimed", Theme::Positive, Theme::Hex(0x3FA0A0), "CLAIMED"}};
    Platform::Ref<Platform::SceneObject>* states[]
        = {&behaviour._notAbleToClaimObj, &behaviour._unclaimedChestObj, &behaviour._claimedChestObj};
    Platform::Ref<Platform::SceneObject>* normals[]
        = {&behaviour._notAbleNormal, &behaviour._unclaimedNormal, &behaviour._claimedNormal};
    Platform::Ref<Platform::SceneObject>* events[]
        = {&behaviour._notAbleEvent, &behaviour._unclaimedEvent, &behaviour._claimedEvent};
    for (int i = 0; i < 3; ++i) {
        Platform::SceneObject* state = Kit::Stretched(looks[i].Name, chest);
        Platform::SceneObject* normal = Kit::Stretched("Normal", *state);
        Kit::Picture(*normal, Theme::FrameSprite, looks[i].Normal, true);
        Platform::SceneObject* event = Kit::Stretched("Event", *state);
        Kit::Picture(*event, Theme::FrameSprite, looks[i].Event, true);
        Kit::LabelStyle label = Kit::Caption;
        label.Color = Theme::Text;
        label.Bold = true;
        Kit::KeyLabel(*Kit::Stretched("Label", *state, Theme::Step * 2.0f), looks[i].Key, label);
        *states[i] = state;
        *normals[i] = normal;
        *events[i] = event;
    }
    Kit::LabelStyle points = Kit::Caption;
    points.Color = Theme::Jules;
    Platform::SceneObject* score = Kit::Anchored("Score", chest, {0.5f, 0.0f}, {0.0f, -24.0f}, {140.0f, 40.0f});
    Kit::Label(*score, points)->SetText(std::to_string(requiredScore));
}

// A badge at the upper-right corner of a button: a check (green) and an exclamation (red), or a
// count, as the badge's questions use them.
template <class Badge> BadgeBehaviour* AttachMarkBadge(Platform::SceneObject& button)
{
    const float size = 64.0f;
    Platform::SceneObject* object
        = Kit::Anchored("Badge", button, {1.0f, 1.0f}, {-size * 0.25f, -size * 0.25f}, {size, size});
    const bool wasActive = object->ActiveSelf();
    object->SetActive(false);
    auto* badge = object->AddComponent<Badge>();
    badge->Group = object->AddComponent<Platform::CanvasGroup>();
    Kit::LabelStyle mark = Kit::Caption;
    mark.Color = Theme::Text;
    mark.Bold = true;
    const struct {
        const char* Name;
        Platform::Color Color;
        const char* Text;
        Platform::Ref<Platform::CanvasGroup>* Group;
    } marks[] = {{"Check", Theme::Positive, "\xE2\x9C\x93", &badge->BadgeBehaviour::Check},
        {"Exclamation", Theme::Negative, "!", &badge->Exclamation},
        {"Count", Theme::Negative, "", &badge->BadgeBehaviour::Count}};
    for (const auto& m : marks) {
        Platform::SceneObject* part = Kit::Stretched(m.Name, *object);
        *m.Group = part->AddComponent<Platform::CanvasGroup>();
        Kit::Picture(*part, Theme::ButtonSprite, m.Color);
        Platform::Text* text = Kit::Label(
            *Kit::Stretched(m.Name[0] == 'C' && m.Name[1] == 'o' ? "Number" : "Mark", *part, Theme::Step), mark);
        if (m.Name[0] == 'C' && m.Name[1] == 'o')
            badge->CountText = text;
        else
            text->SetText(m.Text);
    }
    object->SetActive(wasActive);
    return badge;
}

} // namespace Velmora::ScreenParts
