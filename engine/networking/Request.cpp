/*
 * Turns what a request's virtual getters report into one exchange for the HTTP client.
 * CreateRequest reads both parameter sets once and hands them to the address and, for a POST, to
 * the form as well, so a GET carries them in its query and a POST in its body. No state is kept
 * between calls, so each call asks the getters afresh.
 */
#include "engine/networking/Request.hpp"

#include "platform/http/UrlEncoding.hpp"

namespace Harrowby {

std::string Request::GetFinalRoute(
    const std::optional<Pairs>& parameters, const std::optional<ListPairs>& listParams) const
{
    std::string route = GetRoute() + Path();
    if (GetMethodType() == HttpSendMethodType::Get)
        ModifyRoute(parameters, listParams, route);
    return route;
}

void Request::ModifyRoute(
    const std::optional<Pairs>& parameters, const std::optional<ListPairs>& listParams, std::string& route)
{
    // A container that is present but empty passes this check, so the route still gains its
    // closing slash, but no question mark.
    if (!parameters && !listParams)
        return;
    if (route.empty() || route.back() != '/')
        route.push_back('/');
    int counter = 0;
    // The counter is shared by both loops, so list values continue the query that plain parameters
    // began: route "x" with a=1 and ids 2 and 3 becomes "x/?a=1&ids=2&ids=3".
    auto append = [&](const std::string& name, const std::string& value) {
        route.push_back(counter++ == 0 ? '?' : '&');
        Platform::Http::AppendPercentEncoded(route, name);
        route.push_back('=');
        Platform::Http::AppendPercentEncoded(route, value);
    };
    if (parameters)
        for (const auto& [name, value] : *parameters)
            append(name, value);
    if (listParams)
        for (const auto& [name, values] : *listParams)
            for (const std::string& value : values)
                append(name, value);
}

Request::Pairs Request::GetFormWithParams(
    const std::optional<Pairs>& parameters, const std::optional<ListPairs>& listOfParameters)
{
    Pairs sections;
    if (parameters)
        sections = *parameters;
    // A name whose list is empty adds no section.
    if (listOfParameters)
        for (const auto& [name, values] : *listOfParameters)
            for (const std::string& value : values)
                sections.emplace_back(name, value);
    return sections;
}

Platform::Http::Exchange Request::CreateRequest() const
{
    const std::optional<Pairs> parameters = GetParams();
    const std::optional<ListPairs> listParams = GetParamsList();
    Platform::Http::Exchange exchange;
    exchange.Url = GetFinalRoute(parameters, listParams);
    if (GetMethodType() == HttpSendMethodType::Get) {
        exchange.Method = Platform::Http::Verb::Get;
    } else {
        exchange.Method = Platform::Http::Verb::Post;
        exchange.Multipart = GetFormWithParams(parameters, listParams);
    }
    exchange.Headers = GetHeaders();
    return exchange;
}

} // namespace Harrowby
