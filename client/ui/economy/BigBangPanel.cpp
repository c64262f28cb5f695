/*
 * Shows what a big bang would yield and starts it, plain or with an experience potion. A click
 * stores the choice in Player::IsNextBigBangBoosted; control then passes the main scene and the
 * question about unclaimed quests before StartBigBang raises OnBigBangStarted and hands over to
 * the animator. When the animator's time is up it calls Player::MakeBigBang, and OnBigBangDone
 * makes the panel redraw its figures. Callbacks that can outlive the panel hold a Ref and check it
 * again. Beside this, a ticket or a video grants a potion and starts the cooldown shown by the
 * timer.
 */
#include "client/ui/economy/BigBangPanel.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "client/services/AdsManager.hpp"
#include "client/services/Analizer.hpp"
#include "client/services/AudioManagerBehaviour.hpp"
#include "client/services/RemoteConfig.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/Quests.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

void Log(Platform::LogLevel level, const std::string& text)
{
    Platform::LogSink::Write(level, text);
}

// An empty reference is skipped here and in both SetActive overloads, so a part that was not built
// does not stop the rest of a redraw.
void SetText(const Platform::Ref<Platform::Text>& label, const std::string& text)
{
    if (Platform::Text* t = label.Get())
        t->SetText(text);
}

void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active)
{
    if (Platform::SceneObject* o = object.Get())
        o->SetActive(active);
}

void SetActive(const Platform::Ref<Platform::Text>& label, bool active)
{
    if (Platform::Text* t = label.Get())
        t->GetSceneObject()->SetActive(active);
}

bool IsLoggedIn()
{
    return GameManager::Backend().IsLoggedIn();
}

// An experience event counts only while logged in.
bool IsExpEventRunning()
{
    return IsLoggedIn() && GameManager::Backend().NewEvents().GetAllExpBoostersFromAllEvents() > 0;
}

// Without a config the id is 0, which Booster and CollectPotion both treat as having no potion to
// offer.
int PotionId()
{
    const QuorlinLogic::Config* config = GameManager::Config();
    return config ? config->ExpBoostPotionItemId : 0;
}

double PotionsOwned()
{
    QuorlinLogic::Player* player = GameManager::Player();
    return player ? player->GetInventory().GetAmount(PotionId()) : 0.0;
}

// Item amounts are doubles, so the test asks for one whole potion: 0.5 is too little, 1.0 is
// enough. The same test shows the boost button and guards its click, which keeps the two in step.
bool CanBoost()
{
    QuorlinLogic::Player* player = GameManager::Player();
    return player && player->IsAbleToMakeBigBang() && PotionsOwned() >= 1;
}

// Callers pass the unmodified experience; the event's share is added here, before formatting.
// Passing a value that already holds it would count the event twice.
std::string Bracketed(double experience)
{
    return "(" + QuorlinLogic::StringFormat::FormatCurrency(QuorlinLogic::Player::GetEventModifiedExp(experience))
        + ")";
}

// The fallback stands in for a missing config manager, not for a missing key: with a manager
// present its answer is returned as it is.
std::int64_t RemoteLong(const char* key, std::int64_t fallback)
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    return remote ? remote->GetLongValue(key) : fallback;
}

} // namespace

// --- The animation ----------------------------------------------------------------------------

BigBangAnimator* BigBangAnimator::_instance = nullptr;

// A second animator destroys its own scene object and returns before it registers, so the first
// one stays the target of Instance().
void BigBangAnimator::Awake()
{
    if (_instance && _instance != this) {
        GetSceneObject()->Destroy();
        return;
    }
    _instance = this;
}

void BigBangAnimator::OnDestroy()
{
    // The comparison matters for a duplicate: Awake destroys it while the first animator is
    // registered, and an unconditional reset would leave Instance() empty although an animator
    // still lives.
    if (_instance == this)
        _instance = nullptr;
}

