// The simulator as the program runs it: whatever the program on the PATH named ngspice
// does, the design command ends, in bounded time and memory, and says what happened.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/file_bytes.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

// A fake simulator: `body` as a shell script named ngspice in `dir`.
void fakeNgspice(const fs::path& dir, const std::string& body) {
    fs::create_directories(dir);
    std::ofstream(dir / "ngspice") << "#!/bin/sh\n" << body << "\n";
    fs::permissions(dir / "ngspice", fs::perms::owner_all);
}

TEST(SimulatorBounds, WhateverTheSimulatorDoesTheCommandEndsAndSaysWhat) {
    const std::string run = "\"$T\" design --volts 12 --amps 2 --simulate ";
    const struct {
        std::string fake;    // the script
        std::string script;  // how the command is run, PATH set to bin/ before it
        int status;          // 0: the script's own status, not checked
        std::string error;   // what standard error holds
    } cases[] = {
        // Never the user's ~/.spiceinit, and an absolute path however PATH names it.
        {"echo \"$0 $*\" >&2; exit 1", run, 1, "/bin/ngspice -b -n deck.cir\n"},
        {"exec sleep 1000", run + "--sim-timeout 0.3", 1,
         "trevant design: ngspice ran past its time limit of 0.3 s (--sim-timeout)\n"},
        {"exec yes", run + "--sim-output-limit 100000", 1,
         "trevant design: ngspice printed more than 100000 bytes (--sim-output-limit)\n"},
        {"kill -SEGV $$", run, 1, "trevant design: ngspice was killed by SIGSEGV\n"},
        {"rm -f out.txt; mkfifo out.txt err.txt; exit 0", run, 1,
         "trevant design: ngspice gave no result for"},
        {"echo 'out_settled = nan'; exit 0", run, 1,
         "trevant design: ngspice gave a result that is not a number: out_settled = nan\n"},
        {"printf 'Error: \\033]0;owned\\007\\033[2J bad\\n' >&2; exit 1", run, 1,
         "trevant design: ngspice failed: Error: \\x1b]0;owned\\x07\\x1b[2J bad\n"},
        // What it leaves running is stopped with it.
        {"sleep 1000 & echo $! > \"$PIDFILE\"; exit 1",
         "export PIDFILE=$PWD/child.pid; " + run +
             "; sleep 0.1; p=$(cat child.pid) || echo 'ALIVE? no pid' >&2; "
             "s=$(cut -d' ' -f3 /proc/$p/stat 2>/dev/null); "
             "[ -z \"$s\" ] || [ \"$s\" = Z ] || echo \"ALIVE: $s\" >&2",
         0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fake);
        TempDrive dir;
        fakeNgspice(dir.root() / "bin", c.fake);
        fs::create_directory(dir.root() / "ngspice");  // a folder of that name is passed over
        const std::string script = "PATH=.:bin:$PATH; " + c.script;
        const TrevantRun result = runShell(dir.root(), script);
        if (c.status != 0) {
            EXPECT_EQ(result.status, c.status) << result.err;
        }
        EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
        EXPECT_EQ(result.err.find("ALIVE"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

// A models library with more in it than models: refused, naming the line, before anything
// runs or is written. The program is copied beside a models folder of the test's own.
TEST(SimulatorBounds, TheModelsLibraryHoldsModelsOnly) {
    const std::string build = TREVANT_BUILD_DIR;
    const std::string setup = "cp \"$T\" . && ln -s " + build + "/parts " + build +
                              "/drive-c . && mkdir models && cp " + build +
                              "/models/regulator.lib models/ && ";
    const std::string run = "./trevant design --volts 12 --amps 2 ";
    const std::string shipped = fileBytes(build + "/models/regulator.lib");
    const std::string next =
        ":" + std::to_string(std::count(shipped.begin(), shipped.end(), '\n') + 1);
    const struct {
        std::string appended;
        std::string error;
    } cases[] = {
        {".control\nshell touch ran\n.endc\n", next + ": \".control\", which a models library"},
        {".include /etc/passwd\n", next + ": \".include\", which a models library may not hold"},
        {".param vz=1\n", next + ": \".param\", which a models library may not hold"},
        {"+ BF=1\n", ""},  // continues the last card
        {"* a comment\n\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.appended);
        TempDrive dir;
        const TrevantRun result =
            runShell(dir.root(), setup + "printf '" + c.appended + "' >> models/regulator.lib && " +
                                     run + "--netlist n.cir --simulate >/dev/null");
        if (c.error.empty()) {
            EXPECT_EQ(result.status, 0) << result.err;
            continue;
        }
        EXPECT_EQ(result.status, 1);
        EXPECT_NE(result.err.find("trevant design: the simulation models: " +
                                  (dir.root() / "models/regulator.lib").string() + c.error),
                  std::string::npos)
            << result.err;
        EXPECT_FALSE(fs::exists(dir.root() / "n.cir"));
        EXPECT_FALSE(fs::exists(dir.root() / "ran"));
    }
}

// The user's ~/.spiceinit changes nothing the real ngspice finds: 175 °C there would move
// every figure.
TEST(SimulatorBounds, TheUsersSpiceinitChangesNothing) {
    TempDrive dir;
    const std::string run = "\"$T\" design --volts 12 --amps 2 --simulate";
    const TrevantRun plain = runShell(dir.root(), "HOME=$PWD/none " + run);
    const TrevantRun hot =
        runShell(dir.root(), "echo 'option temp=175' > .spiceinit && HOME=$PWD " + run);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(hot.status, 0) << hot.err;
    EXPECT_EQ(hot.out, plain.out);
}

// A data file that cannot be read says why, not only which.
TEST(SimulatorBounds, ADataFileThatCannotBeReadSaysWhy) {
    const std::string build = TREVANT_BUILD_DIR;
    const std::string setup = "cp \"$T\" . && cp -r " + build + "/parts " + build +
                              "/models . && ln -s " + build + "/drive-c . && ";
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {"rm parts/2N3055.txt && mkdir parts/2N3055.txt && ./trevant design --volts 12 --amps 2",
         "/parts/2N3055.txt: Is a directory\n"},
        {"rm models/regulator.lib && mkfifo models/regulator.lib && "
         "./trevant design --volts 12 --amps 2 --format spice",
         "/models/regulator.lib: not a regular file\n"},
        {"rm models/regulator.lib && ./trevant design --volts 12 --amps 2 --format spice",
         "/models/regulator.lib: No such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDrive dir;
        const TrevantRun result = runShell(dir.root(), setup + c.script);
        EXPECT_EQ(result.status, 1);
        EXPECT_TRUE(result.err.starts_with("trevant design: ")) << result.err;
        EXPECT_NE(result.err.find("cannot read "), std::string::npos) << result.err;
        EXPECT_TRUE(result.err.ends_with(c.error)) << result.err;
    }
}

}  // namespace
}  // namespace trevant::testing
