#pragma once
// Pieces the social screens share: the presence lights of a listed player, the avatar slot of a
// row, a cover with its countdown laid over a button, and outside texts made safe for labels.
#include <string>
#include <string_view>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RichText.hpp"

namespace Platform {
class Button;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class SafeUser;
}

namespace Velmora {
class AvatarBehaviour;
}

namespace Velmora::Social {

// Seconds of activity within which a listed player shows the green and the yellow light.
inline constexpr double GREEN_LIGHT_SECONDS = 900;
inline constexpr double YELLOW_LIGHT_SECONDS = 1800;

struct Presence {
    bool Green = false;
    bool Yellow = false;
    friend bool operator==(const Presence&, const Presence&) = default;
};

// Both lights compare strictly and are independent: a player active within 900 s has both on.
inline Presence PresenceAt(double lastActive, double now)
{
    return {lastActive > now - GREEN_LIGHT_SECONDS, lastActive > now - YELLOW_LIGHT_SECONDS};
}

// A player's own text (a nickname, a message, a sender) as a label shows it: every markup
// character written so that it reads as itself.
inline std::string Plain(std::string_view outside)
{
    return Platform::EscapeRichText(outside);
}

// The avatar of a row: a square "Avatar" at the row's left holding the avatar view ("Avatar/View",
// another player's, without its bars).
AvatarBehaviour* AvatarSlot(Platform::SceneObject& row, float size);
// The same view in a slot placed by the caller.
AvatarBehaviour* AvatarIn(Platform::SceneObject& slot, float size);

// The two lights ("Lights/Green", "Lights/Yellow") at that offset from the row's upper-left
// corner; the yellow one sits under the green one, so the layout shows the better light.
struct Lights {
    Platform::SceneObject* Green = nullptr;
    Platform::SceneObject* Yellow = nullptr;
};
Lights MakeLights(Platform::SceneObject& row, Platform::Vector2 offset);

// The last activity of a listed player ("LAST_ACTIVE" with the time ago) and the presence lights,
// both measured on the server's clock; empty and off without a user.
void ShowLastActive(const QuorlinLogic::SafeUser* user, const Platform::Ref<Platform::Text>& lastActive,
    const Platform::Ref<Platform::SceneObject>& green, const Platform::Ref<Platform::SceneObject>& yellow);

// A listed player's line as the picker and the hell mine's players' window show it: the avatar at
// the row's left ("Avatar/View"), the nickname ("Name", plain), "Level N" ("Level"), the lights
// and the last activity ("LastActive") under it, `width` wide.
struct PlayerLine {
    AvatarBehaviour* Avatar = nullptr;
    Platform::Text* Name = nullptr;
    Platform::Text* Level = nullptr;
    Platform::Text* LastActive = nullptr;
    Lights PresenceLights;
};
PlayerLine MakePlayerLine(Platform::SceneObject& row, float avatarSize, float width);
// Hands a made line to a row behaviour that keeps the usual player-row fields (the picker's and
// the hell mine's players' rows).
template <class Row> void AttachPlayerLine(Row& row, const PlayerLine& line)
{
    row._avatarBehaviour = line.Avatar;
    row._name = line.Name;
    row._level = line.Level;
    row._loggedInGreenLight = line.PresenceLights.Green;
    row._loggedInYellowLight = line.PresenceLights.Yellow;
    row._lastActive = line.LastActive;
}
// Fills such a line from the user (empty texts and lights off without one); the avatar is the
// caller's, as its rule differs per screen.
void ShowPlayerLine(const QuorlinLogic::SafeUser* user, const Platform::Ref<Platform::Text>& name,
    const Platform::Ref<Platform::Text>& level, const Platform::Ref<Platform::Text>& lastActive,
    const Platform::Ref<Platform::SceneObject>& green, const Platform::Ref<Platform::SceneObject>& yellow);

// A cover laid over a button that takes its touches: a sibling after it with the button's
// rectangle (a child would hand its touches on to the button).
Platform::SceneObject* CoverOver(const char* name, Platform::Button& button);
// Such a cover with a countdown label ("Name/Timer").
struct Cover {
    Platform::SceneObject* Root = nullptr;
    Platform::Text* Timer = nullptr;
};
Cover MakeCover(const char* name, Platform::Button& over);

// A small kit button inside a row: anchored at the row's lower-right corner at that offset.
Platform::Button* RowButton(const char* name, Platform::SceneObject& row, float fromRight, float width,
    Kit::ButtonKind kind, const std::string& key);

} // namespace Velmora::Social
