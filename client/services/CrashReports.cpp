/*
 * Turns log texts, exceptions and the user's identity into JSON objects, each marked by its "Type"
 * and handed to the recorder as one text. Every method tests its own conditions before building
 * anything, and a call that fails them is dropped, not queued for later.
 */
#include "client/services/CrashReports.hpp"

#include "client/services/CloudServices.hpp"
#include "client/services/JsonLinesRecorder.hpp"
#include "engine/core/HarrowbyException.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/Settings.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Velmora {

CrashReports::CrashReports(const CloudServices& cloud, Harrowby::IDevice& device, JsonLinesRecorder& recorder)
    : _cloud(cloud)
    , _device(device)
    , _recorder(recorder)
{ }

void CrashReports::Log(const std::string& text)
{
    if (!_cloud.IsSafeToUse() || _device.IsEditor())
        return;
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("Type");
    line.String("log");
    line.Key("Text");
    line.String(text);
    line.EndObject();
    _recorder.Record(line.TakeText());
}

void CrashReports::SetUserSpecifics()
{
    using QuorlinLogic::GameManager;
    // A call that comes too early returns before the flag is set, so a later one can still record
    // the user.
    if (!GameManager::IsPlaying() || _wereSpecificsSet || !_cloud.IsSafeToUse())
        return;
    _wereSpecificsSet = true;
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("Type");
    line.String("user");
    line.Key("UserId");
    line.String(GameManager::Settings().UserId());
    line.Key("DeviceId");
    line.String(_device.GetDeviceUniqueIdentifier());
    line.Key("NickName");
    line.String(GameManager::Settings().CurrentNickname());
    QuorlinLogic::ISocial* social = GameManager::Social();
    // The social service may be null; without a login the key is left out, not written empty.
    if (social && social->IsLoggedIn()) {
        line.Key("GameCenterId");
        line.String(social->GetGameCenterId());
    }
    line.EndObject();
    _recorder.Record(line.TakeText());
}

void CrashReports::LogException(const Harrowby::HarrowbyException& exception)
{
    // Unlike in Log, the editor widens the condition here: with the cloud unusable, an exception
    // is recorded in the editor and dropped elsewhere.
    if (!_cloud.IsSafeToUse() && !_device.IsEditor())
        return;
    Platform::JsonWriter line;
    line.StartObject();
    line.Key("Type");
    line.String("exception");
    line.Key("Message");
    line.String(exception.what());
    line.Key("StackTrace");
    line.String(exception.StackTrace());
    line.EndObject();
    _recorder.Record(line.TakeText());
}

} // namespace Velmora
