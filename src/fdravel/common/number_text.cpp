#include "fdravel/common/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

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

namespace {

// Why a number's text that from_chars found out of range reads no double:
// its size, told apart by a wider reading where one reaches it, else by the
// sign of its exponent.
std::string_view OutOfRangeReason(std::string_view t) {
    const std::string text(t);
    char* end = nullptr;
    errno = 0;
    const long double wide = std::strtold(text.c_str(), &end);
    bool large;
    if (errno == 0 && end == text.c_str() + text.size() && std::isfinite(wide) && wide != 0) {
        large = std::fabs(wide) >= 1;
    } else {
        const std::size_t e = t.find_first_of("eE");
        large = e == std::string_view::npos || e + 1 >= t.size() || t[e + 1] != '-';
    }
    return large ? "larger than a double holds (about 1.8e308)" : "closer to 0 than a double holds (4.9e-324)";
}

// The text with its decimal commas as points, where that reads as a number.
bool ReadsWithPoints(std::string_view t) {
    if (t.find(',') == std::string_view::npos) return false;
    std::string pointed(t);
    for (char& c : pointed) {
        if (c == ',') c = '.';
    }
    double x = 0;
    return ReadWholeDouble(pointed, x) != NumberReading::kNotANumber;
}

}  // namespace

double ReadNumber(std::string_view text, std::string_view what) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double x = 0;
    const NumberReading reading = t.empty() ? NumberReading::kNotANumber : ReadWholeDouble(t, x);
    const std::string shown = std::string(what) + " = '" + Quoted(text) + "'";
    if (reading == NumberReading::kOutOfRange) {
        throw InputError(shown + " is out of range: " + std::string(OutOfRangeReason(t)));
    }
    if (reading != NumberReading::kNumber) {
        if (ReadsWithPoints(t)) throw InputError(shown + " is not a number: the decimal separator is '.'");
        throw InputError(shown + " is not a number");
    }
    return x;
}

}  // namespace fdravel
