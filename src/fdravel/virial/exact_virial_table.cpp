#include "fdravel/virial/exact_virial_table.h"

#include <algorithm>
#include <cmath>

namespace fdravel::virial {

double TabulatedB3(const ExactVirialTable& table, double T) {
    const double x = std::log(T);
    const std::size_t pieces = table.breaks.size() - 1;
    const std::size_t piece = std::clamp<std::size_t>(
        std::upper_bound(table.breaks.begin(), table.breaks.end(), x) - table.breaks.begin(), 1, pieces) - 1;
    const double a = table.breaks[piece], b = table.breaks[piece + 1];
    const double t = std::clamp((2 * x - a - b) / (b - a), -1.0, 1.0);
    const double* c = table.coefficients.data() + piece * (table.degree + 1);
    double b1 = 0, b2 = 0;
    for (int k = table.degree; k >= 1; --k) {
        const double b0 = 2 * t * b1 - b2 + c[k];
        b2 = b1;
        b1 = b0;
    }
    return t * b1 - b2 + c[0];
}

}  // namespace fdravel::virial
