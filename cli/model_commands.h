// ljstate's commands on the equations of state of the registry. Each takes
// the words after its name and returns the exit status: 0 on success, 1 when
// a state or a calculation fails (the rest is still printed), 2 on a usage
// error. Messages go to err, in English.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

struct ModelCommand {
    std::string_view name;
    int (*run)(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
    std::string_view help;  // lines for ljstate --help
};

// The command of that name, or nullptr.
const ModelCommand* FindModelCommand(std::string_view name);

// The help lines of every command, in order.
std::string ModelCommandsHelp();

int RunEosCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunTransportCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunPropsCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunValidateCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunCriticalCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunSaturationCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunCoexistenceCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunLrcCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunMeltingCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunVirialCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunCurvesCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunSubstancesCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
int RunDensityCommand(const std::vector<std::string>& args, std::FILE* in, std::FILE* out, std::FILE* err);
