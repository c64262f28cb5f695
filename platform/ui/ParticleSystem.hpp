#pragma once
// Particles drawn on a canvas: an emitter at the element's pivot sends out sprites (or small
// quads) along its shape's direction (up, turned by the shape rotation about Z, spread by an
// angle), which fly, fall with gravity, grow or shrink and fade over their lifetime. In world
// space the particles stay where they were emitted when the emitter moves (a trail); in local
// space they move with it. Draws are made in the layout like any graphic; the simulation runs in
// Update with the scaled frame time and a seeded generator, so a run repeats exactly.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/scene/Vector.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {

class ParticleSystem : public Graphic {
public:
    enum class Space { Local, World };

    float EmissionRate = 20.0f; // particles per second while playing
    int MaxParticles = 64;
    float Lifetime = 0.6f; // seconds
    float StartSpeed = 120.0f; // canvas units per second
    float StartSize = 16.0f;
    float EndSize = 4.0f;
    Platform::Color StartColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color EndColor{1.0f, 1.0f, 1.0f, 0.0f};
    float SpreadAngle = 20.0f; // degrees either side of the direction
    Vector2 Gravity;
    SpriteRef Sprite;
    Space SimulationSpace = Space::World;
    bool PlayOnEnable = true;

    // The emitter's shape rotation (degrees); Z turns the emission direction.
    Vector3 ShapeRotation() const { return _shapeRotation; }
    void SetShapeRotation(Vector3 rotation) { _shapeRotation = rotation; }

    void Play() { _playing = true; }
    void Stop() { _playing = false; }
    void Clear() { _particles.clear(); }
    bool IsPlaying() const { return _playing; }
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    void SetSeed(std::uint32_t seed) { _random.seed(seed); }
    // Advances the particles by seconds (Update does it with the frame time).
    void Simulate(float seconds);

    void Populate(GraphicDrawContext& context) override;
    // Particles take no pointer input.
    bool HitsLocalPoint(Vector2) const override { return false; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    struct Particle {
        Vector2 Position; // local units, or screen pixels in world space
        Vector2 Velocity; // per second, in the same space
        float Age = 0.0f;
    };
    Vector2 EmitterOrigin() const;

    std::vector<Particle> _particles;
    Vector3 _shapeRotation;
    bool _playing = false;
    float _carry = 0.0f;
    std::mt19937 _random{12345u};
};

} // namespace Platform
