#pragma once
// Opening a link (a web page, or a "mailto:" link in the mail app) through the client, which
// registers its link service at start-up. Without one a link is dropped with the error line
// "Link service is null". Links may carry the player's details: nothing here logs them.
#include <memory>
#include <string>

namespace QuorlinLogic {

class ILinkService {
public:
    virtual ~ILinkService() = default;
    virtual void OpenUrl(const std::string& url) = 0;
};

class Links {
public:
    // Replaces the registered service; none unregisters it.
    static void Register(std::shared_ptr<ILinkService> service);
    static ILinkService* Registered();

    static void OpenUrl(const std::string& url);
};

} // namespace QuorlinLogic
