/*
 * Follows the ad provider's current show by polling it each frame: the overlay screen is active
 * exactly while a show is running, and its countdown is rewritten as the seconds run down. The
 * close button acts on that same provider, so the overlay itself never decides whether a video is
 * playing.
 */
#include "client/ui/main/TestVideoOverlay.hpp"

#include <cmath>
#include <string>

#include "client/services/FakeRewardedAdProvider.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {

void TestVideoOverlay::Update()
{
    FakeRewardedAdProvider* provider = GameMaster::AdsProvider();
    const auto playing = provider ? provider->CurrentShow() : std::nullopt;
    Platform::SceneObject* screen = _screen.Get();
    if (!screen)
        return;
    if (screen->ActiveSelf() != playing.has_value())
        screen->SetActive(playing.has_value());
    if (!playing) {
        // No count from zero up equals -1, so the next video always writes its first number.
        _shownSeconds = -1;
        return;
    }
    // Redrawn only when the whole seconds left change.
    const int seconds = static_cast<int>(std::ceil(playing->SecondsLeft));
    // Rounded up, so 4.2 s left reads 5.
    if (seconds == _shownSeconds)
        return;
    _shownSeconds = seconds;
    if (Platform::Text* text = _countdown.Get())
        text->SetText(Harrowby::LanguageDictionary::Get("TEST_VIDEO_COUNTDOWN", {std::to_string(seconds)}));
}

void TestVideoOverlay::OnClickClose()
{
    if (FakeRewardedAdProvider* provider = GameMaster::AdsProvider())
        provider->CloseCurrentShow();
}

} // namespace Velmora
