#pragma once
// The sound output over SDL2_mixer: mono 16-bit at 44.1 kHz, one mixer channel per game channel.
#include <map>
#include <memory>

#include "platform/audio/AudioDevice.hpp"

struct Mix_Chunk;

namespace Platform {

class SdlAudioDevice final : public IAudioDevice {
public:
    // Opens the audio device (SDL_AUDIODRIVER=dummy for a machine without one); none, after a log
    // line, when it cannot be opened.
    static std::shared_ptr<SdlAudioDevice> Open(int channels);
    ~SdlAudioDevice() override;

    void Play(int channel, std::shared_ptr<const SoundBuffer> sound, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsAudible() const override { return true; }

private:
    SdlAudioDevice() = default;
    struct Playing {
        std::shared_ptr<const SoundBuffer> Sound;
        Mix_Chunk* Chunk = nullptr;
    };
    void Release(int channel);

    std::map<int, Playing> _playing;
    int _channels = 0;
};

} // namespace Platform
