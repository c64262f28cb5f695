#pragma once
// The game's audio: the music of the shown game scene, the mixer's snapshot from the player's
// sound and music switches, and the one-shot effects. Every sound is synthesised by our own code
// (SoundBank), none is recorded.
//
// Channels: the soundtracks loop on reserved channels 0 and 1 (so two can cross-fade); every
// effect source has a channel of its own, grouped as UI or gameplay. A snapshot is a volume per
// group (soundtrack, UI, gameplay); SetSnapshot moves the group volumes to it over the given
// seconds of unscaled time. A channel plays at its source's volume times its group's.
//
// Pitch is made by resampling; each (sound, pitch) is made once and kept. Random volumes and
// pitches take one of 101 evenly spaced values between their bounds, drawn from the process
// generator (seeded by the headless game's --seed).
//
// Without an audio device the silent device keeps the same state (Platform::AudioDevice).
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/services/AudioSnapshots.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {
class TweenFloat;
}

namespace Velmora {

struct GameScene;

// The game's sounds, synthesised on first use and kept (per pitch).
class SoundBank {
public:
    static std::shared_ptr<const Platform::SoundBuffer> Get(const std::string& name, float pitch = 1.0f);
    // The names it can make.
    static const std::vector<std::string>& Names();
    // Made buffers (tests: the cache).
    static std::size_t CachedCount();
};

class AudioManagerBehaviour : public Platform::Component {
public:
    enum class Group { Soundtrack = 0, UI = 1, Gameplay = 2 };

    struct SoundSource {
        std::string Clip;
        Group MixGroup = Group::UI;
        float Volume = 1.0f;
        float Pitch = 1.0f;
        int Channel = -1;
    };

    struct SoundtrackClip {
        float MaxVolume = 0.7f;
        Velmora::Soundtrack Type = Velmora::Soundtrack::Standard;
        std::string Clip;
        int Channel = 0;
        float Volume = 0.0f;
        std::shared_ptr<Harrowby::TweenFloat> _fadeTween;

        void DisableTween();
    };

    // A snapshot: the volume of each group.
    struct SnapshotSetup {
        AudioSnapshots Type = AudioSnapshots::Default;
        std::array<float, 3> Volumes{1.0f, 1.0f, 1.0f};
    };

    // Settings of the component.
    std::vector<SnapshotSetup> _snapshotSetups;
    std::vector<SoundtrackClip> _soundtrackClips;
    float _fadeOutTime = 1.0f;
    float _fadeInTime = 1.0f;
    float _soundtrackSplashScreenStartDelay = 0.5f;
    float _soundtrackSplashScreenFinishDelay = 1.5f;
    float _soundtrackSplashScreenFinishFadeOutTime = 1.0f;
    float _minRandomVolBtn = 0.8f, _maxRandomVolBtn = 1.0f, _minRandomPitchBtn = 0.9f, _maxRandomPitchBtn = 1.1f;
    float _minRandomVolNPC = 0.7f, _maxRandomVolNPC = 1.0f, _minRandomPitchNPC = 0.9f, _maxRandomPitchNPC = 1.2f;
    float _minRandomVolWater = 0.6f, _maxRandomVolWater = 0.9f, _minRandomPitchWater = 0.8f,
          _maxRandomPitchWater = 1.2f;
    float _minRandomVolGround = 0.6f, _maxRandomVolGround = 0.9f, _minRandomPitchGround = 0.8f,
          _maxRandomPitchGround = 1.2f;

    AudioManagerBehaviour();

    static AudioManagerBehaviour* Instance();

    // The music: the clip of `track` at full volume, the others silent (faded unless instant).
    static void SetupCorrectSoundtrack(Velmora::Soundtrack track, bool instant);
    static void TrySetLoadingSnapshot();
    static void LoadFromSettings();
    static void SetSnapshot(AudioSnapshots type, float transition);
    static AudioSnapshots GetBasicSnapshotBasedOnSettings();
    static void PlayAudio(SoundSource* source, float vol, float pitch);
    static void PlayButtonClick();
    static void PlayRewardClip();
    static void PlayCraft();
    static void PlayExitClick();
    static void PlayBigBang();
    static void PlayNewEon();
    static void PlayWaterSplash();
    static void PlayGroundSound();
    static void PlayNpcCloudSwitch();
    static void PlaySpecieUnlock();
    static void PlaySlideIn();
    static void PlaySlideOut();
    static void PlaySceneTransition();
    static void PlaySplashScreenJingiel();

    // min + (max - min) * k / 100, k a whole number from 0 to 100.
    static float GetRandBetween(float min, float max);
    static SoundSource* GetRandFromList(std::vector<SoundSource>& sources);

    // The snapshot moved to last, and the group volumes now.
    AudioSnapshots CurrentSnapshot() const { return _snapshot; }
    float GroupVolume(Group group) const { return _groupVolumes[static_cast<int>(group)]; }
    const SoundtrackClip* Clip(Velmora::Soundtrack type) const;
    // A clip's fade: stop the running one; none when the target is within 0.005 of the volume.
    void TweenVolume(SoundtrackClip& clip, float targetVol, float time);
    SoundSource& ButtonSource() { return _buttonAudioSource; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void ApplyVolumes();
    static bool HasInstance();

    SoundSource _buttonAudioSource, _rewardAudioSource, _craftAudioSource, _exitAudioSource, _splashScreenAudioSource;
    std::vector<SoundSource> _waterSplashAudioSource, _groundTapAudioSource, _npcCloudSwitchAudioSource;
    SoundSource _unlockSpecieAudioSource, _slideInAudioSource, _slideOutAudioSource, _bigBangAudioSource,
        _sceneTransitionAudioSource, _newEonAudioSource;

    AudioSnapshots _snapshot = AudioSnapshots::Default;
    std::array<float, 3> _groupVolumes{1.0f, 1.0f, 1.0f};
    std::array<float, 3> _fromVolumes{1.0f, 1.0f, 1.0f};
    std::array<float, 3> _toVolumes{1.0f, 1.0f, 1.0f};
    double _transitionElapsed = 0;
    double _transitionTime = 0;
};

// Only one audio listener is on: a second scene's listener switches the main one off while it is
// enabled.
class AudioListener : public Platform::Component { };

class AudioListenerSwitcher : public Platform::Component {
public:
    bool IsMainListener = false;
    static AudioListenerSwitcher* MainSwitcher();
    AudioListener* Listener() const { return _listener.Get(); }

    void Enable();
    void Disable();

protected:
    void Awake() override;
    void OnEnable() override { Enable(); }
    void OnDisable() override { Disable(); }
    void OnDestroy() override;

private:
    Platform::Ref<AudioListener> _listener;
};

// Taps on the world's water and ground make their sounds.
class TapSoundPlayer : public Platform::Component {
public:
    void OnClickWater() { AudioManagerBehaviour::PlayWaterSplash(); }
    void OnClickGround() { AudioManagerBehaviour::PlayGroundSound(); }
};

} // namespace Velmora
