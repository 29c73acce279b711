#include "classic/tables.h"

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string>

#include "fdravel/common/atomic_file.h"
#include "classic/faults.h"
#include "classic/field_text.h"
#include "classic/messages.h"
#include "classic/isobar.h"
#include "classic/lg_format.h"
#include "classic/iso_series.h"

std::string CannotCreateMessage(const std::filesystem::path& target, int errorNumber) {
    return messages::CannotCreateFile(target.filename().string(), std::strerror(errorNumber));
}

namespace {

[[noreturn]] void CannotCreate(const std::filesystem::path& target, int errorNumber) {
    throw EFCreateError(CannotCreateMessage(target, errorNumber), target, errorNumber);
}

// Puts the tables in place as a unit; a failure leaves with the window's text.
void Replace(std::initializer_list<std::pair<std::filesystem::path, std::string_view>> files) {
    try {
        fdravel::ReplaceFilesTogether(files);
    } catch (const fdravel::FileWriteError& e) {
        CannotCreate(e.target(), e.errorNumber());
    }
}

// Data files end every line with CR LF, whatever the platform.
constexpr std::string_view kLineEnd = "\r\n";

// prefix + the field text exactly as typed + ".dat", in dir. The text has
// already been read as a number, so it cannot name another directory.
std::filesystem::path TablePath(const std::filesystem::path& dir, std::string_view prefix, std::string_view text) {
    std::string name = std::string(prefix) + std::string(text) + ".dat";
    if (name.find('/') != std::string::npos) CannotCreate(name, EINVAL);
    return dir / name;
}

// Values joined by sep, then the line end.
void AppendRow(std::string& out, std::initializer_list<double> values, std::string_view sep) {
    bool first = true;
    for (double v : values) {
        if (!first) out += sep;
        AppendLg(out, v);
        first = false;
    }
    out += kLineEnd;
}

// The header line with its line end: the start of every table file.
std::string TableStart(std::string_view header) {
    std::string table(header);
    table += kLineEnd;
    return table;
}

}  // namespace

std::filesystem::path WriteIsothermFile(std::string_view temperatureText, const std::filesystem::path& dir,
                                        std::string_view decimalSeparator) {
    const double T = FieldTextToFloat(temperatureText, decimalSeparator);
    const std::filesystem::path path = TablePath(dir, "IsoT", temperatureText);
    std::string table = TableStart("# rho*  \tt*  \tp*(Ree)  \tp*(Nic)");
    for (const IsothermRow& r : IsothermSeries(T)) AppendRow(table, {r.rho, r.T, r.pRee, r.pNic}, " \t");
    Replace({{path, table}});
    return path;
}

std::filesystem::path WriteIsochoreFile(std::string_view densityText, const std::filesystem::path& dir,
                                        std::string_view decimalSeparator) {
    const double rho = FieldTextToFloat(densityText, decimalSeparator);
    const std::filesystem::path path = TablePath(dir, "IsoRho", densityText);
    std::string table = TableStart("# rho   T   p(Ree)    p(Nico)   E(Ree)    E(Nico)");
    for (const IsochoreRow& r : IsochoreSeries(rho)) {
        AppendRow(table, {r.rho, r.T, r.pRee, r.pNic, r.ERee, r.ENic}, " ");
    }
    Replace({{path, table}});
    return path;
}

std::vector<std::filesystem::path> WriteIsobarFiles(std::string_view pressureText, const std::filesystem::path& dir,
                                                    std::string_view decimalSeparator) {
    const double pt = FieldTextToFloat(pressureText, decimalSeparator);
    const std::filesystem::path nicPath = TablePath(dir, "IsoPNic", pressureText);
    const std::filesystem::path reePath = TablePath(dir, "IsoPRee", pressureText);

    // Both searches run on two cores. The two files are a unit: both are
    // written in full before either is put in place, Nicolas et al. first.
    const isobar::Isobars rows = isobar::SearchBoth(pt);

    const auto table = [](std::string_view header, const std::vector<isobar::Row>& rows) {
        std::string t(header);
        t += kLineEnd;
        for (const isobar::Row& r : rows) AppendRow(t, {r.rho, r.T, r.p}, " \t");
        return t;
    };
    const std::string nicTable = table("# rho*  \tT*  \tp*(Nic)", rows.nicolas);
    const std::string reeTable = table("# rho*  \tT*  \tp*(Ree)", rows.ree);
    Replace({{nicPath, nicTable}, {reePath, reeTable}});
    return {nicPath, reePath};
}
