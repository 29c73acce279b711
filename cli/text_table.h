// Plain-text tables for a terminal: columns left-aligned, two spaces apart,
// widths counted in characters (UTF-8 sequences count once).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Characters on the screen of a UTF-8 text in which every character takes one column.
std::size_t DisplayWidth(std::string_view s);

// Each row a line; a row may have fewer cells than the widest.
std::string FormatTextTable(const std::vector<std::vector<std::string>>& rows);

// A number of a table of deviations: four significant digits where a person
// reads it (ShortNumberCell), the shortest round-trip text in TSV
// (FullNumberCell); an empty cell for no value.
std::string ShortNumberCell(std::optional<double> x);
std::string FullNumberCell(std::optional<double> x);
