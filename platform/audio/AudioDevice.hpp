#pragma once
// The sound output of the game: mono 16-bit sounds played on numbered channels, once or looping,
// each channel with its volume (0 to 1). The installed device is the SDL mixer in the windowed
// game; without one (the headless game, tests, a machine with no audio device) the silent device
// keeps exactly the same state and plays nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

struct SoundBuffer {
    static constexpr int RATE = 44100;
    std::vector<std::int16_t> Samples;
    double Seconds() const { return static_cast<double>(Samples.size()) / RATE; }
};

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // Starts the sound on the channel (stopping what played there).
    virtual void Play(int channel, std::shared_ptr<const SoundBuffer> sound, bool loop, float volume) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void Stop(int channel) = 0;
    // Whether the device really makes sound.
    virtual bool IsAudible() const = 0;
};

// Keeps what would play: per channel the sound, whether it loops and its volume.
class SilentAudioDevice : public IAudioDevice {
public:
    struct Channel {
        std::shared_ptr<const SoundBuffer> Sound;
        bool Loop = false;
        float Volume = 0;
        int Starts = 0;
    };

    void Play(int channel, std::shared_ptr<const SoundBuffer> sound, bool loop, float volume) override;
    void SetVolume(int channel, float volume) override;
    void Stop(int channel) override;
    bool IsAudible() const override { return false; }

    // The channel's state (an empty one for a channel never used).
    Channel State(int channel) const;

private:
    mutable std::mutex _mutex;
    std::map<int, Channel> _channels;
};

class AudioDevice {
public:
    // The installed device; a silent one until another is installed.
    static IAudioDevice& Current();
    // None puts a new silent device back.
    static void Install(std::shared_ptr<IAudioDevice> device);
};

} // namespace Platform
