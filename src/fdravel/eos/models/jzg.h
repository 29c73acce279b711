// J. K. Johnson, J. A. Zollweg and K. E. Gubbins,
// "The Lennard-Jones equation of state revisited",
// Mol. Phys. 78, 591-618 (1993). doi:10.1080/00268979300100411
//
// The modified Benedict-Webb-Rubin form of Nicolas et al. (1979) refitted to
// newer simulation data: 32 new coefficients, gamma = 3.
#pragma once

#include <limits>

#include "fdravel/eos/models/mbwr_form.h"
#include "fdravel/eos/models/model_info.h"

namespace fdravel::models {

struct Jzg {
    static constexpr ModelInfo kInfo{
        "jzg",
        "Johnson et al. (1993)",
        "J. K. Johnson, J. A. Zollweg, K. E. Gubbins, Mol. Phys. 78, 591 (1993)",
        "10.1080/00268979300100411",
        // The temperature span of the data fitted, as it is commonly cited; the
        // paper itself was not available to check it.
        {0.7, 6.0, std::numeric_limits<double>::infinity(), "0.7 <= T* <= 6 (the temperatures fitted)",
         std::numeric_limits<double>::infinity(),
         "the temperatures of the simulation data fitted, as the paper is commonly cited"},
        Potential::kFull,
    };

    // Table 10: the coefficients x1..x32 (x[0] unused).
    static constexpr MbwrCoefficients kTable10 = {
        0.0,
        0.8623085097507421,
        2.976218765822098,
        -8.402230115796038,
        0.1054136629203555,
        -0.8564583828174598,
        1.582759470107601,
        0.7639421948305453,
        1.753173414312048,
        2.798291772190376e3,
        -4.8394220260857657e-2,
        0.9963265197721935,
        -3.698000291272493e1,
        2.084012299434647e1,
        8.305402124717285e1,
        -9.574799715203068e2,
        -1.477746229234994e2,
        6.398607852471505e1,
        1.603993673294834e1,
        6.805916615864377e1,
        -2.791293578795945e3,
        -6.245128304568454,
        -8.116836104958410e3,
        1.488735559561229e1,
        -1.059346754655084e4,
        -1.131607632802822e2,
        -8.867771540418822e3,
        -3.986982844450543e1,
        -4.689270299917261e3,
        2.593535277438717e2,
        -2.694523589434903e3,
        -7.218487631550215e2,
        1.721802063863269e2,
    };
    static constexpr double kGamma = 3;

    template <typename N>
    static N AlphaR(const N& T, const N& rho) {
        return MbwrAlphaR(kTable10, kGamma, T, rho);
    }
};

}  // namespace fdravel::models
