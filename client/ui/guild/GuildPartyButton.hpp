#pragma once
// The guild party button over a Heaven object and the party's badges. The button shows today's
// party: coming soon while the feature is switched off (the remote window between
// "guild_party_close_ts" and "guild_party_open_ts"), the time left to open it for a leader or an
// officer, or the running party's time with its progress. A tap fetches today's party (and the
// party configuration) when needed and then opens the party popup, or asks a leader or an officer
// whether to open the party. Its state and timers are redrawn every 0.2 s while the player is in a
// guild, and each timer text only when its seconds change.
//
//   GuildPartyButtons/GuildPartyPlace (kept over its figure)/GuildParty  the button: Label, Badge (Check, Exclamation),
//   ComingSoon,
//     OpenInfo/Text, ActiveInfo (Text, Bar)
#include <cstdint>

#include "client/ui/kit/Badges.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace Platform {
class SceneObject;
}

namespace Velmora {

// The finish bar's share: 1 - seconds left / party time; 0 without a party time of more than 0.
float PartyFinishProgress(int secondsLeft, double partyTime);
// Whether the feature is switched off at the server time: strictly between the close and the open
// timestamps (never when they are equal).
bool IsPartyWindowClosed(double serverTime, std::int64_t closeTs, std::int64_t openTs);

class GuildPartyButtonBehaviour : public UIWorldPositionFollowableBehaviour {
public:
    static constexpr float TIME_BETWEEN_REFRESH = 0.2f;

    // Template settings.
    Platform::Ref<Platform::CanvasGroup> _cnv;
    Platform::Ref<Platform::SceneObject> _openThePartyInfo;
    Platform::Ref<Platform::SceneObject> _isActivePartyInfo;
    Platform::Ref<Platform::SceneObject> _partyIsComingSoon;
    Platform::Ref<Platform::Text> _timeLeftToOpen;
    Platform::Ref<Platform::Text> _timeLeftToFinish;
    Kit::ProgressBar _finishProgress;

    void OnClick();
    void OnClickInternal(bool checkForRefresh);
    void Refresh();
    static bool IsClosed();
    void OpenTheParty(bool yes);
    // The periodic work: the state, then the timers (also what the frame runs every 0.2 s).
    void RefreshTimers();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    float _timeDelta = 0.0f;
    std::int32_t _lastSecond = -1;
    Platform::Subscriptions _subscriptions;
};

// A check when a party milestone can be claimed, else an exclamation while the party runs.
class GuildPartyBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
    bool SubscribeFirst() const override { return true; }
};

// The check alone.
class GuildPartyMilestoneBadge : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
    bool SubscribeFirst() const override { return true; }
};

// Builds the party button of Heaven over one of its figures (removed with Heaven).
void BuildGuildPartyButton(Platform::SceneObject& heavenRoot);

} // namespace Velmora
