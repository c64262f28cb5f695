#include "engine/core/JsonSerializer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Harrowby {

std::string JsonSerializer::WriteText(const std::function<void(Platform::JsonWriter&)>& write, bool indented) const
{
    Platform::JsonWriter writer(indented);
    write(writer);
    if (!writer.IsComplete()) {
        Log::Error("JSON serializer: the value did not produce a complete JSON text");
        return {};
    }
    return writer.TakeText();
}

bool JsonSerializer::ReadText(std::string_view json, const std::function<void(const Platform::JsonNode&)>& read) const
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(json);
    if (!document.IsValid()) {
        const Platform::JsonParseError& error = document.Error();
        Log::Error(std::string("JSON serializer: cannot parse the text: ")
                       .append(error.Message)
                       .append(" (offset ")
                       .append(std::to_string(error.Offset))
                       .append(", text length ")
                       .append(std::to_string(json.size()))
                       .append(")"));
        return false;
    }
    read(document.Root());
    return true;
}

void JsonSerializer::ReportMismatch(std::string_view json) const
{
    Log::Error(std::string("JSON serializer: the text does not fit the requested type (text length ")
                   .append(std::to_string(json.size()))
                   .append(")"));
}

} // namespace Harrowby
