/*
 * Synthesises the game's sounds from code, caches them by name and pitch, and plays them on
 * numbered device channels. Both soundtracks loop all the time and are switched by volume alone: a
 * clip's own volume, moved by a tween, times the volume of its group. Snapshots set the target
 * group volumes and Update moves towards them, then passes the products to the device. The static
 * methods find the live object through g_audio, set in Awake, and do nothing without one. The
 * listener switchers at the end turn the main scene listener off and on.
 */
#include "client/services/AudioManagerBehaviour.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <utility>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "engine/core/BraskMath.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "logic/items/LootRandom.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

using Platform::SoundBuffer;

// Set by the first Awake and cleared in OnDestroy only by the object it points to, so a second
// copy cannot take over or clear the slot.
Platform::Ref<AudioManagerBehaviour> g_audio;
Platform::Ref<AudioListenerSwitcher> g_mainSwitcher;

constexpr double PI = std::numbers::pi;

// One voice of a synthesised sound: a tone from `from` to `to` Hz (a glide), or noise when both
// are 0, shaped by a quick attack and an exponential decay.
struct Voice {
    // Start and Length are in seconds, with Start counted from the beginning of the whole sound.
    // {0.1, 0.12, 659, 659, 0.5} is a steady 659 Hz tone from 0.1 s to 0.22 s at half gain.
    double Start;
    double Length;
    double From;
    double To;
    double Gain;
    // Measured over the voice's whole length, not per second: at 6 a voice ends near exp(-6),
    // about 0.0025 of its peak, however long it is.
    double Decay = 6.0;
};

// Adds all voices into a buffer of doubles and converts to 16 bits only at the end, so overlapping
// voices may pass full scale in between without wrapping.
std::vector<std::int16_t> Render(const std::vector<Voice>& voices, double seconds)
{
    const std::size_t count = static_cast<std::size_t>(seconds * SoundBuffer::RATE);
    std::vector<double> mix(count, 0.0);
    // A fixed seed makes a noisy sound come out the same on every run. The state carries on from
    // one noise voice to the next within a sound.
    std::uint32_t noise = 0x12345678u;
    for (const Voice& voice : voices) {
        const std::size_t begin = static_cast<std::size_t>(voice.Start * SoundBuffer::RATE);
        const std::size_t length = static_cast<std::size_t>(voice.Length * SoundBuffer::RATE);
        double phase = 0;
        // The second condition cuts off a voice that would run past the end of the buffer.
        for (std::size_t i = 0; i < length && begin + i < count; ++i) {
            const double t = static_cast<double>(i) / SoundBuffer::RATE;
            const double progress = static_cast<double>(i) / static_cast<double>(length);
            // The gain climbs from 0 to 1 in the first 5 ms, which avoids a click at the start,
            // while the exponential falls over the voice's length.
            const double envelope = std::min(1.0, t / 0.005) * std::exp(-voice.Decay * progress);
            double sample;
            if (voice.From == 0 && voice.To == 0) {
                // Unsigned arithmetic wraps by definition, which this generator relies on. The
                // next line takes the upper 24 bits and scales them to the range from -1 up to,
                // but not including, 1.
                noise = noise * 1664525u + 1013904223u;
                sample = static_cast<double>(noise >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
            } else {
                const double frequency = voice.From + (voice.To - voice.From) * progress;
                // The phase is summed sample by sample because the frequency changes along the
                // glide; working it out from the time and the current frequency would bend the
                // pitch wrongly. A voice from 440 to 660 Hz is at 550 Hz halfway. The sample adds
                // the octave above at a quarter of the strength.
                phase += 2.0 * PI * frequency / SoundBuffer::RATE;
                sample = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
            }
            mix[begin + i] += sample * voice.Gain * envelope;
        }
    }
    std::vector<std::int16_t> samples(count);
    // Clamping comes before the cast, as a value outside the 16-bit range must not reach it. A mix
    // of 1.2 becomes 1.0 and is stored as 30000, below the limit of 32767.
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::clamp(mix[i], -1.0, 1.0) * 30000.0);
    return samples;
}

