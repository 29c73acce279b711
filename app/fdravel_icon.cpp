// Two atoms over the Lennard-Jones pair potential.
#include "fdravel_icon.h"

#include "fdravel_icon.xpm"

const char* const* const kFdravelIcon = kFdravelIconXpm;
