// The sky's dome. What changes slowly across the sky is worked out here.

layout(location = 0) in vec3 aPosition;  // a unit direction

out vec3 vDirection;
out vec3 vClear;  // the cloudless colour

void main() {
    gl_Position = AtInfinity(aPosition);
    vDirection = aPosition;

    float sunward = Sunward(aPosition);
    float low = 1.0 - Saturate(aPosition.y * 1.6);
    vClear = SkyGradient(aPosition.y) * 1.3 + uSunDisc.rgb * (sunward * sunward * (0.03 + 0.38 * low * low));
}