void BigBangAnimator::Animate()
{
    if (_animating)
        return;
    AudioManagerBehaviour::PlayBigBang();
    _trigger = TAG_ANIMATION_START;
    _animating = true;
    _elapsed = 0;
    if (Platform::SceneObject* overlay = Overlay.Get())
        overlay->SetActive(true);
    // Draws the starting state at once, since the overlay may still hold the last frame of an
    // earlier run: cover clear, world at full size, flash clear.
    DrawAt(0);
}

// Time is summed from frame deltas, with negative ones counted as zero so the animation can't run
// backwards. A long frame may pass the end in one go: at 1.9 s a delta of 0.5 gives 2.4, the share
// is capped at 1 and the run ends in this same call.
void BigBangAnimator::Update()
{
    if (!_animating)
        return;
    Platform::FrameHost* host = Platform::FrameHost::Current();
    _elapsed += host ? std::max(0.0, host->DeltaTime()) : 0.0;
    DrawAt(std::min(1.0, _elapsed / ANIMATION_SECONDS));
    if (_elapsed < ANIMATION_SECONDS)
        return;
    // The flag falls before the big bang is made, so code called from OnBigBangAnimationFinished
    // already sees the animator idle and may start it again.
    _animating = false;
    if (Platform::SceneObject* overlay = Overlay.Get())
        overlay->SetActive(false);
    OnBigBangAnimationFinished();
}

// Derives the whole picture from the share alone and keeps no state, so shares can be drawn in
// whatever order. At 0.1 the cover is 0.1 / 0.25 = 0.4 opaque and the world has scale 1 - 0.1 /
// 0.5 = 0.8; at 0.875 the cover is back to 0.5 and the world has grown to 0.75.
void BigBangAnimator::DrawAt(double share)
{
    share = std::clamp(share, 0.0, 1.0);
    // The first quarter darkens over the bars, the last one gives them back.
    const double cover = share < 0.25 ? share / 0.25 : share > 0.75 ? (1.0 - share) / 0.25 : 1.0;
    if (Platform::Image* image = Cover.Get()) {
        Platform::Color color = Theme::Cover;
        color.A = static_cast<float>(cover);
        image->SetColor(color);
    }
    // The world collapses to a point by the middle and grows back from it.
    const double size = share < 0.5 ? 1.0 - share / 0.5 : (share - 0.5) / 0.5;
    if (Platform::RectTransform* world = World.Get()) {
        // The floor of 0.02 keeps the scale above zero at the middle, where size itself reaches 0.
        const auto scale = static_cast<float>(std::max(size, 0.02));
        world->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
    }
    // The flash peaks where the world is a point.
    if (Platform::Image* flash = Flash.Get()) {
        Platform::Color color = Theme::Untinted;
        // The flash is non-zero just between the shares 0.42 and 0.58. At 0.5 its alpha is 0.85;
        // at 0.46 it is 0.85 * (1 - 0.04 / 0.08) = 0.425.
        color.A = static_cast<float>(0.85 * std::max(0.0, 1.0 - std::abs(share - 0.5) / 0.08));
        flash->SetColor(color);
    }
}

void BigBangAnimator::OnBigBangAnimationFinished()
{
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->MakeBigBang();
}

// --- The panel --------------------------------------------------------------------------------

std::shared_ptr<QuorlinLogic::Item> BigBangPanel::_videoTicket;
bool BigBangPanel::_videoTicketLookedUp = false;

// The flag is kept apart from the pointer so that a failed lookup counts as done too: a key
// without a usable id gives an empty ticket and is not asked for again until ForgetVideoTicket.
// While there is no player the flag stays down and a later call tries again.
std::shared_ptr<QuorlinLogic::Item> BigBangPanel::VideoTicket()
{
    if (!_videoTicketLookedUp && GameManager::Player()) {
        _videoTicketLookedUp = true;
        // The remote value is 64 bits wide while item ids are int, so the range is checked before
        // the cast; 0, negative and larger values mean that there is no ticket.
        const std::int64_t id = RemoteLong(RemoteConfig::VIDEO_TICKET_ID, 0);
        // One ticket: what a claim spends and what holding one means.
        if (id > 0 && id <= 2147483647)
            if (std::shared_ptr<QuorlinLogic::ItemModel> model
                = GameManager::Items().TryGetTemplateById(static_cast<int>(id)))
                _videoTicket = std::make_shared<QuorlinLogic::Item>(model, 1.0);
    }
    return _videoTicket;
}

