#include "client/services/CloudDatabase.hpp"

#include "client/services/MainThreadDelivery.hpp"
#include "client/services/ServicesConfig.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

CloudDatabase::CloudDatabase(const ServicesConfig& config, MainThreadDelivery& delivery, Harrowby::IDevice& device)
    : _devDatabaseString(config.DevelopmentDatabase)
    , _config(config)
    , _delivery(delivery)
    , _device(device)
{ }

CloudDatabase::~CloudDatabase()
{
    // The database's worker ends before the delivery it posts to.
    _root.reset();
    _db.reset();
}

void CloudDatabase::Initialize()
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Realtime database starts");
    if (_db)
        return;
    const bool development = _device.IsEditor() || _device.IsDevelopmentThreadSafe();
    const std::string& path = development && !_devDatabaseString.empty() ? _devDatabaseString : _config.Database;
    // A reference the logic keeps may outlive the client's root: its answers are then dropped.
    Platform::DatabaseDelivery answers{_delivery.StampFunction(), _delivery.PostFunction()};
    _db = Platform::RealtimeDatabase::Open(path, std::move(answers));
    if (_db)
        _root = _db->RootReference();
    if (!_root)
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Database root is null");
}

bool CloudDatabase::IsDatabaseAvailable() const
{
    return _root.has_value() && QuorlinLogic::GameManager::Backend().IsLoggedIn();
}

std::optional<Platform::DatabaseReference> CloudDatabase::GetReference(const std::string& path)
{
    if (!IsDatabaseAvailable()) {
        if (_device.IsDevelopmentThreadSafe())
            Platform::LogSink::Write(Platform::LogLevel::Warning, "Database is not avaialalble");
        return std::nullopt;
    }
    return _db->GetReference(path);
}

} // namespace Velmora
