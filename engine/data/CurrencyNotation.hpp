#pragma once
// How large currency amounts are written: with metric-like suffixes or in scientific notation.

namespace Harrowby {

enum class CurrencyNotation { Metric = 0, Scientific = 1 };

} // namespace Harrowby
