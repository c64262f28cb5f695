/*
 * Builds the guild party button that hangs below a world figure, keeps its info boxes current and
 * runs its click. Refresh picks which box is visible from the closing window, guild membership,
 * role and party state; RefreshTimers then fills the visible box, so it has to run after Refresh.
 * Both share _lastSecond, the last second drawn, where -1 forces a redraw. A click fetches missing
 * data first, then opens the party popup, alerts, or asks an officer or leader to confirm opening,
 * which ends in OpenTheParty.
 */
#include "client/ui/guild/GuildPartyButton.hpp"

#include <cmath>
#include <string>

#include "client/services/RemoteConfig.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/WorldButtons.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/Guilds.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

QuorlinLogic::GuildParty& Party()
{
    return GameManager::Backend().GuildParty();
}

// Decides whether the opening countdown appears, whether a click may ask to open, and whether the
// confirmed answer is still honoured.
bool IsLeaderOrOfficer()
{
    const QuorlinLogic::Guilds& guilds = GameManager::Backend().Guilds();
    return guilds.IsLeader() || guilds.IsOfficer();
}

// The party's length from the configuration; 0 without one.
double PartyTime()
{
    const auto config = Party().ConfigModel();
    // A NaN or infinite configured length also counts as 0, so callers need only test for a value
    // above 0.
    return config && std::isfinite(config->GuildPartyTime) ? config->GuildPartyTime : 0.0;
}

int WholeSeconds(double seconds)
{
    // Written as a negated comparison so that NaN ends here too, since every comparison with NaN
    // is false.
    if (!(seconds > 0))
        return 0;
    // Converting a double beyond int's range is undefined behaviour, so large values stop at the
    // int maximum. Otherwise the fraction is dropped: 90.9 gives 90.
    return seconds >= 2147483647.0 ? 2147483647 : static_cast<int>(seconds);
}

} // namespace

// Share of the party already elapsed, from 0 to 1. With 900 seconds left of 3600 it is 1 - 0.25 =
// 0.75.
float PartyFinishProgress(int secondsLeft, double partyTime)
{
    if (!(partyTime > 0) || !std::isfinite(partyTime))
        return 0.0f;
    const double share = 1.0 - static_cast<double>(secondsLeft) / partyTime;
    // More seconds left than the party lasts (4000 of 3600) would give a negative share, and a
    // negative remainder one above 1; both are held at the ends of the bar.
    return static_cast<float>(share < 0 ? 0 : (share > 1 ? 1 : share));
}

// Both ends are exclusive: with closeTs 1000 and openTs 2000, time 1001 is closed while 1000 and
// 2000 are not. If openTs is not later than closeTs, no time counts as closed, which covers two
// zero values.
bool IsPartyWindowClosed(double serverTime, std::int64_t closeTs, std::int64_t openTs)
{
    return serverTime > static_cast<double>(closeTs) && serverTime < static_cast<double>(openTs);
}

// ---- GuildPartyButtonBehaviour

bool GuildPartyButtonBehaviour::IsClosed()
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    if (!remote)
        return false;
    return IsPartyWindowClosed(QuorlinLogic::Timer::ServerTimestamp(),
        remote->GetLongValue(RemoteConfig::GUILD_PARTY_CLOSE_TS),
        remote->GetLongValue(RemoteConfig::GUILD_PARTY_OPEN_TS));
}

void GuildPartyButtonBehaviour::OnEnable()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // Dropping earlier subscriptions first keeps a repeated enable from calling Refresh twice per
    // event.
    _subscriptions.Reset();
    _subscriptions.Add(events.OnGuildRefreshed, [this] { Refresh(); });
    _subscriptions.Add(events.OnGuildPartyRefreshed, [this] { Refresh(); });
    _lastSecond = -1;
    Refresh();
}

void GuildPartyButtonBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void GuildPartyButtonBehaviour::Update()
{
    // Runs before any early return, so the place goes on following its figure for players without
    // a guild.
    UIWorldPositionFollowableBehaviour::Update();
    if (!QuorlinLogic::Guilds::IsInGuild())
        return;
    Platform::FrameHost* host = Platform::FrameHost::Current();
    // Without a frame host no time is added, so the timers simply wait.
    _timeDelta += host ? static_cast<float>(host->DeltaTime()) : 0.0f;
    if (_timeDelta < TIME_BETWEEN_REFRESH)
        return;
    _timeDelta = 0.0f;
    RefreshTimers();
}

void GuildPartyButtonBehaviour::RefreshTimers()
{
    // Comes first because it may show or hide the boxes tested below and may reset _lastSecond.
    Refresh();
    QuorlinLogic::GuildParty& party = Party();
    const Platform::SceneObject* active = _isActivePartyInfo.Get();
    if (active && active->ActiveSelf()) {
        const int left = party.SecondsLeftTillFinish();
        // Text and bar are rewritten only when the whole second changes, not at each timed pass.
        if (left != _lastSecond) {
            const double time = PartyTime();
            SetBar(_finishProgress, PartyFinishProgress(left, time));
            // Without a party length the bar stands at 0 and no duration is told.
            SetText(_timeLeftToFinish,
                time > 0 ? Kit::Tr("GUILD_PARTY_BUTTON_LEFT_ACTIVE_TIME",
                    {IconStringGetter::GetIcon(TextIcon::Clock), QuorlinLogic::StringFormat::Stoper(left, false)})
                         : std::string());
            _lastSecond = left;
        }
    }
    const Platform::SceneObject* open = _openThePartyInfo.Get();
    if (open && open->ActiveSelf()) {
        const int left = party.SecondsLeftTillOpeningIsPossible();
        if (left != _lastSecond) {
            SetText(_timeLeftToOpen,
                Translate("GUILD_PARTY_TIME_LEFT_FOR_OPENING", {Harrowby::StringFormatter::TimeWithSymbols(left)}));
            _lastSecond = left;
        }
    }
}

void GuildPartyButtonBehaviour::Refresh()
{
    Platform::CanvasGroup* group = _cnv.Get();
    if (IsClosed()) {
        if (group)
            group->SetAlpha(0.5f);
        // The closed state overrides everything else, including a running party, and returns
        // before any party data is read.
        Kit::ShowObject(_partyIsComingSoon, true);
        Kit::ShowObject(_openThePartyInfo, false);
        Kit::ShowObject(_isActivePartyInfo, false);
        return;
    }
    QuorlinLogic::GuildParty& party = Party();
    const bool inGuild = QuorlinLogic::Guilds::IsInGuild();
    const bool opened = party.IsOpened();
    Kit::ShowObject(_partyIsComingSoon, false);
    if (group)
        group->SetAlpha(inGuild && opened ? 1.0f : 0.5f);
    // The countdown box is for a leader or officer only, while the party is not opened and some
    // waiting time remains. At 0 seconds it disappears.
    const bool canOpen = inGuild && party.SecondsLeftTillOpeningIsPossible() > 0 && !opened && IsLeaderOrOfficer();
    const bool running = inGuild && party.IsActive();
    // The current visibility has to be read before the ShowObject calls below change it. Otherwise
    // the comparison would find no difference, and a newly shown timer whose second equals the
    // last drawn one would keep its old text.
    const Platform::SceneObject* shownOpen = _openThePartyInfo.Get();
    const Platform::SceneObject* shownActive = _isActivePartyInfo.Get();
    // A timer that appears is drawn at once.
    if ((shownOpen && shownOpen->ActiveSelf() != canOpen) || (shownActive && shownActive->ActiveSelf() != running))
        _lastSecond = -1;
    Kit::ShowObject(_openThePartyInfo, canOpen);
    Kit::ShowObject(_isActivePartyInfo, running);
}

void GuildPartyButtonBehaviour::OnClick()
{
    OnClickInternal(true);
}

