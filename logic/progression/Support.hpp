#pragma once
// The support mail composer (a slot of the backend facade): opens the player's mail app with a
// message to the support address that carries the player's and the device's details.
#include <string>

namespace QuorlinLogic {

class Support {
public:
    static constexpr const char* SUPPORT_CONTACT_ADRESS = "support_contact_adress";

    // Opens "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body
    // percent-encoded as URI data, through the client's link service. Without an address (no
    // remote configuration, or an empty value) nothing opens and a warning is written.
    void ShowMail();
    // The remote-configuration text "support_contact_adress"; empty without a configuration.
    std::string GetSupportMail() const;
    // "[OSTRELLE][" + the player's nickname + "]".
    std::string GetSubject() const;
    // The note to write above, then the nickname, user id, system language, platform, device id,
    // application version and game-service id. This build knows no device name, model or memory
    // size: those lines stay empty.
    std::string GetBody() const;
};

} // namespace QuorlinLogic
