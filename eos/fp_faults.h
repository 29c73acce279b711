// Floating-point faults as exceptions.
//
// The equations run with IEEE non-stop arithmetic; the sticky status flags are
// read at every named step. An invalid operation, a division by zero or an
// overflow ends the computation with EInvalidOp, EZeroDivide or EOverflow, so no
// infinity or NaN made by our own arithmetic is ever stored. Underflow and
// inexact results are not faults.
#pragma once

namespace fp {

// Clears every status flag. Nothing raised by one calculation reaches the next.
void ClearFaults() noexcept;

// Throws for a raised fault flag (clearing the flags first). When one step
// raised several, the division by zero or the overflow is the one that came
// first: an invalid operation then followed from the infinity it made.
void RaisePendingFault();

// Rounds an extended intermediate to the stored double and checks the flags:
// every named quantity of the equations goes through here.
inline double Store(long double value) {
    const double stored = static_cast<double>(value);
    RaisePendingFault();
    return stored;
}

// A library result outside the reals (NaN: EInvalidOp) or beyond the double
// range (infinity: EOverflow) never goes further.
double RequireFinite(double value);

// Clears the flags on entry and on every exit of one public calculation.
class FaultScope {
public:
    FaultScope() noexcept { ClearFaults(); }
    ~FaultScope() { ClearFaults(); }
    FaultScope(const FaultScope&) = delete;
    FaultScope& operator=(const FaultScope&) = delete;
};

}  // namespace fp

namespace fp {

// Store with the check made optional: a caller that runs many evaluations in
// a row may leave the sticky flags to be read once at the end.
inline double Store(long double value, bool checkFaults) {
    const double stored = static_cast<double>(value);
    if (checkFaults) RaisePendingFault();
    return stored;
}

}  // namespace fp
