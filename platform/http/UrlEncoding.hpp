#pragma once
// Percent-encoding of query and form values: RFC 3986 unreserved characters (letters, digits,
// "-", ".", "_", "~") stay, every other byte (UTF-8 included) becomes %XX, a space %20.
#include <string>
#include <string_view>

namespace Platform::Http {

std::string PercentEncode(std::string_view text);
// Appends the encoded text.
void AppendPercentEncoded(std::string& out, std::string_view text);

} // namespace Platform::Http
