// ljstate as a user runs it: the real executable in a child process, with its
// standard streams in files of a temporary directory.

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fdravel/common/atomic_file.h"
#include "classic/faults.h"
#include "classic/field_text.h"
#include "tests/split_text.h"
#include "classic/state_point_texts.h"
#include "classic/tables.h"
#include "tests/worked_example.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct RunOptions {
    std::string input;             // standard input
    fs::path cwd;                  // working directory; the test's own when empty
    std::vector<std::string> env;  // "NAME=value" set on top of the inherited environment
    bool mergeErr = false;         // standard error into the standard output file
    std::string stdoutPath;        // standard output goes here instead of a file of ours
    fs::path stdinPath;            // standard input from this file instead of input

    RunOptions& Input(std::string s) { input = std::move(s); return *this; }
    RunOptions& In(fs::path dir) { cwd = std::move(dir); return *this; }
    RunOptions& Env(std::string e) { env.push_back(std::move(e)); return *this; }
    RunOptions& MergeErr() { mergeErr = true; return *this; }
    RunOptions& StdoutTo(std::string path) { stdoutPath = std::move(path); return *this; }
    RunOptions& StdinFrom(fs::path path) { stdinPath = std::move(path); return *this; }
};

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
    long maxRssKb = 0;  // the child's peak resident memory
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// The 22 texts of a state point as the window would show them.
std::vector<std::string> WindowTexts(const std::string& T, const std::string& rho) {
    std::vector<std::string> texts;
    CalculateStatePoint(T, rho, [&](std::string_view, const std::string& text) { texts.push_back(text); });
    return texts;
}

std::string Join(const std::vector<std::string>& parts, char sep) {
    std::string s;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) s += sep;
        s += parts[i];
    }
    return s;
}

std::string TsvHeader() {
    std::string h = "T\tRHO";
    for (const std::string_view name : kResultFields) {
        h += '\t';
        h += name;
    }
    return h + "\n";
}

// The TSV line of a point whose T and RHO columns read tCol and rhoCol.
std::string TsvRow(const std::string& tCol, const std::string& rhoCol, const std::string& T, const std::string& rho) {
    return tCol + "\t" + rhoCol + "\t" + Join(WindowTexts(T, rho), '\t') + "\n";
}

// The Ree column of the worked example (T* = 1.2, rho* = 0.7) in a row.
std::string WorkedExampleRee(std::size_t row) { return worked_example::TextOf(kResultFields[2 * row]); }

const std::vector<std::string> kRowLabels = {
    "p* = pσ^3/ε", "P/(ρkT)", "Ae* = Ae/(Nε)", "Ae/(NkT)", "μe* = μe/ε", "μe/(kT)",
    "U* = U/(Nε)", "U/(NkT)", "E* = E/(Nε)",   "E/(NkT)",  "Se/(Nk)",
};

// A locale whose decimal separator is a comma where the system has one.
std::string CommaLocale() {
    const bool present = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, "C");
    return present ? "de_DE.UTF-8" : "C.UTF-8";
}

class LjstateTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = std::string(LJSTATE_TEST_TMP) + "/ljstate-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr) << std::strerror(errno);
        tmp_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(tmp_, ec);
    }

    fs::path MakeDir(const std::string& name) {
        const fs::path dir = tmp_ / name;
        fs::create_directory(dir);
        return dir;
    }

    RunResult Run(const std::vector<std::string>& args, const RunOptions& options = {}) {
        const fs::path in = options.stdinPath.empty() ? tmp_ / "stdin" : options.stdinPath;
        const fs::path out = tmp_ / "stdout", err = tmp_ / "stderr";
        if (options.stdinPath.empty()) WriteFile(in, options.input);
        const std::string outPath = options.stdoutPath.empty() ? out.string() : options.stdoutPath;

        // Everything the child needs is prepared before the fork.
        std::vector<std::string> argvStrings = {LJSTATE_PATH};
        argvStrings.insert(argvStrings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : argvStrings) argv.push_back(a.data());
        argv.push_back(nullptr);

        std::vector<std::string> envStrings;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            bool overridden = name == "LC_ALL" || name == "LANG" || name.rfind("LC_", 0) == 0;
            for (const std::string& o : options.env) overridden |= o.substr(0, o.find('=')) == name;
            if (!overridden) envStrings.push_back(entry);
        }
        envStrings.insert(envStrings.end(), options.env.begin(), options.env.end());
        std::vector<char*> envp;
        for (std::string& e : envStrings) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string cwd = options.cwd.empty() ? std::string() : options.cwd.string();

        const pid_t pid = fork();
        if (pid == 0) {
            const int fdIn = open(in.c_str(), O_RDONLY);
            const int fdOut = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int fdErr = options.mergeErr ? fdOut : open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fdIn < 0 || fdOut < 0 || fdErr < 0) _exit(127);
            if (dup2(fdIn, 0) < 0 || dup2(fdOut, 1) < 0 || dup2(fdErr, 2) < 0) _exit(127);
            if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        RunResult result;
        int wstatus = 0;
        struct rusage usage {};
        if (pid < 0 || wait4(pid, &wstatus, 0, &usage) != pid) {
            ADD_FAILURE() << "could not run " << LJSTATE_PATH;
            return result;
        }
        result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        result.maxRssKb = usage.ru_maxrss;
        if (options.stdoutPath.empty()) result.out = ReadFile(out);
        if (!options.mergeErr) result.err = ReadFile(err);
        return result;
    }

    fs::path tmp_;
};

// The byte offset at which column `column` (in characters) of a UTF-8 line starts.
std::size_t ByteAtColumn(const std::string& line, std::size_t column) {
    std::size_t chars = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if ((static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) continue;
        if (chars++ == column) return i;
    }
    return line.size();
}

std::size_t ColumnOf(const std::string& line, const std::string& what) {
    const std::size_t at = line.find(what);
    if (at == std::string::npos) return std::string::npos;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < at; ++i) chars += (static_cast<unsigned char>(line[i]) & 0xC0) != 0x80;
    return chars;
}

