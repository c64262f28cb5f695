#include "client/shell/GameFrontEnd.hpp"

#include "client/services/KeptLinks.hpp"

namespace Velmora {

std::shared_ptr<QuorlinLogic::ILinkService> GameFrontEnd::MakeLinks() const
{
    // No mail app or browser without a window: links are kept, never shown or printed.
    return std::make_shared<KeptLinks>();
}

} // namespace Velmora
