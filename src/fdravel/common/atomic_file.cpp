#include "fdravel/common/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "fdravel/common/escape_text.h"

namespace fdravel {


namespace {

[[noreturn]] void Fail(const std::filesystem::path& target, int errorNumber) {
    throw FileWriteError(target, errorNumber);
}

// ".fdravel-<16 hex digits>-": the start of the temporary names of one
// target, the digits a hash (FNV-1a, 64 bits) of its file name.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : target.filename().string()) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    char digits[17] = {};
    const auto end = std::to_chars(digits, digits + 16, hash, 16).ptr;
    return ".fdravel-" + std::string(16 - static_cast<std::size_t>(end - digits), '0') + std::string(digits, end) + "-";
}

// "<prefix><process id>-<12 digits>.tmp" in dir: the process that wrote it
// is known from its name.
std::filesystem::path TemporaryName(const std::filesystem::path& dir, const std::string& prefix) {
    static std::mt19937_64 random{std::random_device{}()};
    return dir / (prefix + std::to_string(::getpid()) + "-" + std::to_string(random() % 1000000000000ull) + ".tmp");
}

// Removes the temporary files of this target that a process left behind
// when it was killed (between the link and the rename, or while writing a
// named file): those named with the prefix whose process no longer exists.
// Another process's file in the middle of its own write is left alone, and
// nothing here can fail the write.
void RemoveStaleTemporaries(const std::filesystem::path& dir, const std::string& prefix) {
    DIR* listing = ::opendir(dir.c_str());
    if (!listing) return;
    const pid_t self = ::getpid();
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() + 4 || name.substr(0, prefix.size()) != prefix ||
            name.substr(name.size() - 4) != ".tmp")
            continue;
        const std::string_view rest = name.substr(prefix.size());
        long long pid = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (ec != std::errc() || end == rest.data() || *end != '-' || pid <= 0 || pid == self) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // alive, or not ours to know
        ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
    ::closedir(listing);
}

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// The errors by which a kernel or file system says it has no unnamed files.
bool UnnamedFilesRefused(int errorNumber) {
    return errorNumber == EOPNOTSUPP || errorNumber == EISDIR || errorNumber == EINVAL;
}

// An unnamed file is linked through its /proc/self/fd entry (AT_EMPTY_PATH
// would need CAP_DAC_READ_SEARCH); without /proc it cannot be named.
std::string ProcFdPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

}  // namespace

FileWriteError::FileWriteError(std::filesystem::path target, int errorNumber)
    : Error("cannot write '" + EscapeForMessage(target.string()) + "': " + std::strerror(errorNumber)),
      target_(std::move(target)),
      errorNumber_(errorNumber) {}

FileReplacement::FileReplacement(std::filesystem::path target, std::string_view content)
    : target_(std::move(target)), dir_(target_.parent_path()), prefix_(TemporaryPrefix(target_)) {
    if (dir_.empty()) dir_ = ".";

    // The target as it is now: a directory cannot be replaced by a file, and a
    // file the user could not write directly is not replaced behind its back.
    struct stat existing {};
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) Fail(target_, EISDIR);
    if (exists && ::access(target_.c_str(), W_OK) != 0) Fail(target_, errno);
    RemoveStaleTemporaries(dir_, prefix_);

#ifdef O_TMPFILE
    if (::access("/proc/self/fd", X_OK) == 0) {
        fd_ = ::open(dir_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            unnamed_ = true;
        } else if (!UnnamedFilesRefused(errno)) {
            Fail(target_, errno);
        }
    }
#endif
    if (!unnamed_) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            tempPath_ = TemporaryName(dir_, prefix_);
            fd_ = ::open(tempPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST) break;
        }
        if (fd_ < 0) {
            const int error = errno;
            tempPath_.clear();
            Fail(target_, error);
        }
    }

    // Only the rwx bits of an earlier file carry over, never setuid, setgid
    // or sticky.
    if (exists && S_ISREG(existing.st_mode)) ::fchmod(fd_, existing.st_mode & 0777);
    if (!WriteAll(fd_, content)) Fail(target_, errno);
    // A file system that cannot sync (EINVAL) still gets the file.
    if (::fsync(fd_) != 0 && errno != EINVAL) Fail(target_, errno);
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) ::close(fd_);
    if (!placed_ && !tempPath_.empty()) ::unlink(tempPath_.c_str());
}

void FileReplacement::Stage() {
    if (placed_ || staged_) return;
    staged_ = true;
    if (!unnamed_) {
        const int rc = ::close(fd_);
        fd_ = -1;
        if (rc != 0) Fail(target_, errno);
        return;
    }
    const std::string source = ProcFdPath(fd_);
    // Where there is no target yet the file is linked straight into place.
    if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, target_.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        placed_ = true;
        return;
    }
    if (errno != EEXIST) Fail(target_, errno);
    // linkat cannot replace a file: a temporary name first, then the rename.
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath_ = TemporaryName(dir_, prefix_);
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, tempPath_.c_str(), AT_SYMLINK_FOLLOW) == 0) return;
        if (errno != EEXIST) break;
    }
    const int error = errno;
    tempPath_.clear();
    Fail(target_, error);
}

void FileReplacement::Place() {
    Stage();
    if (placed_) return;
    if (::rename(tempPath_.c_str(), target_.c_str()) != 0) Fail(target_, errno);
    placed_ = true;
}

void ReplaceFileAtomically(const std::filesystem::path& target, std::string_view content) {
    FileReplacement(target, content).Place();
}

void ReplaceFilesTogether(std::initializer_list<std::pair<std::filesystem::path, std::string_view>> files) {
    std::vector<std::unique_ptr<FileReplacement>> written;
    written.reserve(files.size());
    for (const auto& [target, content] : files) written.push_back(std::make_unique<FileReplacement>(target, content));
    // Every file named beside its target first, so that the renames follow
    // one another with nothing between them.
    for (const auto& file : written) file->Stage();
    for (const auto& file : written) file->Place();
}

}  // namespace fdravel
