#include "cli/text_table.h"

#include <algorithm>
#include <charconv>

#include "fdravel/common/number_text.h"

std::size_t DisplayWidth(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string FormatTextTable(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (row.size() > widths.size()) widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            out += row[c];
            if (c + 1 < row.size()) out.append(widths[c] - DisplayWidth(row[c]) + 2, ' ');
        }
        // Empty cells at the end of a row leave no blanks behind.
        while (!out.empty() && out.back() == ' ') out.pop_back();
        out += '\n';
    }
    return out;
}

std::string ShortNumberCell(std::optional<double> x) {
    if (!x) return "";
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, *x, std::chars_format::general, 4);
    return std::string(buffer, r.ptr);
}

std::string FullNumberCell(std::optional<double> x) {
    std::string s;
    if (x) fdravel::AppendNumber(s, *x);
    return s;
}
