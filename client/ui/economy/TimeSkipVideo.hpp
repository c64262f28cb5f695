#pragma once
// The video button of a running research (a research cell) or age (the age screen): it takes time
// off for a held video ticket, spent at once, or else for a rewarded video. The logic takes a
// video's result whether or not the screen is still there.
#include <functional>
#include <memory>
#include <string>

#include "client/ui/economy/ScreenButton.hpp"

namespace QuorlinLogic {
class Research;
}

namespace Velmora {

// What the video button shows after a check.
struct AdButtonState {
    bool Shown = false;
    bool Enabled = false;
    std::string TextKey; // "BUTTON_WATCH_ADS", "BUTTON_INSTANT_INVENTION" or "BUTTON_NO_AD_AVAILABLE"
    bool TimeArgument = false; // the watch text names the seconds one video removes
    bool TicketIcon = false; // the video ticket's icon, else the video's
};
struct AdButtonInput {
    bool TutorialFinished = true;
    bool Running = false; // bound, not invented, in progress
    int LastSeconds = 0; // the whole seconds last drawn
    int MinimumSecondsForAd = 300; // below it the button hides (research only)
    int AdSecondsValue = 1800; // seconds one video removes
    bool HoldsTicket = false;
    bool VideoReady = false;
    bool ApplyTutorialAndMinimum = true; // false on the age screen
};
AdButtonState AdButton(const AdButtonInput& input);

// Whether a video may take time off the research now: it runs and is not invented yet.
bool IsSkippableByVideo(const QuorlinLogic::Research* research);

// Checks the button as `in` says, with whether a video ticket is held and a video is ready, and
// draws it: shown or hidden, enabled or not, its text and its ticket or video icon.
void DrawTimeSkipVideoButton(const ScreenButton& button, AdButtonInput in);

// Spends one held video ticket for a video's worth of time off the research; false, with nothing
// spent, when no ticket is held.
bool SpendVideoTicket(QuorlinLogic::Research& research);

// Shows a rewarded video (placement `placement`) when one is ready; once it ends, the research
// takes its result and then `after` runs. False when no video was ready.
bool ShowTimeSkipVideo(
    std::shared_ptr<QuorlinLogic::Research> research, const char* placement, std::function<void()> after);

} // namespace Velmora
