/*
 * Builds the particle emitters for dust and tyre smoke and works out how fast they should emit. An
 * emitter gets its look once, at creation, from a material that is adapted to whichever shader was
 * found. After that only its rate changes: `DustRate` derives one from the car's motion and
 * surface, and `SetDustRate` hands it to an emitter.
 */
#include "vehicle/car/dust.h"

#include "platform/assets/packaged_assets.h"
#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"
#include "vehicle/rally_car_controller.h"

namespace Tervane {
namespace {

constexpr Color SmokeColor{0.84f, 0.86f, 0.88f, 0.2f};
constexpr Color DustColor{0.8f, 0.64f, 0.45f, 0.26f};
constexpr float MaxDustRate = 48.0f;   ///< particles per second
constexpr float MaxSmokeRate = 34.0f;  ///< particles per second
constexpr float MinDustSpeed = 3.0f;   ///< m/s
constexpr float MinSmokeSpeed = 6.0f;  ///< m/s
constexpr float SkidSideSpeed = 3.0f;  ///< m/s
constexpr float SkidSlip = 0.45f;

// What each part of the car's motion adds to the rate, in particles per second.
constexpr float PerSideSpeed = 4.5f;      ///< per m/s of sliding sideways
constexpr float PerSpeed = 1.35f;         ///< per m/s of speed, on loose ground
constexpr float PerTarmacSlip = 14.0f;    ///< at full slip on tarmac
constexpr float PerLooseSlip = 18.0f;     ///< at full slip on loose ground
constexpr float OffRoadDustRate = 14.0f;  ///< for being off the road

// The basic shaders' numbers for fading by alpha.
constexpr float FadeMode = 2.0f;
constexpr int SourceAlpha = 5;
constexpr int OneMinusSourceAlpha = 10;

std::shared_ptr<const Texture> MakeSoftDisc() {
    constexpr int Size = 64;
    // Pixels run from 0 to 63, so the centre lies at 31.5, between the middle two, and the disc
    // comes out symmetric.
    constexpr float Radius = (Size - 1) * 0.5f;
    const auto texture = std::make_shared<Texture>(Size, Size);
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float outward = length(Vec2(x, y) - Radius) / Radius;
            texture->SetPixel(x, y, {1.0f, 1.0f, 1.0f, Smooth01(1.0f - outward)});
        }
    }
    return texture;
}

std::shared_ptr<const Texture> GetSoftDustTexture() {
    // Drawn on the first call and shared by every dust material from then on.
    static const std::shared_ptr<const Texture> softDustTex = MakeSoftDisc();
    return softDustTex;
}

std::shared_ptr<Material> NewParticleMaterial() {
    // A copy, because the texture, colour and blending set later must not change the packaged
    // material.
    if (const auto packaged = LoadMaterial("Materials/DustParticle")) return std::make_shared<Material>(*packaged);
    // Tried in order of preference. If none is found the result is null, and the emitter is
    // created without a material.
    for (const auto name : {ShaderNames::Particles, ShaderNames::BasicParticles, ShaderNames::BasicSprite}) {
        if (const Shader* shader = Shader::Find(name)) return std::make_shared<Material>(shader);
    }
    return nullptr;
}

void BlendByAlpha(Material& material) {
    // The property names tell the two shader families apart, and each needs its own switches for
    // transparency.
    if (material.HasProperty("_Surface")) {
        material.SetFloat("_Surface", 1.0f);
        material.SetFloat("_Blend", 0.0f);
        material.EnableKeyword("_SURFACE_TYPE_TRANSPARENT");
    } else if (material.HasProperty("_Mode")) {
        material.SetFloat("_Mode", FadeMode);
        material.SetInt("_SrcBlend", SourceAlpha);
        material.SetInt("_DstBlend", OneMinusSourceAlpha);
        // Without depth writes, overlapping puffs do not cut holes in one another.
        material.SetInt("_ZWrite", 0);
        material.EnableKeyword("_ALPHABLEND_ON");
        material.DisableKeyword("_ALPHAPREMULTIPLY_ON");
    } else {
        // A shader with neither property keeps its own blending and render queue.
        return;
    }
    material.DisableKeyword("_ALPHATEST_ON");
    material.SetRenderQueue(RenderQueue::Transparent);
}

