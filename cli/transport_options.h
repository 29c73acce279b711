// The options of ljstate's transport commands (transport, validate
// --transport): the equation list and the model.
#pragma once

#include <string_view>
#include <vector>

#include "fdravel/eos/registry.h"
#include "fdravel/transport/transport_models.h"

// EquationList (command_line.h) with a potential's key standing for its
// reference equation, the one the entropy scaling is fitted on: lj-full is
// thol, lj-ts ljts. Throws UsageError.
std::vector<const fdravel::eos::Equation*> TransportEquationList(std::string_view list);

// The model of that short name; a UsageError naming the valid ones otherwise.
const fdravel::transport::TransportModel& TransportModelNamed(std::string_view name);
