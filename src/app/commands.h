#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace trevant {

// A command given as the first argument (`trevant design ...`): it runs instead of the
// dialogue, takes the arguments after its name and returns the exit status.
struct Command {
    std::string_view name;
    std::string_view summary;  // one line for the top-level --help
    int (*run)(const std::vector<std::string>& args, const char* argv0);
};

std::span<const Command> commands();
// The command called `name`, or none.
const Command* findCommand(std::string_view name);

}  // namespace trevant
