#pragma once
// UTF-8 checks and repair for text that crosses the JSON boundary. Names that come from outside
// (the backend, a stored save written by an older build) may hold bytes that are not UTF-8; JSON
// text must be UTF-8, so such bytes are repaired both where JSON is read and where it is written.
//
// The repair replaces each ill-formed sequence with U+FFFD (EF BF BD), one replacement per maximal
// ill-formed subpart as Unicode recommends: a lead byte whose continuation is missing or wrong is
// one bad sequence, a stray continuation byte is one, and the bytes of overlong forms ("\xc0\xaf"),
// encoded surrogates ("\xed\xa0\x80") and code points above U+10FFFF are each one. Well-formed text
// is left exactly as it is.
#include <string>
#include <string_view>

namespace Platform::Utf8 {

// True when the whole text is well-formed UTF-8.
bool IsValid(std::string_view text);

// The text with each ill-formed sequence replaced by U+FFFD.
std::string Repaired(std::string_view text);

} // namespace Platform::Utf8
