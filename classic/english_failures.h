// The window's failures told in English, for the tools that speak English
// (ljstate's point and table commands, the Python module's state_point). The
// window shows its own texts (messages.h); these name the input that failed
// and, where it can be told, the equation and the kind of fault.
//
// They are worked out after the fact: the inputs are read again as the window
// reads them, checked (fluid_state_checks.h), and the equations evaluated
// once more on their own. The calculation that failed is not touched.
#pragma once

#include <string>
#include <string_view>

#include "classic/faults.h"

// A failure of CalculateStatePoint(temperatureText, densityText), e.g.
// "T* = -1 is not positive", "ρ* = 0: Z = P/(ρkT) is undefined",
// "Ree (1980): arithmetic overflow at T* = 1e-300, ρ* = 0.7".
std::string DescribeStatePointFailure(const Exception& failure, std::string_view temperatureText,
                                      std::string_view densityText);

// A failure of one of the table writers (tables.h), whose input is text read
// as symbol ("T*", "ρ*" or "p*"); table names the table ("isotherm").
// E.g. "T* = 0 is not positive", "cannot write 'IsoT1.dat': Permission
// denied".
std::string DescribeTableFailure(const Exception& failure, std::string_view table, std::string_view symbol,
                                 std::string_view text);
