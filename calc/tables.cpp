#include "tables.h"

#include "errors.h"

// Placeholder until the table writers land.
std::filesystem::path WriteIsothermFile(std::string_view, const std::filesystem::path&, std::string_view) {
    throw Exception("not implemented");
}
std::filesystem::path WriteIsochoreFile(std::string_view, const std::filesystem::path&, std::string_view) {
    throw Exception("not implemented");
}
std::vector<std::filesystem::path> WriteIsobarFiles(std::string_view, const std::filesystem::path&, std::string_view) {
    throw Exception("not implemented");
}
