/*
 * Passes a quit request on to the platform's move-to-background call.
 */
#include "engine/core/HarrowbyApplication.hpp"

#include "platform/device/DeviceInfo.hpp"

namespace Harrowby {

void HarrowbyApplication::Quit()
{
    Platform::Application::MoveToBack();
}

} // namespace Harrowby
