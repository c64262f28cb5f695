#pragma once
// The device's system language, as far as the choice of a translation needs it.

namespace Harrowby {

enum class SystemLanguage {
    Unknown = 0,
    English,
    French,
    German,
    Italian,
    Japanese,
    Korean,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Chinese, // Chinese without a script: neither simplified nor traditional
    ChineseSimplified,
    ChineseTraditional,
    Other,
};

} // namespace Harrowby
