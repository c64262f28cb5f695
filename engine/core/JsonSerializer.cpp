#include "engine/core/JsonSerializer.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Harrowby {

namespace {

// A writer kept for the calls of one thread in one form: its buffer keeps its capacity from one
// text to the next, so a save is not grown again, step by step, every time it is written.
struct ReusedWriter {
    // A text above this leaves no buffer behind.
    static constexpr std::size_t KEPT_CAPACITY_LIMIT = 16 * 1024 * 1024;

    explicit ReusedWriter(bool indented)
        : Writer(indented)
    { }

    Platform::JsonWriter Writer;
    bool Busy = false;
};

std::string WriteInto(Platform::JsonWriter& writer, const std::function<void(Platform::JsonWriter&)>& write)
{
    write(writer);
    const bool complete = writer.IsComplete();
    std::string text = writer.TakeText();
    if (!complete) {
        Log::Error("JSON serializer: the value did not produce a complete JSON text");
        return {};
    }
    return text;
}

} // namespace

std::string JsonSerializer::WriteText(const std::function<void(Platform::JsonWriter&)>& write, bool indented) const
{
    thread_local ReusedWriter compactWriter(false);
    thread_local ReusedWriter indentedWriter(true);
    ReusedWriter& reused = indented ? indentedWriter : compactWriter;
    if (reused.Busy) {
        // A text written while another one is: a writer of its own.
        Platform::JsonWriter writer(indented);
        return WriteInto(writer, write);
    }
    // Free again however the write ends; a write cut short by an exception leaves an empty writer.
    struct Claim {
        ReusedWriter& Reused;
        bool Indented;
        std::size_t Written = 0;
        ~Claim()
        {
            if (Written == 0 || Written > ReusedWriter::KEPT_CAPACITY_LIMIT)
                Reused.Writer = Platform::JsonWriter(Indented);
            Reused.Busy = false;
        }
    } claim{reused, indented};
    reused.Busy = true;
    std::string text = WriteInto(reused.Writer, write);
    claim.Written = text.size();
    return text;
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
