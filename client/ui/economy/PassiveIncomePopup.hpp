#pragma once
// The offline income popup (popup kind PassiveIncomePopup, 9), shown at start-up with the logic's
// PassiveIncomeInformation: the Jules earned while away and the time away, claimed once plainly or
// four times over for a video ticket or the "passive_income_x2" video.
//
// The offer is granted exactly once: the information keeps its own claimed flag, a ticket is spent
// only for an offer still open, and a popup closed from elsewhere (every popup hidden at once)
// grants the plain claim as it goes, so that the earnings are never lost. After the popup is gone,
// with the tutorial done, the first that applies opens: the nickname popup (logged in without a
// nickname), the login calendar (a day to claim), the shop (a featured product not shown yet), each
// only where its screen exists.
#include <memory>
#include <string>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Text;
}

namespace QuorlinLogic {
class PassiveIncomeInformation;
}

namespace Velmora {

class PassiveIncomePopupBehaviour : public PopableObject {
public:
    static constexpr int VIDEO_MULTIPLIER_SHOWN = 4;

    // Template settings.
    Platform::Ref<Platform::Text> PassiveIncomeInformationLabel;
    Platform::Ref<Platform::Text> Time;
    ScreenButton ButtonVideo;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickClaim();
    void OnClickClaimForVideo2x();
    void SetupVideoButton();
    void SetupText();

    // The offer being shown (shared by every instance), none before one was shown.
    static const std::shared_ptr<QuorlinLogic::PassiveIncomeInformation>& IncomeInformation()
    {
        return _incomeInformation;
    }
    static void ForgetIncomeInformation() { _incomeInformation.reset(); }

    void OnHideAnimationFinished() override;

private:
    // Hides this popup through the popup manager.
    void Close();
    // The next screen once the popup is gone, with the tutorial done.
    static void OpenNextScreen();

    static std::shared_ptr<QuorlinLogic::PassiveIncomeInformation> _incomeInformation;
};

} // namespace Velmora
