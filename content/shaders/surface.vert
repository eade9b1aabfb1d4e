// Every mesh of the scene. Diffuse light and fog are worked out here, per vertex: the models are faceted, so
// nothing is lost. Features: SHADOWS, TEXTURED, GLOSSY, BUMPY, SWAYING, GROUND, LAYERED, GRAVEL, TARMAC.

layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aRowX;  // the copy's pose, by rows
layout(location = 5) in vec4 aRowY;
layout(location = 6) in vec4 aRowZ;

uniform vec4 uTint;
uniform vec4 uEmission;  // w: the share of the surface's own colour that glows
uniform vec4 uLighting;  // x: 0 for unlit; y: wrap; z: pull of the normal toward up; w: 1 for double-sided
uniform vec4 uVerge;     // roads: the vertex colour that marks the verge's outer edge

out vec4 vShade;  // the colour out of the sun; w: fog
out vec4 vSun;    // what the sun adds; w: Sunward
#ifdef SHADOWS
out vec4 vShadow;  // w: depth as a share of the shadow distance
#endif
#if defined(LAND) && defined(SHADOWS)
out vec3 vOccluder;
#endif
#if defined(TEXTURED) || defined(LAND)
out vec3 vUv;  // z: alpha; on a road 0 at the crown, 1 at the edges and 2 at the foot of the verges; on ground greenness
#endif
#ifdef LAYERED
out vec2 vOnTerrain;  // 0..1
#endif
#if defined(GLOSSY) || defined(BUMPY)
out vec3 vNormal;
out vec3 vPosition;
#endif

const float HazePerMetre = 0.00055;
const float ShadowNormalOffset = 0.02;  // m

vec3 Sway(vec3 root, float height) {
    float phase = dot(root.xz + uCamera.xz, vec2(0.11, 0.07));
    float bend = height * height * 0.012;
    vec2 lean = uWind.xz * (1.0 + 0.8 * sin(uCamera.w * 1.3 + phase));
    float flutter = uWind.y * sin(uCamera.w * 4.1 + phase * 3.0 + dot(aPosition, vec3(2.1, 1.3, 1.7)));
    return vec3(lean.x * bend, flutter * 0.07 * length(aPosition.xz), lean.y * bend);
}

// Lifts and warms dark greens, which would look like dusk at noon, and lets grass turn to straw and then to white
// as the frost thickens, where it would be mint. Grey rock pales to a warm limestone, which the blue sky would
// otherwise turn to wet concrete.
vec3 Meadow(vec3 albedo) {
    float darkness = Saturate(1.0 - 4.2 * albedo.g);
    albedo += vec3(0.15, 0.165, 0.035) * darkness * Saturate(8.0 * (albedo.g - albedo.b) + 0.2);
    albedo.r += max(albedo.g - albedo.r, 0.0) * Saturate(14.0 * albedo.b - 0.85);
    vec3 pale = mix(vec3(1.5, 1.36, 1.12), vec3(1.5, 1.52, 1.62), Saturate(6.0 * albedo.b - 1.9));
    return mix(albedo, albedo.g * pale, Saturate(8.0 * albedo.b - 1.05));
}

// The sky is brighter on one side of the sun than on the other, so that a slope in shade keeps its relief.
vec3 Ambient(vec3 normal) {
    vec3 around = uAmbientEquator.rgb * (1.0 + 0.75 * (normal.x * uToSun.z - normal.z * uToSun.x));
    return mix(around, normal.y > 0.0 ? uAmbientSky.rgb : uAmbientGround.rgb, abs(normal.y));
}

// The scene's fog, a little haze that gives depth even on a clear day, and a fade that hides the far plane.
float FogAmount(float range) {
    float thickness = uFog.w * range;
    float haze = uSunwardFog.w > 0.0 ? HazePerMetre * range : 0.0;
    float edge = Saturate(range * uSunwardFog.w * 2.0 - 1.0);
    return 1.0 - exp(-thickness * thickness - haze) * (1.0 - 0.4 * edge * edge);
}

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 position = vec3(dot(aRowX, local), dot(aRowY, local), dot(aRowZ, local));
#ifdef SWAYING
    vec3 root = vec3(aRowX.w, aRowY.w, aRowZ.w);
    position += Sway(root, position.y - root.y);
#endif
    gl_Position = uToClip * vec4(position, 1.0);

    vec3 scaled = aNormal / (aRowX.xyz * aRowX.xyz + aRowY.xyz * aRowY.xyz + aRowZ.xyz * aRowZ.xyz);
    vec3 normal = vec3(dot(aRowX.xyz, scaled), dot(aRowY.xyz, scaled), dot(aRowZ.xyz, scaled));
    normal *= inversesqrt(dot(normal, normal) + 1e-12);
    if (uLighting.w * dot(normal, position) > 0.0) normal = -normal;
    vec3 litNormal = normalize(mix(normal, vec3(0.0, 1.0, 0.0), uLighting.z + 1e-4));

    vec3 albedo = ToLinear(aColor.rgb) * uTint.rgb;
#ifdef GROUND
    albedo = Meadow(albedo);
#endif
    float sun = Saturate((dot(litNormal, uToSun.xyz) + uLighting.y) / (1.0 + uLighting.y));
    float range = length(position) + 1e-4;
    vShade = vec4(albedo * (Ambient(litNormal) * uLighting.x + uEmission.w) + uEmission.rgb, FogAmount(range));
    // Thin air is blue whichever way one looks; only thick air glows toward the sun.
    vSun = vec4(albedo * uSunLight.rgb * (sun * uLighting.x), Sunward(position / range) * vShade.w);

#ifdef SHADOWS
    vShadow = uToShadow * vec4(position + normal * ShadowNormalOffset, 1.0);
    vShadow.w = gl_Position.w * uShadow.z;
#endif
#if defined(LAND) && defined(SHADOWS)
    vOccluder = (uToOccluder * vec4(position, 1.0)).xyz;
#endif
#if defined(GRAVEL) || defined(TARMAC)
    bool verge = distance(aColor.rgb, uVerge.rgb) < 0.03;
    vUv = vec3(aUv, verge ? 2.0 : abs(sign(aUv.x)));
#elif defined(GROUND)
    // z: how green the ground is. Snow and bare rock stay clean of the grass's patches.
    vUv = vec3(position.xz + uCamera.xz, Saturate(12.0 * (aColor.g - aColor.b)));
#elif defined(LAYERED)
    vUv = vec3(position.xz + uCamera.xz, 1.0);
    vOnTerrain = aUv;
#elif defined(TEXTURED)
    vUv = vec3(aUv, aColor.a);
#endif
#if defined(GLOSSY) || defined(BUMPY)
    vNormal = normal;
    vPosition = position;
#endif
}
