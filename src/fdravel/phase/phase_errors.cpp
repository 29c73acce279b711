#include "fdravel/phase/phase_errors.h"


#include "fdravel/common/number_text.h"

namespace fdravel::phase {

AboveCritical::AboveCritical(std::string_view eos_, double T_, double Tc_)
    : PhaseError(std::string(eos_) + ": T* = " + ShortestText(T_) + " is at or above the critical temperature T_c = " +
                 ShortestText(Tc_)),
      eos(eos_),
      T(T_),
      Tc(Tc_) {}

NoCoexistence::NoCoexistence(std::string_view eos_, double T_, std::string reason_)
    : PhaseError(std::string(eos_) + " has no vapour-liquid coexistence at T* = " + ShortestText(T_) + ": " + reason_),
      eos(eos_),
      T(T_),
      reason(std::move(reason_)) {}

NoDensity::NoDensity(std::string_view eos_, double T_, double p_, std::string reason_)
    : PhaseError(std::string(eos_) + " has no density with p* = " + ShortestText(p_) + " at T* = " + ShortestText(T_) + ": " +
                 reason_),
      eos(eos_),
      T(T_),
      p(p_),
      reason(std::move(reason_)) {}

}  // namespace fdravel::phase
