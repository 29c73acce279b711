// The models of the registry, in its order, each with its colour in plots.
// registry.cpp builds the registry from this list; a program that evaluates
// the models in another number type (the superancillary generator) walks the
// same list, so that a new equation is still one model file and one line.
#pragma once

#include <string_view>
#include <tuple>

#include "fdravel/eos/models/jzg.h"
#include "fdravel/eos/models/kn.h"
#include "fdravel/eos/models/ljts.h"
#include "fdravel/eos/models/nicolas.h"
#include "fdravel/eos/models/pets.h"
#include "fdravel/eos/models/ree.h"
#include "fdravel/eos/models/thol.h"

namespace fdravel::eos {

template <typename Model>
struct Registered {
    using Type = Model;
    std::string_view colour;  // for plots, "#rrggbb"
};

inline constexpr std::tuple kRegisteredModels{
    Registered<models::Ree>{"#d62728"},
    Registered<models::Nicolas>{"#ff7f0e"},
    Registered<models::Jzg>{"#2ca02c"},
    Registered<models::KolafaNezbeda>{"#1f77b4"},
    Registered<models::Thol>{"#000000"},
    Registered<models::Ljts>{"#9467bd"},
    Registered<models::Pets>{"#8c564b"},
};

}  // namespace fdravel::eos
