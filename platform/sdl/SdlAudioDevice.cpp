/*
 * Plays 16-bit mono sample buffers on SDL_mixer channels. Open brings up the audio subsystem and
 * then the mixer, and the destructor closes them in reverse. For each channel in use, _playing
 * holds the chunk and a reference to its samples; an entry stays after the sound ends, until the
 * channel is played again or stopped, or the device is destroyed.
 */
#include "platform/sdl/SdlAudioDevice.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <string>

#include "platform/log/LogSink.hpp"

namespace Platform {

std::shared_ptr<SdlAudioDevice> SdlAudioDevice::Open(int channels)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        LogSink::Write(LogLevel::Warning, std::string("No audio: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(SoundBuffer::RATE, AUDIO_S16SYS, 1, 1024) != 0) {
        LogSink::Write(LogLevel::Warning, std::string("No audio device: ") + Mix_GetError());
        // Balances the successful SDL_InitSubSystem above, since no device object exists to do it
        // later.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::shared_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    // The mixer answers how many channels it allocated, and that number bounds the later range
    // checks.
    device->_channels = Mix_AllocateChannels(channels);
    return device;
}

SdlAudioDevice::~SdlAudioDevice()
{
    Mix_HaltChannel(-1);
    for (auto& [channel, playing] : _playing)
        if (playing.Chunk)
            Mix_FreeChunk(playing.Chunk);
    _playing.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Release(int channel)
{
    auto found = _playing.find(channel);
    if (found == _playing.end())
        return;
    Mix_HaltChannel(channel);
    if (found->second.Chunk)
        Mix_FreeChunk(found->second.Chunk);
    _playing.erase(found);
}

void SdlAudioDevice::Play(int channel, std::shared_ptr<const SoundBuffer> sound, bool loop, float volume)
{
    // Rejected input returns before Release, so a sound already on the channel plays on.
    if (channel < 0 || channel >= _channels || !sound || sound->Samples.empty())
        return;
    // Halts the channel before its old samples can be let go.
    Release(channel);
    // The chunk reads the samples in place: the buffer is kept while it plays.
    auto* bytes = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(sound->Samples.data()));
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(sound->Samples.size() * sizeof(std::int16_t)));
    if (!chunk)
        return;
    _playing[channel] = {std::move(sound), chunk};
    // Volume is cut to a whole step: with a maximum of 128, 0.3 gives 38.
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::SetVolume(int channel, float volume)
{
    // The check also keeps out -1, which SDL_mixer takes as all channels.
    if (channel >= 0 && channel < _channels)
        Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void SdlAudioDevice::Stop(int channel)
{
    Release(channel);
}

} // namespace Platform
