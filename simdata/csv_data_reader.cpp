#include "csv_data_reader.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <system_error>

namespace simdata {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

std::vector<std::string_view> split_cells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        std::size_t comma = line.find(',');
        cells.push_back(trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return cells;
        line.remove_prefix(comma + 1);
    }
}

bool is_column_name(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s.front())) || s.front() == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "key: text" at the start of a comment: a letter, then letters, digits,
// blanks, "_" or "-", then ":" followed by a blank or the end of the line
// (so that "https://..." is no key).
std::optional<std::size_t> note_key_length(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s.front()))) return std::nullopt;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == ':') {
            if (i + 1 == s.size() || is_blank(s[i + 1])) return i;
            return std::nullopt;
        }
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == ' ' || c == '_' || c == '-'))
            return std::nullopt;
    }
    return std::nullopt;
}

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::optional<double> parse_cell(std::string_view cell, const std::string& origin, int line,
                                 const std::string& column) {
    if (cell.empty()) return std::nullopt;
    // Built by appending: "\"" + std::string(cell) would insert before the
    // cell, which GCC 12 at -O3 takes for an overlapping copy (-Wrestrict).
    std::string quoted;
    quoted.reserve(cell.size() + 2);
    quoted.append(1, '"').append(cell).append(1, '"');
    std::string_view digits = cell;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || (cell.front() == '+' && digits.front() == '-'))
        throw DataFileError(origin, line, "column " + column + ": " + quoted + " is not a number");
    double value = 0.0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range)
        throw DataFileError(origin, line, "column " + column + ": " + quoted + " is out of range");
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw DataFileError(origin, line, "column " + column + ": " + quoted + " is not a number");
    if (!std::isfinite(value))
        throw DataFileError(origin, line, "column " + column + ": " + quoted + " is not a finite number");
    return value;
}

}  // namespace

DataSet parse_data_text(std::string_view text, std::string name, std::string origin) {
    DataSet set;
    set.name = std::move(name);
    set.origin = std::move(origin);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    bool have_header = false;
    Note* open_note = nullptr;  // the note that indented comment lines continue
    int line_number = 0;
    while (!text.empty()) {
        ++line_number;
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view content = trim(line);

        if (content.empty()) {
            open_note = nullptr;
            continue;
        }
        if (content.front() == '#') {
            if (have_header) continue;
            std::string_view after_hash = content.substr(1);
            std::size_t indent = after_hash.find_first_not_of(" \t");
            std::string_view comment = trim(after_hash);
            if (comment.empty()) {
                open_note = nullptr;
            } else if (auto key_length = note_key_length(comment); key_length && indent <= 1) {
                set.notes.push_back({lower(trim(comment.substr(0, *key_length))),
                                     std::string(trim(comment.substr(*key_length + 1)))});
                open_note = &set.notes.back();
            } else if (open_note) {
                if (!open_note->text.empty()) open_note->text += ' ';
                open_note->text += comment;
            }
            continue;
        }
        open_note = nullptr;

        std::vector<std::string_view> cells = split_cells(content);
        if (!have_header) {
            if (cells.size() == 1 && (content.find(';') != std::string_view::npos ||
                                      content.find('\t') != std::string_view::npos))
                throw DataFileError(set.origin, line_number,
                                    "the column names must be separated by commas");
            std::set<std::string_view> seen;
            for (std::string_view cell : cells) {
                if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
                    cell = trim(cell.substr(1, cell.size() - 2));
                if (!is_column_name(cell))
                    throw DataFileError(set.origin, line_number,
                                        "\"" + std::string(cell) +
                                            "\" is not a column name (letters, digits and _ only)");
                if (!seen.insert(cell).second)
                    throw DataFileError(set.origin, line_number,
                                        "column \"" + std::string(cell) + "\" appears twice");
                set.columns.push_back({std::string(cell), {}});
            }
            have_header = true;
            continue;
        }

        if (cells.size() != set.columns.size())
            throw DataFileError(set.origin, line_number,
                                std::to_string(cells.size()) + " cells, but " +
                                    std::to_string(set.columns.size()) + " columns are named");
        if (std::all_of(cells.begin(), cells.end(), [](std::string_view c) { return c.empty(); }))
            throw DataFileError(set.origin, line_number, "a row without any number");
        std::vector<std::optional<double>> row;
        row.reserve(cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i)
            row.push_back(parse_cell(cells[i], set.origin, line_number, set.columns[i].name));
        for (std::size_t i = 0; i < cells.size(); ++i) set.columns[i].values.push_back(row[i]);
        set.row_lines.push_back(line_number);
    }

    if (!have_header) throw DataFileError(set.origin, 0, "no line naming the columns");
    if (set.rows() == 0) throw DataFileError(set.origin, 0, "no rows of numbers");
    return set;
}

DataSet read_data_file(const std::filesystem::path& path) {
    const std::string origin = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw DataFileError(origin, 0, "is a directory, not a data file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataFileError(origin, 0, std::string("cannot be opened: ") + std::strerror(errno));
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw DataFileError(origin, 0, "cannot be read");
    return parse_data_text(text, path.stem().string(), origin);
}

std::vector<DataSet> read_data_directory(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".csv") files.push_back(it->path());
    if (ec) throw DataFileError(directory.string(), 0, "cannot be listed: " + ec.message());
    if (files.empty()) throw DataFileError(directory.string(), 0, "holds no data files (*.csv)");
    std::sort(files.begin(), files.end());
    std::vector<DataSet> sets;
    sets.reserve(files.size());
    for (const auto& file : files) sets.push_back(read_data_file(file));
    return sets;
}

}  // namespace simdata
