// The browser build's sine, cosine, arc tangent and arc cosine, in place of the C library's:
// evaluated in quadruple precision and rounded once to double. The desktop's glibc rounds its
// results correctly almost always, the browser's own C library far less often, and a game
// replayed in the browser must take the same turns as on the desktop.
#include <cmath>

extern "C" {

double sin(double x) { return double(sinl(x)); }
double cos(double x) { return double(cosl(x)); }
double atan2(double y, double x) { return double(atan2l(y, x)); }
double acos(double x) { return double(acosl(x)); }

}  // extern "C"
