/*
 * Opens the realtime database and hands out references to its paths while its root exists and the
 * backend is logged in. Initialize has to run first; until then GetReference returns nothing. The
 * first request that passes the availability check also decides, once, whether a link to the
 * backend is made. With a link, each request names the caller and the path to watch before the
 * reference is returned, and writes to the database are checked by the link.
 */
#include "client/services/CloudDatabase.hpp"

#include "client/services/BuildSettings.hpp"
#include "client/services/MainThreadDelivery.hpp"
#include "client/services/RemoteDatabaseLink.hpp"
#include "client/services/ServicesConfig.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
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
    // No write reaches the link once it is gone; the link stops before the database it copies into,
    // and the database's worker ends before the delivery it posts to.
    if (_db && _link) {
        _db->SetWriteValidator(nullptr);
        _db->Flush();
    }
    _link.reset();
    _root.reset();
    _db.reset();
}

void CloudDatabase::Initialize()
{
    Platform::LogSink::Write(Platform::LogLevel::Info, "Realtime database starts");
    if (_db)
        return;
    const bool development = _device.IsEditor() || _device.IsDevelopmentThreadSafe();
    // An editor or development build with an empty development path falls back to the ordinary
    // Database path.
    const std::string& path = development && !_devDatabaseString.empty() ? _devDatabaseString : _config.Database;
    // A reference the logic keeps may outlive the client's root: its answers are then dropped.
    Platform::DatabaseDelivery answers{_delivery.StampFunction(), _delivery.PostFunction()};
    _db = Platform::RealtimeDatabase::Open(path, std::move(answers));
    // When opening yields null, _db stays null and a later Initialize tries again; once it is set,
    // further calls return early.
    if (_db)
        _root = _db->RootReference();
    if (!_root)
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Database root is null");
}

bool CloudDatabase::IsDatabaseAvailable() const
{
    // Login is read anew on each call, so availability ends with a logout although the database
    // stays open.
    return _root.has_value() && QuorlinLogic::GameManager::Backend().IsLoggedIn();
}

std::optional<Platform::DatabaseReference> CloudDatabase::GetReference(const std::string& path)
{
    if (!IsDatabaseAvailable()) {
        if (_device.IsDevelopmentThreadSafe())
            Platform::LogSink::Write(Platform::LogLevel::Warning, "Database is not avaialalble");
        return std::nullopt;
    }
    if (!_linkTried)
        StartLink();
    if (_link) {
        // Repeated on each request, not only when the link starts, so the link gets the user id
        // that is current now.
        _link->SetCaller(QuorlinLogic::GameManager::Settings().UserId(), _device.GetDeviceUniqueIdentifier());
        _link->Watch(path);
    }
    return _db->GetReference(path);
}

void CloudDatabase::StartLink()
{
    // Set before the checks below, so a refused configuration warns once and is not tried again on
    // each GetReference.
    _linkTried = true;
    if (_config.DatabaseServer.empty())
        return;
    const std::string base = QuorlinLogic::Request::BaseAddress(_device.IsEditor());
    if (_config.DatabaseServer != "backend" || base.empty()) {
        Platform::LogSink::Write(Platform::LogLevel::Warning,
            "The chats stay on this device: \"DatabaseServer\" is \"backend\" with a backend address, or empty");
        return;
    }
    _link = std::make_unique<RemoteDatabaseLink>(base, *_db, BuildSettings::Current().Http);
    // The validator captures this raw pointer, which is good only while _link owns the object;
    // that is why the destructor clears the validator before resetting the link.
    RemoteDatabaseLink* link = _link.get();
    _db->SetWriteValidator(
        [link](const std::string& path, const std::optional<std::string>& json) { return link->Check(path, json); });
    Platform::LogSink::Write(Platform::LogLevel::Info, "The chats are shared through the backend: " + base);
}

} // namespace Velmora
