#pragma once
// The JSON serializer service. Records describe their fields once (see platform/json/JsonMapping.hpp);
// the templates here walk that description, and the implementation behind the two protected hooks
// owns the text form (parsing, writing, logging of failures).
#include <functional>
#include <string>
#include <string_view>

#include "platform/json/JsonMapping.hpp"

namespace Harrowby {

class IJsonSerializer {
public:
    virtual ~IJsonSerializer() = default;

    // The JSON text of the value; indented when asked. Non-finite numbers are written as null.
    template <class T> std::string Serialize(const T& value, bool indented = false) const
    {
        return WriteText([&value](Platform::JsonWriter& writer) { Platform::Json::Write(writer, value); }, indented);
    }

    // Reads the text into `target`. Members missing from the text keep what `target` holds and
    // unknown members are ignored. Answers false (after logging) when the text does not parse or
    // its top level does not fit the type; `target` is then unchanged.
    template <class T> bool TryDeserialize(std::string_view json, T& target) const
    {
        T staged = target;
        bool fits = false;
        bool parsed
            = ReadText(json, [&](const Platform::JsonNode& root) { fits = Platform::Json::Read(root, staged); });
        if (!parsed || !fits) {
            if (parsed)
                ReportMismatch(json);
            return false;
        }
        target = std::move(staged);
        return true;
    }

    // The record read from the text, or `fallback` when the text cannot be read as T.
    template <class T> T Deserialize(std::string_view json, T fallback = T{}) const
    {
        T value = fallback;
        if (!TryDeserialize(json, value))
            return fallback;
        return value;
    }

protected:
    virtual std::string WriteText(const std::function<void(Platform::JsonWriter&)>& write, bool indented) const = 0;
    // Parses the text and hands its root to `read`; answers false (after logging) on a parse error.
    virtual bool ReadText(std::string_view json, const std::function<void(const Platform::JsonNode&)>& read) const = 0;
    // Called when the text parsed but its top level does not fit the requested type.
    virtual void ReportMismatch(std::string_view json) const = 0;
};

} // namespace Harrowby
