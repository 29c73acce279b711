#include "python/state_point_fields.h"

#include <charconv>
#include <stdexcept>

#include "classic/english_failures.h"
#include "fdravel/common/error.h"
#include "classic/state_point_texts.h"

namespace fdravel_py {

std::vector<std::pair<std::string, std::string>> StatePointTexts(std::string_view T, std::string_view rho) {
    std::vector<std::pair<std::string, std::string>> fields;
    fields.reserve(kResultFields.size());
    try {
        CalculateStatePoint(
            T, rho,
            [&](std::string_view name, const std::string& text) { fields.emplace_back(std::string(name), text); },
            ".");
    } catch (const Exception& e) {
        throw fdravel::Error(DescribeStatePointFailure(e, T, rho));
    }
    return fields;
}

std::vector<std::pair<std::string, double>> StatePointValues(std::string_view T, std::string_view rho) {
    std::vector<std::pair<std::string, double>> values;
    for (const auto& [name, text] : StatePointTexts(T, rho)) {
        double x = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
        if (ec != std::errc() || end != text.data() + text.size()) {
            throw std::logic_error("state point text '" + text + "' of " + name + " is no number");
        }
        values.emplace_back(name, x);
    }
    return values;
}

}  // namespace fdravel_py
