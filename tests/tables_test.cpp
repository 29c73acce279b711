// The isotherm and isochore files: exact bytes, names, and what failures
// leave on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <clocale>
#include <cstring>
#include <functional>
#include <string>

#include "fdravel/common/atomic_file.h"
#include "classic/faults.h"
#include "classic/tables.h"
#include "tests/temp_dir.h"

namespace {

using TablesTest = TempDirTest;

// "%lg" of i/100 or 2i/100: two decimals at most, trailing zeros dropped.
std::string Hundredths(int n) {
    std::string s = std::to_string(n / 100) + "." + std::to_string(n / 10 % 10) + std::to_string(n % 10);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

TEST_F(TablesTest, IsothermWithTheStartText) {
    EXPECT_EQ(WriteIsothermFile("1.2", dir()), dir() / "IsoT1.2.dat");
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoT1.2.dat"});
    const std::string bytes = Read("IsoT1.2.dat");
    const std::string start = "# rho*  \tt*  \tp*(Ree)  \tp*(Nic)\r\n0.01 \t1.2 \t";
    EXPECT_EQ(bytes.substr(0, start.size()), start);
    const auto lines = Lines("IsoT1.2.dat");
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[1], "0.01 \t1.2 \t0.011532 \t0.0115457");
    EXPECT_EQ(lines[2], "0.02 \t1.2 \t0.0221709 \t0.0222113");
    EXPECT_EQ(lines[50], "0.5 \t1.2 \t-0.0502395 \t-0.0244252");
    EXPECT_EQ(lines[99], "0.99 \t1.2 \t8.9124 \t8.64477");
    for (int i = 1; i <= 99; ++i) {
        EXPECT_EQ(lines[i].substr(0, lines[i].find(' ')), Hundredths(i)) << "row " << i;
    }
}

TEST_F(TablesTest, IsochoreWithTheStartText) {
    EXPECT_EQ(WriteIsochoreFile("0.7", dir()), dir() / "IsoRho0.7.dat");
    const auto lines = Lines("IsoRho0.7.dat");
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[0], "# rho   T   p(Ree)    p(Nico)   E(Ree)    E(Nico)");
    EXPECT_EQ(lines[1], "0.7 0.02 -24.3711 -69078.9 -17.8369 -3.44813e+06");
    EXPECT_EQ(lines[50], "0.7 1 -0.0475382 0.00567995 -3.33571 -3.41635");
    EXPECT_EQ(lines[60], "0.7 1.2 0.634255 0.636445 -2.92223 -2.96785");
    EXPECT_EQ(lines[99], "0.7 1.98 2.99979 2.90655 -1.341 -1.3346");
    for (int i = 1; i <= 99; ++i) {
        const std::string& row = lines[i];
        const size_t start = row.find(' ') + 1;
        EXPECT_EQ(row.substr(start, row.find(' ', start) - start), Hundredths(2 * i)) << "row " << i;
    }
}

TEST_F(TablesTest, ZeroDensityIsochoreHasZeroPressureAndIdealGasEnergy) {
    WriteIsochoreFile("0", dir());
    EXPECT_EQ(Lines("IsoRho0.dat")[1], "0 0.02 0 0 0.03 0.03");
}

struct NameCase {
    const char* text;
    const char* separator;
    const char* file;
    const char* secondLine;
};

