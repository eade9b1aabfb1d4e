/// Vectors, rotations and the small numeric habits that the whole game shares.
///
/// Space is left-handed: x right (east), y up, z forward (north). The cross product is the ordinary component formula,
/// so up × forward = right. Euler angles are degrees, applied as yaw(y) · pitch(x) · roll(z).
#pragma once

#include <algorithm>
#include <cmath>
#include <glm/ext/quaternion_common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <numbers>

namespace Tervane {

// GLM leaves a value declared without an initialiser undefined: write `Vec3 v{};` and `Quat q = NoRotation;`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Int2 = glm::ivec2;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float Pi = std::numbers::pi_v<float>;
inline constexpr float Tau = 2.0f * Pi;
inline constexpr float DegToRad = Pi / 180.0f;
inline constexpr float RadToDeg = 180.0f / Pi;
inline constexpr float MsToKmh = 3.6f;

namespace Axis {
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
}  // namespace Axis

inline constexpr Quat NoRotation{1.0f, 0.0f, 0.0f, 0.0f};

/// Unlike std::clamp it is defined for low > high: the lower bound is tested first.
template <class T>
constexpr T Clamp(T value, T low, T high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
constexpr float Square(float value) { return value * value; }
/// -1 or 1; zero counts as positive.
constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}
/// Where `value` lies between the two, clamped to 0..1; 0 when they are equal.
constexpr float InverseLerp(float from, float to, float value) {
    return from != to ? Clamp01((value - from) / (to - from)) : 0.0f;
}
/// The S-curve 3t² - 2t³ of a clamped t.
constexpr float Smooth01(float t) {
    t = Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}
constexpr float MoveTowards(float current, float target, float maxStep) {
    const float gap = target - current;
    return gap <= maxStep && -gap <= maxStep ? target : current + Sign(gap) * maxStep;
}
/// The blend factor that closes on a target at `rate` per second, whatever the frame rate.
inline float ExpBlend(float rate, float dt) { return Clamp01(1.0f - std::exp(-rate * dt)); }
/// Wraps into 0..length.
inline float Repeat(float value, float length) {
    return Clamp(value - std::floor(value / length) * length, 0.0f, length);
}
/// Wraps into 0..count-1, negative indices too.
constexpr int WrapIndex(int index, int count) { return (index % count + count) % count; }
/// The shortest turn between two angles, in -180..180 degrees.
inline float DeltaAngle(float fromDeg, float toDeg) {
    const float turn = Repeat(toDeg - fromDeg, 360.0f);
    return turn > 180.0f ? turn - 360.0f : turn;
}

/// Truncates. Safe for any input: NaN gives 0 and the result stays within ±10⁹, so small sums cannot overflow.
constexpr int ToInt(float value) { return value == value ? static_cast<int>(Clamp(value, -1e9f, 1e9f)) : 0; }
inline int FloorToInt(float value) { return ToInt(std::floor(value)); }
inline int CeilToInt(float value) { return ToInt(std::ceil(value)); }
/// Halves go to the even neighbour.
inline int RoundToInt(float value) { return ToInt(std::nearbyint(value)); }

using glm::cross;
using glm::distance;
using glm::dot;
using glm::inverse;
using glm::length;

inline float LengthSq(Vec2 v) { return dot(v, v); }
inline float LengthSq(Vec3 v) { return dot(v, v); }
/// The zero vector for anything shorter than 1e-5.
template <glm::length_t N>
glm::vec<N, float> Normalized(glm::vec<N, float> v) {
    const float size = length(v);
    return size > 1e-5f ? v / size : glm::vec<N, float>(0.0f);
}
template <glm::length_t N>
glm::vec<N, float> ClampLength(glm::vec<N, float> v, float maxLength) {
    const float size = length(v);
    return size > maxLength ? v * (maxLength / size) : v;
}
inline bool IsFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
/// The vector with its height removed.
constexpr Vec3 Horizontal(Vec3 v) { return {v.x, 0.0f, v.z}; }
/// The vector as seen on a map: (x, z).
constexpr Vec2 XZ(Vec3 v) { return {v.x, v.z}; }
/// A segment shorter than a thousandth counts as its start.
inline float DistanceToSegmentSq(Vec2 point, Vec2 from, Vec2 to) {
    const Vec2 along = to - from;
    const float share = LengthSq(along) > 1e-6f ? dot(point - from, along) / LengthSq(along) : 0.0f;
    return LengthSq(point - Lerp(from, to, share));
}

Vec3 ProjectOnPlane(Vec3 v, Vec3 normal);
/// Degrees, 0..180; 0 when either vector is zero.
float AngleBetween(Vec3 a, Vec3 b);
/// Degrees, positive when the turn from `a` to `b` is positive about `axis`.
float SignedAngle(Vec3 a, Vec3 b, Vec3 axis);
/// Turns the direction and blends the length; t is clamped.
Vec3 Slerp(Vec3 from, Vec3 to, float t);

/// Positive pitch turns +z down, positive yaw turns +z toward +x.
Quat Euler(float pitchDeg, float yawDeg, float rollDeg);
inline Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
/// (pitch, yaw, roll), each in 0..360.
Vec3 EulerAngles(Quat rotation);
Quat AngleAxis(float degrees, Vec3 axis);
/// Turns +z onto `forward`, keeping +y as near to `up` as it can. A zero `forward` gives no rotation.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
/// The shortest rotation that turns one direction onto the other.
Quat FromToRotation(Vec3 from, Vec3 to);
/// Along the shorter arc; t is clamped.
Quat Slerp(Quat from, Quat to, float t);

/// A placement: scale, then rotate, then move.
struct Transform {
    Vec3 position{0.0f};
    Quat rotation = NoRotation;
    Vec3 scale{1.0f};

    Vec3 Right() const { return rotation * Axis::Right; }
    Vec3 Up() const { return rotation * Axis::Up; }
    Vec3 Forward() const { return rotation * Axis::Forward; }
    Vec3 TransformPoint(Vec3 local) const { return position + rotation * (scale * local); }
    Vec3 InverseTransformPoint(Vec3 outer) const { return InverseTransformDirection(outer - position) / scale; }
    Vec3 TransformDirection(Vec3 local) const { return rotation * local; }
    Vec3 InverseTransformDirection(Vec3 outer) const { return glm::conjugate(rotation) * outer; }
    Mat4 Matrix() const;

    /// The placement of a child. Scales multiply axis by axis, so nothing is ever sheared.
    Transform operator*(const Transform& child) const {
        return {TransformPoint(child.position), rotation * child.rotation, scale * child.scale};
    }
};

}  // namespace Tervane
