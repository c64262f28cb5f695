/*
 * Step works out where the tiles would go next, and a tile that meets or passes an edge of the
 * band gets OnTilePositionChanged, which changes its look, passes the change on to its additional
 * tiles and then calls its receivers. The ring is a copy of ToSlide, made by the first Reset or
 * the first Step that moves. Reset restarts the forced looks but leaves the ring's order and the
 * positions alone. The tiles share one random generator, so the order of their changes decides
 * which number each one gets.
 */
#include "engine/widgets/SlideableTiles.hpp"

#include <chrono>
#include <cmath>
#include <memory>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObjectExtensions.hpp"
#include "platform/scene/Transform.hpp"

namespace Harrowby {
namespace {

std::unique_ptr<std::mt19937_64>& Generator()
{
    static std::unique_ptr<std::mt19937_64> generator;
    if (!generator)
        generator = std::make_unique<std::mt19937_64>(
            static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

} // namespace

// Replaces the whole generator, so the same seed followed by the same order of changes repeats the
// same draws.
void SlideableBackgroundTileBehaviour::SeedRandom(std::uint64_t seed)
{
    Generator() = std::make_unique<std::mt19937_64>(seed);
}

int SlideableBackgroundTileBehaviour::Draw(int bound)
{
    if (bound <= 0)
        return 0;
    // The distribution includes both ends: a bound of 3 gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(0, bound - 1)(*Generator());
}

void SlideableBackgroundTileBehaviour::SwapImage()
{
    if (PossibleImages.empty())
        return;
    // Drawn even when the forced sprite is used, so a forced change still takes a number from the
    // shared generator; SwapGo takes none in that case.
    const int drawn = Draw(static_cast<int>(PossibleImages.size()));
    const Platform::SpriteRef sprite
        = _config.ForcedCount > 0 ? _config.ForcedSprite : PossibleImages[static_cast<std::size_t>(drawn)];
    // Runs on random changes too and goes below zero, so the count must be tested with "> 0", not
    // for being nonzero.
    --_config.ForcedCount;
    if (Platform::SpriteRenderer* image = Image.Get())
        image->SetSprite(sprite);
    if (Platform::Image* image = UiImage.Get())
        image->SetSprite(sprite);
}

void SlideableBackgroundTileBehaviour::SwapGo()
{
    if (PossibleObjects.empty())
        return;
    if (_config.ForcedCount <= 0) {
        const int drawn = Draw(static_cast<int>(PossibleObjects.size()));
        for (std::size_t i = 0; i < PossibleObjects.size(); ++i)
            SceneObjectExtensions::ChangeActive(PossibleObjects[i], static_cast<int>(i) == drawn);
        return;
    }
    // A forced object that is not in the list turns all the listed ones off. The Get() test keeps
    // an empty entry from matching an empty ForcedObject.
    for (const auto& object : PossibleObjects)
        SceneObjectExtensions::ChangeActive(object, object.Get() && object == _config.ForcedObject);
    --_config.ForcedCount;
}

void SlideableBackgroundTileBehaviour::OnTilePositionChanged()
{
    SwapImage();
    SwapGo();
    for (const auto& tile : AdditionalTiles)
        if (SlideableBackgroundTileBehaviour* additional = tile.Get())
            additional->OnTilePositionChanged();
    // The receivers are looked up once, at the first change; entries added to CallbackReceivers
    // later are not seen. Empty entries and components without the interface are skipped.
    if (!_receiversFound) {
        _receiversFound = true;
        for (const auto& ref : CallbackReceivers) {
            auto* receiver = dynamic_cast<ISlideableItemPositionChangeCallbackReceiver*>(ref.Get());
            if (!receiver)
                continue;
            Log::Info("Found ISlideableItemPositionChangeCallbackReceiver in " + ref->Name());
            _receivers.push_back(receiver);
            _receiverRefs.push_back(ref);
        }
    }
    // The two lists run in parallel: the ref at i tells whether the raw pointer at i may still be
    // called.
    for (std::size_t i = 0; i < _receivers.size(); ++i)
        if (_receiverRefs[i])
            _receivers[i]->OnTilePositionChanged();
}

void SlideableBackgroundTileBehaviour::Reset()
{
    _config = AdditionalConfig;
    // The change made just below uses up one forced turn, so one is added for it. With images only
    // and a ForcedCount of 2, the copy starts at 3, drops to 2 here, and the next two wraps still
    // show the forced sprite.
    if (_config.ForcedCount > 0)
        ++_config.ForcedCount;
    OnTilePositionChanged();
    // These tiles already changed through the call above; their own Reset reloads their counts, so
    // that change costs them no forced turn.
    for (const auto& tile : AdditionalTiles)
        if (SlideableBackgroundTileBehaviour* additional = tile.Get())
            additional->Reset();
}

void SlideableTilesBehaviour::EnsureRing()
{
    // A copy, because the pixel-perfect mode reorders the ring and ToSlide must keep its order.
    // Later edits of ToSlide have no effect.
    if (!_ringMade) {
        _slideable = ToSlide;
        _ringMade = true;
    }
}

void SlideableTilesBehaviour::Reset()
{
    EnsureRing();
    for (const auto& tile : _slideable)
        if (SlideableBackgroundTileBehaviour* t = tile.Get())
            t->Reset();
}

void SlideableTilesBehaviour::Step()
{
    const float speed = Speed();
    // The multiplier starts at 0, so nothing moves until UpdateSpeedMul gives it another value.
    if (std::abs(speed) <= 0.000001f)
        return;
    EnsureRing();
    // The step is per call; no frame time enters it.
    const Platform::Vector3 m{speed * Direction.X, speed * Direction.Y, 0.0f};
    if (UsePixelPerfectPosition) {
        if (_slideable.empty() || !_slideable.front())
            return;
        SlideableBackgroundTileBehaviour* first = _slideable.front().Get();
        const Platform::Vector3 q = first->GetTransform()->LocalPosition();
        const Platform::Vector2 p{q.X + m.X, q.Y + m.Y};
        // The first tile goes to the back and the second leads. With a width of 10, a minimum of
        // -10, a step of -1 and tiles at -9, 1 and 11, the first would reach -10, so the second
        // leads at 0, the third stands at 10 and the first lands at 20.
        if (p.X >= MaxPosVector.X || p.X <= MinPosVector.X || p.Y >= MaxPosVector.Y) {
            first->OnTilePositionChanged();
            auto leader = _slideable.front();
            _slideable.erase(_slideable.begin());
            _slideable.push_back(leader);
        } else if (p.Y <= MinPosVector.Y) {
            first->OnTilePositionChanged();
        }
        SlideableBackgroundTileBehaviour* lead = _slideable.front().Get();
        if (!lead)
            return;
        // Read before the loop, which moves the leader too. Placing all tiles from this one point
        // keeps rounding from opening gaps between them, and an empty entry keeps its slot.
        const Platform::Vector3 base = lead->GetTransform()->LocalPosition() + m;
        for (std::size_t i = 0; i < _slideable.size(); ++i)
            if (SlideableBackgroundTileBehaviour* tile = _slideable[i].Get())
                tile->GetTransform()->SetLocalPosition(base + TileSize * static_cast<float>(i));
        return;
    }
    _tilePositions.clear();
    for (const auto& ref : _slideable) {
        SlideableBackgroundTileBehaviour* tile = ref.Get();
        if (!tile) {
            // A placeholder keeps the positions at the same indices as the ring.
            _tilePositions.emplace_back();
            continue;
        }
        const Platform::Vector3 q = tile->GetTransform()->LocalPosition();
        const Platform::Vector3 p{q.X + m.X, q.Y + m.Y, 0.0f};
        Platform::Vector3 next = q;
        // One edge is handled per step, X before Y. The step is added again when the position is
        // set: with a band from -10 to 10 and a step of 1 along X, a tile at 9.5 would reach 10.5,
        // so it is put at -10 and ends at -9.
        if (p.X >= MaxPosVector.X) {
            tile->OnTilePositionChanged();
            next = {MinPosVector.X, p.Y, 0.0f};
        } else if (p.X <= MinPosVector.X) {
            tile->OnTilePositionChanged();
            next = {MaxPosVector.X, p.Y, 0.0f};
        } else if (p.Y >= MaxPosVector.Y) {
            tile->OnTilePositionChanged();
            next = {p.X, MinPosVector.Y, 0.0f};
        } else if (p.Y <= MinPosVector.Y) {
            tile->OnTilePositionChanged();
            next = {p.X, MaxPosVector.Y, 0.0f};
        }
        _tilePositions.push_back(next);
    }
    // Positions are set after the whole pass, so the change callbacks above still see the tiles
    // where they stood.
    for (std::size_t i = 0; i < _slideable.size(); ++i)
        if (SlideableBackgroundTileBehaviour* tile = _slideable[i].Get())
            tile->GetTransform()->SetLocalPosition(_tilePositions[i] + m);
}

} // namespace Harrowby
