#pragma once
// Crash reports: log texts, non-fatal exceptions and the user's keys, recorded as JSON lines
// ("crash-reports.jsonl" in the data folder, rotated at 1 MiB) where the crash-reporting service
// would have received them. Nothing is recorded while the cloud services are not usable, except
// exceptions inside the editor. LogException is safe from any thread (the log hook calls it).
#include <atomic>
#include <string>

namespace Harrowby {
class IDevice;
class HarrowbyException;
} // namespace Harrowby

namespace Velmora {

class CloudServices;
class JsonLinesRecorder;

class CrashReports {
public:
    static constexpr const char* FILE_NAME = "crash-reports.jsonl";

    CrashReports(const CloudServices& cloud, Harrowby::IDevice& device, JsonLinesRecorder& recorder);

    // Adds a text to the report's log (not inside the editor).
    void Log(const std::string& text);
    // Only while the game plays, once, while usable: the user id and the keys "DeviceId",
    // "NickName" and, when signed in to the game service, "GameCenterId".
    void SetUserSpecifics();
    // Records a non-fatal report.
    void LogException(const Harrowby::HarrowbyException& exception);

private:
    const CloudServices& _cloud;
    Harrowby::IDevice& _device;
    JsonLinesRecorder& _recorder;
    bool _wereSpecificsSet = false;
};

} // namespace Velmora
