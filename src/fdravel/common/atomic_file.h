// Replacing files as a whole.
//
// A new file is first written completely beside its target and flushed to
// disk; only then is it put in place, by one rename over the target (or one
// link where there is no target yet). Readers see the old file or the new one,
// never a part.
//
// Nothing is left behind when the process dies. On Linux the new content goes
// into an unnamed file (O_TMPFILE) that vanishes with the process; it gets a
// temporary name only in the moment before the rename. Where the file system
// refuses unnamed files, a hidden temporary file beside the target holds the
// content instead and is removed on every failure the process survives. A
// temporary file is named ".fdravel-<hash of the target's name>-<process
// id>-<number>.tmp": one that a process killed between the link and the
// rename (or while writing) left behind is removed by the next write of the
// same target, once its process is gone.
//
// A target that exists keeps its rwx bits for user, group and others (mode
// & 0777); setuid, setgid and sticky are never carried over. A target the user
// could not have written directly (access(W_OK) fails: a file made read-only)
// is refused like a file that cannot be created; the superuser may write any
// file. A directory in the target's place is refused before anything is
// written.
//
// Every failure leaves as FileWriteError, which names the file and carries the
// system's error number.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "fdravel/common/error.h"

namespace fdravel {

// A file that could not be created, written or put in place. Message:
// "cannot write '<path>': <the system's reason>".
class FileWriteError : public Error {
public:
    FileWriteError(std::filesystem::path target, int errorNumber);
    const std::filesystem::path& target() const { return target_; }
    int errorNumber() const { return errorNumber_; }

private:
    std::filesystem::path target_;
    int errorNumber_;
};

// One file's new content, written and synced, waiting to be put in place. The
// destructor discards it unless Place() succeeded.
class FileReplacement {
public:
    // Checks the target, writes content and flushes it to disk.
    FileReplacement(std::filesystem::path target, std::string_view content);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Gives the content its temporary name beside the target (where there is
    // no target yet, puts it in place at once): all that is left is the
    // rename, which Place() does. Place() stages first if it was not.
    void Stage();

    // Puts the new content in place of the target.
    void Place();

    const std::filesystem::path& target() const { return target_; }

private:
    std::filesystem::path target_;
    std::filesystem::path dir_;
    std::string prefix_;              // the start of the target's temporary names
    std::filesystem::path tempPath_;  // named temporary file, when there is one
    int fd_ = -1;
    bool unnamed_ = false;
    bool staged_ = false;
    bool placed_ = false;
};

// Writes content and puts it in place of target.
void ReplaceFileAtomically(const std::filesystem::path& target, std::string_view content);

// Several files as a unit: every one is written and synced before the first is
// put in place, so a file that cannot be written leaves every target as it
// was. No system call renames two files at once: a crash can split the set
// only between the renames.
void ReplaceFilesTogether(std::initializer_list<std::pair<std::filesystem::path, std::string_view>> files);

}  // namespace fdravel