// The flag allows one round of fetching. The callbacks come back with false, so a fetch that
// brought nothing cannot start another and loop.
void GuildPartyButtonBehaviour::OnClickInternal(bool checkForRefresh)
{
    if (IsClosed()) {
        QuorlinLogic::AlertManager::Show("COMMING_SOON");
        return;
    }
    if (!QuorlinLogic::Guilds::IsInGuild()) {
        QuorlinLogic::AlertManager::Show("ALERT_GUILD_PARTY_NOT_IN_GUILD");
        return;
    }
    QuorlinLogic::GuildParty& party = Party();
    // Today's party and the party configuration (without which no party counts as opened) are
    // fetched first when missing; the road then goes on with what is at hand, whatever came.
    if (checkForRefresh && (party.IsNeededToBeRefreshed() || !party.IsConfigReceived())) {
        // The answers may arrive after the button is gone, so the callbacks hold a Ref and test it
        // instead of capturing this.
        Platform::Ref<GuildPartyButtonBehaviour> self(this);
        auto again = [self] {
            if (GuildPartyButtonBehaviour* button = self.Get())
                button->OnClickInternal(false);
        };
        // Second step of the chain: it runs after the party data and checks again whether the
        // configuration is there, since it may have arrived in the meantime.
        auto withConfig = [again] {
            QuorlinLogic::Backend& backend = GameManager::Backend();
            if (backend.GuildParty().IsConfigReceived()) {
                again();
                return;
            }
            backend.GetConfiguration<QuorlinLogic::BackendConfigType::GuildParty>(
                [again](std::shared_ptr<QuorlinLogic::GuildPartyConfigModel> config) {
                    // An empty answer is not stored, yet the click still continues.
                    if (config)
                        GameManager::Backend().SetGuildPartyConfigModel(std::move(config));
                    again();
                });
        };
        if (party.IsNeededToBeRefreshed())
            party.RefreshTodayPartyData(withConfig);
        else
            withConfig();
        return;
    }
    if (party.IsOpened()) {
        ShowOrArrivesLater(PopAbleType::GuildPartyPopup);
        return;
    }
    if (!IsLeaderOrOfficer()) {
        QuorlinLogic::AlertManager::Show("ALERT_GUILD_PARTY_NOT_OPENED");
        return;
    }
    Platform::Ref<GuildPartyButtonBehaviour> self(this);
    auto answer = [self](bool yes) {
        if (GuildPartyButtonBehaviour* button = self.Get())
            button->OpenTheParty(yes);
    };
    // A missing configuration, or a length under one second, gives 0 here and leads to the
    // question that names no duration.
    const int time = WholeSeconds(PartyTime());
    if (time > 0)
        QuorlinLogic::ConfirmPopup::SetupConfig(
            answer, "CONFIRM_OPEN_GUILD_PARTY", {Harrowby::StringFormatter::TimeWithSymbols(time)});
    else
        QuorlinLogic::ConfirmPopup::SetupConfig(answer, "CONFIRM_OPEN_GUILD_PARTY_NO_TIME");
}

void GuildPartyButtonBehaviour::OpenTheParty(bool yes)
{
    // The role is checked again because it may have changed while the question was on screen.
    if (!yes || !IsLeaderOrOfficer())
        return;
    Platform::Ref<GuildPartyButtonBehaviour> self(this);
    Party().OpenParty([self] {
        if (GuildPartyButtonBehaviour* button = self.Get())
            button->Refresh();
    });
}

// ---- The badges

BadgeBehaviour::DelegateValues GuildPartyBadgeBehaviour::GetDelegates()
{
    return {nullptr, &BadgeActions::IsAnyGuildPartyMilestoneToClaim, &BadgeActions::IsGuildPartyActive};
}

void GuildPartyBadgeBehaviour::ListenEvents()
{
    Subscriptions().MarkOn(GameManager::EventManager().OnGuildRefreshed, RefreshMark());
}