// A slow chord that loops without a click: whole cycles of every partial in the loop's length.
std::vector<std::int16_t> Pad(const std::vector<double>& notes, double seconds, double gain)
{
    const std::size_t count = static_cast<std::size_t>(seconds * SoundBuffer::RATE);
    // Each partial (and the swell) turns by a fixed angle per sample: a rotation per sample
    // instead of a sine, which made the start-up of every game spend a fifth of a second here.
    struct Rotor {
        // Holds the cosine and sine of the current angle, starting at angle 0, and those of the
        // fixed step.
        double Cos = 1, Sin = 0, StepCos = 1, StepSin = 0;
        explicit Rotor(double radiansPerSample)
            : StepCos(std::cos(radiansPerSample))
            , StepSin(std::sin(radiansPerSample))
        { }
        void Turn()
        {
            // The angle-addition formulas. The new cosine waits in c because the line for Sin
            // still needs the old one.
            const double c = Cos * StepCos - Sin * StepSin;
            Sin = Sin * StepCos + Cos * StepSin;
            Cos = c;
        }
    };
    std::vector<Rotor> partials;
    // Rounds each note to a whole number of cycles per loop, so the last sample leads back into
    // the first. 130.81 Hz over 8 s is 1046.48 cycles, rounded to 1046, which plays as 130.75 Hz.
    for (double note : notes)
        partials.emplace_back(2.0 * PI * std::round(note * seconds) / seconds / SoundBuffer::RATE);
    // The swell makes exactly one cycle per loop, so it joins up at the seam as well.
    Rotor swellRotor(2.0 * PI / seconds / SoundBuffer::RATE);
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        double value = 0;
        for (Rotor& partial : partials) {
            value += partial.Sin;
            partial.Turn();
        }
        // Moves between 0.5 and 1.0, so the chord never fades out completely.
        const double swell = 0.75 + 0.25 * swellRotor.Sin;
        swellRotor.Turn();
        // Dividing by the number of notes keeps the sum within one, so no clamp is needed: at a
        // gain of 0.5 the peak is at most 15000. The list of notes must not be empty.
        samples[i] = static_cast<std::int16_t>(value / static_cast<double>(notes.size()) * swell * gain * 30000.0);
    }
    return samples;
}

