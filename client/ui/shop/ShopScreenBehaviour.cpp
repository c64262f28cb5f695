#include "client/ui/shop/ShopScreenBehaviour.hpp"

namespace Velmora {

std::optional<ShopScreenBehaviour::Tab> ShopScreenBehaviour::TabToOpenOn;

ShopScreenBehaviour::Tab ShopScreenBehaviour::TakeTabToOpenOn(Tab current)
{
    if (!TabToOpenOn)
        return current;
    const Tab tab = *TabToOpenOn;
    TabToOpenOn.reset();
    return tab;
}

} // namespace Velmora