bool BigBangPanel::HoldsVideoTicket()
{
    std::shared_ptr<QuorlinLogic::Item> ticket = VideoTicket();
    return ticket && ticket->IsEnough(false);
}

void BigBangPanel::ForgetVideoTicket()
{
    _videoTicket.reset();
    _videoTicketLookedUp = false;
}

// Cached per panel, and unlike the video ticket just on success: while the id is 0 or the template
// is unknown, the next call looks again. Callers must expect an empty pointer.
std::shared_ptr<QuorlinLogic::Item> BigBangPanel::Booster()
{
    if (!_booster && PotionId() > 0) {
        if (std::shared_ptr<QuorlinLogic::ItemModel> model = GameManager::Items().TryGetTemplateById(PotionId()))
            _booster = std::make_shared<QuorlinLogic::Item>(model, 1.0);
    }
    return _booster;
}

// The name goes into rich text, so it is escaped to keep markup characters in it from being read
// as tags. Without a booster item the text is empty.
std::string BigBangPanel::BoosterName()
{
    std::shared_ptr<QuorlinLogic::Item> booster = Booster();
    return booster ? Platform::EscapeRichText(booster->GetName()) : std::string();
}

void BigBangPanel::OnEnable()
{
    Harrowby::Popup::OnEnable();
    auto& events = GameManager::EventManager();
    // Clearing first keeps a repeated enable from subscribing twice. The handlers hold a bare
    // this, so OnDisable has to drop them before the panel goes away.
    _subscriptions.Reset();
    _subscriptions.Add(events.OnBigBangStarted, [this] {
        SetActive(ExitButton, false);
        ButtonMakeBigBang.SetKind(Kit::ButtonKind::Disabled);
    });
    // Undoes what the start handler did and redraws the parts that a big bang changes: whether
    // another one is possible, the experience, the Watts and the potions left.
    _subscriptions.Add(events.OnBigBangDone, [this] {
        SetActive(ExitButton, true);
        SetupButton();
        SetupExperienceToGet();
        SetupWattsToSpend();
        SetupPotionsWindow();
    });
}

void BigBangPanel::OnDisable()
{
    _subscriptions.Reset();
}

// Redraws the whole panel from current game state, so it can be called again on an open panel, as
// the video callback does. The cooldown seconds are stored before RefreshTimer because that method
// reads _lastSeconds and does not ask the player itself.
void BigBangPanel::Setup(const Harrowby::PopupParameter&)
{
    SetActive(ExitButton, true);
    SetupExperienceToGet();
    SetupWattsToSpend();
    SetupButton();
    SetupPotionsWindow();
    SetupExpBoosterHeader();
    SetupExpBoosterWrapper();
    QuorlinLogic::Player* player = GameManager::Player();
    _lastSeconds = player ? player->GetSecondsLeftOfExpBoostCooldown() : 0;
    RefreshTimer();
    RefreshWideoButton(true);
}

void BigBangPanel::Update()
{
    RefreshEachFrame();
}

// The cooldown is read in each frame but its text is rebuilt just when the whole number differs
// from the one drawn. The step from 1 to 0 is such a change too, and it is what takes the locker
// away.
void BigBangPanel::RefreshEachFrame()
{
    RefreshWideoButton(false);
    QuorlinLogic::Player* player = GameManager::Player();
    const int seconds = player ? player->GetSecondsLeftOfExpBoostCooldown() : 0;
    if (seconds != _lastSeconds) {
        _lastSeconds = seconds;
        RefreshTimer();
    }
}

