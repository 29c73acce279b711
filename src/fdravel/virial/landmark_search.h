// The lowest zero of a function of T* in a temperature range, for the
// zero-density landmarks of a second virial coefficient.
#pragma once

#include <functional>
#include <optional>

namespace fdravel::virial {

// The points of the scan that looks for a change of sign: geometric in T*.
inline constexpr int kLandmarkScanPoints = 400;

// Scans [lo, hi] on kLandmarkScanPoints geometric steps for the first change
// of sign of g and narrows it by false position (the Illinois rule)
// until the bracket is four units in the last place wide; nothing if g keeps
// its sign. A zero between two scan points that does not change the sign
// (a double root, or two roots closer than a step) is not found, nor one
// next to a point where g is not finite.
std::optional<double> LowestZero(const std::function<double(double)>& g, double lo, double hi);

}  // namespace fdravel::virial
