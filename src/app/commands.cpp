#include "app/commands.h"

#include "app/design_command.h"
#include "app/sweep_command.h"

namespace trevant {

namespace {

constexpr Command kCommands[] = {
    {"design", "compute one design and print its parts, as text, JSON or CSV", runDesignCommand},
    {"sweep", "compute every design of a grid of voltages, tolerances and polarities",
     runSweepCommand},
};

}  // namespace

std::span<const Command> commands() {
    return kCommands;
}

const Command* findCommand(std::string_view name) {
    for (const Command& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

}  // namespace trevant
