#include "logic/economy/PassiveIncomeInformation.hpp"

namespace QuorlinLogic {

std::shared_ptr<PassiveIncomeInformation> PassiveIncomeInformation::Calculate(double)
{
    return nullptr;
}

} // namespace QuorlinLogic
