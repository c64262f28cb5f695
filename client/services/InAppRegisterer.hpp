#pragma once
// The store's product catalogue of the game: 23 consumables (gem packs, offers, the piggy bank)
// and, registered beside them, the two VIP packages, each the store id prefix followed by its
// suffix, and no non-consumable. The prefix is a setting
// in reverse-domain form ending with a dot (ServicesConfig::StoreIdPrefix; empty by default).
#include <string>
#include <vector>

#include "engine/core/IInAppRegisterer.hpp"
#include "platform/store/StoreTypes.hpp"

namespace Velmora {

class InAppRegisterer final : public Harrowby::IInAppRegisterer {
public:
    // The product suffixes, in the store's order.
    static const std::vector<std::string>& ConsumableSuffixes();
    // The products registered beside them: the VIP package and its discounted form (VIPConfig).
    static const std::vector<std::string>& AddedConsumableSuffixes();

    explicit InAppRegisterer(std::string storeIdPrefix = {});

    std::vector<std::string> GetNonConsumables() override;
    std::vector<std::string> GetConsumables() override;
    // The configuration with every definition added.
    Harrowby::InAppProductConfiguration GetBuilder() override;
    // One definition per consumable, then one per non-consumable; each logged as registered.
    std::vector<Platform::StoreProductDefinition> GetDefinitions();

    const std::string& Prefix() const { return _prefix; }

private:
    std::string _prefix;
};

} // namespace Velmora
