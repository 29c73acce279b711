#include "classic/english_failures.h"

#include <cstring>
#include <optional>

#include "fdravel/common/escape_text.h"
#include "classic/exact_equations.h"
#include "classic/field_text.h"
#include "fdravel/common/fluid_state_checks.h"
#include "fdravel/eos/models/nicolas.h"
#include "fdravel/eos/models/ree.h"

namespace {

std::string_view FaultWords(FaultKind kind) {
    switch (kind) {
        case FaultKind::kDivisionByZero: return "division by zero";
        case FaultKind::kOverflow: return "arithmetic overflow";
        case FaultKind::kInvalidOperation: break;
    }
    return "invalid floating-point operation";
}

// Whether the text reads as a number with "," for the decimal separator
// ("1,2"), as a comma locale writes it.
bool ReadsWithDecimalComma(std::string_view text) {
    if (text.find(',') == std::string_view::npos) return false;
    try {
        FieldTextToFloat(text, ",");
        return true;
    } catch (const Exception&) {
        return false;
    }
}

// The text read as the window reads it; nothing, with why set, where it
// reads no number.
std::optional<double> Read(std::string_view symbol, std::string_view text, std::string& why) {
    try {
        return FieldTextToFloat(text, ".");
    } catch (const EConvertError&) {
        why = std::string(symbol) + " = '" + fdravel::EscapeForMessage(text) + "' is not a number";
        if (ReadsWithDecimalComma(text)) why += ": the decimal separator is '.'";
    } catch (const EOverflow&) {
        why = std::string(symbol) + " = '" + fdravel::EscapeForMessage(text) + "' is beyond the range of a double";
    }
    return std::nullopt;
}

// The name of the window's equation that fails on its own at (T, rho), or
// nothing where both give their values.
std::optional<std::string_view> FailingEquation(double T, double rho) {
    try {
        EvaluateRee(T, rho);
    } catch (const EFloatingPointFault&) {
        return fdravel::models::Ree::kInfo.fullName;
    }
    try {
        EvaluateNic(T, rho);
    } catch (const EFloatingPointFault&) {
        return fdravel::models::Nicolas::kInfo.fullName;
    }
    return std::nullopt;
}

std::string CannotWrite(const EFCreateError& e) {
    return "cannot write '" + fdravel::EscapeForMessage(e.target().string()) + "': " + std::strerror(e.errorNumber());
}

}  // namespace

std::string DescribeStatePointFailure(const Exception& failure, std::string_view temperatureText,
                                      std::string_view densityText) {
    std::string why;
    const std::optional<double> T = Read("T*", temperatureText, why);
    if (!T) return why;
    const std::optional<double> rho = Read("ρ*", densityText, why);
    if (!rho) return why;
    // The window evaluates a negative density; a temperature that is not
    // positive has no value.
    try {
        fdravel::RequirePositiveTemperature(*T, temperatureText);
    } catch (const fdravel::InputError& e) {
        return e.Message();
    }
    const std::string at = "T* = " + fdravel::EscapeForMessage(temperatureText) + ", ρ* = " + fdravel::EscapeForMessage(densityText);
    const auto* fault = dynamic_cast<const EFloatingPointFault*>(&failure);
    if (!fault) return "the calculation failed at " + at;
    if (*rho == 0 && fault->Kind() == FaultKind::kInvalidOperation) {
        return "ρ* = " + fdravel::EscapeForMessage(densityText) + ": Z = P/(ρkT) is undefined";
    }
    std::string message;
    if (const auto eq = FailingEquation(*T, *rho)) message = std::string(*eq) + ": ";
    return message + std::string(FaultWords(fault->Kind())) + " at " + at;
}

std::string DescribeTableFailure(const Exception& failure, std::string_view table, std::string_view symbol,
                                 std::string_view text) {
    if (const auto* file = dynamic_cast<const EFCreateError*>(&failure)) return CannotWrite(*file);
    std::string why;
    const std::optional<double> x = Read(symbol, text, why);
    if (!x) return why;
    const std::string given = std::string(symbol) + " = " + fdravel::EscapeForMessage(text);
    if (symbol == "T*" && *x <= 0) return given + " is not positive";
    const auto* fault = dynamic_cast<const EFloatingPointFault*>(&failure);
    if (!fault) return "the " + std::string(table) + " at " + given + " failed";
    return std::string(FaultWords(fault->Kind())) + " in the " + std::string(table) + " at " + given;
}
