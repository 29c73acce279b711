// Reading the files a user names: only regular files of at most 256 MiB,
// never waiting on a pipe, echoes of the file escaped, and a data file read
// within three times its size in memory.
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <new>
#include <string>

#include "fdravel/simdata/csv_data_reader.h"
#include "fdravel/simdata/regular_file.h"
#include "tests/temp_dir.h"

// Heap bytes in use and their peak while counting is on: every operator new
// of this program comes through here.
namespace {
std::atomic<bool> counting{false};
std::atomic<long long> inUse{0}, peak{0};

void* Allocate(std::size_t n) {
    void* p = std::malloc(n == 0 ? 1 : n);
    if (p == nullptr) throw std::bad_alloc();
    if (counting.load()) {
        const long long now = inUse += static_cast<long long>(malloc_usable_size(p));
        for (long long seen = peak.load(); now > seen && !peak.compare_exchange_weak(seen, now);) {
        }
    }
    return p;
}

void Release(void* p) noexcept {
    if (p == nullptr) return;
    if (counting.load()) inUse -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

using fdravel::simdata::DataFileError;

class InputFiles : public TempDirTest {
protected:
    // The message of read_data_file for the path, or "" when it reads.
    static std::string DataFileMessage(const std::filesystem::path& path) {
        try {
            fdravel::simdata::ReadDataFile(path);
        } catch (const DataFileError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(InputFiles, ARegularFileIsReadByteForByte) {
    const std::string bytes = std::string("T,rho\0\xff\r\n", 10) + std::string(100000, 'x');
    Write("a.csv", bytes);
    EXPECT_EQ(fdravel::simdata::ReadRegularFile(dir() / "a.csv"), bytes);
    Write("empty.csv", "");
    EXPECT_EQ(fdravel::simdata::ReadRegularFile(dir() / "empty.csv"), "");
}

// Each is refused at once, by what the opened descriptor is, naming the file.
TEST_F(InputFiles, PipesDevicesDirectoriesAndHugeFilesAreRefusedAtOnce) {
    const std::filesystem::path fifo = dir() / "f.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Sparse: takes no room on disk and is never read.
    const std::filesystem::path huge = dir() / "huge.csv";
    { std::ofstream(huge) << "T,rho,p\n"; }
    std::filesystem::resize_file(huge, fdravel::simdata::kMaxInputFileBytes + 1);
    std::filesystem::create_directory(dir() / "folder.csv");
    // A link to a device is judged by what it opens.
    std::filesystem::create_symlink("/dev/zero", dir() / "zero.csv");

    const struct {
        std::filesystem::path path;
        std::string message;
    } cases[] = {
        {fifo, "is a pipe (a FIFO or a process substitution), not a regular file"},
        {"/dev/zero", "is a device, not a regular file"},
        {"/dev/urandom", "is a device, not a regular file"},
        {dir() / "zero.csv", "is a device, not a regular file"},
        {dir() / "folder.csv", "is a directory, not a file"},
        {huge, "is larger than 268435456 bytes (256 MiB), the largest file read"},
        {dir() / "missing.csv", "cannot be opened: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(DataFileMessage(c.path), c.path.string() + ": " + c.message);
    }
}

TEST_F(InputFiles, EchoedCellsAndFileNamesAreEscapedAndCut) {
    const struct {
        std::string cell;
        std::string shown;
    } cases[] = {
        {"\xff\x1b[2J", "\"\\xff\\x1b[2J\""},
        {std::string("1\0x", 3), "\"1\\x00x\""},
        {"x" + std::string(1000000, '9'), "\"x" + std::string(79, '9') + "…\""},
    };
    for (const auto& c : cases) {
        Write("x.csv", "T,rho,p\n1,0.5," + c.cell + "\n");
        const std::string message = DataFileMessage(dir() / "x.csv");
        EXPECT_EQ(message, (dir() / "x.csv").string() + ":2: column p: " + c.shown + " is not a number");
    }
    const std::filesystem::path odd = dir() / "a\x1b[2J\nb.csv";
    { std::ofstream(odd) << "T,rho,p\n1,0.5,zz\n"; }
    EXPECT_EQ(DataFileMessage(odd), (dir() / "a\\x1b[2J\\x0ab.csv").string() + ":2: column p: \"zz\" is not a number");
}

// 200,000 rows of T, rho, p as a user's isotherm file has them: the text once
// and the table of doubles, never three times the file.
TEST_F(InputFiles, ADataFileIsReadWithinThreeTimesItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps freed memory in quarantine";
#endif
    std::string text = "T,rho,p\n";
    for (int i = 0; i < 200000; ++i) {
        text += std::to_string(1.0 + (i % 50) * 0.05).substr(0, 4) + "," + std::to_string(0.001 * (i % 900 + 1)).substr(0, 5) +
                "," + std::to_string(0.5 + i * 1e-6).substr(0, 8) + "\n";
    }
    Write("big.csv", text);
    inUse = 0;
    peak = 0;
    counting = true;
    {
        const fdravel::simdata::DataSet set = fdravel::simdata::ReadDataFile(dir() / "big.csv");
        EXPECT_EQ(set.rows(), 200000u);
    }
    counting = false;
    EXPECT_LE(peak.load(), 3 * static_cast<long long>(text.size()));
    std::printf("peak heap while reading: %.2f times the file's %zu bytes\n",
                static_cast<double>(peak.load()) / static_cast<double>(text.size()), text.size());
}

}  // namespace
