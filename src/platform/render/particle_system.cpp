/*
 * Simulates puffs on the CPU. Each late update first ages, moves and removes the living particles,
 * then emits new ones along the emitter's path since the last frame. Size and colour are not
 * stored but worked out on request from the share of its lifetime that a particle has spent.
 */
#include "platform/render/particle_system.h"

#include "platform/render/render_scene.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

/// An emitter that moved further than this in one frame was put there, and leaves no trail.
constexpr float MaxTrailStep = 10.0f;  // m

template <class Key, class Value>
Value Interpolate(const std::vector<Key>& keys, Value Key::*value, float time, Value fallback) {
    if (keys.empty()) return fallback;
    // The binary search needs ascending keys. It finds the first key later than `time`, so the two
    // keys blended below never share a time; outside the keys the nearest end's value holds.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return keys.front().*value;
    if (next == keys.end()) return keys.back().*value;
    const Key& previous = *(next - 1);
    return Lerp(previous.*value, (*next).*value, InverseLerp(previous.time, next->time, time));
}

}  // namespace

Color Gradient::Evaluate(float time) const {
    const float alpha = Interpolate(alphaKeys, &AlphaKey::alpha, time, 1.0f);
    return Interpolate(colorKeys, &ColorKey::color, time, Colors::White).WithAlpha(alpha);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    return particle.startSize *
           Lerp(sizeOverLifetime.atBirth, sizeOverLifetime.atDeath, particle.age / particle.lifetime);
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    return startColor * colorOverLifetime.Evaluate(particle.age / particle.lifetime);
}

void ParticleSystem::OnEnable() {
    auto& systems = The<RenderScene>().particleSystems;
    systems.push_back(this);
    _random = Random(static_cast<std::uint32_t>(systems.size()));
    // Otherwise the first emission could trail from wherever the emitter was before.
    _lastOrigin = Object().Position();
}

void ParticleSystem::OnDisable() {
    std::erase(The<RenderScene>().particleSystems, this);
    _particles.clear();
}

void ParticleSystem::LateUpdate(float dt) {
    // Ageing goes first so that new particles are shown at their birth place with age 0.
    Age(dt);
    Emit(dt);
}

void ParticleSystem::Age(float dt) {
    for (Particle& particle : _particles) {
        particle.age += dt;
        particle.position += particle.velocity * dt;
    }
    // Keeps the order, and with it the promise that `Particles` lists the oldest first.
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleSystem::Emit(float dt) {
    const Vec3 origin = Object().Position();
    const Vec3 from = distance(_lastOrigin, origin) < MaxTrailStep ? _lastOrigin : origin;
    _lastOrigin = origin;

    if (emissionRate > 0.0f) _owed += emissionRate * dt;
    // At 50 per second, a frame of 0.03 s owes 1.5: one is due now and 0.5 carries over. Particles
    // refused by the limit below are not owed later.
    const int due = FloorToInt(_owed);
    _owed -= static_cast<float>(due);

    // Spread along the frame's path, so that a fast emitter leaves a trail and not a row of clumps.
    const int count = std::min(due, maxParticles - static_cast<int>(_particles.size()));
    for (int i = 1; i <= count; ++i)
        _particles.push_back(NewParticle(Lerp(from, origin, static_cast<float>(i) / count)));
}

ParticleSystem::Particle ParticleSystem::NewParticle(Vec3 origin) {
    const Quat cone = Object().Rotation() * Euler(shape.rotation);
    const float around = _random.Range(0.0f, Tau);
    // The root spreads the particles evenly over the disc, where half the radius holds only a
    // quarter of the area: a draw of 0.25 gives 0.5.
    const float towardRim = std::sqrt(_random.Next());
    const Vec3 outward(std::cos(around), std::sin(around), 0.0f);
    // Uses the same share as the position, so a particle from the center flies along the axis, and
    // one halfway out tilts by 12.5 of 25 degrees.
    const float tilt = shape.angle * DegToRad * towardRim;
    const Vec3 direction = outward * std::sin(tilt) + Axis::Forward * std::cos(tilt);
    return {
        .position = origin + cone * (outward * (shape.radius * towardRim)),
        .velocity = cone * direction * Draw(startSpeed),
        .age = 0.0f,
        .lifetime = Draw(startLifetime),
        .startSize = Draw(startSize),
    };
}

float ParticleSystem::Draw(Range range) { return _random.Range(range.min, range.max); }

}  // namespace Tervane
