#pragma once
// The platform's in-app purchase service: started once with the catalogue; it answers the
// listener with OnInitialized or OnInitializeFailed. The service holds the listener weakly.
#include <memory>
#include <vector>

#include "platform/store/IStoreListener.hpp"
#include "platform/store/StoreTypes.hpp"

namespace Platform {

class IStoreService {
public:
    virtual ~IStoreService() = default;

    virtual void Initialize(std::shared_ptr<IStoreListener> listener, std::vector<StoreProductDefinition> products) = 0;
};

} // namespace Platform
