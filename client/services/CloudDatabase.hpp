#pragma once
// The realtime database glue: opens the stand-in database (the services file's "Database", a file
// in the data folder by default; development builds use "DevelopmentDatabase" when it is set) once
// the cloud services have started, and hands out references while it is available (opened, and the
// backend logged in). Its answers come through the client's main-thread delivery. Registered for
// the logic as QuorlinLogic::CloudDatabase. With the services file's "DatabaseServer": "backend"
// the chat paths are shared with the development backend's database (RemoteDatabaseLink).
#include <memory>
#include <optional>
#include <string>

#include "logic/core/ClientServices.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace Harrowby {
class IDevice;
}

namespace Velmora {

class MainThreadDelivery;
class RemoteDatabaseLink;
struct ServicesConfig;

class CloudDatabase : public QuorlinLogic::ICloudDatabase {
public:
    CloudDatabase(const ServicesConfig& config, MainThreadDelivery& delivery, Harrowby::IDevice& device);
    ~CloudDatabase() override;

    void Initialize();
    bool IsDatabaseAvailable() const override;
    // None while unavailable (in a development build with the warning "Database is not avaialalble").
    std::optional<Platform::DatabaseReference> GetReference(const std::string& path) override;

    // The database itself, none until initialised: tests and tools write as the server through it.
    Platform::RealtimeDatabase* Database() const { return _db.get(); }
    // The database file of development builds (a setting).
    const std::string& DevDatabaseString() const { return _devDatabaseString; }

    // The link to the backend's database, none unless configured and first used while available.
    RemoteDatabaseLink* Link() const { return _link.get(); }

private:
    void StartLink();

    std::string _devDatabaseString;
    const ServicesConfig& _config;
    MainThreadDelivery& _delivery;
    Harrowby::IDevice& _device;
    std::optional<Platform::DatabaseReference> _root;
    std::unique_ptr<Platform::RealtimeDatabase> _db;
    std::unique_ptr<RemoteDatabaseLink> _link;
    bool _linkTried = false;
};

} // namespace Velmora