BadgeBehaviour::DelegateValues GuildPartyMilestoneBadge::GetDelegates()
{
    // Unlike the button's own badge, this one is given no check for an active party, only the one
    // for claimable milestones.
    return {nullptr, &BadgeActions::IsAnyGuildPartyMilestoneToClaim, nullptr};
}

void GuildPartyMilestoneBadge::ListenEvents()
{
    Subscriptions().MarkOn(GameManager::EventManager().OnGuildRefreshed, RefreshMark());
}

// ---- The builder

namespace {

// How far below its figure the button stands.
constexpr float BUTTON_DROP = 300.0f;

Platform::SceneObject* InfoBox(const char* name, Platform::SceneObject& button, float height)
{
    // The offset grows with the height, so a taller box is placed further below the button's
    // bottom edge: 64 high sits at -64 minus the step, 112 high at -112 minus the step.
    Platform::SceneObject* box
        = Kit::Anchored(name, button, {0.5f, 0.0f}, {0.0f, -height - Theme::Step}, {440.0f, height});
    Kit::Panel(*box, Theme::Panel);
    box->SetActive(false);
    return box;
}

} // namespace

void BuildGuildPartyButton(Platform::SceneObject& heavenRoot)
{
    const std::optional<WorldButtonLayer> heaven = MakeWorldButtonLayer("GuildPartyButtons", heavenRoot);
    if (!heaven)
        return;

    // The place kept over the figure; the button stands below it, clear of the soul's lock line.
    Platform::SceneObject* placeObject
        = Kit::Anchored("GuildPartyPlace", *heaven->Layer, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Stays inactive until the end of the builder, so that the references Refresh works on are
    // assigned before the behaviour starts.
    placeObject->SetActive(false);
    Platform::Button* button = Kit::TextButton("GuildParty", *placeObject, {0.0f, -BUTTON_DROP},
        {480.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "GUILD_PARTY_BTN");
    Platform::SceneObject* object = button->GetSceneObject();
    // The behaviour sits on the place, not on the button, so following the figure moves the place
    // and carries the button along at its fixed drop.
    auto* behaviour = FollowWorldObject<GuildPartyButtonBehaviour>(*placeObject, heaven->Figure("2"), heaven->Camera);
    // The group is on the button object, so the alpha set by Refresh also dims the info boxes,
    // which are its children.
    behaviour->_cnv = object->AddComponent<Platform::CanvasGroup>();

    Kit::LabelStyle caption = Kit::Caption;
    caption.Color = Theme::Text;
    caption.Wrap = false;
    Platform::SceneObject* soon = InfoBox("ComingSoon", *object, 64.0f);
    Kit::KeyLabel(*Kit::Stretched("Text", *soon, Theme::Step), "COMMING_SOON", caption);
    behaviour->_partyIsComingSoon = soon;
    Platform::SceneObject* open = InfoBox("OpenInfo", *object, 64.0f);
    behaviour->_timeLeftToOpen = Kit::Label(*Kit::Stretched("Text", *open, Theme::Step), caption);
    behaviour->_openThePartyInfo = open;
    Platform::SceneObject* active = InfoBox("ActiveInfo", *object, 112.0f);
    behaviour->_timeLeftToFinish = Kit::Label(*Kit::TopBand("Text", *active, 48.0f, Theme::Step, Theme::Step), caption);
    behaviour->_finishProgress = Kit::MakeProgressBar("Bar", *active, {0.0f, -28.0f}, {400.0f, 32.0f});
    behaviour->_isActivePartyInfo = active;
    // The badge sits on the corner, off the label.
    BadgeBehaviour* badge = AttachMarkBadge<GuildPartyBadgeBehaviour>(*object);
    PlaceAt(*badge->GetSceneObject(), {1.0f, 1.0f}, {28.0f, 28.0f});

    Platform::Ref<GuildPartyButtonBehaviour> self = behaviour;
    button->AddListener([self] {
        if (GuildPartyButtonBehaviour* b = self.Get())
            b->OnClick();
    });
    placeObject->SetActive(true);
}

} // namespace Velmora
