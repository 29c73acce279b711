// The shortest text of a double that reads back as the same double, and the
// reading of a whole text as a double: std::to_chars and std::from_chars
// where the standard library has them for floating point, otherwise (as in
// Emscripten's libc++) the C library's printf and strtod, which give the same
// texts and values, character for character and bit for bit.
#pragma once

#include <string>
#include <string_view>

namespace fdravel {

// What std::to_chars(first, last, x) writes: the fewest significant digits
// that read back as x (of two candidates as short, the nearer to x), in fixed
// or scientific notation, whichever is shorter (fixed on a tie); "-0", "inf",
// "-inf", "nan" and "-nan" as they stand.
std::string ShortestTextBySearch(double x);

// What std::from_chars(text.data(), text.data() + text.size(), x) reads when
// it reads the whole text: an optional "-", then decimal digits with an
// optional point and exponent, or "inf", "infinity", "nan", "nan(...)" in any
// case. No blanks, no "+" in front, no hexadecimal. x is unchanged where the
// text is no such number (kNotANumber) or its value overflows or underflows
// to zero (kOutOfRange).
enum class NumberReading { kNumber, kNotANumber, kOutOfRange };
NumberReading ReadWholeNumberByStrtod(std::string_view text, double& x);

// std::to_chars(first, last, x) where the library has it, else
// ShortestTextBySearch.
std::string ShortestDoubleText(double x);

// std::from_chars over the whole text where the library has it, else
// ReadWholeNumberByStrtod: kNotANumber where it is not entirely a number,
// kOutOfRange where its value overflows or underflows to zero (x unchanged).
NumberReading ReadWholeDouble(std::string_view text, double& x);

}  // namespace fdravel
