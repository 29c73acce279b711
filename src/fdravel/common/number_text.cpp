#include "fdravel/common/number_text.h"

#include <cmath>

#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/common/portable_charconv.h"

namespace fdravel {

std::string ShortestText(double x) {
    return ShortestDoubleText(x);
}

void AppendNumber(std::string& out, double x) {
    if (!std::isfinite(x)) return;
    if (x == 0) x = 0;  // no "-0"
    out += ShortestText(x);
}

std::string NumberText(double x) {
    std::string s;
    AppendNumber(s, x);
    return s;
}

double ReadNumber(std::string_view text, std::string_view what) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double x = 0;
    if (t.empty() || ReadWholeDouble(t, x) != NumberReading::kNumber) {
        throw InputError(std::string(what) + " = '" + Quoted(text) + "' is not a number");
    }
    return x;
}

}  // namespace fdravel
