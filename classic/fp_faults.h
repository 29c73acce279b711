// Floating-point faults as exceptions.
//
// The equations run with IEEE non-stop arithmetic; the sticky status flags are
// read at every named step. An invalid operation, a division by zero or an
// overflow ends the computation with an exception of that kind (errors.h:
// EInvalidOp, EZeroDivide or EOverflow, each carrying its FaultKind), so no
// infinity or NaN made by our own arithmetic is ever stored. Underflow and
// inexact results are not faults and their flags are never looked at.
#pragma once

#include <cfenv>

#include "classic/faults.h"

namespace fp {

inline constexpr int kFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

// The fault flags raised so far. The value passed in is read from memory by
// the check itself, so the compiler cannot move the arithmetic that formed it
// past the check.
inline int PendingFaults(const double& after) noexcept {
#if defined(__x86_64__) || defined(__i386__)
    // Both units keep the flags at the same bit positions as <cfenv> (x87 status
    // word and SSE MXCSR); this is what fetestexcept reads, inline.
    unsigned short x87;
    unsigned int sse;
    __asm__ volatile("fnstsw %0" : "=m"(x87) : "m"(after) : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    return (x87 | sse) & kFaults;
#else
    __asm__ volatile("" : : "m"(after) : "memory");
    return std::fetestexcept(kFaults);
#endif
}

inline int PendingFaults() noexcept {
    const double none = 0;
    return PendingFaults(none);
}

// The kind of the raised faults. When one step raised several, the division
// by zero or the overflow came first: an invalid operation then followed from
// the infinity it made.
constexpr FaultKind KindOfFaults(int faults) noexcept {
    if (faults & FE_DIVBYZERO) return FaultKind::kDivisionByZero;
    if (faults & FE_OVERFLOW) return FaultKind::kOverflow;
    return FaultKind::kInvalidOperation;
}

// Throws the exception of the raised faults (errors.h), clearing every flag
// first.
[[noreturn]] void ThrowFault(int faults);

// Clears every status flag, as feclearexcept(FE_ALL_EXCEPT) does, without
// saving and reloading the whole x87 environment.
inline void ClearAllFlags() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    unsigned int sse;
    __asm__ volatile("fnclex" : : : "memory");
    __asm__ volatile("stmxcsr %0" : "=m"(sse) : : "memory");
    sse &= ~static_cast<unsigned int>(FE_ALL_EXCEPT);
    __asm__ volatile("ldmxcsr %0" : : "m"(sse) : "memory");
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

// Clears the fault flags, so that nothing raised by one calculation (or by a
// library call whose result we judge ourselves) reaches the next.
inline void ClearFaults() noexcept {
    if (PendingFaults() != 0) ClearAllFlags();
}

// Throws for a fault raised by the arithmetic that formed `after`.
inline void RaisePendingFault(const double& after) {
    if (const int faults = PendingFaults(after)) ThrowFault(faults);
}

inline void RaisePendingFault() {
    const double none = 0;
    RaisePendingFault(none);
}

// Rounds an extended intermediate to the stored double and checks the flags:
// every named quantity of the equations goes through here.
inline double Store(long double value) {
    const double stored = static_cast<double>(value);
    RaisePendingFault(stored);
    return stored;
}

// The same rounding; with CheckFaults false the sticky flags are left for the
// caller to read once after many evaluations in a row.
template <bool CheckFaults>
inline double Store(long double value) {
    if constexpr (CheckFaults) {
        return Store(value);
    } else {
        return static_cast<double>(value);
    }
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
