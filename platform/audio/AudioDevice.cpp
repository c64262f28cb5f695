/*
 * Holds the process-wide sound output and the silent device that stands in for it. The silent
 * device records each call under its mutex in a map by channel number; Installed creates one on
 * first use.
 */
#include "platform/audio/AudioDevice.hpp"

#include <utility>

namespace Platform {

void SilentAudioDevice::Play(int channel, std::shared_ptr<const SoundBuffer> sound, bool loop, float volume)
{
    std::lock_guard lock(_mutex);
    Channel& state = _channels[channel];
    state.Sound = std::move(sound);
    state.Loop = loop;
    state.Volume = volume;
    ++state.Starts;
}

void SilentAudioDevice::SetVolume(int channel, float volume)
{
    std::lock_guard lock(_mutex);
    _channels[channel].Volume = volume;
}

void SilentAudioDevice::Stop(int channel)
{
    std::lock_guard lock(_mutex);
    // Only the sound goes; loop flag, volume and start count stay readable.
    _channels[channel].Sound.reset();
}

SilentAudioDevice::Channel SilentAudioDevice::State(int channel) const
{
    std::lock_guard lock(_mutex);
    auto found = _channels.find(channel);
    return found == _channels.end() ? Channel{} : found->second;
}

namespace {

std::shared_ptr<IAudioDevice>& Installed()
{
    static std::shared_ptr<IAudioDevice> device = std::make_shared<SilentAudioDevice>();
    return device;
}

} // namespace

// The reference is good only as long as the device stays owned, so fetch it again after Install.
IAudioDevice& AudioDevice::Current()
{
    return *Installed();
}

void AudioDevice::Install(std::shared_ptr<IAudioDevice> device)
{
    Installed() = device ? std::move(device) : std::make_shared<SilentAudioDevice>();
}

} // namespace Platform
