#include "app/simulate_design.h"

#include <cmath>
#include <map>

#include "app/command_io.h"
#include "platform/loop_stability.h"
#include "platform/ngspice.h"
#include "review/circuit_figures.h"
#include "review/loop_report.h"
#include "review/netlist.h"
#include "review/transients.h"

namespace trevant {

namespace {

std::string firstLine(const std::string& text) {
    const std::size_t start = text.find_first_not_of("\r\n");
    if (start == std::string::npos) return "no message";
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// The line of ngspice's standard error that says what went wrong, else its first line.
std::string spiceComplaint(const std::string& errors) {
    for (const char* word : {"Error", "error"}) {
        const std::size_t at = errors.find(word);
        if (at == std::string::npos) continue;
        const std::size_t start = errors.rfind('\n', at);
        return firstLine(errors.substr(start == std::string::npos ? 0 : start + 1));
    }
    return firstLine(errors);
}

// What ngspice's runs say went wrong, control bytes escaped, if anything: the runner's
// own account first (a limit passed, a signal), else ngspice's complaint.
std::optional<CommandFailure> runFailure(const SpiceRun::Status status, const std::string& errors,
                                         const std::string& failure = {}) {
    if (!failure.empty()) return failed("ngspice " + printable(failure));
    if (status == SpiceRun::Status::NotInstalled) {
        return failed(
            "--simulate needs the circuit simulator ngspice, which is not on the PATH:"
            " install the Debian package ngspice (sudo apt-get install ngspice;"
            " scripts/run.sh installs it)");
    }
    if (status == SpiceRun::Status::Failed) {
        return failed("ngspice failed: " + printable(spiceComplaint(errors)));
    }
    return std::nullopt;
}

// The first value ngspice printed that is not a finite number ("nan", "inf"), if any.
std::optional<std::string> nonFinite(const std::map<std::string, double>& values) {
    for (const auto& [name, value] : values) {
        if (!std::isfinite(value)) return name + " = " + std::to_string(value);
    }
    return std::nullopt;
}

// The first of `runs` the runner stopped or could not start, as the failure that says so.
std::optional<CommandFailure> stoppedRun(const std::vector<SpiceRun>& runs) {
    for (const SpiceRun& run : runs) {
        if (!run.failure.empty()) return runFailure(run.status, run.errors, run.failure);
    }
    return std::nullopt;
}

}  // namespace

NetlistSettings requestNetlist(const SimulationRequest& request, const std::string& models) {
    return {.inputVoltage = request.highestInput,
            .models = models,
            .c1Esr = request.circuit.c1EsrLow,
            .c1Esl = request.circuit.c1Esl,
            .compensation = request.circuit.compensation};
}

float reviewLowestInput(const RegulatorDesign& design, const ReviewedParts& parts,
                        const ReviewAssumptions& assumptions, float highestInput) {
    const CircuitFigures f = circuitFigures(design, parts.q1, assumptions);
    return float(lowestInput(design, f, parts.ic1, highestInput));
}

PreparedSimulation prepareSimulation(const RegulatorDesign& design, const std::string& models,
                                     const SimulationRequest& request) {
    NetlistSettings dc = requestNetlist(request, models);
    dc.dcOpAmp = true;
    const CircuitChoices& c = request.circuit;
    PreparedSimulation p{design, request, {}, {}, {}};
    p.corners =
        loopCorners(design, {request.lowestInput, request.highestInput, c.c1EsrLow, c.c1EsrHigh});
    p.dynamicNetlist = spiceNetlist(design, requestNetlist(request, models));
    p.decks = loopStabilityDecks(p.dynamicNetlist, design, p.corners, c.compensation);
    p.decks.insert(p.decks.begin(), simulationDeck(spiceNetlist(design, dc), design,
                                                   request.lowestInput, request.highestInput));
    return p;
}

Result<SimulationReport> finishSimulation(const PreparedSimulation& p, std::vector<SpiceRun> runs) {
    if (auto stopped = stoppedRun(runs)) return *stopped;
    if (auto failed = runFailure(runs.front().status, runs.front().errors)) return *failed;
    const std::map<std::string, double> values = spiceValues(runs.front().output);
    if (auto bad = nonFinite(values)) {
        return failed("ngspice gave a result that is not a number: " + printable(*bad));
    }
    std::string missing;
    SimulationReport r =
        simulationReport(values, p.design, p.request.lowestInput, p.request.highestInput, missing);
    if (!missing.empty()) {
        return failed("ngspice gave no result for " + missing + ": " +
                      printable(spiceComplaint(runs.front().errors)));
    }
    runs.erase(runs.begin());
    const double compensation = p.request.circuit.compensation;
    LoopStabilityRun loop = loopStabilityFrom(std::move(runs), p.corners, compensation);
    if (auto failed = runFailure(loop.status, loop.errors)) return *failed;
    if (!loop.stability) return failed("ngspice gave no loop gain for " + loop.missing);
    r.loop = std::move(loop.stability);
    if (loopSeverity(*r.loop) != Severity::Ok) {
        r.loopFix = compensationFor(*r.loop, kPhaseMarginAimed);
    }
    return r;
}

// The transients at the worst corner's C1 and IC1, the highest input and the wiper
// mid-way: the run that shows whether the loop the margins judge rings or oscillates.
std::optional<CommandFailure> runTransients(const PreparedSimulation& p, SimulationReport& r) {
    LoopCorner corner = r.loop->worstCorner().corner;
    corner.input = p.request.highestInput;
    corner.wiper = 0.5f;
    const SpiceRun run = runNgspice(transientDeck(
        p.dynamicNetlist, p.design, corner, p.request.lowestInput, p.request.circuit.compensation));
    if (auto failed = runFailure(run.status, run.errors)) return failed;
    r.transients = readTransients(run.files, corner);
    if (!r.transients) return failed("ngspice gave no transient: " + spiceComplaint(run.errors));
    return std::nullopt;
}

Result<SimulationReport> simulateDesign(const RegulatorDesign& design, const std::string& models,
                                        const SimulationRequest& request) {
    const PreparedSimulation p = prepareSimulation(design, models, request);
    Result<SimulationReport> r = finishSimulation(p, runNgspiceSideBySide(p.decks, request.limits));
    if (!r.ok() || !request.transients) return r;
    if (auto failed = runTransients(p, r.value())) return *failed;
    return r;
}

}  // namespace trevant
