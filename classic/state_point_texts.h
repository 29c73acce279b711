// "Calculate!" from the two input texts to the 22 result texts: the window and
// ljstate show a state point through this.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "classic/result_fields.h"

// Receives each (result field name, text) pair the moment it is formed.
using FieldReceiver = std::function<void(std::string_view fieldName, const std::string& text)>;

// Converts both texts (temperature first: a bad temperature is reported
// before the density is read), evaluates the state point (state_point.h) and
// hands the 22 pairs to receiver in kResultFields order, each value written as
// a result field shows it (AppendFieldText) with the decimal separator given.
//
// Failures leave as exceptions (faults.h): EConvertError, EOverflow,
// EInvalidOp (rho* = 0, a negative T*), EZeroDivide (T* = 0). No infinity or
// NaN is ever handed over; the pairs handed before a failure stay handed.
void CalculateStatePoint(std::string_view temperatureText, std::string_view densityText,
                         const FieldReceiver& receiver, std::string_view decimalSeparator = ".");
