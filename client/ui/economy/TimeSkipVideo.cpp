/*
 * Decides how the button that takes time off a running research or age looks, and carries out the
 * two ways of paying for it. AdButton turns plain inputs into a state; DrawTimeSkipVideoButton
 * fills in the ticket and video inputs and applies that state to the button. SpendVideoTicket and
 * ShowTimeSkipVideo both end in the research's AdWasViewed, so ticket and video share one path
 * into the logic.
 */
#include "client/ui/economy/TimeSkipVideo.hpp"

#include <utility>

#include "client/services/AdsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/economy/ResearchesPanel.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/economy/Research.hpp"
#include "logic/items/Item.hpp"

namespace Velmora {

AdButtonState AdButton(const AdButtonInput& in)
{
    AdButtonState out;
    if (!in.Running || (in.ApplyTutorialAndMinimum && !in.TutorialFinished))
        return out;
    // With the default minimum, 299 seconds hide the button and 300 still show it.
    if (in.ApplyTutorialAndMinimum && in.LastSeconds < in.MinimumSecondsForAd)
        return out;
    out.Shown = true;
    out.TicketIcon = in.HoldsTicket;
    const bool offered = in.HoldsTicket || in.VideoReady;
    out.Enabled = offered;
    // The research screen's ticket names the time whatever the ads; the age screen reads the ads
    // alone for its text.
    const bool textOffered = in.ApplyTutorialAndMinimum ? offered : in.VideoReady;
    if (!textOffered) {
        out.TextKey = "BUTTON_NO_AD_AVAILABLE";
    } else if (in.LastSeconds > in.AdSecondsValue) {
        // At the default 1800, a reading of 2000 gets the watch text with its time; exactly 1800
        // gets the instant text, as one video covers it all.
        out.TextKey = "BUTTON_WATCH_ADS";
        out.TimeArgument = true;
    } else {
        out.TextKey = "BUTTON_INSTANT_INVENTION";
    }
    return out;
}

bool IsSkippableByVideo(const QuorlinLogic::Research* research)
{
    return research && !research->IsInvented() && research->IsInProgress();
}

void DrawTimeSkipVideoButton(const ScreenButton& button, AdButtonInput in)
{
    // Whatever the caller put into HoldsTicket and VideoReady is overwritten here.
    in.HoldsTicket = ResearchSlotBehaviour::HoldsVideoTicket();
    AdsManager* ads = GameMaster::AdsManager();
    in.VideoReady = ads && ads->IsRewardedVideoReady();
    const AdButtonState state = AdButton(in);
    button.SetActive(state.Shown);
    if (!state.Shown)
        return;
    button.SetKind(state.Enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
    const std::string text = state.TimeArgument
        ? Kit::Tr(state.TextKey, {Harrowby::StringFormatter::TimeWithSymbols(in.AdSecondsValue)})
        : Kit::Tr(state.TextKey);
    const std::string icon = IconStringGetter::GetIcon(state.TicketIcon ? TextIcon::VideoTicket : TextIcon::Video);
    button.SetText(icon.empty() ? text : icon + " " + text);
}

bool SpendVideoTicket(QuorlinLogic::Research& research)
{
    std::shared_ptr<QuorlinLogic::Item> ticket = ResearchSlotBehaviour::VideoTicket();
    if (!ticket || !ticket->IsEnough(false))
        return false;
    ticket->Spend();
    research.AdWasViewed(true);
    return true;
}

bool ShowTimeSkipVideo(
    std::shared_ptr<QuorlinLogic::Research> research, const char* placement, std::function<void()> after)
{
    AdsManager* ads = GameMaster::AdsManager();
    if (!research || !ads || !ads->IsRewardedVideoReady())
        return false;
    // The callback shares ownership of the research, so it lives until the video ends. `after`
    // runs without a reward too, and what it captures must still be valid then.
    ads->ShowRewardedVideo(
        [research, after = std::move(after)](bool rewarded) {
            research->AdWasViewed(rewarded);
            if (after)
                after();
        },
        placement);
    return true;
}

} // namespace Velmora
