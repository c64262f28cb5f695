/*
 * Stores the consent when settings exist, then informs the ads manager and closes the popup, with
 * or without settings.
 */
#include "client/services/PrivacyPolicyPopup.hpp"

#include "client/services/AdsManager.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"

namespace Velmora {

void PrivacyPolicyPopup::OnClickAccept()
{
    if (Velmora::Settings* settings = GameMaster::Settings())
        settings->SetIsGDPRAccepted(true);
    AdsManager::GdprAccepted();
    OnClickExitButton();
}

} // namespace Velmora
