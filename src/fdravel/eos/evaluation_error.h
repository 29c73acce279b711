// An equation of state evaluated where its arithmetic has no finite result:
// alpha_r, p* or another property that is not a number, or that overflows the
// double range.
// The message names the equation, the quantity and the state point:
//   "kn: arithmetic overflow in p* at T* = 1e+308, ρ* = 1"
#pragma once

#include <string>
#include <string_view>

#include "fdravel/common/error.h"

namespace fdravel::eos {

class EvaluationError : public Error {
public:
    enum class Kind { kNotANumber, kOverflow };
    EvaluationError(std::string_view equation, std::string_view quantity, Kind kind, double T, double rho);

    std::string equation;
    std::string quantity;  // "α_r", "p*" or a property's key ("u_r", "B2")
    Kind kind;
    double T, rho;
};

}  // namespace fdravel::eos
