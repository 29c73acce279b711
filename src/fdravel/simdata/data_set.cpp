#include "fdravel/simdata/data_set.h"

#include "fdravel/common/escape_text.h"

namespace fdravel::simdata {

namespace {

// The file's name as every echo of a name is shown: escaped and cut.
std::string located(const std::string& origin, int line, const std::string& what) {
    const std::string shown = EscapeForMessage(origin);
    if (line > 0) return shown + ":" + std::to_string(line) + ": " + what;
    return shown + ": " + what;
}

}  // namespace

DataFileError::DataFileError(std::string origin, int line, const std::string& what)
    : std::runtime_error(located(origin, line, what)), origin_(std::move(origin)), line_(line) {}

std::string DataSet::note(std::string_view key) const {
    for (const Note& n : notes)
        if (n.key == key) return n.text;
    return {};
}

std::string DataSet::title() const {
    std::string named = note("name");
    return named.empty() ? name : named;
}

const Column* DataSet::FindColumn(std::string_view column_name) const {
    for (const Column& c : columns)
        if (c.name == column_name) return &c;
    return nullptr;
}

const Column& DataSet::column(std::string_view column_name) const {
    if (const Column* c = FindColumn(column_name)) return *c;
    throw DataFileError(origin, 0, "no column \"" + std::string(column_name) + "\"");
}

}  // namespace fdravel::simdata