TEST_F(LjstateTest, PointTableShowsTheWindowTextsUnderTheirHeads) {
    const RunResult r = Run({"point", "1.2", "0.7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    const std::vector<std::string> texts = WindowTexts("1.2", "0.7");
    std::vector<std::string> lines = Split(r.out, '\n');
    ASSERT_EQ(lines.size(), 13u) << r.out;
    EXPECT_EQ(lines.back(), "");
    const std::size_t reeColumn = ColumnOf(lines[0], "Ree");
    const std::size_t nicColumn = ColumnOf(lines[0], "Nicolas et al.");
    ASSERT_NE(reeColumn, std::string::npos) << lines[0];
    ASSERT_NE(nicColumn, std::string::npos) << lines[0];
    ASSERT_LT(reeColumn, nicColumn);

    for (std::size_t row = 0; row < 11; ++row) {
        const std::string& line = lines[row + 1];
        SCOPED_TRACE(line);
        // Label at the left, then each value starting exactly under its head.
        EXPECT_EQ(line.rfind(kRowLabels[row], 0), 0u);
        const std::size_t ree = ByteAtColumn(line, reeColumn);
        const std::size_t nic = ByteAtColumn(line, nicColumn);
        EXPECT_EQ(line.substr(0, ree).find_last_not_of(' ') + 1, kRowLabels[row].size());
        EXPECT_EQ(line.substr(ree, line.find(' ', ree) - ree), WorkedExampleRee(row));
        EXPECT_EQ(line.substr(nic), texts[2 * row + 1]);
    }
}

TEST_F(LjstateTest, PointTsvIsTheHeaderAndTheWorkedExampleRow) {
    const RunResult r = Run({"point", "--tsv", "1.2", "0.7"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");

    std::vector<std::string> expected = WindowTexts("1.2", "0.7");
    for (std::size_t row = 0; row < 11; ++row) expected[2 * row] = WorkedExampleRee(row);
    EXPECT_EQ(r.out, "T\tRHO\tEP1\tEP2\tEP_KT1\tEP_KT2\tEA1\tEA2\tEA_KT1\tEA_KT2\tEG1\tEG2\tEG_KT1\tEG_KT2"
                     "\tEU1\tEU2\tEU_KT1\tEU_KT2\tEE1\tEE2\tEE_KT1\tEE_KT2\tES_KT1\tES_KT2\n"
                     "1.2\t0.7\t" + Join(expected, '\t') + "\n");
}

TEST_F(LjstateTest, BatchPrintsEveryGoodLineAndReportsTheBadOnesByNumber) {
    const std::string input =
        "# T RHO\n"             // 1
        "1.2 0.7\n"             // 2
        "\n"                    // 3
        "abc 0.7\n"             // 4
        "  12e-1\t 0.70  \r\n"  // 5: blanks, a tab and a CR around the fields
        "1.2 0\n"               // 6: rho* = 0
        "0 0.7\n"               // 7: T* = 0
        "1.2\n"                 // 8: one field
        "1.5 0.8 9\n"           // 9: three fields
        "   # indented comment\n"
        "1,2 0.7\n"             // 11: a comma is no separator here
        "2.0 x\n"               // 12
        "1.5 -0.1\n"            // 13: a negative density is evaluated
        "-1 0.7\n"              // 14: a negative temperature is not
        " \t \n"                // 15
        "+.9E0 0.05";           // 16: no line end at the end

    const std::string header = TsvHeader();
    const std::string row2 = TsvRow("1.2", "0.7", "1.2", "0.7");
    const std::string row5 = TsvRow("1.2", "0.7", "12e-1", "0.70");
    const std::string row13 = TsvRow("1.5", "-0.1", "1.5", "-0.1");
    const std::string row16 = TsvRow("0.9", "0.05", "+.9E0", "0.05");
    const std::string err4 = "line 4: T* = 'abc' is not a number\n";
    const std::string err6 = "line 6: ρ* = 0: Z = P/(ρkT) is undefined\n";
    const std::string err7 = "line 7: T* = 0 is not positive\n";
    const std::string err11 = "line 11: T* = '1,2' is not a number: the decimal separator is '.'\n";
    const std::string err12 = "line 12: ρ* = 'x' is not a number\n";
    const std::string err14 = "line 14: T* = -1 is not positive\n";

    const RunResult r = Run({"point", "--tsv", "-"}, RunOptions().Input(input));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, header + row2 + row5 + row13 + row16);
    const std::vector<std::string> errLines = Split(r.err, '\n');
    ASSERT_EQ(errLines.size(), 9u) << r.err;
    EXPECT_EQ(errLines[0] + "\n", err4);
    EXPECT_EQ(errLines[1] + "\n", err6);
    EXPECT_EQ(errLines[2] + "\n", err7);
    EXPECT_EQ(errLines[3].rfind("line 8: ", 0), 0u) << errLines[3];
    EXPECT_EQ(errLines[4].rfind("line 9: ", 0), 0u) << errLines[4];
    EXPECT_EQ(errLines[5] + "\n", err11);
    EXPECT_EQ(errLines[6] + "\n", err12);
    EXPECT_EQ(errLines[7] + "\n", err14);
    EXPECT_EQ(errLines[8], "");

    // Both streams into one file: each report comes right after the rows of
    // the lines before it.
    const RunResult merged = Run({"point", "--tsv", "-"}, RunOptions().Input(input).MergeErr());
    EXPECT_EQ(merged.status, 1);
    EXPECT_EQ(merged.out, header + row2 + err4 + row5 + err6 + err7 + errLines[3] + "\n" + errLines[4] + "\n" +
                              err11 + err12 + row13 + err14 + row16);
}

TEST_F(LjstateTest, BatchOfGoodLinesKeepsOrderAcrossLargeInputAndExitsZero) {
    // Enough lines of varying length that reads end in the middle of lines.
    std::string input;
    std::string expected = TsvHeader();
    for (int i = 1; i <= 6000; ++i) {
        const std::string T = std::to_string(1 + i % 37) + "." + std::to_string(i);
        const std::string rho = "0." + std::to_string(1 + i % 89);
        input += T + (i % 3 == 0 ? "\t" : "  ") + rho + (i % 5 == 0 ? "\r\n" : "\n");
        expected += TsvRow(FloatToFieldText(FieldTextToFloat(T)), FloatToFieldText(FieldTextToFloat(rho)), T, rho);
    }
    const RunResult r = Run({"point", "--tsv", "-"}, RunOptions().Input(input));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out == expected) << "output differs; " << r.out.size() << " bytes against " << expected.size();
}

TEST_F(LjstateTest, EmptyBatchPrintsTheHeaderAlone) {
    const RunResult r = Run({"point", "--tsv", "-"}, RunOptions().Input("# nothing to do\n\n"));
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, TsvHeader());
    EXPECT_EQ(r.err, "");
}

struct FailureCase {
    std::vector<std::string> args;
    std::string message;
};

// The window's failures in English: the input that failed, and where it can
// be told, the equation and the fault.
TEST_F(LjstateTest, CalculationFailuresPrintAnEnglishMessageAndExitOne) {
    const std::vector<FailureCase> cases = {
        {{"point", "1.2", "0"}, "ljstate: ρ* = 0: Z = P/(ρkT) is undefined"},
        {{"point", "0", "0.7"}, "ljstate: T* = 0 is not positive"},
        {{"point", "-1", "0.7"}, "ljstate: T* = -1 is not positive"},
        {{"point", "--", "-1", "0.7"}, "ljstate: T* = -1 is not positive"},
        {{"point", "--tsv", "abc", "def"}, "ljstate: T* = 'abc' is not a number"},
        {{"point", "1.2", ""}, "ljstate: ρ* = '' is not a number"},
        {{"point", "--tsv", "1.2", "1e400"}, "ljstate: ρ* = '1e400' is beyond the range of a double"},
        {{"point", "1e308", "0.7"}, "ljstate: Nicolas et al. (1979): arithmetic overflow at T* = 1e308, ρ* = 0.7"},
        {{"point", "1,2", "0.7"}, "ljstate: T* = '1,2' is not a number: the decimal separator is '.'"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(Join(c.args, ' '));
        const RunResult r = Run(c.args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
    }
}

struct TableCase {
    std::string command;
    std::string text;
    std::vector<std::string> names;
};

// The files the window's handlers write for the same text, by the same calls.
std::vector<fs::path> WriteAsTheWindowDoes(const std::string& command, const std::string& text, const fs::path& dir) {
    if (command == "isotherm") return {WriteIsothermFile(text, dir, ".")};
    if (command == "isochore") return {WriteIsochoreFile(text, dir, ".")};
    return WriteIsobarFiles(text, dir, ".");
}

TEST_F(LjstateTest, TableCommandsWriteTheWindowsFilesByteForByte) {
    const std::vector<TableCase> cases = {
        {"isotherm", "1.2", {"IsoT1.2.dat"}},
        {"isotherm", "12e-1", {"IsoT12e-1.dat"}},
        {"isochore", "0.7", {"IsoRho0.7.dat"}},
        {"isobar", "0.1", {"IsoPNic0.1.dat", "IsoPRee0.1.dat"}},
    };
    const std::string locale = CommaLocale();
    int n = 0;
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.command + " " + c.text);
        const fs::path window = MakeDir("window" + std::to_string(n));
        const fs::path here = MakeDir("here" + std::to_string(n));
        const fs::path there = MakeDir("there" + std::to_string(n));
        ++n;
        ASSERT_NO_THROW(WriteAsTheWindowDoes(c.command, c.text, window));

        // Into the working directory, under a locale with a decimal comma.
        const RunResult a = Run({c.command, c.text}, RunOptions().In(here).Env("LC_ALL=" + locale));
        EXPECT_EQ(a.status, 0) << a.err;
        EXPECT_EQ(a.err, "");
        // Into a directory named with -C, given after the number.
        const RunResult b = Run({c.command, c.text, "-C", there.string()});
        EXPECT_EQ(b.status, 0) << b.err;
        EXPECT_EQ(b.err, "");

        std::string namesHere, namesThere;
        for (const std::string& name : c.names) {
            namesHere += name + "\n";
            namesThere += (there / name).string() + "\n";
            const std::string expected = ReadFile(window / name);
            EXPECT_FALSE(expected.empty()) << name;
            EXPECT_TRUE(ReadFile(here / name) == expected) << name << " in the working directory differs";
            EXPECT_TRUE(ReadFile(there / name) == expected) << name << " in the -C directory differs";
        }
        EXPECT_EQ(a.out, namesHere);
        EXPECT_EQ(b.out, namesThere);
        // Nothing but the named files.
        EXPECT_EQ(static_cast<std::size_t>(std::distance(fs::directory_iterator(here), fs::directory_iterator())),
                  c.names.size());
    }
}

// A directory named with -C is echoed in the list of files written with its
// control characters escaped, as every echo of a name is.
TEST_F(LjstateTest, TheTablesDirectoryIsListedEscaped) {
    const fs::path odd = MakeDir("d\x1b[2J\x07");
    const RunResult r = Run({"isotherm", "1.2", "-C", odd.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, (tmp_ / "d\\x1b[2J\\x07" / "IsoT1.2.dat").string() + "\n");
    EXPECT_TRUE(fs::exists(odd / "IsoT1.2.dat"));
}

TEST_F(LjstateTest, TableCommandFailuresPrintAnEnglishMessageAndExitOne) {
    const fs::path here = MakeDir("here");
    const std::vector<FailureCase> cases = {
        {{"isotherm", "abc"}, "ljstate: T* = 'abc' is not a number"},
        {{"isotherm", "0"}, "ljstate: T* = 0 is not positive"},
        {{"isochore", "1e999"}, "ljstate: ρ* = '1e999' is beyond the range of a double"},
        {{"isobar", "x"}, "ljstate: p* = 'x' is not a number"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(Join(c.args, ' '));
        const RunResult r = Run(c.args, RunOptions().In(here));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message + "\n");
    }
    EXPECT_TRUE(fs::is_empty(here));

    // A directory that does not exist: the file and the system's reason.
    const fs::path missing = tmp_ / "missing";
    const RunResult r = Run({"isochore", "-C", missing.string(), "0.7"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    const std::string shown = (missing / "IsoRho0.7.dat").string();
    if (shown.size() <= 80) {
        EXPECT_EQ(r.err, "ljstate: cannot write '" + shown + "': " + std::strerror(ENOENT) + "\n");
    } else {
        EXPECT_EQ(r.err.rfind("ljstate: cannot write '", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("…': " + std::string(std::strerror(ENOENT)) + "\n"), std::string::npos) << r.err;
    }
}

TEST_F(LjstateTest, UsageErrorsExitTwoWithAHint) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"--tsv", "1.2", "0.7"},
        {"point"},
        {"point", "1.2"},
        {"point", "1.2", "0.7", "3"},
        {"point", "--bogus", "1.2", "0.7"},
        {"point", "-"},
        {"point", "--tsv", "-", "0.7"},
        {"point", "-C", "out", "1.2", "0.7"},
        {"isotherm"},
        {"isotherm", "1.2", "1.5"},
        {"isotherm", "1.2", "-C"},
        {"isochore", "--tsv", "0.7"},
        {"isobar", "-x"},
        {"isobar", "0.1", "-C", "a", "-C", "b"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(Join(args, ' '));
        const RunResult r = Run(args, RunOptions().In(tmp_));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.rfind("ljstate: ", 0), 0u) << r.err;
        const std::string hint = "\nTry 'ljstate --help'.\n";
        EXPECT_TRUE(r.err.size() > hint.size() && r.err.ends_with(hint)) << r.err;
    }
    // Nothing was written anywhere.
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp_), fs::directory_iterator()), 3);  // stdin, stdout, stderr
}

