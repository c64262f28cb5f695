#pragma once
// Remote configuration: values by key, each with a built-in default on the client's side.
#include <cstdint>
#include <string>

namespace Harrowby {

class IConfigManager {
public:
    virtual ~IConfigManager() = default;

    virtual void Initialize() = 0;
    virtual std::int64_t GetLongValue(const std::string& tag) = 0;
    virtual bool GetBoolValue(const std::string& tag) = 0;
    virtual double GetNumber(const std::string& tag) = 0;
    virtual std::string GetStringValue(const std::string& tag) = 0;
};

} // namespace Harrowby
