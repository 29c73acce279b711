// The calculator window's worked example, read from tests/data/worked_example.tsv
// (the file names its source): the 22 (result field, text) pairs the window
// shows after "Calculate!" with its start texts T* = "1.2", rho* = "0.7", in
// the order it writes them. The test programs that include this are built
// with FDRAVEL_TEST_DATA_DIR, the path of tests/data.
#pragma once

#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace worked_example {

using Field = std::pair<std::string, std::string>;  // name, text

// Throws std::runtime_error when the file is missing or malformed.
inline std::vector<Field> Read() {
    const std::string path = std::string(FDRAVEL_TEST_DATA_DIR) + "/worked_example.tsv";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::vector<Field> fields;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || line.find('\t', tab + 1) != std::string::npos)
            throw std::runtime_error(path + ": not two tab-separated columns: " + line);
        if (header) {
            if (line != "field\ttext") throw std::runtime_error(path + ": unexpected header: " + line);
            header = false;
            continue;
        }
        fields.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
    return fields;
}

// The file read once, on first use (so that a missing file fails a test, not
// the program's start).
inline const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = Read();
    return fields;
}

// The text of one field, with the decimal separator given; throws
// std::out_of_range for a name not in the file.
inline std::string TextOf(std::string_view name, char separator = '.') {
    for (const auto& [field, text] : Fields()) {
        if (field != name) continue;
        std::string shown = text;
        for (char& c : shown)
            if (c == '.') c = separator;
        return shown;
    }
    throw std::out_of_range("no field " + std::string(name) + " in the worked example");
}

// A field of Ree's column (its name ends in 1), shown to every digit; the
// Nicolas et al. column (ending in 2) cancels strongly and is reproduced to
// twelve significant digits only.
inline bool IsReeColumn(std::string_view name) { return !name.empty() && name.back() == '1'; }

}  // namespace worked_example
