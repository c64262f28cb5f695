#pragma once
// Endless background tiles: SlideableTilesBehaviour moves a set of tiles one step per frame in a
// direction and wraps each tile that leaves a band to its other edge; SlideableBackgroundTile-
// Behaviour is a tile, which shows a new random image (and object) each time it wraps (a forced
// one for the first few) and tells its listeners. In pixel-perfect mode the tiles are a ring led by
// its first tile, laid out a fixed size apart.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace Harrowby {

class ISlideableItemPositionChangeCallbackReceiver {
public:
    virtual ~ISlideableItemPositionChangeCallbackReceiver() = default;
    virtual void OnTilePositionChanged() = 0;
};

class SlideableBackgroundTileBehaviour : public Platform::Component {
public:
    struct Config {
        int ForcedCount = 0;
        Platform::SpriteRef ForcedSprite;
        Platform::Ref<Platform::SceneObject> ForcedObject;
    };

    // Editor settings.
    Platform::Ref<Platform::SpriteRenderer> Image;
    Platform::Ref<Platform::Image> UiImage;
    std::vector<Platform::SpriteRef> PossibleImages;
    std::vector<Platform::Ref<Platform::SceneObject>> PossibleObjects;
    std::vector<Platform::Ref<SlideableBackgroundTileBehaviour>> AdditionalTiles;
    Config AdditionalConfig;
    std::vector<Platform::Ref<Platform::Component>> CallbackReceivers;

    void Reset();
    void OnTilePositionChanged();
    void SwapImage();
    void SwapGo();
    const Config& CurrentConfig() const { return _config; }

    // The draws of every tile come from one generator, seeded from the clock at first use.
    static void SeedRandom(std::uint64_t seed);

protected:
    void OnEnable() override { Reset(); }

private:
    static int Draw(int bound);

    Config _config;
    bool _receiversFound = false;
    std::vector<ISlideableItemPositionChangeCallbackReceiver*> _receivers;
    std::vector<Platform::Ref<Platform::Component>> _receiverRefs;
};

class SlideableTilesBehaviour : public Platform::Component {
public:
    // Editor settings.
    std::vector<Platform::Ref<SlideableBackgroundTileBehaviour>> ToSlide;
    Platform::Vector2 MaxPosVector;
    Platform::Vector2 MinPosVector;
    Platform::Vector2 Direction;
    float BaseSpeed = 0.0f;
    bool UsePixelPerfectPosition = false;
    Platform::Vector3 TileSize;

    float Speed() const { return BaseSpeed * _speedMul; }
    void UpdateSpeedMul(float mul) { _speedMul = mul; }
    void Reset();
    // One step (LateUpdate runs it every frame).
    void Step();
    const std::vector<Platform::Ref<SlideableBackgroundTileBehaviour>>& Ring() const { return _slideable; }

protected:
    void LateUpdate() override { Step(); }

private:
    void EnsureRing();

    std::vector<Platform::Vector3> _tilePositions;
    std::vector<Platform::Ref<SlideableBackgroundTileBehaviour>> _slideable;
    bool _ringMade = false;
    float _speedMul = 0.0f;
};

} // namespace Harrowby
