#include "fdravel/simdata/data_directory.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include "fdravel/common/escape_text.h"

#ifndef FDRAVEL_DATA_FROM_BIN
#error "FDRAVEL_DATA_FROM_BIN must give the installed data directory relative to the programs"
#endif
#ifndef FDRAVEL_SOURCE_DATA_DIR
#error "FDRAVEL_SOURCE_DATA_DIR must name the source tree's data directory, or be empty for none"
#endif

namespace fdravel::simdata {

std::optional<std::filesystem::path> ExecutableDirectory() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return std::nullopt;
    return exe.parent_path();
}

std::vector<std::filesystem::path> DataDirectoryCandidates(
    const std::optional<std::filesystem::path>& exe_dir, const char* environment_override) {
    if (environment_override && *environment_override) return {std::filesystem::path(environment_override)};
    std::vector<std::filesystem::path> candidates;
    if (exe_dir) candidates.push_back((*exe_dir / FDRAVEL_DATA_FROM_BIN).lexically_normal());
    if (*FDRAVEL_SOURCE_DATA_DIR) candidates.emplace_back(FDRAVEL_SOURCE_DATA_DIR);
    return candidates;
}

std::filesystem::path FindDataDirectory(const std::optional<std::filesystem::path>& exe_dir,
                                          const char* environment_override) {
    const auto candidates = DataDirectoryCandidates(exe_dir, environment_override);
    std::string searched;
    for (const auto& dir : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(dir, ec)) return dir;
        searched += (searched.empty() ? "" : ", ") + EscapeForMessage(dir.string());
    }
    std::string message = "the simulation data files were not found (searched: " + searched + ")";
    if (environment_override && *environment_override) message += "; FDRAVEL_DATA_DIR is set";
    throw std::runtime_error(message);
}

std::filesystem::path FindDataDirectory() {
    return FindDataDirectory(ExecutableDirectory(), std::getenv("FDRAVEL_DATA_DIR"));
}

}  // namespace fdravel::simdata