// The recipe for each sound. The names here, in SoundBank::Names and in the manager's constructor
// have to agree, since they are matched as plain text.
std::vector<std::int16_t> Synthesize(const std::string& name)
{
    if (name == "music_standard")
        return Pad({130.81, 164.81, 196.0, 261.63}, 8.0, 0.5);
    if (name == "music_heaven")
        return Pad({261.63, 329.63, 392.0, 523.25}, 8.0, 0.45);
    if (name == "click")
        return Render({{0, 0.06, 1200, 900, 0.6, 9}}, 0.07);
    if (name == "exit")
        return Render({{0, 0.08, 900, 500, 0.6, 8}}, 0.09);
    // Three rising notes that overlap slightly: they start at 0, 0.1 and 0.2 s, and the last ends
    // at 0.5 s, the length of the buffer.
    if (name == "reward")
        return Render({{0, 0.12, 523, 523, 0.5}, {0.1, 0.12, 659, 659, 0.5}, {0.2, 0.3, 784, 784, 0.5}}, 0.5);
    // The two zero frequencies make the first voice a 0.05 s burst of noise, followed by a rising
    // tone.
    if (name == "craft")
        return Render({{0, 0.05, 0, 0, 0.4, 10}, {0.05, 0.2, 440, 660, 0.4}}, 0.3);
    if (name == "jingle")
        return Render({{0, 0.2, 392, 392, 0.5}, {0.18, 0.2, 523, 523, 0.5}, {0.36, 0.2, 659, 659, 0.5},
                          {0.54, 0.6, 784, 784, 0.5, 4}},
            1.2);
    if (name == "water")
        return Render({{0, 0.25, 0, 0, 0.35, 7}, {0, 0.15, 700, 300, 0.25, 6}}, 0.3);
    if (name == "ground")
        return Render({{0, 0.18, 140, 60, 0.8, 7}, {0, 0.05, 0, 0, 0.3, 12}}, 0.2);
    if (name == "npc")
        return Render({{0, 0.07, 600, 800, 0.5, 8}, {0.08, 0.07, 800, 650, 0.5, 8}}, 0.16);
    if (name == "unlock")
        return Render({{0, 0.4, 400, 1000, 0.5, 3}}, 0.45);
    if (name == "slide_in")
        return Render({{0, 0.18, 0, 0, 0.25, 4}, {0, 0.18, 300, 600, 0.2, 4}}, 0.2);
    if (name == "slide_out")
        return Render({{0, 0.18, 0, 0, 0.25, 4}, {0, 0.18, 600, 300, 0.2, 4}}, 0.2);
    if (name == "big_bang")
        return Render({{0, 1.5, 90, 30, 0.9, 3}, {0, 1.2, 0, 0, 0.5, 4}}, 1.6);
    if (name == "transition")
        return Render({{0, 0.6, 0, 0, 0.3, 3}, {0, 0.6, 200, 800, 0.15, 3}}, 0.65);
    if (name == "new_eon")
        return Render(
            {{0, 1.0, 261.63, 261.63, 0.4, 2}, {0, 1.0, 329.63, 329.63, 0.4, 2}, {0, 1.0, 392, 392, 0.4, 2}}, 1.1);
    // An unknown name gives no samples, and Get then caches an empty buffer for it rather than
    // failing.
    return {};
}

// Resampling by the pitch: a higher pitch plays the sound faster and higher.
std::vector<std::int16_t> Resample(const std::vector<std::int16_t>& source, float pitch)
{
    // Keeps a pitch of zero out of the division below, and an empty source away from size() - 1,
    // which would wrap round to a huge index.
    if (pitch <= 0 || source.empty())
        return source;
    // 1000 samples become 500 at pitch 2 and 2000 at pitch 0.5.
    const std::size_t count = static_cast<std::size_t>(static_cast<double>(source.size()) / pitch);
    std::vector<std::int16_t> result(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double at = static_cast<double>(i) * pitch;
        const std::size_t index = static_cast<std::size_t>(at);
        const double fraction = at - static_cast<double>(index);
        // Blends the two neighbouring source samples: at pitch 1.5, output sample 1 lies at 1.5,
        // midway between samples 1 and 2. The min calls repeat the last sample where the position
        // runs past the end, as at 999.5 in a source of 1000.
        const double a = source[std::min(index, source.size() - 1)];
        const double b = source[std::min(index + 1, source.size() - 1)];
        result[i] = static_cast<std::int16_t>(a + (b - a) * fraction);
    }
    return result;
}

// The mutex guards the map. The buffers are handed out as shared pointers to const, so players can
// hold one without the lock, and nobody may change its samples after it is stored.
struct BankState {
    std::mutex Mutex;
    std::map<std::pair<std::string, int>, std::shared_ptr<const SoundBuffer>> Buffers;
};

BankState& Bank()
{
    static BankState state;
    return state;
}

Platform::IAudioDevice& Device()
{
    return Platform::AudioDevice::Current();
}

// The two soundtracks own channels 0 and 1, and the effects are numbered upwards from 2.
enum Channels { STANDARD = 0, HEAVEN = 1, FIRST_EFFECT = 2 };

} // namespace

