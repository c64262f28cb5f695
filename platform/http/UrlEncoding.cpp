#include "platform/http/UrlEncoding.hpp"

namespace Platform::Http {

void AppendPercentEncoded(std::string& out, std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z')
            || (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(HEX[byte >> 4]);
            out.push_back(HEX[byte & 0x0F]);
        }
    }
}

std::string PercentEncode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    AppendPercentEncoded(out, text);
    return out;
}

} // namespace Platform::Http
