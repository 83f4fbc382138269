#pragma once

#include <string>
#include <vector>

namespace trevant {

// `trevant design`: one design from the command line, its answer on standard output.
// Returns the exit status: 0, 1 for a series file or a picture that failed, 2 for a bad
// command line.
int runDesignCommand(const std::vector<std::string>& args, const char* argv0);

std::string designHelp();

}  // namespace trevant
