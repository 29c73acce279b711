// Tab-separated state points for scripts: one header line, then one line per
// point with T*, rho* and the 22 result texts in the window's writing order.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

// "T\tRHO\tEP1\tEP2\t...\tES_KT2\n".
void AppendTsvHeader(std::string& out);

// Appends the line of one state point: the converted T* and rho* (written back
// with FloatToFieldText, so the columns are plain numbers whatever the input
// looked like), then the 22 texts, each as the window shows it. Numbers are
// read and written with ".". A failure leaves as the calculation's exception
// (errors.h) and leaves out exactly as it was.
void AppendTsvRow(std::string_view temperatureText, std::string_view densityText, std::string& out);

// A batch of "T RHO" lines: the two numbers separated by spaces or tabs.
// Blank lines and lines whose first non-blank character is "#" are skipped; a
// trailing CR is ignored. A line that fails is reported as "line N: <message>"
// (N counts every line from 1) and the batch goes on.
//
// Input arrives in pieces of any size through Feed; the header and the rows go
// to out and the reports to err, each in large pieces. The rows are handed
// over before any report that follows them, so a merged stream keeps the order.
class TsvBatch {
public:
    using Sink = std::function<void(std::string_view)>;

    TsvBatch(Sink out, Sink err);
    TsvBatch(const TsvBatch&) = delete;
    TsvBatch& operator=(const TsvBatch&) = delete;

    void Feed(std::string_view bytes);

    // Handles a last line without a line end and hands over what is left.
    // Returns the exit status: 0 when every line succeeded, 1 otherwise.
    int Finish();

private:
    void Line(std::string_view line);
    void FlushOut();

    Sink out_;
    Sink err_;
    std::string pending_;  // the start of a line whose end has not arrived
    std::string rows_;
    std::string report_;
    long long lineNumber_ = 0;
    bool failed_ = false;
};

// Reads in to its end with large reads and writes through out and err.
// Returns 0, or 1 when a line failed or in could not be read.
int RunTsvBatch(std::FILE* in, std::FILE* out, std::FILE* err);
