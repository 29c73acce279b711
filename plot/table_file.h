// The table files the main window writes (IsoT*.dat, IsoRho*.dat, IsoP*.dat)
// read back as series: one '#' header line naming the columns, then rows of
// numbers separated by blanks or tabs, lines ending in CR LF or LF.
//
// Each column is plotted against the first one that varies. A parameter of
// the table is not a curve but named in the legend, "T* = 1", its value in
// the shortest text: the column of the file's kind, recognised from its name
// and header (T* in IsoT*.dat and rho* in IsoRho*.dat when constant within
// 1e-9 relative; p* in IsoP*.dat whatever its spread, because each row holds
// the pressure at the first scan step past the crossing), and any other
// column constant within 1e-9 relative. The value shown is the one in the
// file's name where it gives one.
// So an isotherm file gives two series, p*(Ree) and p*(Nic) against rho*.
// Columns of Ree and Nicolas et al. get their equation's colour.
//
// The columns' quantities come from the header: rho, T, p and E, with or
// without '*' and an equation in parentheses ("p*(Ree)", "E(Nico)"). A table
// is drawn only on a plot whose axes it shares (AddTable).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plot/series.h"

namespace plot {

// A file that is not such a table; the message names the file and the line.
class TableFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table that shares no axes with the plot it was to be drawn on:
// "IsoT1.0.dat (p* against ρ*) does not fit coexistence".
class TableMismatch : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Table {
    std::string name;       // the file's name
    std::string xTitle;     // the name of the x column
    std::string xQuantity;  // "rho", "T", "p", "E" or "" for a column not known
    std::vector<Series> series;
    std::vector<std::string> quantities;  // of each series' column, as xQuantity
};

// "p* against ρ*", "p* and E* against T*".
std::string TableAxes(const Table& table);
// Whether some column of the table shares the plot's axes.
bool TableFits(const Table& table, const Plot& plot);
// Adds the columns of the table that share the plot's axes (a plot without
// axes yet takes them all and the table's x title). Throws TableMismatch when
// none does.
void AddTable(const Table& table, Plot& plot);
// The kind of plot a table is drawn on by itself ("isotherm"), or "".
std::string NaturalKind(const Table& table);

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
