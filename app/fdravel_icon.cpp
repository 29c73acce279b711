// Two atoms over the Lennard-Jones pair potential.
#include "app/fdravel_icon.h"

#include "app/fdravel_icon.xpm"

const char* const* const kFdravelIcon = kFdravelIconXpm;
