#include "fdravel/common/escape_text.h"

namespace fdravel {

namespace {

constexpr std::string_view kCutMark = "…";

void AppendHexByte(std::string& out, unsigned char byte) {
    constexpr char kHex[] = "0123456789abcdef";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0x0F];
}

// The length of the valid UTF-8 sequence at the start of s, or 0 when its
// first byte starts none (a stray continuation byte, an overlong form, a
// surrogate, a code point above U+10FFFF, a sequence cut short).
std::size_t Utf8SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char b0 = byte(0);
    if (b0 < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3;
        if (b0 == 0xE0) low = 0xA0;
        if (b0 == 0xED) high = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4;
        if (b0 == 0xF0) low = 0x90;
        if (b0 == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < n || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < n; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
    }
    return n;
}

bool IsControl(std::string_view sequence) {
    const auto b0 = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1) return b0 < 0x20 || b0 == 0x7F;
    // U+0080..U+009F: C2 80..C2 9F.
    return sequence.size() == 2 && b0 == 0xC2 && static_cast<unsigned char>(sequence[1]) <= 0x9F;
}

// Appends text escaped; backslashes too when escapeBackslash. Stops before the
// first character that would take the input past limit bytes and returns
// whether it did.
bool AppendEscaped(std::string& out, std::string_view text, bool escapeBackslash, std::size_t limit) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t n = Utf8SequenceLength(text.substr(i));
        const std::size_t taken = n == 0 ? 1 : n;
        if (i + taken > limit) return true;
        const std::string_view sequence = text.substr(i, taken);
        if (n == 0 || IsControl(sequence)) {
            for (const char c : sequence) AppendHexByte(out, static_cast<unsigned char>(c));
        } else if (escapeBackslash && sequence[0] == '\\') {
            out += "\\\\";
        } else {
            out += sequence;
        }
        i += taken;
    }
    return false;
}

}  // namespace

std::string EscapeForMessage(std::string_view text) {
    std::string out;
    out.reserve(text.size() < kEchoLimit ? text.size() : kEchoLimit + kCutMark.size());
    if (AppendEscaped(out, text, true, kEchoLimit)) out += kCutMark;
    return out;
}

std::string EscapeControls(std::string_view message) {
    std::string out;
    out.reserve(message.size());
    AppendEscaped(out, message, false, message.size());
    return out;
}

std::string EscapeMessageEchoing(std::string_view message, std::initializer_list<std::string_view> inputs) {
    std::string_view echoed;
    std::size_t at = std::string_view::npos;
    for (const std::string_view input : inputs) {
        if (input.empty() || input.size() <= echoed.size()) continue;
        const std::size_t found = message.find(input);
        if (found == std::string_view::npos) continue;
        echoed = input;
        at = found;
    }
    if (at == std::string_view::npos) return EscapeControls(message);
    std::string out = EscapeControls(message.substr(0, at));
    out += EscapeForMessage(echoed);
    out += EscapeControls(message.substr(at + echoed.size()));
    return out;
}

}  // namespace fdravel
