// Tab-separated state points for scripts: one header line, then one line per
// point with T*, rho* and the 22 result texts in the window's writing order.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

#include "cli/line_batch.h"

// "T\tRHO\tEP1\tEP2\t...\tES_KT2\n".
void AppendTsvHeader(std::string& out);

// Appends the line of one state point: the converted T* and rho* (written back
// with FloatToFieldText, so the columns are plain numbers whatever the input
// looked like), then the 22 texts, each as the window shows it. Numbers are
// read and written with ".". A failure leaves as Error with the English
// description of the window's failure (english_failures.h) and leaves out
// exactly as it was.
void AppendTsvRow(std::string_view temperatureText, std::string_view densityText, std::string& out);

// The answer to one line of a "T RHO" batch (line_batch.h): the two numbers
// separated by spaces or tabs give AppendTsvRow's line. Any other number of
// fields, or a failing calculation, throws Error; a field the message repeats
// is shown escaped (escape_text.h).
void AppendTsvPointLine(std::string_view line, std::string& out);

// A batch of "T RHO" lines through LineBatch: the header, then one line per
// point. Blank lines and lines whose first non-blank character is "#" are
// skipped; a trailing CR is ignored. A line that fails is reported as
// "line N: <message>" (N counts every line from 1) and the batch goes on.
class TsvBatch {
public:
    TsvBatch(LineBatch::Sink out, LineBatch::Sink err);

    void Feed(std::string_view bytes) { lines_.Feed(bytes); }

    // Returns the exit status: 0 when every line succeeded, 1 otherwise.
    int Finish() { return lines_.Finish(); }

private:
    LineBatch lines_;
};

// The batch of in, answered line by line (RunLineBatch). Returns 0, or 1 when
// a line failed or in could not be read.
int RunTsvBatch(std::FILE* in, std::FILE* out, std::FILE* err);
