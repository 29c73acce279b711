#include "classic/lg_format.h"

#include <charconv>
#include <cmath>

void AppendLg(std::string& out, double value) {
    if (std::isnan(value)) {
        out += std::signbit(value) ? "-NAN" : "+NAN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-INF" : "+INF";
        return;
    }
    // The general format with a precision is printf's "%.6g" in the "C"
    // locale, whatever locale the process has set.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 6);
    out.append(buf, res.ptr);
}
