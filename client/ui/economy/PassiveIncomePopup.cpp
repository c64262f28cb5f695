/*
 * Shows the income earned while away, lets the player claim it plainly or multiplied, and picks
 * the screen that follows. Setup stores the offer in a static pointer shared by the instances, and
 * the labels and click handlers read it from there. The handlers copy that pointer before they
 * hide the popup, because the grant comes after Close. When the hide animation ends, an offer
 * still open is claimed and, with the tutorial finished, the next screen is looked for. The
 * builder at the end creates the labels and buttons that Setup fills in.
 */
#include "client/ui/economy/PassiveIncomePopup.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/services/AdsManager.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/economy/BigBangPanel.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/items/Item.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

void LogError(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

bool IsRegistered(PopAbleType type)
{
    // Without a popup manager no screen counts as registered, so OpenNextScreen opens nothing that
    // depends on it.
    PopupManager* popups = GameMaster::PopupManager();
    return popups && popups->IsRegistered(type);
}

// A featured product whose id the player was not shown yet.
bool HasUnseenFeaturedOffer()
{
    Settings* settings = GameMaster::Settings();
    if (!settings)
        return false;
    const std::vector<int>& shown = settings->IdsOfShownOffers();
    // One unknown id is enough: with ids 3 and 5 already shown and products 3, 5 and 8 featured, 8
    // is not found and the answer is true. Null products are passed over, and an empty featured
    // list gives false.
    for (const auto& product : GameManager::Shop().GetAllFeatured())
        if (product && std::find(shown.begin(), shown.end(), product->Id) == shown.end())
            return true;
    return false;
}

} // namespace

// Being static, the offer outlives the popup object; it stays until the next Setup replaces it or
// ForgetIncomeInformation drops it.
std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> PassiveIncomePopupBehaviour::_incomeInformation;

void PassiveIncomePopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const auto* information = parameter.Get<std::shared_ptr<QuorlinLogic::PassiveIncomeInformation>>();
    // A parameter without an offer clears the previous one, so that an old offer cannot be shown
    // or claimed again under a new opening.
    _incomeInformation = information ? *information : nullptr;
    SetupVideoButton();
    SetupText();
}

void PassiveIncomePopupBehaviour::SetupVideoButton()
{
    const bool ticket = BigBangPanel::HoldsVideoTicket();
    AdsManager* ads = GameMaster::AdsManager();
    // The kind is set back to Primary on each call because a failed attempt or a running video
    // leaves the button Disabled; the video callback relies on this to make it usable again.
    ButtonVideo.SetKind(Kit::ButtonKind::Primary);
    ButtonVideo.SetText(IconStringGetter::GetIcon(ticket ? TextIcon::VideoTicket : TextIcon::Video) + " "
        + Harrowby::LanguageDictionary::Get(
            "BUTTON_PASSIVE_INCOME_BUTTON_VIDEO", {std::to_string(VIDEO_MULTIPLIER_SHOWN)}));
    // A held ticket is enough on its own; without one the button appears only when the ads manager
    // exists and has a rewarded video ready.
    ButtonVideo.SetActive(ticket || (ads && ads->IsRewardedVideoReady()));
}

void PassiveIncomePopupBehaviour::SetupText()
{
    Platform::Text* amount = PassiveIncomeInformationLabel.Get();
    if (!_incomeInformation) {
        if (amount)
            amount->SetText("");
        LogError("_income information is null");
        return;
    }
    if (amount)
        amount->SetText(QuorlinLogic::StringFormat::FormatCurrency(_incomeInformation->BasicCurrency) + " "
            + IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Basic));
    if (Platform::Text* time = Time.Get()) {
        // Only whole, non-negative seconds reach the timer text: 59.9 becomes 59, -3 becomes 0,
        // and NaN or infinity becomes 0 before floor and max could pass it on.
        const double seconds = std::isfinite(_incomeInformation->SecondsInBackground)
            ? std::max(0.0, std::floor(_incomeInformation->SecondsInBackground))
            : 0.0;
        time->SetText(Kit::TimerText(seconds));
    }
}

void PassiveIncomePopupBehaviour::Close()
{
    if (PopupManager* popups = GameMaster::PopupManager())
        popups->Hide(PopAbleType::PassiveIncomePopup, nullptr);
}

void PassiveIncomePopupBehaviour::OnClickClaim()
{
    if (!_incomeInformation) {
        LogError("Can't claim income information, passive income information is null");
        Close();
        return;
    }
    // Hidden first, as the player sees it; the claim runs once whatever happens to the popup.
    std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> information = _incomeInformation;
    Close();
    information->Claim(false);
}

void PassiveIncomePopupBehaviour::OnClickClaimForVideo2x()
{
    if (!_incomeInformation) {
        LogError("Can't claim income information for the video, information is null");
        ButtonVideo.SetKind(Kit::ButtonKind::Disabled);
        return;
    }
    std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> information = _incomeInformation;
    // The claimed flag is tested before the ticket and the video, since both cost the player
    // something that a second claim could not repay.
    if (information->IsClaimed()) {
        // Granted already: nothing is spent for it again.
        Close();
        return;
    }
    // The ticket goes before the video: a holder spends it and gets the multiplied claim at once,
    // without the ads manager being asked.
    if (BigBangPanel::HoldsVideoTicket()) {
        BigBangPanel::VideoTicket()->Spend();
        Close();
        information->ClaimX2();
        return;
    }
    AdsManager* ads = GameMaster::AdsManager();
    if (!ads || !ads->IsRewardedVideoReady()) {
        LogError("Can't claim income information for vide because video ad is not ready");
        ButtonVideo.SetKind(Kit::ButtonKind::Disabled);
        return;
    }
    // One video at a time: the button comes back when the video did not reward.
    ButtonVideo.SetKind(Kit::ButtonKind::Disabled);
    // The callback may run after the popup is gone. It therefore holds the popup through a Ref
    // that is tested before use, and the offer through its own shared pointer, so a rewarded video
    // still reaches ClaimX2 without a popup. Without a reward only the button is set up again and
    // the offer stays open.
    ads->ShowRewardedVideo(
        [self = Platform::Ref<PassiveIncomePopupBehaviour>(this), information](bool rewarded) {
            PassiveIncomePopupBehaviour* popup = self.Get();
            if (rewarded) {
                if (popup)
                    popup->Close();
                information->ClaimX2();
                return;
            }
            if (popup)
                popup->SetupVideoButton();
        },
        "passive_income_x2");
}

