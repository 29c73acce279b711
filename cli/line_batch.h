// A batch command that reads lines from standard input and answers each one.
//
// The runner does everything but the answer itself:
//   - reads the input in large blocks;
//   - numbers the lines from 1 (every line counts, skipped ones too);
//   - drops a trailing CR, then skips blank lines (spaces and tabs only) and
//     lines whose first non-blank character is '#';
//   - refuses a line longer than kMaxLineBytes (after the CR is dropped) with
//     "line N: line too long" and skips it, holding no more than
//     kMaxLineBytes + 1 bytes of it in memory;
//   - hands every other line to the handler, which appends its answer to out
//     (a line end included) or throws Error (error.h): then
//     "line N: <message>" goes to standard error (one such line for each
//     message of a LineFailures), the message escaped by
//     EscapeControls (escape_text.h), and the batch goes on. What the handler
//     appended before it threw stays (a line may give several rows and report
//     the ones that failed); a handler that must not leave half a row takes it
//     back itself;
//   - gathers answers into large writes, but hands everything over and
//     flushes it whenever the input has no more data ready, before a read that
//     would wait: one line in gives one line out at once, for a script that
//     talks to the command line by line, while a file or a fast pipe is still
//     answered in large writes;
//   - writes the answers gathered so far before each report, so a merged
//     stream keeps the order of the lines.
//
// A handler:
//
//   void PropsLine(std::string_view line, std::string& out) {
//       ... split line, convert, compute ...
//       if (bad) throw Error("ρ* = " + EscapeForMessage(field) + " is negative");
//       out += answer;
//       out += '\n';
//   }
//   int status = RunLineBatch(stdin, stdout, stderr, "HEADER\n", PropsLine);
//
// The line the handler gets has no line end and no trailing CR; it is valid
// only during the call.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/common/error.h"

inline constexpr std::size_t kMaxLineBytes = 65536;

// Several failures of one line, each reported on a line of its own as
// "line N: <message>", in order: one for each equation that failed.
class LineFailures : public fdravel::Error {
public:
    // The messages of a report, each ended by a line end.
    explicit LineFailures(std::string_view report);
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

using LineHandler = std::function<void(std::string_view line, std::string& out)>;

// The runner without the reading: input arrives in pieces of any size through
// Feed, answers go to out and reports to err, each in large pieces.
class LineBatch {
public:
    using Sink = std::function<void(std::string_view)>;

    LineBatch(LineHandler handler, Sink out, Sink err);
    LineBatch(const LineBatch&) = delete;
    LineBatch& operator=(const LineBatch&) = delete;

    // Text written to out before the first answer (a header).
    void Put(std::string_view text) { answers_ += text; }

    void Feed(std::string_view bytes);

    // Hands the answers gathered so far to out.
    void Flush();

    // Handles a last line without a line end and hands over what is left.
    // Returns the exit status: 0 when every line succeeded, 1 otherwise.
    int Finish();

private:
    void Line(std::string_view line);
    void Report(std::string_view message);

    LineHandler handler_;
    Sink out_;
    Sink err_;
    std::string pending_;  // the start of a line whose end has not arrived
    bool overlong_ = false;  // the line being read is too long: its bytes are dropped
    std::string answers_;
    std::string report_;
    long long lineNumber_ = 0;
    bool failed_ = false;
};

// Reads in to its end and writes through out and err, flushing out whenever in
// has nothing more ready. header goes first. Returns 0, or 1 when a line
// failed or in could not be read (then "ljstate: standard input: <reason>" on err).
int RunLineBatch(std::FILE* in, std::FILE* out, std::FILE* err, std::string_view header, const LineHandler& handler);
