// The command line as anyone might type it, through the option tables of the dialogue and
// of both commands and the checks between options. Beyond not crashing: every refusal is
// one line that cannot reach a terminal as control bytes, and a value taken lies within
// what its option accepts.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/design_request.h"
#include "app/options.h"
#include "app/sweep_request.h"

namespace {

using namespace trevant;

// One argument per NUL-separated piece, as execve hands them over.
std::vector<std::string> arguments(std::string_view bytes) {
    std::vector<std::string> args;
    for (std::size_t end = bytes.find('\0'); !bytes.empty(); end = bytes.find('\0')) {
        args.emplace_back(bytes.substr(0, end));
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    }
    return args;
}

void checkLine(const std::string& message) {
    for (char c : message) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7f) std::abort();
    }
}

void checkDesign(const DesignSettings& s) {
    const ReviewAssumptions& a = s.assumptions;
    if (!(a.ambient >= -55 && a.ambient <= 125) || !(a.caseToSink >= 0 && a.caseToSink <= 10))
        std::abort();
    if (!(s.highestInput > 0 && s.highestInput <= 100)) std::abort();
    if (s.spiceLimits.time.count() <= 0 || s.spiceLimits.outputBytes == 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> args =
        arguments(std::string_view(reinterpret_cast<const char*>(data), size));
    std::string error;
    if (!parseOptions(args, error)) checkLine(error);
    DesignSettings design;
    if (auto refused = readOptions(designOptions(), args, design)) {
        checkLine(*refused);
    } else {
        checkDesign(design);
        Result<RegulatorDesign> record = designRecord(design);
        if (!record.ok()) checkLine(record.failure().message);
    }
    SweepSettings sweep;
    if (auto refused = readOptions(sweepOptions(), args, sweep)) {
        checkLine(*refused);
    } else {
        Result<std::vector<RegulatorDesign>> records = sweepRecords(sweep);
        if (!records.ok()) checkLine(records.failure().message);
        if (records.ok() && records.value().size() > kMostSweepDesigns) std::abort();
    }
    return 0;
}
