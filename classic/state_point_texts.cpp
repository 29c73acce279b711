#include "classic/state_point_texts.h"

#include "classic/field_text.h"
#include "classic/state_point.h"

void CalculateStatePoint(std::string_view temperatureText, std::string_view densityText,
                         const FieldReceiver& receiver, std::string_view decimalSeparator) {
    const double T = FieldTextToFloat(temperatureText, decimalSeparator);
    const double rho = FieldTextToFloat(densityText, decimalSeparator);

    // One buffer for every text: it is handed over, used and refilled.
    std::string text;
    text.reserve(32);
    EvaluateStatePoint(T, rho, [&](std::size_t index, double value) {
        text.clear();
        AppendFieldText(text, value, decimalSeparator);
        receiver(kResultFields[index], text);
    });
}
