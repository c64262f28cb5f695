/*
 * Fetches the deferred app link and passes its campaign data to the analytics. Initialize starts a
 * chain in which each answer triggers the next step: OnInitComplete asks for the link, and
 * OnFetchResult parses it and sets the user properties. The analizer is needed only at the last
 * step, so it must be set before the fetch result is handled. The link is read from the
 * configuration when the start completes, not at construction.
 */
#include "client/services/SocialNetwork.hpp"

#include "client/services/ServicesConfig.hpp"
#include "engine/core/IAnalizer.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

// The configuration is kept by reference and must outlive this object.
SocialNetwork::SocialNetwork(const ServicesConfig& config, ServiceAnswers answers)
    : _config(config)
    , _answers(answers)
{ }

void SocialNetwork::Log(const std::string& text) const
{
    Platform::LogSink::Write(Platform::LogLevel::Info, std::string(NAME) + ": " + text);
}

void SocialNetwork::Initialize()
{
    Log("Initialization started");
    // The start is answered with true and the handler ignores the value, so there is no failure
    // branch here.
    _answers.Ask<bool>([] { return true; }, [this](bool) { OnInitComplete(); });
}

void SocialNetwork::OnInitComplete()
{
    Log("Initialization completed");
    Log("Starting Fetching of deffered app link data");
    // Copied before asking, so that the function that builds the answer works on its own text and
    // does not read the configuration from another thread.
    const std::string link = _config.DeferredLink;
    _answers.Ask<AppLinkResult>(
        [link] {
            AppLinkResult result;
            result.TargetUrl = link;
            result.Url = link;
            Platform::JsonWriter raw;
            raw.StartObject();
            // Without a link the raw result is an empty JSON object, with no "target_url" key.
            if (!link.empty()) {
                raw.Key("target_url");
                raw.String(link);
            }
            raw.EndObject();
            result.RawResult = raw.TakeText();
            return result;
        },
        [this](AppLinkResult result) { OnFetchResult(result); });
}

void SocialNetwork::OnFetchResult(const AppLinkResult& result)
{
    Log("Fetching of deffered app link data, completed");
    Log("On Fetch link Result: ref " + result.Ref + ", targetUrl " + result.TargetUrl + ", url " + result.Url
        + ", raw \r\n" + result.RawResult);
    // No link is an ordinary outcome: it ends here without an error and without setting any
    // property.
    if (result.TargetUrl.empty())
        return;
    std::string failure;
    std::optional<Campaign> campaign = ParseCampaign(result.TargetUrl, failure);
    if (!campaign) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Problem with reading campaign from the url: " + failure);
        return;
    }
    // Checked after parsing, so a malformed link is logged even when no analizer is set.
    if (!_analizer)
        return;
    _analizer->SetUserProperty("Campaign", campaign->Name);
    _analizer->SetUserProperty("SnAd", campaign->Ad);
    _analizer->SetUserProperty("SnAdset", campaign->AdSet);
}

std::optional<SocialNetwork::Campaign> SocialNetwork::ParseCampaign(const std::string& targetUrl, std::string& failure)
{
    // Just the "://" with something before it is required; the rest of the URL is not checked.
    const std::size_t scheme = targetUrl.find("://");
    if (scheme == std::string::npos || scheme == 0) {
        failure = "the link is not an absolute URL";
        return std::nullopt;
    }
    Campaign campaign;
    const std::size_t question = targetUrl.find('?');
    // A link without a query still counts as a campaign, with the defaults of the struct.
    if (question == std::string::npos)
        return campaign;
    const std::size_t fragment = targetUrl.find('#', question);
    // When there is no "#", npos as the length takes everything to the end. Otherwise the
    // difference is the length without the fragment: "?ad=b#top" has its "#" at 5 and gives
    // "?ad=b".
    const std::string query
        = targetUrl.substr(question, fragment == std::string::npos ? fragment : fragment - question);
    std::size_t start = 0;
    // `start` may equal the size after a trailing "&"; that pass yields an empty item, which is
    // skipped for lack of "=". The step past the end then stops the loop.
    while (start <= query.size()) {
        std::size_t end = query.find('&', start);
        if (end == std::string::npos)
            end = query.size();
        std::string item = query.substr(start, end - start);
        start = end + 1;
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos)
            continue;
        std::string key = item.substr(0, equals);
        std::string value = item.substr(equals + 1);
        // The key must lose its "?" or the first item would match none of the names below.
        if (key.starts_with('?')) {
            key.erase(0, 1);
            value.insert(0, "?");
        }
        // An item with an empty value still assigns, so a later "campaign=" replaces "organic"
        // with an empty name.
        if (key == "campaign")
            campaign.Name = value;
        else if (key == "adset")
            campaign.AdSet = value;
        else if (key == "ad")
            campaign.Ad = value;
    }
    return campaign;
}

} // namespace Velmora
