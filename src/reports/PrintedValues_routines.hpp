// PrintedValues_routines.hpp
// The exponentials and logarithms that the reports print: a problem prints the same activity
// coefficient, water activity and pK in several files, and each costs about a microsecond in
// binary128. Each distinct argument is evaluated once and its result handed out again, bit for
// bit the value of the function, so the files are as if each had computed its own.
#pragma once
#include "core/Real.hpp"

namespace PrintedValues_routines {

//! exp(x), from the last evaluation at the same x (the same bits) when it is still kept.
real16 expOf(real16 x);

//! log10(x), from the last evaluation at the same x (the same bits) when it is still kept.
real16 log10Of(real16 x);

} // namespace PrintedValues_routines
