// ljstate's commands on the equations of state run in-process, for tests:
// the words as on the command line, standard input from a string, both
// outputs captured. Also the splitting of their output.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "cli/model_commands.h"
#include "tests/split_text.h"

struct CommandRun {
    int status;
    std::string out, err;
};

// Reads a temporary file from its start and closes it.
inline std::string ReadAllAndClose(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string s;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) s.append(buffer, n);
    std::fclose(f);
    return s;
}

// words[0] names the command ("props", "critical", ...); status -1 when no
// such command exists.
inline CommandRun RunModelCommand(const std::vector<std::string>& words, const std::string& input = "") {
    const ModelCommand* command = words.empty() ? nullptr : FindModelCommand(words[0]);
    if (!command) return {-1, "", "no such command"};
    std::FILE* in = std::tmpfile();
    std::fwrite(input.data(), 1, input.size(), in);
    std::rewind(in);
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const int status = command->run(std::vector<std::string>(words.begin() + 1, words.end()), in, out, err);
    std::fclose(in);
    return {status, ReadAllAndClose(out), ReadAllAndClose(err)};
}
