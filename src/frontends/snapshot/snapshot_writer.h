#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "console/screen.h"
#include "console/screen_services.h"

namespace trevant {

// Records the screen into a folder as numbered snapshots (0001.json, 0001.txt, 0001.attr,
// 0001.png, then 0002...): one each time the program starts to wait for input and one
// when it ends. The .json file is written last, so its presence means the snapshot is
// complete. Throws std::runtime_error when the folder or a file cannot be written.
class SnapshotWriter {
public:
    // Creates the folder (and its parents) when missing, and removes the snapshot files an
    // earlier run left there (only names such as 0001.json, .txt, .attr and .png).
    explicit SnapshotWriter(std::filesystem::path dir);

    // For ScreenServices::setWaitObserver.
    void atWait(const Screen& screen, WaitKind kind);
    void atExit(const Screen& screen, int status);

    int written() const { return seq_; }

private:
    void write(const Screen& screen, std::string_view event, std::optional<int> status);
    void writeFile(const std::filesystem::path& path, std::string_view bytes) const;

    std::filesystem::path dir_;
    int seq_ = 0;
};

}  // namespace trevant
