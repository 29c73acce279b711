#include "fdravel/simdata/csv_data_reader.h"

#include "fdravel/common/escape_text.h"
#include "fdravel/common/portable_charconv.h"
#include "fdravel/simdata/regular_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <set>
#include <system_error>

namespace fdravel::simdata {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The cells of a line into cells (cleared first; its storage is reused from
// line to line).
void SplitCells(std::string_view line, std::vector<std::string_view>& cells) {
    cells.clear();
    for (;;) {
        std::size_t comma = line.find(',');
        cells.push_back(trim(line.substr(0, comma)));
        if (comma == std::string_view::npos) return;
        line.remove_prefix(comma + 1);
    }
}

bool IsColumnName(std::string_view s) {
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s.front())) || s.front() == '_')) return false;
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

// "key: text" at the start of a comment: a letter, then letters, digits,
// blanks, "_" or "-", then ":" followed by a blank or the end of the line
// (so that "https://..." is no key).
std::optional<std::size_t> NoteKeyLength(std::string_view s) {
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s.front()))) return std::nullopt;
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == ':') {
            if (i + 1 == s.size() || IsBlank(s[i + 1])) return i;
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

// The number in a cell; NaN for an empty cell.
double ParseCell(std::string_view cell, const std::string& origin, int line, const std::string& column) {
    if (cell.empty()) return NAN;
    // Built by appending: "\"" + a string would insert before it, which
    // GCC 12 at -O3 takes for an overlapping copy (-Wrestrict).
    const auto quoted = [&] {
        std::string q;
        q.append(1, '"').append(EscapeForMessage(cell)).append(1, '"');
        return q;
    };
    std::string_view digits = cell;
    if (digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty() || (cell.front() == '+' && digits.front() == '-'))
        throw DataFileError(origin, line, "column " + column + ": " + quoted() + " is not a number");
    double value = 0.0;
    const NumberReading reading = ReadWholeDouble(digits, value);
    if (reading == NumberReading::kOutOfRange)
        throw DataFileError(origin, line, "column " + column + ": " + quoted() + " is out of range");
    if (reading != NumberReading::kNumber)
        throw DataFileError(origin, line, "column " + column + ": " + quoted() + " is not a number");
    if (!std::isfinite(value))
        throw DataFileError(origin, line, "column " + column + ": " + quoted() + " is not a finite number");
    return value;
}

}  // namespace

DataSet ParseDataText(std::string_view text, std::string name, std::string origin) {
    DataSet set;
    set.name = std::move(name);
    set.origin = std::move(origin);
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

    bool have_header = false;
    std::vector<std::string_view> cells;
    std::vector<double> row;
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
            } else if (auto key_length = NoteKeyLength(comment); key_length && indent <= 1) {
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

        SplitCells(content, cells);
        if (!have_header) {
            if (cells.size() == 1 && (content.find(';') != std::string_view::npos ||
                                      content.find('\t') != std::string_view::npos))
                throw DataFileError(set.origin, line_number,
                                    "the column names must be separated by commas");
            std::set<std::string_view> seen;
            for (std::string_view cell : cells) {
                if (cell.size() >= 2 && cell.front() == '"' && cell.back() == '"')
                    cell = trim(cell.substr(1, cell.size() - 2));
                if (!IsColumnName(cell))
                    throw DataFileError(set.origin, line_number,
                                        "\"" + EscapeForMessage(cell) +
                                            "\" is not a column name (letters, digits and _ only)");
                if (!seen.insert(cell).second)
                    throw DataFileError(set.origin, line_number,
                                        "column \"" + std::string(cell) + "\" appears twice");
                set.columns.push_back({std::string(cell), {}});
            }
            have_header = true;
            // At most one row per remaining line: the columns never grow past that.
            const auto lines_left = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
            for (Column& c : set.columns) c.values.reserve(lines_left);
            set.row_lines.reserve(lines_left);
            continue;
        }

        if (cells.size() != set.columns.size())
            throw DataFileError(set.origin, line_number,
                                std::to_string(cells.size()) + " cells, but " +
                                    std::to_string(set.columns.size()) + " columns are named");
        if (std::all_of(cells.begin(), cells.end(), [](std::string_view c) { return c.empty(); }))
            throw DataFileError(set.origin, line_number, "a row without any number");
        row.clear();
        for (std::size_t i = 0; i < cells.size(); ++i)
            row.push_back(ParseCell(cells[i], set.origin, line_number, set.columns[i].name));
        for (std::size_t i = 0; i < cells.size(); ++i) set.columns[i].values.push_back(row[i]);
        set.row_lines.push_back(line_number);
    }

    if (!have_header) throw DataFileError(set.origin, 0, "no line naming the columns");
    if (set.rows() == 0) throw DataFileError(set.origin, 0, "no rows of numbers");
    return set;
}

DataSet ReadDataFile(const std::filesystem::path& path) {
    const std::string origin = path.string();
    std::string text;
    try {
        text = ReadRegularFile(path);
    } catch (const UnreadableFileError& e) {
        throw DataFileError(origin, 0, e.what());
    }
    return ParseDataText(text, path.stem().string(), origin);
}

std::vector<DataSet> ReadDataDirectory(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".csv") files.push_back(it->path());
    if (ec) throw DataFileError(directory.string(), 0, "cannot be listed: " + ec.message());
    if (files.empty()) throw DataFileError(directory.string(), 0, "holds no data files (*.csv)");
    std::sort(files.begin(), files.end());
    std::vector<DataSet> sets;
    sets.reserve(files.size());
    for (const auto& file : files) sets.push_back(ReadDataFile(file));
    return sets;
}

}  // namespace fdravel::simdata
