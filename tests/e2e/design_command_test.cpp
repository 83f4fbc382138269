// `trevant design` seen from outside: its answers beside the dialogue's results screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/design/series_fixture.h"
#include "e2e/trevant_run.h"
#include "support/file_bytes.h"
#include "support/png_reader.h"

namespace trevant::testing {
namespace {

namespace fs = std::filesystem;

// The same design asked of the command and typed into the dialogue.
struct SameDesign {
    std::vector<std::string> args;
    const char* typed;  // from the title screen to the results screen
};

const SameDesign kDesigns[] = {
    {{"--volts", "12", "--amps", "2", "--tolerance", "5"}, "\r1\r12\r2\r5\r"},
    {{"--volts", "-12", "--amps", "2", "--tolerance", "5"}, "\r2\r-12\r2\r5\r"},
    {{"--volts", "5", "--amps", "0.25", "--tolerance", "10"}, "\r1\r5\r0.25\r10\r"},
    {{"--volts", "19", "--amps", "10", "--polarity", "negative"}, "\r2\r19\r10\r1\r"},
};

std::vector<std::string> with(std::vector<std::string> args, std::vector<std::string> more) {
    args.insert(args.begin(), "design");
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// The results screen of the dialogue for `typed`, as its snapshot holds it.
Snapshot resultsSnapshot(const char* typed) {
    TrevantRun run = runHeadless(typed);
    for (const Snapshot& s : run.snapshots) {
        if (s.mode == "graphics" && s.event == "line") return s;
    }
    ADD_FAILURE() << "no results screen for " << typed;
    return {};
}

// The parts-list panel from its label column: rows 16 to 28, trailing blanks dropped.
std::string panelText(const Snapshot& s) {
    std::string out;
    for (int row = 16; row <= 28; ++row) {
        std::string line = s.at(row, 60, 21);
        line.erase(line.find_last_not_of(' ') + 1);
        out += line + "\n";
    }
    return out;
}

TEST(DesignCommandRun, PrintsThePartsListTheResultsScreenShows) {
    for (const SameDesign& d : kDesigns) {
        SCOPED_TRACE(d.typed);
        TrevantRun run = runTrevant(with(d.args, {}), "", false);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        // The parts list first, exactly; the review after it.
        const std::string panel = panelText(resultsSnapshot(d.typed));
        EXPECT_EQ(run.out.substr(0, panel.size() + 1), panel + "\n");
        EXPECT_NE(run.out.find("\nVerdict: "), std::string::npos) << run.out;
    }
}

TEST(DesignCommandRun, PngIsTheResultsSnapshot) {
    TempDrive folder;  // a scratch folder
    for (const SameDesign& d : kDesigns) {
        SCOPED_TRACE(d.typed);
        const fs::path png = folder.root() / "results.png";
        TrevantRun run = runTrevant(with(d.args, {"--png", png.string()}), "", false);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(run.out.empty());  // the parts list still comes out
        IndexedImage picture = readIndexedPng(png);
        Snapshot snapshot = resultsSnapshot(d.typed);
        ASSERT_TRUE(snapshot.png);
        EXPECT_EQ(picture.width, 640);
        EXPECT_EQ(picture.height, 480);
        EXPECT_TRUE(picture.indices == snapshot.png->indices);
        EXPECT_TRUE(picture.palette == snapshot.png->palette);
    }
}

// The schematic files come out beside the unchanged answer, dated and versioned; a name
// given to two of them, and an assembly list asked of the simulation, are refused.
TEST(DesignCommandRun, WritesTheSchematicFilesBesideTheAnswer) {
    TempDrive folder;
    const fs::path svg = folder.root() / "regulator.svg";
    const fs::path kicad = folder.root() / "regulator.kicad_sch";
    const std::vector<std::string> design = {"--volts", "12", "--amps", "2"};
    TrevantRun plain = runTrevant(with(design, {}), "", false);
    // Both sheets dated by the run, as a build that pins its time dates it.
    ::setenv("SOURCE_DATE_EPOCH", "1766620800", 1);  // 2025-12-25 00:00 UTC
    TrevantRun run =
        runTrevant(with(design, {"--svg", svg.string(), "--kicad", kicad.string()}), "", false);
    ::unsetenv("SOURCE_DATE_EPOCH");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, plain.out);
    const std::string drawing = fileBytes(svg), sheet = fileBytes(kicad);
    EXPECT_NE(drawing.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"297mm\""),
              std::string::npos);
    const std::string version = runTrevant({"--version"}, "", false).out;  // "trevant X\n"
    EXPECT_NE(drawing.find(version.substr(0, version.size() - 1) + ", A4"), std::string::npos);
    EXPECT_TRUE(sheet.starts_with("(kicad_sch (version 20211123)")) << sheet.substr(0, 80);
    EXPECT_NE(sheet.find("(lib_id \"Transistor_BJT:2N3055\")"), std::string::npos);
    EXPECT_NE(drawing.find("2025-12-25"), std::string::npos);
    EXPECT_NE(sheet.find("(date \"2025-12-25\")"), std::string::npos);

