#include "cli/transport_options.h"

#include <string>

#include "cli/command_line.h"

std::vector<const fdravel::eos::Equation*> TransportEquationList(std::string_view list) {
    std::string names;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos) end = list.size();
        const std::string_view name = list.substr(start, end - start);
        if (start > 0) names += ',';
        names += name == "lj-full" ? std::string_view("thol") : name == "lj-ts" ? std::string_view("ljts") : name;
        start = end + 1;
    }
    return EquationList(names);
}

const fdravel::transport::TransportModel& TransportModelNamed(std::string_view name) {
    const fdravel::transport::TransportModel* model = fdravel::transport::FindTransportModel(name);
    if (!model) {
        throw UsageError{"unknown transport model '" + fdravel::Quoted(name) + "'" +
                         "; valid: " + fdravel::transport::TransportModelNames()};
    }
    return *model;
}
