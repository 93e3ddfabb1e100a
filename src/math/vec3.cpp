/*
 * Vector products, scaling to a length and rotation, on whole vectors or through pointers to
 * separate components. The scaling functions divide by the vector's length, so a zero vector has
 * no valid result. Sines, cosines and the true half turn come from the rounded functions.
 */
#include "math/vec3.h"

#include <cmath>

#include "math/rounded_trig.h"

namespace pelmora {

Vec3 cross(Vec3 a, Vec3 b)
{
    return Vec3(a.y * b.z - b.y * a.z, b.x * a.z - a.x * b.z, a.x * b.y - b.x * a.y);
}

Vec3 normalize(Vec3 v)
{
    const double len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return Vec3(v.x / len, v.y / len, v.z / len);
}

double radToDeg(double rad) { return (180.0 / pi) * rad; }

// fmod keeps the sign of angle and leaves it strictly between −turn and turn, so one correction is
// enough: 3π/2 becomes −π/2, and exactly half a turn becomes minus half a turn.
double wrapAngle(double angle)
{
    const double turn = 2.0 * roundedAcos(-1.0);
    angle = std::fmod(angle, turn);
    if (angle >= turn / 2)
        angle -= turn;
    if (angle < -turn / 2)
        angle += turn;
    return angle;
}

double length2(double x, double y) { return std::sqrt(x * x + y * y); }


void normalize2(double* x, double* y)
{
    const double len = length2(*x, *y);
    *x = *x / len;
    *y = *y / len;
}

void normalize3(double* x, double* y, double* z)
{
    const double len = length3(*x, *y, *z);
    *x = *x / len;
    *y = *y / len;
    *z = *z / len;
}

void setLength3(double* x, double* y, double* z, double len)
{
    // Taken once, before any component changes; a negative len also reverses the vector.
    const double f = len / length3(*x, *y, *z);
    *x *= f;
    *y *= f;
    *z *= f;
}

// The inputs come by value, so the outputs may be the same variables.
void cross3(double* outX, double* outY, double* outZ,
            double ax, double ay, double az,
            double bx, double by, double bz)
{
    *outX = ay * bz - by * az;
    *outY = bx * az - ax * bz;
    *outZ = ax * by - bx * ay;
}

void rotateAboutAxis(float* outX, float* outY, float* outZ,
                     float vx, float vy, float vz,
                     float ax, float ay, float az, float angle)
{
    const double c = roundedCos(angle);
    const double s = roundedSin(angle);
    // Rodrigues' matrix, row by row: a quarter turn about (0, 1, 0) takes (1, 0, 0) to about (0,
    // 0, −1).
    const double t = 1.0 - c;

    *outX = (t * ax * ax + c) * vx;
    *outX += (t * ax * ay - az * s) * vy;
    *outX += (t * ax * az + ay * s) * vz;

    *outY = (t * ax * ay + az * s) * vx;
    *outY += (t * ay * ay + c) * vy;
    *outY += (t * ay * az - ax * s) * vz;

    *outZ = (t * ax * az - ay * s) * vx;
    *outZ += (t * ay * az + ax * s) * vy;
    *outZ += (t * az * az + c) * vz;
}

}  // namespace pelmora
