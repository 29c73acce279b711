// Reading a file a user names, without trusting what it is.
//
// The file is opened without waiting (O_NONBLOCK, so a named pipe cannot make
// the program wait for a writer), and the open descriptor is checked: only a
// regular file is read. A named pipe, a device such as /dev/zero, a socket,
// a directory and the pipe of a shell's process substitution ("<(cmd)") are
// refused, and so is a file larger than kMaxInputFileBytes. What is checked is
// what is read: a name swapped for a link to a device after the check still
// reads the checked file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace fdravel::simdata {

// 256 MiB: the largest data file or table read.
inline constexpr std::uintmax_t kMaxInputFileBytes = 268435456;

// Why a file cannot be read, e.g. "is a named pipe (FIFO), not a regular
// file"; the caller names the file in its own message.
class UnreadableFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of a regular file of at most kMaxInputFileBytes. The
// string holds the file once: its capacity is the size fstat reports (plus
// one), unless the file grows while it is read.
std::string ReadRegularFile(const std::filesystem::path& path);

}  // namespace fdravel::simdata
