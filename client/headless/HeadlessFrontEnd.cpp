// The headless game adds nothing around the shared start-up.
#include "client/shell/GameFrontEnd.hpp"

namespace Velmora {
namespace {

class HeadlessFrontEnd final : public GameFrontEnd {
public:
    const char* ProgramName() const override { return "velmora_headless"; }
};

} // namespace

std::unique_ptr<GameFrontEnd> MakeFrontEnd()
{
    return std::make_unique<HeadlessFrontEnd>();
}

} // namespace Velmora