TEST_F(LjstateTest, HelpAndVersion) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"point", "--help"}}) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        for (const char* word : {"Usage: ljstate", "point T RHO", "--tsv", "isotherm", "isochore", "isobar", "-C DIR",
                                 "ljstate point 1.2 0.7", "ljstate isobar 0.1"}) {
            EXPECT_NE(r.out.find(word), std::string::npos) << word;
        }
    }
    const RunResult v = Run({"--version"});
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, "ljstate " FDRAVEL_VERSION "\n");
}

TEST_F(LjstateTest, NumbersUseAPointWhateverTheLocale) {
    const std::string expected = TsvHeader() + TsvRow("1.2", "0.7", "1.2", "0.7");
    for (const std::string& env : {"LC_ALL=" + CommaLocale(), "LANG=" + CommaLocale(), std::string("LC_ALL=C.UTF-8")}) {
        SCOPED_TRACE(env);
        const RunResult r = Run({"point", "--tsv", "-"}, RunOptions().Input("1.2 0.7\n1,2 0.7\n").Env(env));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, expected);
        EXPECT_EQ(r.err, "line 2: T* = '1,2' is not a number: the decimal separator is '.'\n");
    }
}

TEST_F(LjstateTest, AnOutputThatCannotBeWrittenIsAFailure) {
    if (!fs::exists("/dev/full")) GTEST_FAIL() << "/dev/full is missing";
    const RunResult r = Run({"point", "1.2", "0.7"}, RunOptions().StdoutTo("/dev/full"));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err, "");
}

