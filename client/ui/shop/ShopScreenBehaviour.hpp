#pragma once
// The shop screen's request by which another screen chooses the tab it opens on: a caller sets
// TabToOpenOn just before it opens the Shop popup; the next set-up of the shop screen takes it as
// its current tab and clears it, so it acts for one opening only. A request not followed by an
// opening waits for the next one.
#include <cstdint>
#include <optional>

namespace Velmora {

class ShopScreenBehaviour {
public:
    enum class Tab : std::int32_t { InAppPayments = 1, Basic = 2, Avatars = 3 };

    static std::optional<Tab> TabToOpenOn;

    // What the shop's set-up runs: the requested tab (which is then forgotten), else `current`.
    static Tab TakeTabToOpenOn(Tab current);
};

} // namespace Velmora
