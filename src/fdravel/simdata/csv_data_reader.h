// Reads the simulation data files: comma-separated tables with a comment
// header.
//
//   # source: where the numbers come from
//   #   (lines indented after "#" continue the note above)
//   # units: ...
//   T,rho,p
//   0.85,0.001,8.4402E-04
//
// Lines whose first non-blank character is "#" are comments; "# key: text"
// starts a note. The first other non-blank line names the columns; every
// following line has one number per column. An empty cell is a value the
// source does not give. Numbers are read with "." whatever the locale; a cell
// that is not a finite number, a row with the wrong number of cells and a
// file without rows are errors naming the file and line. Echoed file names
// and cells are escaped and cut as escape_text.h shows input in messages.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fdravel/simdata/data_set.h"

namespace fdravel::simdata {

// Parses the text of a data file. `name` becomes the data set's name and
// `origin` prefixes every error message.
DataSet ParseDataText(std::string_view text, std::string name, std::string origin);

// Reads (regular_file.h: only a regular file of at most 256 MiB) and parses
// one file; the data set is named after the file without its extension.
DataSet ReadDataFile(const std::filesystem::path& path);

// Every "*.csv" file of a directory, in order of file name.
std::vector<DataSet> ReadDataDirectory(const std::filesystem::path& directory);

}  // namespace fdravel::simdata
