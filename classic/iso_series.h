// The series behind the table files: one state variable held fixed, the other
// stepped over a grid (grid_value.h), both equations at every point. The
// table files, ljstate and plots take their numbers from here; the isobar's
// rows come from isobar.h.
//
// A series is whole or not at all: a fault at any point leaves as its
// exception (errors.h) and no row is returned.
#pragma once

#include <vector>

// At one T*: rho* = i * 0.01 for i = 1 .. 99, and the pressure of each equation.
struct IsothermRow {
    double rho, T, pRee, pNic;
};
std::vector<IsothermRow> IsothermSeries(double T);

// At one rho*: T* = i * 0.02 for i = 1 .. 99, the pressure of each equation
// and its total energy per atom in units of epsilon, E* = U T* + 3/2 T*.
struct IsochoreRow {
    double rho, T, pRee, pNic, ERee, ENic;
};
std::vector<IsochoreRow> IsochoreSeries(double rho);