    TrevantRun twice =
        runTrevant(with(design, {"--svg", svg.string(), "--kicad", svg.string()}), "", false);
    EXPECT_EQ(twice.status, 2);
    TrevantRun simulated = runTrevant(with(design, {"--simulate", "--format", "bom"}), "", false);
    EXPECT_EQ(simulated.status, 2);
    EXPECT_NE(simulated.err.find("not bom"), std::string::npos) << simulated.err;
}

// What a script reading the answers with Python's own modules finds.
constexpr const char* kReadJson = R"(
import json, sys
d = json.load(open(sys.argv[1], encoding="utf-8"))
assert d["schema"] == 1, d["schema"]
assert list(d) == ["schema", "inputs", "record", "parts", "review"], list(d)
assert d["inputs"] == {"volts": -12, "amps": 2, "tolerance": 5, "polarity": "negative"}
r = d["record"]
assert r["polarity"] == "N" and r["q1PartNumber"] == "2N3791", r
assert r["minInputVoltage"] == 15 and r["zenerVoltage"] == 6, r
assert [p["reference"] for p in d["parts"]] == \
    ["R1", "R2", "R3", "R4", "R5", "C1", "Q1", "Q2", "D1", "IC1"]
for p, field in zip(d["parts"][:5], ["r1", "r2", "r3", "r4", "r5"]):
    assert p["ohms"] == r[field + "Value"] and p["target"] == r[field + "Target"], p
assert d["parts"][1]["text"] == "150 K\u03a9", d["parts"][1]
assert d["parts"][0]["series"] == "C:\\MERIDALE\\5RESARY.DAT"
assert d["parts"][3]["series"] == "C:\\MERIDALE\\POTARRAY.DAT"
assert d["parts"][5]["ohms"] is None and d["parts"][5]["text"] == "100uf"
v = d["review"]
assert v["assumptions"] == {"vinMax": 22, "ambient": 40, "tjMax": 150, "caseToSink": 0.3}, v
assert v["verdict"] == "warning" and v["worst"] == "q1-heatsink", v["verdict"]
f = {x["key"]: x for x in v["findings"]}
assert all(x["status"] in ("ok", "warning", "unsafe") and x["text"] for x in f.values())
assert f["q1-dissipation"]["figure"]["unit"] == "W" and f["q1-dissipation"]["limit"]["value"] == 150
assert f["q1-heatsink"]["fix"]["what"] == "heatsink of at most", f["q1-heatsink"]
assert f["spread"]["limit"] is None and f["spread"]["fix"] is None
)";

constexpr const char* kReadCsv = R"(
import csv, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")))
assert list(rows[0]) == ["reference", "value", "part", "description", "quantity", "class"], rows[0]
assert [r["reference"] for r in rows] == \
    ["R1", "R2", "R3", "R4", "R5", "C1", "Q1", "Q2", "D1", "IC1"]
assert rows[1]["value"] == "150 K\u03a9" and rows[1]["part"] == "resistor 5 %", rows[1]
assert rows[8]["value"] == "6 volt,50ma", rows[8]
assert rows[6]["part"] == "2N3791" and all(r["quantity"] == "1" for r in rows)
assert [r["class"] for r in rows] == \
    ["1 W", "1/8 W", "1/8 W", "1/8 W", "1/8 W", "25 V", "", "", "1 W", ""], rows
)";

TEST(DesignCommandRun, JsonAndCsvReadWithPythonsModules) {
    TempDrive folder;  // a scratch folder
    const struct {
        const char* format;
        const char* script;
    } cases[] = {{"json", kReadJson}, {"csv", kReadCsv}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        TrevantRun run = runTrevant(with(kDesigns[1].args, {"--format", c.format}), "", false);
        ASSERT_EQ(run.status, 0) << run.err;
        const fs::path answer = folder.root() / (std::string("answer.") + c.format);
        const fs::path script = folder.root() / "read.py";
        std::ofstream(answer, std::ios::binary) << run.out;
        std::ofstream(script) << c.script;
        const std::string command = "python3 " + script.string() + " " + answer.string();
        EXPECT_EQ(std::system(command.c_str()), 0) << run.out;
    }
}

