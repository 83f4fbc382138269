#include "frontends/snapshot/snapshot_writer.h"

#include <cstdio>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "console/render.h"
#include "console/snapshot_format.h"
#include "frontends/snapshot/png_writer.h"
#include "platform/atomic_file.h"

namespace trevant {

namespace {

std::string numbered(int seq) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", seq);
    return name;
}

// A name the writer itself gives: a snapshot number as numbered() spells it and one of the
// four endings. Anything else in the folder belongs to someone else and is kept.
bool isSnapshotName(const std::string& name) {
    auto dot = name.find('.');
    if (dot == std::string::npos || dot < 4 || dot > 9) return false;
    std::string stem = name.substr(0, dot);
    std::string ending = name.substr(dot);
    if (ending != ".json" && ending != ".txt" && ending != ".attr" && ending != ".png") {
        return false;
    }
    int seq = 0;
    for (char c : stem) {
        if (c < '0' || c > '9') return false;
        seq = seq * 10 + (c - '0');
    }
    return seq >= 1 && numbered(seq) == stem;
}

// The snapshots of an earlier run, so the folder never mixes two runs.
void removeEarlierSnapshots(const std::filesystem::path& dir) {
    std::error_code ec;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_directory(ec) && isSnapshotName(it->path().filename().string())) {
            stale.push_back(it->path());
        }
    }
    for (const auto& path : stale) {
        if (!std::filesystem::remove(path, ec) && ec) {
            throw std::runtime_error("cannot remove the earlier snapshot " + path.string() + ": " +
                                     ec.message());
        }
    }
}

}  // namespace

SnapshotWriter::SnapshotWriter(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec || !std::filesystem::is_directory(dir_)) {
        throw std::runtime_error("cannot create the snapshot folder " + dir_.string() +
                                 (ec ? ": " + ec.message() : ""));
    }
    removeEarlierSnapshots(dir_);
}

void SnapshotWriter::atWait(const Screen& screen, WaitKind kind) {
    write(screen, kind == WaitKind::Line ? "line" : "key", std::nullopt);
}

void SnapshotWriter::atExit(const Screen& screen, int status) {
    write(screen, "exit", status);
}

void SnapshotWriter::write(const Screen& screen, std::string_view event,
                           std::optional<int> status) {
    int seq = seq_ + 1;
    std::string base = numbered(seq);
    writeFile(dir_ / (base + ".txt"), snapshotText(screen));
    if (screen.mode == ScreenMode::Text) {
        writeFile(dir_ / (base + ".attr"), snapshotAttributes(screen));
    }
    writeIndexedPng(dir_ / (base + ".png"), renderWidth(screen.mode), renderHeight(screen.mode),
                    renderPixels(screen));
    writeFile(dir_ / (base + ".json"), snapshotJson(screen, seq, event, status));
    seq_ = seq;
}

void SnapshotWriter::writeFile(const std::filesystem::path& path, std::string_view bytes) const {
    writeFileAtomically(path, bytes);
}

}  // namespace trevant
