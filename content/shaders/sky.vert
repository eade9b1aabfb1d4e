// The sky's dome, at the far plane. What changes slowly across the sky is worked out here.

layout(location = 0) in vec3 aPosition;  // a unit direction

out vec3 vDirection;
out vec4 vClear;  // the cloudless colour; w: Sunward

void main() {
    gl_Position = (uToClip * vec4(aPosition, 0.0)).xyww;
    vDirection = aPosition;

    float sunward = Sunward(aPosition);
    float low = 1.0 - Saturate(aPosition.y * 1.6);
    vec3 clear = SkyGradient(aPosition.y) * 1.3 + uSunDisc.rgb * (sunward * sunward * (0.05 + 0.4 * low * low));
    vec3 land = mix(FogColor(sunward), uGround.rgb, Saturate(0.35 - aPosition.y * 5.0));
    vClear = vec4(aPosition.y < -0.001 ? land : clear, sunward);
}
