// The audio component over the silent device: snapshots from the switches, unscaled transitions,
// the music fades and their 0.005 rule, the seeded random ranges, the pitch cache and the
// listener switch.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/ClientFixture.hpp"
#include "client/shell/SceneManager.hpp"
#include "logic/items/LootRandom.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

using Group = AudioManagerBehaviour::Group;

class AudioTest : public Testing::ClientLoadTest {
protected:
    std::shared_ptr<Platform::SilentAudioDevice> Device = std::make_shared<Platform::SilentAudioDevice>();

    void SetUp() override
    {
        // The device is installed before the base fixture starts the client, so that the audio
        // component finds it when it is created. Once the client is running, the component can be
        // fetched.
        Platform::AudioDevice::Install(Device);
        ClientLoadTest::SetUp();
        Audio = AudioManagerBehaviour::Instance();
        ASSERT_NE(Audio, nullptr);
    }
    void TearDown() override
    {
        // The client ends while its device is still installed. The random source is shared by the
        // process, so it is reset too; otherwise the fixed 99 set in one test would reach later
        // ones.
        ClientLoadTest::TearDown();
        Platform::AudioDevice::Install(nullptr);
        QuorlinLogic::LootRandom::SetSource({});
    }

    AudioManagerBehaviour* Audio = nullptr;
};

TEST_F(AudioTest, TheSnapshotFollowsTheSoundAndMusicSwitches)
{
    struct Case {
        bool Sound;
        bool Music;
        AudioSnapshots Basic;
        AudioSnapshots Loading;
    };
    // The basic snapshot depends on both switches. The loading snapshot is used as long as at
    // least one of them is on; with both off the mix stays fully disabled.
    const Case cases[] = {
        {true, true, AudioSnapshots::Default, AudioSnapshots::Loading},
        {true, false, AudioSnapshots::DisabledSoundtrack, AudioSnapshots::Loading},
        {false, true, AudioSnapshots::DisabledUIAndGameplay, AudioSnapshots::Loading},
        {false, false, AudioSnapshots::DisabledAll, AudioSnapshots::DisabledAll},
    };
    Settings& settings = *GameMaster::Settings();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Sound) + std::to_string(c.Music));
        settings.SetIsSoundEnabled(c.Sound);
        settings.SetIsMusicEnabled(c.Music);
        EXPECT_EQ(AudioManagerBehaviour::GetBasicSnapshotBasedOnSettings(), c.Basic);
        EXPECT_EQ(Audio->CurrentSnapshot(), c.Basic) << "the switch's hook moves the mix at once";
        AudioManagerBehaviour::TrySetLoadingSnapshot();
        EXPECT_EQ(Audio->CurrentSnapshot(), c.Loading);
    }
}

TEST_F(AudioTest, ATransitionReachesItsTargetOnTimeInUnscaledTime)
{
    // A duration of zero takes effect at once: the next line reads the full volume without a frame
    // in between.
    AudioManagerBehaviour::SetSnapshot(AudioSnapshots::Default, 0.0f);
    EXPECT_EQ(Audio->GroupVolume(Group::UI), 1.0f);
    // With a time scale of zero, a transition driven by scaled time would never move.
    Host->SetTimeScale(0.0);
    AudioManagerBehaviour::SetSnapshot(AudioSnapshots::DisabledAll, 0.5f);
    // Five frames of 0.05 s are 0.25 s, half of the 0.5 s transition, so a volume going from 1 to
    // 0 stands near 0.5. Five more frames complete it, and the end value must be exactly 0.
    RunFrames(5, 0.05);
    EXPECT_NEAR(Audio->GroupVolume(Group::UI), 0.5f, 0.01f);
    EXPECT_NEAR(Audio->GroupVolume(Group::Soundtrack), 0.5f, 0.01f);
    RunFrames(5, 0.05);
    EXPECT_EQ(Audio->GroupVolume(Group::UI), 0.0f);
    EXPECT_EQ(Audio->GroupVolume(Group::Gameplay), 0.0f);
    Host->SetTimeScale(1.0);
}

TEST_F(AudioTest, TheMusicCrossFadesAndAFadeWithinTheToleranceDoesNotStart)
{
    AudioManagerBehaviour::SetSnapshot(AudioSnapshots::Default, 0.0f);
    // The true asks for the change without a fade, so both volumes are exact before any frame has
    // run.
    AudioManagerBehaviour::SetupCorrectSoundtrack(Soundtrack::Standard, true);
    const float full = Audio->Clip(Soundtrack::Standard)->MaxVolume;
    EXPECT_EQ(Audio->Clip(Soundtrack::Standard)->Volume, full);
    EXPECT_EQ(Audio->Clip(Soundtrack::Heaven)->Volume, 0.0f);
    // The two soundtracks hold channels 0 and 1, Standard first and Heaven second. The count
    // further down therefore begins at channel 2.
    EXPECT_TRUE(Device->State(0).Loop);
    EXPECT_TRUE(Device->State(1).Loop);

    // Heaven's scene brings its music; the fades take their time, both at once.
    GameScene heaven = SceneManager::DefaultGameScenes().front();
    GameMaster::Events()->OnGameSceneChanged.Invoke(&heaven);
    // Half a second into the fades both clips must be heard. The 15 frames after that bring the
    // total to 1.25 s, by which time both have reached their targets.
    RunFrames(10, 0.05);
    const float half = Audio->Clip(Soundtrack::Heaven)->Volume;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, full - 0.1f);
    EXPECT_GT(Audio->Clip(Soundtrack::Standard)->Volume, 0.1f);
    RunFrames(15, 0.05);
    EXPECT_EQ(Audio->Clip(Soundtrack::Heaven)->Volume, full);
    EXPECT_EQ(Audio->Clip(Soundtrack::Standard)->Volume, 0.0f);
    EXPECT_FLOAT_EQ(Device->State(1).Volume, full);

    // Already there: no fade starts, the transition sound still plays.
    auto* heavenClip = const_cast<AudioManagerBehaviour::SoundtrackClip*>(Audio->Clip(Soundtrack::Heaven));
    // A gap of 0.004 lies inside the 0.005 tolerance. The clip is offered read-only, so the test
    // casts the const away to place its volume there.
    heavenClip->Volume = full - 0.004f;
    // Starts are summed over channels 2 to 39, because the test does not depend on which channel
    // the transition sound takes. The sum must grow by exactly one.
    const int before = [&] {
        int starts = 0;
        for (int channel = 2; channel < 40; ++channel)
            starts += Device->State(channel).Starts;
        return starts;
    }();
    AudioManagerBehaviour::SetupCorrectSoundtrack(Soundtrack::Heaven, false);
    EXPECT_EQ(heavenClip->_fadeTween, nullptr);
    int after = 0;
    for (int channel = 2; channel < 40; ++channel)
        after += Device->State(channel).Starts;
    EXPECT_EQ(after, before + 1);
    RunFrames(25, 0.05);
    // After another 1.25 s the volume has not moved, so no fade began later either.
    EXPECT_EQ(heavenClip->Volume, full - 0.004f);
}

