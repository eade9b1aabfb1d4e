// The GUI's draw list, in pixels from the top left.

layout(location = 0) in vec2 aPosition;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;

uniform vec2 uSize;

out vec2 vUv;
out vec4 vColor;

void main() {
    gl_Position = vec4((aPosition / uSize * 2.0 - 1.0) * vec2(1.0, -1.0), 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
