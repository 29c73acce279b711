#include "fdravel/common/number_text.h"

#include <charconv>
#include <cmath>

#include "fdravel/common/fluid_state_checks.h"

namespace fdravel {

std::string ShortestText(double x) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, x);
    return std::string(buffer, result.ptr);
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
    long double wide = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), wide);
    bool large;
    if (ec == std::errc() && end == t.data() + t.size()) {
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
    const auto [end, ec] = std::from_chars(pointed.data(), pointed.data() + pointed.size(), x);
    return end == pointed.data() + pointed.size() && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

}  // namespace

double ReadNumber(std::string_view text, std::string_view what) {
    std::string_view t = text;
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double x = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    const std::string shown = std::string(what) + " = '" + Quoted(text) + "'";
    const bool whole = !t.empty() && end == t.data() + t.size();
    if (whole && ec == std::errc::result_out_of_range) {
        throw InputError(shown + " is out of range: " + std::string(OutOfRangeReason(t)));
    }
    if (!whole || ec != std::errc()) {
        if (ReadsWithPoints(t)) throw InputError(shown + " is not a number: the decimal separator is '.'");
        throw InputError(shown + " is not a number");
    }
    return x;
}

}  // namespace fdravel
