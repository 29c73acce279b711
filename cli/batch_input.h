// Batches of points from standard input: each line holds two blank-separated
// numbers ("T RHO", "T P"). The lines are read, numbered and reported by
// RunLineBatch (line_batch.h).
#pragma once

#include <array>
#include <string_view>

#include "cli/line_batch.h"

// The two blank-separated fields of a line, or Error "expected two
// numbers \"<pair>\", found N fields" for any other count.
std::array<std::string_view, 2> TwoFields(std::string_view line, std::string_view pair);