std::shared_ptr<const SoundBuffer> SoundBank::Get(const std::string& name, float pitch)
{
    // Pitches are kept to a thousandth, so each value is made once.
    const int key = static_cast<int>(std::lround(pitch * 1000.0f));
    // The lock is held through the synthesis too, so two threads asking for the same new sound
    // make it once, and the second waits for it.
    BankState& bank = Bank();
    std::lock_guard lock(bank.Mutex);
    auto found = bank.Buffers.find({name, key});
    if (found != bank.Buffers.end())
        return found->second;
    auto buffer = std::make_shared<SoundBuffer>();
    std::vector<std::int16_t> samples = Synthesize(name);
    // Resamples by the rounded key, not by the pitch passed in, so a buffer's content depends on
    // its key alone. A pitch of 0.9537 gives key 954 and is made at 0.954; 1.0004 gives 1000 and
    // uses the samples as they are.
    buffer->Samples = key == 1000 ? std::move(samples) : Resample(samples, static_cast<float>(key) / 1000.0f);
    bank.Buffers[{name, key}] = buffer;
    return buffer;
}

const std::vector<std::string>& SoundBank::Names()
{
    static const std::vector<std::string> names = {"music_standard", "music_heaven", "click", "exit", "reward", "craft",
        "jingle", "water", "ground", "npc", "unlock", "slide_in", "slide_out", "big_bang", "transition", "new_eon"};
    return names;
}

std::size_t SoundBank::CachedCount()
{
    // The mutex is not recursive, so this must not be called while the bank's lock is already held
    // by the same thread.
    std::lock_guard lock(Bank().Mutex);
    return Bank().Buffers.size();
}

void AudioManagerBehaviour::SoundtrackClip::DisableTween()
{
    if (_fadeTween)
        _fadeTween->StopAndDestroy(true);
    _fadeTween.reset();
}

AudioManagerBehaviour::AudioManagerBehaviour()
{
    using Snap = AudioSnapshots;
    // Each row lists one volume per mix group, in the order of the Group enum's values, because
    // the volumes are looked up by that index.
    _snapshotSetups = {
        {Snap::Loading, {0.6f, 1.0f, 0.0f}},
        {Snap::Default, {1.0f, 1.0f, 1.0f}},
        {Snap::DisabledUIAndGameplay, {1.0f, 0.0f, 0.0f}},
        {Snap::DisabledSoundtrack, {0.0f, 1.0f, 1.0f}},
        {Snap::DisabledAll, {0.0f, 0.0f, 0.0f}},
    };
    _soundtrackClips = {
        {0.7f, Soundtrack::Standard, "music_standard", STANDARD},
        {0.7f, Soundtrack::Heaven, "music_heaven", HEAVEN},
    };
    int channel = FIRST_EFFECT;
    // The counter is captured by reference, so each call takes the next channel and the order of
    // the calls sets the numbering: click gets 2, reward 3, and so on. No two sources share a
    // channel.
    auto source = [&channel](const char* clip, Group group) { return SoundSource{clip, group, 1.0f, 1.0f, channel++}; };
    _buttonAudioSource = source("click", Group::UI);
    _rewardAudioSource = source("reward", Group::UI);
    _craftAudioSource = source("craft", Group::UI);
    _exitAudioSource = source("exit", Group::UI);
    _splashScreenAudioSource = source("jingle", Group::UI);
    // Three sources for each of these sounds, because PlayAudio stops a channel before reusing it.
    // Quick taps can then overlap when different copies are picked.
    for (int i = 0; i < 3; ++i) {
        _waterSplashAudioSource.push_back(source("water", Group::Gameplay));
        _groundTapAudioSource.push_back(source("ground", Group::Gameplay));
        _npcCloudSwitchAudioSource.push_back(source("npc", Group::UI));
    }
    _unlockSpecieAudioSource = source("unlock", Group::Gameplay);
    _slideInAudioSource = source("slide_in", Group::UI);
    _slideOutAudioSource = source("slide_out", Group::UI);
    _bigBangAudioSource = source("big_bang", Group::Gameplay);
    _sceneTransitionAudioSource = source("transition", Group::UI);
    _newEonAudioSource = source("new_eon", Group::Gameplay);
}

