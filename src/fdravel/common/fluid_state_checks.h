// The states that a calculation by the equations of the registry refuses, and
// the English messages that say why. ljstate and the Python module share them,
// so that both refuse the same states with the same words.
#pragma once

#include <string>
#include <string_view>

#include "fdravel/common/error.h"

namespace fdravel {

// A state or number that is refused: the message in English.
class InputError : public Error {
public:
    using Error::Error;
};

// Refuses T* <= 0, rho* < 0 and numbers that are not finite, with messages
// such as "rho* = -0.5 is negative". text is the number as the user gave it.
// Throws InputError.
void RequirePositiveTemperature(double T, std::string_view text);
void RequireFluidState(double T, std::string_view textT, double rho, std::string_view textRho);
// The density's half of RequireFluidState.
void RequireFluidDensity(double rho, std::string_view text);

// Refuses p* <= 0 and a pressure that is not finite ("p* = -1 is not positive").
void RequirePositivePressure(double p, std::string_view text);

// True exactly where RequireFluidState refuses nothing; for loops over many
// points that mark a refused one instead of reporting it.
bool IsFluidState(double T, double rho);

// The text of a user's argument as it may be shown in a message: control
// characters, invalid UTF-8 and backslashes escaped, cut after 80 bytes
// (EscapeForMessage).
std::string Quoted(std::string_view text);

}  // namespace fdravel
