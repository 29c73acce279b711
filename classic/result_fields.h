// The names of the window's 22 result fields, in the calculation's writing
// order (state_point.h): Ree (suffix 1) and Nicolas et al. (suffix 2) side by
// side, row by row. ljstate's TSV header uses the same names.
#pragma once

#include <array>
#include <string_view>

#include "classic/state_point.h"

inline constexpr std::array<std::string_view, kStatePointValues> kResultFields = {
    "EP1",    "EP2",    "EP_KT1", "EP_KT2", "EA1",    "EA2",    "EA_KT1", "EA_KT2",
    "EG1",    "EG2",    "EG_KT1", "EG_KT2", "EU1",    "EU2",    "EU_KT1", "EU_KT2",
    "EE1",    "EE2",    "EE_KT1", "EE_KT2", "ES_KT1", "ES_KT2",
};