// The boosted value is computed from the plain one, and the event is applied on top of either by
// Bracketed. With no event running the bracketed labels are hidden and keep their old text, which
// is renewed before they show again.
void BigBangPanel::SetupExperienceToGet()
{
    QuorlinLogic::Player* player = GameManager::Player();
    const double experience = player ? player->GetExpToAddAfterBigBang() : 0.0;
    const double boosted = QuorlinLogic::Player::GetBoostedExtValue(experience);
    SetText(AmountOfExpToGet, QuorlinLogic::StringFormat::FormatCurrency(experience));
    SetText(AmountOfExpToGetWithBoost, QuorlinLogic::StringFormat::FormatCurrency(boosted));
    const bool event = IsExpEventRunning();
    SetActive(DoubleXpGraphics, event);
    SetActive(AmountOfExpToGetWithXpEvent, event);
    SetActive(AmountOfExpToGetWithBoostWithXpEvent, event);
    if (event) {
        SetText(AmountOfExpToGetWithXpEvent, Bracketed(experience));
        SetText(AmountOfExpToGetWithBoostWithXpEvent, Bracketed(boosted));
    }
}

void BigBangPanel::SetupWattsToSpend()
{
    SetText(AmountOfWatts, QuorlinLogic::StringFormat::FormatCurrency(GameManager::Pocket().Watts().Amount()));
}

// The two buttons react differently: the plain one stays visible and turns to the disabled look,
// while the boost button disappears unless CanBoost holds.
void BigBangPanel::SetupButton()
{
    QuorlinLogic::Player* player = GameManager::Player();
    const bool able = player && player->IsAbleToMakeBigBang();
    ButtonMakeBigBang.SetKind(able ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
    ButtonMakeBigBang.SetText(Harrowby::LanguageDictionary::Get("BUTTON_BIG_BANG"));
    ButtonUseBoost.SetActive(CanBoost());
    ButtonUseBoost.SetText(Harrowby::LanguageDictionary::Get("BUTTON_BIG_BANG_WITH_POTION"));
}

void BigBangPanel::SetupPotionsWindow()
{
    // Rounded down, so a part of a potion is not shown as one that could be used: 1.9 reads as 1.
    SetText(NumberOfBoostPotions, std::to_string(static_cast<long long>(std::floor(PotionsOwned()))));
}

void BigBangPanel::SetupExpBoosterHeader()
{
    SetText(ExpBoosterHeader,
        Harrowby::LanguageDictionary::Get(
            "EXP_BOOST_HEADER", {BoosterName(), std::to_string(RemoteLong("exp_boost_video_cooldown", 6))}));
}

void BigBangPanel::SetupExpBoosterWrapper()
{
    QuorlinLogic::Player* player = GameManager::Player();
    SetActive(BoosterWrapper, player && player->IsTutorialFinished);
}

// Draws from _lastSeconds, which the caller sets first. At zero or below the locker is hidden and
// the label left alone, as it lies on the locker.
void BigBangPanel::RefreshTimer()
{
    if (_lastSeconds <= 0) {
        SetActive(Locker, false);
        return;
    }
    SetActive(Locker, true);
    SetText(ExpBoosterTimeLabel,
        Harrowby::LanguageDictionary::Get("EXP_BOOST_VIDEO_TIMER",
            {IconStringGetter::GetIcon(TextIcon::Clock), Kit::TimerText(_lastSeconds),
                IconStringGetter::GetIcon(TextIcon::ExpBoost)}));
}

// Time is added up even in calls that draw nothing, and a forced draw starts the wait afresh. With
// frames of 0.5 s the fourth reaches 2.0, which is no longer below the limit, so that frame
// redraws the button.
void BigBangPanel::RefreshWideoButton(bool force)
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    _wideoAdButtonRefresh += host ? std::max(0.0, host->DeltaTime()) : 0.0;
    if (!force && _wideoAdButtonRefresh < TIME_BETWEEN_WIDEO_REFRESH)
        return;
    _wideoAdButtonRefresh = 0;
    // A ticket shows in the gold (primary) look; a video in the plain one.
    if (HoldsVideoTicket()) {
        WideoButton.SetKind(Kit::ButtonKind::Primary);
        WideoButton.SetText(IconStringGetter::GetIcon(TextIcon::VideoTicket) + " "
            + Harrowby::LanguageDictionary::Get("BUTTON_USE_VIDEO_TICKET"));
        return;
    }
    AdsManager* ads = GameMaster::AdsManager();
    const bool ready = ads && ads->IsRewardedVideoReady();
    WideoButton.SetKind(ready ? Kit::ButtonKind::Secondary : Kit::ButtonKind::Disabled);
    const std::string icon = IconStringGetter::GetIcon(ready ? TextIcon::Video : TextIcon::Unknown);
    const std::string text = Harrowby::LanguageDictionary::Get(ready ? "BUTTON_WATCH_AD" : "BUTTON_NOT_AVAILABLE");
    // The space goes in just when there is an icon, so a text without one does not start with a
    // gap.
    WideoButton.SetText(icon.empty() ? text : icon + " " + text);
}

