/*
 * Builds the store's product list from fixed suffixes and one prefix. GetConsumables joins them
 * into full ids, GetDefinitions adds the kind and logs each product, and GetBuilder sorts the
 * definitions into the configuration the engine takes. Nothing is cached, so each call builds the
 * list again.
 */
#include "client/services/InAppRegisterer.hpp"

#include <utility>

#include "platform/log/LogSink.hpp"

namespace Velmora {

const std::vector<std::string>& InAppRegisterer::ConsumableSuffixes()
{
    // Built on the first call and shared by reference afterwards. A new suffix here reaches the
    // definitions and the configuration without further changes.
    static const std::vector<std::string> suffixes = {"gems_300", "gems_600", "gems_900", "gems_1200", "gems_2000",
        "gems_2800", "offer_1", "offer_2", "offer_3", "offer_5", "offer_8", "offer_10", "offer_15", "offer_20",
        "offer_25", "offer_30", "offer_40", "offer_50", "offer_60", "offer_70", "offer_80", "offer_100", "piggybank"};
    return suffixes;
}

const std::vector<std::string>& InAppRegisterer::AddedConsumableSuffixes()
{
    static const std::vector<std::string> suffixes = {"vip_package", "vip_package_discount"};
    return suffixes;
}

InAppRegisterer::InAppRegisterer(std::string storeIdPrefix)
    : _prefix(std::move(storeIdPrefix))
{ }

std::vector<std::string> InAppRegisterer::GetNonConsumables()
{
    return {};
}

std::vector<std::string> InAppRegisterer::GetConsumables()
{
    std::vector<std::string> ids;
    ids.reserve(ConsumableSuffixes().size() + AddedConsumableSuffixes().size());
    // The two parts are joined as they are: "com.example." and "gems_300" give
    // "com.example.gems_300", and a prefix without its final dot would run into the suffix. The
    // main list comes first, then the added one.
    for (const std::string& suffix : ConsumableSuffixes())
        ids.push_back(_prefix + suffix);
    for (const std::string& suffix : AddedConsumableSuffixes())
        ids.push_back(_prefix + suffix);
    return ids;
}

std::vector<Platform::StoreProductDefinition> InAppRegisterer::GetDefinitions()
{
    std::vector<Platform::StoreProductDefinition> definitions;
    for (std::string& id : GetConsumables()) {
        // Logged before the move on the next line, which leaves the id's content unspecified.
        Platform::LogSink::Write(Platform::LogLevel::Info, "IAP consumable product registered: " + id);
        definitions.push_back({std::move(id), Platform::StoreProductKind::Consumable});
    }
    for (std::string& id : GetNonConsumables()) {
        Platform::LogSink::Write(Platform::LogLevel::Info, "IAP consumable product registered: " + id);
        definitions.push_back({std::move(id), Platform::StoreProductKind::NonConsumable});
    }
    return definitions;
}

Harrowby::InAppProductConfiguration InAppRegisterer::GetBuilder()
{
    Harrowby::InAppProductConfiguration configuration;
    // Goes through GetDefinitions, so each call logs the products again.
    for (Platform::StoreProductDefinition& definition : GetDefinitions()) {
        if (definition.Kind == Platform::StoreProductKind::Consumable)
            configuration.Consumables.push_back(std::move(definition.Id));
        else
            configuration.NonConsumables.push_back(std::move(definition.Id));
    }
    return configuration;
}

} // namespace Velmora
