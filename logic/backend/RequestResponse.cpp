/*
 * Turns the text of a backend answer into a RequestResponse and reads its data as numbers. Parse
 * fills the fields member by member but keeps the data as text; the number getters convert it on
 * each call through WholeNumber. A failed conversion gives zero, so a caller cannot tell it from a
 * real 0.
 */
#include "logic/backend/RequestResponse.hpp"

#include <cxxabi.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "logic/core/LogicLog.hpp"
#include "platform/json/JsonDocument.hpp"

namespace QuorlinLogic {
namespace {

template <class T> T WholeNumber(const std::string& text)
{
    T value{};
    const char* begin = text.data();
    const char* end = begin + text.size();
    auto [ptr, error] = std::from_chars(begin, end, value);
    // The whole text must be consumed: "12" gives 12, but "12a", " 12" and "+12" give 0, as does a
    // number outside the range of T, for which from_chars reports an error.
    if (text.empty() || error != std::errc() || ptr != end)
        return T{};
    return value;
}

// A member as text: a string as itself, anything else as its compact JSON.
std::string TextOf(const Platform::JsonNode& node)
{
    if (std::optional<std::string_view> text = node.AsString())
        return std::string(*text);
    return node.CompactText();
}

template <class T> void ReadMember(const Platform::JsonNode& root, std::string_view name, T& field)
{
    if (std::optional<Platform::JsonNode> member = root.Find(name))
        Platform::Json::Read(*member, field);
}

} // namespace

int RequestResponse::GetInt() const
{
    return WholeNumber<int>(RawData);
}

long long RequestResponse::GetLong() const
{
    return WholeNumber<long long>(RawData);
}

double RequestResponse::GetDouble() const
{
    const double value = WholeNumber<double>(RawData);
    // For a double, from_chars also accepts the words "inf" and "nan", so a full match may still
    // not be finite.
    return std::isfinite(value) ? value : 0.0;
}

void RequestResponse::LogDataError(const std::type_info& type, std::string_view reason)
{
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates this buffer with malloc, so it is freed here, after name has copied
    // it; freeing null does nothing.
    std::free(demangled);
    LogicLog::Error("deserializing json error, " + name + "\r\n" + std::string(reason));
}

std::shared_ptr<RequestResponse> RequestResponse::Parse(std::string_view text)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    if (!document.IsValid() || !document.Root().IsObject())
        return nullptr;
    const Platform::JsonNode root = document.Root();
    auto response = std::make_shared<RequestResponse>();
    ReadMember(root, "status", response->Status);
    // A null member counts as absent: RawData stays empty, and GetData then returns none without
    // logging an error.
    if (std::optional<Platform::JsonNode> data = root.Find("data"); data && !data->IsNull())
        response->RawData = TextOf(*data);
    ReadMember(root, "error", response->Error);
    // Read into a local first, so a member that fails to read leaves Timestamp without a value.
    double timestamp = 0;
    if (std::optional<Platform::JsonNode> member = root.Find("serverTimestamp");
        member && Platform::Json::Read(*member, timestamp) && std::isfinite(timestamp))
        response->Timestamp = timestamp;
    ReadMember(root, "alert", response->Alert);
    ReadMember(root, "user", response->User);
    ReadMember(root, "hellMine", response->HellMine);
    ReadMember(root, "reward", response->Reward);
    ReadMember(root, "eventsCalendar", response->EventsCalendar);
    ReadMember(root, "eventsProgress", response->EventProgress);
    ReadMember(root, "guild", response->Guild);
    ReadMember(root, "guildParty", response->GuildParty);
    return response;
}

} // namespace QuorlinLogic