constexpr const char* kReadSweep = R"(
import csv, json, sys
rows = list(csv.DictReader(open(sys.argv[1], encoding="utf-8", newline="")))
grid = {(float(r["volts"]), float(r["tolerance"]), r["polarity"]) for r in rows}
assert len(rows) == 90 and len(grid) == 90, len(rows)
assert grid == {(s * v, t, p) for v in range(5, 20) for t in (1, 5, 10)
                for s, p in ((1, "positive"), (-1, "negative"))}
designs = json.load(open(sys.argv[2], encoding="utf-8"))
one = json.load(open(sys.argv[3], encoding="utf-8"))
assert len(designs) == 90
assert [d for d in designs if d["inputs"] == one["inputs"]] == [one]
row = [r for r in rows if r["volts"] == "-12" and r["tolerance"] == "5"][0]
assert float(row["r5Value"]) == one["record"]["r5Value"], row
assert all(r["verdict"] in ("ok", "warning", "unsafe") for r in rows), rows
assert all((r["worst"] == "") == (r["verdict"] == "ok") for r in rows), rows
assert (row["verdict"], row["worst"]) == (one["review"]["verdict"], one["review"]["worst"]), row
worst = [f for f in one["review"]["findings"] if f["key"] == row["worst"]][0]
assert row["worstFinding"] == worst["subject"] + ": " + worst["text"], row
)";

// The default sweep: every voltage, tolerance and polarity once, each design and its
// review as `design` computes them, every row with a verdict.
// A Monte Carlo run follows the review in text and is a member of the JSON; seeded, it
// gives the same shares every time.
TEST(DesignCommandRun, MonteCarloAfterTheReviewAndTheSameEachRun) {
    const std::vector<std::string> args =
        with({"--volts", "12", "--amps", "2", "--tolerance", "5", "--monte-carlo", "10000"}, {});
    const TrevantRun text = runTrevant(args, "", false);
    ASSERT_EQ(text.status, 0) << text.err;
    const auto at = text.out.find("\nMonte Carlo: 10000 builds (seed 1)");
    ASSERT_NE(at, std::string::npos) << text.out;
    EXPECT_LT(text.out.find("Verdict: "), at);
    EXPECT_NE(text.out.find("Untrimmed, within ±1 % of 12 V: ", at), std::string::npos);
    EXPECT_NE(text.out.find("R4 trims to 12 V: ", at), std::string::npos);
    EXPECT_EQ(runTrevant(args, "", false).out, text.out);
    std::vector<std::string> asJson = args;
    asJson.insert(asJson.end(), {"--format", "json"});
    const TrevantRun json = runTrevant(asJson, "", false);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_NE(json.out.find("\"monteCarlo\": {\n    \"builds\": 10000,"), std::string::npos)
        << json.out;
}

TEST(DesignCommandRun, SweepCoversTheGrid) {
    TempDrive folder;  // a scratch folder
    const struct {
        std::vector<std::string> args;
        const char* file;
    } runs[] = {
        {{"sweep"}, "sweep.csv"},
        {{"sweep", "--format", "json"}, "sweep.json"},
        {{"design", "--volts", "-12", "--amps", "1", "--tolerance", "5", "--format", "json"},
         "one.json"},
    };
    std::string command = "python3 " + (folder.root() / "read.py").string();
    std::ofstream(folder.root() / "read.py") << kReadSweep;
    for (const auto& r : runs) {
        TrevantRun run = runTrevant(r.args, "", false);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        std::ofstream(folder.root() / r.file, std::ios::binary) << run.out;
        command += " " + (folder.root() / r.file).string();
    }
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// Each row of a sweep says how its design fares: the verdict and the first finding of it.
TEST(DesignCommandRun, SweepRowsCarryTheirVerdicts) {
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> rows;  // volts,verdict,worst and the start of worstFinding
    } runs[] = {
        {{"sweep", "--volts", "5,12,19", "--amps", "15", "--tolerance", "1", "--polarity",
          "positive"},
         {"5,unsafe,q1-dissipation,Q1 dissipation: Q1 would be destroyed",
          "12,unsafe,q1-dissipation,Q1 dissipation: Q1 would be destroyed",
          "19,unsafe,q1-current,\"Q1 current: Q1 carries 15.05 A"}},
        {{"sweep", "--volts", "12,19", "--amps", "1", "--tolerance", "5", "--polarity", "negative"},
         {"-12,warning,q1-heatsink,Q1 heatsink: Q1 dissipates 10.5 W",
          "-19,warning,q1-heatsink,Q1 heatsink: Q1 dissipates 3.16 W"}},
        // At 30 V in Q2 passes its case rating, not only its limit in free air.
        {{"sweep", "--volts", "12", "--amps", "2", "--tolerance", "5", "--polarity", "positive",
          "--vin-max", "30"},
         {"12,unsafe,q2-dissipation,Q2 dissipation: Q2 would be destroyed"}},
    };
    for (const auto& r : runs) {
        TrevantRun run = runTrevant(r.args, "", false);
        ASSERT_EQ(run.status, 0) << run.err;
        std::istringstream lines(run.out);
        std::string header;
        std::getline(lines, header);
        ASSERT_EQ(header.substr(header.rfind(",verdict")), ",verdict,worst,worstFinding");
        for (const std::string& expected : r.rows) {
            std::string line;
            ASSERT_TRUE(std::getline(lines, line)) << run.out;
            // volts, then the three last columns: the review follows resistorSeries's .DAT.
            const std::string review = line.substr(line.find(".DAT,") + 5);
            const std::string got = line.substr(0, line.find(',')) + "," + review;
            EXPECT_EQ(got.substr(0, expected.size()), expected) << line;
        }
    }
}

