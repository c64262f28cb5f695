#pragma once
// The engine's JSON serializer: IJsonSerializer over the platform's JSON reader and writer. Texts
// that do not parse or do not fit the asked type are reported through Log::Error with the text's
// length only (saves are large and private), never with the text itself.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/IJsonSerializer.hpp"

namespace Harrowby {

class JsonSerializer : public IJsonSerializer {
protected:
    std::string WriteText(const std::function<void(Platform::JsonWriter&)>& write, bool indented) const override;
    bool ReadText(std::string_view json, const std::function<void(const Platform::JsonNode&)>& read) const override;
    void ReportMismatch(std::string_view json) const override;
};

} // namespace Harrowby
