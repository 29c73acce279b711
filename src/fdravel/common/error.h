// The failures that the tools report to their users: a refused input, a
// calculation without an answer, a file that could not be written. Every one
// carries its English message; the programs print it as it is, after their
// own name or a line number where their convention asks for it.
#pragma once

#include <stdexcept>
#include <string>

namespace fdravel {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    std::string Message() const { return what(); }
};

}  // namespace fdravel
