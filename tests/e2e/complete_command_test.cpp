// `trevant design --circuit complete` and `trevant sweep --circuit complete` from outside:
// a parts list to buy from, JSON that names its circuit, a bill of materials, and the
// drawn circuit's answers unchanged beside them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/file_bytes.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kDesign = {"design", "--volts", "12", "--amps", "5"};

std::vector<std::string> with(std::vector<std::string> more) {
    std::vector<std::string> args = kDesign;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(CompleteCommandRun, DrawnIsTheDefaultAndUnchanged) {
    const TrevantRun plain = runTrevant(kDesign, "", false);
    for (const char* format : {"text", "json", "csv"}) {
        const TrevantRun drawn =
            runTrevant(with({"--circuit", "drawn", "--format", format}), "", false);
        const TrevantRun bare = runTrevant(with({"--format", format}), "", false);
        EXPECT_EQ(drawn.out, bare.out) << format;
        EXPECT_EQ(bare.out.find("\"circuit\""), std::string::npos) << format;
    }
    EXPECT_EQ(plain.status, 0);
}

TEST(CompleteCommandRun, PartsListEveryPartWithWhatToBuy) {
    const TrevantRun run = runTrevant(with({"--circuit", "complete"}), "", false);
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* piece : {"Q101-Q1", "2N3055", "BD139", "R7 ", "25 W", "C1 ", "35 V",
                              "+ to Out", "C2 ", "D2 ", "1N4001", "Vin ", "Verdict: WARNING"}) {
        EXPECT_NE(run.out.find(piece), std::string::npos) << piece << "\n" << run.out;
    }
    EXPECT_EQ(run.out.find("UNSAFE"), std::string::npos) << run.out;
}

constexpr const char* kReadComplete = R"(
import csv, json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["circuit"] == "complete", d.keys()
assert d["complete"]["passCount"] >= 2 and d["complete"]["phaseMargin"] >= 60, d["complete"]
refs = [p["references"] for p in d["complete"]["parts"]]
assert "R7" in refs and "Q2" in refs and "D3" in refs, refs
assert d["review"]["verdict"] == "warning", d["review"]["verdict"]
rows = list(csv.DictReader(open(sys.argv[2], encoding="utf-8", newline="")))
assert [r["reference"] for r in rows] == refs, rows
assert all(r["class"] for r in rows if r["reference"].startswith("R")), rows
sweep = list(csv.DictReader(open(sys.argv[3], encoding="utf-8", newline="")))
assert len(sweep) == 90 and {r["circuit"] for r in sweep} == {"complete"}, len(sweep)
assert {r["verdict"] for r in sweep} <= {"ok", "warning"}, sweep
)";

TEST(CompleteCommandRun, JsonCsvAndSweepReadWithPythonsModules) {
    TempDrive folder;  // a scratch folder
    const TrevantRun json =
        runTrevant(with({"--circuit", "complete", "--format", "json"}), "", false);
    const TrevantRun csv =
        runTrevant(with({"--circuit", "complete", "--format", "csv"}), "", false);
    const TrevantRun sweep =
        runTrevant({"sweep", "--amps", "5", "--circuit", "complete"}, "", false);
    ASSERT_EQ(json.status + csv.status + sweep.status, 0) << json.err << csv.err << sweep.err;
    const std::vector<std::pair<std::string, const TrevantRun*>> files = {
        {"design.json", &json}, {"bom.csv", &csv}, {"sweep.csv", &sweep}};
    std::string command = "python3 " + (folder.root() / "read.py").string();
    std::ofstream(folder.root() / "read.py") << kReadComplete;
    for (const auto& [name, run] : files) {
        std::ofstream(folder.root() / name, std::ios::binary) << run->out;
        command += " " + (folder.root() / name).string();
    }
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// The schematic files and the assembly list of the complete circuit, for each polarity:
// the added parts drawn and listed; the results-screen picture it has not is refused.
TEST(CompleteCommandRun, WritesItsSchematicFilesAndAssemblyList) {
    TempDrive folder;
    const fs::path svg = folder.root() / "complete.svg";
    const fs::path kicad = folder.root() / "complete.kicad_sch";
    for (const char* volts : {"12", "-12"}) {
        SCOPED_TRACE(volts);
        const TrevantRun run =
            runTrevant({"design", "--volts", volts, "--amps", "5", "--circuit", "complete", "--svg",
                        svg.string(), "--kicad", kicad.string(), "--format", "bom"},
                       "", false);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with("Designator,Quantity,Value,Footprint")) << run.out;
        for (const char* reference : {"R7", "Q3", "D2", "C2"}) {
            EXPECT_NE(run.out.find(reference), std::string::npos) << reference;
            EXPECT_NE(fileBytes(svg).find(std::string("data-reference=\"") + reference + "\""),
                      std::string::npos)
                << reference;
            EXPECT_NE(fileBytes(kicad).find(std::string("\"Reference\" \"") + reference + "\""),
                      std::string::npos)
                << reference;
        }
    }
    const TrevantRun png = runTrevant(
        with({"--circuit", "complete", "--png", (folder.root() / "x.png").string()}), "", false);
    EXPECT_EQ(png.status, 2);
}

// The report draws the complete circuit as its schematic file does, every added part in it.
TEST(CompleteCommandRun, ReportDrawsTheCircuitAsTheSchematicFileDoes) {
    TempDrive folder;
    const fs::path report = folder.root() / "complete.html";
    const TrevantRun run =
        runTrevant(with({"--circuit", "complete", "--report", report.string()}), "", false);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string page = fileBytes(report);
    for (const char* reference :
         {"Q101", "Q105", "R605", "R7", "Q3", "Q4", "D2", "D3", "C2", "C4"}) {
        EXPECT_NE(page.find(std::string("data-reference=\"") + reference + "\""), std::string::npos)
            << reference;
    }
}

}  // namespace
}  // namespace trevant::testing
