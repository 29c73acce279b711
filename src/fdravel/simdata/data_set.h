// A table of simulation results read from a data file: its notes (source,
// potential, units, ...), its named columns and, for each row, the file line
// it came from.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fdravel::simdata {

// A fault in a data file, with the file and line it was found on
// (line 0 when it concerns the whole file). The message shows the file's name
// escaped and cut as escape_text.h shows every echo of input; what has its
// echoes of the file's text escaped already.
class DataFileError : public std::runtime_error {
public:
    DataFileError(std::string origin, int line, const std::string& what);
    const std::string& origin() const { return origin_; }
    int line() const { return line_; }

private:
    std::string origin_;
    int line_;
};

// One column. An empty cell is a value the source does not give: NaN in
// values (every number read is finite), nullopt from at(). Eight bytes a
// cell keep a large file's table within a small multiple of its size.
struct Column {
    std::string name;
    std::vector<double> values;

    std::optional<double> at(std::size_t row) const {
        const double v = values[row];
        return v == v ? std::optional<double>(v) : std::nullopt;
    }
};

// A note from the comment header, "# key: text", continuation lines joined.
struct Note {
    std::string key;
    std::string text;
};

struct DataSet {
    std::string name;    // the file name without ".csv", as it is (escape it to show it)
    std::string origin;  // the path it was read from, as given (escape it to show it)
    std::vector<Note> notes;
    std::vector<Column> columns;
    std::vector<int> row_lines;  // file line of each row

    std::size_t rows() const { return row_lines.size(); }

    // The text of the first note with this key, or "" when there is none.
    std::string note(std::string_view key) const;
    // Where the numbers come from: the "source" note.
    std::string source() const { return note("source"); }
    // A readable title: the "name" note, or the file name.
    std::string title() const;

    const Column* FindColumn(std::string_view column_name) const;
    // Throws DataFileError naming the file when the column is missing.
    const Column& column(std::string_view column_name) const;
};

}  // namespace fdravel::simdata
