// math/vec3.h — the game's vectors and the small helpers every subsystem uses.
#pragma once

#include <cmath>

namespace pelmora {

constexpr double pi = 3.14159;   // the game's value of pi; every angle derives from it

struct Vec3 {
    double x;   // first component (a horizontal axis on the course)
    double y;   // second component (up)
    double z;   // third component (the other horizontal axis)

    Vec3() {}   // leaves the components unset: callers assign before reading
    constexpr Vec3(double x, double y, double z) : x(x), y(y), z(z) {}
};

// In the header: the collision tests call these in their innermost loops.
inline Vec3 operator+(const Vec3& a, const Vec3& b) { return Vec3(a.x + b.x, a.y + b.y, a.z + b.z); }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return Vec3(a.x - b.x, a.y - b.y, a.z - b.z); }
inline Vec3 operator*(double s, const Vec3& v) { return Vec3(s * v.x, s * v.y, s * v.z); }
inline double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b);
Vec3 normalize(Vec3 v);

inline double absValue(double x) { return x < 0.0 ? -x : x; }
double wrapAngle(double angle);   // the same turn within [−π, π), π the true one (aims, not the game's)
double radToDeg(double rad);
double length2(double x, double y);
inline double length3(double x, double y, double z) { return std::sqrt(x * x + y * y + z * z); }

void normalize2(double* x, double* y);
void normalize3(double* x, double* y, double* z);
void setLength3(double* x, double* y, double* z, double len);
void cross3(double* outX, double* outY, double* outZ,
            double ax, double ay, double az,
            double bx, double by, double bz);

// Turns v by angle radians about the unit axis a, rounding to float after every partial sum.
void rotateAboutAxis(float* outX, float* outY, float* outZ,
                     float vx, float vy, float vz,
                     float ax, float ay, float az, float angle);

}  // namespace pelmora
