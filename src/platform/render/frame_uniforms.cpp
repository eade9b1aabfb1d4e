#include "platform/render/frame_uniforms.h"

#include <glm/ext/matrix_transform.hpp>

#include "platform/render/ambient_occluder.h"
#include "platform/render/camera.h"
#include "platform/render/environment.h"
#include "platform/render/light.h"
#include "platform/render/post_processing.h"
#include "platform/render/render_scene.h"
#include "platform/render/wind_zone.h"
#include "platform/scene/game_clock.h"
#include "platform/scene/scene_object.h"

namespace Tervane {
namespace {

constexpr Vec3 Luminance{0.25f, 0.65f, 0.1f};
/// Sunlit ground throws this share of its light back onto walls, trunks and the undersides of things.
constexpr Vec3 GroundBounce{0.15f, 0.125f, 0.08f};
/// What faces the horizon gets this share of that bounce, and this share of the sky's light besides its own.
constexpr float EquatorBounceShare = 0.45f;
constexpr float EquatorSkyShare = 0.4f;
/// The eye adapts to no light darker than this, in any channel, so that a black sky divides nothing by zero.
constexpr float DarkestAdaptedLight = 0.01f;
/// The eye makes up for part of a dim morning or evening: the light on level ground at noon, how much of the
/// shortfall is made up, and the limit.
constexpr float NoonLight = 1.3f;
constexpr float Adaptation = 0.68f;
constexpr float MaxAdaptedGain = 2.4f;
/// It also makes up for part of the light's tint, so that a red evening leaves the land its own colours.
constexpr float TintAdaptation = 0.14f;
/// A red sun and a blue sky add up to mauve. This share of the missing green is put back, which turns it to gold.
constexpr float MauveCorrection = 0.58f;
/// The powers of the eye's gain that sun and shade get: a low sun would burn out whatever faces it, and leave the
/// rest in gloom.
constexpr float SunGainPower = 0.92f;
constexpr float ShadeGainPower = 1.25f;
/// Away from the sun, distant air takes on this much of the sky's blue.
constexpr float FogBlueShare = 0.42f;
/// Toward the sun, distant air glows with this share of the sun disc's colour.
constexpr float SunwardFogGlow = 0.2f;

Vec4 Linear(Color color, float w = 0.0f) { return {ToLinear(color), w}; }

void SetShadows(FrameUniforms& frame, const SceneView& view) {
    if (view.cascades.empty()) return;
    const Mat4 clipToUnit = glm::scale(glm::translate(Mat4(1.0f), Vec3(0.5f)), Vec3(0.5f));
    frame.toShadow = clipToUnit * view.cascades.back().toClip;
    const Mat4 wideToNear = clipToUnit * view.cascades.front().toClip * inverse(frame.toShadow);
    frame.nearCascade = {wideToNear[3].x, wideToNear[3].y, wideToNear[0].x, 0.0f};
    const float texel = 1.0f / view.shadowMapSize;
    frame.shadow = {texel / view.cascades.size(), texel, 1.0f / view.shadowDistance, 0.0f};
}

float AdaptedGain(Vec3 light) {
    return std::min(std::pow(NoonLight / dot(light, Luminance), Adaptation), MaxAdaptedGain);
}

/// A factor on each channel that leaves the light as bright as it was.
Vec3 WhiteBalance(Vec3 light) {
    const float brightness = dot(light, Luminance);
    Vec3 balance = glm::pow(brightness / light, Vec3(TintAdaptation));
    balance.g *= std::pow(std::max(std::sqrt(light.r * light.b) / light.g, 1.0f), MauveCorrection);
    return balance * (brightness / dot(light * balance, Luminance));
}

void SetLight(FrameUniforms& frame, const Light* sun, const AmbientLight& ambient) {
    frame.toSun = Vec4(sun ? -sun->Object().Forward() : Axis::Up, 0.0f);
    frame.sunLight = sun ? Linear(sun->color) * sun->intensity : Vec4(0.0f);

    const bool flat = ambient.mode == AmbientMode::Flat;
    const Vec4 sunOnGround = frame.sunLight * std::max(frame.toSun.y, 0.0f);
    const Vec4 bounce = sunOnGround * Vec4(GroundBounce, 0.0f);
    frame.ambientSky = Linear(ambient.sky);
    frame.ambientGround = Linear(flat ? ambient.sky : ambient.ground) + bounce;
    frame.ambientEquator =
        Linear(flat ? ambient.sky : ambient.equator) + EquatorBounceShare * bounce + EquatorSkyShare * frame.ambientSky;

    const Vec3 lightOnGround = glm::max(Vec3(frame.ambientSky + sunOnGround), DarkestAdaptedLight);
    const Vec4 balance(WhiteBalance(lightOnGround), 0.0f);
    const float gain = AdaptedGain(lightOnGround);
    frame.sunLight *= balance * std::pow(gain, SunGainPower);
    for (Vec4* shade : {&frame.ambientSky, &frame.ambientEquator, &frame.ambientGround})
        *shade *= balance * std::pow(gain, ShadeGainPower);
}

/// Without a sky, glossy surfaces mirror the ambient light.
void SetSky(FrameUniforms& frame, const Material* sky) {
    if (!sky) {
        frame.zenith = frame.ambientSky;
        frame.horizon = frame.ambientEquator;
        frame.ground = frame.ambientGround;
        return;
    }
    frame.zenith = Linear(sky->GetColor("_ZenithColor"));
    frame.horizon = Linear(sky->GetColor("_HorizonColor"));
    frame.ground = Linear(sky->GetColor("_GroundColor"));
    frame.sunDisc = Linear(sky->GetColor("_SunColor"));
    frame.toSunDisc = Vec4(Normalized(Vec3(sky->GetVector("_SunDir"))), 0.0f);
    frame.cloudLit = Linear(sky->GetColor("_CloudColor"));
    frame.cloudShade = Linear(sky->GetColor("_CloudShadow"), sky->GetFloat("_CloudCoverage"));
}

void SetFog(FrameUniforms& frame, const Fog& fog, float farPlane) {
    const Vec3 color = fog.enabled ? ToLinear(fog.color) : Vec3(frame.horizon);
    frame.fog = Vec4(Lerp(color, Vec3(frame.zenith), FogBlueShare), fog.enabled ? fog.density : 0.0f);
    frame.sunwardFog = Vec4(color + SunwardFogGlow * Vec3(frame.sunDisc), fog.enabled ? 1.0f / farPlane : 0.0f);
}

Vec4 Grade(const Camera& camera) {
    if (!camera.postProcessing) return {1.0f, 1.0f, 0.0f, 0.0f};
    static const PostProcessProfile Default;
    const PostProcessVolume* volume = PostProcessVolume::First();
    const PostProcessProfile& profile = volume && volume->sharedProfile ? *volume->sharedProfile : Default;
    return {profile.exposure, profile.saturation, profile.vignette, 0.0f};
}

Mat4 ToOccluder(Vec3 origin) {
    const auto& occluders = The<RenderScene>().occluders;
    // Without one, everything lands at a point far outside the box.
    if (occluders.empty()) return {Vec4(0.0f), Vec4(0.0f), Vec4(0.0f), Vec4(10.0f)};
    const SceneObject& object = occluders.front()->Object();
    return inverse(Transform{object.Position() - origin, object.Rotation(), occluders.front()->extents}.Matrix());
}

Vec4 Wind(float time) {
    const TreeWind* wind = TreeWind::Active();
    const WindZone* zone = wind ? wind->Object().GetComponent<WindZone>() : nullptr;
    if (!zone) return Vec4(0.0f);
    const float gust = zone->windPulseMagnitude * std::sin(time * zone->windPulseFrequency * Tau);
    const Vec3 lean = zone->Object().Forward() * (zone->windMain * (1.0f + gust));
    return {lean.x, zone->windTurbulence, lean.z, 0.0f};
}

}  // namespace

FrameUniforms GatherFrameUniforms(const Camera& camera, const SceneView& view, Int2 pixels) {
    const Environment& environment = The<Environment>();
    const float time = The<GameClock>().Time();

    FrameUniforms frame{};
    frame.toClip = view.toClip;
    frame.camera = Vec4(view.origin, time);
    frame.screen = Vec4(2.0f / Vec2(pixels), 0.0f, 0.0f);
    frame.toOccluder = ToOccluder(view.origin);
    frame.grade = Grade(camera);
    frame.wind = Wind(time);
    SetShadows(frame, view);
    SetLight(frame, The<RenderScene>().Sun(), environment.ambient);
    SetSky(frame, environment.skyMaterial.get());
    SetFog(frame, environment.fog, view.farPlane);
    return frame;
}

}  // namespace Tervane
