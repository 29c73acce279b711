// Where the shipped simulation data files are.
//
// Installed, they lie beside the programs' share directory:
// <prefix>/bin/ljstate finds <prefix>/share/fdravel/data. Run from the build
// tree, the programs use the source tree's data/ directory. The environment
// variable FDRAVEL_DATA_DIR, when set, names the directory instead.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace fdravel::simdata {

// The directory of the running executable (from /proc/self/exe), or nullopt
// when the system does not say.
std::optional<std::filesystem::path> ExecutableDirectory();

// The places searched, in order: $FDRAVEL_DATA_DIR if set (and nothing else
// then), the installed data directory relative to the executable's directory
// (<exe dir>/../share/fdravel/data for the usual layout), and the source
// tree's data/ directory.
std::vector<std::filesystem::path> DataDirectoryCandidates(
    const std::optional<std::filesystem::path>& exe_dir, const char* environment_override);

// The first candidate that is a directory. Throws std::runtime_error listing
// every place searched when none is, each escaped and cut as escape_text.h
// shows every echo (FDRAVEL_DATA_DIR may hold any bytes).
std::filesystem::path FindDataDirectory(const std::optional<std::filesystem::path>& exe_dir,
                                          const char* environment_override);

// find_data_directory for this process: its executable and environment.
std::filesystem::path FindDataDirectory();

}  // namespace fdravel::simdata
