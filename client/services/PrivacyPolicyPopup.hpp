#pragma once
// The privacy consent popup (kind 66): accepting stores the consent, hands it to the ads' partner
// networks and closes the popup. Nothing else sets the consent.
#include "client/ui/main/PopupBases.hpp"

namespace Velmora {

class PrivacyPolicyPopup : public PopableObject {
public:
    void Setup(const Harrowby::PopupParameter&) override { }
    void OnClickAccept();
};

} // namespace Velmora
