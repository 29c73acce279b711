// ljstate validate --transport: how far each transport model lies from the
// shipped molecular dynamics (data/transport/) or a user's own file.
#pragma once

#include <cstdio>

#include "cli/command_line.h"

// The rest of validate for a command line with --transport (already parsed:
// --eos, --model, --data, --tsv). Exit status as validate's.
int RunTransportValidation(CommandLine& cl, std::FILE* out, std::FILE* err);