void PassiveIncomePopupBehaviour::OnHideAnimationFinished()
{
    PopableObject::OnHideAnimationFinished();
    // Closed without a claim (every popup hidden at once): the plain claim, so nothing is lost.
    if (_incomeInformation && !_incomeInformation->IsClaimed()) {
        Platform::LogSink::Write(Platform::LogLevel::Info, "The offline income popup closed unclaimed; claimed once");
        _incomeInformation->Claim(false);
    }
    // The leftover claim above is made whether or not the tutorial is finished; only the follow-up
    // screen waits for it, so no other popup breaks into the tutorial.
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player || !player->IsTutorialFinished)
        return;
    OpenNextScreen();
}

void PassiveIncomePopupBehaviour::OpenNextScreen()
{
    PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    // The order is the priority, and at most one screen opens. Each of the first two cases returns
    // even when its screen is not registered: a logged-in player without a nickname gets neither
    // the calendar nor the shop from this call.
    if (GameManager::Backend().IsLoggedIn() && GameManager::Settings().CurrentNickname().empty()) {
        if (IsRegistered(PopAbleType::ChangeNickname))
            popups->Show(PopAbleType::ChangeNickname, true, 0);
        return;
    }
    if (GameManager::DailyLoginCalendar().IsAbleToBeClaimedToday()) {
        if (IsRegistered(PopAbleType::DailyCalendar))
            popups->Show(PopAbleType::DailyCalendar, {}, 0);
        return;
    }
    // Either registered screen, Shop or LimitedOffers, is enough here, because the scene manager's
    // ShowShop does the opening rather than a popup kind named in this place.
    if (HasUnseenFeaturedOffer() && (IsRegistered(PopAbleType::Shop) || IsRegistered(PopAbleType::LimitedOffers)))
        if (SceneManager* scenes = GameMaster::SceneManager())
            scenes->ShowShop();
}

PopableObject* MakePassiveIncomePopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 760.0f};
    options.TitleKey = "PASSIVE_INCOME_TITLE";
    const Kit::PopupFrame frame = Kit::MakePopupFrame("PassiveIncomePopup", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<PassiveIncomePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    Platform::SceneObject& content = *Kit::ContentArea("Content", frame);
    constexpr Platform::Vector2 TOP{0.5f, 1.0f};
    Kit::KeyLabel(
        *Kit::Anchored("Caption", content, TOP, {0.0f, -10.0f}, {820.0f, 110.0f}), "PASSIVE_INCOME_TEXT", Kit::Body);
    Kit::LabelStyle amount = Kit::Amount;
    amount.Alignment = Platform::TextAnchor::MiddleCenter;
    amount.Color = Theme::Jules;
    popup->PassiveIncomeInformationLabel
        = Kit::Label(*Kit::Anchored("Amount", content, TOP, {0.0f, -140.0f}, {820.0f, 80.0f}), amount);
    Kit::KeyLabel(*Kit::Anchored("TimeCaption", content, TOP, {-130.0f, -240.0f}, {500.0f, 60.0f}),
        "PASSIVE_INCOME_TIME_AWAY", Kit::Small);
    Kit::LabelStyle time = Kit::Amount;
    time.Size = Theme::BodySize;
    popup->Time = Kit::Label(*Kit::Anchored("Time", content, TOP, {240.0f, -240.0f}, {260.0f, 60.0f}), time);

    Platform::Ref<PassiveIncomePopupBehaviour> self = popup;
    Kit::FooterButton("Claim", frame, 0, 2, Kit::ButtonKind::Secondary, "BUTTON_CLAIM")->OnClick().Add(nullptr, [self] {
        if (PassiveIncomePopupBehaviour* p = self.Get())
            p->OnClickClaim();
    });
    // The video button takes the footer's second place, as the kit's footer places it.
    const float inner = options.WindowSize.X - 2.0f * Theme::PanelPadding;
    // The width is half the inner width less one padding, capped at 360. The place is measured
    // from the window's middle: a quarter of the inner width to the right is the centre of the
    // right half, and with a height of 760 the footer's centre lies at -380 plus half the footer
    // height.
    const float width = std::min(inner / 2.0f - Theme::PanelPadding, 360.0f);
    const Platform::Vector2 place{inner / 4.0f, -options.WindowSize.Y * 0.5f + Theme::FooterHeight * 0.5f};
    ScreenButton button = ScreenButton::Make("Video", *frame.Window, place, {width, Theme::ButtonHeight});
    button.Button.Get()->OnClick().Add(nullptr, [self] {
        if (PassiveIncomePopupBehaviour* p = self.Get())
            p->OnClickClaimForVideo2x();
    });
    // The handle is stored for Setup, which sets the button's text, kind and visibility; none of
    // them is chosen in the builder.
    popup->ButtonVideo = button;
    return popup;
}

} // namespace Velmora
