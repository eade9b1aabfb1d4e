in vec3 vColor;
out vec4 outColor;

void main() { outColor = vec4(ToDisplay(vColor), 1.0); }
