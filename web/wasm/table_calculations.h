// What the page's tables show: the property set with the standing of a state,
// saturation states, critical points and coexistence curves, for a list of
// equations, from the user's texts. Every number is the text ljstate prints
// for it (NumberText: shortest round-trip text, empty where not finite), in
// columns named as ljstate's --tsv columns. A text that ljstate refuses
// throws its Error with ljstate's message, before anything is computed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

struct TableRow {
    std::string eos;                 // the equation's short name
    std::vector<std::string> cells;  // one per column of the table
};

struct Table {
    std::vector<std::string> columns;
    std::vector<TableRow> rows;
    // An equation or state without an answer, one message each (the message
    // names the equation), and notes that are no failure.
    std::vector<std::string> errors, notes;
};

// `ljstate props --eos EOS --tsv --standing T RHO`: the columns T, rho, the
// property set (p ... B2), phase, stability, in_range.
Table Properties(std::string_view eos, std::string_view T, std::string_view rho);

// The same at T* and p* = P: each equation's density of the stable phase
// (`ljstate density`), and the property set there; the column phase is the
// standing's, the note says where p* is the saturation pressure.
Table PropertiesAtPressure(std::string_view eos, std::string_view T, std::string_view p);

// `ljstate saturation --eos EOS --tsv T...` for temperatures separated by
// commas, semicolons or blanks: T, p_sat, rho_liq, rho_vap, dh_vap, mu_sat,
// stability.
Table Saturation(std::string_view eos, std::string_view temperatures);

// `ljstate saturation --eos EOS --tsv --pressure P...`: the same columns at
// each vapour pressure p*.
Table SaturationAtPressures(std::string_view eos, std::string_view pressures);

// The columns B3 and B4 of `ljstate virial --eos EOS --tsv T`: each
// equation's own third and fourth virial coefficients at T* (its B2 is in
// the property set).
Table Virial(std::string_view eos, std::string_view T);

// `ljstate transport --eos EOS --tsv T RHO` with the default model (this
// program's entropy scaling, on each equation's own residual entropy): eta,
// lambda, D; an empty cell where there is no value (an unstable state, D at
// rho* = 0). byPressure: at T* and p* = value instead, at each equation's
// density of the stable phase (as PropertiesAtPressure). A row's note of
// ljstate transport --standing is a note of the table, after the
// equation's name.
Table Transport(std::string_view eos, std::string_view T, std::string_view value, bool byPressure);

// `ljstate critical --eos EOS --tsv`: Tc, rhoc, pc.
Table Critical(std::string_view eos);

// `ljstate coexistence --eos EOS --tsv --points N`: the saturation columns,
// rho_spin_liq, rho_spin_vap, stability.
Table Coexistence(std::string_view eos, std::string_view points);

// The words of a list of numbers: separated by commas, semicolons or blanks.
std::vector<std::string> SplitList(std::string_view text);

}  // namespace web
