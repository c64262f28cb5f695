// The mixer device on SDL's dummy audio driver: it opens, plays, changes volumes and stops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "platform/sdl/SdlAudioDevice.hpp"

namespace Platform {
namespace {

TEST(SdlAudioDevice, OpensOnTheDummyDriverAndPlaysLoopsAndOneShots)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::shared_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(8);
    ASSERT_NE(device, nullptr);
    auto sound = std::make_shared<SoundBuffer>();
    sound->Samples.assign(SoundBuffer::RATE / 10, 1000);
    device->Play(0, sound, true, 0.5f);
    device->Play(1, sound, false, 1.0f);
    device->SetVolume(0, 0.25f);
    device->Play(0, sound, true, 2.0f); // replaces the loop; the volume is clamped
    device->Play(99, sound, false, 1.0f); // no such channel: ignored
    device->Stop(1);
    device->Stop(5);
    EXPECT_TRUE(device->IsAudible());
    device.reset();
}

} // namespace
} // namespace Platform
