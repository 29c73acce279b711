// Thol et al.'s equation of the Lennard-Jones fluid from a program of one's
// own: the saturation state at T* = 1, a short saturation table, and the
// properties of one state.
#include <charconv>
#include <cstdio>
#include <exception>
#include <string>

#include <fdravel/eos/properties.h>
#include <fdravel/eos/registry.h>
#include <fdravel/phase/saturation.h>

namespace {

// The shortest text that reads back as the same double.
std::string Shortest(double x) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
    return std::string(buffer, end);
}

}  // namespace

int main() {
    try {
        const fdravel::eos::Equation* thol = fdravel::eos::FindEquation("thol");
        if (thol == nullptr) return 1;

        const auto s = fdravel::phase::Saturation(*thol, 1.0);
        std::printf("thol at T* = 1: p_sat = %s, rho_liq = %s, rho_vap = %s\n", Shortest(s.p).c_str(),
                    Shortest(s.rhoLiq).c_str(), Shortest(s.rhoVap).c_str());

        std::printf("\n%6s %14s %14s %14s\n", "T", "p_sat", "rho_liq", "rho_vap");
        for (double T : {0.8, 0.9, 1.0, 1.1, 1.2, 1.3}) {
            const auto row = fdravel::phase::Saturation(*thol, T);
            std::printf("%6.2f %14.8g %14.8g %14.8g\n", T, row.p, row.rhoLiq, row.rhoVap);
        }

        const auto state = fdravel::eos::ComputeProperties(*thol, 2.0, 0.8);
        std::printf("\nthol at T* = 2, rho* = 0.8:\n");
        for (const auto& key : fdravel::eos::kPropertyKeys)
            std::printf("  %-8s %s\n", std::string(key.key).c_str(), Shortest(state.*key.member).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fdravel_example: %s\n", e.what());
        return 1;
    }
    return 0;
}
