#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/assets/material.h"
#include "platform/core/color.h"
#include "platform/core/maths.h"
#include "platform/core/random.h"
#include "platform/scene/component.h"

namespace Tervane {

/// A colour that changes over 0..1, linearly between keys in ascending order. Without keys it is opaque white.
struct Gradient {
    struct ColorKey {
        Color color;  ///< alpha is not used
        float time;
    };
    struct AlphaKey {
        float alpha;
        float time;
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    Color Evaluate(float time) const;
};

/// Emits puffs from a cone on its object. They drift on in world space, face the camera, and are lit by sun and sky.
/// Main thread only.
class ParticleSystem : public Component {
public:
    /// Each particle draws its own value between the two.
    struct Range {
        float min;
        float max;
    };
    /// Opens along the object's forward axis, turned by `rotation`.
    struct Cone {
        float angle = 25.0f;  ///< degrees between the axis and the rim
        float radius = 1.0f;  ///< m, of the base
        Vec3 rotation{0.0f};  ///< Euler angles, degrees
    };
    /// Factor on the start size, linear over the lifetime.
    struct Growth {
        float atBirth = 1.0f;
        float atDeath = 1.0f;
    };
    struct Particle {
        Vec3 position;    ///< m, world space
        Vec3 velocity;    ///< m/s
        float age;        ///< s
        float lifetime;   ///< s
        float startSize;  ///< m
    };

    Range startLifetime{1.0f, 1.0f};  ///< s
    Range startSpeed{1.0f, 1.0f};     ///< m/s
    Range startSize{1.0f, 1.0f};      ///< m, the side of the square
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    int maxParticles = 1000;
    Cone shape;
    Growth sizeOverLifetime;
    Gradient colorOverLifetime;          ///< multiplies `startColor`
    float emissionRate = 0.0f;           ///< particles per second
    std::shared_ptr<Material> material;  ///< without one nothing is drawn

    /// Oldest first.
    std::span<const Particle> Particles() const { return _particles; }
    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate(float dt) override;

private:
    void Age(float dt);
    void Emit(float dt);
    Particle NewParticle(Vec3 origin);
    float Draw(Range range);

    std::vector<Particle> _particles;
    Random _random{0};       ///< its own, so that what is seen never changes what the game draws by chance
    float _owed = 0.0f;      ///< the fraction of a particle that earlier frames left over
    Vec3 _lastOrigin{0.0f};  ///< m, world space: where the emitter was a frame ago
};

}  // namespace Tervane