AudioManagerBehaviour* AudioManagerBehaviour::Instance()
{
    return g_audio.Get();
}

bool AudioManagerBehaviour::HasInstance()
{
    return g_audio.Get() != nullptr;
}

void AudioManagerBehaviour::Awake()
{
    // A second manager destroys its own object and returns before subscribing or touching any
    // channel, so the first keeps playing undisturbed.
    if (g_audio.Get() && g_audio.Get() != this) {
        GetSceneObject()->Destroy();
        return;
    }
    // Must come before the calls below, which reach this object through Instance().
    g_audio = this;
    if (EventsManager* events = GameMaster::Events())
        events->OnGameSceneChanged.Add(this, [](const GameScene* scene) {
            SetupCorrectSoundtrack(scene ? scene->Soundtrack : Soundtrack::Standard, false);
        });
    // Both loops start silent and keep running, so changing the soundtrack later is only a matter
    // of volume.
    for (const SoundtrackClip& clip : _soundtrackClips)
        Device().Play(clip.Channel, SoundBank::Get(clip.Clip), true, 0.0f);
    // None matches neither clip, so both stay at zero until a scene change picks a track.
    SetupCorrectSoundtrack(Soundtrack::None, true);
    TrySetLoadingSnapshot();
}

void AudioManagerBehaviour::OnDestroy()
{
    if (EventsManager* events = GameMaster::Events())
        events->OnGameSceneChanged.Remove(this);
    // The tweens write through raw pointers into these clips, so they have to stop before the
    // clips are destroyed.
    for (SoundtrackClip& clip : _soundtrackClips)
        clip.DisableTween();
    // A rejected second copy gets here as well and must not stop the channels of the manager still
    // in use.
    if (g_audio.Raw() == this) {
        for (const SoundtrackClip& clip : _soundtrackClips)
            Device().Stop(clip.Channel);
        g_audio = nullptr;
    }
}

void AudioManagerBehaviour::Update()
{
    if (_transitionTime > 0 && _transitionElapsed < _transitionTime) {
        Platform::FrameHost* host = Platform::FrameHost::Current();
        // Uses unscaled time, so a transition goes on while game time is slowed or stopped.
        // Without a host no time passes.
        _transitionElapsed += host ? host->UnscaledDeltaTime() : 0.0;
        // Frame times add up with rounding: a microsecond short of the end is the end.
        const double t = _transitionElapsed >= _transitionTime - 1e-6 ? 1.0 : _transitionElapsed / _transitionTime;
        // At the end the target is copied rather than computed, so no rounding error remains.
        // Halfway through a change from 0.6 to 1.0 a group stands at 0.8.
        for (std::size_t i = 0; i < _groupVolumes.size(); ++i)
            _groupVolumes[i] = t >= 1.0 ? _toVolumes[i]
                                        : static_cast<float>(_fromVolumes[i] + (_toVolumes[i] - _fromVolumes[i]) * t);
    }
    // Runs every frame, even with no transition, because the fade tweens only change the clip's
    // Volume and the device has to be told.
    ApplyVolumes();
}

// Covers the soundtrack channels only. An effect gets its volume once, in PlayAudio, and keeps it
// until it ends, even if the snapshot changes meanwhile. A clip at 0.7 with its group at 0.6 plays
// at 0.42.
void AudioManagerBehaviour::ApplyVolumes()
{
    const float music = _groupVolumes[static_cast<int>(Group::Soundtrack)];
    for (const SoundtrackClip& clip : _soundtrackClips)
        Device().SetVolume(clip.Channel, clip.Volume * music);
}

