/*
 * Converts between degrees and vectors on the unit sphere, and implements unit-quaternion
 * rotations. The rotations are built from a pole and angle, applied to vectors or turned into
 * matrices, composed, measured, converted to and from rotation vectors, and interpolated. The
 * rotation code assumes unit quaternions, and fromRotationVector and slerp renormalize their
 * results so rounding does not build up.
 */
#include "quaternion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace mapmaker {

namespace {
constexpr double kDeg = std::numbers::pi / 180.0;
}

Vec3 normalized(Vec3 v)
{
    const double n = std::sqrt(dot(v, v));
    // A zero vector has no direction, so it is returned unchanged instead of being divided by
    // zero.
    return n > 0 ? (1.0 / n) * v : v;
}

Vec3 unitVector(double lonDeg, double latDeg)
{
    const double lon = lonDeg * kDeg, lat = latDeg * kDeg;
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double longitudeOf(Vec3 v)
{
    // At either pole longitude has no meaning, so 0 is returned.
    if (v.x == 0 && v.y == 0)
        return 0;
    const double lon = std::atan2(v.y, v.x) / kDeg;
    // atan2 can return exactly -180, and that value becomes 180 so the range is (-180, 180].
    return lon <= -180.0 ? lon + 360.0 : lon;
}

double latitudeOf(Vec3 v)
{
    // Comparing z with the length of (x, y) gives the latitude without normalizing v, so any
    // length works.
    return std::atan2(v.z, std::hypot(v.x, v.y)) / kDeg;
}

double angleBetweenDeg(Vec3 a, Vec3 b)
{
    // atan2 of the cross product's length and the dot product stays accurate near 0 and 180
    // degrees, where acos loses precision, and it needs no unit inputs.
    return std::atan2(std::sqrt(dot(cross(a, b), cross(a, b))), dot(a, b)) / kDeg;
}

Matrix3 Matrix3::transposed() const
{
    // For a rotation matrix the transpose is the inverse rotation.
    return {{m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]}};
}

Quaternion Quaternion::fromAxisAngle(Vec3 axis, double angleDeg)
{
    const Vec3 u = mapmaker::normalized(axis);
    // Quaternions carry the half angle: a 90 degree turn gives w = cos 45° ≈ 0.7071 and scales the
    // axis by 0.7071.
    const double h = 0.5 * angleDeg * kDeg;
    const double s = std::sin(h);
    return {std::cos(h), s * u.x, s * u.y, s * u.z};
}

Quaternion Quaternion::fromPole(double poleLatDeg, double poleLonDeg, double angleDeg)
{
    return fromAxisAngle(unitVector(poleLonDeg, poleLatDeg), angleDeg);
}

Quaternion Quaternion::normalized() const
{
    const double n = std::sqrt(w * w + x * x + y * y + z * z);
    return {w / n, x / n, y / n, z / n};
}

Vec3 Quaternion::rotate(Vec3 v) const
{
    // v' = v + 2w (u x v) + 2 u x (u x v), u = (x, y, z)
    const Vec3 u{x, y, z};
    const Vec3 t = 2.0 * cross(u, v);
    // With t = 2(u × v) the formula costs two cross products; it holds only for a unit quaternion.
    return v + w * t + cross(u, t);
}

Matrix3 Quaternion::matrix() const
{
    return {{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y),
             2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x),
             2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}};
}

double Quaternion::angleDeg() const
{
    const double s = std::sqrt(x * x + y * y + z * z);
    // Taking |w| measures whichever of q and -q has the smaller angle, which keeps the result in
    // 0..180; w = 0 gives 180.
    return 2.0 * std::atan2(s, std::abs(w)) / kDeg;
}

Quaternion operator*(const Quaternion& a, const Quaternion& b)
{
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
}

Vec3 rotationVector(const Quaternion& q0)
{
    // q and -q are one rotation, and the copy with w >= 0 gives an angle in 0..pi.
    const Quaternion q = q0.w < 0 ? Quaternion{-q0.w, -q0.x, -q0.y, -q0.z} : q0;
    const double s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    if (s == 0)
        return {};
    const double angle = 2.0 * std::atan2(s, q.w);
    // The axis part has length sin(angle/2) and is scaled to length angle: (0.7071, 0, 0, 0.7071)
    // gives s = 0.7071, angle = pi/2 and the vector (0, 0, pi/2).
    return (angle / s) * Vec3{q.x, q.y, q.z};
}

Quaternion fromRotationVector(Vec3 v)
{
    const double angle = std::sqrt(dot(v, v));
    if (angle == 0)
        return Quaternion::identity();
    // sin(angle/2)/angle times v is the unit axis times sin(angle/2).
    const double s = std::sin(0.5 * angle) / angle;
    return Quaternion{std::cos(0.5 * angle), s * v.x, s * v.y, s * v.z}.normalized();
}

double dot(const Quaternion& a, const Quaternion& b)
{
    return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

Quaternion slerp(const Quaternion& a, const Quaternion& b0, double f)
{
    Quaternion b = b0;
    double c = dot(a, b);
    if (c < 0) {
        b = {-b.w, -b.x, -b.y, -b.z};
        c = -c;
    }
    // Rounding can push the dot product of unit quaternions slightly above 1, where acos has no
    // value.
    c = std::min(c, 1.0);
    double fa, fb;
    const double theta = std::acos(c);
    // For nearly equal rotations sin(theta) is near zero, so a plain linear blend replaces the
    // division.
    if (theta < 1e-9) {
        fa = 1 - f;
        fb = f;
    } else {
        const double s = std::sin(theta);
        fa = std::sin((1 - f) * theta) / s;
        fb = std::sin(f * theta) / s;
    }
    return Quaternion{fa * a.w + fb * b.w, fa * a.x + fb * b.x, fa * a.y + fb * b.y, fa * a.z + fb * b.z}
        .normalized();
}

}  // namespace mapmaker
