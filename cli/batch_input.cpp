#include "cli/batch_input.h"

#include <string>

#include "fdravel/common/error.h"

std::array<std::string_view, 2> TwoFields(std::string_view line, std::string_view pair) {
    std::array<std::string_view, 2> fields;
    int count = 0;
    std::size_t i = 0;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        if (i == line.size()) break;
        const std::size_t begin = i;
        while (i < line.size() && !blank(line[i])) ++i;
        if (count < 2) fields[count] = line.substr(begin, i - begin);
        ++count;
    }
    if (count != 2) {
        throw fdravel::Error("expected two numbers \"" + std::string(pair) + "\", found " + std::to_string(count) +
                        (count == 1 ? " field" : " fields"));
    }
    return fields;
}
