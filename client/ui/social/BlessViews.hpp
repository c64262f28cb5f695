#pragma once
// The two blessing indicators of the local player, both switched on and off only by the user
// refresh: a glow that pulses while valid blessings are received (its colour, speed and strength
// chosen by the number of blessings) and the label of the blessings' bonus ("BLESS_MODIFIER").
//
// The glow's three tables are indexed by the blessing count; a count beyond a table takes its last
// entry, and an empty table gives no glow at all.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"

namespace Platform {
class Image;
class SceneObject;
class Text;
} // namespace Platform

namespace Velmora {

class BlessVisualBehaviour : public Platform::Component {
public:
    static constexpr float _wholeCycle = 6.2831855f;

    // Template settings.
    Platform::Ref<Platform::Image> _visualEffectImage;
    std::vector<Platform::Color> blessColors;
    std::vector<float> _oscilationSpeeds;
    std::vector<float> _intensitys;

    // The table entry for a count: the count clamped to the last entry; none for an empty table.
    static std::optional<std::size_t> EntryFor(std::size_t tableSize, std::uint32_t count);

    void UpdateEffect();
    std::uint32_t BlessCount() const { return blessCount; }
    float CycleTime() const { return _cycleTime; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    std::uint32_t blessCount = 0;
    float _cycleTime = 0.0f;
    Platform::Subscriptions _subscriptions;
};

class BlessModifierBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _blessCountText;

    void Refresh();
    std::uint32_t BlessCount() const { return _blessCount; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::uint32_t _blessCount = 0;
    Platform::Subscriptions _subscriptions;
};

// The glow, stretched over the parent (behind what is drawn after it), with the theme's tables.
BlessVisualBehaviour* MakeBlessGlow(Platform::SceneObject& parent);
// The bonus label over the parent's whole rectangle.
BlessModifierBehaviour* MakeBlessModifier(Platform::SceneObject& parent);

} // namespace Velmora
