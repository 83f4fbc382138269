#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace trevant {

// How every step of a command reports that it cannot go on: a failure of one of two
// kinds, whose exit status is decided in one place (exitStatusOf), and the one line that
// says why. Nothing deeper in a command picks an exit status or writes a message.
struct CommandFailure {
    enum class Kind {
        BadCommandLine,  // an option refused, or options that do not go together
        Failed,          // a file, the part ratings, the picture or the simulation
    };
    Kind kind = Kind::Failed;
    std::string message;
};

inline CommandFailure refused(std::string message) {
    return {CommandFailure::Kind::BadCommandLine, std::move(message)};
}
inline CommandFailure failed(std::string message) {
    return {CommandFailure::Kind::Failed, std::move(message)};
}

// A step's value, or the failure that stopped it.
template <typename T>
class Result {
public:
    Result(T value) : held_(std::move(value)) {}
    Result(CommandFailure failure) : held_(std::move(failure)) {}

    bool ok() const { return held_.index() == 0; }
    T& value() { return std::get<0>(held_); }
    const T& value() const { return std::get<0>(held_); }
    const CommandFailure& failure() const { return std::get<1>(held_); }

private:
    std::variant<T, CommandFailure> held_;
};

// A command's exit status: 0 when it finished, else its failure's (1 failed, 2 a bad
// command line).
int exitStatusOf(const std::optional<CommandFailure>& failure);

// Ends a command: the failure's line on standard error as "PREFIX: MESSAGE", and the exit
// status.
int endCommand(std::string_view prefix, const std::optional<CommandFailure>& failure);

// The answer on standard output, or the failure to write it.
std::optional<CommandFailure> answer(std::string_view text);

}  // namespace trevant
