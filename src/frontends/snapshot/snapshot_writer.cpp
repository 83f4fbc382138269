#include "frontends/snapshot/snapshot_writer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "console/render.h"
#include "frontends/snapshot/png_writer.h"
#include "frontends/snapshot/snapshot_format.h"

namespace trevant {

namespace {

std::string numbered(int seq) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d", seq);
    return name;
}

}  // namespace

SnapshotWriter::SnapshotWriter(std::filesystem::path dir) : dir_(std::move(dir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec || !std::filesystem::is_directory(dir_)) {
        throw std::runtime_error("cannot create the snapshot folder " + dir_.string() +
                                 (ec ? ": " + ec.message() : ""));
    }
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
    } else {
        // A graphics screen has no attributes; one left by an earlier run would mislead.
        std::error_code ec;
        std::filesystem::remove(dir_ / (base + ".attr"), ec);
    }
    writeIndexedPng(dir_ / (base + ".png"), renderWidth(screen.mode), renderHeight(screen.mode),
                    renderPixels(screen));
    writeFile(dir_ / (base + ".json"), snapshotJson(screen, seq, event, status));
    seq_ = seq;
}

void SnapshotWriter::writeFile(const std::filesystem::path& path, std::string_view bytes) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write the snapshot " + path.string());
}

}  // namespace trevant
