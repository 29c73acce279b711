#include "cli/point_table.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "classic/english_failures.h"
#include "fdravel/common/error.h"
#include "classic/state_point_texts.h"

namespace {

// The labels at the left of the window's result rows, top to bottom.
constexpr std::array<std::string_view, 11> kRowLabels = {
    "p* = pσ^3/ε", "P/(ρkT)",       "Ae* = Ae/(Nε)", "Ae/(NkT)", "μe* = μe/ε", "μe/(kT)",
    "U* = U/(Nε)", "U/(NkT)",       "E* = E/(Nε)",   "E/(NkT)",  "Se/(Nk)",
};
constexpr std::string_view kReeHead = "Ree";
constexpr std::string_view kNicolasHead = "Nicolas et al.";
constexpr std::size_t kGap = 2;

// Characters on the screen: every character of these texts takes one column,
// so the UTF-8 sequences are counted, not their bytes.
std::size_t Width(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void AppendPadded(std::string& out, std::string_view s, std::size_t width) {
    out += s;
    out.append(width - Width(s), ' ');
}

}  // namespace

std::string FormatPointTable(std::string_view temperatureText, std::string_view densityText) {
    // Field i of the writing order sits in row i / 2, Ree's column for even i.
    std::array<std::string, kResultFields.size()> texts;
    std::size_t next = 0;
    try {
        CalculateStatePoint(temperatureText, densityText,
                            [&](std::string_view, const std::string& text) { texts[next++] = text; });
    } catch (const Exception& e) {
        throw fdravel::Error(DescribeStatePointFailure(e, temperatureText, densityText));
    }

    std::size_t labelWidth = 0;
    for (const std::string_view label : kRowLabels) labelWidth = std::max(labelWidth, Width(label));
    std::size_t reeWidth = Width(kReeHead);
    for (std::size_t i = 0; i < texts.size(); i += 2) reeWidth = std::max(reeWidth, Width(texts[i]));

    std::string out;
    AppendPadded(out, "", labelWidth + kGap);
    AppendPadded(out, kReeHead, reeWidth + kGap);
    out += kNicolasHead;
    out += '\n';
    for (std::size_t row = 0; row < kRowLabels.size(); ++row) {
        AppendPadded(out, kRowLabels[row], labelWidth + kGap);
        AppendPadded(out, texts[2 * row], reeWidth + kGap);
        out += texts[2 * row + 1];
        out += '\n';
    }
    return out;
}
