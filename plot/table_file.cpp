#include "plot/table_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "fdravel/common/escape_text.h"
#include "fdravel/common/number_text.h"
#include "plot/plot_request.h"
#include "fdravel/eos/registry.h"
#include "fdravel/simdata/regular_file.h"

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

// The quantity of a column from its header name: "p*(Ree)" is "p".
std::string QuantityOf(std::string_view name) {
    std::string q;
    for (char c : name) {
        if (c == '(' || c == '*') break;
        q += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (q == "rho") return "rho";
    if (q == "t") return "T";
    if (q == "p") return "p";
    if (q == "e") return "E";
    return "";
}

std::string SymbolOf(const std::string& quantity, const std::string& columnName) {
    if (quantity == "rho") return "ρ*";
    if (quantity == "T") return "T*";
    if (quantity == "p") return "p*";
    if (quantity == "E") return "E*";
    return columnName;
}

// The equation a column belongs to by its header name, "p*(Nic)": its colour.
std::string EquationColour(std::string_view columnName) {
    const std::size_t open = columnName.find('(');
    if (open == std::string_view::npos) return "";
    std::string who;
    for (char c : columnName.substr(open + 1)) {
        if (c == ')') break;
        who += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const char* eos = who == "ree" ? "ree" : (who == "nic" || who == "nico" || who == "nicolas") ? "nicolas" : nullptr;
    const fdravel::eos::Equation* eq = eos != nullptr ? fdravel::eos::FindEquation(eos) : nullptr;
    return eq != nullptr ? std::string(eq->colour) : "";
}

// The file's kind by its name, as the main window names its tables: the
// quantity of its parameter, the tolerance it is constant to, and the value
// typed into the window ("IsoPNic0.1.dat": p, any, "0.1"). The p* column of
// an isobar file holds the pressure at the first scan step past each
// crossing: 0.7 % off at p* = 1, 7 % at 0.1 and more than 100 % at 0.005,
// so there the name and header alone make it the parameter.
struct FileKind {
    std::string quantity;
    double tolerance = 1e-9;  // infinite: whatever the values
    std::string typed;
    std::string equation;  // the column's equation where the name gives it: "Nic" of IsoPNic
};

FileKind KindOfFile(const std::string& name) {
    static constexpr struct {
        const char* prefix;
        const char* quantity;
        double tolerance;
    } kKinds[] = {{"IsoRho", "rho", 1e-9},   {"IsoPNic", "p", INFINITY}, {"IsoPRee", "p", INFINITY},
                  {"IsoP", "p", INFINITY}, {"IsoT", "T", 1e-9}};
    for (const auto& k : kKinds) {
        const std::string prefix = k.prefix;
        if (name.rfind(prefix, 0) == 0) {
            std::string typed = name.substr(prefix.size());
            if (typed.size() > 4 && typed.compare(typed.size() - 4, 4, ".dat") == 0) typed.resize(typed.size() - 4);
            const std::string who = prefix == "IsoPNic" ? "(Nic)" : prefix == "IsoPRee" ? "(Ree)" : "";
            return {k.quantity, k.tolerance, typed, who};
        }
    }
    return {};
}

bool ConstantWithin(const std::vector<std::vector<double>>& rows, std::size_t c, double tolerance) {
    if (std::isinf(tolerance)) return true;
    const double first = rows.front()[c];
    return std::all_of(rows.begin(), rows.end(), [&](const std::vector<double>& row) {
        return std::abs(row[c] - first) <= tolerance * std::max(std::abs(row[c]), std::abs(first));
    });
}

[[noreturn]] void Fail(const std::string& name, int line, const std::string& what) {
    throw TableFileError(fdravel::EscapeForMessage(name) + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " +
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
            if (!ReadDouble(w, v)) Fail(name, lineNo, "'" + fdravel::EscapeForMessage(w) + "' is not a number");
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
    // The parameters: the column of the file's kind, and the constant ones.
    const FileKind kind = KindOfFile(name);
    std::vector<bool> parameter(columns, false);
    for (std::size_t c = 0; c < columns && rows.size() > 1; ++c) {
        const bool ofKind = !kind.quantity.empty() && QuantityOf(columnName(c)) == kind.quantity;
        parameter[c] = ConstantWithin(rows, c, ofKind ? kind.tolerance : 1e-9);
    }
    // Columns that vary only in the last digits are curves after all when
    // nothing else would be: a curve of a nearly constant quantity.
    const auto curves = [&] { return std::count(parameter.begin(), parameter.end(), false); };
    if (curves() < 2) {
        for (std::size_t c = 0; c < columns && rows.size() > 1; ++c) {
            const bool ofKind = !kind.quantity.empty() && QuantityOf(columnName(c)) == kind.quantity;
            if (parameter[c] && !ofKind && !ConstantWithin(rows, c, 0)) parameter[c] = false;
        }
    }
    std::size_t x = 0;
    while (x < columns && parameter[x]) ++x;
    if (x == columns) x = 0;

    std::string label;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c == x || !parameter[c]) continue;
        const std::string quantity = QuantityOf(columnName(c));
        // The value as typed into the window where the name gives it and it
        // agrees with the column; else the column's first value.
        double typed = NAN;
        const bool fromName = quantity == kind.quantity && !quantity.empty() && ReadDouble(kind.typed, typed) &&
                              (std::isinf(kind.tolerance) ||
                               std::abs(typed - rows.front()[c]) <= kind.tolerance * std::abs(typed));
        const std::string value = fdravel::NumberText(fromName ? typed : rows.front()[c]);
        label += (label.empty() ? "" : ", ") + SymbolOf(quantity, columnName(c)) + " = " + value;
    }

    Table table;
    table.name = name;
    table.xTitle = columnName(x);
    table.xQuantity = QuantityOf(columnName(x));
    std::size_t colour = 0;
    for (std::size_t c = 0; c < columns; ++c) {
        if (c == x || parameter[c]) continue;
        Series s;
        s.name = name + " " + columnName(c);
        s.group = s.name;
        s.label = label;
        s.colour = EquationColour(columnName(c));
        if (s.colour.empty()) s.colour = EquationColour(kind.equation);
        if (s.colour.empty()) s.colour = kFileColours[colour++ % std::size(kFileColours)];
        for (const auto& row : rows) s.Add(row[x], row[c], NAN, NAN, Style::File);
        table.series.push_back(std::move(s));
        table.quantities.push_back(QuantityOf(columnName(c)));
    }
    if (table.series.empty()) Fail(name, 0, "no column varies against the first");
    return table;
}

std::string TableAxes(const Table& table) {
    std::vector<std::string> ys;
    for (std::size_t i = 0; i < table.series.size(); ++i) {
        const std::string column = table.series[i].name.substr(std::min(table.name.size() + 1, table.series[i].name.size()));
        const std::string symbol = SymbolOf(table.quantities[i], column);
        if (std::find(ys.begin(), ys.end(), symbol) == ys.end()) ys.push_back(symbol);
    }
    std::string text;
    for (std::size_t i = 0; i < ys.size(); ++i) text += (i == 0 ? "" : " and ") + ys[i];
    return text + " against " + SymbolOf(table.xQuantity, table.xTitle);
}

namespace {

bool ColumnFits(const Table& table, std::size_t i, const Plot& plot) {
    return !table.xQuantity.empty() && table.xQuantity == plot.xQuantity && !table.quantities[i].empty() &&
           table.quantities[i] == plot.yQuantity;
}

}  // namespace

bool TableFits(const Table& table, const Plot& plot) {
    for (std::size_t i = 0; i < table.series.size(); ++i) {
        if (ColumnFits(table, i, plot)) return true;
    }
    return false;
}

void AddTable(const Table& table, Plot& plot) {
    if (plot.xQuantity.empty() && plot.series.empty()) {
        if (plot.xTitle.empty()) plot.xTitle = table.xTitle;
        for (const Series& s : table.series) plot.series.push_back(s);
        return;
    }
    if (!TableFits(table, plot)) {
        throw TableMismatch(fdravel::EscapeForMessage(table.name) + " (" + TableAxes(table) + ") does not fit " + plot.kind);
    }
    // Each table its own marker, in the order opened.
    static constexpr Marker kMarkers[] = {Marker::Circle, Marker::Triangle, Marker::Square, Marker::Diamond};
    std::vector<std::string> tables;
    for (const Series& s : plot.series) {
        if (!s.styles.empty() && s.styles.front() == Style::File) {
            const std::string file = s.name.substr(0, s.name.find(' '));
            if (std::find(tables.begin(), tables.end(), file) == tables.end()) tables.push_back(file);
        }
    }
    const Marker marker = kMarkers[tables.size() % std::size(kMarkers)];
    for (std::size_t i = 0; i < table.series.size(); ++i) {
        if (!ColumnFits(table, i, plot)) continue;
        plot.series.push_back(table.series[i]);
        plot.series.back().marker = marker;
    }
}

std::string NaturalKind(const Table& table) {
    static constexpr struct {
        const char* x;
        const char* y;
        const char* kind;
    } kKinds[] = {{"rho", "p", "isotherm"}, {"T", "p", "isochore-p"}, {"T", "E", "isochore-E"}, {"rho", "T", "isobar"}};
    for (const auto& k : kKinds) {
        Plot plot;
        plot.xQuantity = k.x;
        plot.yQuantity = k.y;
        if (TableFits(table, plot)) return k.kind;
    }
    return "";
}

std::string ReadTableText(const std::filesystem::path& path) {
    try {
        return fdravel::simdata::ReadRegularFile(path);
    } catch (const fdravel::simdata::UnreadableFileError& e) {
        Fail(path.string(), 0, e.what());
    }
}

Table ReadTableFile(const std::filesystem::path& path) {
    return ParseTable(ReadTableText(path), path.filename().string());
}

}  // namespace plot
