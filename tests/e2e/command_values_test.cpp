// Values given to the commands: each checked as written before it is stored, echoed as
// one line that cannot reach the terminal as control bytes, and an answer that cannot be
// written is a failure.
#include <gtest/gtest.h>

#include <string>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"

namespace trevant::testing {
namespace {

TEST(CommandValues, CheckedBeforeStoredEchoedAsOneLineAndWrittenOrFailed) {
    const std::string design = "\"$T\" design --volts 12 --amps 2 ";
    const std::string digits39(39, '9');
    std::string ranges;
    for (int i = 0; i < 300; ++i) ranges += "5..19,";
    ranges += "5";
    const struct {
        std::string script;
        int status;
        std::string error;  // standard error, whole
    } cases[] = {
        {design + "--ambient 1" + std::string(40, '0'), 2,
         "trevant design: --ambient accepts a temperature of -55 to 125, in plain decimal, not "
         "\"1" +
             std::string(40, '0') + "\"\n"},
        {design + "--ambient -" + digits39, 2,
         "trevant design: --ambient accepts a temperature of -55 to 125, in plain decimal, not "
         "\"-" +
             digits39 + "\"\n"},
        {design + "--case-to-sink " + digits39, 2,
         "trevant design: --case-to-sink accepts a thermal resistance of 0 to 10, in plain "
         "decimal, not \"" +
             digits39 + "\"\n"},
        {design + "--vin-max .5", 2,
         "trevant design: --vin-max must be at least the design's lowest input, 15 V\n"},
        {design + "--vin-max " + digits39, 2,
         "trevant design: --vin-max accepts a voltage above 0 and at most 100, in plain decimal, "
         "not \"" +
             digits39 + "\"\n"},
        {"\"$T\" sweep --volts 12 --vin-max 14", 2,
         "trevant sweep: --vin-max must be at least the design's lowest input, 15 V\n"},
        {design + "--tolerance \"$(printf '5\\n\\033]0;owned\\007')\"", 2,
         "trevant design: --tolerance accepts 1, 5 or 10, not \"5\\n\\x1b]0;owned\\x07\"\n"},
        {"\"$T\" design --v\"$(printf '\\033[2J')\" 1", 2,
         "trevant design: unknown option --v\\x1b[2J\n"},
        {"\"$T\" sweep --volts " + ranges, 2,
         "trevant sweep: the grid holds more than the 10000 designs a sweep computes: sweep it "
         "in parts\n"},
        {"\"$T\" --help >/dev/full", 1, "trevant: cannot write standard output\n"},
        {"\"$T\" --version >&-", 1, "trevant: cannot write standard output\n"},
        {"\"$T\" design --help >/dev/full", 1, "trevant design: cannot write standard output\n"},
        {"\"$T\" sweep --volts 5 >/dev/full", 1, "trevant sweep: cannot write standard output\n"},
    };
    TempDrive dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 200));
        const TrevantRun run = runShell(dir.root(), c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, c.error);
        EXPECT_EQ(run.out, "");
    }
}

}  // namespace
}  // namespace trevant::testing
