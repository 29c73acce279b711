// Axis titles as typeset text: the plain notation of the titles ("c_p/k",
// "p_sat* = p_sat·σ³/ε", "w* = w(m/ε)^½") as runs of normal, subscript and
// superscript text (c, p lowered, /k). A subscript or superscript is what
// follows "_" or "^": a run of ASCII letters and digits, or else one
// character. Every other character is kept as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plot {

enum class Script { Normal, Sub, Super };

struct TextRun {
    std::string text;
    Script script = Script::Normal;
};

std::vector<TextRun> Typeset(std::string_view title);

// The runs' text joined, without the marks: "cp/k".
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace plot
