// The table files the main window writes (IsoT*.dat, IsoRho*.dat, IsoP*.dat)
// read back as series: one '#' header line naming the columns, then rows of
// numbers separated by blanks or tabs, lines ending in CR LF or LF.
//
// Each column is plotted against the first one that varies. A column that has
// the same value in every row is a parameter of the table, not a curve (T* in
// an isotherm file, rho* in an isochore file, p* in an isobar file): it is
// named in the series instead, "IsoT1.0.dat p*(Ree)" at "t* = 1.0". So an
// isotherm file gives two series, p*(Ree) and p*(Nic) against rho*.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "series.h"

namespace plot {

// A file that is not such a table; the message names the file and the line.
class TableFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Table {
    std::string xTitle;  // the name of the x column
    std::vector<Series> series;
};

// Parses the text of a table file called `name` (used in messages, escaped
// there as escape_text.h shows input, and in series names). Throws
// TableFileError.
Table ParseTable(std::string_view text, const std::string& name);

// The text of a table file: only a regular file of at most 256 MiB, opened
// without waiting (regular_file.h). Throws TableFileError naming the file.
std::string ReadTableText(const std::filesystem::path& path);

// Reads and parses the file. Throws TableFileError, also when it cannot be read.
Table ReadTableFile(const std::filesystem::path& path);

}  // namespace plot
