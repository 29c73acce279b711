// The two conversions between the text of a field and a number.
//
// FieldTextToFloat reads an input field: blanks (code 32 only) around, an
// optional sign, digits with at most one decimal separator, an optional
// exponent. Anything else raises EConvertError with the message
// messages::NotANumber(text); a magnitude above the double range raises
// EOverflow; one below it becomes a denormal or zero.
//
// FloatToFieldText writes a result field: general format, 15 significant
// digits, trailing zeros dropped, "E" notation outside 1e-4 .. 1e15.
#pragma once

#include <string>
#include <string_view>

double FieldTextToFloat(std::string_view text, std::string_view decimalSeparator = ".");

std::string FloatToFieldText(double value, std::string_view decimalSeparator = ".");

// The same text, appended to out (no allocation once out has room).
void AppendFieldText(std::string& out, double value, std::string_view decimalSeparator = ".");

// The conversion failure's message for a text.
std::string NotANumberMessage(std::string_view text);