// What a user typed comes back in a message escaped: no control character or
// broken UTF-8 reaches the terminal, a backslash is doubled, and an echo is cut
// after 80 bytes with "…" (at a character boundary).
// Standard input that cannot be read (here a directory) is reported like
// every other failure of a single command: "ljstate: ", exit status 1.
TEST_F(LjstateTest, AStandardInputThatCannotBeReadIsReportedWithTheProgramsName) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"point", "--tsv", "-"},
                                                 {"props", "--tsv", "-"}, {"density", "--tsv", "-"}}) {
        SCOPED_TRACE(Join(args, ' '));
        const RunResult r = Run(args, RunOptions().StdinFrom("/"));
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, "ljstate: standard input: " + std::string(std::strerror(EISDIR)) + "\n");
    }
}

TEST_F(LjstateTest, EchoedInputIsEscapedAndCut) {
    const std::string x80(80, 'x');
    const std::string x79(79, 'x');
    const struct {
        std::string field;  // the temperature of a batch line, density 0.7
        std::string shown;  // how the message shows it
    } cases[] = {
        {"\x1b]0;X\x07\x1b[2J", "\\x1b]0;X\\x07\\x1b[2J"},  // retitle and clear the terminal
        {std::string("1\0x", 3), "1\\x00x"},
        {"1\r2", "1\\x0d2"},
        {"\x7f", "\\x7f"},
        {"a\\x1b", "a\\\\x1b"},
        {"\xff\xfe", "\\xff\\xfe"},                 // not UTF-8
        {"\xc2\x9b" "1", "\\xc2\\x9b" "1"},         // U+009B, the 8-bit CSI
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},        // a UTF-16 surrogate
        {"\xe2\x82", "\\xe2\\x82"},                 // a sequence cut short
        {"é1", "é1"},                               // ordinary UTF-8 stays
        {x80, x80},                                 // 80 bytes: whole
        {x80 + "y", x80 + "…"},
        {x79 + "é", x79 + "…"},                     // no half character
        {std::string(1000, '\x1b'), [] { std::string s; for (int i = 0; i < 80; ++i) s += "\\x1b"; return s + "…"; }()},
    };
    std::string input, expected;
    int line = 0;
    for (const auto& c : cases) {
        input += c.field + " 0.7\n";
        expected += "line " + std::to_string(++line) + ": T* = '" + c.shown + "' is not a number\n";
    }
    const RunResult batch = Run({"point", "--tsv", "-"}, RunOptions().Input(input));
    EXPECT_EQ(batch.status, 1);
    EXPECT_EQ(batch.out, TsvHeader());
    EXPECT_EQ(batch.err, expected);

    // The same from the command line, for the table and the TSV line.
    for (const auto& c : cases) {
        if (c.field.find('\0') != std::string::npos) continue;  // no NUL in an argument
        const RunResult table = Run({"point", c.field, "0.7"});
        EXPECT_EQ(table.status, 1);
        EXPECT_EQ(table.err, "ljstate: T* = '" + c.shown + "' is not a number\n") << c.shown;
        const RunResult tsv = Run({"point", "--tsv", "1.2", c.field});
        EXPECT_EQ(tsv.status, 1);
        EXPECT_EQ(tsv.err, "ljstate: ρ* = '" + c.shown + "' is not a number\n") << c.shown;
    }

    // A file name that repeats the text, and a usage error.
    const std::string longNumber = "1." + std::string(300, '0');
    const RunResult file = Run({"isotherm", longNumber, "-C", tmp_.string()});
    EXPECT_EQ(file.status, 1);
    EXPECT_EQ(file.err.rfind("ljstate: cannot write '", 0), 0u) << file.err;
    EXPECT_NE(file.err.find("…': " + std::string(std::strerror(ENAMETOOLONG)) + "\n"), std::string::npos) << file.err;
    EXPECT_LT(file.err.size(), 200u);
    const RunResult usage = Run({"\x1b]0;X"});
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.err.rfind("ljstate: unknown command '\\x1b]0;X'\n", 0), 0u) << usage.err;
}