void BigBangPanel::OnClickMakeBigBang()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player || !player->IsAbleToMakeBigBang())
        return;
    // Written rather than assumed: a boosted attempt that ended with a no to the quests question
    // leaves the flag set.
    player->IsNextBigBangBoosted = false;
    BeginBigBang();
}

void BigBangPanel::OnClickMakeBigBankBoosted()
{
    QuorlinLogic::Player* player = GameManager::Player();
    // Tested again at the click, since the potions or the player's state may have changed after
    // the button was last drawn.
    if (!player || !CanBoost())
        return;
    player->IsNextBigBangBoosted = true;
    BeginBigBang();
}

void BigBangPanel::BeginBigBang()
{
    SceneManager* scenes = GameMaster::SceneManager();
    if (!scenes || scenes->IsVisible(GameSceneType::Main)) {
        AttemptToStartBigBang();
        return;
    }
    // The scene change finishes later, when the panel may be gone. In that case the attempt is
    // dropped and the boost flag cleared, so that it does not carry over to a big bang nobody
    // asked to boost.
    scenes->ShowGameScene(GameSceneType::Main, [self = Platform::Ref<BigBangPanel>(this)] {
        if (BigBangPanel* panel = self.Get())
            panel->AttemptToStartBigBang();
        else if (QuorlinLogic::Player* player = GameManager::Player())
            player->IsNextBigBangBoosted = false;
    });
}

// Asks just when three things hold together: quests wait to be claimed, there is a player and the
// tutorial is finished. If one fails, or there is no popup manager to ask with, the big bang
// starts directly.
void BigBangPanel::AttemptToStartBigBang()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!GameManager::Quests().AreAnyQuestsToClaim() || !player || !player->IsTutorialFinished) {
        StartBigBang();
        return;
    }
    PopupManager* popups = GameMaster::PopupManager();
    if (!popups) {
        StartBigBang();
        return;
    }
    popups->Show(PopAbleType::ConfirmPopup,
        ConfirmPopup::SetupConfig(
            [self = Platform::Ref<BigBangPanel>(this)](bool yes) {
                // Managers and the player are fetched anew because the answer comes at a later
                // time than the question; pointers from the outer call may no longer hold.
                PopupManager* manager = GameMaster::PopupManager();
                if (!yes) {
                    if (manager)
                        manager->Show(PopAbleType::Quests, {}, 0);
                    return;
                }
                if (manager)
                    manager->HideAll(nullptr);
                if (BigBangPanel* panel = self.Get())
                    panel->StartBigBang();
                else if (QuorlinLogic::Player* p = GameManager::Player())
                    p->IsNextBigBangBoosted = false;
            },
            "UNCLAIMED_QUESTS_TEXT"),
        0);
}

