#include "cli/transport_note.h"

#include "fdravel/common/number_text.h"

namespace {

void AddNote(std::string& note, std::string_view text) {
    if (!note.empty()) note += "; ";
    note += text;
}

}  // namespace

std::string TransportNote(const fdravel::transport::TransportAtState& s, std::string_view equationName) {
    std::string note;
    if (s.unstable()) {
        AddNote(note, "unstable: no transport values");
    } else {
        if (s.values.nearCritical && s.values.lambda) AddNote(note, "near-critical: no enhancement in lambda");
        if (s.rho == 0 && s.values.rhoD) AddNote(note, "dilute gas: rho*D* = " + fdravel::NumberText(*s.values.rhoD));
    }
    if (!s.values.inRange) AddNote(note, "outside the model's range");
    if (!s.equationInRange) AddNote(note, "outside " + std::string(equationName) + "'s stated range");
    return note;
}
