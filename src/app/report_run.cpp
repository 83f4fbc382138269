#include "app/report_run.h"

#include <cstdlib>
#include <ctime>

namespace trevant {

namespace {

std::string shellQuoted(const std::string& arg) {
    const bool plain = !arg.empty() && arg.find_first_not_of(
                                           "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                           "0123456789-_./=:,+%@") == std::string::npos;
    if (plain) return arg;
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::time_t runTime() {
    if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
        char* end = nullptr;
        const long long seconds = std::strtoll(epoch, &end, 10);
        if (end != epoch && *end == '\0' && seconds >= 0) return std::time_t(seconds);
    }
    return std::time(nullptr);
}

std::string utcText(std::time_t when) {
    std::tm parts{};
    gmtime_r(&when, &parts);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &parts);
    return text;
}

}  // namespace

std::string commandLineText(const char* argv0, const std::string& command,
                            const std::vector<std::string>& args) {
    std::string out = shellQuoted(argv0 ? argv0 : "trevant") + " " + command;
    for (const std::string& arg : args) out += " " + shellQuoted(arg);
    return out;
}

ReportRun reportRun(const char* argv0, const std::string& command,
                    const std::vector<std::string>& args) {
    return reportRunAt(runTime(), argv0, command, args);
}

ReportRun reportRunAt(std::time_t when, const char* argv0, const std::string& command,
                      const std::vector<std::string>& args) {
    return {utcText(when), commandLineText(argv0, command, args), TREVANT_VERSION};
}

}  // namespace trevant