void BigBangPanel::StartBigBang()
{
    // The event goes out before the animation is started. Without an animator MakeBigBang runs
    // inside the next call, and listeners would otherwise hear of the start after the big bang was
    // made.
    GameManager::EventManager().OnBigBangStarted.Invoke();
    StartAnimatorAnimation();
}

void BigBangPanel::StartAnimatorAnimation()
{
    if (PopupManager* popups = GameMaster::PopupManager())
        popups->Hide();
    // Animate ignores a call while it is running, and this method returns in either case, so a
    // second start during the animation does not add a second MakeBigBang.
    BigBangAnimator* animator = BigBangAnimator::Instance();
    if (animator) {
        animator->Animate();
        return;
    }
    // No world to draw it in: the big bang is made at once, so that the start never hangs.
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->MakeBigBang();
}

void BigBangPanel::OnClickWideoAdButton()
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return;
    // The cooldown is tested before a ticket is spent or a video shown, so a click that comes too
    // early costs the player nothing but the alert.
    if (!player->IsAbleToClaimExpBooster()) {
        QuorlinLogic::AlertManager::Show("NOT_ABLE_TO_CLAIM_EXP_BOOSTER_YET", {BoosterName()});
        return;
    }
    if (HoldsVideoTicket()) {
        VideoTicket()->Spend();
        CollectPotion(false);
        return;
    }
    AdsManager* ads = GameMaster::AdsManager();
    if (!ads)
        return;
    ads->ShowRewardedVideo(
        [self = Platform::Ref<BigBangPanel>(this)](bool rewarded) {
            BigBangPanel* panel = self.Get();
            // The video's reward stands even when the panel has gone meanwhile.
            QuorlinLogic::Player* p = GameManager::Player();
            // The claim is tested once more after the video, since a potion may have been
            // collected by other means while it played. With the panel gone, the item and the
            // collect time are written here directly, in the same order as in CollectPotion.
            if (rewarded && p && p->IsAbleToClaimExpBooster()) {
                if (panel) {
                    panel->CollectPotion(true);
                } else {
                    QuorlinLogic::Reward reward;
                    reward.ItemIdsAmount[PotionId()] = 1;
                    reward.Claim(false, 1, false);
                    p->LastExpBoosterCollectTs = QuorlinLogic::Timer::ServerTimestamp();
                }
            }
            // Runs without a reward as well: after a video that was broken off, the button and
            // timer are still drawn from the current state.
            if (panel)
                panel->Setup({});
        },
        "free_xp_pot");
}

// Grants first, then stamps the collect time, then draws. The stamp has to precede the reading of
// the cooldown below, or the timer would still be drawn from the previous collection.
void BigBangPanel::CollectPotion(bool fromVideo)
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player || PotionId() <= 0)
        return;
    QuorlinLogic::Reward reward;
    reward.ItemIdsAmount[PotionId()] = 1;
    reward.Claim(false, 1, false);
    player->LastExpBoosterCollectTs = QuorlinLogic::Timer::ServerTimestamp();
    if (fromVideo) {
        if (Analizer* analytics = GameMaster::Analizer())
            analytics->SendEvent("XP_VIDEO_WATCHED", false);
    } else {
        // A ticket has just been spent, so the button may have to change from ticket to video at
        // once and not at the next timed refresh. After a video the caller's Setup does this.
        RefreshWideoButton(true);
    }
    std::make_shared<QuorlinLogic::ExpPotionCollectedRequest>([](const QuorlinLogic::RequestResponse*) {
        Log(Platform::LogLevel::Info, "Experience pot collect progress succesfuly reported.");
    })->Send();
    // Stored here and drawn directly, so the locker appears in this call; RefreshEachFrame then
    // sees an unchanged number and waits for the next second.
    _lastSeconds = player->GetSecondsLeftOfExpBoostCooldown();
    RefreshTimer();
    SetupPotionsWindow();
    // The first potion, a step from 0 to 1, can make CanBoost true, and the boost button becomes
    // visible here.
    SetupButton();
}

// --- The template -----------------------------------------------------------------------------

