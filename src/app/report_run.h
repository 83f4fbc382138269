#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "review/html_report.h"

namespace trevant {

// The command line as typed, each argument quoted for a POSIX shell where it must be, so
// that it can be pasted back: `trevant design --volts 12 --report 'my report.html'`.
std::string commandLineText(const char* argv0, const std::string& command,
                            const std::vector<std::string>& args);

// The run as the report's title block names it: the time now in UTC (or the one
// SOURCE_DATE_EPOCH gives, for a page that must come out the same twice), the command
// line and the program's version.
ReportRun reportRun(const char* argv0, const std::string& command,
                    const std::vector<std::string>& args);

// The run as above at `when`, seconds since 1970 (the designer page's own clock).
ReportRun reportRunAt(std::time_t when, const char* argv0, const std::string& command,
                      const std::vector<std::string>& args);

}  // namespace trevant
