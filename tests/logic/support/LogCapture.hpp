#pragma once
// Collects the platform log's lines while alive, with the standard-error echo muted.
#include "support/LogCapture.hpp"
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace QuorlinLogic::Testing {

using LogCapture = ::Testing::LogCapture;

} // namespace QuorlinLogic::Testing
