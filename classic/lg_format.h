// printf("%lg") as the data files print their numbers: six significant
// digits, general format, always "." and never the C library's locale.
#pragma once

#include <string>

// Appends the text of value to out.
void AppendLg(std::string& out, double value);

inline std::string FormatLg(double value) {
    std::string s;
    AppendLg(s, value);
    return s;
}
