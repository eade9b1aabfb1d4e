// Every mesh of the scene: its pattern, the sun's shadow, reflections and fog. Features as in surface.vert, and
// CUTOUT, SOFT_SHADOWS, TWO_CASCADES and FINE (detail that the low quality levels do without).

uniform vec4 uTint;
uniform vec4 uFinish;  // x: smoothness; y: metallic; z: alpha cutoff; w: 1 when blended
uniform sampler2D uMainMap;
uniform sampler2D uDetailMap;

in vec4 vShade;
in vec4 vSun;
#if defined(TEXTURED) || defined(LAND)
in vec3 vUv;
#endif
#if defined(GLOSSY) || defined(BUMPY)
in vec3 vNormal;
in vec3 vPosition;
#endif
out vec4 outColor;

#ifdef SHADOWS
uniform highp sampler2DShadow uShadowMap;
in vec4 vShadow;

float Tap(vec2 uv) { return textureLod(uShadowMap, vec3(uv, vShadow.z), 0.0); }

// 0 in shadow, 1 in the sun.
float Sunlight() {
    vec2 uv = vShadow.xy;
    vec2 fromCentre = abs(uv - 0.5);
    float fade = Saturate((max(2.0 * max(fromCentre.x, fromCentre.y), vShadow.w) - 0.8) * 5.2);
#ifdef TWO_CASCADES
    vec2 nearUv = uv * uNearCascade.z + uNearCascade.xy;
    uv = all(lessThan(abs(nearUv - 0.5), vec2(0.49))) ? nearUv : uv + vec2(1.0, 0.0);
    uv.x *= 0.5;
#endif
#ifdef SOFT_SHADOWS
    vec2 a = uShadow.xy * vec2(0.85, 0.35);
    vec2 b = uShadow.xy * vec2(-0.35, 0.85);
    float light = 0.25 * (Tap(uv + a) + Tap(uv - a) + Tap(uv + b) + Tap(uv - b));
#else
    float light = Tap(uv);
#endif
    return mix(light, 1.0, fade);
}
#else
float Sunlight() { return 1.0; }
#endif

// The share of the sky's light that reaches the land beside and under the ambient occluder.
#if defined(LAND) && defined(SHADOWS)
in vec3 vOccluder;

float Skylight() {
    vec3 squared = vOccluder * vOccluder;
    float under = Saturate(1.0 - dot(squared.xz, squared.xz) - squared.y);
    return 1.0 - 0.78 * under * under;
}
#else
float Skylight() { return 1.0; }
#endif

// Pattern: a factor on the surface's linear colour, and its alpha. On roads and ground the main map holds broad
// (r), medium (g) and fine (b) noise, and the detail map grain (r), stone cover (g) and stone brightness (b). All of it is mipmapped,
// and what must last into the distance is stretched along the road, so nothing shimmers.
#if defined(GRAVEL)
vec4 Pattern() {
    vec3 streaks = texture(uMainMap, vUv.xy * vec2(0.23, 0.011)).rgb - 0.5;
    vec3 stones = texture(uDetailMap, vUv.xy * vec2(0.36, 0.27)).rgb;
    vec3 blotches = texture(uMainMap, vUv.xy * vec2(0.12, 0.07)).rgb - 0.5;

    float ragged = vUv.z + blotches.g * 0.9 + blotches.b * 0.7;
    if (ragged > 1.55) discard;

    float fromTrack = abs(abs(vUv.x + 0.9 * streaks.r) - 0.84);
    float track = (1.0 - smoothstep(0.12, 0.66, fromTrack + 0.3 * streaks.g)) * (0.9 + 0.7 * blotches.r);
    float verge = smoothstep(0.7, 1.05, vUv.z + blotches.r * 0.5 + blotches.g * 0.35);
    float loose = (1.0 - 0.85 * track) * (0.7 + 0.3 * verge + 1.2 * blotches.g);

    // Dust greys the red earth; the tracks are swept down to packed, darker ground.
    vec3 tone = mix(vec3(1.0, 1.27, 1.85), vec3(0.76, 0.86, 1.12), track);
    tone = mix(tone, vec3(0.92, 1.22, 1.5), verge);
    tone *= 0.95 + 0.35 * blotches.r + 0.25 * blotches.g + 0.3 * streaks.b + (stones.r - 0.5) * (0.6 - 0.25 * track);
    vec3 stone = vec3(0.95, 1.42, 2.6) * (stones.b * 2.0);
    return vec4(mix(tone, stone, stones.g * Saturate(loose)), 1.0);
}
#elif defined(TARMAC)
// The share of a pixel that lies between two values of x.
float Band(float x, float from, float to) {
    float width = fwidth(x) + 1e-5;
    return Saturate((min(x + 0.5 * width, to) - max(x - 0.5 * width, from)) / width);
}

