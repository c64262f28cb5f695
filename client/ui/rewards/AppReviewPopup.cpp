/*
 * Builds the popup that asks for a store review and turns each answer into an analytics event, a
 * follow-up and a close. MakeAppReviewPopup wires the two footer buttons to the behaviour, and the
 * Yes path asks StoreListing for a link that fits the device's platform. StoreListing is one
 * shared, changeable object, so ids set on Current() hold for every later link.
 */
#include "client/ui/rewards/AppReviewPopup.hpp"

#include "client/services/BuildSettings.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IAnalizer.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Links.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/progression/AppReview.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

StoreListing& StoreListing::Current()
{
    // Made on the first call with a copy of the build's package id, so a later change of the build
    // settings does not reach it. The store id starts empty.
    static StoreListing listing{BuildSettings::Current().PackageId, std::string()};
    return listing;
}

std::string StoreListing::ReviewLink(const std::string& platform) const
{
    // Only the exact text "android" takes the package id; any other platform name, an unknown one
    // included, falls through to the numeric id. An AppStoreId of "123" gives a link ending in
    // "id123".
    if (platform == "android")
        return PackageId.empty() ? std::string() : "market://details?id=" + PackageId;
    return AppStoreId.empty() ? std::string() : "itms-apps://itunes.apple.com/app/id" + AppStoreId;
}

void AppReviewPopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    GameManager::AppReview().SetAsSeen();
}

void AppReviewPopupBehaviour::OnClickYes()
{
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent("App_Review_Yes", false);
    const std::string link = StoreListing::Current().ReviewLink(Harrowby::GameMaster::Device().PlatformString());
    if (link.empty())
        QuorlinLogic::LogicLog::Warning("The store listing has no id for this platform; no store page is opened");
    else
        QuorlinLogic::Links::OpenUrl(link);
    // Runs with or without a link, so a missing store id still closes the popup.
    OnClickExitButton();
}

void AppReviewPopupBehaviour::OnClickNo()
{
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent("App_Review_No", false);
    QuorlinLogic::AlertManager::Show("APP_REVIEW_THANK_YOU");
    OnClickExitButton();
}

PopableObject* MakeAppReviewPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = ScreenParts::PopupWithClose("AppReview", parent, "APP_REVIEW_TITLE", {936.0f, 600.0f}, true);
    auto* popup = frame.Root->AddComponent<AppReviewPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    ScreenParts::BindClose(frame, popup);
    Platform::SceneObject& content = *Kit::ContentArea("Content", frame);
    Kit::KeyLabel(*Kit::Stretched("Text", content, Theme::Step), "APP_REVIEW_TEXT", Kit::Body);
    ScreenParts::Bind(Kit::FooterButton("No", frame, 0, 2, Kit::ButtonKind::Secondary, "APP_REVIEW_NO"), popup,
        &AppReviewPopupBehaviour::OnClickNo);
    ScreenParts::Bind(Kit::FooterButton("Yes", frame, 1, 2, Kit::ButtonKind::Primary, "APP_REVIEW_YES"), popup,
        &AppReviewPopupBehaviour::OnClickYes);
    return popup;
}

} // namespace Velmora
