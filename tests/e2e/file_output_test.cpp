// The files the design command writes: whole or not at all, never one over another, never a
// FIFO waited on, and the reason said when one cannot be written.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/file_bytes.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

TEST(FileOutput, WholeOrNotAtAllAndTheReasonSaid) {
    const std::string design = "\"$T\" design --volts 12 --amps 2 ";
    const struct {
        std::string script;
        int status;
        std::string error;  // a line standard error holds
        std::string file;   // what is left there: "keep" as it was, "new" written, "" none
    } cases[] = {
        {design + "--png x --report x", 2, "trevant design: --png and --report both name x\n", ""},
        {design + "--report keep --netlist ./sub/../keep", 2,
         "trevant design: --report and --netlist both name ./sub/../keep\n", "keep"},
        {"ln -s keep link && " + design + "--png keep --netlist link", 2,
         "trevant design: --png and --netlist both name link\n", "keep"},
        {"mkfifo keep.fifo && timeout 20 " + design + "--report keep.fifo", 1,
         "trevant design: cannot write keep.fifo: a FIFO, not a regular file\n", ""},
        {"mkfifo keep.fifo && timeout 20 " + design + "--netlist keep.fifo", 1,
         "trevant design: cannot write keep.fifo: a FIFO, not a regular file\n", ""},
        {design + "--png sub", 1, "trevant design: cannot write sub: Is a directory\n", ""},
        {design + "--report none/r.html", 1,
         "trevant design: cannot write none/r.html: No such file or directory\n", ""},
        // A disk that fills: the file size limit (in 512-byte blocks) stands in for it.
        {"trap '' XFSZ; ulimit -f 4; exec " + design + "--report keep", 1,
         "trevant design: cannot write keep: File too large\n", "keep"},
        {"trap '' XFSZ; ulimit -f 4; exec " + design + "--png keep", 1,
         "trevant design: cannot write keep: File too large\n", "keep"},
        {design + "--netlist keep", 0, "", "new"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        TempDrive dir;
        const std::string old(3000, 'k');
        dir.writeBytes("keep", old);
        fs::create_directory(dir.root() / "sub");
        const TrevantRun run = runShell(dir.root(), c.script);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.root() / "x"));
        if (c.file == "keep") {
            EXPECT_EQ(fileBytes(dir.root() / "keep"), old);
        } else if (c.file == "new") {
            EXPECT_TRUE(fileBytes(dir.root() / "keep").starts_with("*"));
        }
        for (const auto& entry : fs::directory_iterator(dir.root())) {
            EXPECT_FALSE(entry.path().filename().string().starts_with(".trevant-"));
        }
    }
}

}  // namespace
}  // namespace trevant::testing
