// math/rounded_trig.h — the game's sine, cosine, arc cosine and arc tangent. Each returns the
// double nearest the exact result (round to nearest), for every double input, on every machine
// and in the browser alike: what a recorded game needs to play the same everywhere.
#pragma once

#include <cstdint>

namespace pelmora {

extern std::uint64_t trigSecondStageCount;   // results the plain first stage could not round so far
extern std::uint64_t trigWidePathCount;      // results that needed the slow wide path so far (for the checks and benchmark)

double roundedSin(double x);
double roundedCos(double x);
double roundedAcos(double x);              // NaN outside [−1, 1]
double roundedAtan2(double y, double x);   // in [−π, π], the signs of zero and infinity as C's atan2

// The same results by the slow wide fixed-point path alone, which the functions above take
// only when their first two stages cannot be sure of the rounding: for checking one against the other.
double wideSin(double x);
double wideCos(double x);
double wideAcos(double x);
double wideAtan2(double y, double x);

}  // namespace pelmora
