#include "app/command_result.h"

#include "app/command_io.h"
#include "console/program_exit.h"

namespace trevant {

int exitStatusOf(const std::optional<CommandFailure>& failure) {
    if (!failure) return exitstatus::kNormal;
    switch (failure->kind) {
        case CommandFailure::Kind::BadCommandLine:
            return exitstatus::kUsage;
        case CommandFailure::Kind::Failed:
            break;
    }
    return exitstatus::kErrorStop;
}

int endCommand(std::string_view prefix, const std::optional<CommandFailure>& failure) {
    if (failure) writeError(prefix, failure->message);
    return exitStatusOf(failure);
}

std::optional<CommandFailure> answer(std::string_view text) {
    if (writeOut(text)) return std::nullopt;
    return failed("cannot write standard output");
}

}  // namespace trevant
