#include "platform/http/UrlEncoding.hpp"

#include <array>

namespace Platform::Http {
namespace {

// True for the RFC 3986 unreserved bytes.
constexpr std::array<bool, 256> UNRESERVED = [] {
    std::array<bool, 256> table{};
    for (int c = 'A'; c <= 'Z'; ++c)
        table[c] = true;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = true;
    for (int c = '0'; c <= '9'; ++c)
        table[c] = true;
    table['-'] = table['.'] = table['_'] = table['~'] = true;
    return table;
}();

} // namespace

void AppendPercentEncoded(std::string& out, std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::size_t size = 0;
    for (const char c : text)
        size += UNRESERVED[static_cast<unsigned char>(c)] ? 1 : 3;
    const std::size_t start = out.size();
    out.resize(start + size);
    char* next = out.data() + start;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (UNRESERVED[byte]) {
            *next++ = c;
        } else {
            *next++ = '%';
            *next++ = HEX[byte >> 4];
            *next++ = HEX[byte & 0x0F];
        }
    }
}

std::string PercentEncode(std::string_view text)
{
    std::string out;
    AppendPercentEncoded(out, text);
    return out;
}

} // namespace Platform::Http
