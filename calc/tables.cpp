#include "tables.h"

#include <cerrno>
#include <initializer_list>
#include <string>

#include "atomic_file.h"
#include "eos.h"
#include "errors.h"
#include "field_text.h"
#include "fp_faults.h"
#include "grid_value.h"
#include "isobar.h"
#include "lg_format.h"

namespace {

using fp::RequireFinite;
using LD = long double;

// Data files end every line with CR LF, whatever the platform.
constexpr std::string_view kLineEnd = "\r\n";

// prefix + the field text exactly as typed + ".dat", in dir. The text has
// already been read as a number, so it cannot name another directory.
std::filesystem::path TablePath(const std::filesystem::path& dir, std::string_view prefix, std::string_view text) {
    std::string name = std::string(prefix) + std::string(text) + ".dat";
    if (name.find('/') != std::string::npos) throw EFCreateError(CannotCreateMessage(name, EINVAL));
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

// The header line and rows 1..99, each added by addRow(i, table) once all its
// values exist; then the file is replaced as a whole.
template <typename AddRow>
std::filesystem::path WriteGridTable(const std::filesystem::path& path, std::string_view header, AddRow&& addRow) {
    fp::FaultScope scope;
    std::string table(header);
    table += kLineEnd;
    for (int i = 1; i <= 99; ++i) addRow(i, table);
    ReplaceFileAtomically(path, table);
    return path;
}

}  // namespace

std::filesystem::path WriteIsothermFile(std::string_view temperatureText, const std::filesystem::path& dir,
                                        std::string_view decimalSeparator) {
    const double T = FieldTextToFloat(temperatureText, decimalSeparator);
    return WriteGridTable(TablePath(dir, "IsoT", temperatureText), "# rho*  \tt*  \tp*(Ree)  \tp*(Nic)",
                          [T](int i, std::string& table) {
                              const double rho = GridValue(i, 0.01);
                              const double pR = RequireFinite(PRee(T, rho));
                              const double pN = RequireFinite(PNic(T, rho));
                              AppendRow(table, {rho, T, pR, pN}, " \t");
                          });
}

std::filesystem::path WriteIsochoreFile(std::string_view densityText, const std::filesystem::path& dir,
                                        std::string_view decimalSeparator) {
    const double rho = FieldTextToFloat(densityText, decimalSeparator);
    return WriteGridTable(TablePath(dir, "IsoRho", densityText), "# rho   T   p(Ree)    p(Nico)   E(Ree)    E(Nico)",
                          [rho](int i, std::string& table) {
                              const double T = GridValue(i, 0.02);
                              const double pR = RequireFinite(PRee(T, rho));
                              const double pN = RequireFinite(PNic(T, rho));
                              const double uR = RequireFinite(URee(T, rho));
                              const double uN = RequireFinite(UNic(T, rho));
                              // Total energy per atom in units of epsilon: U T + 3/2 T, two products summed.
                              const double eR = fp::Store(static_cast<LD>(uR) * T + 1.5L * T);
                              const double eN = fp::Store(static_cast<LD>(uN) * T + 1.5L * T);
                              AppendRow(table, {rho, T, pR, pN, eR, eN}, " ");
                          });
}

std::vector<std::filesystem::path> WriteIsobarFiles(std::string_view pressureText, const std::filesystem::path& dir,
                                                    std::string_view decimalSeparator) {
    const double pt = FieldTextToFloat(pressureText, decimalSeparator);
    const std::filesystem::path nicPath = TablePath(dir, "IsoPNic", pressureText);
    const std::filesystem::path reePath = TablePath(dir, "IsoPRee", pressureText);

    // Both searches run on two cores; the files are still written one after
    // the other, Nicolas et al. first.
    const isobar::Isobars rows = isobar::SearchBoth(pt);

    const auto table = [](std::string_view header, const std::vector<isobar::Row>& rows) {
        std::string t(header);
        t += kLineEnd;
        for (const isobar::Row& r : rows) AppendRow(t, {r.rho, r.T, r.p}, " \t");
        return t;
    };
    ReplaceFileAtomically(nicPath, table("# rho*  \tT*  \tp*(Nic)", rows.nicolas));
    ReplaceFileAtomically(reePath, table("# rho*  \tT*  \tp*(Ree)", rows.ree));
    return {nicPath, reePath};
}
