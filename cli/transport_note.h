// The note of a row of transport values, as ljstate transport and the Python
// module's fdravel.transport show it: why values are missing, where lambda
// lacks its critical enhancement, the dilute gas's rho* D*, and the ranges a
// state lies outside of, joined by "; ". The Python module compiles this
// file too, so that both say the same.
#pragma once

#include <string>
#include <string_view>

#include "fdravel/transport/transport_at_state.h"

// The note of the row of state s for the equation named equationName; empty
// where there is nothing to say.
std::string TransportNote(const fdravel::transport::TransportAtState& s, std::string_view equationName);
