// The grids of the tables: the i-th point is i * step, the product of the
// integer and the double step rounded once (not a running sum).
#pragma once

#include "classic/fp_faults.h"

inline double GridValue(int i, double step) { return fp::Store(static_cast<long double>(i) * step); }
