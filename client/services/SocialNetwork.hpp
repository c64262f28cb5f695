#pragma once
// The social network: its start and its deferred app link, which becomes the analytics user
// properties "Campaign", "SnAd" and "SnAdset". On this machine the link is the services file's
// "DeferredLink"; the start and the fetch are answered on the worker, handled on the main thread.
//
// The link's query (from "?" to "#", the "?" included) is split at every "&", each item at its
// first "="; the keys "campaign", "adset" and "ad" must match exactly (so "bad=" is not "ad=") and
// their values are taken raw, a later item winning. The leading "?" stays on the first item's value,
// so a link that starts with campaign=summer gives the campaign "?summer". Without a campaign the
// campaign is "organic"; the other two are then empty.
#include <optional>
#include <string>

#include "client/services/MainThreadDelivery.hpp"

namespace Harrowby {
class IAnalizer;
}

namespace Velmora {

struct ServicesConfig;

class SocialNetwork {
public:
    static constexpr const char* NAME = "SocialNetwork";

    struct AppLinkResult {
        std::string Ref;
        std::string TargetUrl;
        std::string Url;
        std::string RawResult;
    };

    struct Campaign {
        std::string Name = "organic";
        std::string Ad;
        std::string AdSet;
    };

    SocialNetwork(const ServicesConfig& config, ServiceAnswers answers);
    void SetAnalizer(Harrowby::IAnalizer* analizer) { _analizer = analizer; }

    void Initialize();
    void Log(const std::string& text) const;
    void OnInitComplete();
    void OnFetchResult(const AppLinkResult& result);

    // The campaign of a target URL; none (with the reason) when it is not an absolute URL.
    static std::optional<Campaign> ParseCampaign(const std::string& targetUrl, std::string& failure);

private:
    const ServicesConfig& _config;
    ServiceAnswers _answers;
    Harrowby::IAnalizer* _analizer = nullptr;
};

} // namespace Velmora
