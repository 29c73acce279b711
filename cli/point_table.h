// One state point as a table for reading: the window's row labels, then the
// Ree and the Nicolas et al. texts side by side.
#pragma once

#include <string>
#include <string_view>

// Returns the whole table, or throws Error with the English description of
// the window's failure (english_failures.h) before anything is formed.
std::string FormatPointTable(std::string_view temperatureText, std::string_view densityText);
