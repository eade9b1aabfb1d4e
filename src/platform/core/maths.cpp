/*
 * Builds, blends and takes apart rotations, and measures angles between directions, with a defined
 * answer for vectors too short to have a direction. Several functions test for the zero vector
 * that `Normalized` gives for these. `FromToRotation` carries the vector `Slerp`, and stands in
 * when `LookRotation` finds no sideways axis.
 */
#include "platform/core/maths.h"

#include <glm/gtc/quaternion.hpp>

namespace Tervane {
namespace {

// A steep vector is crossed with Right, since its cross product with Up would nearly vanish.
Vec3 AnyPerpendicular(Vec3 unit) { return Normalized(cross(std::abs(unit.y) < 0.9f ? Axis::Up : Axis::Right, unit)); }

}  // namespace

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal) {
    const float normalSq = LengthSq(normal);
    return normalSq > 1e-30f ? v - normal * (dot(v, normal) / normalSq) : v;
}

float AngleBetween(Vec3 a, Vec3 b) {
    const float scale = std::sqrt(LengthSq(a) * LengthSq(b));
    // Rounding can carry the cosine just past 1, where acos gives NaN.
    return scale < 1e-15f ? 0.0f : std::acos(Clamp(dot(a, b) / scale, -1.0f, 1.0f)) * RadToDeg;
}

float SignedAngle(Vec3 a, Vec3 b, Vec3 axis) { return AngleBetween(a, b) * Sign(dot(axis, cross(a, b))); }

Vec3 Slerp(Vec3 from, Vec3 to, float t) {
    const Vec3 start = Normalized(from);
    if (start == Vec3(0.0f) || Normalized(to) == Vec3(0.0f)) return Lerp(from, to, t);
    // From (2, 0, 0) to (0, 0, 4) at 0.5, this gives a direction turned 45 degrees and a length of
    // 3.
    return Slerp(NoRotation, FromToRotation(from, to), t) * start * Lerp(length(from), length(to), t);
}

Quat Euler(float pitchDeg, float yawDeg, float rollDeg) {
    return AngleAxis(yawDeg, Axis::Up) * AngleAxis(pitchDeg, Axis::Right) * AngleAxis(rollDeg, Axis::Forward);
}

Vec3 EulerAngles(Quat rotation) {
    const Vec3 right = rotation * Axis::Right;
    const Vec3 up = rotation * Axis::Up;
    const Vec3 forward = rotation * Axis::Forward;
    const float level = length(XZ(forward));
    const float pitch = std::atan2(-forward.y, level);
    // Looking straight up or down, yaw and roll are the same turn, and it is counted as yaw.
    const bool vertical = level < 1e-4f;
    const float yaw = vertical ? std::atan2(-right.z, right.x) : std::atan2(forward.x, forward.z);
    const float roll = vertical ? 0.0f : std::atan2(right.y, up.y);

    // fmod keeps the sign, so 360 is added first: -90 becomes 270.
    const auto wrapped = [](float radians) { return std::fmod(radians * RadToDeg + 360.0f, 360.0f); };
    return {wrapped(pitch), wrapped(yaw), wrapped(roll)};
}

Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 unit = Normalized(axis);
    return unit == Vec3(0.0f) ? NoRotation : glm::angleAxis(degrees * DegToRad, unit);
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 z = Normalized(forward);
    if (z == Vec3(0.0f)) return NoRotation;
    const Vec3 x = Normalized(cross(up, z));
    if (x == Vec3(0.0f)) return FromToRotation(Axis::Forward, z);
    return glm::normalize(glm::quat_cast(glm::mat3(x, cross(z, x), z)));
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = Normalized(from);
    const Vec3 b = Normalized(to);
    const float cosine = dot(a, b);
    // For opposite directions the cosine term and the cross product below both vanish, leaving no
    // axis.
    if (cosine < -0.999999f) return AngleAxis(180.0f, AnyPerpendicular(a));
    // Normalizing halves the angle: at 90 degrees, (1, axis) gets w = 0.707, the cosine of 45. A
    // zero input gives no rotation.
    return glm::normalize(Quat(1.0f + cosine, cross(a, b)));
}

Quat Slerp(Quat from, Quat to, float t) { return glm::normalize(glm::slerp(from, to, Clamp01(t))); }

Mat4 Transform::Matrix() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0.0f), Vec4(axes[1] * scale.y, 0.0f), Vec4(axes[2] * scale.z, 0.0f),
            Vec4(position, 1.0f)};
}

}  // namespace Tervane
