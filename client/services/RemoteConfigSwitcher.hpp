#pragma once
// Shows or hides scene objects by a remote-configuration value: when the component is enabled,
// each configuration's object is made active when the value of the remote key, read with the
// getter of the configuration's type, equals the configuration's value, and inactive otherwise.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {

enum class RemoteConfigValueType : std::int32_t { Undefined = 0, Boolean = 1, Number = 2, String = 3 };

class RemoteConfigSwitcher : public Platform::Component {
public:
    struct Configuration {
        Platform::Ref<Platform::SceneObject> ToEnable;
        RemoteConfigValueType Type = RemoteConfigValueType::Undefined;
        std::int64_t NumberValue = 0;
        std::string StringValue;
        bool BooleanValue = false;
    };

    // The scene's set-up (what the editor made): the key and the configurations, in order.
    void SetupConfiguration(std::string tag, std::vector<Configuration> configurations);

protected:
    void OnEnable() override;

private:
    // An undefined type logs an error and counts as not equal.
    static bool Matches(const std::string& tag, const Configuration& configuration);

    std::string _remoteConfigTag;
    std::vector<Configuration> _configurations;
};

} // namespace Velmora