TEST(DesignCommandRun, BadArgumentIsOneLineAndStatusTwo) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"design", "--volts", "20", "--amps", "1"},
          {"design", "--amps", "1"},
          {"design", "--volts", "12", "--amps", "1", "--format", "pdf"},
          {"design", "--volts", "-12", "--amps", "1", "--polarity", "positive"},
          {"sweep", "--volts", "1..30"},
          {"sweep", "--amps", "12"}}) {
        TrevantRun run = runTrevant(args, "", false);
        EXPECT_EQ(run.status, 2) << args[2];
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("trevant " + args[0] + ": --", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST(DesignCommandRun, SeriesFileErrorNamesBothPathsWithStatusOne) {
    TempDrive drive;
    drive.writeSeries("MERIDALE/5RESARY.DAT", {1, 1e7});
    TrevantRun run =
        runTrevant(with(kDesigns[0].args, {"--drive-c", drive.root().string()}), "", false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "trevant design: File not found: C:\\MERIDALE\\POTARRAY.DAT (host file " +
                           (drive.root() / "MERIDALE/POTARRAY.DAT").string() + ")\n");
}

// The sweep stops at the first design whose series file fails, and prints none of the
// grid: a table with a design missing would pass for a whole one.
TEST(DesignCommandRun, SweepStopsAtASeriesFileErrorWithStatusOne) {
    TempDrive drive;
    drive.writeSeries("MERIDALE/1RESARY.DAT", {1, 1e7});
    drive.writeSeries("MERIDALE/5RESARY.DAT", {1, 1e7});
    drive.writeSeries("MERIDALE/POTARRAY.DAT", {100, 1e6});
    TrevantRun run =
        runTrevant({"sweep", "--volts", "12", "--drive-c", drive.root().string()}, "", false);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "trevant sweep: File not found: C:\\MERIDALE\\10RESARY.DAT (host file " +
                           (drive.root() / "MERIDALE/10RESARY.DAT").string() + ")\n");
}

TEST(DesignCommandRun, HelpOfTheCommandAndOfTheProgram) {
    TrevantRun design = runTrevant({"design", "--help"}, "", false);
    EXPECT_EQ(design.status, 0);
    EXPECT_EQ(design.out.rfind("usage: trevant design --volts V --amps A", 0), 0u) << design.out;
    for (const char* option : {"--volts V", "--amps A", "--tolerance T", "--polarity P",
                               "--format F", "--png FILE", "--drive-c DIR"}) {
        EXPECT_NE(design.out.find("  " + std::string(option) + " "), std::string::npos) << option;
    }
    TrevantRun sweep = runTrevant({"sweep", "-h"}, "", false);
    EXPECT_EQ(sweep.status, 0);
    EXPECT_EQ(sweep.out.rfind("usage: trevant sweep [--volts LIST]", 0), 0u) << sweep.out;
    TrevantRun top = runTrevant({"--help"}, "", false);
    for (const char* command : {"\n  design ", "\n  sweep "}) {
        EXPECT_NE(top.out.find(command), std::string::npos) << top.out;
    }
}

}  // namespace
}  // namespace trevant::testing