std::shared_ptr<Material> MakeDustMaterial() {
    const std::shared_ptr<Material> material = NewParticleMaterial();
    if (!material) return nullptr;
    if (material->HasProperty("_BaseMap")) material->SetTexture("_BaseMap", GetSoftDustTexture());
    material->SetTexture("_MainTex", GetSoftDustTexture());
    material->SetMainColor({1.0f, 1.0f, 1.0f});
    BlendByAlpha(*material);
    return material;
}

}  // namespace

ParticleSystem& CreateDustEmitter(SceneObject& parent, std::string name, Vec3 localPos, bool isTarmac) {
    auto dust = std::make_unique<ParticleSystem>();
    dust->startLifetime = {0.5f, 1.0f};
    dust->startSpeed = {0.8f, 2.2f};
    dust->startSize = {0.35f, 0.75f};
    dust->startColor = isTarmac ? SmokeColor : DustColor;
    // Ample for `DustRate`: at most 48 particles a second living up to 1 s leaves about 48 alive.
    dust->maxParticles = 140;
    dust->shape = {.angle = 26.0f, .radius = 0.18f, .rotation = {-20.0f, 180.0f, 0.0f}};
    dust->sizeOverLifetime = {.atBirth = 0.45f, .atDeath = 1.9f};
    dust->colorOverLifetime = {.colorKeys = {{{0.82f, 0.66f, 0.47f}, 0.0f}, {{0.78f, 0.64f, 0.48f}, 1.0f}},
                               .alphaKeys = {{0.0f, 0.0f}, {0.24f, 0.25f}, {0.0f, 1.0f}}};
    dust->material = MakeDustMaterial();
    // The new child object takes ownership of the system; the returned reference does not.
    return parent.CreateChild(std::move(name), {.position = localPos}).Attach(std::move(dust));
}

float DustRate(const RallyCarController& car) {
    // A car without a body counts as standing still, which ends in a rate of zero on either
    // surface.
    const Vec3 velocity = car.Body() ? car.Body()->Velocity() : Vec3(0.0f);
    const float speed = length(velocity);
    const float sideSpeed = std::abs(dot(velocity, car.Object().Right()));

    if (car.IsOnTarmacRoad()) {
        // The handbrake alone passes this test but adds nothing to the rate, so a straight roll
        // without slip still makes no smoke.
        const bool skidding =
            sideSpeed > SkidSideSpeed || car.GetDebugInputState().handbrake || car.TarmacSlipIntensity() > SkidSlip;
        // Sliding at 4 m/s with a slip of 0.5 gives 18 + 7 = 25 a second; sliding at 10 m/s gives
        // at least 45, cut to 34.
        const float smoke = sideSpeed * PerSideSpeed + car.TarmacSlipIntensity() * PerTarmacSlip;
        return speed > MinSmokeSpeed && skidding ? std::min(smoke, MaxSmokeRate) : 0.0f;
    }
    const float offRoad = car.IsOffRoad() ? OffRoadDustRate : 0.0f;
    // Needs no skid, since rolling raises dust too: 10 m/s with 2 m/s sideways and a slip of 0.3
    // gives 13.5 + 9 + 5.4 = 27.9 a second, or 41.9 off the road.
    const float dust = speed * PerSpeed + sideSpeed * PerSideSpeed + car.LooseSlipIntensity() * PerLooseSlip + offRoad;
    return speed > MinDustSpeed ? std::min(dust, MaxDustRate) : 0.0f;
}

void SetDustRate(ParticleSystem* emitter, float rate) {
    if (emitter) emitter->emissionRate = rate;
}

}  // namespace Tervane