// A line longer than 65,536 bytes is reported and skipped; the lines around it
// are answered, and it is never held in memory whole.
TEST_F(LjstateTest, AnOverlongLineIsReportedAndSkipped) {
    const std::string longest = "1.2" + std::string(65536 - 7, ' ') + " 0.7";  // 65,536 bytes
    ASSERT_EQ(longest.size(), 65536u);
    const std::string input = "1.2 0.7\n" +                            // 1
                              longest + "\n" +                         // 2: just fits
                              longest + "\r\n" +                       // 3: fits once the CR is dropped
                              longest + " \n" +                        // 4: one byte too many
                              "1.2 " + std::string(100000, '7') + "\n" +  // 5
                              "# " + std::string(70000, 'c') + "\n" +  // 6: a comment too
                              "1.5 0.8\n" +                            // 7
                              longest + "xx";                          // 8: the last line, no line end
    const std::string row = TsvRow("1.2", "0.7", "1.2", "0.7");
    const RunResult r = Run({"point", "--tsv", "-"}, RunOptions().Input(input));
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, TsvHeader() + row + row + row + TsvRow("1.5", "0.8", "1.5", "0.8"));
    EXPECT_EQ(r.err, "line 4: line too long\nline 5: line too long\nline 6: line too long\nline 8: line too long\n");

    // A 64 MB line: the peak memory stays near that of a small batch. The
    // input is written in pieces, so that this process is small when it forks.
    const fs::path hugeInput = tmp_ / "huge-line";
    {
        std::ofstream f(hugeInput, std::ios::binary);
        f << "1.2 0.";
        const std::string sevens(1 << 20, '7');
        for (int i = 0; i < 64; ++i) f << sevens;
        f << "\n1.2 0.7\n";
    }
    const RunResult small = Run({"point", "--tsv", "-"}, RunOptions().Input("1.2 0.7\n"));
    const RunResult huge = Run({"point", "--tsv", "-"}, RunOptions().StdinFrom(hugeInput));
    EXPECT_EQ(huge.status, 1);
    EXPECT_EQ(huge.out, TsvHeader() + row);
    EXPECT_EQ(huge.err, "line 1: line too long\n");
    EXPECT_LT(huge.maxRssKb - small.maxRssKb, 16 * 1024) << "peak " << huge.maxRssKb << " kB against "
                                                          << small.maxRssKb << " kB";
}

