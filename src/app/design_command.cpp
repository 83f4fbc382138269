#include "app/design_command.h"

#include <stdexcept>

#include "app/command_io.h"
#include "app/design_request.h"
#include "console/program_exit.h"
#include "console/render.h"
#include "design/compute_components.h"
#include "frontends/snapshot/png_writer.h"
#include "results/results_screen.h"
#include "review/bill_of_materials.h"
#include "review/design_json.h"
#include "review/parts_list_text.h"

namespace trevant {

namespace {

constexpr std::string_view kPrefix = "trevant design";

std::string formatted(const RegulatorDesign& design, DesignFormat format) {
    switch (format) {
        case DesignFormat::Json:
            return designJson(design);
        case DesignFormat::Csv:
            return billOfMaterials(design);
        case DesignFormat::Text:
            break;
    }
    return partsListText(design);
}

// The results screen as the headless snapshot of this design holds it.
void writeResultsPicture(const RegulatorDesign& design, const std::string& file) {
    const Screen screen = resultsScreen(design);
    // The graphics screen's pixels are the picture as displayed: no copy to render.
    writeIndexedPng(file, renderWidth(screen.mode), renderHeight(screen.mode),
                    screen.mode == ScreenMode::Graphics ? screen.pixels : renderPixels(screen));
}

}  // namespace

std::string designHelp() {
    return "usage: trevant design --volts V --amps A [--tolerance T] [--polarity P]\n"
           "                      [--format F] [--png FILE] [--drive-c DIR]\n"
           "Computes one regulator design, as the dialogue would, and prints it.\n"
           "\n" +
           optionHelp(designOptions()) +
           "\n"
           "Exit status: 0 done, 1 a series file or the picture failed, 2 a bad option.\n";
}

int runDesignCommand(const std::vector<std::string>& args, const char* argv0) {
    if (asksForHelp(args)) return writeOut(designHelp()) ? 0 : exitstatus::kErrorStop;
    DesignSettings settings;
    std::string error;
    if (auto refused = readOptions(designOptions(), args, settings)) error = *refused;
    std::optional<RegulatorDesign> design;
    if (error.empty()) design = designRecord(settings, error);
    if (!design) {
        writeError(kPrefix, error);
        return exitstatus::kUsage;
    }
    if (auto failed = computeComponents(*design, driveCFor(settings.driveCDir, argv0))) {
        writeError(kPrefix, failed->messageWithHostPath());
        return exitstatus::kErrorStop;
    }
    if (settings.pngFile) {
        try {
            writeResultsPicture(*design, *settings.pngFile);
        } catch (const std::exception& e) {
            writeError(kPrefix, e.what());
            return exitstatus::kErrorStop;
        }
    }
    if (!writeOut(formatted(*design, settings.format))) {
        writeError(kPrefix, "cannot write standard output");
        return exitstatus::kErrorStop;
    }
    return exitstatus::kNormal;
}

}  // namespace trevant