float Repair(vec2 uv) {
    const float SectionLength = 37.0;  // m; each section may hold one patch
    float section = floor(uv.y / SectionLength);
    vec3 pick = fract(section * vec3(0.6180, 0.7549, 0.5698));
    float left = pick.x * 4.0 - 2.8;
    float start = section * SectionLength + 4.0;
    return Band(uv.x, left, left + 0.9 + pick.y) * Band(uv.y, start, start + 3.0 + 9.0 * pick.z) * step(0.3, pick.y);
}

vec4 Pattern() {
    vec3 streaks = texture(uMainMap, vUv.xy * vec2(0.23, 0.011)).rgb - 0.5;
    vec3 stones = texture(uDetailMap, vUv.xy * vec2(0.6, 0.45)).rgb;
    vec3 blotches = texture(uMainMap, vUv.xy * vec2(0.12, 0.07)).rgb - 0.5;
    float line = Band(vUv.z, 0.895, 0.935) * Saturate(1.0 + 0.9 * blotches.b + (stones.r - 0.5));
    float repair = Repair(vUv.xy);

    if (vUv.z + blotches.g * 0.7 + blotches.b * 0.5 > 1.7) discard;

    float track = 1.0 - smoothstep(0.1, 0.6, abs(abs(vUv.x + 0.6 * streaks.r) - 0.86));
    float wear = 1.0 + 0.4 * blotches.r + 0.2 * blotches.g + 0.2 * streaks.b - 0.17 * track;
    vec3 tone = vec3(3.2, 2.8, 2.25) * mix(wear, 0.7, repair) * (1.0 + (stones.r - 0.5) * 0.7);
    tone = mix(tone, vec3(23.0, 20.0, 15.0), line);
    float verge = smoothstep(1.0, 1.14, vUv.z + blotches.b * 0.3);
    vec3 chippings = vec3(2.6, 2.4, 1.9) * mix(0.5 + stones.r, stones.b * 2.6, stones.g);
    return vec4(mix(tone, chippings, verge), 1.0);
}
#elif defined(GROUND)
vec4 Pattern() {
    vec3 noise = texture(uMainMap, vUv.xy * 0.031).rgb - 0.5;
    float growth = smoothstep(-0.06, 0.1, noise.r + 0.45 * noise.g + 0.3 * noise.b) * vUv.z;
    vec3 tone = mix(vec3(1.06, 1.02, 1.0), vec3(0.82, 0.93, 0.78), growth) * (1.0 + 0.16 * noise.b);
    // Hillsides a few hundred metres across, some lusher and some sunburnt, so that far land is not one flat tint.
    float lush = (texture(uMainMap, vUv.xy * 0.0041 + 0.37).r - 0.5) * vUv.z;
    tone *= vec3(1.0) + max(lush, 0.0) * vec3(-0.7, 0.15, -0.25) + max(-lush, 0.0) * vec3(0.4, 0.15, -0.45);
#ifdef FINE
    tone *= 0.84 + 0.32 * texture(uDetailMap, vUv.xy * 0.19).r;
#endif
    return vec4(tone, 1.0);
}
#elif defined(LAYERED)
// A terrain: the main map holds the weights of four layers, and the detail map the same noise as above.
uniform sampler2D uLayerMaps[4];
uniform vec4 uLayerRepeats;  // per metre
in vec2 vOnTerrain;

