#include "plot/typeset.h"

namespace plot {
namespace {

bool AsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The length of the UTF-8 character that starts with byte c (1 for a byte
// that starts none).
std::size_t CharLength(unsigned char c) {
    if (c >= 0xf0 && c < 0xf8) return 4;
    if (c >= 0xe0) return c < 0xf0 ? 3 : 1;
    if (c >= 0xc0) return 2;
    return 1;
}

}  // namespace

std::vector<TextRun> Typeset(std::string_view title) {
    std::vector<TextRun> runs;
    const auto add = [&](std::string_view text, Script script) {
        if (text.empty()) return;
        if (!runs.empty() && runs.back().script == script) {
            runs.back().text += text;
        } else {
            runs.push_back({std::string(text), script});
        }
    };
    std::size_t i = 0;
    while (i < title.size()) {
        const char c = title[i];
        if ((c == '_' || c == '^') && i + 1 < title.size()) {
            const Script script = c == '_' ? Script::Sub : Script::Super;
            std::size_t end = i + 1;
            while (end < title.size() && AsciiAlnum(title[end])) ++end;
            if (end == i + 1) end = std::min(title.size(), i + 1 + CharLength(static_cast<unsigned char>(title[i + 1])));
            add(title.substr(i + 1, end - i - 1), script);
            i = end;
            continue;
        }
        const std::size_t length = std::min(title.size() - i, CharLength(static_cast<unsigned char>(c)));
        add(title.substr(i, length), Script::Normal);
        i += length;
    }
    return runs;
}

std::string PlainText(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += r.text;
    return out;
}

}  // namespace plot
