// What every shader of the scene shares; the renderer puts it in front of each. The block mirrors FrameUniforms.
// Colours are linear. Positions are in world axes but relative to the camera, which keeps them precise far from
// the origin.

layout(std140) uniform Frame {
    mat4 uToClip;
    mat4 uToShadow;      // to the widest cascade, 0..1 on each axis
    mat4 uToOccluder;    // to the ambient occluder's box, -1..1 on each axis
    vec4 uNearCascade;   // from there to the near cascade: xy offset, z scale
    vec4 uShadow;        // xy: a texel of the atlas; z: 1 / shadow distance
    vec4 uCamera;        // xyz: world position; w: seconds of game time
    vec4 uToSun;
    vec4 uSunLight;
    vec4 uAmbientSky;
    vec4 uAmbientEquator;
    vec4 uAmbientGround;
    vec4 uFog;           // w: density
    vec4 uSunwardFog;    // the fog's colour toward the sun; w: 1 / far plane, or 0 without fog
    vec4 uGrade;         // exposure, saturation, vignette
    vec4 uScreen;        // xy: 2 / size in pixels
    vec4 uWind;          // xz: lean; y: flutter
    vec4 uZenith;
    vec4 uHorizon;
    vec4 uGround;
    vec4 uSunDisc;
    vec4 uToSunDisc;
    vec4 uCloudLit;
    vec4 uCloudShade;    // w: coverage
};

#if defined(GROUND) || defined(LAYERED) || defined(GRAVEL) || defined(TARMAC)
#define LAND
#endif

float Saturate(float x) { return clamp(x, 0.0, 1.0); }

// A cubic fit of the sRGB curve.
vec3 ToLinear(vec3 c) { return c * (c * (c * 0.305306 + 0.682171) + 0.012523); }

// The clip position of a direction. Its depth is left to the depth range.
vec4 AtInfinity(vec3 direction) { return uToClip * vec4(direction, 0.0) * vec4(1.0, 1.0, 0.0, 1.0); }

// 1 looking at the sun, falling off smoothly to 0 looking away.
float Sunward(vec3 direction) {
    float facing = 0.5 + 0.5 * dot(direction, uToSun.xyz);
    facing *= facing;
    return facing * facing;
}

vec3 FogColor(float sunward) { return mix(uFog.rgb, uSunwardFog.rgb, sunward); }

// The cloudless sky at a height (the sine of the elevation) above the horizon.
vec3 SkyGradient(float height) {
    float low = 1.0 - Saturate(height);
    float low2 = low * low;
    float low4 = low2 * low2;
    // Blended as the eye sees it, or the bright horizon would wash out the blue.
    float share = low2 * 0.4 + low4 * low2 * 0.6;
    vec3 root = mix(sqrt(uZenith.rgb), sqrt(uHorizon.rgb), share);
    // Between a warm horizon and the blue the air is pale; a straight blend would be mauve.
    root += vec3(0.1, 0.62, 0.42) * (share * (1.0 - share) * Saturate(uHorizon.r - uHorizon.b));
    return root * root;
}

#ifdef FRAGMENT
// From linear light to the screen: grade, a soft shoulder in place of clipping, and a fit of the sRGB curve.
vec3 ToDisplay(vec3 light) {
    vec2 fromCentre = gl_FragCoord.xy * uScreen.xy - 1.0;
    float corner = 0.5 * dot(fromCentre, fromCentre);
    light *= uGrade.x * (1.0 - uGrade.z * corner * corner);
    light = max(mix(vec3(dot(light, vec3(0.25, 0.65, 0.1))), light, uGrade.y), 0.0);
    // A pure colour pales as it overflows, and so keeps its shading.
    light += 0.028 * max(max(light.r, max(light.g, light.b)) - 0.7, 0.0);
    light *= inversesqrt(1.0 + 0.72 * light * light);
    return light * inversesqrt(light + 0.004) * (1.11 - 0.11 * light);
}
#endif
