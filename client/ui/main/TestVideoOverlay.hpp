#pragma once
// The local rewarded-video service's picture: while one of its videos plays, a full-screen overlay
// above everything (the input blockers included) shows the seconds left and a close button,
// which closes the video the way a player would (with the reward only once its second came).
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

class TestVideoOverlay : public Platform::Component {
public:
    static constexpr int ORDER = 2500;

    Platform::Ref<Platform::SceneObject> _screen;
    Platform::Ref<Platform::Text> _countdown;

    void OnClickClose();

protected:
    void Update() override;

private:
    int _shownSeconds = -1;
};

} // namespace Velmora
