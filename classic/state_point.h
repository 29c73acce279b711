// One state point by both equations, as numbers. Naming and writing them is
// the business of the window and of ljstate (results/).
#pragma once

#include <array>
#include <cstddef>
#include <functional>

// Each equation gives eleven quantities, in this row order:
//   0 p*   1 P/(rho kT)   2 Ae/(N eps)   3 Ae/(NkT)   4 mue/eps   5 mue/(kT)
//   6 U/(N eps)   7 U/(NkT)   8 E/(N eps)   9 E/(NkT)   10 Se/(Nk)
inline constexpr std::size_t kStatePointRows = 11;

// The values are numbered in writing order, row by row with the two
// equations side by side: index 2 * row for Ree, 2 * row + 1 for Nicolas et al.
inline constexpr std::size_t kStatePointValues = 2 * kStatePointRows;

// Receives each value (index as above) the moment it is formed.
using StatePointReceiver = std::function<void(std::size_t index, double value)>;

// Evaluates PRee, ARee, URee, then PNic, ANic, UNic at (T*, rho*) and hands
// the 22 values to receive in index order.
//
// Failures leave as exceptions (faults.h): EOverflow, EInvalidOp (rho* = 0, a
// negative T*), EZeroDivide (T* = 0). No infinity or NaN is ever handed over;
// the values handed before a failure stay handed.
void EvaluateStatePoint(double T, double rho, const StatePointReceiver& receive);

// The 22 values at once, or the exception of the failure.
std::array<double, kStatePointValues> StatePointValues(double T, double rho);