// A large set of state points in the data directory is scored in parts, as
// one given with --data is: 20,000 rows add no more to the peak memory than
// the same file given with --data (keeping every point's deviation would add
// about 1 kB a row), and its summaries are the same.
TEST_F(LjstateTest, TheDataDirectoryIsScoredInPartsLikeAFileOfOnesOwn) {
    const fs::path data = MakeDir("data");
    for (const auto& entry : fs::directory_iterator(LJSTATE_TEST_SOURCE_DATA_DIR)) {
        if (entry.is_regular_file()) fs::copy_file(entry.path(), data / entry.path().filename());
    }
    {
        std::ofstream f(data / "big.csv", std::ios::binary);
        f << "T,rho,p\n";
        for (int i = 0; i < 20000; ++i) f << 1.0 + (i % 50) * 0.02 << ',' << 0.001 + (i % 89) * 0.01 << ",0.5\n";
    }
    const RunResult directory = Run({"validate", "--tsv"}, RunOptions().Env("FDRAVEL_DATA_DIR=" + data.string()));
    const RunResult own = Run({"validate", "--tsv", "--data", (data / "big.csv").string()});
    ASSERT_EQ(directory.status, 0) << directory.err;
    ASSERT_EQ(own.status, 0) << own.err;
    // The rows of big in the directory's table are those of --data.
    std::string bigRows;
    for (const std::string& line : Split(directory.out, '\n')) {
        if (line.find("\tbig\t") != std::string::npos) bigRows += line + "\n";
    }
    const std::string ownRows = own.out.substr(own.out.find('\n') + 1);
    EXPECT_EQ(bigRows, ownRows);
    EXPECT_LT(directory.maxRssKb - own.maxRssKb, 12 * 1024)
        << "peak " << directory.maxRssKb << " kB against " << own.maxRssKb << " kB";
}