namespace {

using Kit::Anchored;
using Kit::Centred;
using Platform::SceneObject;

constexpr Platform::Vector2 TOP{0.5f, 1.0f};

Platform::Text* AmountLabel(const char* name, SceneObject& parent, float y, const Kit::LabelStyle& style)
{
    Kit::LabelStyle centred = style;
    centred.Alignment = Platform::TextAnchor::MiddleCenter;
    return Kit::Label(*Anchored(name, parent, TOP, {0.0f, y}, {820.0f, 70.0f}), centred);
}

// The click handler keeps the panel as a Ref beside the member function to call, so a click that
// arrives after the panel is destroyed does nothing.
ScreenButton PanelButton(const char* name, SceneObject& parent, float y, Platform::Vector2 size,
    void (BigBangPanel::*action)(), BigBangPanel& panel)
{
    SceneObject* row = Anchored(name, parent, TOP, {0.0f, y}, size);
    ScreenButton button = ScreenButton::Make("Button", *row, {0.0f, 0.0f}, size);
    button.Button.Get()->OnClick().Add(nullptr, [self = Platform::Ref<BigBangPanel>(&panel), action] {
        if (BigBangPanel* p = self.Get())
            (p->*action)();
    });
    return button;
}

// The animator sits on the outer layer, which stays active, and just its Overlay child is switched
// on and off. If it sat on the overlay, hiding that would stop the updates that drive it.
void BuildAnimator(Platform::RectTransform& parent)
{
    SceneObject* layer = Kit::Stretched("BigBangAnimation", *parent.GetSceneObject());
    // Above the popups and the bars, below the alerts.
    Kit::Layer(*layer, GameMaster::BaseSortingOrder + 400);
    auto* animator = layer->AddComponent<BigBangAnimator>();
    SceneObject* overlay = Kit::Stretched("Overlay", *layer);
    overlay->SetActive(false);
    animator->Overlay = overlay;
    animator->Cover = Kit::Fill(*overlay, Theme::Cover, true);
    SceneObject* world = Centred("World", *overlay, {0.0f, 0.0f}, {560.0f, 560.0f});
    Kit::Picture(*world, Platform::SpriteRef("planet"));
    animator->World = world->GetComponent<Platform::RectTransform>();
    animator->Flash = Kit::Fill(*Kit::Stretched("Flash", *overlay), Theme::Untinted, false);
}

} // namespace

