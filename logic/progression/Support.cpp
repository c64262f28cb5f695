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
#include "platform/http/UrlEncoding.hpp"

namespace QuorlinLogic {

void Support::ShowMail()
{
    const std::string address = GetSupportMail();
    if (address.empty()) {
        LogicLog::Warning("The support mail address is not set; no mail is opened");
        return;
    }
    Links::OpenUrl("mailto:" + address + "?subject=" + Platform::Http::PercentEncode(GetSubject())
        + "&body=" + Platform::Http::PercentEncode(GetBody()));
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
    const std::string language = Harrowby::LanguageDictionary::GetLanguage().value_or(
        Harrowby::LanguageDictionary::GetDefaultSystemLanguage());
    std::string body = "Write a message here.....\n\n\nDO NOT REMOVE INFORMATION BELOW"
                       "------------------------------------------------------\n";
    body += "\nGame: OSTRELLE Nickname: " + settings.CurrentNickname() + " \nUserId: " + settings.UserId()
        + "\nSystemLanguage: " + language + " ";
    body += "\nPlatform: " + (device ? device->PlatformString() : std::string())
        + "\nDeviceName: \nDeviceModel: \nMemorySize: ";
    body += "\nDeviceId: " + (device ? device->GetDeviceUniqueIdentifier() : std::string());
    body += "\nAppVersion: " + BackendSettings::Get().Version;
    body += "\nGameCenterId: " + (social && social->IsLoggedIn() ? social->GetGameCenterId() : std::string());
    return body;
}

} // namespace QuorlinLogic
