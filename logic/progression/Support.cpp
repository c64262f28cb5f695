/*
 * Builds a mail link from the remote support address, the player's settings and the device's
 * details, and hands it to the link service. ShowMail opens what MailtoUrl returns, and MailtoUrl
 * gives nothing unless the address passes IsPlainMailbox. The class stores no state, so each call
 * reads the current values.
 */
#include "logic/progression/Support.hpp"

#include "engine/core/IConfigManager.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/Links.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Settings.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/http/UrlEncoding.hpp"

namespace QuorlinLogic {

bool Support::IsPlainMailbox(const std::string& address)
{
    // The second search starts behind the first "@", so a further one is found and refused. For
    // "a@", the position is 1 and the size 2, so the test for text behind it fails.
    const std::size_t at = address.find('@');
    if (at == std::string::npos || at == 0 || at + 1 == address.size()
        || address.find('@', at + 1) != std::string::npos)
        return false;
    // The bytes are read as unsigned so that those of non-ASCII characters, 0x80 and up, do not
    // turn negative and count as control characters.
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7F || c == '?' || c == '&' || c == '#' || c == '/' || c == ':' || c == '%')
            return false;
    return true;
}

std::optional<std::string> Support::MailtoUrl() const
{
    const std::string address = GetSupportMail();
    if (address.empty()) {
        LogicLog::Warning("The support mail address is not set; no mail is opened");
        return std::nullopt;
    }
    if (!IsPlainMailbox(address)) {
        // The address is not logged in full: it came from outside and may be long or odd.
        LogicLog::Error("The support mail address is not a plain mailbox; no mail is opened");
        return std::nullopt;
    }
    // The address goes in unencoded, which is why it must pass the check first. Subject and body
    // are encoded, so a "&" or line break in a nickname stays text and does not end the field.
    return "mailto:" + address + "?subject=" + Platform::Http::PercentEncode(GetSubject())
        + "&body=" + Platform::Http::PercentEncode(GetBody());
}

void Support::ShowMail()
{
    if (std::optional<std::string> url = MailtoUrl())
        Links::OpenUrl(*url);
}

std::string Support::GetSupportMail() const
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    return remote ? remote->GetStringValue(SUPPORT_CONTACT_ADRESS) : std::string();
}

std::string Support::GetSubject() const
{
    return "[OSTRELLE][" + GameManager::Settings().CurrentNickname() + "]";
}

std::string Support::GetBody() const
{
    Settings& settings = GameManager::Settings();
    Harrowby::IDevice* device = GameManager::Device();
    ISocial* social = GameManager::Social();
    // The language set in the dictionary comes first; the system's default stands in when none is
    // set.
    const std::string language = Harrowby::LanguageDictionary::GetLanguage().value_or(
        Harrowby::LanguageDictionary::GetDefaultSystemLanguage());
    std::string body = "Write a message here.....\n\n\nDO NOT REMOVE INFORMATION BELOW"
                       "------------------------------------------------------\n";
    body += "\nGame: OSTRELLE Nickname: " + settings.CurrentNickname() + " \nUserId: " + settings.UserId()
        + "\nSystemLanguage: " + language + " ";
    // A size of 0 means the memory is not known, and the line then stays empty instead of showing
    // "0 MB".
    const std::uint64_t memory = Platform::DeviceInfo::MemoryMegabytes();
    body += "\nPlatform: " + (device ? device->PlatformString() : std::string())
        + "\nDeviceName: " + Platform::DeviceInfo::HostName() + "\nDeviceModel: " + Platform::DeviceInfo::Model()
        + "\nMemorySize: " + (memory > 0 ? std::to_string(memory) + " MB" : std::string());
    body += "\nDeviceId: " + (device ? device->GetDeviceUniqueIdentifier() : std::string());
    body += "\nAppVersion: " + BackendSettings::Get().Version;
    // The id is asked for only while the player is logged in to the service; otherwise the label
    // stands alone.
    body += "\nGameCenterId: " + (social && social->IsLoggedIn() ? social->GetGameCenterId() : std::string());
    return body;
}

} // namespace QuorlinLogic