vec4 Pattern() {
    vec3 a = texture(uLayerMaps[0], vUv.xy * uLayerRepeats.x).rgb;
    vec3 b = texture(uLayerMaps[1], vUv.xy * uLayerRepeats.y).rgb;
    vec3 c = texture(uLayerMaps[2], vUv.xy * uLayerRepeats.z).rgb;
    vec3 d = texture(uLayerMaps[3], vUv.xy * uLayerRepeats.w).rgb;
    vec3 noise = texture(uDetailMap, vUv.xy * 0.017).rgb - 0.5;

    // The weights are metres apart. Noise frays the borders, and there a layer's bright tops outlast its hollows.
    vec4 fray = vec4(noise.b, -noise.b, noise.g, -noise.g) + vec4(a.g, b.g, c.g, d.g);
    vec4 weights = texture(uMainMap, vOnTerrain) * max(0.3 + 1.6 * fray, 0.05);
    weights *= weights;
    weights *= weights;
    vec3 color = (a * weights.x + b * weights.y + c * weights.z + d * weights.w) / (dot(weights, vec4(1.0)) + 1e-12);
    return vec4(ToLinear(color) * (1.0 + vec3(0.55, 0.36, 0.3) * (noise.r + 0.6 * noise.g)), 1.0);
}
#elif defined(TEXTURED)
vec4 Pattern() {
    vec4 texel = texture(uMainMap, vUv.xy);
    return vec4(ToLinear(texel.rgb), texel.a * mix(1.0, vUv.z, uFinish.w));
}
#else
vec4 Pattern() { return vec4(1.0); }
#endif

#ifdef BUMPY
// A factor on the sunlight for the slope in the normal map. The tangents come from the screen-space derivatives.
float Relief() {
    vec3 normal = normalize(vNormal);
    vec3 alongY = cross(normal, dFdx(vPosition));
    vec3 alongX = cross(dFdy(vPosition), normal);
    vec2 slope = texture(uDetailMap, vUv.xy).xy * 2.0 - 1.0;
    vec3 tangent = alongX * dFdx(vUv.x) + alongY * dFdy(vUv.x);
    vec3 bitangent = alongX * dFdx(vUv.y) + alongY * dFdy(vUv.y);
    float scale = inversesqrt(max(dot(tangent, tangent), dot(bitangent, bitangent)) + 1e-20);
    return max(1.0 - 1.5 * scale * dot(tangent * slope.x + bitangent * slope.y, uToSun.xyz), 0.0);
}
#endif

#ifdef GLOSSY
// Lays a clear coat over the diffuse colour: the sky and the land mirrored by Fresnel's rule, and the sun's glint.
vec4 Coat(vec4 diffuse, float sunlight) {
    vec3 normal = normalize(vNormal);
    vec3 view = normalize(vPosition);
    vec3 mirrored = reflect(view, normal);
    float smoothness = uFinish.x;
    float blur = 0.02 + (1.0 - smoothness) * 0.5;
    vec3 land = uGround.rgb * (0.6 + 0.45 * mirrored.y);
    vec3 surroundings = mix(land, SkyGradient(mirrored.y) * 1.5, smoothstep(-blur, blur, mirrored.y - 0.04));

    float grazing = 1.0 - abs(dot(view, normal));
    float grazing2 = grazing * grazing;
    float fresnel = smoothness * smoothness * (0.06 + 0.55 * grazing2 * grazing2 + 0.3 * uFinish.y);
    float sharpness = exp2(2.0 + 7.0 * smoothness);
    float glint = 1.0 / (1.0 + sharpness * (1.0 - dot(mirrored, uToSun.xyz)));
    vec3 shine = uSunLight.rgb * (glint * glint * (0.04 + sharpness * 0.006) * sunlight);

    float own = diffuse.a * (1.0 - fresnel);
    float alpha = own + fresnel;
    return vec4((diffuse.rgb * own + surroundings * (fresnel * (0.55 + 0.45 * sunlight)) + shine) / alpha, alpha);
}
#endif

void main() {
    vec4 pattern = Pattern();
#ifdef CUTOUT
    if (pattern.a * uTint.a < uFinish.z) discard;
#endif
    float sunlight = Sunlight();
#ifdef BUMPY
    sunlight *= Relief();
#endif
    float alpha = mix(1.0, Saturate(pattern.a * uTint.a), uFinish.w);
    vec4 color = vec4(pattern.rgb * (vShade.rgb * Skylight() + vSun.rgb * sunlight), alpha);
#ifdef GLOSSY
    color = Coat(color, sunlight);
#endif
    outColor = vec4(ToDisplay(mix(color.rgb, FogColor(vSun.w), vShade.w)), color.a);
}