TEST_F(TablesTest, TheFileIsNamedByTheTextAsTypedAndHoldsTheNumber) {
    const NameCase cases[] = {
        {" 1.2 ", ".", "IsoT 1.2 .dat", "0.01 \t1.2 \t0.011532 \t0.0115457"},
        {"1.20", ".", "IsoT1.20.dat", "0.01 \t1.2 \t0.011532 \t0.0115457"},
        {"1.23456789", ".", "IsoT1.23456789.dat", "0.01 \t1.23457 \t"},
        {"1,2", ",", "IsoT1,2.dat", "0.01 \t1.2 \t0.011532 \t0.0115457"},
        {"12e-1", ".", "IsoT12e-1.dat", "0.01 \t1.2 \t0.011532 \t0.0115457"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(WriteIsothermFile(c.text, dir(), c.separator), dir() / c.file);
        const auto lines = Lines(c.file);
        ASSERT_EQ(lines.size(), 100u);
        EXPECT_EQ(lines[1].substr(0, std::string(c.secondLine).size()), c.secondLine);
    }
}

TEST_F(TablesTest, NumbersUseAFullStopUnderACommaLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    WriteIsothermFile("1,2", dir(), ",");
    WriteIsochoreFile("0,7", dir(), ",");
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(Lines("IsoT1,2.dat")[50], "0.5 \t1.2 \t-0.0502395 \t-0.0244252");
    EXPECT_EQ(Lines("IsoRho0,7.dat")[60], "0.7 1.2 0.634255 0.636445 -2.92223 -2.96785");
}

TEST_F(TablesTest, ATextThatIsNotANumberCreatesNoFile) {
    EXPECT_THROW(WriteIsothermFile("abc", dir()), EConvertError);
    EXPECT_THROW(WriteIsochoreFile("", dir()), EConvertError);
    EXPECT_THROW(WriteIsothermFile("1.2/../x", dir()), EConvertError);
    EXPECT_TRUE(Names().empty());
}

TEST_F(TablesTest, AFailingRowLeavesAnEarlierFileUntouchedAndNoTemporaryFile) {
    Write("IsoT0.dat", "an earlier table\r\n");
    try {
        WriteIsothermFile("0", dir());
        FAIL() << "no exception";
    } catch (const EZeroDivide& e) {
        EXPECT_EQ(e.Message(), "0 による浮動小数点数除算");
    }
    EXPECT_THROW(WriteIsothermFile("-1", dir()), EInvalidOp);
    EXPECT_THROW(WriteIsochoreFile("1e300", dir()), EOverflow);
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoT0.dat"});
    EXPECT_EQ(Read("IsoT0.dat"), "an earlier table\r\n");
}

TEST_F(TablesTest, ASecondClickGivesIdenticalBytesAndNoTrailingOldBytes) {
    WriteIsothermFile("1.2", dir());
    const std::string first = Read("IsoT1.2.dat");
    Write("IsoT1.2.dat", std::string(100000, 'x'));
    WriteIsothermFile("1.2", dir());
    EXPECT_EQ(Read("IsoT1.2.dat"), first);
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoT1.2.dat"});
}

// Runs body in a child process under an ordinary user's identity (nobody when
// the test runs as the superuser, who is not bound by permissions) and returns
// its exit status; 3 when the identity could not be dropped.
int ExitStatusAsOrdinaryUser(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        int status = 5;
        try {
            status = body();
        } catch (...) {
            status = 4;
        }
        ::_exit(status);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

mode_t ModeOf(const std::filesystem::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(TablesTest, AReplacedFileKeepsItsPermissions) {
    Write("IsoRho0.7.dat", "old");
    ASSERT_EQ(::chmod((dir() / "IsoRho0.7.dat").c_str(), 0640), 0);
    WriteIsochoreFile("0.7", dir());
    struct stat st {};
    ASSERT_EQ(::stat((dir() / "IsoRho0.7.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// A file that cannot be put in place: the error names it and gives the
// system's reason; nothing is left behind.
TEST_F(TablesTest, AFileThatCannotBeWrittenGivesAClearErrorAndWritesNothing) {
    std::filesystem::create_directory(dir() / "IsoT1.2.dat");
    struct Case {
        std::string text;
        std::filesystem::path where;
        std::string expectedStart;
    };
    const std::string longText = "1." + std::string(300, '0');
    const Case cases[] = {
        {"1.2", dir(), "ファイル 'IsoT1.2.dat' を作成できません: "},
        {"1.2", dir() / "no-such-directory", "ファイル 'IsoT1.2.dat' を作成できません: "},
        {longText, dir(), "ファイル 'IsoT" + longText + ".dat' を作成できません: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where.string() + " " + c.text.substr(0, 10));
        try {
            WriteIsothermFile(c.text, c.where);
            ADD_FAILURE() << "no exception";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message().substr(0, c.expectedStart.size()), c.expectedStart);
            EXPECT_GT(e.Message().size(), c.expectedStart.size()) << "no reason given";
        }
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir() / "IsoT1.2.dat"));
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoT1.2.dat"});
}

TEST_F(TablesTest, AReadOnlyDirectoryGivesAnErrorAndNoFile) {
    std::filesystem::permissions(dir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                            std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
    // The superuser is not bound by permissions: then the click is made by an
    // ordinary user in a child process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
        try {
            WriteIsochoreFile("0.7", dir());
            ::_exit(1);
        } catch (const EFCreateError& e) {
            ::_exit(e.Message().rfind("ファイル 'IsoRho0.7.dat' を作成できません: ", 0) == 0 ? 0 : 2);
        } catch (...) {
            ::_exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written, 2: wrong message, 3: could not drop privileges, 4: other error";
    std::filesystem::permissions(dir(), std::filesystem::perms::owner_all);
    EXPECT_TRUE(Names().empty());
}

// Only the rwx bits of an earlier file carry over: a replaced file must not
// inherit setuid, setgid or sticky.
TEST_F(TablesTest, AReplacedFileDropsSetuidSetgidAndSticky) {
    const struct {
        mode_t before;
        mode_t after;
    } cases[] = {{04755, 0755}, {02775, 0775}, {01644, 0644}, {07777, 0777}, {0600, 0600}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.before));
        Write("IsoRho0.9.dat", "old");
        ASSERT_EQ(::chmod((dir() / "IsoRho0.9.dat").c_str(), c.before), 0);
        ASSERT_EQ(ModeOf(dir() / "IsoRho0.9.dat"), c.before);
        WriteIsochoreFile("0.9", dir());
        EXPECT_EQ(ModeOf(dir() / "IsoRho0.9.dat"), c.after);
        EXPECT_NE(Read("IsoRho0.9.dat"), "old");
    }
}

// A file the user made read-only in a folder they may write in: writing it
// directly would fail, so replacing it fails too and leaves it as it was. The
// superuser may write any file, as before.
TEST_F(TablesTest, AReadOnlyFileIsRefusedUnlessTheSuperuserWrites) {
    std::filesystem::permissions(dir(), std::filesystem::perms::all);
    const std::filesystem::path target = dir() / "IsoRho0.7.dat";
    const int status = ExitStatusAsOrdinaryUser([&] {
        const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0444);
        if (fd < 0 || ::write(fd, "old", 3) != 3 || ::close(fd) != 0) return 6;
        try {
            WriteIsochoreFile("0.7", dir());
            return 1;
        } catch (const EFCreateError& e) {
            return e.Message() == CannotCreateMessage(target, EACCES) ? 0 : 2;
        }
    });
    EXPECT_EQ(status, 0) << "1: replaced, 2: wrong message, 3: could not drop privileges, 4: other error, 6: setup";
    EXPECT_EQ(Read("IsoRho0.7.dat"), "old");
    EXPECT_EQ(Names(), std::vector<std::string>{"IsoRho0.7.dat"});
    EXPECT_EQ(ModeOf(target), 0444u);

    if (::geteuid() == 0) {
        WriteIsochoreFile("0.7", dir());
        EXPECT_EQ(Lines("IsoRho0.7.dat").size(), 100u);
        EXPECT_EQ(ModeOf(target), 0444u);
        EXPECT_EQ(Names(), std::vector<std::string>{"IsoRho0.7.dat"});
    }
}

// The isobar pair is a unit: when either file cannot be written, neither
// target changes, whichever of the two fails and whether an older pair exists.
TEST_F(TablesTest, AnIsobarFileThatCannotBeWrittenLeavesBothTargetsAsTheyWere) {
    const struct {
        const char* blocked;  // a directory in this file's place
        const char* other;
        bool olderFile;  // the other file exists from an earlier click
    } cases[] = {
        {"IsoPRee0.2.dat", "IsoPNic0.2.dat", false},
        {"IsoPRee0.2.dat", "IsoPNic0.2.dat", true},
        {"IsoPNic0.2.dat", "IsoPRee0.2.dat", false},
        {"IsoPNic0.2.dat", "IsoPRee0.2.dat", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.blocked) + (c.olderFile ? " with an older file" : ""));
        std::filesystem::remove_all(dir() / c.blocked);
        std::filesystem::remove_all(dir() / c.other);
        std::filesystem::create_directory(dir() / c.blocked);
        if (c.olderFile) Write(c.other, "an earlier table\r\n");
        try {
            WriteIsobarFiles("0.2", dir());
            ADD_FAILURE() << "no exception";
        } catch (const EFCreateError& e) {
            EXPECT_EQ(e.Message(), CannotCreateMessage(dir() / c.blocked, EISDIR));
        }
        EXPECT_TRUE(std::filesystem::is_directory(dir() / c.blocked));
        if (c.olderFile) {
            EXPECT_EQ(Read(c.other), "an earlier table\r\n");
            EXPECT_EQ(Names().size(), 2u);
        } else {
            EXPECT_EQ(Names(), std::vector<std::string>{c.blocked});
        }
    }
}

// Killed with both files of a pair written but neither in place, a process
// leaves no file behind and the older pair intact. The kill comes at a chosen
// point: the child stops itself with SIGKILL.
TEST_F(TablesTest, AProcessKilledBeforeThePairIsInPlaceLeavesNothingBehind) {
    const int probe = ::open(dir().c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0) GTEST_SKIP() << "this file system has no unnamed files: " << std::strerror(errno);
    ::close(probe);

    Write("IsoPNic0.1.dat", "old Nicolas\r\n");
    Write("IsoPRee0.1.dat", "old Ree\r\n");
    const std::string big(1 << 20, 'x');
    for (int filesWritten : {1, 2}) {
        SCOPED_TRACE(filesWritten);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            fdravel::FileReplacement nic(dir() / "IsoPNic0.1.dat", big);
            if (filesWritten == 2) {
                fdravel::FileReplacement ree(dir() / "IsoPRee0.1.dat", big);
                ::raise(SIGKILL);
            }
            ::raise(SIGKILL);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), SIGKILL);
        EXPECT_EQ(Names(), (std::vector<std::string>{"IsoPNic0.1.dat", "IsoPRee0.1.dat"}));
        EXPECT_EQ(Read("IsoPNic0.1.dat"), "old Nicolas\r\n");
        EXPECT_EQ(Read("IsoPRee0.1.dat"), "old Ree\r\n");
    }

    // The same replacements carried through put both files in place.
    fdravel::ReplaceFilesTogether({{dir() / "IsoPNic0.1.dat", big}, {dir() / "IsoPRee0.1.dat", big}});
    EXPECT_EQ(Names(), (std::vector<std::string>{"IsoPNic0.1.dat", "IsoPRee0.1.dat"}));
    EXPECT_EQ(Read("IsoPNic0.1.dat"), big);
    EXPECT_EQ(Read("IsoPRee0.1.dat"), big);
}

// A process killed between the link and the rename leaves its complete
// temporary file beside the intact target. The next write of that target
// removes it; the leftover of another target and the temporary file of a
// process still writing stay.
TEST_F(TablesTest, TheNextWriteRemovesTheLeftoverOfAKilledWriteOfTheSameTarget) {
    Write("IsoT1.dat", "old\r\n");
    Write("IsoT2.dat", "old\r\n");
    // A child stages a replacement of target and then stops for good
    // (SIGKILL) or until it is killed (SIGSTOP: a write still in progress).
    std::vector<pid_t> stopped;
    struct KillStopped {
        std::vector<pid_t>& children;
        ~KillStopped() {
            for (const pid_t child : children) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        }
    } killStopped{stopped};
    const auto stagedBy = [&](const std::string& target, bool dies) {
        const pid_t child = ::fork();
        if (child == 0) {
            fdravel::FileReplacement r(dir() / target, "new " + target + "\r\n");
            r.Stage();
            ::raise(dies ? SIGKILL : SIGSTOP);
            ::_exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, dies ? 0 : WUNTRACED), child);
        EXPECT_TRUE(dies ? WIFSIGNALED(status) : WIFSTOPPED(status));
        if (!dies) stopped.push_back(child);
    };
    const auto leftovers = [&] {
        std::vector<std::string> tmp;
        for (const std::string& name : Names()) {
            if (name.rfind(".fdravel-", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
                tmp.push_back(name);
        }
        return tmp;
    };
    stagedBy("IsoT1.dat", false);
    const std::vector<std::string> living = leftovers();
    ASSERT_EQ(living.size(), 1u);
    stagedBy("IsoT1.dat", true);
    stagedBy("IsoT2.dat", true);
    std::vector<std::string> killed;
    for (const std::string& name : leftovers()) {
        if (name != living[0]) killed.push_back(name);
    }
    ASSERT_EQ(killed.size(), 2u);
    for (const std::string& name : killed) EXPECT_EQ(Read(name).substr(0, 4), "new ");  // complete
    EXPECT_EQ(Read("IsoT1.dat"), "old\r\n");                                      // beside the intact target
    const std::string killed2 = Read(killed[0]) == "new IsoT2.dat\r\n" ? killed[0] : killed[1];

    fdravel::ReplaceFileAtomically(dir() / "IsoT1.dat", "newer\r\n");
    EXPECT_EQ(Read("IsoT1.dat"), "newer\r\n");
    std::vector<std::string> expected{killed2, living[0]};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(leftovers(), expected);

    // Once the writer is gone, its file is stale too.
    for (const pid_t child : stopped) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    stopped.clear();
    fdravel::ReplaceFileAtomically(dir() / "IsoT1.dat", "newest\r\n");
    EXPECT_EQ(leftovers(), std::vector<std::string>{killed2});
    fdravel::ReplaceFilesTogether({{dir() / "IsoT2.dat", "a\r\n"}, {dir() / "IsoT1.dat", "b\r\n"}});
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_EQ(Names(), (std::vector<std::string>{"IsoT1.dat", "IsoT2.dat"}));
}

}  // namespace
