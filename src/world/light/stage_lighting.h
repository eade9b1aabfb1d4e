#pragma once

/// The stage scene's basic light, which the time of day later refines. Main thread only.
namespace Tervane {

class Camera;

inline constexpr char SunLightName[] = "SunLight";
inline constexpr char SkyMaterialPath[] = "Materials/RealisticSky";

/// The game's sky, if there is one, and daylight from all round. The menu's showroom starts from the same.
void SetSkyAndAmbientLight();

/// Sets fog, sky and ambient light, and creates "SunLight" when the scene has no light at all.
void EnsureSunLight(bool isTarmac);

/// Directional lights that cast shadows get hard ones on a phone and soft ones elsewhere.
void ApplyStageLightingForPlatform();

/// Switches post-processing on for the camera.
void EnsureVeskPostProcessing(Camera& camera);

}  // namespace Tervane
