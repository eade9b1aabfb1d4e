// Ranges of far mountains around the horizon, which stand where the stage's terrain ends.

layout(location = 0) in vec3 aPosition;  // a direction
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;     // r: how much air lies in front

out vec3 vColor;

void main() {
    gl_Position = AtInfinity(aPosition);

    vec3 land = uGround.rgb * vec3(0.6, 0.72, 0.6);
    vec3 lit = land * (uAmbientSky.rgb + uSunLight.rgb * Saturate(dot(aNormal, uToSun.xyz)));
    vColor = mix(lit, FogColor(Sunward(normalize(aPosition))), aColor.r);
}
