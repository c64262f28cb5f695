#pragma once
// The store review prompt (popup kind AppReview), opened from its floating icon. Opening it marks
// the prompt as seen, so the logic never offers it again. Yes sends "App_Review_Yes" and opens
// the app's store page through the client's link service; No sends "App_Review_No" and thanks the
// player ("APP_REVIEW_THANK_YOU"). Either answer closes the popup.
//
// The store page: on Android the store's app-details link for the package id, elsewhere the app
// store's link for the numeric store id. Both ids are settings of the store listing; without the
// id the platform needs no page is opened (a warning says so).
//
//   AppReview                   Dim, Window: Title, Close, Content/Text, Yes, No
#include <string>

#include "client/ui/main/PopupBases.hpp"

namespace Velmora {

// The app's entries in the two stores.
struct StoreListing {
    std::string PackageId; // the Android package id; the build's by default
    std::string AppStoreId; // the numeric id of the other platforms' store; none by default

    static StoreListing& Current();
    // The store page's link for the platform ("android", "ios", ...); empty without its id.
    std::string ReviewLink(const std::string& platform) const;
};

class AppReviewPopupBehaviour : public PopableObject {
public:
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickYes();
    void OnClickNo();
};

} // namespace Velmora
