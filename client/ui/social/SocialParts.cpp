/*
 * Builds and fills the pieces that rows of listed players have in common. The Make functions
 * create scene objects and return raw pointers to them, which a row behaviour keeps; the Show
 * functions later write a user, or the lack of one, into those same objects. Lights and covers are
 * handed over switched off, so nothing is claimed about a player before the first fill. Filling
 * holds no state here, so a recycled row can be filled again for another user.
 */
#include "client/ui/social/SocialParts.hpp"

#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/social/AvatarView.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::Social {

AvatarBehaviour* AvatarIn(Platform::SceneObject& slot, float size)
{
    AvatarViewOptions options;
    options.Size = size;
    options.ExperienceBar = false;
    options.ExtraLevelBar = false;
    options.OtherPlayer = true;
    options.RequireSetup = true;
    return MakeAvatarView("View", slot, {0.0f, 0.0f}, options);
}

AvatarBehaviour* AvatarSlot(Platform::SceneObject& row, float size)
{
    const float margin = Theme::RowGap;
    return AvatarIn(*Kit::Anchored("Avatar", row, {0.0f, 0.5f}, {margin, 0.0f}, {size, size}), size);
}

// Yellow is created before green because later siblings draw on top. Swapping the two would leave
// a recently active player looking yellow, since both lights are on then.
Lights MakeLights(Platform::SceneObject& row, Platform::Vector2 offset)
{
    const float size = 28.0f;
    Platform::SceneObject* root = Kit::Anchored("Lights", row, {0.0f, 1.0f}, offset, {size, size});
    Lights lights;
    lights.Yellow = Kit::Stretched("Yellow", *root);
    Kit::Picture(*lights.Yellow, Theme::ButtonSprite, Theme::Jules);
    lights.Green = Kit::Stretched("Green", *root);
    Kit::Picture(*lights.Green, Theme::ButtonSprite, Theme::Positive);
    lights.Green->SetActive(false);
    lights.Yellow->SetActive(false);
    return lights;
}

void ShowLastActive(const QuorlinLogic::SafeUser* user, const Platform::Ref<Platform::Text>& lastActive,
    const Platform::Ref<Platform::SceneObject>& green, const Platform::Ref<Platform::SceneObject>& yellow)
{
    ScreenParts::SetText(lastActive,
        user ? ScreenParts::Translate("LAST_ACTIVE", {QuorlinLogic::StringFormat::TimeTillNowShort(user->LastActive())})
             : std::string(),
        true);
    // Activity 1200 s ago gives green off (1200 is past 900) and yellow on (1200 is within 1800);
    // exactly 900 s ago already loses green. Without a user the default Presence has both off,
    // which also clears what a reused row showed before.
    const Presence lights = user ? PresenceAt(user->LastActive(), QuorlinLogic::Timer::ServerTimestamp()) : Presence{};
    ScreenParts::SetActive(green, lights.Green);
    ScreenParts::SetActive(yellow, lights.Yellow);
}

PlayerLine MakePlayerLine(Platform::SceneObject& row, float avatarSize, float width)
{
    PlayerLine line;
    // One gap before the avatar and one after it: AvatarSlot insets the avatar by the same RowGap,
    // so the two must change together.
    const float left = Theme::RowGap * 2.0f + avatarSize;
    line.Avatar = AvatarSlot(row, avatarSize);
    Kit::LabelStyle name = Kit::Amount;
    name.Size = Theme::BodySize;
    line.Name = Kit::Label(*Kit::Anchored("Name", row, {0.0f, 1.0f}, {left, -16.0f}, {width, 56.0f}), name);
    Kit::LabelStyle small = Kit::Small;
    small.Alignment = Platform::TextAnchor::MiddleLeft;
    small.Wrap = false;
    line.Level = Kit::Label(*Kit::Anchored("Level", row, {0.0f, 1.0f}, {left, -74.0f}, {width, 44.0f}), small);
    line.PresenceLights = MakeLights(row, {left, -130.0f});
    // The 44 units leave room for the 28-unit light and a 16-unit gap. The same 44 comes off the
    // width so that the line ends where the name and level end: 420 wide becomes 376.
    line.LastActive = Kit::Label(
        *Kit::Anchored("LastActive", row, {0.0f, 1.0f}, {left + 44.0f, -122.0f}, {width - 44.0f, 44.0f}), small);
    return line;
}

void ShowPlayerLine(const QuorlinLogic::SafeUser* user, const Platform::Ref<Platform::Text>& name,
    const Platform::Ref<Platform::Text>& level, const Platform::Ref<Platform::Text>& lastActive,
    const Platform::Ref<Platform::SceneObject>& green, const Platform::Ref<Platform::SceneObject>& yellow)
{
    // The nickname is the player's own text and goes through Plain, so markup typed into it shows
    // as characters instead of styling the label.
    ScreenParts::SetText(name, user ? Plain(user->NickName()) : std::string(), true);
    ScreenParts::SetText(level, user ? "Level " + std::to_string(user->GetCurrentLevel()) : std::string(), true);
    ShowLastActive(user, lastActive, green, yellow);
}

// Copies the button's rectangle once, so the button must already have its parent and its final
// place; a button moved afterwards leaves its cover behind.
Platform::SceneObject* CoverOver(const char* name, Platform::Button& button)
{
    auto* from = button.GetSceneObject()->GetComponent<Platform::RectTransform>();
    Platform::SceneObject* cover
        = Kit::Element(name, *button.GetSceneObject()->GetTransform().Parent()->GetSceneObject());
    auto* rect = cover->GetComponent<Platform::RectTransform>();
    rect->SetAnchors(from->AnchorMin(), from->AnchorMax());
    rect->SetPivot(from->Pivot());
    rect->SetSizeDelta(from->SizeDelta());
    rect->SetAnchoredPosition(from->AnchoredPosition());
    Kit::Picture(*cover, Theme::ButtonSprite, Theme::Disabled, true);
    cover->SetActive(false);
    return cover;
}

Cover MakeCover(const char* name, Platform::Button& over)
{
    Cover cover;
    cover.Root = CoverOver(name, over);
    // CoverOver returns the cover hidden; it is on only while the countdown label is built and
    // goes off again before the caller gets it.
    cover.Root->SetActive(true);
    Kit::LabelStyle style = Kit::Amount;
    style.Size = Theme::SmallSize;
    style.Alignment = Platform::TextAnchor::MiddleCenter;
    style.Color = Theme::DisabledText;
    cover.Timer = Kit::Label(*Kit::Stretched("Timer", *cover.Root, Theme::Step), style);
    cover.Root->SetActive(false);
    return cover;
}

Platform::Button* RowButton(const char* name, Platform::SceneObject& row, float fromRight, float width,
    Kit::ButtonKind kind, const std::string& key)
{
    Platform::Button* button = Kit::TextButton(name, row, {0.0f, 0.0f}, {width, 96.0f}, kind, key);
    auto* rect = button->GetSceneObject()->GetComponent<Platform::RectTransform>();
    // Anchor and pivot both move to the lower-right corner, so fromRight measures from the row's
    // right edge to the button's right edge. With 24, the button ends 24 units inside the row; a
    // second button to its left needs 24 plus the first one's width plus a gap.
    rect->SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
    rect->SetPivot({1.0f, 0.0f});
    rect->SetAnchoredPosition({-fromRight, Theme::RowGap});
    return button;
}

} // namespace Velmora::Social
