#pragma once
// The engine's multicast callback is the platform's (see platform/core/Multicast.hpp).
#include "platform/core/Multicast.hpp"

namespace Harrowby {

template <class... Args> using Multicast = Platform::Multicast<Args...>;

} // namespace Harrowby
