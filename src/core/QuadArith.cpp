// QuadArith.cpp
#include "core/QuadArith.hpp"

namespace QuadArith {

// Out of line, so that the compiler keeps the operators here and the inline paths stay short.
real16 MulByOperator(real16 a, real16 b) { return a * b; }
real16 AddByOperator(real16 a, real16 b) { return a + b; }
double ToDoubleByConversion(real16 x) { return static_cast<double>(x); }
real16 FromDoubleByConversion(double d) { return static_cast<real16>(d); }

} // namespace QuadArith
