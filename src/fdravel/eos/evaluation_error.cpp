#include "fdravel/eos/evaluation_error.h"

#include "fdravel/common/number_text.h"

namespace fdravel::eos {
namespace {

std::string Describe(std::string_view equation, std::string_view quantity, EvaluationError::Kind kind, double T,
                     double rho) {
    std::string m(equation);
    m += kind == EvaluationError::Kind::kOverflow ? ": arithmetic overflow in " : ": no real value (not a number) of ";
    m += quantity;
    m += " at T* = " + ShortestText(T) + ", ρ* = " + ShortestText(rho);
    return m;
}

}  // namespace

EvaluationError::EvaluationError(std::string_view equation_, std::string_view quantity_, Kind kind_, double T_,
                                 double rho_)
    : Error(Describe(equation_, quantity_, kind_, T_, rho_)),
      equation(equation_),
      quantity(quantity_),
      kind(kind_),
      T(T_),
      rho(rho_) {}

}  // namespace fdravel::eos
