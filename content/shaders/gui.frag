// The GUI is blended on raw sRGB values.

uniform sampler2D uMainMap;

in vec2 vUv;
in vec4 vColor;
out vec4 outColor;

void main() { outColor = texture(uMainMap, vUv) * vColor; }