PopableObject* MakeBigBangPanel(Platform::RectTransform& parent)
{
    // The animation layer hangs from the same parent as the popup and not inside it, because
    // StartAnimatorAnimation hides the popup before it calls Animate.
    BuildAnimator(parent);

    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 1360.0f};
    options.TitleKey = "BIG_BANG_TITLE";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("BigBang", *parent.GetSceneObject(), options);
    auto* panel = frame.Root->AddComponent<BigBangPanel>();
    panel->SetCanvasGroup(frame.Group);
    panel->IsTopBarVisible = true;
    Platform::Ref<BigBangPanel> self = panel;
    if (frame.Close) {
        panel->ExitButton = frame.Close->GetSceneObject();
        frame.Close->OnClick().Add(nullptr, [self] {
            if (BigBangPanel* p = self.Get())
                p->OnClickExitButton();
        });
    }
    // Rows are placed by hand from the top edge, lower ones with a more negative y. The caption at
    // -10 is 60 high and ends at -70; the amount at -80 is 70 high and ends at -150, where the
    // event's row begins. A changed height means moving the rows below it.
    SceneObject& content = *Kit::ContentArea("Content", frame);

    Kit::KeyLabel(
        *Anchored("ExpCaption", content, TOP, {0.0f, -10.0f}, {820.0f, 60.0f}), "BIG_BANG_EXP_TO_GET", Kit::Small);
    panel->AmountOfExpToGet = AmountLabel("Exp", content, -80.0f, Kit::Amount);
    Kit::LabelStyle event = Kit::Caption;
    event.Color = Theme::Positive;
    event.Size = Theme::SmallSize;
    panel->AmountOfExpToGetWithXpEvent = AmountLabel("ExpEvent", content, -150.0f, event);
    SceneObject* doubleXp = Anchored("DoubleXp", content, {1.0f, 1.0f}, {-10.0f, -10.0f}, {170.0f, 70.0f});
    Kit::Panel(*doubleXp, Theme::Positive);
    Kit::LabelStyle badge = Kit::Caption;
    badge.Color = Theme::Background;
    badge.Bold = true;
    Kit::KeyLabel(*Kit::Stretched("Label", *doubleXp), "BIG_BANG_EXP_EVENT", badge);
    panel->DoubleXpGraphics = doubleXp;

    Kit::KeyLabel(
        *Anchored("WattsCaption", content, TOP, {0.0f, -220.0f}, {820.0f, 60.0f}), "BIG_BANG_WATTS_SPENT", Kit::Small);
    Kit::LabelStyle watts = Kit::Amount;
    watts.Color = Theme::Watts;
    panel->AmountOfWatts = AmountLabel("Watts", content, -290.0f, watts);
    panel->ButtonMakeBigBang = PanelButton(
        "MakeBigBang", content, -380.0f, {700.0f, Theme::ButtonHeight}, &BigBangPanel::OnClickMakeBigBang, *panel);

    // The potion section.
    SceneObject* booster = Anchored("Booster", content, TOP, {0.0f, -560.0f}, {860.0f, 600.0f});
    Kit::Card(*booster);
    panel->BoosterWrapper = booster;
    Kit::LabelStyle header = Kit::Body;
    header.Size = Theme::SmallSize;
    panel->ExpBoosterHeader = Kit::Label(*Anchored("Header", *booster, TOP, {0.0f, -20.0f}, {800.0f, 110.0f}), header);
    Kit::KeyLabel(*Anchored("PotionsCaption", *booster, TOP, {-120.0f, -140.0f}, {520.0f, 60.0f}),
        "BIG_BANG_POTIONS_OWNED", Kit::Small);
    Kit::LabelStyle potions = Kit::Amount;
    potions.Size = Theme::BodySize;
    panel->NumberOfBoostPotions
        = Kit::Label(*Anchored("Potions", *booster, TOP, {250.0f, -140.0f}, {160.0f, 60.0f}), potions);
    Kit::KeyLabel(*Anchored("BoostedCaption", *booster, TOP, {0.0f, -210.0f}, {800.0f, 50.0f}),
        "BIG_BANG_EXP_WITH_POTION", Kit::Small);
    panel->AmountOfExpToGetWithBoost = AmountLabel("BoostedExp", *booster, -260.0f, potions);
    panel->AmountOfExpToGetWithBoostWithXpEvent = AmountLabel("BoostedExpEvent", *booster, -320.0f, event);
    panel->ButtonUseBoost = PanelButton(
        "UseBoost", *booster, -380.0f, {700.0f, 100.0f}, &BigBangPanel::OnClickMakeBigBankBoosted, *panel);
    panel->WideoButton
        = PanelButton("Video", *booster, -490.0f, {700.0f, 100.0f}, &BigBangPanel::OnClickWideoAdButton, *panel);
    // Made after the video button and a little larger, so it covers it: the button spans 700 by
    // 100 from -490, the locker 720 by 110 from -485, which leaves 10 over at the sides and 5
    // above and below. Both offsets have to move together.
    SceneObject* locker = Anchored("Locker", *booster, TOP, {0.0f, -485.0f}, {720.0f, 110.0f});
    Kit::Panel(*locker, Theme::PanelRaised, true);
    Kit::LabelStyle timer = Kit::Body;
    timer.Size = Theme::SmallSize;
    panel->ExpBoosterTimeLabel = Kit::Label(*Kit::Stretched("Timer", *locker, 10.0f), timer);
    panel->Locker = locker;
    return panel;
}

} // namespace Velmora
