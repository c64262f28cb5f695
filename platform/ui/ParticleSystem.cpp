/*
 * Emits, moves and draws short-lived particles as squares. Update passes the frame time to
 * Simulate, which advances and expires the existing particles and then calls Emit for new ones;
 * Populate turns each remaining particle into its own draw command. SimulationSpace decides
 * whether stored positions are screen pixels or local units, and emitting and drawing both depend
 * on that choice.
 */
#include "platform/ui/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/FrameHost.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Platform {
namespace {

constexpr float PI = 3.14159265358979323846f;

Color Mix(Color a, Color b, float t)
{
    return {a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t, a.A + (b.A - a.A) * t};
}

} // namespace

// In world space the origin is fixed in screen pixels at emission, so particles stay behind when
// the emitter moves. Local particles start at zero and follow the element when drawn.
Vector2 ParticleSystem::EmitterOrigin() const
{
    const RectTransform* rect = Rect();
    if (SimulationSpace == Space::World && rect)
        return rect->LocalToScreen().Apply({});
    return {};
}

void ParticleSystem::Emit(int count)
{
    const RectTransform* rect = Rect();
    // In world space speeds are screen pixels: the emitter's scale to the screen applies.
    float scale = 1.0f;
    if (SimulationSpace == Space::World && rect) {
        const Vector2 unit = rect->LocalToScreen().ApplyVector({1.0f, 0.0f});
        scale = std::sqrt(unit.X * unit.X + unit.Y * unit.Y);
    }
    std::uniform_real_distribution<float> spread(-SpreadAngle, SpreadAngle);
    // At the MaxParticles limit the rest of the request is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < MaxParticles; ++i) {
        // 90 degrees points up; a shape rotation of -90 therefore sends particles to the right.
        const float degrees = 90.0f + _shapeRotation.Z + spread(_random);
        const float radians = degrees * PI / 180.0f;
        Particle particle;
        particle.Position = EmitterOrigin();
        particle.Velocity = Vector2{std::cos(radians), std::sin(radians)} * (StartSpeed * scale);
        _particles.push_back(particle);
    }
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f)
        return;
    for (auto& particle : _particles) {
        particle.Age += seconds;
        // The velocity is updated first, so gravity already affects the position in the same step.
        particle.Velocity = particle.Velocity + Gravity * seconds;
        particle.Position = particle.Position + particle.Velocity * seconds;
    }
    // Expired particles go before the emission, which frees their places under MaxParticles. New
    // ones start at age 0 and first move in the next step.
    std::erase_if(_particles, [this](const Particle& p) { return p.Age >= Lifetime; });
    if (_playing && EmissionRate > 0.0f) {
        // The fraction is carried over, as short frames would otherwise never emit. At a rate of
        // 10 and steps of 0.25 s, the first step has 2.5 and emits 2; the next has 0.5 + 2.5 and
        // emits 3.
        _carry += EmissionRate * seconds;
        const int count = static_cast<int>(std::floor(_carry));
        _carry -= static_cast<float>(count);
        Emit(count);
    }
}

void ParticleSystem::OnEnable()
{
    if (PlayOnEnable)
        Play();
}

void ParticleSystem::Update()
{
    if (const FrameHost* host = FrameHost::Current())
        Simulate(static_cast<float>(host->DeltaTime()));
}

void ParticleSystem::Populate(GraphicDrawContext& context)
{
    const RectTransform* rect = Rect();
    if (!rect || _particles.empty())
        return;
    const SpriteSource* source = Sprite.Empty() ? nullptr : SpriteCatalog::Find(Sprite);
    const Affine2D& toScreen = rect->LocalToScreen();
    const Vector2 unit = toScreen.ApplyVector({1.0f, 0.0f});
    const float pixelsPerUnit = std::sqrt(unit.X * unit.X + unit.Y * unit.Y);
    const Platform::Color tint = DrawColor();
    for (const auto& particle : _particles) {
        // A lifetime of 0 or less counts as fully aged, which avoids the division.
        const float t = Lifetime > 0.0f ? std::clamp(particle.Age / Lifetime, 0.0f, 1.0f) : 1.0f;
        // Half the interpolated size in pixels: from 10 to 20 at t = 0.5 the size is 15, so half
        // is 7.5 times the scale.
        const float half = (StartSize + (EndSize - StartSize) * t) * 0.5f * pixelsPerUnit;
        // World positions are already screen pixels; transforming them again would misplace them.
        const Vector2 center = SimulationSpace == Space::World ? particle.Position : toScreen.Apply(particle.Position);
        const Platform::Color color = Mix(StartColor, EndColor, t);
        DrawCommand command;
        command.Kind = source ? DrawKind::Sprite : DrawKind::Solid;
        command.Sprite = source ? &Sprite : nullptr;
        command.Clipped = context.Clipped;
        command.Clip = context.Clip;
        // The offsets are applied in screen space, so the squares stay upright even when the
        // element is rotated.
        command.Corners[0] = {center.X - half, center.Y - half};
        command.Corners[1] = {center.X - half, center.Y + half};
        command.Corners[2] = {center.X + half, center.Y + half};
        command.Corners[3] = {center.X + half, center.Y - half};
        command.Tint = {color.R * tint.R, color.G * tint.G, color.B * tint.B, color.A * tint.A * context.Alpha};
        command.ContentVersion = Version();
        context.Out.push_back(command);
    }
}

} // namespace Platform
