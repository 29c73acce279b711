// The first 18 significant decimal digits of a double, rounded to nearest
// (ties to even): the first step of writing a result field.
#pragma once

namespace decimal {

struct Digits18 {
    char d[18];    // '0'..'9'
    int exponent;  // E with magnitude = 0.d1d2... x 10^E
};

// For a positive finite magnitude. Magnitudes from 1e-4 up to 1e15 (the
// plain-notation range of the result fields) take an exact integer route;
// the others go through std::to_chars.
Digits18 EighteenDigits(double magnitude);

// Always std::to_chars: the reference the exact route is tested against.
Digits18 EighteenDigitsByToChars(double magnitude);

}  // namespace decimal
