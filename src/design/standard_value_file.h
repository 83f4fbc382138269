#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "console/screen_services.h"
#include "design/drive_c.h"
#include "design/record_file.h"

namespace trevant {

// One open series file as the searches see it: its values by record number, and the error
// stops that name it. Every error stop ends the program through stopWithError.
class StandardValueFile {
public:
    // Opens the DOS path on drive C:, or stops with "Path not found" or "File not found".
    StandardValueFile(const DriveC& driveC, std::string_view dosPath, ScreenServices& screen);
    // Opens a host file directly; `name` is how error stops call it.
    StandardValueFile(const std::filesystem::path& hostPath, std::string name,
                      ScreenServices& screen);

    const std::string& name() const { return name_; }
    std::int64_t recordCount() const { return file_.recordCount(); }
    // Record n; n below 1 stops with "Bad record number".
    double record(std::int64_t n);

    // Stops with `what` followed by the file's name.
    [[noreturn]] void stop(std::string_view what);

private:
    static std::filesystem::path hostPathOf(const DriveC& driveC, std::string_view dosPath,
                                            ScreenServices& screen);

    std::string name_;
    ScreenServices& screen_;
    RecordFile file_;
};

}  // namespace trevant