const AudioManagerBehaviour::SoundtrackClip* AudioManagerBehaviour::Clip(Soundtrack type) const
{
    for (const SoundtrackClip& clip : _soundtrackClips)
        if (clip.Type == type)
            return &clip;
    return nullptr;
}

void AudioManagerBehaviour::TweenVolume(SoundtrackClip& clip, float targetVol, float time)
{
    // Stopped first, so two tweens never pull on the same volume and the new one starts from
    // wherever the old one left it.
    clip.DisableTween();
    // A volume within 0.005 of the target counts as there already, and no tween is made.
    if (clip.Clip.empty() || Harrowby::BraskMath::AlmostEquals(clip.Volume, targetVol, 0.005f))
        return;
    // The callbacks keep this raw pointer, so the clip list must not grow or be reordered while a
    // tween is running.
    SoundtrackClip* target = &clip;
    auto tween = std::make_shared<Harrowby::TweenFloat>(
        [target](float value) { target->Volume = value; }, clip.Volume, targetVol);
    tween->SetCreator(this);
    tween->SetTime(time);
    tween->SetUnscaledTime(true);
    tween->SetOnFinished([target, targetVol] { target->Volume = targetVol; });
    tween->Play();
    clip._fadeTween = std::move(tween);
}

// The instant form sets the volumes at once and plays no sound. The other form fades the matching
// clip in and the rest out, each over its own time, and plays the transition effect when a clip
// matches, even if that track is already at full volume.
void AudioManagerBehaviour::SetupCorrectSoundtrack(Soundtrack track, bool instant)
{
    AudioManagerBehaviour* audio = Instance();
    if (!audio)
        return;
    for (SoundtrackClip& clip : audio->_soundtrackClips) {
        if (instant) {
            clip.DisableTween();
            clip.Volume = clip.Type == track ? clip.MaxVolume : 0.0f;
            continue;
        }
        if (clip.Type == track) {
            PlaySceneTransition();
            audio->TweenVolume(clip, clip.MaxVolume, audio->_fadeInTime);
        } else {
            audio->TweenVolume(clip, 0.0f, audio->_fadeOutTime);
        }
    }
    audio->ApplyVolumes();
}

AudioSnapshots AudioManagerBehaviour::GetBasicSnapshotBasedOnSettings()
{
    const Velmora::Settings* settings = GameMaster::Settings();
    // With no settings object yet, sound and music both count as on, which leads to the Default
    // snapshot.
    const bool sound = settings ? settings->IsSoundEnabled() : true;
    const bool music = settings ? settings->IsMusicEnabled() : true;
    if (sound && music)
        return AudioSnapshots::Default;
    if (sound)
        return AudioSnapshots::DisabledSoundtrack;
    if (music)
        return AudioSnapshots::DisabledUIAndGameplay;
    return AudioSnapshots::DisabledAll;
}

void AudioManagerBehaviour::SetSnapshot(AudioSnapshots type, float transition)
{
    AudioManagerBehaviour* audio = Instance();
    if (!audio)
        return;
    auto found = std::find_if(audio->_snapshotSetups.begin(), audio->_snapshotSetups.end(),
        [type](const SnapshotSetup& setup) { return setup.Type == type; });
    if (found == audio->_snapshotSetups.end())
        return;
    audio->_snapshot = type;
    // Starts from the current volumes, not from the last snapshot's, so a change in the middle of
    // a transition carries on without a jump.
    audio->_fromVolumes = audio->_groupVolumes;
    audio->_toVolumes = found->Volumes;
    audio->_transitionElapsed = 0;
    audio->_transitionTime = transition;
    // A transition of zero or less takes effect here, and the zero time keeps Update from
    // interpolating.
    if (transition <= 0) {
        audio->_groupVolumes = found->Volumes;
        audio->_transitionTime = 0;
    }
    audio->ApplyVolumes();
}

void AudioManagerBehaviour::LoadFromSettings()
{
    SetSnapshot(GetBasicSnapshotBasedOnSettings(), 0.25f);
}

