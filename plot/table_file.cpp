#include "table_file.h"

#include <cmath>
#include <sstream>

#include "escape_text.h"
#include "plot_request.h"
#include "regular_file.h"

namespace plot {
namespace {

// A different colour for each column of the files, in order.
constexpr const char* kFileColours[] = {"#9467bd", "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#7f7f7f"};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '\t') ++j;
        if (j > i) words.push_back(line.substr(i, j - i));
        i = j;
    }
    return words;
}

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
    throw TableFileError(EscapeForMessage(name) + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " +
                         what);
}

}  // namespace

Table ParseTable(std::string_view text, const std::string& name) {
    std::vector<std::string> header;
    std::vector<std::vector<double>> rows;
    int lineNo = 0;
    bool headerSeen = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) Fail(name, lineNo, "not a text file");
        const std::vector<std::string_view> words = Words(line);
        if (words.empty()) continue;
        if (!headerSeen) {
            if (line.find_first_not_of(" \t") == std::string_view::npos || line[line.find_first_not_of(" \t")] != '#') {
                Fail(name, lineNo, "expected a header line starting with '#'");
            }
            std::string_view rest = line.substr(line.find('#') + 1);
            for (std::string_view w : Words(rest)) header.emplace_back(w);
            headerSeen = true;
            continue;
        }
        std::vector<double> row;
        for (std::string_view w : words) {
            double v = 0;
            if (!ReadDouble(w, v)) Fail(name, lineNo, "'" + EscapeForMessage(w) + "' is not a number");
            row.push_back(v);
        }
        if (!rows.empty() && row.size() != rows.front().size()) {
            Fail(name, lineNo,
                 std::to_string(row.size()) + " numbers where the rows above have " + std::to_string(rows.front().size()));
        }
        if (row.size() < 2) Fail(name, lineNo, "a row needs at least two numbers");
        rows.push_back(std::move(row));
    }
    if (!headerSeen) Fail(name, 0, "empty file, not a table");
    if (rows.empty()) Fail(name, 0, "no rows of numbers");

    const std::size_t columns = rows.front().size();
    const auto columnName = [&](std::size_t c) {
        return c < header.size() && header.size() == columns ? header[c] : "column " + std::to_string(c + 1);
    };
    std::vector<bool> constant(columns, true);
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < columns; ++c) constant[c] = constant[c] && row[c] == rows.front()[c];
    }
    std::size_t x = 0;
    while (x < columns && constant[x] && rows.size() > 1) ++x;
    if (x == columns) x = 0;

    std::string parameters;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c != x && constant[c] && rows.size() > 1) {
            std::ostringstream s;
            s.imbue(std::locale::classic());
            s.precision(17);
            s << rows.front()[c];
            parameters += (parameters.empty() ? " at " : ", ") + columnName(c) + " = " + s.str();
        }
    }

    Table table;
    table.xTitle = columnName(x);
    std::size_t colour = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c == x || (constant[c] && rows.size() > 1)) continue;
        Series s;
        s.name = name + " " + columnName(c);
        s.group = s.name + parameters;
        s.colour = kFileColours[colour++ % std::size(kFileColours)];
        for (const auto& row : rows) s.Add(row[x], row[c], NAN, NAN, Style::File);
        table.series.push_back(std::move(s));
    }
    if (table.series.empty()) Fail(name, 0, "no column varies against the first");
    return table;
}

std::string ReadTableText(const std::filesystem::path& path) {
    try {
        return simdata::ReadRegularFile(path);
    } catch (const simdata::UnreadableFileError& e) {
        Fail(path.string(), 0, e.what());
    }
}

Table ReadTableFile(const std::filesystem::path& path) {
    return ParseTable(ReadTableText(path), path.filename().string());
}

}  // namespace plot
