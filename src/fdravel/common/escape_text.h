// Input texts shown safely in the tools' messages.
//
// A message may repeat what the user gave it ("T* = 'abc' is not a number").
// Printed raw, such an echo could carry escape sequences to the terminal
// (retitle it, clear it), NUL bytes or broken UTF-8, and a huge input would
// make a huge message. The functions here show such texts escaped:
//
//   - a control character (bytes 0x00-0x1F and 0x7F, and the C1 controls
//     U+0080-U+009F) and every byte that is not part of valid UTF-8 is shown
//     as \xHH, lower-case hex: ESC as \x1b, NUL as \x00, CR as \x0d;
//   - a backslash is shown as \\, so every escape reads back unambiguously;
//   - every other character, non-ASCII included, stays as it is;
//   - an echoed text is cut after 80 bytes (at a character boundary) and
//     "…" marks the cut.
//
// Usage: build a message with EscapeForMessage(input) where it echoes the
// input; or take a finished message that may echo inputs raw (the calculation's
// own messages do) through EscapeMessageEchoing(message, {inputs}). The batch
// runner (line_batch.h) passes every message through EscapeControls as a last
// safeguard; that one leaves backslashes alone, so a message already escaped
// reads the same after it.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace fdravel {

// Input bytes of an echoed text shown before the "…".
inline constexpr std::size_t kEchoLimit = 80;

// The text escaped and cut after kEchoLimit bytes.
std::string EscapeForMessage(std::string_view text);

// The message with control characters and invalid UTF-8 escaped, backslashes
// and everything else as they are, and no cut.
std::string EscapeControls(std::string_view message);

// The message with its echo of one of the inputs (the longest that occurs in
// it) shown by EscapeForMessage, and the rest by EscapeControls. A message
// that echoes none of them gets EscapeControls alone.
std::string EscapeMessageEchoing(std::string_view message, std::initializer_list<std::string_view> inputs);

}  // namespace fdravel