void AudioManagerBehaviour::TrySetLoadingSnapshot()
{
    if (GetBasicSnapshotBasedOnSettings() == AudioSnapshots::DisabledAll)
        SetSnapshot(AudioSnapshots::DisabledAll, 0.25f);
    else
        SetSnapshot(AudioSnapshots::Loading, 0.0f);
}

void AudioManagerBehaviour::PlayAudio(SoundSource* source, float vol, float pitch)
{
    AudioManagerBehaviour* audio = Instance();
    if (!source || !audio)
        return;
    // Zero or a negative number means keep the source's value. A positive one is stored in the
    // source, so it also applies to later plays that pass -1.
    if (vol > 0)
        source->Volume = vol;
    if (pitch > 0)
        source->Pitch = pitch;
    const float group = audio->_groupVolumes[static_cast<int>(source->MixGroup)];
    // Ends whatever this source was still playing, so a sound repeated on its own channel restarts
    // instead of layering.
    Device().Stop(source->Channel);
    Device().Play(source->Channel, SoundBank::Get(source->Clip, source->Pitch), false, source->Volume * group);
}

float AudioManagerBehaviour::GetRandBetween(float min, float max)
{
    // Whole hundredths of the range limit how many different pitches can occur, and with them the
    // buffers SoundBank has to cache. For 0.8 to 1.2 a draw of 50 gives 1.0.
    const auto k = QuorlinLogic::LootRandom::Next(0, 100);
    return min + (max - min) * static_cast<float>(k) / 100.0f;
}

// Returns null for an empty list, which PlayAudio accepts and ignores. The clamp keeps the index
// inside the list whatever number is drawn.
AudioManagerBehaviour::SoundSource* AudioManagerBehaviour::GetRandFromList(std::vector<SoundSource>& sources)
{
    if (sources.empty())
        return nullptr;
    const auto last = static_cast<std::int64_t>(sources.size()) - 1;
    const auto index = std::clamp<std::int64_t>(QuorlinLogic::LootRandom::Next(0, last), 0, last);
    return &sources[static_cast<std::size_t>(index)];
}

// Defines a static method that plays one source with its stored volume and pitch, both 1 from the
// constructor, since -1 leaves them alone.
#define VELMORA_PLAIN_EFFECT(Name, field)                                                                              \
    void AudioManagerBehaviour::Name()                                                                                 \
    {                                                                                                                  \
        if (AudioManagerBehaviour* audio = Instance())                                                                 \
            PlayAudio(&audio->field, -1.0f, -1.0f);                                                                    \
    }

VELMORA_PLAIN_EFFECT(PlayRewardClip, _rewardAudioSource)
VELMORA_PLAIN_EFFECT(PlayCraft, _craftAudioSource)
VELMORA_PLAIN_EFFECT(PlayExitClick, _exitAudioSource)
VELMORA_PLAIN_EFFECT(PlayBigBang, _bigBangAudioSource)
VELMORA_PLAIN_EFFECT(PlayNewEon, _newEonAudioSource)
VELMORA_PLAIN_EFFECT(PlaySpecieUnlock, _unlockSpecieAudioSource)
VELMORA_PLAIN_EFFECT(PlaySlideIn, _slideInAudioSource)
VELMORA_PLAIN_EFFECT(PlaySlideOut, _slideOutAudioSource)
VELMORA_PLAIN_EFFECT(PlaySceneTransition, _sceneTransitionAudioSource)

#undef VELMORA_PLAIN_EFFECT

void AudioManagerBehaviour::PlayButtonClick()
{
    // Volume and pitch are drawn anew on each click, so repeated clicks do not sound identical.
    if (AudioManagerBehaviour* a = Instance())
        PlayAudio(&a->_buttonAudioSource, GetRandBetween(a->_minRandomVolBtn, a->_maxRandomVolBtn),
            GetRandBetween(a->_minRandomPitchBtn, a->_maxRandomPitchBtn));
}

