// The two equations of state of the Lennard-Jones fluid, in reduced units.
// Each function is pure: temperature T* first, density rho* second; it keeps
// no state and validates nothing.
//
// Ree:             PRee, ARee, URee
// Nicolas et al.:  PNic, ANic, UNic  (modified Benedict-Webb-Rubin)
//
// P* is the reduced pressure, A the excess Helmholtz energy Ae/(NkT), U the
// configurational energy U/(NkT).
//
// A division by zero, an invalid operation or an overflow of the arithmetic
// throws EZeroDivide, EInvalidOp or EOverflow (errors.h). A negative T* has no
// real quarter or square root: the functions then return NaN.
#pragma once

double PRee(double T, double rho);
double ARee(double T, double rho);
double URee(double T, double rho);

double PNic(double T, double rho);
double ANic(double T, double rho);
double UNic(double T, double rho);

// All three functions of one equation at one state point, evaluated together:
// each value is bit for bit the one its function gives alone, and the parts
// the three share (powers of the scaled density, temperature functions,
// density integrals) are formed once. Failures as for the functions.
struct EquationValues {
    double P, A, U;
};
EquationValues EvaluateRee(double T, double rho);
EquationValues EvaluateNic(double T, double rho);
