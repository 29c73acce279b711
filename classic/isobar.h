// The isobar search: for each density rho* = 0.01 .. 0.99, scan the
// temperature down from 6.0 in steps of 0.001 (repeated subtraction) while
// T > 0.5, and stop at the first grid temperature where pt - p has changed
// sign (strictly: the product of two differences is negative). A row is kept
// when |pt - p| < 0.01 there.
//
// A density whose scan runs out without a sign change still gets a row when
// the last difference is small enough; the row then shows the last
// temperature evaluated (about 0.501), so that every row is a state point of
// the equation with its own pressure.
#pragma once

#include <functional>
#include <vector>

namespace isobar {

enum class Equation { Nicolas, Ree };

struct Row {
    double rho, T, p;
};

// Every pressure the scan evaluates, in order, for callers that compare.
using Observer = std::function<void(int densityIndex, double T, double p)>;

// Evaluates the equation's public function (PNic or PRee) at every step.
std::vector<Row> ScanLiteral(Equation equation, double pt, const Observer& observe = nullptr);

// The same search with what depends on T alone formed once per grid
// temperature and what depends on rho alone once per density: the same
// arithmetic, so the same pressures bit for bit, at a fraction of the cost.
std::vector<Row> Scan(Equation equation, double pt, const Observer& observe = nullptr);

// The rows of both equations by the fast search, the densities shared out
// between two threads; the same rows as Scan gives for each.
struct Isobars {
    std::vector<Row> nicolas, ree;
};
Isobars SearchBoth(double pt);

}  // namespace isobar
