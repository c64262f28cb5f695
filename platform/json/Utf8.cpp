#include "platform/json/Utf8.hpp"

#include <cstddef>
#include <cstdint>

#include <simdjson.h>

namespace Platform::Utf8 {
namespace {

constexpr std::string_view REPLACEMENT = "\xef\xbf\xbd";

// The length of the well-formed sequence at `at`, or 0 with `subpart` set to the length of its
// maximal ill-formed subpart (at least 1).
std::size_t SequenceAt(std::string_view text, std::size_t at, std::size_t& subpart)
{
    const auto byte = [&](std::size_t index) -> unsigned {
        return index < text.size() ? static_cast<std::uint8_t>(text[index]) : 0x100u;
    };
    const unsigned lead = byte(at);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // The range allowed for the second byte excludes overlong forms, surrogates and code points
    // beyond U+10FFFF; every later byte is a plain continuation byte.
    unsigned low = 0x80;
    unsigned high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        subpart = 1;
        return 0;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const unsigned next = byte(at + index);
        const bool fits = index == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xBF;
        if (!fits) {
            subpart = index;
            return 0;
        }
    }
    return length;
}

} // namespace

bool IsValid(std::string_view text)
{
    return simdjson::validate_utf8(text.data(), text.size());
}

std::string Repaired(std::string_view text)
{
    std::string repaired;
    repaired.reserve(text.size() + 16);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t subpart = 0;
        const std::size_t length = SequenceAt(text, at, subpart);
        if (length > 0) {
            repaired.append(text.substr(at, length));
            at += length;
        } else {
            repaired.append(REPLACEMENT);
            at += subpart;
        }
    }
    return repaired;
}

} // namespace Platform::Utf8
