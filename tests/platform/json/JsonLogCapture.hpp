#pragma once
// Collects the log lines written while it lives, with the standard-error echo muted.
#include "support/LogCapture.hpp"
#include <string>
#include <utility>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace Platform::Testing {

using JsonLogCapture = ::Testing::LogCapture;

} // namespace Platform::Testing