// ljstate with its standard input and output on pipes, as a script drives it.
class PipedLjstate {
public:
    explicit PipedLjstate(std::vector<std::string> args) {
        if (pipe(toChild_) != 0 || pipe(fromChild_) != 0) return;
        args.insert(args.begin(), LJSTATE_PATH);
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            if (dup2(toChild_[0], 0) < 0 || dup2(fromChild_[1], 1) < 0) _exit(127);
            for (const int fd : {toChild_[0], toChild_[1], fromChild_[0], fromChild_[1]}) close(fd);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(toChild_[0]);
        close(fromChild_[1]);
    }
    ~PipedLjstate() {
        if (pid_ > 0) Finish();
    }

    bool Started() const { return pid_ > 0; }
    bool Send(const std::string& text) {
        return write(toChild_[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
    // Reads until `lines` more line ends have come; false after 5 s without a
    // byte. What came is in received.
    bool ReadLines(int lines) {
        while (lines > 0) {
            pollfd p{fromChild_[0], POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(fromChild_[0], buffer, sizeof buffer);
            if (n <= 0) return false;
            lines -= static_cast<int>(std::count(buffer, buffer + n, '\n'));
            received.append(buffer, static_cast<std::size_t>(n));
        }
        return true;
    }
    // Closes the input and returns the exit status.
    int Finish() {
        close(toChild_[1]);
        int status = 0;
        const bool waited = waitpid(pid_, &status, 0) == pid_;
        close(fromChild_[0]);
        pid_ = -1;
        return waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string received;

private:
    int toChild_[2] = {-1, -1};
    int fromChild_[2] = {-1, -1};
    pid_t pid_ = -1;
};

// A script that sends one line and waits for its answer gets it: the batch
// answers each line once nothing more is waiting on its input.
TEST_F(LjstateTest, TheBatchAnswersLineByLine) {
    PipedLjstate ljstate({"point", "--tsv", "-"});
    ASSERT_TRUE(ljstate.Started());
    EXPECT_TRUE(ljstate.Send("1.2 0.7\n"));
    EXPECT_TRUE(ljstate.ReadLines(2)) << "no answer to the first line: " << ljstate.received;
    EXPECT_EQ(ljstate.received, TsvHeader() + TsvRow("1.2", "0.7", "1.2", "0.7"));
    ljstate.received.clear();
    EXPECT_TRUE(ljstate.Send("# a comment\n1.5 0.8\n"));
    EXPECT_TRUE(ljstate.ReadLines(1)) << "no answer to the second line: " << ljstate.received;
    EXPECT_EQ(ljstate.received, TsvRow("1.5", "0.8", "1.5", "0.8"));
    EXPECT_EQ(ljstate.Finish(), 0);
}

// Every batch command reads through the same runner: props answers a line as
// soon as it has it too (its header and at least one row).
TEST_F(LjstateTest, PropsBatchAnswersLineByLine) {
    PipedLjstate ljstate({"props", "--tsv", "-"});
    ASSERT_TRUE(ljstate.Started());
    EXPECT_TRUE(ljstate.Send("1.2 0.7\n"));
    EXPECT_TRUE(ljstate.ReadLines(2)) << "no answer while the input stays open: " << ljstate.received;
    EXPECT_NE(ljstate.received.find("\t1.2\t0.7\t"), std::string::npos) << ljstate.received;
    EXPECT_EQ(ljstate.Finish(), 0);
}

}  // namespace
