// The sun's disc and glow, and one drifting layer of cloud. The map holds the clouds' density (r) and its slope
// along x (g) and z (b).

uniform sampler2D uMainMap;

in vec3 vDirection;
in vec3 vClear;
out vec4 outColor;

const float CloudScale = 0.26;
const vec2 CloudDrift = vec2(0.0007, 0.0003);  // of the map, per second
const float SunRadiusSquared = 0.00042;        // radians squared

// Colour and cover.
vec4 Cloud(vec3 direction, float glow) {
    // The offset bends the layer down to the horizon, as the curve of the Earth does.
    vec2 uv = direction.xz * (CloudScale / (abs(direction.y) + 0.34)) + CloudDrift * uCamera.w;
    vec3 map = textureLod(uMainMap, uv, 0.0).rgb;
    float density = 0.4 * map.r - (0.4 - 0.5 * uCloudShade.w);
    float cover = smoothstep(0.0, 0.07, density) * smoothstep(0.015, 0.16, direction.y);

    // Seen from below, a cloud is bright on its near, upper edge and on the side of the sun.
    float slope = dot(map.gb - 0.5, direction.xz * 0.9 - uToSunDisc.xz * 0.6);
    float light = Saturate(0.95 - 3.0 * density + 0.65 * slope);
    vec3 color = mix(uCloudShade.rgb * 1.25, uCloudLit.rgb * 1.45, light) + uSunDisc.rgb * (glow * light);
    return vec4(color, cover * 0.96);
}

void main() {
    vec3 direction = normalize(vDirection);
    vec3 fromSun = direction - uToSunDisc.xyz;
    float angleSquared = dot(fromSun, fromSun);
    float glow = 1.1 / (1.0 + angleSquared * 420.0) + 0.3 / (1.0 + angleSquared * 24.0);
    float disc = Saturate((SunRadiusSquared - angleSquared) * 9000.0);
    vec3 color = vClear + uSunDisc.rgb * glow + (uSunDisc.rgb + 0.3) * (disc * 7.0);

    vec4 cloud = Cloud(direction, glow);
    float dither = fract(dot(gl_FragCoord.xy, vec2(0.7549, 0.5698))) - 0.5;
    outColor = vec4(ToDisplay(mix(color, cloud.rgb, cloud.a)) + dither / 255.0, 1.0);
}
