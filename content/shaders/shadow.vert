// A shadow caster, seen from the sun.

layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aRowX;
layout(location = 5) in vec4 aRowY;
layout(location = 6) in vec4 aRowZ;

uniform mat4 uToCascade;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    gl_Position = uToCascade * vec4(dot(aRowX, local), dot(aRowY, local), dot(aRowZ, local), 1.0);
}
