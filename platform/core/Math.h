#pragma once
// Vectors, rotations and colours in the engine's conventions: Y up, Z forward,
// Euler angles in degrees applied Z, then X, then Y, and read back in [0, 360).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace pg {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = INFINITY;

namespace vec3 {
inline constexpr Vec3 zero{0, 0, 0};
inline constexpr Vec3 one{1, 1, 1};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
}  // namespace vec3

inline Quat identityQuat() { return Quat(1, 0, 0, 0); }

// Rotation from Euler degrees: Z first, then X, then Y (about the fixed axes).
Quat euler(Vec3 degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// Euler degrees of a rotation, each in [0, 360).
Vec3 eulerAngles(const Quat& q);
Quat angleAxis(float degrees, Vec3 axis);
// Rotation that looks along forward with the given up; identity for a zero forward.
Quat lookRotation(Vec3 forward, Vec3 up = vec3::up);
Quat slerp(const Quat& a, const Quat& b, float t);
// Normalised linear interpolation taking the short way.
Quat nlerp(const Quat& a, const Quat& b, float t);
float angleBetween(const Quat& a, const Quat& b);  // degrees
float angleBetween(Vec3 a, Vec3 b);                // degrees, unsigned
float signedAngle(Vec3 from, Vec3 to, Vec3 axis);  // degrees
float deltaAngle(float current, float target);     // degrees in (-180, 180]
float repeat(float t, float length);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float dt,
                float maxSpeed = kInfinity);
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed = kInfinity);
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
inline float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * clamp01(t); }
Vec3 clampMagnitude(Vec3 v, float maxLength);
Vec3 projectOnPlane(Vec3 v, Vec3 normal);

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static constexpr Color rgb255(int r, int g, int b, int a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  friend constexpr bool operator==(const Color&, const Color&) = default;
};
Color lerp(const Color& a, const Color& b, float t);

}  // namespace pg