void AudioManagerBehaviour::PlayWaterSplash()
{
    // Draws one of the three copies as well as a volume and a pitch; the ground and cloud sounds
    // below work the same way.
    if (AudioManagerBehaviour* a = Instance())
        PlayAudio(GetRandFromList(a->_waterSplashAudioSource),
            GetRandBetween(a->_minRandomVolWater, a->_maxRandomVolWater),
            GetRandBetween(a->_minRandomPitchWater, a->_maxRandomPitchWater));
}

void AudioManagerBehaviour::PlayGroundSound()
{
    if (AudioManagerBehaviour* a = Instance())
        PlayAudio(GetRandFromList(a->_groundTapAudioSource),
            GetRandBetween(a->_minRandomVolGround, a->_maxRandomVolGround),
            GetRandBetween(a->_minRandomPitchGround, a->_maxRandomPitchGround));
}

void AudioManagerBehaviour::PlayNpcCloudSwitch()
{
    if (AudioManagerBehaviour* a = Instance())
        PlayAudio(GetRandFromList(a->_npcCloudSwitchAudioSource),
            GetRandBetween(a->_minRandomVolNPC, a->_maxRandomVolNPC),
            GetRandBetween(a->_minRandomPitchNPC, a->_maxRandomPitchNPC));
}

void AudioManagerBehaviour::PlaySplashScreenJingiel()
{
    AudioManagerBehaviour* audio = Instance();
    if (!audio)
        return;
    // Copied into locals so the delayed callbacks hold plain numbers and no pointer to a manager
    // that may be gone by then.
    const float finishDelay = audio->_soundtrackSplashScreenFinishDelay;
    const float fade = audio->_soundtrackSplashScreenFinishFadeOutTime;
    Harrowby::CoroutineInvoker::RunAfterSeconds(audio->_soundtrackSplashScreenStartDelay, [finishDelay, fade] {
        // Looked up again after the delay, because the manager may have been destroyed or replaced
        // in the meantime.
        AudioManagerBehaviour* playing = Instance();
        if (!playing)
            return;
        PlayAudio(&playing->_splashScreenAudioSource, -1.0f, -1.0f);
        // Counted from the start of the jingle, not from its end. The settings are read only when
        // this fires, so a change made during the splash screen is respected.
        Harrowby::CoroutineInvoker::RunAfterSeconds(
            finishDelay, [fade] { SetSnapshot(GetBasicSnapshotBasedOnSettings(), fade); });
    });
}

AudioListenerSwitcher* AudioListenerSwitcher::MainSwitcher()
{
    return g_mainSwitcher.Get();
}

void AudioListenerSwitcher::Awake()
{
    _listener = GetSceneObject()->GetComponent<AudioListener>();
    // Only a main switcher that really has a listener registers itself; if several do, the last to
    // wake wins.
    if (IsMainListener && _listener.Get())
        g_mainSwitcher = this;
}

void AudioListenerSwitcher::OnDestroy()
{
    // Leaves the slot alone when another main switcher has replaced this one.
    if (g_mainSwitcher.Raw() == this)
        g_mainSwitcher = nullptr;
}

// Called on a secondary switcher, it silences the main listener, and Disable turns it back on. On
// the main switcher both do nothing, and neither touches this object's own listener.
void AudioListenerSwitcher::Enable()
{
    if (IsMainListener)
        return;
    if (AudioListenerSwitcher* main = MainSwitcher())
        if (AudioListener* listener = main->Listener())
            listener->SetEnabled(false);
}

void AudioListenerSwitcher::Disable()
{
    if (IsMainListener)
        return;
    if (AudioListenerSwitcher* main = MainSwitcher())
        if (AudioListener* listener = main->Listener())
            listener->SetEnabled(true);
}

} // namespace Velmora
