#pragma once
// The store's product catalogue: which product ids exist and whether they are consumed.
#include <string>
#include <vector>

namespace Harrowby {

// The purchase service's product configuration: every product with its kind.
struct InAppProductConfiguration {
    std::vector<std::string> Consumables;
    std::vector<std::string> NonConsumables;
};

class IInAppRegisterer {
public:
    virtual ~IInAppRegisterer() = default;

    virtual std::vector<std::string> GetNonConsumables() = 0;
    virtual std::vector<std::string> GetConsumables() = 0;
    // The product configuration with every product of both lists added.
    virtual InAppProductConfiguration GetBuilder() = 0;
};

} // namespace Harrowby
