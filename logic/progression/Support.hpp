#pragma once
// The support mail composer (a slot of the backend facade): opens the player's mail app with a
// message to the support address that carries the player's and the device's details.
#include <optional>
#include <string>

namespace QuorlinLogic {

class Support {
public:
    static constexpr const char* SUPPORT_CONTACT_ADRESS = "support_contact_adress";

    // Opens "mailto:" + address + "?subject=" + subject + "&body=" + body, subject and body
    // percent-encoded as URI data (RFC 3986 unreserved characters kept, every other byte of the
    // UTF-8 text escaped), through the client's link service. Without an address (no remote
    // configuration, or an empty value) nothing opens and a warning is written; an address that is
    // not a plain mailbox (IsPlainMailbox) opens nothing either, with an error line, since the
    // remote value would otherwise add its own headers or recipients to the mail.
    void ShowMail();
    // A plain "local@domain" mailbox: one "@" with text on both sides, and none of "?", "&", "#",
    // "/", ":", "%", spaces or control characters.
    static bool IsPlainMailbox(const std::string& address);
    // The "mailto:" text ShowMail opens; none when the address is refused.
    std::optional<std::string> MailtoUrl() const;
    // The remote-configuration text "support_contact_adress"; empty without a configuration.
    std::string GetSupportMail() const;
    // "[OSTRELLE][" + the player's nickname + "]".
    std::string GetSubject() const;
    // The note to write above, then the nickname, user id, system language, platform, device id,
    // application version and game-service id; the device lines carry the machine's host name, its
    // hardware name and its memory in megabytes (a line the system does not answer stays empty).
    std::string GetBody() const;
};

} // namespace QuorlinLogic