TEST_F(AudioTest, RandomRangesTakeOneOf101ValuesFromTheSeededGenerator)
{
    QuorlinLogic::LootRandom::Seed(42);
    std::vector<float> first;
    std::set<int> steps;
    for (int i = 0; i < 2000; ++i) {
        const float value = AudioManagerBehaviour::GetRandBetween(0.8f, 1.2f);
        first.push_back(value);
        // Turns the value back into its step: 0.8 gives 0, 1.0 gives 50 and 1.2 gives 100. Each
        // result must lie close to a whole number.
        const float k = (value - 0.8f) / 0.4f * 100.0f;
        EXPECT_NEAR(k, std::round(k), 1e-3f);
        steps.insert(static_cast<int>(std::lround(k)));
    }
    // With 2000 draws each step comes up about 20 times on average, so all 101 are expected. The
    // fixed seed makes the outcome the same on every run.
    EXPECT_EQ(steps.size(), 101u);
    EXPECT_EQ(*steps.begin(), 0);
    EXPECT_EQ(*steps.rbegin(), 100);
    QuorlinLogic::LootRandom::Seed(42);
    for (float expected : first)
        ASSERT_EQ(AudioManagerBehaviour::GetRandBetween(0.8f, 1.2f), expected);

    // This source ignores the bounds it is given and returns 99. For a list of three that is
    // brought back to the last index, 2, while an empty list yields null.
    QuorlinLogic::LootRandom::SetSource([](std::int64_t, std::int64_t) { return 99; });
    std::vector<AudioManagerBehaviour::SoundSource> sources(3);
    EXPECT_EQ(AudioManagerBehaviour::GetRandFromList(sources), &sources[2]) << "clamped into the list";
    std::vector<AudioManagerBehaviour::SoundSource> none;
    EXPECT_EQ(AudioManagerBehaviour::GetRandFromList(none), nullptr);
}

TEST_F(AudioTest, EffectsAreSynthesisedOncePerPitchAndPlayOnTheirGroupsVolume)
{
    auto normal = SoundBank::Get("click");
    auto higher = SoundBank::Get("click", 1.25f);
    ASSERT_FALSE(normal->Samples.empty());
    // Compares the pointers and not the samples: the second request must return the very same
    // clip.
    EXPECT_EQ(SoundBank::Get("click", 1.25f), higher) << "kept per pitch";
    // A higher pitch makes the clip shorter: 1000 samples at pitch 1.25 would become 800. The
    // tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(static_cast<double>(higher->Samples.size()), normal->Samples.size() / 1.25, 2.0);
    for (const std::string& name : SoundBank::Names())
        EXPECT_FALSE(SoundBank::Get(name)->Samples.empty()) << name;

    AudioManagerBehaviour::SetSnapshot(AudioSnapshots::DisabledUIAndGameplay, 0.0f);
    AudioManagerBehaviour::PlayButtonClick();
    const auto& source = Audio->ButtonSource();
    // The click is started even though its group is silent. The mute acts through the volume and
    // does not skip the sound.
    EXPECT_EQ(Device->State(source.Channel).Starts, 1);
    EXPECT_EQ(Device->State(source.Channel).Volume, 0.0f) << "the UI group is off";
    EXPECT_FALSE(Device->State(source.Channel).Loop);
}

TEST_F(AudioTest, ASecondListenerSwitchesTheMainOneOffWhileItIsEnabled)
{
    Platform::SceneObject* main = Host->CreateObject("MainListener");
    // The object is inactive while its parts are added, so the main flag is already set when the
    // switcher first becomes active.
    main->SetActive(false);
    auto* mainListener = main->AddComponent<AudioListener>();
    main->AddComponent<AudioListenerSwitcher>()->IsMainListener = true;
    main->SetActive(true);
    ASSERT_NE(AudioListenerSwitcher::MainSwitcher(), nullptr);

    Platform::SceneObject* other = Host->CreateObject("SceneListener");
    other->AddComponent<AudioListener>();
    other->AddComponent<AudioListenerSwitcher>();
    EXPECT_FALSE(mainListener->Enabled());
    // Deactivating the whole object is enough to give the main listener back; its switcher need
    // not be removed.
    other->SetActive(false);
    EXPECT_TRUE(mainListener->Enabled());
}

} // namespace
} // namespace Velmora
