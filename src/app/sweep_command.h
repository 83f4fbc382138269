#pragma once

#include <string>
#include <vector>

namespace trevant {

// `trevant sweep`: every design of a grid in one run, one CSV row or JSON object each.
// Returns the exit status: 0, 1 when a series file or the part ratings failed, 2 for a bad
// command line.
int runSweepCommand(const std::vector<std::string>& args, const char* argv0);

std::string sweepHelp();

}  // namespace trevant
