// Rotations of the sphere as unit quaternions, and the vector helpers they need.
#pragma once

#include <array>

namespace mapmaker {

struct Vec3 {
    double x = 0, y = 0, z = 0;
};

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double s, Vec3 a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
Vec3 normalized(Vec3 v);

// Unit vector of a point given in degrees (east and north positive).
Vec3 unitVector(double lonDeg, double latDeg);
// Longitude in (-180, 180] and latitude of a (not necessarily unit) vector, in degrees.
double longitudeOf(Vec3 v);
double latitudeOf(Vec3 v);
// Angle between two directions, in degrees.
double angleBetweenDeg(Vec3 a, Vec3 b);

// 3 x 3 rotation matrix, row major; apply() computes m * v.
struct Matrix3 {
    std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec3 apply(Vec3 v) const
    {
        return {m[0] * v.x + m[1] * v.y + m[2] * v.z, m[3] * v.x + m[4] * v.y + m[5] * v.z,
                m[6] * v.x + m[7] * v.y + m[8] * v.z};
    }
    Matrix3 transposed() const;
};

// Hamilton quaternion w + xi + yj + zk. A unit quaternion q turns a vector v
// into q v q*; the product a * b turns by b first, then by a.
struct Quaternion {
    double w = 1, x = 0, y = 0, z = 0;

    static Quaternion identity() { return {}; }
    // Turn by angleDeg about the axis through (poleLon, poleLat), counter-clockwise
    // seen from above the pole (right-hand rule).
    static Quaternion fromPole(double poleLatDeg, double poleLonDeg, double angleDeg);
    static Quaternion fromAxisAngle(Vec3 axis, double angleDeg);

    Quaternion conjugate() const { return {w, -x, -y, -z}; }
    Quaternion normalized() const;
    Vec3 rotate(Vec3 v) const;
    Matrix3 matrix() const;
    // Angle of the rotation in degrees, 0..180.
    double angleDeg() const;
};

Quaternion operator*(const Quaternion& a, const Quaternion& b);

// A rotation as one vector: its axis scaled by its angle in radians (0..pi),
// and back.
Vec3 rotationVector(const Quaternion& q);
Quaternion fromRotationVector(Vec3 v);
double dot(const Quaternion& a, const Quaternion& b);

// Spherical linear interpolation from a (f = 0) to b (f = 1), along the shorter
// of the two arcs (q and -q are the same rotation).
Quaternion slerp(const Quaternion& a, const Quaternion& b, double f);

}  // namespace mapmaker
