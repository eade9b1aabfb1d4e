// Copies the picture, scaled to the screen. The edge filter finds the direction of an edge from the brightness at
// the pixel's four corners, and averages along it.

uniform sampler2D uMainMap;

in vec2 vUv;
out vec4 outColor;

const float LeastContrast = 0.045;  // grain on the road stays crisp
const float LongestReach = 1.8;     // pixels each way

vec3 At(vec2 pixels) { return textureLod(uMainMap, vUv + pixels * uScreen.xy * 0.5, 0.0).rgb; }
float Brightness(vec2 pixels) { return dot(At(pixels).rg, vec2(0.4, 0.6)); }

void main() {
#ifndef FILTER_EDGES
    outColor = texture(uMainMap, vUv);
#else
    float rising = Brightness(vec2(0.5, 0.5)) - Brightness(vec2(-0.5, -0.5));
    float falling = Brightness(vec2(0.5, -0.5)) - Brightness(vec2(-0.5, 0.5));
    vec2 along = vec2(falling - rising, falling + rising);
    vec2 size = abs(along) + 1e-4;
    float strength = smoothstep(LeastContrast, 2.0 * LeastContrast, max(size.x, size.y));

    // The nearer an edge lies to a row or a column, the longer its steps.
    float stepLength = max(size.x, size.y) / (min(size.x, size.y) + 0.02);
    vec2 reach = along * (strength * min(0.35 + 0.3 * stepLength, LongestReach) / length(size));
    outColor = vec4((At(reach) + At(-reach) + 0.5 * At(vec2(0.0))) / 2.5, 1.0);
#endif
}
