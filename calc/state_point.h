// One state point by both equations: the work behind "Calculate!".
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

// Receives each (result field name, text) pair the moment it is formed.
using FieldReceiver = std::function<void(std::string_view fieldName, const std::string& text)>;

// The 22 result fields in the order they are written: Ree (suffix 1) and
// Nicolas et al. (suffix 2) side by side, row by row.
inline constexpr std::array<std::string_view, 22> kResultFields = {
    "EP1",    "EP2",    "EP_KT1", "EP_KT2", "EA1",    "EA2",    "EA_KT1", "EA_KT2",
    "EG1",    "EG2",    "EG_KT1", "EG_KT2", "EU1",    "EU2",    "EU_KT1", "EU_KT2",
    "EE1",    "EE2",    "EE_KT1", "EE_KT2", "ES_KT1", "ES_KT2",
};

// Converts both texts (temperature first: a bad temperature is reported
// before the density is read), evaluates PRee, ARee, URee, then PNic, ANic,
// UNic, and hands the 22 pairs to receiver in kResultFields order.
//
// Failures leave as exceptions (errors.h): EConvertError, EOverflow,
// EInvalidOp (rho* = 0, a negative T*), EZeroDivide (T* = 0). No infinity or
// NaN is ever handed over; the pairs handed before a failure stay handed.
void CalculateStatePoint(std::string_view temperatureText, std::string_view densityText,
                         const FieldReceiver& receiver, std::string_view decimalSeparator = ".");
